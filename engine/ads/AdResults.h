#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace hari {

/// The hand-over between an advertising service and the main loop. A request is opened on the
/// main loop with its callback; the service may report its result from any thread; deliver(),
/// on the main loop, calls each reported request's callback once. A second report of the same
/// request, or a report of one that was never opened, is ignored.
class AdResults {
public:
    using Callback = std::function<void(bool watched)>;
    using Ticket = std::uint64_t;

    /// Main loop: keeps `callback` until its request reports; returns the request's ticket.
    Ticket open(Callback callback);
    /// Any thread: the request `ticket` ended, watched to the end or not.
    void report(Ticket ticket, bool watched);
    /// Main loop: forgets a request that will never report.
    void drop(Ticket ticket);
    /// Main loop: calls the callbacks of the requests reported since the last call, in the
    /// order they reported.
    void deliver();
    /// Requests opened and neither delivered nor dropped.
    std::size_t pending() const;

private:
    struct Report {
        Ticket ticket;
        bool watched;
    };

    mutable std::mutex lock;
    std::unordered_map<Ticket, Callback> waiting;
    std::vector<Report> reported;
    Ticket nextTicket = 1;
};

} // namespace hari
