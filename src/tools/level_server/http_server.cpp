/*
 * Runs an HTTP/1 server with one polling thread and a fixed set of workers. The polling thread
 * accepts connections and collects request heads without blocking; a whole head becomes a job, and
 * a worker reads the body, calls the handler and sends the answer. A connection that stays open
 * goes back through the returned queue and a wake-up byte. At each moment a connection belongs to
 * one side, which alone reads or closes it. bind must succeed before run, which blocks its caller
 * until stop is called.
 */
#include "tools/level_server/http_server.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "tools/level_server/http_wire.h"

namespace level_server {

using namespace wire;

// The lookup is exact, so callers pass the name in lower case. The pointer is into this head and
// lives no longer than it.
const std::string* HttpHead::header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? nullptr : &it->second;
}

struct HttpServer::State {
    // The workers call admit, handle and log without holding the mutex, so all three must cope
    // with calls from several threads at once.
    Admit admit;
    Handle handle;
    RequestLog log;
    HttpLimits limits;

    int listenFd = -1;
    // Read end and write end of a pipe that the poll loop watches beside its sockets, so other
    // threads can interrupt its sleep.
    int wake[2] = {-1, -1};
    // Atomic because the poll loop and the socket transfers read it without the mutex. It is set
    // under the mutex, so a worker about to wait cannot miss it.
    std::atomic<bool> stopping{false};

    // Guards jobs, returned, busyFds, runStarted and finished.
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable runEnded;
    struct Job {
        Connection connection;
        ParsedHead head;
    };
    std::deque<Job> jobs;
    std::deque<Connection> returned;  // kept-alive connections back from the workers
    // Sockets now in a worker's hands: they count towards the connection limit, and run shuts them
    // down when the server stops.
    std::set<int> busyFds;
    bool runStarted = false;
    bool finished = false;

    // The result can be ignored: the write fails on a full pipe, but then unread bytes are already
    // there to wake the poll.
    void poke() const {
        const char byte = 1;
        [[maybe_unused]] const auto ignored = ::write(wake[1], &byte, 1);
    }

    void worker();
    void serve(Connection connection, ParsedHead parsed);
    void finish(Connection connection, const HttpHead& head, const HttpAnswer& answer,
                bool keepAlive, Clock::time_point started);
    void writeLog(const HttpHead& head, int status, std::size_t bytes,
                  Clock::time_point started) const;
    void pollLoop();
};

HttpServer::HttpServer(Admit admit, Handle handle, RequestLog log, HttpLimits limits)
    : state_(std::make_unique<State>()) {
    state_->admit = std::move(admit);
    state_->handle = std::move(handle);
    state_->log = std::move(log);
    state_->limits = limits;
    // With no pipe the descriptors stay at -1, which poll skips. The loop then notices returned
    // connections and a stop when its timeout of at most one second runs out.
    if (::pipe2(state_->wake, O_CLOEXEC | O_NONBLOCK) != 0) state_->wake[0] = state_->wake[1] = -1;
}

// stop waits for a started run to finish, so no worker still uses the state. pollLoop has by then
// set listenFd to -1, which keeps a reused descriptor number from being closed here.
HttpServer::~HttpServer() {
    stop();
    closeFd(state_->listenFd);
    closeFd(state_->wake[0]);
    closeFd(state_->wake[1]);
}

// Takes the first resolved address that can be both bound and listened on, and returns its port or
// -1. Clients can connect from here on; they queue in the kernel until run accepts them.
int HttpServer::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int bound = -1;
    for (addrinfo* a = found; a && bound < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 512) != 0) {
            ::close(fd);
            continue;
        }
        // The port is read back from the socket because a request for port 0 lets the kernel
        // choose one.
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        bound = local.ss_family == AF_INET6
                    ? ntohs(reinterpret_cast<sockaddr_in6&>(local).sin6_port)
                    : ntohs(reinterpret_cast<sockaddr_in&>(local).sin_port);
        state_->listenFd = fd;
    }
    ::freeaddrinfo(found);
    return bound;
}

void HttpServer::run() {
    State& s = *state_;
    {
        // The check and runStarted share one lock with stop: either stop sees a started run and
        // waits for it, or run sees the stop and returns.
        std::lock_guard lock(s.mutex);
        if (s.stopping || s.listenFd < 0) {
            s.finished = true;
            s.runEnded.notify_all();
            return;
        }
        s.runStarted = true;
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, s.limits.workers); ++i)
        workers.emplace_back([&s] { s.worker(); });
    s.pollLoop();
    {
        std::lock_guard lock(s.mutex);
        // Shut down, not closed: this ends a worker's blocked transfer while the descriptor stays
        // the worker's own to close.
        for (const int fd : s.busyFds) ::shutdown(fd, SHUT_RDWR);
        // Jobs no worker has taken are dropped unanswered; with the queue empty, the woken workers
        // leave their loops.
        for (State::Job& job : s.jobs) closeFd(job.connection.fd);
        s.jobs.clear();
    }
    s.workAvailable.notify_all();
    for (std::thread& t : workers) t.join();
    {
        std::lock_guard lock(s.mutex);
        // Emptied only after the join, as a worker that passed its stopping check just before the
        // stop may still have handed a connection back.
        for (Connection& c : s.returned) closeFd(c.fd);
        s.returned.clear();
        s.finished = true;
    }
    s.runEnded.notify_all();
}

// Waits until run has closed its connections and joined its workers. It must not be called from
// admit, handle or log during a run: run would wait for that worker and the worker for run. Before
// run it only sets the flag, and a later run returns at once.
void HttpServer::stop() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    s.poke();
    if (!s.runStarted) return;
    s.runEnded.wait(lock, [&] { return s.finished; });
}

// Each round takes back returned connections, dispatches heads already whole, sleeps in poll,
// accepts, then reads and sorts every waiting connection into dispatched, kept or closed. waiting
// is local to this thread and needs no lock.
void HttpServer::State::pollLoop() {
    std::vector<Connection> waiting;
    const auto headComplete = [](const Connection& c) {
        return c.buffer.find("\r\n\r\n") != std::string::npos;
    };
    const auto dispatch = [&](Connection c) {
        const auto end = c.buffer.find("\r\n\r\n");
        // The cut at end + 2 keeps the line break of the last header line. Parsing comes before
        // the erase because the view points into the buffer; what remains after end + 4 is the
        // start of the body or of the next request.
        ParsedHead parsed = parseHead(std::string_view(c.buffer).substr(0, end + 2), c.peer);
        c.buffer.erase(0, end + 4);
        std::lock_guard lock(mutex);
        jobs.push_back({std::move(c), std::move(parsed)});
        workAvailable.notify_one();
    };
    while (!stopping) {
        {
            std::lock_guard lock(mutex);
            while (!returned.empty()) {
                waiting.push_back(std::move(returned.front()));
                returned.pop_front();
            }
        }
        // A pipelined request may already be whole in what a worker handed back.
        for (std::size_t i = 0; i < waiting.size();) {
            // These must go before the poll: their bytes have already left the socket, so poll
            // might never report them.
            if (headComplete(waiting[i])) {
                dispatch(std::move(waiting[i]));
                waiting.erase(waiting.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        std::vector<pollfd> polled{{wake[0], POLLIN, 0}};
        std::size_t busy = 0;
        {
            std::lock_guard lock(mutex);
            busy = busyFds.size() + jobs.size();
        }
        // At the limit the listening slot becomes -1, which poll ignores, and new clients wait in
        // the kernel's queue. Keeping the slot in place leaves the connections' indexes unchanged.
        const bool accepting = waiting.size() + busy < limits.maxConnections;
        polled.push_back({accepting ? listenFd : -1, POLLIN, 0});
        auto nextDeadline = Clock::now() + std::chrono::seconds(1);
        for (const Connection& c : waiting) {
            polled.push_back({c.fd, POLLIN, 0});
            nextDeadline = std::min(nextDeadline, c.deadline);
        }
        // Sleeps until the nearest head deadline, for a second at most. The clamp to zero matters
        // because poll takes a negative timeout as no limit.
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - Clock::now());
        ::poll(polled.data(), polled.size(),
               static_cast<int>(std::max<long long>(0, wait.count())));
        if (stopping) break;
        if (polled[0].revents) {
            char drain[256];
            // The pipe does not block, so this ends once it is empty. Bytes left behind would make
            // every later poll return at once.
            while (::read(wake[0], drain, sizeof drain) > 0) {
            }
        }
        // Connections accepted below were not in this poll; they are read from the next one.
        const std::size_t polledConnections = waiting.size();
        if (polled[1].revents & POLLIN) {
            for (;;) {
                sockaddr_storage address{};
                socklen_t length = sizeof address;
                const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length,
                                         SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) break;
                const int yes = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                // The deadline runs from the accept and is not moved by arriving bytes.
                waiting.push_back({fd, peerName(address), {}, Clock::now() + limits.headDeadline});
            }
        }
        const auto now = Clock::now();
        std::vector<Connection> still;
        still.reserve(waiting.size());
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            Connection& c = waiting[i];
            // Slots 0 and 1 are the pipe and the listening socket, so waiting[0] is at polled[2].
            // Connections accepted in this round have no slot and get no events.
            const short events = i < polledConnections ? polled[i + 2].revents : 0;
            bool open = true;
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                char chunk[16 * 1024];
                for (;;) {
                    const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
                    if (got > 0) {
                        c.buffer.append(chunk, static_cast<std::size_t>(got));
                        // Stops a fast sender from filling memory. The connection stays open here,
                        // and the checks below tell a long head from a short one followed by body
                        // bytes.
                        if (c.buffer.size() > limits.maxHeadBytes) break;
                        continue;
                    }
                    if (got < 0 && errno == EINTR) continue;
                    // End of stream or a real error closes the connection; EAGAIN only means that
                    // everything received so far has been read.
                    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) open = false;
                    break;
                }
            }
            if (open && headComplete(c)) {
                // Measures the head alone: with a head of 300 bytes and 20,000 bytes of body
                // behind it, find gives about 300, not the buffer's size.
                if (c.buffer.find("\r\n\r\n") > limits.maxHeadBytes) {
                    const HttpAnswer tooLong = errorAnswer(431, "the request head is too long");
                    // One second at most, since this send holds up the polling thread. Answers
                    // sent from here do not reach the request log.
                    sendAll(c.fd, serialised(tooLong, false), now + std::chrono::seconds(1),
                            stopping);
                    closeFd(c.fd);
                } else {
                    dispatch(std::move(c));
                }
                // The connection was moved or closed above, so it must not reach still or be
                // closed again below.
                continue;
            }
            if (open && c.buffer.size() > limits.maxHeadBytes) {
                const HttpAnswer tooLong = errorAnswer(431, "the request head is too long");
                sendAll(c.fd, serialised(tooLong, false), now + std::chrono::seconds(1), stopping);
                open = false;
            }
            // A head that is not whole by its deadline closes the connection: a client sending
            // a byte at a time holds nothing for longer than that.
            if (open && now >= c.deadline) open = false;
            if (open) {
                still.push_back(std::move(c));
            } else {
                closeFd(c.fd);
            }
        }
        waiting = std::move(still);
    }
    for (Connection& c : waiting) closeFd(c.fd);
    closeFd(listenFd);
    listenFd = -1;
}

// Takes one job at a time until the server stops. An empty queue after the wait can only mean
// stopping.
void HttpServer::State::worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            workAvailable.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
            // Added under the lock that took the job, so a connection is always seen in jobs or in
            // busyFds when the limit is counted or the server stops.
            busyFds.insert(job.connection.fd);
        }
        const int fd = job.connection.fd;
        serve(std::move(job.connection), std::move(job.head));
        std::lock_guard lock(mutex);
        busyFds.erase(fd);
    }
}

// Checks run from cheapest to dearest: the parsed head, admission, framing, declared size, then
// the body and the handler. Each refusal before the body is read passes false for keepAlive, as
// leftover body bytes would be taken for the next request.
void HttpServer::State::serve(Connection connection, ParsedHead parsed) {
    const auto started = Clock::now();
    // Refers into parsed, not into connection, so it stays valid after the connection is moved
    // away.
    const HttpHead& head = parsed.head;
    if (parsed.problem) return finish(std::move(connection), head, *parsed.problem, false, started);

    const Admission admission = admit(head);
    if (admission.refusal)
        return finish(std::move(connection), head, *admission.refusal, false, started);

    const std::string* length = head.header("content-length");
    const std::string* encoding = head.header("transfer-encoding");
    // The two headers can put the end of the body at different places, so neither is preferred.
    if (length && encoding)
        return finish(std::move(connection), head,
                      errorAnswer(400, "a body framed both by length and by chunks"), false,
                      started);
    const bool chunked = encoding && lowered(*encoding) == "chunked";
    if (encoding && !chunked)
        return finish(std::move(connection), head,
                      errorAnswer(501, "only chunked transfer encoding is understood"), false,
                      started);
    std::size_t declared = 0;
    if (length) {
        const auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), declared);
        // The number must fill the whole value: "12a" stops at the a and is refused, as are a
        // sign, an empty value and a number too large for size_t.
        if (error != std::errc{} || end != length->data() + length->size() || length->empty())
            return finish(std::move(connection), head,
                          errorAnswer(400, "the content length is not a number"), false, started);
    }
    const auto tooLarge = [&] {
        return errorAnswer(413, "the body is larger than the " +
                                    std::to_string(admission.maxBodyBytes) +
                                    " bytes this request may carry");
    };
    // Refused before any of the body is read; a length equal to the limit passes. A chunked body
    // declares no size, so readChunked is given the limit instead.
    if (declared > admission.maxBodyBytes)
        return finish(std::move(connection), head, tooLarge(), false, started);

    const bool hasBody = chunked || declared > 0;
    // One deadline covers the interim answer and the whole body, so slow pieces do not extend it.
    const Clock::time_point bodyDeadline = Clock::now() + limits.bodyDeadline;
    if (hasBody) {
        const std::string* expect = head.header("expect");
        // Sent only after the checks above, so a client that waits for it never uploads a body
        // that is refused on its head.
        if (expect && lowered(*expect) == "100-continue" &&
            !sendAll(connection.fd, "HTTP/1.1 100 Continue\r\n\r\n", bodyDeadline, stopping)) {
            return finish(std::move(connection), head, errorAnswer(400, "gone"), false, started);
        }
    }
    std::string body;
    // Given the whole connection because its buffer may already hold the first bytes of the body.
    Reader reader(connection, bodyDeadline, stopping);
    ReadStatus status = ReadStatus::Ok;
    if (chunked) {
        status = readChunked(reader, admission.maxBodyBytes, body);
    } else if (declared > 0) {
        status = reader.exact(declared, body);
    }
    switch (status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::TooLarge:
            return finish(std::move(connection), head, tooLarge(), false, started);
        case ReadStatus::Malformed:
            return finish(std::move(connection), head,
                          errorAnswer(400, "the chunked body is malformed"), false, started);
        case ReadStatus::TimedOut:
            return finish(std::move(connection), head,
                          errorAnswer(408, "the body did not arrive in time"), false, started);
        case ReadStatus::Closed:
            // Status 0 in the log marks a request whose client left before an answer could be
            // sent.
            writeLog(head, 0, 0, started);
            closeFd(connection.fd);
            return;
    }
    const HttpAnswer answer = handle(head, body);
    const std::string* connectionHeader = head.header("connection");
    // HTTP/1.1 keeps the connection unless the client says close; HTTP/1.0 always closes here.
    const bool keepAlive =
        parsed.http11 && !(connectionHeader && lowered(*connectionHeader) == "close");
    finish(std::move(connection), head, answer, keepAlive, started);
}

void HttpServer::State::finish(Connection connection, const HttpHead& head,
                               const HttpAnswer& answer, bool keepAlive,
                               Clock::time_point started) {
    keepAlive = keepAlive && !stopping;
    const bool sent = sendAll(connection.fd, serialised(answer, keepAlive),
                              Clock::now() + limits.bodyDeadline, stopping);
    // Logged even when the send failed, with the status and body size that were meant to go out.
    writeLog(head, answer.status, answer.body.size(), started);
    if (!sent || !keepAlive) {
        lingeringClose(connection.fd);
        return;
    }
    // The idle wait and the next request's head share this fresh deadline.
    connection.deadline = Clock::now() + limits.headDeadline;
    std::lock_guard lock(mutex);
    returned.push_back(std::move(connection));
    // The poll may be asleep without this socket in its list, so it has to be woken to pick the
    // connection up.
    poke();
}

void HttpServer::State::writeLog(const HttpHead& head, int status, std::size_t bytes,
                                 Clock::time_point started) const {
    if (!log) return;
    // Holds microseconds despite its name: 12345 prints as 12.3ms, from 12345 / 1000 = 12 and 345
    // / 100 = 3, cut off and not rounded.
    const auto ms =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    // The path holds visible characters only (checked with the request line), never the query.
    log(head.peer + " \"" + head.method + " " + head.path + "\" " + std::to_string(status) + " " +
        std::to_string(bytes) + " " + std::to_string(ms / 1000) + "." +
        std::to_string(ms % 1000 / 100) + "ms");
}

}  // namespace level_server
