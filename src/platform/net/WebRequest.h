#pragma once
// A web GET that runs on a worker thread, so the main thread never waits on the network.
// A routine waits on it like on a scene load:
//     auto request = WebRequest::Get(address);
//     co_await request;                  // resumes on the main thread once it is over
//     if (!request->error().empty()) ... else use request->text()
//
// What a request may do is narrow, because the addresses come from settings and from
// documents fetched over the network:
//  - https only; plain http only to this machine (127.x.x.x, ::1, localhost), so tests
//    can serve locally. Any other scheme (file:, ftp:, ...) is refused before sending.
//  - at most 3 redirects, each checked by the same rule and never to another scheme
//    than the first address had (so a loopback http request cannot be sent on to
//    another host's plain http, nor anywhere as file:).
//  - a connect timeout and a total timeout for the whole request, redirects included,
//    and a low-speed limit.
//  - a byte cap counted as the body arrives: a body that passes it (a declared length
//    or not, chunked or not) ends the request with an error, and no body is kept.
// Every failure is an error text; a response status of 400 or more is an error too.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace sj {

struct WebRequestLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = std::size_t{4} << 20;
    int maxRedirects = 3;
    // The request fails when fewer than this many bytes per second arrive for
    // lowSpeedSeconds in a row.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 5;
};

class WebRequest : public AsyncOperation {
public:
    // Queues the request on the worker. Never null; a refused address is a request that
    // is already done with its error.
    static std::shared_ptr<WebRequest> Get(std::string address, WebRequestLimits limits = {});

    // Done once the worker has finished with it (success, error or cancel). Until then
    // nothing below may be read.
    bool isDone() const override { return done_.load(std::memory_order_acquire); }

    const std::string& url() const { return url_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    long responseCode() const { return responseCode_; }
    // The address of the last response, after redirects.
    const std::string& finalUrl() const { return finalUrl_; }

    // Stops the request as soon as the worker notices (it then ends with an error).
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    // Why an address may not be fetched (empty: it may). `firstScheme` is the scheme of
    // the address a redirect chain began with ("" for the first address itself).
    static std::string refusalReason(std::string_view address, std::string_view firstScheme = {});

    WebRequest(std::string address, WebRequestLimits limits);

private:
    friend class WebWorker;
    void run();
    void finish(std::string error);

    std::string url_;
    WebRequestLimits limits_;
    std::string error_;
    std::vector<std::uint8_t> body_;
    long responseCode_ = 0;
    std::string finalUrl_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace sj
