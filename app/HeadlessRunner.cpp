/*
 * Drives a session through preparing, opening, its frames and closing, stopping at the first
 * nonzero code.
 */
#include "app/HeadlessRunner.h"

#include "app/Session.h"

namespace hari::app {

int runHeadless(const RunOptions& options) {
    Session session;
    if (int code = prepareSession(options, session))
        return code;
    return runHeadless(options, session);
}

int runHeadless(const RunOptions& options, Session& session) {
    if (int code = openSession(options, session))
        return code;
    const std::int64_t frames = frameCount(options);
    // Elapsed time is multiplied out from k, so rounding does not build up over a long run.
    for (std::int64_t k = 1; k <= frames; ++k)
        runFrame(session, k, static_cast<double>(k) * options.dt, options.dt);
    return closeSession(session, options);
}

} // namespace hari::app
