/*
 * Each interface pass asks the scene's `Tujuan` for its current goal, writes the goal's text, and
 * hangs the marker over the goal's first active place. The place goes from world space to screen
 * pixels, is clamped to the safe area, and is then converted to layout pixels. Nothing about the
 * goal is kept between passes, so a change of flags or progress shows on the next one.
 */
#include "game/events/SetTujuan.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/EventFreeze.h"
#include "game/shared/Switch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hari::events {

void SetTujuan::describe(TypeBuilder<SetTujuan>& t) {
    t.field("goalText", &SetTujuan::goalText)
        .field("goalPanel", &SetTujuan::goalPanel)
        .field("marker", &SetTujuan::marker)
        .field("markerDistance", &SetTujuan::markerDistance)
        .field("markerHeight", &SetTujuan::markerHeight)
        .field("edgeMargin", &SetTujuan::edgeMargin)
        .field("topMargin", &SetTujuan::topMargin);
}

void SetTujuan::onStart() { shared::requireRef(*this, "goalText", goalText); }

void SetTujuan::onGui(Gui& gui) {
    const Tujuan* list = goals();
    show(list ? list->current() : nullptr, gui);
}

Tujuan* SetTujuan::goals() {
    // The search repeats on every pass while the scene has no list.
    if (!sceneGoals)
        sceneGoals = world().findObjectOfType<Tujuan>();
    return sceneGoals.get();
}

void SetTujuan::show(const Goal* goal, const Gui& gui) {
    // Without the text widget the panel and marker are left untouched as well.
    if (!goalText)
        return;
    goalText->text = goal ? goal->text : std::string();
    if (goalPanel)
        goalPanel->setActive(goal != nullptr);
    if (!marker)
        return;
    // During an event the dialogue has the player's eye; the marker waits for it to end.
    const GameObject* place = goal && !EventFreeze::of(world()).active() ? goal->marked() : nullptr;
    // `placeMarker` runs only when there is a place, and its false hides the marker too.
    marker->setActive(place && placeMarker(*place, gui));
}

bool SetTujuan::placeMarker(const GameObject& place, const Gui& gui) {
    const Camera* camera = world().mainCamera();
    if (!camera)
        return false;
    const auto width = static_cast<float>(gui.screenWidth), height = static_cast<float>(gui.screenHeight);
    const math::Vec3 spot = place.position() + math::Vec3(0.0f, markerHeight, 0.0f);
    math::Vec2 at;
    if (const auto seen = worldToScreen(*camera, spot, gui.screenWidth, gui.screenHeight)) {
        at = *seen;
    } else {
        // Behind the camera: the bottom corner on the side it lies, so the player turns to it.
        const float side = (cameraView(*camera) * math::Vec4(spot, 1.0f)).x;
        // Screen y grows downward, so `height` is the bottom edge.
        at = {side < 0.0f ? 0.0f : width, height};
    }
    // The marker hangs from the safe part of the screen, as every widget does, and stays in it
    // with the distance under it, which is wider and lower than the marker itself.
    const ScreenRect safe = gui.safeRect();
    const Canvas* canvas = marker->getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFor(safe) : 1.0f;
    const RectLayout& own = layoutOf(*marker);
    float sideMargin = edgeMargin, below = edgeMargin;
    if (markerDistance) {
        const RectLayout& label = layoutOf(markerDistance->gameObject());
        sideMargin = std::max(sideMargin, label.size.x / 2.0f);
        // How far the label's lower edge hangs under the marker's centre: with a marker 40 high
        // and a label 20 high, anchored at 0 with y -10, that is 20 + 10 + 10 = 40, which replaces
        // an `edgeMargin` of 30.
        below = std::max(below, (0.5f - label.anchor.y) * own.size.y - label.anchoredPosition.y + label.size.y / 2.0f);
    }
    const float left = safe.x + sideMargin * scale, right = safe.x + safe.width - sideMargin * scale;
    // `std::clamp` needs low <= high; when the margins exceed the safe width, the inner max pins
    // the marker to the left limit.
    at.x = std::clamp(at.x, left, std::max(left, right));
    const float top = safe.y + topMargin * scale, bottom = safe.y + safe.height - below * scale;
    at.y = std::clamp(at.y, top, std::max(top, bottom));
    RectLayout& rect = rectOf(*marker);
    rect.anchor = {0.0f, 0.0f};
    // Layout pixels count up from the bottom left: in a 1920x1080 safe area at the origin with
    // scale 1.5, (960, 540) becomes (640, 360).
    rect.anchoredPosition = {(at.x - safe.x) / scale, (safe.y + safe.height - at.y) / scale};
    if (markerDistance) {
        if (!player)
            player = world().findWithTag("Player");
        markerDistance->text =
            player
                ? fmt::format("{} m", static_cast<int>(std::lround(glm::length(place.position() - player->position()))))
                : std::string();
    }
    return true;
}

} // namespace hari::events
