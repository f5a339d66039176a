#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hari::app {

/// The measured time of each frame of a run, in milliseconds.
class FrameTimes {
public:
    /// Records one frame.
    void add(double milliseconds) { frames.push_back(milliseconds); }
    /// The middle time (the mean of the two middle ones for an even count); 0 without frames.
    double median() const;
    /// The time 95 of 100 frames stay within; 0 without frames.
    double percentile95() const;
    /// "frame time: median 4.21 ms, 95th percentile 5.02 ms, 120 frames".
    std::string summary() const;
    /// Writes one time a line, in frame order.
    bool write(const std::filesystem::path& file) const;

private:
    std::vector<double> frames;
};

} // namespace hari::app
