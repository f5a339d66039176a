#pragma once

#include "app/DemoNarrator.h"
#include "app/HeadlessRunner.h"
#include "engine/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/WindowPointer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hari::app {

/// A --pref as read: the key and the value of the kind it names.
struct StoredValue {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
};

/// A run of the game as the options set it up. Preparing reads what the options name (the
/// input timeline, the --pref values); opening builds the world with its store, seed,
/// bindings, assets, stored values and start scene, and the demo's narrator.
struct Session {
    /// The --pref values, in order.
    std::vector<StoredValue> prefs;
    /// The --input entries still to come.
    std::optional<InputTimeline> timeline;
    /// Set with --record: what reaches the input, written when the session closes; it
    /// outlives the world, whose last releases it may still hear.
    std::unique_ptr<InputRecorder> recorder;
    /// The running game, once opened.
    std::unique_ptr<World> world;
    /// Set with --demo.
    std::optional<DemoNarrator> narrator;
    /// Routes the timeline's clicks at positions and taps to the widgets when no window does.
    std::unique_ptr<WindowPointer> pointer;
};

/// Reads what the options name before anything opens (the timeline file, the --pref
/// values) and keeps it in `session`. Returns 0, or 2 after printing a one-line
/// error.
int prepareSession(const RunOptions& options, Session& session);
/// Reads the timeline `file` into `session`. Returns 0, or 2 after printing the error.
int readTimeline(const std::filesystem::path& file, Session& session);
/// Builds a prepared session up to its loaded start scene. Returns 0, or the exit code after
/// printing the error: 2 for bad arguments or files, 1 when the scene cannot be loaded.
int openSession(const RunOptions& options, Session& session);
/// Runs frame `k` (from 1) of `dt` real seconds, `elapsed` real seconds into the run with
/// this frame: the timeline entries due, the frame, the narration.
void runFrame(Session& session, std::int64_t k, double elapsed, double dt);
/// Tells the game that the application ends (a run that used up its frames ends as a closed
/// window does), saves the store and writes the dump and the recording when asked. Returns the exit code: 3
/// when stored values could not be written, 2 when the dump or the recording could not.
int closeSession(Session& session, const RunOptions& options);
/// How many frames the options ask for (--frames, or --seconds over --dt, 10 s by default).
std::int64_t frameCount(const RunOptions& options);
/// Prints "hari: <message>" and returns 2.
int fail(const std::string& message);

} // namespace hari::app
