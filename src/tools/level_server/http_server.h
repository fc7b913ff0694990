#pragma once
// A small HTTP/1.1 server for the level server, built for clients that may be slow or hostile:
// - one thread reads every connection's request head without blocking, so a client sending a
//   byte a second holds no worker, and a head not complete by its deadline closes the
//   connection;
// - the handler admits or refuses a request from its head alone, before any byte of the body
//   is read, and says how large the body may be; a longer body, chunked or not, is refused as
//   soon as it passes that size;
// - a body not complete by its deadline closes the connection;
// - answers leave in one write with Nagle off, so a reused connection gets small answers at
//   once;
// - stop() ends every connection and returns within the time a handler takes to finish.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level_server {

struct HttpHead {
    std::string method;
    std::string path;  // the target before '?', percent escapes left as they came
    std::map<std::string, std::string> query;    // decoded names and values
    std::map<std::string, std::string> headers;  // names in lower case
    std::string peer;                            // the client's address

    const std::string* header(const std::string& lowerName) const;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

struct Admission {
    std::optional<HttpAnswer> refusal;  // set: answered at once, the body never read
    std::size_t maxBodyBytes = 0;
};

struct HttpLimits {
    std::chrono::milliseconds headDeadline{5000};  // from connection or last answer to a whole head
    std::chrono::milliseconds bodyDeadline{60000};  // from the head to the whole body
    std::size_t maxHeadBytes = std::size_t{16} * 1024;
    int workers = 32;
    std::size_t maxConnections = 4096;
};

class HttpServer {
  public:
    using Admit = std::function<Admission(const HttpHead&)>;
    using Handle = std::function<HttpAnswer(const HttpHead&, const std::string& body)>;
    // One line per request, without its query (which may hold a token).
    using RequestLog = std::function<void(const std::string& line)>;

    HttpServer(Admit admit, Handle handle, RequestLog log, HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Port 0 takes any free port. Answers the bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); run it on a thread of its own.
    void run();
    // From any thread, at any time after bind(); returns once run() has ended or, when run()
    // was never called, at once.
    void stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace level_server
