/*
 * Answers the reachability question from the platform's network status and passes messages to the
 * log only while isDebugOn is set.
 */
#include "ads/UtilsSdk.h"

#include "platform/core/Log.h"
#include "platform/net/NetworkStatus.h"

namespace sj {

bool UtilsSdk::isInternetConnected() {
    return NetworkStatus::InternetReachability() != NetworkReachability::NotReachable;
}

void UtilsSdk::Log(std::string_view msg) {
    if (isDebugOn) sj::Log::Info(msg);
}

}  // namespace sj
