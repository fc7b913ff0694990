#pragma once
// HttpClient over libcurl, on one worker thread of its own: transfers run one after another
// off the main thread, with TLS verification on, redirects off, only http and https, a connect
// and a total timeout, and the request's cap on the answer's size. Completions run on the
// worker. Destroying the client cancels the transfer under way and what is still queued.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "game/cloud/http_client.h"

namespace game {

struct CurlTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{10'000};
};

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(CurlTimeouts timeouts = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Completion done) override;

  private:
    using Job = std::pair<HttpRequest, Completion>;
    void run();
    HttpResponse perform(const HttpRequest& request);

    CurlTimeouts timeouts_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

}  // namespace game
