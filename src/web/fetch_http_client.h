#pragma once
// HttpClient over the browser's own HTTP (emscripten_fetch): the browser does TLS, the page's
// origin rules decide what may be reached. Transfers run at once, side by side; completions run
// on the main thread, from the browser's event loop, never inside send(). The request's cap on
// the answer's size is checked once the answer is in; the total timeout is the desktop client's.
#include <chrono>

#include "game/cloud/http_client.h"

namespace web {

class FetchHttpClient final : public game::HttpClient {
  public:
    explicit FetchHttpClient(std::chrono::milliseconds total = std::chrono::milliseconds{10'000});
    void send(game::HttpRequest request, Completion done) override;

  private:
    std::chrono::milliseconds total_;
};

}  // namespace web
