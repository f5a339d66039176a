#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hari {

/// How a window opens.
struct WindowOptions {
    /// The title bar's text.
    std::string title = "Hari";
    /// Size in window coordinates.
    int width = 1280;
    /// See width.
    int height = 720;
    /// Paces frames by the display's refresh; off, frames run as fast as they are drawn.
    bool vsync = true;
    /// Asks for OpenGL ES 3.0 only, as a phone has it; otherwise desktop OpenGL 3.3 comes
    /// first and ES is the fallback.
    bool es = false;
};

/// An SDL window with an OpenGL 3.3 core (or, failing that or when asked, OpenGL ES 3.0)
/// context made current on the calling thread. Opening it starts SDL's video and game-controller
/// subsystems and closing it ends SDL.
class Window {
public:
    /// True when a display can be reached: DISPLAY or WAYLAND_DISPLAY is set, or
    /// SDL_VIDEODRIVER names a driver explicitly.
    static bool displayNamed();
    /// Opens a resizable window; null, with a warning logged, when SDL cannot.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Switches between a window and the whole desktop.
    void toggleFullscreen();
    /// Covers the desktop, or shows a window.
    void setFullscreen(bool on);
    /// Paces swaps by the display, or not.
    void setVsync(bool on);
    /// Resizes the window (kept for when it leaves fullscreen).
    void setSize(int width, int height);
    /// The display's sizes, smallest first, without repeats; empty when SDL cannot tell.
    std::vector<std::pair<int, int>> displaySizes() const;
    /// True while it covers the desktop.
    bool isFullscreen() const;
    /// Shows the frame drawn; with vsync this waits for the display.
    void swap();
    /// Waits until the GPU has drawn everything asked of it, so a frame's time is measured
    /// in full.
    void finish();
    /// Width of the drawable area in pixels.
    int width() const;
    /// Height of the drawable area in pixels.
    int height() const;
    /// True when the context is OpenGL ES rather than desktop OpenGL.
    bool isEs() const { return es; }
    /// The display's refresh rate in hertz, 60 when SDL cannot tell.
    int refreshRate() const;

    /// The SDL window, for the interface backend.
    SDL_Window* sdlWindow() const { return window; }
    /// The OpenGL context, for the interface backend.
    SDL_GLContext glContext() const { return context; }

private:
    Window(SDL_Window* window, SDL_GLContext context, bool es);

    SDL_Window* window;
    SDL_GLContext context;
    bool es;
};

} // namespace hari
