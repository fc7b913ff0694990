/*
 * Performs HTTP requests one at a time on a single worker thread. Sending queues a request with
 * its completion under the mutex; the worker takes jobs in order, runs each on a fresh curl handle
 * and calls the completion on its own thread. Closing aborts the running transfer and answers the
 * jobs still queued with an error, so waiting callers are released before the destructor finishes.
 */
#include "game/cloud/curl_http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace game {
namespace {

// curl's global setup must precede the first handle, and call_once lets several clients share one
// setup.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State the curl callbacks reach through a void pointer. It lives on the stack of perform, which
// outlasts the transfer.
struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* closing = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A chunk that would pass the cap is refused whole: with a cap of 100 and 90 bytes held, 10
    // more fit and 20 do not. This also covers answers that declare no length.
    if (transfer.body.size() + bytes > transfer.cap) {
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    // curl calls this repeatedly, even while no data moves, and a non-zero result aborts the
    // transfer. Shutdown therefore need not sit out the full timeout.
    return transfer.closing->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(CurlTimeouts timeouts) : timeouts_(timeouts) {
    initCurlOnce();
    // Started in the constructor's body, when the members the worker uses are initialised and curl
    // is set up.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);  // so the worker cannot miss the wake-up
        closing_ = true;
    }
    wake_.notify_all();
    // The worker uses this object's members, so it must have ended before they are destroyed.
    worker_.join();
}

void CurlHttpClient::send(HttpRequest request, Completion done) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(request), std::move(done));
    }
    wake_.notify_one();
}

void CurlHttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // The wait ends with an empty queue only when closing. Jobs still queued at that point
            // are drained first, so their completions are called.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response;
        if (closing_) {
            response.error = "the game is closing";
        } else {
            response = perform(job.first);
        }
        // Called without the lock held, so a completion may itself send another request.
        job.second(std::move(response));
    }
}

HttpResponse CurlHttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        response.error = "the HTTP client could not start a transfer";
        return response;
    }
    Transfer transfer{{}, request.maxResponseBytes, false, &closing_};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 3xx answer reaches the caller as its status.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would be unsuitable off the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    // A declared length past the cap is refused before any of the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default, and without them the closing flag would not be noticed
    // during a transfer.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // curl keeps a pointer to this list rather than a copy, so it has to live until the transfer
    // is over.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    if (request.method == HttpMethod::Put) {
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        // Setting post fields alone would make this a POST, hence the custom verb above. The body
        // is not copied, so the request must outlive the transfer, and the explicit size spares
        // curl from measuring it up to the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(e);
    // Tested first because a refused chunk also sets a general write error, whose text would hide
    // the real cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // curl's own text names the kind of failure and never the address, so a write token in
        // the query cannot reach a log through it.
        response.error = curl_easy_strerror(code);
    } else {
        // curl stores a long through this pointer. Statuses such as 404 also arrive here, since
        // the transfer itself succeeded.
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace game
