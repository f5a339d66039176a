#pragma once

#include "app/HeadlessRunner.h"

namespace hari::app {

/// Plays in a window until it is closed, the game quits or the asked length has run. Where
/// no display can be reached, plays the headless demo instead. With --screenshot or
/// --frame-times the frames run unpaced, each advancing --dt, so the picture and the figures
/// do not depend on the machine's speed; without a display these use SDL's offscreen driver.
/// Returns the exit code as runHeadless does.
int runWindowed(RunOptions options);

} // namespace hari::app
