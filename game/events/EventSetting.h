#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/reflect/TypeBuilder.h"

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
    /// The player object, cached across scenes; refilled by tag when empty.
    static Ref<GameObject> mainPlayer;

    ParametersType type = ParametersType::Dialogue;
    std::string message;
    Ref<GameObject> target;
    Ref<GameObject> target2;
    bool targetIsPlayer = false;
    float floatVar = 2.0f;
    float floatVar2 = 0.0f;
    float floatVar3 = 1.0f;
    float floatVar4 = 50.0f;
    float floatVar5 = 50.0f;
    math::Vec3 vector3Var{0.0f};
    math::Vec3 vector3Var2{0.0f};
    math::Vec2 vector2Var{100.0f, 100.0f};
    Ref<GameObject> objectVar;
    std::string msgString;
    std::string msgString2;
    int intVar = 0;
    int intVar2 = 0;
    int intVar3 = 0;
    int intVar4 = 0;
    bool boolVar = false;
    bool boolVar2 = false;
    bool boolVar3 = false;
    bool boolVar4 = true;
    bool boolVar5 = false;
    bool sendBack = false;
    bool stopMoving = false;
    /// Name of the legacy clip a `PlayLegacyAnimation` step stops.
    std::string animClip;
    AssetName<AssetKind::Sound> audiClip;
    std::string stringVar;
    std::string stringVar2;
    std::string animName;
    math::Color colorVar{1.0f, 1.0f, 1.0f, 1.0f};
    math::Color colorVar2{0.0f, 0.0f, 0.0f, 1.0f};
    math::Color colorVar3{1.0f, 1.0f, 1.0f, 1.0f};
    AssetName<AssetKind::Sky> matVar;
    Ref<Light> lightVar;
    float lightIntesity = 0.5f;
    Ref<Image> imageVar;
    Ref<Image> imageVar2;
    Ref<Image> textBoxVar;
    Ref<Text> showText;
    Ref<Text> nameText;
    AssetName<AssetKind::Sprite> spriteVar;
    IntValueSet math = IntValueSet::Equal;
    ConditionChecker condi = ConditionChecker::GreaterOrEqual;
    CondiCheckForm condiForm = CondiCheckForm::Variable;
    std::string note;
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

    static void describe(TypeBuilder<EventSetting>& t);

private:
    /// The activator of this step's event; logs a scene error when the object has none.
    EventActivator* activator();
    /// The shared player, refilled by tag when empty; logs when there is none.
    GameObject* findPlayer();
    /// True for an index of the shared tables; otherwise logs and ends the event.
    bool checkTableIndex(int index);
    /// The object the placing kinds act on: `target`, else the resolved player.
    GameObject* placedObject(GameObject* resolved) const;

    void switchObject(bool active);
    void deleteObject();
    void moveObject();
    void moveObjectTowards();
    void playLegacyAnimation();
    void playMecanimAnimation();
    void controlBoolean();
    void controlVariable();
    void conditionCheck();
    void playAudio(bool oneShot);
    void changeScene();
    void setObjectLocation();
    void setObjectRotation();
    void setObjectAtObjectPosition();
    void lookAtTarget();
    void stopMovingAndLooking();
    void fadeImage();
    void moveImage();
    void sendMessageStep();

    Ref<AudioSource> audioSource;
};

} // namespace hari::events

namespace hari {

template <>
struct EnumNames<events::ParametersType> {
    static constexpr std::array<std::string_view, 31> names{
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
    };
};

template <>
struct EnumNames<events::IntValueSet> {
    static constexpr std::array<std::string_view, 5> names{"Equal", "Plus", "Minus", "Multiply", "Divide"};
};

template <>
struct EnumNames<events::ConditionChecker> {
    static constexpr std::array<std::string_view, 6> names{"GreaterOrEqual", "Greater", "Equal",
                                                           "LessOrEqual",    "Less",    "NotEqual"};
};

template <>
struct EnumNames<events::CondiCheckForm> {
    static constexpr std::array<std::string_view, 2> names{"Variable", "Boolean"};
};

} // namespace hari
