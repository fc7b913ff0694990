/*
 * Runs queued HTTP requests through libcurl on one worker thread. send puts a job in the locked
 * queue, run takes jobs out in order, perform makes the transfer, and run then calls the job's
 * completion. The closing_ flag ties shutdown together: the destructor sets it, progress aborts
 * the running transfer on it, and run answers the remaining jobs with an error instead of sending
 * them, so each job still gets its completion before the join returns.
 */
#include "game/cloud/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <type_traits>

namespace game {
namespace {

// libcurl, and the TLS libraries it brings, are loaded at the first transfer: a program that
// never reaches the network (voltwork-cli simulate, a game without a cloud address) starts
// without them.
struct Curl {
    // decltype only reads the type from curl's header, so each pointer has the right signature
    // without the program linking against the library.
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

// Null when the library cannot be loaded.
const Curl* curl() {
    // The initializer runs once, even with several threads calling. A failure is remembered as
    // well: later calls get null without another attempt.
    static const Curl* loaded = []() -> const Curl* {
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Curl table;
        const auto take = [library](auto& entry, const char* name) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym is untyped.
            entry =
                reinterpret_cast<std::remove_reference_t<decltype(entry)>>(::dlsym(library, name));
            return entry != nullptr;
        };
        const bool complete = take(table.globalInit, "curl_global_init") &&
                              take(table.easyInit, "curl_easy_init") &&
                              take(table.easySetopt, "curl_easy_setopt") &&
                              take(table.easyPerform, "curl_easy_perform") &&
                              take(table.easyCleanup, "curl_easy_cleanup") &&
                              take(table.easyStrerror, "curl_easy_strerror") &&
                              take(table.easyGetinfo, "curl_easy_getinfo") &&
                              take(table.slistAppend, "curl_slist_append") &&
                              take(table.slistFreeAll, "curl_slist_free_all");
        // No easy handle may be made before the global init has succeeded, so the table is given
        // out only after it.
        if (!complete || table.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &table;
    }();
    return loaded;
}

// What the two curl callbacks share with perform during one transfer.
struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* closing = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // An answer of exactly cap bytes still passes: with cap 10 and 8 bytes held, a chunk of 2 is
    // taken and a chunk of 3 is refused.
    if (transfer.body.size() + bytes > transfer.cap) {
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl abort the transfer, so closing the game need not wait for the
// timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.closing->load() ? 1 : 0;
}

struct EasyDeleter {
    // curl() cannot be null here: a handle exists only if the library was loaded, and unique_ptr
    // skips the deleter for null.
    void operator()(CURL* easy) const { curl()->easyCleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl()->slistFreeAll(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(CurlTimeouts timeouts) : timeouts_(timeouts) {
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);  // so the worker cannot miss the wake-up
        closing_ = true;
    }
    wake_.notify_all();
    // Waits until run has answered the whole queue, so a completion must neither destroy this
    // client nor wait for the thread that does.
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
            // The condition is checked before sleeping, so a job queued before the worker got here
            // is not missed, and a spurious wake-up goes back to waiting.
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // An empty queue after the wait means closing; jobs still queued are answered first.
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
        // Called without the lock, so a completion may itself call send.
        job.second(std::move(response));
    }
}

HttpResponse CurlHttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    const Curl* lib = curl();
    if (!lib) {
        response.error = "the HTTP library (libcurl) could not be loaded";
        return response;
    }
    std::unique_ptr<CURL, EasyDeleter> easy(lib->easyInit());
    if (!easy) {
        response.error = "the HTTP client could not start a transfer";
        return response;
    }
    Transfer transfer{{}, request.maxResponseBytes, false, &closing_};
    CURL* e = easy.get();
    lib->easySetopt(e, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as its own 3xx status, which readOnce and write report as a failure.
    lib->easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would be unsafe off the main thread.
    lib->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // easySetopt is variadic and converts nothing, so each number must already have the type curl
    // reads: long here and in the 0L and 1L values, curl_off_t for the large sizes.
    lib->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    lib->easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    // A declared length past the cap is refused before any of the body is read.
    lib->easySetopt(e, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(request.maxResponseBytes));
    lib->easySetopt(e, CURLOPT_WRITEFUNCTION, collect);
    lib->easySetopt(e, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default; without this the callback that watches closing_ would
    // not run.
    lib->easySetopt(e, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(e, CURLOPT_XFERINFOFUNCTION, progress);
    lib->easySetopt(e, CURLOPT_XFERINFODATA, &transfer);
    std::unique_ptr<curl_slist, ListDeleter> headers;
    if (request.method == HttpMethod::Put) {
        headers.reset(lib->slistAppend(nullptr, "Content-Type: application/json"));
        lib->easySetopt(e, CURLOPT_HTTPHEADER, headers.get());
        // POSTFIELDS alone would make this a POST; the custom verb turns it into a PUT that still
        // sends the body from memory.
        lib->easySetopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        // curl keeps only the pointer, as it does for the header list, so both must stay alive
        // until easyPerform returns.
        lib->easySetopt(e, CURLOPT_POSTFIELDS, request.body.data());
        lib->easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = lib->easyPerform(e);
    // Checked before the general case, because collect's refusal would otherwise show up as a
    // plain write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // curl's own text names the kind of failure and never the address, so a write token in
        // the query cannot reach a log through it.
        response.error = lib->easyStrerror(code);
    } else {
        long status = 0;
        lib->easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // The body is handed over only on this path, so a partial one never reaches the caller. A
        // 404 also ends here, with error empty and answered() true.
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace game
