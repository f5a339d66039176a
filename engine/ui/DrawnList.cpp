/*
 * Rebuilds a flat list of what is on the screen, in draw order, from the widgets, the
 * immediate-mode items and the advertisement. Each widget goes through describe, which picks a
 * converter by its class; some converters give no item for things too faint or empty to show.
 * build then clips the item to the screen, drops it if no area is left, and only after that asks
 * whether a pointer at the centre of the visible part would reach the widget. An advertisement
 * comes last and takes the input away from the widgets below it.
 */
#include "engine/ui/DrawnList.h"

#include "engine/ads/AdScreen.h"
#include "engine/ads/Advertising.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/WidgetOrder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace hari {

namespace {

using Kind = DrawnItem::Kind;

// Less than one step of an 8-bit colour channel: nothing reaches the screen.
constexpr float invisible = 1.0f / 255.0f;

// The sprite's own colour, to be multiplied into a tint. White is the neutral result for an empty
// name, an unknown sprite or one without a colour array. Channels that are missing or not numbers
// stay at 1, so [1, 0.5, 0] gives an opaque colour.
math::Color spriteColour(const AssetLibrary& assets, const std::string& sprite) {
    const nlohmann::json* definition = sprite.empty() ? nullptr : assets.find(AssetKind::Sprite, sprite);
    math::Color c{1.0f};
    if (definition && definition->contains("color") && (*definition)["color"].is_array())
        for (std::size_t i = 0; i < std::min<std::size_t>((*definition)["color"].size(), 4); ++i)
            if ((*definition)["color"][i].is_number())
                c[static_cast<int>(i)] = (*definition)["color"][i].get<float>();
    return c;
}

// The overlap of the two rectangles. On a screen starting at 0, x = -10 with width 50 gives left
// 0, right 40, width 40. Rectangles that do not meet would give a negative size, which is raised
// to 0 so that build can drop them.
ScreenRect clip(const ScreenRect& r, const ScreenRect& screen) {
    const float left = std::max(r.x, screen.x), top = std::max(r.y, screen.y);
    const float right = std::min(r.x + r.width, screen.x + screen.width);
    const float bottom = std::min(r.y + r.height, screen.y + screen.height);
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

/// A label drawn at a point takes the room its text needs; headless there is no font to
/// measure it, so it is reckoned from the letters at an average width.
ScreenRect textExtent(const ScreenRect& r, const std::string& text, float fontSize) {
    if (r.width > 0.0f || r.height > 0.0f)
        return r;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so an accented letter of
    // two bytes counts once. "Hello" at size 20 comes to 5 * 20 * 0.55 = 55 wide and 24 high.
    const auto letters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return {r.x, r.y, static_cast<float>(letters) * fontSize * 0.55f, fontSize * 1.2f};
}

DrawnItem fromWidget(const Widget& widget, Kind kind, float scale) {
    DrawnItem item;
    item.kind = kind;
    item.id = widget.gameObject().id;
    item.name = widget.gameObject().name;
    item.rect = widget.screenRect();
    item.scale = scale;
    return item;
}

// Tint and sprite colour are multiplied before the visibility test, so a transparent sprite hides
// an image whose tint is opaque. An image filled to 0 is left out as well.
std::optional<DrawnItem> image(const Image& image, const ObjectHost& world, float scale) {
    DrawnItem item = fromWidget(image, Kind::Image, scale);
    item.color = image.color * spriteColour(world.services().assets, image.sprite.name);
    item.sprite = image.sprite.name;
    item.fill = image.fillAmount();
    item.opacity = item.color.w;
    if (item.opacity < invisible || item.fill <= 0.0f)
        return std::nullopt;
    return item;
}

// Text is translated before the test for emptiness, so what counts is the string in the chosen
// language. The font size is converted from layout to screen pixels here: 20 at scale 1.5 becomes
// 30.
std::optional<DrawnItem> text(const Text& text, const StringTable& strings, float scale) {
    DrawnItem item = fromWidget(text, Kind::Text, scale);
    item.text = strings.translate(text.text);
    item.textColor = text.color;
    item.fontSize = static_cast<float>(text.fontSize) * scale;
    item.alignment = text.alignment;
    item.opacity = text.color.w;
    if (item.text.empty() || item.fontSize <= 0.0f || item.opacity < invisible)
        return std::nullopt;
    return item;
}

// Typed words are the player's, never translated; an empty field still shows its box.
DrawnItem textField(const TextField& field, float scale) {
    DrawnItem item = fromWidget(field, Kind::TextField, scale);
    item.text = field.text;
    item.textColor = field.color;
    item.fontSize = static_cast<float>(field.fontSize) * scale;
    item.alignment = field.alignment;
    item.selected = field.isEditing();
    item.color = {0.05f, 0.05f, 0.08f, 0.7f};
    item.opacity = item.color.w;
    return item;
}

// The fill is the value's place in the slider's range, not the value itself.
DrawnItem slider(const Slider& slider, float scale) {
    DrawnItem item = fromWidget(slider, Kind::Slider, scale);
    item.fill = slider.normalizedValue();
    return item;
}

// A button usually shows the image on its object and the text under it, both drawn on their
// own; one without an image is drawn as a frame.
DrawnItem button(const Button& button, const ObjectHost& world, float scale) {
    // Unlike an image or a text, a button gets an item however faint it is, so its label and
    // selection remain in the list.
    DrawnItem item = fromWidget(button, Kind::Button, scale);
    if (const Text* label = button.gameObject().getComponentInChildren<Text>())
        item.text = world.services().gui.strings.translate(label->text);
    const Image* look = button.gameObject().getComponent<Image>();
    item.framed = !look;
    item.selected = button.selected;
    item.color = {0.9f, 0.9f, 0.95f, button.interactable ? 1.0f : 0.4f};
    // With an image on the object, the opacity is that of the image as image() computes it; the
    // frame's alpha, 1 or 0.4, counts only without one.
    item.opacity = look ? (look->color * spriteColour(world.services().assets, look->sprite.name)).w : item.color.w;
    return item;
}

// Its icon and word are widgets of their own under it, as a button's label is, and the word
// is what it reads as; the input name it holds is a binding, not a word for the player.
DrawnItem touchButton(const TouchButton& touch, const StringTable& strings, float scale) {
    DrawnItem item = fromWidget(touch, Kind::TouchButton, scale);
    if (const Text* label = touch.gameObject().getComponentInChildren<Text>())
        item.text = strings.translate(label->text);
    item.held = touch.isHeld();
    // A held control is twice as opaque as one at rest, 0.7 against 0.35.
    item.color = {1.0f, 1.0f, 1.0f, item.held ? 0.7f : 0.35f};
    item.opacity = item.color.w;
    return item;
}

DrawnItem joystick(const TouchJoystick& stick, float scale) {
    DrawnItem item = fromWidget(stick, Kind::Joystick, scale);
    item.held = stick.isHeld();
    item.deflection = stick.deflection();
    item.color = {1.0f, 1.0f, 1.0f, 0.25f};
    item.opacity = item.color.w;
    return item;
}

// Converts a widget by its class; a class that is not tried below gives no item.
std::optional<DrawnItem> describe(const Widget& widget, const ObjectHost& world) {
    const StringTable& strings = world.services().gui.strings;
    const Canvas* canvas = widget.gameObject().getComponentInParent<Canvas>();
    // The scale comes from the safe area rather than the full screen; a widget without a canvas
    // above it counts one layout pixel as one screen pixel.
    const float scale = canvas ? canvas->scaleFor(world.services().gui.safeRect()) : 1.0f;
    if (const auto* w = dynamic_cast<const Image*>(&widget))
        return image(*w, world, scale);
    if (const auto* w = dynamic_cast<const Text*>(&widget))
        return text(*w, strings, scale);
    if (const auto* w = dynamic_cast<const TextField*>(&widget))
        return textField(*w, scale);
    if (const auto* w = dynamic_cast<const Slider*>(&widget))
        return slider(*w, scale);
    if (const auto* w = dynamic_cast<const Button*>(&widget))
        return button(*w, world, scale);
    if (const auto* w = dynamic_cast<const TouchButton*>(&widget))
        return touchButton(*w, strings, scale);
    if (const auto* w = dynamic_cast<const TouchJoystick*>(&widget))
        return joystick(*w, scale);
    return std::nullopt;
}

// These items already lie in screen pixels, so no canvas scale is applied. A box is kept even
// without text because its dark fill shows; a label has no fill and is dropped when its text is
// empty or invisible.
std::optional<DrawnItem> guiItem(const GuiItem& gui, const StringTable& strings) {
    DrawnItem item;
    item.kind = gui.kind == GuiItem::Kind::Box ? Kind::Box : Kind::Label;
    item.rect = gui.rect;
    item.text = strings.translate(gui.text);
    item.textColor = gui.style.color;
    item.fontSize = static_cast<float>(gui.style.fontSize);
    item.alignment = item.kind == Kind::Box ? TextAlignment::UpperCenter : gui.style.alignment;
    item.color = {0.0f, 0.0f, 0.0f, item.kind == Kind::Box ? 0.55f : 0.0f};
    item.opacity = item.kind == Kind::Box ? item.color.w : item.textColor.w;
    if (item.kind == Kind::Label && (item.text.empty() || item.opacity < invisible))
        return std::nullopt;
    return item;
}

DrawnItem adPart(Kind kind, const ScreenRect& rect, std::string text, float fontSize) {
    DrawnItem item;
    item.kind = kind;
    item.name = "Advertisement";
    item.rect = rect;
    item.text = std::move(text);
    item.fontSize = fontSize;
    return item;
}

/// The advertisement covers the whole screen: a dark backdrop, its title and countdown in the
/// middle, and its one button in the upper-right corner of the safe area.
std::vector<DrawnItem> advertisement(const AdScreen& ad, int width, int height, const ScreenRect& safe) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Sizes are relative to a shorter side of 720 pixels: a 1080 by 1920 screen gives 1.5, so the
    // title's 56 becomes 84.
    const float unit = std::min(w, h) / 720.0f;
    const ScreenRect middle{0.0f, h * 0.3f, w, h * 0.4f};
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once the time is over.
    const auto secondsLeft = static_cast<int>(std::ceil(ad.secondsLeft));
    std::string countdown = ad.kind == AdScreen::Kind::RewardedVideo
                                ? fmt::format("Your reward in {}", secondsLeft)
                                : (secondsLeft > 0 ? fmt::format("Close in {}", secondsLeft) : std::string());
    std::vector<DrawnItem> parts;
    // Each reference into `parts` is used only before the next emplace_back, which may reallocate
    // the list and leave the reference dangling.
    DrawnItem& backdrop = parts.emplace_back(adPart(Kind::Box, {0.0f, 0.0f, w, h}, {}, 0.0f));
    backdrop.color = {0.05f, 0.05f, 0.08f, 0.92f};
    backdrop.opacity = backdrop.color.w;
    DrawnItem& title = parts.emplace_back(adPart(Kind::Label, middle, ad.title(), 56.0f * unit));
    title.alignment = TextAlignment::UpperCenter;
    if (!countdown.empty()) {
        DrawnItem& count = parts.emplace_back(adPart(Kind::Label, middle, std::move(countdown), 40.0f * unit));
        count.textColor = {0.85f, 0.85f, 0.9f, 1.0f};
        count.alignment = TextAlignment::LowerCenter;
    }
    const ScreenRect b = AdScreen::buttonRect(safe);
    DrawnItem& face = parts.emplace_back(adPart(Kind::Box, b, ad.buttonText(), 32.0f * unit));
    face.color = {0.9f, 0.9f, 0.95f, ad.buttonReady() ? 1.0f : 0.3f};
    face.textColor = {0.1f, 0.1f, 0.12f, 1.0f};
    face.alignment = TextAlignment::MiddleCenter;
    face.scale = unit;
    face.opacity = face.color.w;
    // The next part may move the list, and `face` with it.
    const float faceOpacity = face.opacity;
    // A second item over the same rectangle as the face: the box holds the colours and letters,
    // this one stands for the button and carries takesInput.
    DrawnItem& press = parts.emplace_back(adPart(Kind::Button, b, ad.buttonText(), 0.0f));
    press.opacity = faceOpacity;
    press.takesInput = ad.buttonReady();
    return parts;
}

math::Vec2 centre(const ScreenRect& r) { return {r.x + r.width / 2.0f, r.y + r.height / 2.0f}; }

// Asks the pointer lookup what lies at the centre of the visible part, not of the whole rectangle.
// A button from x = -50 to 50 is probed at x = 25, since its own centre would lie on the screen's
// edge. Buttons that are not interactable are ruled out first.
bool reachable(const Widget& widget, const std::vector<Widget*>& widgets, const ScreenRect& visible) {
    if (const auto* b = dynamic_cast<const Button*>(&widget); b && !b->interactable)
        return false;
    return takesPointer(widget) && pointerTargetAt(widgets, centre(visible)) == &widget;
}

} // namespace

// Widgets, then immediate-mode items, then the advertisement: the order of the list is the order
// of drawing. Clearing it ends the life of the items from the last build, and with it pointers
// that find returned.
void DrawnList::build(ObjectHost& world) {
    drawn.clear();
    const ScreenRect screen{0.0f, 0.0f, static_cast<float>(world.services().gui.screenWidth),
                            static_cast<float>(world.services().gui.screenHeight)};
    const AdScreen* ad = world.ads().screen();
    // Stores an item only if some of it is on the screen. The text extent is used for clipping
    // alone; `rect` keeps the size it was given.
    const auto keep = [&](DrawnItem item) {
        item.visible = clip(textExtent(item.rect, item.text, item.fontSize), screen);
        if (item.visible.width > 0.0f && item.visible.height > 0.0f)
            drawn.push_back(std::move(item));
    };
    const std::vector<Widget*> widgets = widgetsInDrawOrder(world);
    for (const Widget* widget : widgets) {
        std::optional<DrawnItem> item = describe(*widget, world);
        if (!item)
            continue;
        // keep may drop the item. Comparing sizes makes sure that back() is this widget's item and
        // not an earlier one, or the end of an empty list.
        const std::size_t before = drawn.size();
        keep(std::move(*item));
        if (drawn.size() > before)
            drawn.back().takesInput = !ad && reachable(*widget, widgets, drawn.back().visible);
    }
    // takesInput stays false for these items.
    for (const GuiItem& gui : world.services().gui.items())
        if (std::optional<DrawnItem> item = guiItem(gui, world.services().gui.strings))
            keep(std::move(*item));
    if (ad)
        for (DrawnItem& part : advertisement(*ad, world.services().gui.screenWidth, world.services().gui.screenHeight,
                                             world.services().gui.safeRect()))
            keep(std::move(part));
}

// Several items can share an id, such as the image and the button of one object; the one drawn
// first is returned. The pointer leads into the list and holds only until the next build.
const DrawnItem* DrawnList::find(std::string_view id) const {
    for (const DrawnItem& item : drawn)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace hari
