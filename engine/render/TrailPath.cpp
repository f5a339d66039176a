/*
 * Keeps a moving object's recent positions and turns them into a camera-facing ribbon; sample must
 * run before strip, which takes its newest end from `head`.
 */
#include "engine/render/TrailPath.h"

#include <algorithm>
#include <vector>

namespace hari {

void TrailPath::sample(const math::Vec3& position, double now, float lifetime) {
    // Points are stored in time order, so checking the front is enough as long as `now` doesn't
    // run backwards.
    while (!points.empty() && now - points.front().time > static_cast<double>(lifetime))
        points.pop_front();
    if (points.empty() || glm::distance(points.back().position, position) >= pointSpacing)
        points.push_back({position, now});
    head = {position, now};
}

TrailStrip TrailPath::strip(const math::Vec3& eye, float width, double now, float lifetime) const {
    TrailStrip out;
    std::vector<Point> line(points.begin(), points.end());
    // A head lying on the last point would add a segment without direction, so it is left out.
    if (!line.empty() && glm::distance(line.back().position, head.position) > 1e-5f)
        line.push_back(head);
    if (line.size() < 2 || !(lifetime > 0.0f))
        return out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction runs between both neighbours, or to the single one at either end.
        const math::Vec3 along = line[std::min(i + 1, line.size() - 1)].position - line[i > 0 ? i - 1 : 0].position;
        math::Vec3 side = glm::cross(along, eye - line[i].position);
        const float length = glm::length(side);
        // A path pointing straight at the eye has no sideways direction; zero width avoids
        // dividing by zero.
        side = length > 1e-6f ? side / length : math::Vec3(0.0f);
        const float life = std::clamp(1.0f - static_cast<float>(now - line[i].time) / lifetime, 0.0f, 1.0f);
        const math::Vec3 half = side * (width * 0.5f * life);
        out.vertices.push_back(line[i].position - half);
        out.vertices.push_back(line[i].position + half);
        out.alpha.push_back(life);
    }
    return out;
}

} // namespace hari
