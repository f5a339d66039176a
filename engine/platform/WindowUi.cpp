#include "engine/platform/WindowUi.h"

#include "engine/World.h"
#include "engine/ads/AdScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/WidgetOrder.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace hari {

namespace {

constexpr float fontPixels = 32.0f;
constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImU32 colour(const math::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

ImVec2 corner(const ScreenRect& r) { return {r.x, r.y}; }
ImVec2 farCorner(const ScreenRect& r) { return {r.x + r.width, r.y + r.height}; }

math::Color spriteColour(const World& world, const std::string& sprite) {
    const nlohmann::json* definition = sprite.empty() ? nullptr : world.assets.find(AssetKind::Sprite, sprite);
    math::Color c{1.0f};
    if (definition && definition->contains("color") && (*definition)["color"].is_array())
        for (std::size_t i = 0; i < std::min<std::size_t>((*definition)["color"].size(), 4); ++i)
            c[static_cast<int>(i)] = (*definition)["color"][i].get<float>();
    return c;
}

/// Text placed in `r` by `alignment` (its nine presets: rows upper, middle, lower; columns
/// left, centre, right).
void text(ImDrawList& list, const ScreenRect& r, const std::string& s, float size, const math::Color& c,
          TextAlignment alignment) {
    if (s.empty() || size <= 0.0f)
        return;
    ImFont* font = ImGui::GetFont();
    const float wrap = r.width > 0.0f ? r.width : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
    const int a = static_cast<int>(alignment);
    const float x = r.x + (r.width - extent.x) * 0.5f * static_cast<float>(a % 3);
    const float y = r.y + (r.height - extent.y) * 0.5f * static_cast<float>(a / 3);
    list.AddText(font, size, ImVec2(x, y), colour(c), s.c_str(), nullptr, wrap);
}

float canvasScale(const Widget& widget, const World& world) {
    const Canvas* canvas = widget.gameObject().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFor(world.gui.screenWidth, world.gui.screenHeight) : 1.0f;
}

} // namespace

WindowUi::WindowUi(Window& window, World& world) : window(window), world(world) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    if (std::filesystem::exists(fontFile))
        io.Fonts->AddFontFromFileTTF(fontFile, fontPixels);
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init(window.isEs() ? "#version 300 es" : "#version 330 core");
}

WindowUi::~WindowUi() {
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
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void WindowUi::draw() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Widgets are placed in drawable pixels, which on a high-density display are not the
    // window coordinates ImGui would use.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(window.width()), static_cast<float>(window.height()));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (Widget* widget : widgetsInDrawOrder(world))
        drawWidget(list, *widget);
    for (const GuiItem& item : world.gui.items())
        drawItem(list, item);
    if (const AdScreen* ad = world.ads().screen())
        drawAd(*ImGui::GetForegroundDrawList(), *ad);
    ImGui::Render();
    glViewport(0, 0, window.width(), window.height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WindowUi::drawWidget(ImDrawList& list, Widget& widget) {
    const ScreenRect r = widget.screenRect();
    const float scale = canvasScale(widget, world);
    if (auto* image = dynamic_cast<Image*>(&widget)) {
        const math::Color tint = image->color * spriteColour(world, image->sprite.name);
        const float fill = image->fillAmount();
        const ScreenRect shown{r.x, r.y, r.width * fill, r.height};
        if (const std::uint32_t id = texture(image->sprite.name))
            list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), corner(shown), farCorner(shown),
                          ImVec2(0, 0), ImVec2(fill, 1), colour(tint));
        else if (fill > 0.0f)
            list.AddRectFilled(corner(shown), farCorner(shown), colour(tint));
    } else if (auto* label = dynamic_cast<Text*>(&widget)) {
        text(list, r, label->text, static_cast<float>(label->fontSize) * scale, label->color, label->alignment);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        list.AddRectFilled(corner(r), farCorner(r), colour({0.15f, 0.15f, 0.18f, 0.8f}), r.height * 0.3f);
        const ScreenRect part{r.x, r.y, r.width * slider->normalizedValue(), r.height};
        if (part.width > 0.0f)
            list.AddRectFilled(corner(part), farCorner(part), colour({0.9f, 0.9f, 0.95f, 1.0f}), r.height * 0.3f);
    } else if (auto* button = dynamic_cast<Button*>(&widget)) {
        // A button usually shows the image on its object; one without is drawn as a frame.
        if (button->selected)
            list.AddRect(corner(r), farCorner(r), colour({1.0f, 0.85f, 0.3f, 1.0f}), 6.0f * scale, 0, 4.0f * scale);
        else if (!button->gameObject().getComponent<Image>())
            list.AddRect(corner(r), farCorner(r), colour({0.9f, 0.9f, 0.95f, button->interactable ? 1.0f : 0.4f}),
                         6.0f * scale, 0, 2.0f * scale);
    } else if (auto* touch = dynamic_cast<TouchButton*>(&widget)) {
        const float alpha = touch->isHeld() ? 0.7f : 0.35f;
        // Its icon or word is a child widget: the input name it holds is a binding, not a word
        // for the player.
        list.AddRectFilled(corner(r), farCorner(r), colour({1, 1, 1, alpha}), std::min(r.width, r.height) * 0.25f);
    } else if (auto* stick = dynamic_cast<TouchJoystick*>(&widget)) {
        const ImVec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        const float radius = std::min(r.width, r.height) / 2.0f;
        list.AddCircleFilled(centre, radius, colour({1, 1, 1, 0.25f}), 48);
        const math::Vec2 d = stick->deflection();
        const ImVec2 knob{centre.x + d.x * r.width / 2.0f, centre.y - d.y * r.height / 2.0f};
        list.AddCircleFilled(knob, radius * 0.4f, colour({1, 1, 1, stick->isHeld() ? 0.8f : 0.5f}), 32);
    }
}

void WindowUi::drawItem(ImDrawList& list, const GuiItem& item) {
    const auto size = static_cast<float>(item.style.fontSize);
    if (item.kind == GuiItem::Kind::Box) {
        list.AddRectFilled(corner(item.rect), farCorner(item.rect), colour({0.0f, 0.0f, 0.0f, 0.55f}), 3.0f);
        text(list, item.rect, item.text, size, item.style.color, TextAlignment::UpperCenter);
        return;
    }
    text(list, item.rect, item.text, size, item.style.color, item.style.alignment);
}

void WindowUi::drawAd(ImDrawList& list, const AdScreen& ad) {
    const auto w = static_cast<float>(window.width()), h = static_cast<float>(window.height());
    const float unit = std::min(w, h) / 720.0f;
    list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), colour({0.05f, 0.05f, 0.08f, 0.92f}));
    const ScreenRect middle{0.0f, h * 0.3f, w, h * 0.4f};
    const auto secondsLeft = static_cast<int>(std::ceil(ad.secondsLeft));
    const std::string countdown = ad.kind == AdScreen::Kind::RewardedVideo
                                      ? fmt::format("Your reward in {}", secondsLeft)
                                      : (secondsLeft > 0 ? fmt::format("Close in {}", secondsLeft) : std::string());
    text(list, middle, ad.title(), 56.0f * unit, {1, 1, 1, 1}, TextAlignment::UpperCenter);
    text(list, middle, countdown, 40.0f * unit, {0.85f, 0.85f, 0.9f, 1}, TextAlignment::LowerCenter);
    const ScreenRect b = AdScreen::buttonRect(window.width(), window.height());
    const float alpha = ad.buttonReady() ? 1.0f : 0.3f;
    list.AddRectFilled(corner(b), farCorner(b), colour({0.9f, 0.9f, 0.95f, alpha}), 8.0f * unit);
    text(list, b, ad.buttonText(), 32.0f * unit, {0.1f, 0.1f, 0.12f, 1}, TextAlignment::MiddleCenter);
}

bool WindowUi::handleAd(const SDL_Event& event, const AdScreen& ad) {
    const ScreenRect b = AdScreen::buttonRect(window.width(), window.height());
    const auto hits = [&](float x, float y) {
        return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
    };
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.sdlWindow(), &windowWidth, &windowHeight);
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
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
            world.ads().pressButton();
        return true;
    // Releases still reach the game, so nothing held when the advertisement came stays held.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_JOYBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

std::uint32_t WindowUi::texture(const std::string& sprite) {
    if (sprite.empty())
        return 0;
    if (auto found = textures.find(sprite); found != textures.end())
        return found->second;
    std::uint32_t& id = textures[sprite];
    const nlohmann::json* definition = world.assets.find(AssetKind::Sprite, sprite);
    if (!definition || !definition->contains("file") || !(*definition)["file"].is_string())
        return id;
    const std::filesystem::path file = world.assets.folder() / "sprites" / (*definition)["file"].get<std::string>();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log::error("Sprite '{}': cannot read {} ({})", sprite, file.string(), stbi_failure_reason());
        return id;
    }
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    return id;
}

} // namespace hari
