#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace hari {

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void requestContext(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Under the leak checker only: SDL and the GL drivers unload their libraries as the window
// closes, and the allocations those libraries keep until exit are then reported with stacks
// that name no module, so the suppressions of the drivers cannot match them. Keeping every
// loaded library resident lets the reports name the driver that made them.
void keepLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

bool Window::displayNamed() { return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER"); }

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    // Touches reach the widgets as touches; SDL's copies of them as mouse clicks would press
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Nor is a mouse copied into touches, which would reach the widgets twice the same way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A phone's back button reaches the game as a key (it pauses) rather than closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warning("No window: SDL cannot start its video ({})", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    // Gamepads are optional: without them the keyboard, mouse and touch still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::warning("No gamepads: SDL cannot start its game controllers ({})", SDL_GetError());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    for (const bool es : {false, true}) {
        if (options.es && !es)
            continue;
        requestContext(es);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              options.width, options.height, flags);
        if (!window)
            continue;
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            // Adaptive vsync where the driver has it, plain vsync otherwise.
            if (!options.vsync || SDL_GL_SetSwapInterval(-1) != 0)
                SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
            return std::unique_ptr<Window>(new Window(window, context, es));
        }
        SDL_DestroyWindow(window);
    }
    log::warning("No window: SDL cannot open an {} window ({})",
                 options.es ? "OpenGL ES 3.0" : "OpenGL 3.3 or OpenGL ES 3.0", SDL_GetError());
    SDL_Quit();
    return nullptr;
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool es) : window(window), context(context), es(es) {}

Window::~Window() {
    keepLibrariesLoaded();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::toggleFullscreen() { SDL_SetWindowFullscreen(window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

void Window::setFullscreen(bool on) {
    if (on != isFullscreen())
        toggleFullscreen();
}

void Window::setVsync(bool on) {
    if (!on || SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window, width, height); }

std::vector<std::pair<int, int>> Window::displaySizes() const {
    std::vector<std::pair<int, int>> sizes;
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            sizes.emplace_back(mode.w, mode.h);
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::swap() { SDL_GL_SwapWindow(window); }

void Window::finish() { glFinish(); }

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

} // namespace hari
