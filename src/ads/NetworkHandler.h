#pragma once
// One web request of the advertising layer, for one receiver. The answer arrives as
// NetworkCallSuccess with the body, or NetworkCallFailure with the error text; a body
// that contains "site-info" (the page a host serves for a missing document) counts as
// a failure. A handler serves one request, then forgets its receiver.
#include <memory>
#include <string>

#include "ads/VelmoraNetworkHandlerDelegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"

namespace sj {

class NetworkHandler : public std::enable_shared_from_this<NetworkHandler> {
public:
    explicit NetworkHandler(VelmoraNetworkHandlerDelegate* receiver);

    std::string url;
    std::string package;  // never written
    Ref<VelmoraNetworkHandlerDelegate> networkDelegate;

    // The address of the document that the configuration stage asks for next.
    void seturl();
    // Writing the package sends the request when the network is reachable; the value
    // itself is ignored.
    void setPackage(const std::string& value);
    void SendRequest();

    // Waits for the request, then tells the receiver. Runs on the receiver's object.
    static Routine WaitForRequest(std::shared_ptr<NetworkHandler> self, WebRequestPtr request);
    // Waits frame by frame until the operation is done.
    static Routine UntilDone(AsyncOperationPtr operation);

    // Limits of the layer's requests (tests shorten them).
    static inline WebRequestLimits limits;
};

}  // namespace sj
