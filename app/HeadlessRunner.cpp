#include "app/HeadlessRunner.h"

#include "app/Session.h"

#include "engine/scene/SceneManager.h"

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
    // Frames stand for the time a headless run takes, so nothing in it may wait on the clock.
    session.world->scenes().paceByFrames(true);
    const std::int64_t frames = frameCount(options);
    for (std::int64_t k = 1; k <= frames; ++k)
        runFrame(session, k, static_cast<double>(k) * options.dt, options.dt);
    return closeSession(session, options);
}

} // namespace hari::app
