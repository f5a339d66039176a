#pragma once

#include "engine/ads/AdSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookRun.h"
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkReachability.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Profiles.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Presenter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ButtonNavigator.h"
#include "engine/ui/DrawnList.h"
#include "engine/ui/Gui.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hari {

class Camera;
class SceneManager;
class Widget;

/// Everything a running game has: its objects in scene order, time, randomness, input, the
/// preference store, render settings, the scheduler of timed sequences and the scene manager.
/// frame() runs one frame of the loop.
class World final : public ObjectHost {
public:
    /// A world with a memory-only preference store.
    World();
    explicit World(std::unique_ptr<PreferenceStore> store);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    Input input;
    RenderSettings render;
    QualitySettings quality;
    /// Fullscreen, vsync and window size as the game asks them.
    DisplaySettings display;
    AssetLibrary assets;
    /// The pacing of advertisements from the assets; the application hands it to the package.
    AdSettings adSettings;
    Gui gui;
    /// What the last frame put on the screen, built after its onGui.
    DrawnList drawn;
    /// Keyboard and gamepad focus over the shown buttons.
    ButtonNavigator navigator;

    PreferenceStore& prefs() { return *store; }
    /// Puts `next` in place of the store, after making what the old one holds durable: the
    /// game goes on as another player.
    void useStore(std::unique_ptr<PreferenceStore> next);
    /// The players of the data folder; none for a store kept in memory only.
    std::unique_ptr<Profiles> profiles;
    Scheduler& scheduler() override { return *sequences; }
    SceneManager& scenes() { return *sceneManager; }
    PhysicsWorld& physics() { return *physicsWorld; }
    AudioSystem& audio() { return *audioSystem; }
    /// The advertising package; a null one until the application installs another.
    Advertising& ads() override { return *advertising; }
    void setAds(std::unique_ptr<Advertising> provider) { advertising = std::move(provider); }
    /// Whether the device has a network connection.
    NetworkReachability& network() { return reachability; }

    /// Reads the assets of `folder`: the declared asset names, the quality presets, the
    /// advertisement pacing and every declared sound. Errors are logged; false on any.
    bool loadAssets(const std::filesystem::path& folder);

    /// Runs one frame of `realDelta` real seconds.
    void frame(float realDelta);
    /// Shows each later frame through `screen` between its interface and its end; null goes
    /// back to showing nothing. The world does not own it: it must stay until replaced.
    void setPresenter(Presenter* screen) { presenter = screen; }

    /// Asks the application to end after the current frame (the game's own quit).
    void requestQuit() { quitting = true; }
    /// True once requestQuit was called.
    bool quitRequested() const { return quitting; }
    /// Calls `listener` when the application ends, while `owner` lives.
    void onApplicationQuit(Handle owner, std::function<void()> listener);
    /// Tells the listeners that the application ends: its window closed, the game quit, or
    /// the frames a run was given are over. The application calls it once, after the last
    /// frame and before the store's last save, so what they write is kept.
    void applicationQuit();
    /// Calls `listener` with true when the application is sent away (its window loses focus
    /// or is minimised, the system moves it to the background or runs low on memory) and
    /// with false when it comes back, while `owner` lives.
    void onApplicationPause(Handle owner, std::function<void(bool paused)> listener);
    /// Tells the listeners that the application is sent away (`paused`) or is back, then, on
    /// going away, saves the store: a phone may end a background application without another
    /// word. Telling it the state it is already in does nothing.
    void applicationPause(bool paused);
    /// True between going away and coming back.
    bool applicationPaused() const { return sentAway; }

    /// A new active root object (or child of `parent`) in the world.
    GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr) override;
    /// A copy of `source` and its hierarchy (a template or a scene object), placed at the
    /// given world position and rotation (the source's own when left out) under `parent`.
    /// `prepare` sees the placed copy before it joins the world, so before any of its hooks.
    GameObject& instantiate(const GameObject& source, std::optional<math::Vec3> position = {},
                            std::optional<math::Quat> rotation = {}, GameObject* parent = nullptr,
                            const std::function<void(GameObject& copy)>& prepare = {}) override;
    /// Destroys `object` and its children at the end of this frame, or `delay` seconds later.
    void destroy(GameObject& object, float delay = 0.0f);
    /// Removes one component at the end of this frame, or `delay` seconds later.
    void destroy(Component& component, float delay = 0.0f);

    /// Active object with `tag`, the first in scene order, or null.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Active object named `name`, the first in scene order, or null.
    GameObject* find(std::string_view name) const;
    /// Object (active or not) with scene id `id`, or null.
    GameObject* findById(std::string_view id) const override;
    /// The first active, enabled camera with `main` set.
    Camera* mainCamera() const override;
    /// Every object in scene order (templates are not in the world).
    const std::vector<std::unique_ptr<GameObject>>& objects() const override { return all; }
    /// The live widgets in scene order. The interface reads them several times a frame, so
    /// the list is kept and walked again only after a widget came, went or was destroyed.
    const std::vector<Widget*>& liveWidgets() const override;

    /// Calls operation `name` on every component of `object` that has it, in component
    /// order. No receiver is not an error; arguments that do not fit are logged.
    void sendMessage(GameObject& object, MessageId name, const Args& args = {}) override;
    /// Calls operation `name` of one component; false (with an error logged) when the
    /// component has no such operation or the arguments do not fit.
    bool call(Component& component, MessageId name, const Args& args = {}) override;

    /// Takes over objects built outside the world (a loaded scene), in order, and activates
    /// them.
    void adopt(std::vector<std::unique_ptr<GameObject>> objects) override;
    /// Destroys every object not marked dontDestroyOnLoad, at once (scene replacement).
    void clearScene() override;

private:
    friend class GameObject;
    friend class Component;

    template <typename Hook>
    void forEachLive(const std::vector<Component*>& list, Hook hook);
    /// The same for a hook without arguments, run a stretch of one class at a time.
    void runHookPass(const std::vector<Component*>& list, HookRun TypeInfo::*run);
    void coveredFrame(float realDelta);
    void startPending();
    void physicsStep();
    void update();
    void afterUpdate();
    void drawGui();
    /// Hears the frame from the main camera with the volume settings of the store.
    void updateAudio();
    void endFrame();
    void flushDestroys();

    bool callOperation(Component& component, const OperationInfo& op, const Args& args);
    void componentAdded(Component& component) override;
    void activate(Component& component) override;
    void deactivate(Component& component) override;
    void markDestroyed(GameObject& object);
    void noteWidget(const Component& c);
    std::string nextRuntimeId(std::string_view base);

    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Scheduler> sequences;
    std::unique_ptr<SceneManager> sceneManager;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<AudioSystem> audioSystem;
    // What services() hands the subsystems below; made once the services are.
    WorldServices composed;
    std::unique_ptr<Advertising> advertising = std::make_unique<NullAdvertising>();
    NetworkReachability reachability{time};
    std::vector<std::unique_ptr<GameObject>> all;
    std::vector<Component*> updating;
    std::vector<Component*> physicsStepping;
    std::vector<Component*> afterUpdating;
    std::vector<Component*> drawing;
    std::vector<Component*> starting;
    mutable std::vector<Widget*> widgets;
    mutable bool widgetsChanged = true;
    bool inHookPass = false;
    Presenter* presenter = nullptr;
    std::vector<Ref<GameObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    struct DelayedDestroy {
        double due;
        Handle target;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    /// Puts `thing` on `doomed` for the end of the frame, or on the delayed list.
    template <class Thing>
    void queueDestroy(Thing& thing, float delay, std::vector<Ref<Thing>>& doomed);
    std::uint64_t runtimeIds = 0;
    bool quitting = false;
    struct QuitListener {
        Handle owner;
        std::function<void()> call;
    };
    std::vector<QuitListener> quitListeners;
    struct PauseListener {
        Handle owner;
        std::function<void(bool)> call;
    };
    std::vector<PauseListener> pauseListeners;
    bool sentAway = false;
};

inline World& GameObject::world() const { return static_cast<World&>(*home); }

inline World& Component::world() const { return static_cast<World&>(*home); }

} // namespace hari
