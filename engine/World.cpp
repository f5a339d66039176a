#include "engine/World.h"

#include "engine/core/ArgCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widget.h"

#include <cassert>
#include <functional>
#include <unordered_set>

namespace hari {

World::World() : World(std::make_unique<PreferenceStore>()) {}

void World::useStore(std::unique_ptr<PreferenceStore> next) {
    assert(next && "a world always has a store");
    store->save();
    store = std::move(next);
}

World::World(std::unique_ptr<PreferenceStore> preferences)
    : store(std::move(preferences)), sequences(std::make_unique<Scheduler>(time)),
      sceneManager(std::make_unique<SceneManager>(*this)), physicsWorld(std::make_unique<PhysicsWorld>(*this)),
      audioSystem(std::make_unique<AudioSystem>(time, assets)), composed{time,   input,         gui,         assets,
                                                                         render, *physicsWorld, *audioSystem} {
    shared = &composed;
    sequences->setCaller([this](Handle owner, MessageId name) {
        if (auto* component = static_cast<Component*>(Object::resolve(owner)))
            call(*component, name);
    });
}

World::~World() {
    // Components go before the scheduler, whose routines may still point at them.
    all.clear();
    // Reset by hand so that the routines go while the scene manager, physics and audio still
    // exist; member order alone would destroy the scheduler after them.
    sequences.reset();
}

bool World::loadAssets(const std::filesystem::path& folder) {
    bool ok = assets.load(folder);
    ok = quality.load(folder / "quality.json") && ok;
    ok = adSettings.load(folder / "ads.json") && ok;
    if (std::filesystem::exists(folder / "strings.json"))
        ok = gui.strings.load(folder / "strings.json") && ok;
    return audioSystem->sounds().checkAll() && ok;
}

// The frame, phase by phase.
void World::frame(float realDelta) {
    input.beginFrame(realDelta);
    if (advertising->screen()) {
        coveredFrame(realDelta);
        return;
    }
    time.advance(realDelta);
    state<ParticleBudget>().scale = quality.preset().particles;
    startPending();
    while (time.physicsAccumulator >= Time::fixedDeltaTime) {
        time.physicsAccumulator -= Time::fixedDeltaTime;
        startPending();
        physicsStep();
    }
    startPending();
    advertising->deliver();
    navigator.update(*this);
    update();
    sequences->runDue();
    afterUpdate();
    updateAudio();
    drawGui();
    drawn.build(*this);
    if (presenter)
        presenter->present();
    endFrame();
}

// An advertisement covers the whole screen, and the game stands still under it, as it does on
// a phone while the advertisement is in front: no step, hook or timed sequence runs and no new
// component starts, so nothing happens that the player cannot see (a scene that loaded behind
// a scene button's advertisement starts when it closes). Real time moves the advertisement on.
void World::coveredFrame(float realDelta) {
    time.advanceStill(realDelta);
    advertising->deliver();
    updateAudio();
    drawGui();
    drawn.build(*this);
    if (presenter)
        presenter->present();
    endFrame();
}

void World::updateAudio() {
    if (const Camera* camera = mainCamera())
        audioSystem->setListener(camera->gameObject().position(), camera->gameObject().rotation());
    // The options screen writes these as its sliders move; reading them each frame applies a
    // change at once, whoever made it.
    audioSystem->setMusicVolume(store->getFloat("musicValue", 1.0f));
    audioSystem->setEffectsVolume(store->getFloat("soundValue", 1.0f));
    audioSystem->update();
}

void World::startPending() {
    if (starting.empty())
        return;
    std::vector<Component*> batch;
    // onStart may create components, which lands them in `starting`. The swap keeps that list from
    // growing under the loop; the new ones start at the next call.
    batch.swap(starting);
    for (Component* c : batch) {
        if (c->destroying)
            continue;
        if (!c->live) {
            // Switched off before it could start, so it waits here for a later call. queuedToStart
            // stays set, which keeps activate from queuing it a second time.
            starting.push_back(c);
            continue;
        }
        c->queuedToStart = false;
        // Set before onStart, so a component that switches itself off and on again inside the hook
        // is not queued for another start and gets runsHooks back from activate.
        c->started = true;
        c->runsHooks = true;
        c->onStart();
    }
}

// A pass walks the hook list itself, up to the length it had when the pass began. A hook list
// only grows during a frame (entries leave it in the end-of-frame sweep), so components added
// by a hook are at the end and wait for the next pass, and every entry before them stays put.
// The list may move as it grows, so each entry is read through the list, not an iterator.
template <typename Hook>
void World::forEachLive(const std::vector<Component*>& list, Hook hook) {
    inHookPass = true;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = list[i]; c->runsHooks)
            hook(*c);
    inHookPass = false;
}

void World::runHookPass(const std::vector<Component*>& list, HookRun TypeInfo::*run) {
    inHookPass = true;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count;) {
        // The class of entry i supplies a function that handles the run of entries from i on and
        // returns the index after it. For classes A A A B the calls begin at 0 and 3, then i is 4.
        // It must return more than i or the loop never ends, and skipping switched-off entries is
        // left to it.
        const HookRun runStretch = list[i]->typeInfo->*run;
        assert(runStretch && "a component in a hook list was made through its class's description");
        i = runStretch(list, i, count);
    }
    inHookPass = false;
}

// The hooks run before the simulation, so what they change counts in this same step; routines
// waiting for physics go on after it, with its results in place.
void World::physicsStep() {
    physicsWorld->beginStep();
    runHookPass(physicsStepping, &TypeInfo::physicsStepRun);
    physicsWorld->step(Time::fixedDeltaTime);
    sequences->afterPhysicsStep();
}

void World::update() { runHookPass(updating, &TypeInfo::updateRun); }

void World::afterUpdate() { runHookPass(afterUpdating, &TypeInfo::afterUpdateRun); }

// Headless, the interface is recorded rather than drawn, so tests and the dump can read it.
void World::drawGui() {
    gui.beginFrame();
    forEachLive(drawing, [this](Component& c) { c.onGui(gui); });
}

void World::endFrame() {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys, [&](const DelayedDestroy& d) {
        // The small margin absorbs rounding. A delay of 0.1f is really 0.1000000015, so asked for
        // at 2.0 it is due just past 2.1 and still goes in the frame whose time reads 2.1.
        if (d.due > time.time + 1e-5)
            return false;
        due.push_back(d);
        return true;
    });
    for (const DelayedDestroy& d : due) {
        // A target that was destroyed before its delay ran out resolves to null, and both casts
        // then fail quietly.
        Object* target = Object::resolve(d.target);
        if (auto* object = dynamic_cast<GameObject*>(target))
            destroy(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            destroy(*component);
    }
    // The order matters: delayed targets join this flush, the scene change finds the doomed
    // objects gone, and the commit comes last so that preferences written by onDestroy or by the
    // new scene are included.
    flushDestroys();
    sceneManager->applyPending();
    store->commitFrame();
}

void World::onApplicationQuit(Handle owner, std::function<void()> listener) {
    std::erase_if(quitListeners, [](const QuitListener& l) { return !Object::resolve(l.owner); });
    quitListeners.push_back({owner, std::move(listener)});
}

void World::applicationQuit() {
    // A listener may add another or destroy an owner; each is told once, if it still lives.
    const std::vector<QuitListener> current = std::move(quitListeners);
    quitListeners.clear();
    for (const QuitListener& l : current)
        if (Object::resolve(l.owner))
            l.call();
}

void World::onApplicationPause(Handle owner, std::function<void(bool)> listener) {
    std::erase_if(pauseListeners, [](const PauseListener& l) { return !Object::resolve(l.owner); });
    pauseListeners.push_back({owner, std::move(listener)});
}

void World::applicationPause(bool paused) {
    if (paused == sentAway)
        return;
    sentAway = paused;
    // The game falls silent while the player is elsewhere.
    audio().setSuspended(paused);
    // A listener may add another or destroy an owner; the ones there now are told, if they live.
    const std::vector<PauseListener> current = pauseListeners;
    for (const PauseListener& l : current)
        if (Object::resolve(l.owner))
            l.call(paused);
    if (paused)
        store->save();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& made = *object;
    made.id = nextRuntimeId(made.name);
    made.inWorld = true;
    all.push_back(std::move(object));
    if (parent)
        made.setParent(parent, false);
    else
        made.refreshActive(true);
    return made;
}

// One counter serves all bases, so "Door" and then "Lamp" give "Door~1" and "Lamp~2". clearScene
// does not reset it, so objects kept across scenes do not clash with new ones.
std::string World::nextRuntimeId(std::string_view base) {
    return std::string(base) + "~" + std::to_string(++runtimeIds);
}

namespace {

// Copies the tree parents first, so the root is at the front of `out`, and records each original
// with its copy in `clones`. Components are only created here; instantiate fills in their fields.
void cloneHierarchy(World& world, const GameObject& source, std::vector<std::unique_ptr<GameObject>>& out,
                    CloneMap& clones, GameObject* parent) {
    auto copy = std::make_unique<GameObject>(world, source.name);
    GameObject& made = *copy;
    clones[&source] = &made;
    made.id = source.id;
    made.tag = source.tag;
    made.localPosition = source.localPosition;
    made.localRotation = source.localRotation;
    made.localScale = source.localScale;
    made.setActive(source.activeSelf());
    if (parent)
        made.setParent(parent, false);
    out.push_back(std::move(copy));
    for (const auto& part : source.components()) {
        Component& added = made.addComponent(part->type());
        added.setEnabled(part->isEnabled());
        clones[part.get()] = &added;
    }
    for (const Ref<GameObject>& child : source.children())
        if (child)
            cloneHierarchy(world, *child, out, clones, &made);
}

} // namespace

GameObject& World::instantiate(const GameObject& source, std::optional<math::Vec3> position,
                               std::optional<math::Quat> rotation, GameObject* parent,
                               const std::function<void(GameObject&)>& prepare) {
    std::vector<std::unique_ptr<GameObject>> made;
    CloneMap clones;
    cloneHierarchy(*this, source, made, clones, nullptr);
    // A second pass, because a field may refer to an object or component anywhere in the tree: by
    // now `clones` holds them all.
    for (const auto& [original, copy] : clones)
        if (auto* from = dynamic_cast<const Component*>(original))
            for (const FieldInfo& field : from->type().fields)
                field.copy(*from, *static_cast<Component*>(copy), clones);
    GameObject& root = *made.front();
    root.name = source.name + "(Clone)";
    // Copies get ids of their own, never "@..." ones that would read as the template itself.
    for (const auto& object : made) {
        // "@door" becomes something like "door~7". An empty id, or a lone "@", falls back to the
        // object's name.
        std::string_view base = object->id;
        if (!base.empty() && base.front() == '@')
            base.remove_prefix(1);
        object->id = nextRuntimeId(base.empty() ? std::string_view(object->name) : base);
    }
    // The root has no parent yet, so world values can be written as local ones; setParent then
    // keeps that placement under the new parent.
    root.localPosition = position.value_or(source.position());
    root.localRotation = rotation.value_or(source.rotation());
    root.localScale = source.lossyScale();
    if (parent)
        root.setParent(parent, true);
    if (prepare)
        prepare(root);
    adopt(std::move(made));
    return root;
}

void World::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    std::unordered_set<const GameObject*> batch;
    // `objects` is emptied by the moves, so `order` keeps the sequence and `batch` tells whether a
    // parent came in with the same call.
    std::vector<GameObject*> order;
    for (auto& object : objects) {
        object->inWorld = true;
        batch.insert(object.get());
        order.push_back(object.get());
        all.push_back(std::move(object));
    }
    for (GameObject* object : order)
        for (const auto& part : object->parts)
            componentAdded(*part);
    // The whole batch reads as active before its first hook runs, so onCreate finds objects
    // further down the file. Objects are switched on through their topmost adopted ancestor,
    // so parents come before their children.
    std::vector<GameObject*> changed;
    for (GameObject* object : order) {
        GameObject* parent = object->parent();
        if (!parent || !batch.contains(parent))
            object->markActive(parent ? parent->activeInHierarchy() : true, changed);
    }
    GameObject::applyActive(changed);
}

// Entries are listed even while inactive and stay until destroyed; runsHooks decides whether they
// take part. The lists keep the order of adding, which is the order the hooks run in.
void World::componentAdded(Component& c) {
    const TypeInfo& type = c.type();
    if (type.hasUpdate)
        updating.push_back(&c);
    if (type.hasPhysicsStep)
        physicsStepping.push_back(&c);
    if (type.hasAfterUpdate)
        afterUpdating.push_back(&c);
    if (type.hasGui)
        drawing.push_back(&c);
    if (c.owner->activeInHierarchy())
        activate(c);
}

void World::activate(Component& c) {
    GameObject& object = *c.owner;
    if (!c.created) {
        c.created = true;
        c.onCreate();
        if (!object.activeInHierarchy() || c.destroying)
            return;
    }
    if (!c.enabled || c.live)
        return;
    c.live = true;
    noteWidget(c);
    c.runsHooks = c.started;
    if (!c.started && !c.queuedToStart) {
        c.queuedToStart = true;
        starting.push_back(&c);
    }
    c.onEnable();
}

void World::deactivate(Component& c) {
    if (!c.owner->activeInHierarchy())
        sequences->stopAll(c.handle());
    if (!c.live)
        return;
    c.live = false;
    noteWidget(c);
    c.runsHooks = false;
    c.onDisable();
}

template <class Thing>
void World::queueDestroy(Thing& thing, float delay, std::vector<Ref<Thing>>& doomed) {
    if (delay > 0.0f) {
        delayedDestroys.push_back({time.time + delay, thing.handle()});
        return;
    }
    if (thing.destroying)
        return;
    doomed.emplace_back(thing);
}

void World::destroy(GameObject& object, float delay) { queueDestroy(object, delay, doomedObjects); }

void World::destroy(Component& component, float delay) { queueDestroy(component, delay, doomedComponents); }

void World::markDestroyed(GameObject& object) {
    if (object.destroying)
        return;
    // Switched off first, while nothing in the object is marked, so that onDisable comes before
    // onDestroy.
    object.setActive(false);
    object.destroying = true;
    for (const auto& part : object.parts) {
        // A component destroyed on its own earlier in this flush has had its onDestroy.
        if (part->destroying)
            continue;
        part->destroying = true;
        // A component whose object was never active had no onCreate, so it gets no onDestroy
        // either.
        if (part->created)
            part->onDestroy();
        sequences->forget(part->handle());
    }
    for (const Ref<GameObject>& child : object.kids)
        if (child)
            markDestroyed(*child);
}

void World::flushDestroys() {
    // The passes walk the hook lists in place; a sweep under one would pull entries from it.
    assert(!inHookPass && "objects are destroyed at the end of the frame, not inside a hook pass");
    // Most frames destroy nothing; the sweeps below walk every object and would cost a full
    // pass over the scene each frame.
    if (doomedObjects.empty() && doomedComponents.empty())
        return;
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        std::vector<Ref<GameObject>> objects;
        objects.swap(doomedObjects);
        std::vector<Ref<Component>> components;
        components.swap(doomedComponents);
        for (const Ref<Component>& c : components) {
            if (!c || c->destroying)
                continue;
            deactivate(*c);
            c->destroying = true;
            if (c->created)
                c->onDestroy();
            sequences->forget(c->handle());
        }
        for (const Ref<GameObject>& object : objects) {
            if (!object)
                continue;
            if (GameObject* parent = object->parent(); parent && !parent->destroying)
                std::erase_if(parent->kids, [&object](const Ref<GameObject>& k) { return k == object; });
            markDestroyed(*object);
        }
    }
    auto doomed = [](Component* c) { return c->destroying; };
    std::erase_if(updating, doomed);
    std::erase_if(physicsStepping, doomed);
    std::erase_if(afterUpdating, doomed);
    std::erase_if(drawing, doomed);
    std::erase_if(starting, doomed);
    for (const auto& object : all) {
        std::erase_if(object->parts, [](const std::unique_ptr<Component>& c) { return c->destroying; });
        object->firstPart = object->parts.empty() ? nullptr : object->parts.front().get();
    }
    std::erase_if(all, [](const std::unique_ptr<GameObject>& o) { return o->destroying; });
    widgetsChanged = true;
}

void World::noteWidget(const Component& c) {
    if (dynamic_cast<const Widget*>(&c))
        widgetsChanged = true;
}

const std::vector<Widget*>& World::liveWidgets() const {
    if (widgetsChanged) {
        widgets = findObjectsOfType<Widget>();
        std::erase_if(widgets, [](const Widget* w) { return !w->isActiveAndEnabled(); });
        widgetsChanged = false;
    }
    return widgets;
}

void World::clearScene() {
    // Only roots are looked at, since children go with their root: dontDestroyOnLoad on a child
    // does not save it. Destroying only queues here, so `all` does not change under the loop.
    for (const auto& object : all)
        if (!object->parent() && !object->dontDestroyOnLoad)
            destroy(*object);
    flushDestroys();
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& object : all)
        if (object->activeInHierarchy() && object->tag == tag)
            return object.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : all)
        if (object->activeInHierarchy() && object->tag == tag)
            found.push_back(object.get());
    return found;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : all)
        if (object->activeInHierarchy() && object->name == name)
            return object.get();
    return nullptr;
}

GameObject* World::findById(std::string_view id) const {
    for (const auto& object : all)
        if (object->id == id)
            return object.get();
    return nullptr;
}

Camera* World::mainCamera() const {
    for (Camera* camera : findObjectsOfType<Camera>())
        if (camera->main && camera->isActiveAndEnabled())
            return camera;
    return nullptr;
}

// A receiver may add components to the object, so the list is read again after each call.
void World::sendMessage(GameObject& object, MessageId name, const Args& args) {
    for (std::size_t i = 0; i < object.parts.size(); ++i) {
        Component& c = i == 0 ? *object.firstPart : *object.parts[i];
        const OperationInfo* op = c.type().operation(name);
        if (!op)
            continue;
        if (args.empty() && op->kinds.empty())
            op->call(c, args);
        else
            callOperation(c, *op, args);
    }
}

bool World::call(Component& component, MessageId name, const Args& args) {
    const OperationInfo* op = component.type().operation(name);
    if (!op) {
        log::error("{} of '{}' has no operation '{}'", component.type().name, component.gameObject().name, name.name());
        return false;
    }
    return callOperation(component, *op, args);
}

bool World::callOperation(Component& component, const OperationInfo& op, const Args& args) {
    // Arguments of the right kinds go as they are; only a conversion needs a copy.
    if ((args.empty() && op.kinds.empty()) || haveKinds(args, op.kinds)) {
        op.call(component, args);
        return true;
    }
    Args fitted;
    // fitArgs answers with an empty text when the arguments could be converted; otherwise the text
    // ends the logged sentence and the operation is not called.
    if (std::string fault = fitArgs(args, op.kinds, fitted); !fault.empty()) {
        log::error("{}.{} of '{}' {}", component.type().name, op.name.name(), component.gameObject().name, fault);
        return false;
    }
    op.call(component, fitted);
    return true;
}

} // namespace hari
