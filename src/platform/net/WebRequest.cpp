/*
 * Fetches addresses through libcurl, one after another, on a thread that all requests share. Get
 * checks the address first: a refused one is finished on the spot, an accepted one joins the
 * worker's queue, from which loop takes it and calls run. run makes one transfer per redirect hop,
 * puts each new address through the same check and ends in finish. finish publishes the result
 * through done_, so the error, body and status belong to the worker until that flag is set.
 */
#include "platform/net/WebRequest.h"

// The native requests, through libcurl on a worker thread (WebRequestBrowser.cpp holds
// the web build's).
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace sj {

// One worker thread serves every request in turn; the game makes few and small ones.
// It is made with the first request and stopped (the running request cancelled) when
// the program ends.
class WebWorker {
public:
    // The class stays outside the unnamed namespace because WebRequest names sj::WebWorker as its
    // friend, which is what lets loop call the private run.
    static WebWorker& instance() {
        static WebWorker worker;
        return worker;
    }
    void enqueue(std::shared_ptr<WebRequest> request) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(request));
        }
        wake_.notify_one();
    }

private:
    WebWorker() {
        // libcurl's global set-up comes before the thread starts, so it cannot overlap with a
        // transfer on that thread.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        thread_ = std::thread([this] { loop(); });
    }
    // Cancels the queued requests and the running one under the lock, wakes the worker and waits
    // for it. The global cleanup must come after the join, when no transfer can be using libcurl
    // any more.
    ~WebWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (auto& r : queue_) r->cancel();
            if (current_) current_->cancel();
        }
        wake_.notify_one();
        thread_.join();
        curl_global_cleanup();
    }
    void loop() {
        for (;;) {
            std::shared_ptr<WebRequest> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Stopping alone does not end the loop: requests still queued are run first. The
                // destructor has cancelled them by then, so their transfers are cut short, yet
                // each still reaches finish and reports itself done.
                if (queue_.empty()) return;
                next = std::move(queue_.front());
                queue_.pop_front();
                // Kept as a member so that the destructor can reach the request that is no longer
                // in the queue.
                current_ = next;
            }
            // Runs without the lock, so enqueue does not wait for a transfer. A slow request does
            // hold up those queued behind it.
            next->run();
            // This lock is released before next goes out of scope, so if the worker held the last
            // reference, the request is destroyed outside the mutex.
            std::lock_guard lock(mutex_);
            current_.reset();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<WebRequest>> queue_;
    std::shared_ptr<WebRequest> current_;
    bool stopping_ = false;
    // Started in the constructor's body, once the mutex, queue and flag that loop uses have been
    // built.
    std::thread thread_;
};

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // A dotted IPv4 literal whose first number is 127.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t cap;
    bool overflow = false;
    const std::atomic<bool>* cancelled;
};

// Appends one piece of the body, or stops the transfer before the piece would pass the cap. A body
// of exactly cap bytes is accepted; with a cap of 4194304, the next byte sets overflow, which run
// turns into the size error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body->size() + n > t->cap) {
        t->overflow = true;
        return 0;  // anything short of n ends the transfer
    }
    t->body->insert(t->body->end(), reinterpret_cast<std::uint8_t*>(data),
                    reinterpret_cast<std::uint8_t*>(data) + n);
    return n;
}

// libcurl calls this during the transfer even while no bytes arrive, so a stalled request can be
// cancelled too; a non-zero result aborts it. Relaxed order is enough, as the flag guards no other
// data.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

WebRequest::WebRequest(std::string address, WebRequestLimits limits)
    : url_(std::move(address)), limits_(limits) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string address, WebRequestLimits limits) {
    auto request = std::make_shared<WebRequest>(std::move(address), limits);
    std::string refused = refusalReason(request->url_);
    if (!refused.empty()) {
        request->finish(refused);
        return request;
    }
    WebWorker::instance().enqueue(request);
    return request;
}

std::string WebRequest::refusalReason(std::string_view address, std::string_view firstScheme) {
    if (address.empty()) return "no address to fetch";
    CURLU* u = curl_url();
    if (!u) return "out of memory";
    const std::string text(address);
    std::string reason;
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        reason = "not a valid address: " + text;
    } else {
        char* schemePart = nullptr;
        char* hostPart = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &schemePart, 0);
        curl_url_get(u, CURLUPART_HOST, &hostPart, 0);
        // Copied into strings before the two parts are freed; libcurl allocated them, so they go
        // back through curl_free. A missing part becomes an empty string.
        const std::string scheme = lower(schemePart ? schemePart : "");
        const std::string host = lower(hostPart ? hostPart : "");
        curl_free(schemePart);
        curl_free(hostPart);
        if (scheme != "https" && scheme != "http") {
            reason = "only https addresses are fetched, not " + (scheme.empty() ? text : scheme + ":");
        } else if (!firstScheme.empty() && scheme != lower(std::string(firstScheme))) {
            reason = "a redirect may not change the scheme (" + std::string(firstScheme) + " to " + scheme + ")";
        } else if (scheme == "http" && !isLoopbackHost(host)) {
            reason = "plain http is only fetched from this machine, not from " + host;
        }
    }
    curl_url_cleanup(u);
    return reason;
}

// Runs on the calling thread for a refused address and on the worker otherwise. The release store
// must stay last: it pairs with the acquire load in isDone, so whoever sees done_ also sees the
// error and body. A failure drops the partial body but keeps the status and final address.
void WebRequest::finish(std::string error) {
    error_ = std::move(error);
    if (!error_.empty()) body_.clear();
    done_.store(true, std::memory_order_release);
}

void WebRequest::run() {
    using Clock = std::chrono::steady_clock;
    // One deadline covers every hop. With 15000 ms in total, a first hop of 4000 ms leaves about
    // 11000 ms for the next.
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits_.totalTimeoutMs);
    CURL* h = curl_easy_init();
    if (!h) return finish("cannot start a web request");

    // The scheme of the original address limits the protocols of every hop and is what redirect
    // targets are compared with.
    std::string firstScheme;
    {
        CURLU* u = curl_url();
        char* s = nullptr;
        if (u && curl_url_set(u, CURLUPART_URL, url_.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK)
            firstScheme = lower(s);
        curl_free(s);
        curl_url_cleanup(u);
    }

    std::string current = url_;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE];
    for (int hop = 0;; ++hop) {
        const long remaining = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (remaining <= 0) {
            error = "the request timed out after " + std::to_string(limits_.totalTimeoutMs) + " ms";
            break;
        }
        // Each hop starts with an empty body, so the text of a redirect answer does not end up in
        // the result or count towards the cap.
        body_.clear();
        Transfer transfer{&body_, limits_.maxBodyBytes, false, &cancelled_};
        errorBuffer[0] = '\0';
        // Clears the options of the previous hop, including the pointers to its Transfer, which no
        // longer exists; hence everything is set again below.
        curl_easy_reset(h);
        curl_easy_setopt(h, CURLOPT_URL, current.c_str());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        // Keeps libcurl from using signals for timeouts, which would not suit a worker thread.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed here, one checked hop at a time, never by curl itself.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, firstScheme.c_str());
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, firstScheme.c_str());
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(limits_.connectTimeoutMs, remaining));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, remaining);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
        // Ends a transfer early when the server declares too large a body; onBody catches bodies
        // with no declared length. Both give the same error text.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        // libcurl leaves the progress callback uncalled unless this is 0, and cancel would then go
        // unnoticed.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(h, CURLOPT_USERAGENT, "snapjaw");

        const CURLcode res = curl_easy_perform(h);
        finalUrl_ = current;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &responseCode_);
        if (res != CURLE_OK) {
            if (transfer.overflow || res == CURLE_FILESIZE_EXCEEDED) {
                error = "the response is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
            } else if (cancelled_.load(std::memory_order_relaxed)) {
                error = "the request was cancelled";
            } else {
                error = curl_easy_strerror(res);
                if (errorBuffer[0]) error += std::string(": ") + errorBuffer;
            }
            break;
        }
        // Covers the whole 3xx range, so an answer such as 304 that names no address ends as an
        // error.
        if (responseCode_ >= 300 && responseCode_ < 400) {
            char* location = nullptr;
            // libcurl gives the target as an absolute address even if the server sent a relative
            // one. The string belongs to the handle: it is not freed here, and it is copied into
            // current before the handle is used again.
            curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
            if (!location) {
                error = "a redirect (" + std::to_string(responseCode_) + ") without an address";
                break;
            }
            // With maxRedirects at 3, hops 0, 1 and 2 may redirect; a redirect answer at hop 3,
            // the fourth transfer, is the error.
            if (hop >= limits_.maxRedirects) {
                error = "more than " + std::to_string(limits_.maxRedirects) + " redirects";
                break;
            }
            std::string refused = refusalReason(location, firstScheme);
            if (!refused.empty()) {
                error = "redirect refused: " + refused;
                break;
            }
            current = location;
            continue;
        }
        if (responseCode_ >= 400) error = "the server answered " + std::to_string(responseCode_);
        break;
    }
    curl_easy_cleanup(h);
    finish(std::move(error));
}

}  // namespace sj

#endif  // __EMSCRIPTEN__
