/*
 * Turns received bytes into request heads and bodies, and answers into bytes for the socket.
 * parseHead works on text already received and touches no socket, readChunked pulls its bytes
 * through a Reader, and sendAll and lingeringClose wait on the socket themselves. No state is kept
 * here between calls; bytes read but not yet used stay in the connection's buffer behind the
 * Reader. Failures come back as values: a ready 400 answer in ParsedHead::problem, a ReadStatus,
 * or false.
 */
#include "tools/level_server/http_wire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace level_server::wire {
namespace {

// A status without a case here still goes out with its number, but with the phrase "Unknown"; 403
// would, for example.
const char* reasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 507:
            return "Insufficient Storage";
        default:
            return "Unknown";
    }
}

// Only quotes and backslashes are escaped, so a message must hold no control characters if the
// result is to be valid JSON.
std::string errorBody(const std::string& message) {
    std::string escaped;
    for (const char c : message) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "{\"error\":\"" + escaped + "\"}";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An escape is decoded only when two hex digits follow the percent sign; otherwise the sign is
// kept as it came. So "%2Fa+b" gives "/a b", while "100%" and "%zz" pass unchanged. Decoded bytes
// are not decoded again.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else if (text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Refuses spaces, control characters and DEL; bytes above 0x7f pass. The cast matters because a
// signed char would make those bytes negative and fail the comparison.
bool visible(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
}

}  // namespace

HttpAnswer errorAnswer(int status, const std::string& message) {
    return {status, errorBody(message), "application/json", {}};
}

void closeFd(int fd) {
    if (fd >= 0) ::close(fd);
}

// Changes ASCII letters only, whatever the locale, and leaves other bytes alone.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The text must hold at least the CRLF that ends the request line, since the header lines are
// taken from two bytes after it. On a problem the head is filled only as far as parsing got, so
// look at problem before using it.
ParsedHead parseHead(std::string_view text, std::string peer) {
    ParsedHead parsed;
    parsed.head.peer = std::move(peer);
    const auto fail = [&](const char* why) {
        parsed.problem = errorAnswer(400, why);
        return parsed;
    };
    const auto lineEnd = text.find("\r\n");
    const std::string_view requestLine = text.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return fail("the request line is not METHOD TARGET VERSION");
    const std::string_view method = requestLine.substr(0, firstSpace);
    // The target is all that lies between the first and the last space. In "GET /a b HTTP/1.1" it
    // becomes "/a b", which visible() then refuses for its inner space.
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!visible(method) || !visible(target) || target.empty())
        return fail("the request line holds characters it may not");
    if (version == "HTTP/1.0") {
        parsed.http11 = false;
    } else if (version != "HTTP/1.1") {
        return fail("only HTTP/1.0 and HTTP/1.1 are served");
    }
    parsed.head.method = method;
    const auto question = target.find('?');
    parsed.head.path = target.substr(0, question);
    if (question != std::string_view::npos) {
        // Pairs are split before they are decoded, so an escaped "&" or "=" stays inside its name
        // or value. The first of two equal names wins: "a=1&b&a=2" gives a as "1" and b as an
        // empty string.
        std::string_view query = target.substr(question + 1);
        while (!query.empty()) {
            const auto amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            const auto equals = pair.find('=');
            parsed.head.query.emplace(percentDecoded(pair.substr(0, equals)),
                                      equals == std::string_view::npos
                                          ? std::string()
                                          : percentDecoded(pair.substr(equals + 1)));
            if (amp == std::string_view::npos) break;
            query.remove_prefix(amp + 1);
        }
    }
    std::string_view rest = text.substr(lineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        if (line.empty()) break;
        const auto colon = line.find(':');
        // The name is tested untrimmed, so a space before the colon, as in "Host : x", refuses the
        // request.
        if (colon == std::string_view::npos || colon == 0 || !visible(line.substr(0, colon)))
            return fail("a header line is not NAME: VALUE");
        std::string name = lowered(line.substr(0, colon));
        const std::string value(trimmed(line.substr(colon + 1)));
        const auto [it, added] = parsed.head.headers.emplace(name, value);
        if (!added) {
            // Two framings of one body are how requests are smuggled past a proxy.
            if (name == "content-length" || name == "transfer-encoding" || name == "authorization")
                return fail("a header that may come once came twice");
            // Other repeated headers become one value in the order they came: "a" and then "b"
            // read as "a, b".
            it->second += ", " + value;
        }
    }
    return parsed;
}

// An address of another family leaves the "?" in place. The port is not part of the name, so
// connections from one address share it.
std::string peerName(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    return text;
}

// On entry body must not be longer than maxBytes, or the subtraction in the size check would wrap
// around. After a failure body may already hold the chunks read before it.
ReadStatus readChunked(Reader& reader, std::size_t maxBytes, std::string& body) {
    for (;;) {
        std::string sizeLine;
        if (const auto s = reader.line(sizeLine, 1024); s != ReadStatus::Ok) return s;
        // Anything after a semicolon is a chunk extension and is ignored: "1a;x" is a chunk of 26
        // bytes. A number too large for size_t fails in from_chars and counts as malformed.
        const std::string_view digits = std::string_view(sizeLine).substr(0, sizeLine.find(';'));
        std::size_t size = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty())
            return ReadStatus::Malformed;
        // Tested before the chunk is read, and against the room left rather than as a sum, which
        // could overflow. With a limit of 10 and 6 bytes held, a chunk of 5 is refused because
        // only 4 fit.
        if (size > maxBytes - body.size()) return ReadStatus::TooLarge;
        if (size == 0) break;
        if (const auto s = reader.exact(size, body); s != ReadStatus::Ok) return s;
        std::string crlf;
        if (const auto s = reader.exact(2, crlf); s != ReadStatus::Ok) return s;
        if (crlf != "\r\n") return ReadStatus::Malformed;
    }
    // Trailers, if any, up to the empty line.
    for (std::size_t lines = 0;; ++lines) {
        std::string trailer;
        if (const auto s = reader.line(trailer, 8192); s != ReadStatus::Ok) return s;
        if (trailer.empty()) return ReadStatus::Ok;
        if (lines > 64) return ReadStatus::Malformed;
    }
}

bool sendAll(int fd, std::string_view data, Clock::time_point deadline,
             const std::atomic<bool>& stopping) {
    // One send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
    // turns a write to a closed connection into an error instead of a SIGPIPE that would end the
    // process.
    while (!data.empty()) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The deadline and the stop flag are looked at only when the socket takes no more, which
        // needs a non-blocking socket. Each wait is at most 250 ms, so a stop is noticed soon even
        // when the deadline is far off.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || stopping) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 250)));
    }
    return true;
}

void lingeringClose(int fd) {
    ::shutdown(fd, SHUT_WR);
    // Reading ends after 200 ms in total or once 1 MiB has been dropped, whichever comes first, so
    // a client that keeps sending cannot hold the thread. The descriptor is closed here; the
    // caller must not close it again.
    const auto end = Clock::now() + std::chrono::milliseconds(200);
    std::size_t dropped = 0;
    char sink[16 * 1024];
    while (dropped < (std::size_t{1} << 20)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t got = ::recv(fd, sink, sizeof sink, 0);
        if (got <= 0) break;
        dropped += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

// Content-Length is the size of the body in bytes and tells a client on a kept connection where
// the answer ends. Keeping the connection is the default in HTTP/1.1, so only closing is
// announced.
std::string serialised(const HttpAnswer& answer, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                      reasonPhrase(answer.status) + "\r\nContent-Type: " + answer.contentType +
                      "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    if (!keepAlive) out += "Connection: close\r\n";
    out += "\r\n";
    out += answer.body;
    return out;
}

}  // namespace level_server::wire
