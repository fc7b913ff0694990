/*
 * Asks the level server to keep a level code or to give one back, and hands the outcome to the
 * caller's callback. Each completion works out its result on the HTTP client's thread and posts a
 * closure to the inbox; poll() later runs it on the main thread. The inbox is the only state both
 * threads touch, so it alone has a lock.
 */
#include "game/sharing/short_code_client.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app_log.h"
#include "game/sharing/share_code.h"
#include "game/sharing/share_messages.h"
#include "game/sharing/short_code.h"

namespace game {
namespace {

// Room for a level code and the server's words around it.
constexpr std::size_t kAnswerSlack = 4096;

// The string member `name` of a JSON answer; empty when there is none.
std::string memberOf(const std::string& body, const char* name) {
    // With exceptions off, a body that is not JSON parses to a discarded value, which is not an
    // object and so ends as an empty string.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains(name) || !json[name].is_string()) return {};
    return json[name].get<std::string>();
}

std::string answerProblem(const HttpResponse& response) {
    if (!response.answered()) return response.error;
    const std::string error = memberOf(response.body, "error");
    return "the server answered HTTP " + std::to_string(response.status) +
           (error.empty() ? "" : ": " + error);
}

}  // namespace

void ShortCodeClient::Inbox::post(std::function<void()> delivery) {
    const std::lock_guard lock(mutex);
    ready.push_back(std::move(delivery));
}

void ShortCodeClient::keep(const std::string& code,
                           std::function<void(const std::string& shortCode)> done) {
    // Without a server the callback runs at once, inside this call, and nothing is counted as
    // outstanding.
    if (!server_) return done({});
    ++outstanding_;
    // The completion captures the inbox and not this object, so it must leave outstanding_ alone;
    // poll() does the counting.
    server_->ask(HttpMethod::Put, "shared", nlohmann::json{{"code", code}}.dump(), kAnswerSlack,
                 [inbox = inbox_, done = std::move(done)](const HttpResponse& response) {
                     std::string shortCode;
                     if (response.answered() && response.status == 200)
                         shortCode = shortCodeOf(memberOf(response.body, "shortCode")).value_or("");
                     const std::string problem =
                         shortCode.empty() ? answerProblem(response) : std::string();
                     inbox->post([done, shortCode, problem] {
                         if (!problem.empty())
                             APP_LOG("[share] the level server kept no short code: " << problem);
                         done(shortCode);
                     });
                 });
}

void ShortCodeClient::fetch(const std::string& shortCode,
                            std::function<void(const Fetched&)> done) {
    if (!server_) return done({{}, std::string(kShortShareCodeNeedsServer)});
    ++outstanding_;
    server_->ask(HttpMethod::Get, "shared/" + shortCode, {}, kMaxShareCodeChars + kAnswerSlack,
                 [inbox = inbox_, done = std::move(done)](const HttpResponse& response) {
                     Fetched fetched;
                     if (response.answered() && response.status == 200)
                         fetched.code = memberOf(response.body, "code");
                     std::string logged;
                     // Only a 404 means the code is unknown. Anything else without a level code,
                     // even a 200 whose body lacks "code", is told to the player as unreachable
                     // and logged with its cause.
                     if (response.answered() && response.status == 404) {
                         fetched.problem = kShortCodeUnknown;
                     } else if (fetched.code.empty()) {
                         fetched.problem = kShortCodeUnreachable;
                         logged = answerProblem(response);
                     }
                     inbox->post([done, fetched, logged] {
                         if (!logged.empty())
                             APP_LOG("[share] the level server gave no level: " << logged);
                         done(fetched);
                     });
                 });
}

void ShortCodeClient::poll() {
    std::vector<std::function<void()>> ready;
    {
        const std::lock_guard lock(inbox_->mutex);
        // Swapping the list out keeps the lock short: callbacks run unlocked, so one may call
        // keep() or fetch(), and what is posted meanwhile waits for the next poll().
        ready.swap(inbox_->ready);
    }
    for (auto& delivery : ready) {
        --outstanding_;
        delivery();
    }
}

}  // namespace game
