#include "tools/level_server/level_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace level_server {
namespace {

constexpr const char* kJson = "application/json";

void answerError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), kJson);
}

}  // namespace

bool sameToken(const std::string& given, const std::string& expected) {
    if (expected.empty() || given.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

LevelServer::LevelServer(LevelTree& tree, std::string token)
    : http_(std::make_unique<httplib::Server>()), tree_(tree), token_(std::move(token)) {
    http_->set_payload_max_length(kMaxRequestBytes);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);

    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const auto path = treePathOf(request.path);
        if (!path) return answerError(response, 400, "no such path in the tree");
        // Objects are kept sorted by key, so the ordered read needs nothing more.
        if (request.has_param("orderBy") && request.get_param_value("orderBy") != "\"$key\"")
            return answerError(response, 400, "only orderBy=\"$key\" is served");
        response.set_content(tree_.read(*path), kJson);
    });

    http_->Put(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const auto path = treePathOf(request.path);
        if (!path) return answerError(response, 400, "no such path in the tree");
        if (!sameToken(request.get_param_value("auth"), token_))
            return answerError(response, 401, "Permission denied");
        if (auto problem = jsonProblem(request.body)) return answerError(response, 400, *problem);
        const LevelTree::WriteResult written = tree_.write(*path, request.body);
        if (!written.error.empty()) return answerError(response, 500, written.error);
        response.set_content(written.json, kJson);
    });
}

LevelServer::~LevelServer() = default;

void LevelServer::allowCrossOrigin(CorsPolicy policy) {
    level_server::allowCrossOrigin(*http_, std::move(policy));
}

int LevelServer::bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host.c_str(), port) ? port : -1;
}

void LevelServer::run() {
    http_->listen_after_bind();
    finished_ = true;
}

void LevelServer::stop() {
    // The listener ignores a stop that comes before it started listening, so it is repeated.
    while (!finished_) {
        http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace level_server
