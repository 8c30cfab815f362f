// The web build's requests. A page may only fetch what its server allows (same origin or
// CORS), and the game's advertising documents live on other hosts: until the page serves
// them itself, every request ends at once with an error, which the callers treat like
// being offline (the house advertisements and shipped documents stay in use).
#ifdef __EMSCRIPTEN__
#include "platform/net/WebRequest.h"

namespace sj {

namespace {
constexpr const char* kNoRequests = "web requests are not made by the browser build (treated as offline)";
}

WebRequest::WebRequest(std::string address, WebRequestLimits limits)
    : url_(std::move(address)), limits_(limits) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string address, WebRequestLimits limits) {
    auto request = std::make_shared<WebRequest>(std::move(address), limits);
    request->finish(kNoRequests);
    return request;
}

std::string WebRequest::refusalReason(std::string_view, std::string_view) { return kNoRequests; }

void WebRequest::finish(std::string error) {
    error_ = std::move(error);
    if (!error_.empty()) body_.clear();
    done_.store(true, std::memory_order_release);
}

void WebRequest::run() { finish(kNoRequests); }

}  // namespace sj
#endif  // __EMSCRIPTEN__
