#include "tools/level_server/level_server.h"

#include <nlohmann/json.hpp>

#include "game/save/stored_limits.h"

namespace level_server {
namespace {

constexpr const char* kHealthPath = "/health";

HttpAnswer answerError(int status, const std::string& message) {
    return {status, nlohmann::json{{"error", message}}.dump(), "application/json", {}};
}

std::string queryValue(const HttpHead& head, const std::string& name) {
    const auto it = head.query.find(name);
    return it == head.query.end() ? std::string() : it->second;
}

// "Bearer <token>" from the header, else the game's ?auth=<token>.
std::string givenToken(const HttpHead& head) {
    if (const std::string* header = head.header("authorization")) {
        constexpr std::string_view kBearer = "Bearer ";
        return header->starts_with(kBearer) ? header->substr(kBearer.size()) : std::string();
    }
    return queryValue(head, "auth");
}

}  // namespace

bool sameToken(const std::string& given, const std::string& expected) {
    if (expected.empty() || given.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

LevelServer::LevelServer(TreeStore& store, std::string token, HttpServer::RequestLog log,
                         HttpLimits limits)
    : store_(store),
      token_(std::move(token)),
      http_(
          [this](const HttpHead& head) {
              Admission admission = admit(head);
              if (admission.refusal) admission.refusal = forOrigin(head, *admission.refusal);
              return admission;
          },
          [this](const HttpHead& head, const std::string& body) {
              return forOrigin(head, handle(head, body));
          },
          std::move(log), limits) {}

HttpAnswer LevelServer::forOrigin(const HttpHead& head, HttpAnswer answer) const {
    const auto header = [&](const char* name) {
        const std::string* value = head.header(name);
        return value ? *value : std::string();
    };
    for (auto& added :
         corsHeaders(cors_, header("origin"), head.method, header("access-control-request-method")))
        answer.headers.push_back(std::move(added));
    return answer;
}

Admission LevelServer::admit(const HttpHead& head) const {
    // A preflight is answered from its head; the headers come from forOrigin.
    if (head.method == "OPTIONS") return {HttpAnswer{204, {}, "application/json", {}}, 0};
    if (head.method == "GET") {
        if (head.path == kHealthPath) return {};
        if (!treePathOf(head.path)) return {answerError(400, "no such path in the tree"), 0};
        return {};
    }
    if (head.method != "PUT") return {answerError(405, "only GET and PUT are served"), 0};
    const auto path = treePathOf(head.path);
    if (!path) return {answerError(400, "no such path in the tree"), 0};
    if (!sameToken(givenToken(head), token_)) return {answerError(401, "Permission denied"), 0};
    if (path->size() > static_cast<std::size_t>(game::kMaxJsonDepth)) {
        return {answerError(400, *jsonProblem("null", path->size())), 0};
    }
    return {std::nullopt, kMaxRequestBytes};
}

HttpAnswer LevelServer::handle(const HttpHead& head, const std::string& body) {
    if (head.method == "GET" && head.path == kHealthPath) {
        const std::string problem = store_.health();
        if (!problem.empty()) return answerError(503, problem);
        return {200, "{\"status\":\"ok\"}", "application/json", {}};
    }
    const TreePath path = *treePathOf(head.path);
    if (head.method == "GET") {
        // Objects are kept sorted by key, so the ordered read needs nothing more.
        if (head.query.contains("orderBy") && queryValue(head, "orderBy") != "\"$key\"")
            return answerError(400, "only orderBy=\"$key\" is served");
        StoreRead read = store_.read(path);
        if (!read.error.empty()) return answerError(500, read.error);
        return {200, std::move(read.json), "application/json", {}};
    }
    if (auto problem = jsonProblem(body, path.size())) return answerError(400, *problem);
    const StoreWrite written = store_.write(path, nlohmann::json::parse(body));
    if (written.status != 200) return answerError(written.status, written.error);
    return {200, written.json, "application/json", {}};
}

}  // namespace level_server
