/*
 * Draws the world's interface items over the frame with Dear ImGui and decides which events the
 * interface keeps. While an advertisement is up, handle sends events to handleAd alone; otherwise
 * ImGui sees them first and says whether it wants them. draw turns each item in world.drawn into
 * shapes, text or a sprite on one ImGui draw list. Sprite textures load at first use and stay
 * cached until the destructor, so the window's OpenGL context must be current from construction to
 * destruction.
 */
#include "engine/platform/WindowUi.h"

#include "engine/World.h"
#include "engine/ads/AdScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/DrawnItem.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace hari {

namespace {

// Glyphs are rasterised at this size and scaled to each item's font size, so bigger text is
// enlarged from it.
constexpr float fontPixels = 32.0f;
constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImU32 colour(const math::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

ImVec2 corner(const ScreenRect& r) { return {r.x, r.y}; }
ImVec2 farCorner(const ScreenRect& r) { return {r.x + r.width, r.y + r.height}; }

/// The outline that keeps letters readable over any scene: dark around light letters, light
/// around dark ones, as see-through as the letters themselves.
math::Color outlineFor(const math::Color& c) {
    // Green weighs most in perceived brightness and blue least: pure yellow scores 0.93 and gets a
    // black outline, pure blue scores 0.07 and gets a white one.
    const float luminance = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
    const float shade = luminance > 0.5f ? 0.0f : 1.0f;
    return {shade, shade, shade, c.w * 0.8f};
}

/// Text placed in `r` by `alignment` (its nine presets: rows upper, middle, lower; columns
/// left, centre, right), outlined.
void text(ImDrawList& list, const ScreenRect& r, const std::string& s, float size, const math::Color& c,
          TextAlignment alignment) {
    if (s.empty() || size <= 0.0f)
        return;
    ImFont* font = ImGui::GetFont();
    // A wrap width of 0 tells ImGui not to wrap, so a rectangle without width holds its text on
    // unbroken lines.
    const float wrap = r.width > 0.0f ? r.width : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
    // The alignments run row by row through a 3 by 3 grid.
    const int a = static_cast<int>(alignment);
    // Preset 5 gives column 2 and row 1: the text is shifted by all the spare width and half the
    // spare height, so it sits right and middle. Text larger than the rectangle has negative spare
    // room and, when centred, spills over both sides equally.
    const int column = a % 3;
    const int row = a / 3;
    const float x = r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column);
    const float y = r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row);
    // The outline grows with the letters, 2 pixels at size 32, and never gets thinner than 1.
    const float width = std::max(1.0f, std::round(size / 16.0f));
    const ImU32 outline = colour(outlineFor(c));
    // Eight shifted copies make the outline. They must be added before the letters, since a draw
    // list paints in the order it is filled.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
        list.AddText(font, size, ImVec2(x + static_cast<float>(dx) * width, y + static_cast<float>(dy) * width),
                     outline, s.c_str(), nullptr, wrap);
    list.AddText(font, size, ImVec2(x, y), colour(c), s.c_str(), nullptr, wrap);
}

} // namespace

WindowUi::WindowUi(Window& window, World& world) : window(window), world(world) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui does not save its window settings to disk.
    io.IniFilename = nullptr;
    // ImGui treats a missing font file as an error, so it is checked first; with no font added,
    // ImGui falls back to its built-in one.
    if (std::filesystem::exists(fontFile))
        io.Fonts->AddFontFromFileTTF(fontFile, fontPixels);
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    // The shader version has to match the kind of context the window got, or the backend's shaders
    // would not compile.
    ImGui_ImplOpenGL3_Init(window.isEs() ? "#version 300 es" : "#version 330 core");
}

WindowUi::~WindowUi() {
    // An id of 0 marks a sprite that gave no texture, so there is nothing to delete. The backends
    // are then shut down before the ImGui context they use is destroyed.
    for (const auto& [name, id] : textures)
        if (id)
            glDeleteTextures(1, &id);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool WindowUi::handle(const SDL_Event& event) {
    if (const AdScreen* ad = world.ads().screen())
        return handleAd(event, *ad);
    // ImGui is given the event even when the answer is false. Its capture flags were worked out in
    // the last NewFrame, so they reflect the frame before this event. Finger and controller events
    // take the default and are not withheld.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
    }
}

void WindowUi::draw() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Widgets are placed in drawable pixels, which on a high-density display are not the
    // window coordinates ImGui would use.
    ImGuiIO& io = ImGui::GetIO();
    // This must stand between the two NewFrame calls: the SDL backend has just written its own
    // sizes here, and ImGui::NewFrame reads them.
    io.DisplaySize = ImVec2(static_cast<float>(window.width()), static_cast<float>(window.height()));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    // The background list lies behind any ImGui window.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const DrawnItem& item : world.drawn.items())
        drawItem(list, item);
    ImGui::Render();
    glViewport(0, 0, window.width(), window.height());
    // ImGui's backend lets go of the renderer's sampler objects only on desktop GL; on OpenGL
    // ES the mipmapped sampler left on unit 0 would make its unmipmapped font texture
    // incomplete, and every letter a black box.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WindowUi::drawItem(ImDrawList& list, const DrawnItem& item) {
    const ScreenRect& r = item.rect;
    const float scale = item.scale;
    switch (item.kind) {
    case DrawnItem::Kind::Image: {
        // The fill crops the picture instead of squeezing it: a width of 200 at fill 0.25 draws 50
        // pixels showing the left quarter of the texture, as the texture coordinate is cut by the
        // same share.
        const ScreenRect shown{r.x, r.y, r.width * item.fill, r.height};
        // Without a texture, because no sprite is named or it could not be loaded, the item
        // becomes a plain rectangle in its colour.
        if (const std::uint32_t id = texture(item.sprite))
            list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), corner(shown),
                          farCorner(shown), ImVec2(0, 0), ImVec2(item.fill, 1), colour(item.color));
        else
            list.AddRectFilled(corner(shown), farCorner(shown), colour(item.color));
        break;
    }
    case DrawnItem::Kind::Text:
    case DrawnItem::Kind::Label: text(list, r, item.text, item.fontSize, item.textColor, item.alignment); break;
    case DrawnItem::Kind::TextField: {
        list.AddRectFilled(corner(r), farCorner(r), colour(item.color), 4.0f * scale);
        const math::Color frame =
            item.selected ? math::Color{1.0f, 0.85f, 0.3f, 1.0f} : math::Color{0.9f, 0.9f, 0.95f, 0.8f};
        list.AddRect(corner(r), farCorner(r), colour(frame), 4.0f * scale, 0, 2.0f * scale);
        // A steady caret, so a screenshot shows the same frame after frame.
        text(list, r, item.selected ? item.text + "|" : item.text, item.fontSize, item.textColor, item.alignment);
        break;
    }
    case DrawnItem::Kind::Slider: {
        list.AddRectFilled(corner(r), farCorner(r), colour({0.15f, 0.15f, 0.18f, 0.8f}), r.height * 0.3f);
        const ScreenRect part{r.x, r.y, r.width * item.fill, r.height};
        if (part.width > 0.0f)
            list.AddRectFilled(corner(part), farCorner(part), colour({0.9f, 0.9f, 0.95f, 1.0f}), r.height * 0.3f);
        break;
    }
    case DrawnItem::Kind::Button:
        // Selection outranks the frame and is drawn twice as thick; a button with neither draws
        // nothing here.
        if (item.selected)
            list.AddRect(corner(r), farCorner(r), colour({1.0f, 0.85f, 0.3f, 1.0f}), 6.0f * scale, 0, 4.0f * scale);
        else if (item.framed)
            list.AddRect(corner(r), farCorner(r), colour(item.color), 6.0f * scale, 0, 2.0f * scale);
        break;
    case DrawnItem::Kind::TouchButton:
        // Its word is a text widget under it that draws itself.
        list.AddRectFilled(corner(r), farCorner(r), colour(item.color), std::min(r.width, r.height) * 0.25f);
        break;
    case DrawnItem::Kind::Joystick: {
        const ImVec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        const float radius = std::min(r.width, r.height) / 2.0f;
        list.AddCircleFilled(centre, radius, colour(item.color), 48);
        // Deflection counts upward while screen y counts downward, hence the minus. On a 200 by
        // 200 stick at the origin, a deflection of (0, 1) puts the knob's centre at (100, 0), the
        // middle of the top edge.
        const ImVec2 knob{centre.x + item.deflection.x * r.width / 2.0f,
                          centre.y - item.deflection.y * r.height / 2.0f};
        list.AddCircleFilled(knob, radius * 0.4f, colour({1, 1, 1, item.held ? 0.8f : 0.5f}), 32);
        break;
    }
    case DrawnItem::Kind::Box:
        list.AddRectFilled(corner(r), farCorner(r), colour(item.color), 3.0f * scale);
        text(list, r, item.text, item.fontSize, item.textColor, item.alignment);
        break;
    }
}

// Answering true keeps an event from the game, so presses are consumed even when they miss the
// button. The button acts when a pointer goes down, not on release.
bool WindowUi::handleAd(const SDL_Event& event, const AdScreen& ad) {
    const ScreenRect b = AdScreen::buttonRect(world.gui.safeArea.inside(window.width(), window.height()));
    const auto hits = [&](float x, float y) {
        return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
    };
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.sdlWindow(), &windowWidth, &windowHeight);
    // The button's rectangle is in drawable pixels and the mouse in window coordinates, so mouse
    // positions are scaled up. Fingers come as fractions and are multiplied by the drawable size
    // instead.
    const float scale = windowWidth > 0 ? static_cast<float>(window.width()) / static_cast<float>(windowWidth) : 1.0f;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && ad.buttonReady() &&
            hits(static_cast<float>(event.button.x) * scale, static_cast<float>(event.button.y) * scale))
            world.ads().pressButton();
        return true;
    case SDL_FINGERDOWN:
        if (ad.buttonReady() && hits(event.tfinger.x * static_cast<float>(window.width()),
                                     event.tfinger.y * static_cast<float>(window.height())))
            world.ads().pressButton();
        return true;
    // Escape or Return, and a gamepad's first button or start, press the one button too.
    case SDL_KEYDOWN: {
        // Every key press is taken, F11 and F5 included, because WindowEvents asks the interface
        // before it looks at its own keys. Repeats are skipped so that a held key presses the
        // button once.
        const SDL_Keycode key = event.key.keysym.sym;
        if ((key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat)
            world.ads().pressButton();
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        if ((event.cbutton.button == SDL_CONTROLLER_BUTTON_A || event.cbutton.button == SDL_CONTROLLER_BUTTON_START))
            world.ads().pressButton();
        return true;
    // Releases still reach the game, so nothing held when the advertisement came stays held.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT:
    case SDL_JOYBUTTONDOWN: return true;
    default: return false;
    }
}

std::uint32_t WindowUi::texture(const std::string& sprite) {
    if (sprite.empty())
        return 0;
    if (auto found = textures.find(sprite); found != textures.end())
        return found->second;
    // The entry is made with 0 before loading is tried, so a sprite that fails is remembered and
    // neither read nor logged again on later frames. Being a reference, `id` puts a loaded
    // texture's name straight into the cache.
    std::uint32_t& id = textures[sprite];
    const nlohmann::json* definition = world.assets.find(AssetKind::Sprite, sprite);
    if (!definition || !definition->contains("file") || !(*definition)["file"].is_string())
        return id;
    const std::filesystem::path file = world.assets.folder() / "sprites" / (*definition)["file"].get<std::string>();
    // A pipe where a picture should be would hold the frame until someone wrote to it.
    if (isSpecialFile(file)) {
        log::error("Sprite '{}': {} is not a regular file", sprite, file.string());
        return id;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which matches the GL_RGBA
    // upload below; `channels` receives the file's own count.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log::error("Sprite '{}': cannot read {} ({})", sprite, file.string(), stbi_failure_reason());
        return id;
    }
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only level 0 is uploaded, so the filter must not use mipmaps: OpenGL's default minifying
    // filter does, and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    return id;
}

} // namespace hari
