#pragma once

#include "app/HeadlessRunner.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace hari::app {

/// The longest run `--seconds` may ask for: about 115 days.
inline constexpr double maxRunSeconds = 1e7;
/// `--dt` from a microsecond to a second per frame.
inline constexpr double minFrameSeconds = 1e-6;
inline constexpr double maxFrameSeconds = 1.0;
/// The most frames a run may ask for, by `--frames` or by `--seconds` over `--dt`.
inline constexpr std::int64_t maxRunFrames = 1'000'000'000;

/// A check that a flag is a finite number above `lo` (or from `lo` when `fromLo`) up to `hi`,
/// whose error states the range in a few digits, not a double's maximum in 309.
CLI::Validator numberIn(double lo, double hi, bool fromLo);
/// A check that a flag is a whole number from 0 to `hi`.
CLI::Validator countUpTo(std::int64_t hi);
/// A check that a flag is a screen size, WIDTHxHEIGHT, each from 64 to 16384 pixels.
CLI::Validator screenSizeCheck();
/// The screen size of a flag that passed screenSizeCheck.
ScreenSize screenSizeNamed(const std::string& text);
/// A check that a flag is a safe area, four numbers of 0 or more: L,T,R,B.
CLI::Validator safeAreaCheck();
/// An error text when `--seconds` over `--dt` asks for more than maxRunFrames; empty otherwise.
std::string frameBudgetError(const RunOptions& options);

} // namespace hari::app
