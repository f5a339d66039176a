#pragma once

namespace hari {

/// The immediate-mode interface components draw into from onGui; headless it records what
/// was drawn each frame.
class Gui {
public:
    /// Forgets what the last frame drew.
    void beginFrame();
};

} // namespace hari
