/*
 * Serves a JSON tree and shared levels from one TreeStore. Each request passes twice: admit
 * decides from the head alone and sets the body limit, then handle does the work and relies on
 * what admit checked. Paths for shared levels branch off in both steps to admitShared and
 * handleShared. Writing to the tree needs the token, while sharing a level is held back by a limit
 * per client address instead. Refusals and answers both leave through forOrigin, which adds the
 * CORS headers.
 */
#include "tools/level_server/level_server.h"

#include <nlohmann/json.hpp>

#include "game/save/stored_limits.h"
#include "game/sharing/share_code.h"
#include "tools/level_server/shared_levels.h"

namespace level_server {
namespace {

constexpr const char* kHealthPath = "/health";
constexpr const char* kSharedKey = "shared";
// A level code and the JSON around it.
constexpr std::size_t kMaxSharedBodyBytes = game::kMaxShareCodeChars + 1024;

// The JSON library does the escaping, so a message may hold quotes, as the one for a bad share
// body does.
HttpAnswer answerError(int status, const std::string& message) {
    return {status, nlohmann::json{{"error", message}}.dump(), "application/json", {}};
}

// A missing name and an empty value look the same here; a caller that must tell them apart asks
// the query itself.
std::string queryValue(const HttpHead& head, const std::string& name) {
    const auto it = head.query.find(name);
    return it == head.query.end() ? std::string() : it->second;
}

// "Bearer <token>" from the header, else the game's ?auth=<token>.
std::string givenToken(const HttpHead& head) {
    // A header, once present, decides alone: if it does not start with exactly "Bearer ", the
    // token is empty and ?auth= is not tried.
    if (const std::string* header = head.header("authorization")) {
        constexpr std::string_view kBearer = "Bearer ";
        return header->starts_with(kBearer) ? header->substr(kBearer.size()) : std::string();
    }
    return queryValue(head, "auth");
}

}  // namespace

// An empty expected token matches nothing, so a server without a token refuses tree writes. For
// equal lengths every byte is compared and the differences are gathered, so the time taken does
// not tell how many leading bytes were right.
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
              // A refused request never reaches handle, so its answer needs the CORS headers here;
              // without them a page from another origin could not read the error.
              Admission admission = admit(head);
              if (admission.refusal) admission.refusal = forOrigin(head, *admission.refusal);
              return admission;
          },
          [this](const HttpHead& head, const std::string& body) {
              return forOrigin(head, handle(head, body));
          },
          std::move(log), limits) {
    // Gives the sharing policy and writeWindows_ their first values, since admitShared uses the
    // windows without testing for null.
    shareLevels({});
}

// Replaces the policy and the write windows together, without a lock, so call it before requests
// are being served.
void LevelServer::shareLevels(SharingPolicy policy) {
    sharing_ = std::move(policy);
    if (!sharing_.draw) sharing_.draw = drawShortCode;
    writeWindows_ = std::make_unique<WriteWindows>(sharing_.writesPerWindow, sharing_.window);
}

HttpAnswer LevelServer::forOrigin(const HttpHead& head, HttpAnswer answer) const {
    const auto header = [&](const char* name) {
        const std::string* value = head.header(name);
        return value ? *value : std::string();
    };
    // Any page that may read levels may share one: the write needs no token.
    CorsPolicy policy = cors_;
    if (isSharedPath(head.path)) policy.writeOrigins = policy.readOrigins;
    for (auto& added : corsHeaders(policy, header("origin"), head.method,
                                   header("access-control-request-method")))
        answer.headers.push_back(std::move(added));
    return answer;
}

Admission LevelServer::admitShared(const HttpHead& head) {
    if (head.method == "GET") {
        // A path without a well-formed code is answered here without asking the store.
        // handleShared relies on this when it dereferences the code.
        if (!sharedPathCode(head.path))
            return {answerError(404, "no level is shared under that code"), 0};
        return {};
    }
    if (head.method != "PUT" || head.path != kSharePath)
        return {
            answerError(
                405, "levels are shared by PUT /shared.json and read by GET /shared/<code>.json"),
            0};
    // The limit is asked before the body is read, and nothing is given back if handleShared later
    // refuses the level. A wait of zero admits; a wait of 30 gives a 429 with "Retry-After: 30".
    const std::chrono::seconds wait =
        writeWindows_->take(clientAddress(head, sharing_.trustedProxies), sharing_.now());
    if (wait.count() > 0) {
        HttpAnswer refusal =
            answerError(429, "too many levels shared from this address: try again in " +
                                 std::to_string(wait.count()) + " seconds");
        refusal.headers.emplace_back("Retry-After", std::to_string(wait.count()));
        return {std::move(refusal), 0};
    }
    return {std::nullopt, kMaxSharedBodyBytes};
}

HttpAnswer LevelServer::handleShared(const HttpHead& head, const std::string& body) {
    if (head.method == "GET") {
        SharedRead read = store_.readShared(*sharedPathCode(head.path));
        if (!read.error.empty()) return answerError(500, read.error);
        if (!read.code) return answerError(404, "no level is shared under that code");
        return {200, nlohmann::json{{"code", *read.code}}.dump(), "application/json", {}};
    }
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object and so ends in the 400 below.
    const nlohmann::json sent = nlohmann::json::parse(body, nullptr, false);
    if (!sent.is_object() || !sent.contains("code") || !sent["code"].is_string())
        return answerError(400, "the body must be {\"code\": \"<a level code>\"}");
    // The cleaned code is both what is checked and what is stored, so the two cannot differ.
    const std::string code = game::cleanShareCode(sent["code"].get<std::string>());
    if (auto problem = sharedLevelProblem(code)) return answerError(400, *problem);
    const SharedWrite written = store_.storeShared(code, sharing_.draw);
    if (written.status != 200) return answerError(written.status, written.error);
    return {200, nlohmann::json{{"shortCode", written.shortCode}}.dump(), "application/json", {}};
}

// The checks run in a fixed order, and GET is settled before the token is looked at, so reading
// needs none. An admission without a refusal from {} allows a body of 0 bytes.
Admission LevelServer::admit(const HttpHead& head) {
    // A preflight is answered from its head; the headers come from forOrigin.
    if (head.method == "OPTIONS") return {HttpAnswer{204, {}, "application/json", {}}, 0};
    if (isSharedPath(head.path)) return admitShared(head);
    if (head.method == "GET") {
        if (head.path == kHealthPath) return {};
        if (!treePathOf(head.path)) return {answerError(400, "no such path in the tree"), 0};
        return {};
    }
    if (head.method != "PUT") return {answerError(405, "only GET and PUT are served"), 0};
    const auto path = treePathOf(head.path);
    if (!path) return {answerError(400, "no such path in the tree"), 0};
    if (!sameToken(givenToken(head), token_)) return {answerError(401, "Permission denied"), 0};
    // A path deeper than the limit leaves no room even for null, so the write is refused before
    // its body is sent. The text comes from jsonProblem, which must report a problem for every
    // such depth, as its result is dereferenced.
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
    if (isSharedPath(head.path)) return handleShared(head, body);
    // Safe to dereference only because admit has already refused paths that treePathOf does not
    // take.
    const TreePath path = *treePathOf(head.path);
    // The orderBy value is compared after decoding and with its quotes: orderBy=%22$key%22 is
    // served, while orderBy=$key or an empty value gets a 400.
    if (head.method == "GET") {
        // Objects are kept sorted by key, so the ordered read needs nothing more.
        if (head.query.contains("orderBy") && queryValue(head, "orderBy") != "\"$key\"")
            return answerError(400, "only orderBy=\"$key\" is served");
        StoreRead read = store_.read(path);
        if (!read.error.empty()) return answerError(500, read.error);
        return {200, std::move(read.json), "application/json", {}};
    }
    // Must come before the parse below, which throws on malformed text. The path's length is
    // passed along so that the depth of the place written to counts as well as that of the body.
    if (auto problem = jsonProblem(body, path.size())) return answerError(400, *problem);
    nlohmann::json value = nlohmann::json::parse(body);
    // Shared levels are kept apart; a tree of the same name could never be read back.
    if (path.empty() && value.is_object() && value.contains(kSharedKey))
        return answerError(400, "the key \"shared\" is kept for shared levels");
    const StoreWrite written = store_.write(path, value);
    if (written.status != 200) return answerError(written.status, written.error);
    return {200, written.json, "application/json", {}};
}

}  // namespace level_server
