/*
 * Pairs reports with waiting callbacks by ticket. Reports only queue up under the mutex; delivery
 * moves the matching callbacks out of the map while locked and runs them after releasing it.
 */
#include "engine/ads/AdResults.h"

#include <utility>

namespace hari {

AdResults::Ticket AdResults::open(Callback callback) {
    std::lock_guard guard(lock);
    const Ticket ticket = nextTicket++;
    waiting.emplace(ticket, std::move(callback));
    return ticket;
}

void AdResults::report(Ticket ticket, bool watched) {
    std::lock_guard guard(lock);
    reported.push_back({ticket, watched});
}

void AdResults::drop(Ticket ticket) {
    std::lock_guard guard(lock);
    waiting.erase(ticket);
}

void AdResults::deliver() {
    std::vector<std::pair<Callback, bool>> due;
    {
        std::lock_guard guard(lock);
        for (const Report& r : reported)
            if (auto found = waiting.find(r.ticket); found != waiting.end()) {
                // The entry is erased in the same pass, so a second report of this ticket finds
                // nothing and the callback runs once, with the first value reported.
                due.emplace_back(std::move(found->second), r.watched);
                waiting.erase(found);
            }
        reported.clear();
    }
    // Outside the lock: a callback may well ask for the next video.
    for (auto& [callback, watched] : due)
        if (callback)
            callback(watched);
}

std::size_t AdResults::pending() const {
    std::lock_guard guard(lock);
    return waiting.size();
}

} // namespace hari
