/*
 * Judges reachability from the system's interface table unless an override is set.
 * InternetReachability passes the result of interfaces() to classify, which needs no system calls
 * and so can be tried with made-up lists. The carrier value can only come from an override.
 */
#include "platform/net/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>
#include <mutex>

namespace sj {
namespace {

std::mutex g_mutex;
std::optional<NetworkReachability> g_override;

bool routable(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t a = ntohl(in->sin_addr.s_addr);
        if ((a >> 24) == 127 || (a >> 16) == 0xA9FE || a == 0) return false;
        return true;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        const unsigned char* b = in6->sin6_addr.s6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) || IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr))
            return false;
        // The mask keeps the top two bits of the second byte, so fe80 through febf match.
        if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return false;  // link-local
        return true;
    }
    return false;
}

}  // namespace

NetworkReachability NetworkStatus::InternetReachability() {
    {
        std::lock_guard lock(g_mutex);
        if (g_override) return *g_override;
    }
    return classify(interfaces());
}

void NetworkStatus::SetOverride(std::optional<NetworkReachability> value) {
    std::lock_guard lock(g_mutex);
    g_override = value;
}

NetworkReachability NetworkStatus::classify(const std::vector<Interface>& list) {
    for (const Interface& i : list)
        if (i.up && !i.loopback && i.hasRoutableAddress)
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

std::vector<NetworkStatus::Interface> NetworkStatus::interfaces() {
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which classify reports as not reachable.
    if (getifaddrs(&list) != 0) return {};
    std::map<std::string, Interface> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // The system lists one entry per address, so an interface with IPv4 and IPv6 appears more
        // than once. Entries are merged by name, and one routable address is enough.
        Interface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = i.up || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
        i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK);
        i.hasRoutableAddress = i.hasRoutableAddress || routable(a->ifa_addr);
    }
    freeifaddrs(list);
    std::vector<Interface> out;
    for (auto& [name, i] : byName) out.push_back(std::move(i));
    return out;
}

}  // namespace sj
