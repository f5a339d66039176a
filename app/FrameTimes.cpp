/*
 * Collects frame times and reports on them. The statistics sort copies, so `frames` keeps its run
 * order for write().
 */
#include "app/FrameTimes.h"

#include "app/TextFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hari::app {

double FrameTimes::median() const {
    if (frames.empty())
        return 0.0;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Four times average indexes 1 and 2; five take index 2.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

double FrameTimes::percentile95() const {
    if (frames.empty())
        return 0.0;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank, counted from 1 and rounded up: 10 frames give 9.5, so rank 10, which is
    // index 9. The clamp below keeps the rank inside the list.
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameTimes::summary() const {
    return fmt::format("frame time: median {:.2f} ms, 95th percentile {:.2f} ms, {} frames", median(), percentile95(),
                       frames.size());
}

bool FrameTimes::write(const std::filesystem::path& file) const {
    std::string text;
    for (double ms : frames)
        text += fmt::format("{:.3f}\n", ms);
    return writeTextFile(file, text);
}

} // namespace hari::app
