/*
 * Listens on a loopback port picked by the system and replies to each request with prepared bytes.
 * One thread accepts connections and gives each its own thread, so a delayed answer does not hold
 * up the others. Each request is recorded with its query, then looked up without it, and a path
 * with no answer gets a 404 whose body is null. The destructor stops the acceptor first and then
 * waits for the open connections.
 */
#pragma once
// A loopback HTTP server that answers each path with bytes given by the test, optionally after
// a delay: the misbehaving servers (errors, slowness, cut-off or broken bodies) that the game
// must survive.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CannedAnswer {
    // Sent exactly as given, so a test can promise more bytes in Content-Length than it supplies.
    std::string bytes;  // the whole answer, status line included
    std::chrono::milliseconds delay{0};
};

inline std::string httpAnswer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

class CannedServer {
  public:
    // Answers keyed by the request path without its query, e.g. "/config.json".
    explicit CannedServer(std::map<std::string, CannedAnswer> answers)
        : answers_(std::move(answers)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        // The port was left at zero for the system to choose, so the real one has to be read back
        // from the socket.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and every member the thread uses, including
        // those declared after acceptor_, exists.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~CannedServer() {
        // Set before the shutdown that wakes the blocked accept, so the loop sees it.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // The acceptor is the only thread that adds to connections_, so it must end before that
        // list is walked. Joining the rest waits out any delay still running.
        acceptor_.join();
        for (auto& t : connections_) t.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    void acceptLoop() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            connections_.emplace_back([this, client] { answer(client); });
        }
    }

    void answer(int client) {
        std::string head;
        char buffer[4096];
        // The blank line may arrive split over two reads, so the whole head is searched each time.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        // "GET /config.json?v=1 HTTP/1.1" gives the target "/config.json?v=1" and the path
        // "/config.json".
        const auto start = head.find(' ') + 1;
        const std::string target = head.substr(start, head.find(' ', start) - start);
        const std::string path = target.substr(0, target.find('?'));
        {
            // The lock ends with this block, so requests() need not wait for the delay.
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
        }
        const auto it = answers_.find(path);
        const CannedAnswer canned =
            it != answers_.end() ? it->second : CannedAnswer{httpAnswer(404, "null")};
        // The client may give up during the delay. MSG_NOSIGNAL then makes send fail instead of
        // raising SIGPIPE, which would end the test process.
        std::this_thread::sleep_for(canned.delay);
        ::send(client, canned.bytes.data(), canned.bytes.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::map<std::string, CannedAnswer> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};
