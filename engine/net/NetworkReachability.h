#pragma once

#include "engine/core/Time.h"

#include <functional>
#include <optional>

struct ifaddrs;

namespace hari {

/// Whether the device has a network connection: some interface of the operating system is up
/// and running with a routable address. Reading it is cheap: the interfaces are asked at most
/// once a second of real time, and the answer in between is the last one.
class NetworkReachability {
public:
    /// Real seconds between two looks at the interfaces.
    static constexpr double pollSeconds = 1.0;

    /// Asks the operating system; `clock` (the world's time) must outlive it.
    explicit NetworkReachability(const Time& clock);

    /// True while the device has a connection.
    bool isReachable();
    /// From the next read on, reads as `reachable` whatever the interfaces say (--offline
    /// forces false; tests switch it while a scene runs); `std::nullopt` returns to the interfaces.
    void force(std::optional<bool> reachable) { forced = reachable; }
    /// Replaces the look at the interfaces (tests); it is asked at the next read.
    void setProbe(std::function<bool()> probe);

private:
    const Time& clock;
    std::function<bool()> probe;
    std::optional<bool> forced;
    std::optional<double> lastPoll;
    bool reachable = false;
};

/// True when an interface of `list` (getifaddrs' list) is up, running, not a loopback and has
/// an address outside the loopback, link-local and unspecified ranges.
bool hasRoutableInterface(const ifaddrs* list);
/// Reads the interfaces of the operating system; false when they cannot be read.
bool operatingSystemReachable();

} // namespace hari
