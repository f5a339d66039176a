#pragma once

#include "engine/render/DisplaySettings.h"
#include "engine/render/Presenter.h"
#include "engine/render/ViewBuilder.h"

namespace hari {

class Renderer;
class Window;
class WindowUi;
class World;

/// Presents a world's frames in a window: its 3D view through a renderer, its interface over
/// that, and the main camera as the place its sounds are heard from. It installs itself in
/// the world for its lifetime.
class WindowPresenter final : public Presenter {
public:
    /// Everything given must outlive it; the window's context must be current.
    WindowPresenter(Window& window, World& world, Renderer& renderer, WindowUi& ui);
    ~WindowPresenter() override;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    /// Draws the frame into the window's back buffer; the swap is the caller's.
    void present() override;

private:
    /// Brings the window to the world's display choices that changed since the last frame.
    void applyDisplay();

    Window& window;
    World& world;
    Renderer& renderer;
    WindowUi& ui;
    ViewBuilder views;
    DisplaySettings shown;
};

} // namespace hari
