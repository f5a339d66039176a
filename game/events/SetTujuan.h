#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/events/Tujuan.h"

namespace hari {
class Text;
} // namespace hari

namespace hari::events {

/// The HUD's goal line: shows the current goal of the scene's `Tujuan` in one line and stands
/// a marker over the place it points at, as the main camera sees it (at the screen's edge,
/// toward it, when it is out of view). The HUD lives on from scene to scene; each scene
/// brings its own goals.
class SetTujuan final : public Component {
public:
    /// Where the goal's line is shown.
    Ref<Text> goalText;
    /// Backing of the line, shown only while there is a goal; optional.
    Ref<GameObject> goalPanel;
    /// Widget placed over the marked place; optional.
    Ref<GameObject> marker;
    /// Shows how far the marked place is, in metres; optional.
    Ref<Text> markerDistance;
    /// Metres above the marked object's position the marker points at.
    float markerHeight = 1.6f;
    /// Least distance in layout pixels between the marker and the screen's edge.
    float edgeMargin = 30.0f;
    /// Least distance from the top, which keeps the marker clear of the goal line.
    float topMargin = 70.0f;

    /// Reports a goal line left unset.
    void onStart() override;
    /// Follows the goals; placed with the interface, once everything has moved, the camera
    /// too, so the marker never trails its place by a frame.
    void onGui(Gui& gui) override;

    static void describe(TypeBuilder<SetTujuan>& t);

private:
    /// The scene's goal list, found again after a scene change.
    Tujuan* goals();
    void show(const Goal* goal, const Gui& gui);
    /// Places the marker over `place`; false when no camera shows the scene.
    bool placeMarker(const GameObject& place, const Gui& gui);

    Ref<Tujuan> sceneGoals;
    Ref<GameObject> player;
};

} // namespace hari::events
