/*
 * Decides whether the device is online by scanning the system's network interfaces for a usable
 * address, without sending any traffic. A read returns the forced answer if one is set, else the
 * cached result, which the probe renews once it is old enough. The probe is replaceable, and by
 * default walks the getifaddrs list through the address filters here.
 */
#include "engine/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace hari {
namespace {

bool routableV4(const sockaddr_in& address) {
    const std::uint32_t a = ntohl(address.sin_addr.s_addr);
    const std::uint32_t first = a >> 24;
    const bool unspecified = a == 0;
    const bool loopback = first == 127;
    const bool linkLocal = (a >> 16) == 0xA9FEu; // 169.254/16, what a host gives itself without DHCP
    return !unspecified && !loopback && !linkLocal;
}

bool routableV6(const sockaddr_in6& address) {
    const in6_addr& a = address.sin6_addr;
    return !IN6_IS_ADDR_UNSPECIFIED(&a) && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a);
}

bool routable(const sockaddr* address) {
    if (!address)
        return false;
    if (address->sa_family == AF_INET)
        return routableV4(*reinterpret_cast<const sockaddr_in*>(address));
    if (address->sa_family == AF_INET6)
        return routableV6(*reinterpret_cast<const sockaddr_in6*>(address));
    return false;
}

} // namespace

bool hasRoutableInterface(const ifaddrs* list) {
    constexpr unsigned wanted = IFF_UP | IFF_RUNNING;
    // One entry must pass all the tests itself; getifaddrs lists an interface once per address,
    // and ifa_addr may be null.
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if ((i->ifa_flags & wanted) == wanted && !(i->ifa_flags & IFF_LOOPBACK) && routable(i->ifa_addr))
            return true;
    return false;
}

bool operatingSystemReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    const bool found = hasRoutableInterface(list);
    freeifaddrs(list);
    return found;
}

NetworkReachability::NetworkReachability(const Time& clock) : clock(clock), probe(operatingSystemReachable) {}

bool NetworkReachability::isReachable() {
    if (forced)
        return *forced;
    // After a poll at 10.0, a read at 10.9 reuses the answer and one at 11.0 probes again.
    if (!lastPoll || clock.unscaledTime - *lastPoll >= pollSeconds) {
        lastPoll = clock.unscaledTime;
        reachable = probe();
    }
    return reachable;
}

void NetworkReachability::setProbe(std::function<bool()> replacement) {
    probe = std::move(replacement);
    lastPoll.reset();
}

} // namespace hari
