#pragma once
// Small helpers of the advertising layer: its own debug switch and the reachability
// question it asks before fetching anything.
#include <string_view>

namespace sj {

class UtilsSdk {
public:
    // While off, Log writes nothing.
    static inline bool isDebugOn = false;

    // True when the network is reachable through carrier data or a local area network.
    static bool isInternetConnected();
    static void Log(std::string_view msg);
};

}  // namespace sj
