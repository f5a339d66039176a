#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

#include <deque>

namespace hari {

/// The points a TrailRenderer's object has passed through lately, and the ribbon they make.
class TrailPath {
public:
    /// Distance the object moves from the last kept point before a new one is kept; the
    /// ribbon's head follows the object in between.
    static constexpr float pointSpacing = 0.1f;

    /// Records the object at `position` at game time `now` and forgets points older than
    /// `lifetime` seconds.
    void sample(const math::Vec3& position, double now, float lifetime);
    /// The ribbon of `width` turned towards `eye`, narrowing and fading to the oldest point;
    /// empty with fewer than two points.
    TrailStrip strip(const math::Vec3& eye, float width, double now, float lifetime) const;
    /// Points kept now, the head not counted.
    std::size_t size() const { return points.size(); }

private:
    struct Point {
        math::Vec3 position;
        double time;
    };
    std::deque<Point> points;
    Point head{};
};

} // namespace hari
