#include "web/fetch_http_client.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace web {
namespace {

// What a transfer keeps until the browser answers: the request (its body must outlive the
// fetch) and whom to tell.
struct Transfer {
    game::HttpRequest request;
    game::HttpClient::Completion done;
};

void finish(emscripten_fetch_t* fetch, bool arrived) {
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    game::HttpResponse response;
    if (arrived || fetch->status != 0) {
        response.status = fetch->status;
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (bytes > transfer->request.maxResponseBytes) {
            response.status = 0;
            response.error = "the answer is larger than " +
                             std::to_string(transfer->request.maxResponseBytes) + " bytes";
        } else if (fetch->data) {
            response.body.assign(fetch->data, bytes);
        }
    } else {
        // The browser tells a script no more than this: refused, timed out and blocked by the
        // origin rules look alike. Never the address, which may carry the write token.
        response.error = "the request got no answer";
    }
    emscripten_fetch_close(fetch);
    transfer->done(std::move(response));
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::chrono::milliseconds total) : total_(total) {}

void FetchHttpClient::send(game::HttpRequest request, Completion done) {
    auto transfer = std::make_unique<Transfer>(Transfer{std::move(request), std::move(done)});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const bool put = transfer->request.method == game::HttpMethod::Put;
    std::strcpy(attr.requestMethod, put ? "PUT" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(total_.count());
    static const char* const putHeaders[] = {"Content-Type", "application/json", nullptr};
    if (put) {
        attr.requestHeaders = putHeaders;
        attr.requestData = transfer->request.body.data();
        attr.requestDataSize = transfer->request.body.size();
    }
    attr.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, false); };
    attr.userData = transfer.get();
    const std::string url = transfer->request.url;
    Transfer* owned = transfer.release();
    if (!emscripten_fetch(&attr, url.c_str())) {
        std::unique_ptr<Transfer> back(owned);
        // The interface promises the completion never runs inside send().
        emscripten_async_call(
            [](void* arg) {
                std::unique_ptr<Transfer> failed(static_cast<Transfer*>(arg));
                game::HttpResponse response;
                response.error = "the browser could not start the request";
                failed->done(std::move(response));
            },
            back.release(), 0);
    }
}

}  // namespace web
