/*
 * Turns database paths into HTTP requests and sorts the answers into an error text, raw JSON or
 * null. Each call hands its request to the HttpClient and returns without waiting; the caller's
 * completion runs later, on the client's thread. Reads and writes treat a status other than 200 as
 * a failure, while ask passes the whole response through for its caller to judge.
 */
#include "game/cloud/cloud_database.h"

#include <utility>

namespace game {
namespace {

// Answers of a write echo the value, at most as long as what was sent plus a little framing.
constexpr std::size_t kWriteAnswerSlack = 4096;

std::string statusProblem(int status) {
    if (status == 401 || status == 403)
        return "the server refused the token (HTTP " + std::to_string(status) + ")";
    return "the server answered HTTP " + std::to_string(status);
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // A character was found from the front, so the search from the back finds one too: for "
    // null\n" first is 1 and last is 4, which gives length 4.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // char may be signed; without the cast a byte from 0x80 up could give a negative index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

CloudDatabase::CloudDatabase(HttpClient& http, std::string baseUrl, std::string token)
    : http_(http), baseUrl_(std::move(baseUrl)), token_(std::move(token)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string CloudDatabase::host() const {
    std::string_view rest = baseUrl_;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    // The scheme has to be gone by now, or its own slashes would end the host. Cutting the path
    // first keeps an '@' in it from counting below.
    rest = rest.substr(0, rest.find('/'));
    // Credentials written into the address stay out of the log as well.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    return std::string(rest);
}

std::string CloudDatabase::address(std::string_view path) const {
    return baseUrl_ + "/" + std::string(path) + ".json";
}

void CloudDatabase::readOnce(std::string_view path, ReadOrder order, std::size_t maxBytes,
                             ReadDone done) {
    HttpRequest request;
    request.url = address(path);
    if (order == ReadOrder::ByKey) request.url += "?orderBy=" + percentEncode("\"$key\"");
    request.maxResponseBytes = maxBytes;
    http_.send(std::move(request), [done = std::move(done)](HttpResponse response) {
        DatabaseRead read;
        if (!response.answered()) {
            read.error = response.error;
        } else if (response.status != 200) {
            read.error = statusProblem(response.status);
        } else if (const std::string_view value = trimmed(response.body); value.empty()) {
            read.error = "the server answered with an empty body";
        } else if (value != "null") {
            // value is a view into this body, so it must not be used after the move. The text goes
            // out untrimmed.
            read.json = std::move(response.body);
        }
        done(std::move(read));
    });
}

void CloudDatabase::ask(HttpMethod method, std::string_view path, std::string body,
                        std::size_t maxBytes, HttpClient::Completion done) {
    http_.send({method, address(path), std::move(body), maxBytes}, std::move(done));
}

void CloudDatabase::write(std::string_view path, std::string json, WriteDone done) {
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = address(path) + "?auth=" + percentEncode(token_);
    // Has to come before json is moved away, while its size is still known. A value of 1000 bytes
    // allows an answer of 5096.
    request.maxResponseBytes = json.size() + kWriteAnswerSlack;
    request.body = std::move(json);
    http_.send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
        if (!response.answered()) return done(response.error);
        if (response.status != 200) return done(statusProblem(response.status));
        done({});
    });
}

}  // namespace game
