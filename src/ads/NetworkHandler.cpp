/*
 * Sends one web request and turns its outcome into a success or failure call on the receiver. The
 * wait runs as a coroutine on the receiver, and the shared pointer it carries keeps the handler
 * alive until the answer is in. The url must be set before setPackage, which sends at once.
 */
#include "ads/NetworkHandler.h"

#include "ads/Draviklocal.h"
#include "ads/HalvernAds.h"
#include "ads/UtilsSdk.h"
#include "platform/core/Log.h"

namespace sj {

NetworkHandler::NetworkHandler(VelmoraNetworkHandlerDelegate* receiver) : networkDelegate(receiver) {}

void NetworkHandler::seturl() {
    // An xmltype other than 1 or 2 leaves url as it was.
    if (Draviklocal::xmltype == 1) url = HalvernAds::UR;
    else if (Draviklocal::xmltype == 2) url = HalvernAds::AUR;
}

void NetworkHandler::setPackage(const std::string&) {
    if (UtilsSdk::isInternetConnected()) {
        SendRequest();
    } else {
        Log::Info("Internet Not Available...");
    }
}

void NetworkHandler::SendRequest() {
    auto request = WebRequest::Get(url, limits);
    UtilsSdk::Log("URL is: " + url);
    // shared_from_this needs a handler that is already owned by a shared_ptr.
    if (VelmoraNetworkHandlerDelegate* receiver = networkDelegate)
        receiver->StartCoroutine("WaitForRequest", WaitForRequest(shared_from_this(), std::move(request)));
}

Routine NetworkHandler::WaitForRequest(std::shared_ptr<NetworkHandler> self, WebRequestPtr request) {
    co_await request;
    // Copied before the member is cleared, since the calls below still need the receiver; one that
    // is gone by now is not told.
    Ref<VelmoraNetworkHandlerDelegate> receiver = self->networkDelegate;
    self->networkDelegate = nullptr;
    if (!receiver) co_return;
    if (!request->error().empty()) {
        UtilsSdk::Log("WWW Error: " + request->error());
        receiver->NetworkCallFailure(request->error());
        co_return;
    }
    std::string body = request->text();
    // Such a page arrives without a request error, so only its body gives it away.
    if (body.find("site-info") != std::string::npos) {
        UtilsSdk::Log("URL is: " + self->url);
        receiver->NetworkCallFailure("No Ad File Found");
        co_return;
    }
    UtilsSdk::Log("WWW Ok!: " + body);
    receiver->NetworkCallSuccess(body);
}

Routine NetworkHandler::UntilDone(AsyncOperationPtr operation) {
    while (operation && !operation->isDone()) co_await NextFrame{};
}

}  // namespace sj
