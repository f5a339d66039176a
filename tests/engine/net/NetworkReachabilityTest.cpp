/*
 * Checks how network reachability is judged, in two separate parts. hasRoutableInterface is given
 * hand-built interface lists, so the result does not depend on the machine's own network.
 * NetworkReachability is given a probe and a clock moved by hand, which shows when it asks again
 * and when it reuses its last answer.
 */
#include "engine/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hari {
namespace {

// One interface entry as getifaddrs lists it, holding its own address.
struct Interface {
    // Text that parses as neither IPv4 nor IPv6 leaves ifa_addr null, which is how the "no
    // address" case is made. Otherwise ifa_addr points into this same object, so a copy would
    // still point at the original's address.
    Interface(const std::string& address, unsigned flags) {
        entry.ifa_name = const_cast<char*>("test0");
        entry.ifa_flags = flags;
        if (inet_pton(AF_INET, address.c_str(), &v4.sin_addr) == 1) {
            v4.sin_family = AF_INET;
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
        } else if (inet_pton(AF_INET6, address.c_str(), &v6.sin6_addr) == 1) {
            v6.sin6_family = AF_INET6;
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&v6);
        }
    }
    ifaddrs entry{};
    sockaddr_in v4{};
    sockaddr_in6 v6{};
};

constexpr unsigned upAndRunning = IFF_UP | IFF_RUNNING;

TEST(NetworkReachability, OnlyAnInterfaceThatIsUpWithARoutableAddressCounts) {
    struct Case {
        std::string address;
        unsigned flags;
        bool reachable;
    };
    const std::vector<Case> cases{
        {"192.168.1.20", upAndRunning, true},
        {"10.0.0.7", upAndRunning, true},
        {"2001:db8::5", upAndRunning, true},
        {"192.168.1.20", IFF_UP, false},
        {"192.168.1.20", IFF_RUNNING, false},
        {"127.0.0.1", upAndRunning, false},
        {"192.168.1.20", upAndRunning | IFF_LOOPBACK, false},
        {"169.254.10.1", upAndRunning, false},
        {"0.0.0.0", upAndRunning, false},
        {"::1", upAndRunning, false},
        {"fe80::1", upAndRunning, false},
        {"::", upAndRunning, false},
        {"no address", upAndRunning, false},
    };
    for (const Case& c : cases) {
        Interface i(c.address, c.flags);
        EXPECT_EQ(hasRoutableInterface(&i.entry), c.reachable) << c.address << " flags " << c.flags;
    }
    EXPECT_FALSE(hasRoutableInterface(nullptr));
    // A list is reachable when any one of its interfaces is.
    Interface loopback("127.0.0.1", upAndRunning | IFF_LOOPBACK), wifi("192.168.1.20", upAndRunning);
    // The loopback entry comes first, so the search has to go on past an interface that does not
    // count.
    loopback.entry.ifa_next = &wifi.entry;
    EXPECT_TRUE(hasRoutableInterface(&loopback.entry));
}

TEST(NetworkReachability, TheInterfacesAreAskedAtMostOnceASecondAndForcingWins) {
    Time clock;
    NetworkReachability network(clock);
    int looks = 0;
    bool up = true;
    network.setProbe([&] {
        ++looks;
        return up;
    });
    // 1/64 is exact in binary floating point, so the clock stands at exactly 63/64 of a second
    // after the loop and reaches 1 with the next advance.
    for (int i = 0; i < 63; ++i) {
        EXPECT_TRUE(network.isReachable());
        clock.advance(1.0f / 64);
    }
    EXPECT_EQ(looks, 1);
    up = false;
    EXPECT_TRUE(network.isReachable()) << "the last look holds within the second";
    clock.advance(1.0f / 64);
    EXPECT_FALSE(network.isReachable());
    EXPECT_EQ(looks, 2);
    network.force(true);
    EXPECT_TRUE(network.isReachable());
    // An empty value ends the forcing, and the answer is again the probe's, which has been false
    // since up was cleared.
    network.force(std::nullopt);
    EXPECT_FALSE(network.isReachable());
}

} // namespace
} // namespace hari
