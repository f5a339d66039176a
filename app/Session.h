#pragma once

#include "app/DemoNarrator.h"
#include "app/HeadlessRunner.h"
#include "engine/World.h"
#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace hari::app {

/// A run of the game as the options set it up: the world with its store, seed, bindings,
/// assets, stored values and start scene, the input timeline and the demo's narrator.
struct Session {
    /// The running game.
    std::unique_ptr<World> world;
    /// The --input entries still to come.
    std::optional<InputTimeline> timeline;
    /// Set with --demo.
    std::optional<DemoNarrator> narrator;
};

/// Checks what can be checked before anything opens: --dt, the timeline file and the --pref
/// values. Returns 0, or 2 after printing a one-line error.
int checkOptions(const RunOptions& options);
/// Builds the session up to its loaded start scene. Returns 0, or the exit code after
/// printing the error: 2 for bad arguments or files, 1 when the scene cannot be loaded.
int openSession(const RunOptions& options, Session& session);
/// Runs frame `k` (from 1) of `dt` real seconds, `elapsed` real seconds into the run with
/// this frame: the timeline entries due, the frame, the narration.
void runFrame(Session& session, std::int64_t k, double elapsed, double dt);
/// Saves the store and writes the dump when asked. Returns the exit code: 3 when stored values
/// could not be written, 2 when the dump could not.
int closeSession(Session& session, const RunOptions& options);
/// How many frames the options ask for (--frames, or --seconds over --dt, 10 s by default).
std::int64_t frameCount(const RunOptions& options);
/// Prints "hari: <message>" and returns 2.
int fail(const std::string& message);

} // namespace hari::app
