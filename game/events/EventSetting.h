#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {
class AudioSource;
class Image;
class Light;
class Text;
} // namespace hari

namespace hari::events {

class EventActivator;

/// What one step of an event does.
enum class ParametersType {
    Dialogue,
    Wait,
    SpawnPrefab,
    SpawnPrefabAtObject,
    GoToEvent,
    MoveObject,
    MoveObjectTowards,
    EnableObject,
    DisableObject,
    DeleteObject,
    PlayLegacyAnimation,
    PlayMecanimAnimation,
    ControlBoolean,
    ControlVariable,
    ConditionCheck,
    PlayBGM,
    PlayOneShotAudio,
    ChangeScene,
    SetObjectLocation,
    SetObjectRotation,
    SetObjectAtObjectPosition,
    LookAtTarget,
    StopMovingAndLooking,
    AmbientEditor,
    LightEditor,
    FadeImage,
    MoveImage,
    ScreenShake,
    SetTimeScale,
    SendMessage,
    BreakEvent,
};

/// How `ControlVariable` combines a table entry with its operand.
enum class IntValueSet { Equal, Plus, Minus, Multiply, Divide };

/// How `ConditionCheck` compares a table entry with its value.
enum class ConditionChecker { GreaterOrEqual, Greater, Equal, LessOrEqual, Less, NotEqual };

/// Which test the scene author meant a condition step to make; kept for the author only.
enum class CondiCheckForm { Variable, Boolean };

/// One step of an event's step list. The steps of an event are the EventSetting components
/// of the object that carries its EventActivator, in component order.
class EventSetting final : public Component {
public:
    /// Number of entries in each shared event table.
    static constexpr int tableSize = 999;
    /// Event flags shared by every event for the life of the program.
    static std::array<bool, tableSize> globalBoolean;
    /// Event variables shared by every event for the life of the program.
    static std::array<int, tableSize> globalInt;

    /// What the step does.
    ParametersType type = ParametersType::Dialogue;
    /// Dialogue: the line to type out.
    std::string message;
    /// The step's object; the audio source of the music kinds; the receiver of SendMessage.
    Ref<GameObject> target;
    /// Second object: destination, object to look at, rotation or position source.
    Ref<GameObject> target2;
    /// The step's object is the player instead of `target`.
    bool targetIsPlayer = false;
    /// Wait seconds; move, look and fade speeds; fog density; shake magnitude.
    float floatVar = 2.0f;
    /// Reach distance; light bounce intensity; shake duration.
    float floatVar2 = 0.0f;
    /// Fade seconds; light shadow strength; the new time scale.
    float floatVar3 = 1.0f;
    /// MoveImage: slide speed.
    float floatVar4 = 50.0f;
    /// MoveImage: resize speed.
    float floatVar5 = 50.0f;
    /// Spawn point, destination, new position or Euler angles.
    math::Vec3 vector3Var{0.0f};
    /// Spawn Euler angles; the player's Euler angles for ChangeScene.
    math::Vec3 vector3Var2{0.0f};
    /// MoveImage: target size.
    math::Vec2 vector2Var{100.0f, 100.0f};
    /// The template or object a spawning step copies.
    Ref<GameObject> objectVar;
    /// Message sent on spawn, on arrival, by SendMessage or on a passed condition.
    std::string msgString;
    /// ConditionCheck: message sent on a failed condition.
    std::string msgString2;
    /// Table index; GoToEvent: the step index.
    int intVar = 0;
    /// ControlVariable: the operand; ConditionCheck: the value compared with.
    int intVar2 = 0;
    /// ConditionCheck: step on pass.
    int intVar3 = 0;
    /// ConditionCheck: step on fail.
    int intVar4 = 0;
    /// Per kind: capsule move, stop, trigger, smooth look, boolean test, value stored.
    bool boolVar = false;
    /// Loop music; look while moving; keep the look level; resize an image.
    bool boolVar2 = false;
    /// Keep the look level while moving; look at the player.
    bool boolVar3 = false;
    /// MoveImage: slide the image.
    bool boolVar4 = true;
    /// MoveObjectTowards: the destination is the player.
    bool boolVar5 = false;
    /// Moving kinds: advance only when the object arrives.
    bool sendBack = false;
    /// Moving kinds: stop moving and looking on arrival.
    bool stopMoving = false;
    /// Name of the legacy clip a `PlayLegacyAnimation` step stops.
    std::string animClip;
    /// Voice line of a dialogue; music or sound clip.
    AssetName<AssetKind::Sound> audiClip;
    /// Speaker name; animator trigger; scene name.
    std::string stringVar;
    /// Kept with the step; nothing reads it.
    std::string stringVar2;
    /// Animation state to play.
    std::string animName;
    /// First portrait tint; fog, light and fade start colour.
    math::Color colorVar{1.0f, 1.0f, 1.0f, 1.0f};
    /// Fade end colour.
    math::Color colorVar2{0.0f, 0.0f, 0.0f, 1.0f};
    /// Second portrait tint.
    math::Color colorVar3{1.0f, 1.0f, 1.0f, 1.0f};
    /// AmbientEditor: the sky.
    AssetName<AssetKind::Sky> matVar;
    /// LightEditor: the light.
    Ref<Light> lightVar;
    /// LightEditor: the intensity.
    float lightIntesity = 0.5f;
    /// First portrait; the image to fade or move.
    Ref<Image> imageVar;
    /// Second portrait.
    Ref<Image> imageVar2;
    /// Dialogue box background.
    Ref<Image> textBoxVar;
    /// Dialogue text field.
    Ref<Text> showText;
    /// Speaker name field.
    Ref<Text> nameText;
    /// Kept with the step; nothing reads it.
    AssetName<AssetKind::Sprite> spriteVar;
    /// ControlVariable: the operation.
    IntValueSet math = IntValueSet::Equal;
    /// ConditionCheck: the comparison.
    ConditionChecker condi = ConditionChecker::GreaterOrEqual;
    /// Kept for the author; `boolVar` chooses the test.
    CondiCheckForm condiForm = CondiCheckForm::Variable;
    /// Author's note.
    std::string note;
    /// Author's note.
    std::string noteId;

    /// Runs this step.
    void Activate();
    /// Makes the next step current and runs it, or ends the event after the last step.
    void NextEvent();
    /// Makes step `id` current and runs it.
    void GoToEvent(int id);
    /// The step's object: the player with `targetIsPlayer`, else `target`; logs when missing.
    GameObject* SetTarget();
    /// The timed wait of a `Wait` step.
    Routine Waiting();
    /// Spawns `objectVar`: 0 at `vector3Var`, 1 at `target`, 2 and above at the player.
    void SpawnPrefab(int mode);
    /// Applies fog colour and density and the sky of an `AmbientEditor` step.
    void SetSkyFog();
    /// Applies the light settings of a `LightEditor` step.
    void SetLight();
    /// Shakes the main camera for a `ScreenShake` step.
    void ShakeCamera();
    /// The integer test of a `ConditionCheck` step.
    bool CheckCondition();
    /// Opens this step's dialogue line and starts typing it.
    void StartDialogue();
    /// Closes this step's dialogue line and advances; called once the line is confirmed.
    void FinishDialogue();

    // For the step kinds (game/events/steps), which do the work of `Activate`:

    /// The activator of this step's event; logs a scene error when the object has none.
    EventActivator* activator();
    /// The shared player, refilled by tag when empty; logs when there is none.
    GameObject* findPlayer();
    /// True for an index of the shared tables; otherwise logs and ends the event.
    bool checkTableIndex(int index);
    /// The object the placing kinds act on: `target`, else the resolved player.
    GameObject* placedObject(GameObject* resolved) const;

    static void describe(TypeBuilder<EventSetting>& t);

private:
    Ref<AudioSource> audioSource;
};

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::ParametersType> {
    static constexpr auto names = std::to_array<std::string_view>({
        "Dialogue",
        "Wait",
        "SpawnPrefab",
        "SpawnPrefabAtObject",
        "GoToEvent",
        "MoveObject",
        "MoveObjectTowards",
        "EnableObject",
        "DisableObject",
        "DeleteObject",
        "PlayLegacyAnimation",
        "PlayMecanimAnimation",
        "ControlBoolean",
        "ControlVariable",
        "ConditionCheck",
        "PlayBGM",
        "PlayOneShotAudio",
        "ChangeScene",
        "SetObjectLocation",
        "SetObjectRotation",
        "SetObjectAtObjectPosition",
        "LookAtTarget",
        "StopMovingAndLooking",
        "AmbientEditor",
        "LightEditor",
        "FadeImage",
        "MoveImage",
        "ScreenShake",
        "SetTimeScale",
        "SendMessage",
        "BreakEvent",
    });
};

template <>
struct EnumNames<events::IntValueSet> {
    static constexpr auto names = std::to_array<std::string_view>({"Equal", "Plus", "Minus", "Multiply", "Divide"});
};

template <>
struct EnumNames<events::ConditionChecker> {
    static constexpr auto names =
        std::to_array<std::string_view>({"GreaterOrEqual", "Greater", "Equal", "LessOrEqual", "Less", "NotEqual"});
};

template <>
struct EnumNames<events::CondiCheckForm> {
    static constexpr auto names = std::to_array<std::string_view>({"Variable", "Boolean"});
};

} // namespace hari
