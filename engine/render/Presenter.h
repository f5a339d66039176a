#pragma once

namespace hari {

/// Shows a frame on a screen once its interface is drawn and before the frame ends, so the
/// picture holds the scene that ran the frame, its 3D view and its interface together. The
/// window installs one in its world; headless runs have none.
class Presenter {
public:
    virtual ~Presenter() = default;

    /// Draws the world as the frame left it into the screen's back buffer.
    virtual void present() = 0;
};

} // namespace hari
