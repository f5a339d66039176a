#pragma once

namespace hari::test {

/// The environment a test puts in front of a windowed `hari` child: SDL's offscreen video and
/// silent audio, and no leak check from the sanitizer. Its stop-the-world thread faults now and
/// then as a window closes ("Tracer caught signal 11") and the run exits 1 with nothing wrong in
/// the game; the headless runs and the tests' own processes keep the check.
inline constexpr const char* kWindowedChild =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";

} // namespace hari::test
