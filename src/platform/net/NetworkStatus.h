#pragma once
// Whether the network can be reached, as the advertising layer asks before it fetches
// its documents. On the desktop there is no carrier data: the network is reachable
// through the local area network when some interface other than loopback is up and has
// a routable address. Nothing is sent to find out.
#include <optional>
#include <string>
#include <vector>

namespace sj {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class NetworkStatus {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        // Addresses other than loopback and link-local (fe80::/10, 169.254/16).
        bool hasRoutableAddress = false;
    };

    static NetworkReachability InternetReachability();
    // Fixes the answer (settings, tests); std::nullopt asks the interfaces again.
    static void SetOverride(std::optional<NetworkReachability> value);

    // The answer for a list of interfaces.
    static NetworkReachability classify(const std::vector<Interface>& interfaces);
    // The interfaces of this machine.
    static std::vector<Interface> interfaces();
};

}  // namespace sj
