/*
 * Tests how a list of network interfaces becomes one reachability answer. Made-up lists go
 * straight to the classifier, then an override replaces the live answer, and lastly the real
 * interface list of the machine is examined.
 */
#include <gtest/gtest.h>

#include "platform/net/NetworkStatus.h"

namespace sj {
namespace {

using Iface = NetworkStatus::Interface;

TEST(Reachability, OnlyAnInterfaceThatIsUpWithARoutableAddressCounts) {
    struct Case {
        std::vector<Iface> interfaces;
        NetworkReachability expected;
    };
    // The flags after each name mean up, loopback and routable address, in that order. The last
    // row shows that one good interface is enough, even listed after one that does not count.
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{{"lo", true, true, false}}, NetworkReachability::NotReachable},
        {{{"lo", true, true, true}}, NetworkReachability::NotReachable},  // loopback never counts
        {{{"eth0", false, false, true}}, NetworkReachability::NotReachable},  // cable out
        {{{"eth0", true, false, false}}, NetworkReachability::NotReachable},  // link-local only
        {{{"lo", true, true, false}, {"wlan0", true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkStatus::classify(c.interfaces), c.expected) << c.interfaces.size();
}

TEST(Reachability, ASettingFixesTheAnswerUntilItIsCleared) {
    NetworkStatus::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(NetworkStatus::InternetReachability(), NetworkReachability::NotReachable);
    NetworkStatus::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(NetworkStatus::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // Clearing brings back the live answer. It is compared with a fresh classification rather than
    // a fixed value, so the test holds with or without a network, and no override leaks into later
    // tests.
    NetworkStatus::SetOverride(std::nullopt);
    EXPECT_EQ(NetworkStatus::InternetReachability(), NetworkStatus::classify(NetworkStatus::interfaces()));
}

TEST(Reachability, TheMachinesLoopbackIsSeenAsLoopback) {
    for (const Iface& i : NetworkStatus::interfaces()) {
        // A machine that names its loopback differently has nothing to check here.
        if (i.name != "lo") continue;
        EXPECT_TRUE(i.loopback);
        EXPECT_FALSE(i.hasRoutableAddress);
    }
}

}  // namespace
}  // namespace sj
