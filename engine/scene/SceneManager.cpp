#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TemplateInstance.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace hari {

namespace {

// A large file is read and parsed on a worker thread; a small one costs less than starting a
// thread and is read in the frame.
constexpr std::uintmax_t workerReadBytes = 256 * 1024;
// Building a background scene takes this much of each frame's end, so frames stay smooth.
constexpr auto buildSlice = std::chrono::milliseconds(4);
// Paced by frames, a background build takes this many objects, components or fields a frame:
// about what the time slice allows on a slow machine.
constexpr std::size_t itemsPerFrame = 1000;

} // namespace

/// A file read and parsed apart from the frame loop. The worker touches nothing but this.
struct SceneManager::BackgroundRead {
    SceneFile file;
    DataErrors errors;
    bool ok = false;
    // Until this is true the frame loop leaves `file`, `errors` and `ok` alone, as they have no
    // lock of their own.
    std::atomic<bool> finished = false;
    std::thread worker;

    void run(const std::filesystem::path& path) {
        ok = file.read(path, errors);
        if (ok)
            file.parse();
        // Must stay the last step: the release pairs with the acquire load in advanceBackground,
        // so a frame that sees true also sees the finished results.
        finished.store(true, std::memory_order_release);
    }
    // Destroying a std::thread that is still joinable ends the program, and the worker writes into
    // these members, so the join comes before they go.
    ~BackgroundRead() {
        if (worker.joinable())
            worker.join();
    }
};

SceneManager::SceneManager(ObjectHost& world) : world(world) {}

// Defined here because the header only declares BackgroundRead and SceneBuilder, and unique_ptr
// needs the complete types to delete them.
SceneManager::~SceneManager() = default;

bool SceneManager::setFolder(const std::filesystem::path& folder) {
    scenesFolder = folder;
    build.clear();
    forgetTemplates(templates);
    templates.clear();
    DataErrors errors;
    const std::filesystem::path file = folder / "build.json";
    std::optional<nlohmann::json> list = readJsonFile(file, errors);
    if (list && !list->is_array())
        errors.add(file.string(), "expected an array of scene names");
    if (list && list->is_array())
        for (const auto& entry : *list) {
            if (!entry.is_string() || !isPlainName(entry.get<std::string>()))
                errors.add(file.string(), briefJson(entry) + " is not a scene name");
            else if (entry.get<std::string>() == "build")
                errors.add(file.string(), "\"build\" names the build list itself, not a scene");
            else if (!std::filesystem::exists(folder / (entry.get<std::string>() + ".json")))
                errors.add(file.string(), "scene '" + briefText(entry.get<std::string>()) + "' has no file");
            // A second place would be a build index that loads the scene of the first.
            else if (buildIndex(entry.get<std::string>()) >= 0)
                errors.add(file.string(), "scene '" + briefText(entry.get<std::string>()) + "' is listed twice");
            else
                build.push_back(entry.get<std::string>());
        }
    if (list && list->is_array() && list->empty())
        errors.add(file.string(), "lists no scene; the first one listed is the start scene");
    errors.log();
    return errors.empty();
}

// Finds the first match. Duplicates are not removed, so with a list of a, b, a, loadScene(2) loads
// a but its index reads back as 0.
int SceneManager::buildIndex(std::string_view name) const {
    auto it = std::find(build.begin(), build.end(), name);
    return it == build.end() ? -1 : static_cast<int>(it - build.begin());
}

bool SceneManager::knows(std::string_view name) const {
    if (buildIndex(name) >= 0)
        return true;
    log::error("Scene '{}' is not in the build list; the current scene stays", name);
    return false;
}

bool SceneManager::loadScene(std::string_view name) {
    if (!knows(name))
        return false;
    // A second request in the same frame overwrites the first. The name is copied before the
    // background load is released, in case it views that load's own string.
    pending = std::string(name);
    dropBackground();
    return true;
}

void SceneManager::dropBackground() {
    if (background && !background->isDone && !background->failed) {
        // Callers may still hold the shared AsyncLoad, so it is marked before the manager lets go
        // of its share.
        background->failed = true;
        log::info("The background load of '{}' was dropped for another scene change", background->scene);
    }
    background.reset();
    // A worker still reading is waited for: it holds the file it reads into.
    backgroundRead.reset();
    backgroundBuild.reset();
    backgroundFile.reset();
    readDone = false;
    prepared.reset();
}

bool SceneManager::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(build.size())) {
        log::error("There is no scene with build index {}; the current scene stays", index);
        return false;
    }
    return loadScene(build[static_cast<std::size_t>(index)]);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = std::string(name);
    if (!knows(name)) {
        load->failed = true;
        return load;
    }
    if (pending) {
        load->failed = true;
        log::info("The background load of '{}' gives way to the load of '{}' asked for first", name, *pending);
        return load;
    }
    // Needed even with no load in progress: a finished load leaves readDone true, and the next one
    // would then skip its read.
    dropBackground();
    background = load;
    return load;
}

void SceneManager::reloadScene() {
    if (activeFile.empty()) {
        log::warning("There is no scene in play to reload");
        return;
    }
    reloading = true;
}

void SceneManager::reloadNow() {
    reloading = false;
    log::info("Reloading scene '{}' from {}", active, activeFile.string());
    TemplateMap previous = std::move(templates);
    templates.clear();
    std::optional<LoadedScene> scene = read(activeFile);
    if (!scene) {
        // The scene in play stays, and so do the templates it was built from.
        forgetTemplates(templates);
        templates = std::move(previous);
        return;
    }
    retiredTemplates.push_back(std::move(previous));
    // The scene read again starts its own background loads, as it did the first time.
    dropBackground();
    replace(std::move(*scene), active, activeFile);
}

void SceneManager::applyPending() {
    // A scene change asked for in the same frame wins over a reload.
    if (reloading && !pending) {
        reloadNow();
        return;
    }
    reloading = false;
    if (pending) {
        const std::string name = *pending;
        // Cleared before the load, so a loadScene call made while the new scene starts is kept for
        // the next call. A refused load is not retried.
        pending.reset();
        loadNow(name);
        return;
    }
    if (background)
        advanceBackground();
}

void SceneManager::startBackgroundRead(const std::filesystem::path& file) {
    backgroundRead = std::make_unique<BackgroundRead>();
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size < workerReadBytes || framePaced)
        backgroundRead->run(file);
    else
        backgroundRead->worker = std::thread([read = backgroundRead.get(), file] { read->run(file); });
}

// The file is read first (progress 0.45), then the objects are built a slice a frame (up to
// 0.9), then the scene waits for its activation.
void SceneManager::advanceBackground() {
    const std::filesystem::path file = scenesFolder / (background->scene + ".json");
    if (!prepared && !readDone) {
        if (!backgroundRead)
            startBackgroundRead(file);
        if (!backgroundRead->finished.load(std::memory_order_acquire))
            return;
        if (backgroundRead->worker.joinable())
            backgroundRead->worker.join();
        backgroundRead->errors.log();
        readDone = true;
        if (backgroundRead->ok && !backgroundRead->file.parsed()) {
            // Text the fast reader refused gets the full reader's verdict now, as a scene read
            // in the frame would.
            DataErrors errors;
            backgroundFile = parseJsonText(backgroundRead->file.text(), file.string(), errors);
            errors.log();
        }
        if (!backgroundRead->ok || (!backgroundRead->file.parsed() && !backgroundFile)) {
            log::error("Scene file {} was refused; the current scene stays", file.string());
            background->failed = true;
            dropBackground();
            return;
        }
        backgroundBuild = loader().builder(file.string());
        if (!backgroundBuild->begin(backgroundRead->file))
            backgroundBuild.reset();
        background->progress = 0.45f;
        return;
    }
    if (!prepared) {
        if (backgroundBuild) {
            const SceneBuilder::Step step =
                framePaced ? backgroundBuild->advance(std::chrono::steady_clock::time_point::max(), itemsPerFrame)
                           : backgroundBuild->advance(std::chrono::steady_clock::now() + buildSlice);
            if (step == SceneBuilder::Step::Working) {
                background->progress = 0.45f + 0.45f * backgroundBuild->progress();
                return;
            }
            if (step == SceneBuilder::Step::Done) {
                prepared = backgroundBuild->take();
                DataErrors errors;
                if (!withinObjectLimit(prepared->objects, file.string(), errors)) {
                    prepared.reset();
                    errors.log();
                    log::error("Scene file {} was refused; the current scene stays", file.string());
                    background->failed = true;
                    dropBackground();
                    return;
                }
            }
        }
        // What the fast path did not take is built the full way, which names every fault.
        if (!prepared)
            prepared = backgroundFile ? buildObjects(*backgroundFile, file) : buildFile(backgroundRead->file);
        backgroundBuild.reset();
        backgroundRead.reset();
        backgroundFile.reset();
        if (!prepared) {
            background->failed = true;
            dropBackground();
            return;
        }
        background->progress = 0.9f;
    }
    if (background->allowSceneActivation) {
        std::shared_ptr<AsyncLoad> load = std::move(background);
        LoadedScene scene = std::move(*prepared);
        prepared.reset();
        replace(std::move(scene), load->scene, file);
        load->progress = 1.0f;
        load->isDone = true;
    }
}

bool SceneManager::loadNow(std::string_view name) {
    if (!knows(name))
        return false;
    const std::filesystem::path file = scenesFolder / (std::string(name) + ".json");
    std::optional<LoadedScene> scene = read(file);
    if (!scene)
        return false;
    replace(std::move(*scene), std::string(name), file);
    return true;
}

// Skips the build list, so activeBuildIndex() gives -1 unless the file's stem happens to be
// listed.
bool SceneManager::loadFileNow(const std::filesystem::path& file) {
    std::optional<LoadedScene> scene = read(file);
    if (!scene)
        return false;
    replace(std::move(*scene), file.stem().string(), file);
    return true;
}

std::optional<LoadedScene> SceneManager::read(const std::filesystem::path& file) {
    DataErrors errors;
    if (!sceneFile.read(file, errors)) {
        errors.log();
        log::error("Scene file {} was refused; the current scene stays", file.string());
        return std::nullopt;
    }
    sceneFile.parse();
    return buildFile(sceneFile);
}

std::optional<LoadedScene> SceneManager::buildFile(const SceneFile& file) {
    DataErrors errors;
    std::optional<LoadedScene> scene = loader().load(file, errors);
    if (scene && !withinObjectLimit(scene->objects, file.path().string(), errors))
        scene.reset();
    errors.log();
    if (!scene)
        log::error("Scene file {} was refused; the current scene stays", file.path().string());
    return scene;
}

SceneLoader SceneManager::loader() {
    return SceneLoader(world, [this](std::string_view name, std::string& error) { return templateRoot(name, error); });
}

std::optional<LoadedScene> SceneManager::buildObjects(const nlohmann::json& json, const std::filesystem::path& file) {
    DataErrors errors;
    SceneLoader loader(world, [this](std::string_view name, std::string& error) { return templateRoot(name, error); });
    std::optional<LoadedScene> scene = loader.loadJson(json, file.string(), errors);
    if (scene && !withinObjectLimit(scene->objects, file.string(), errors))
        scene.reset();
    errors.log();
    if (!scene)
        log::error("Scene file {} was refused; the current scene stays", file.string());
    return scene;
}

void SceneManager::replace(LoadedScene scene, const std::string& name, const std::filesystem::path& file) {
    replacing = true;
    world.clearScene();
    replacing = false;
    world.services().render = scene.render;
    active = name;
    activeFile = file;
    world.adopt(std::move(scene.objects));
    log::info("Scene '{}' loaded", name);
    std::erase_if(listeners, [](const Listener& l) { return !Object::resolve(l.owner); });
    const std::vector<Listener> current = listeners;
    for (const Listener& l : current)
        if (Object::resolve(l.owner))
            l.call(name);
}

void SceneManager::onSceneLoaded(Handle owner, std::function<void(const std::string&)> listener) {
    listeners.push_back({owner, std::move(listener)});
}

GameObject* SceneManager::templateRoot(std::string_view name, std::string& error) {
    if (!isPlainName(name)) {
        error = "'" + briefText(name) + "' is not a template name";
        return nullptr;
    }
    if (auto it = templates.find(name); it != templates.end())
        return it->second.front().get();
    // A file is read both the fast way and the full way when it has a fault, and so is every
    // template it places: without remembering the templates that failed while one file loads,
    // a chain of them would be read twice as often at each level.
    if (templatesLoading.empty())
        failedTemplates.clear();
    if (auto it = failedTemplates.find(name); it != failedTemplates.end()) {
        error = it->second;
        return nullptr;
    }
    if (templatesLoading.contains(name)) {
        error = "template '" + std::string(name) + "' contains itself";
        return nullptr;
    }
    const std::filesystem::path file = scenesFolder / "templates" / (std::string(name) + ".json");
    if (!std::filesystem::exists(file)) {
        error = "no template '" + std::string(name) + "' (" + file.string() + ")";
        return nullptr;
    }
    if (templatesLoading.size() >= maxTemplateDepth) {
        error = "template '" + std::string(name) + "' is placed " + std::to_string(maxTemplateDepth) +
                " templates deep, deeper than templates may nest";
        return nullptr;
    }
    templatesLoading.emplace(name);
    DataErrors errors;
    // A template read inside a scene's load has a file of its own, the scene's still in use.
    SceneFile templateFile;
    std::optional<LoadedScene> loaded;
    if (templateFile.read(file, errors)) {
        templateFile.parse();
        loaded = loader().load(templateFile, errors, "@" + std::string(name));
    }
    templatesLoading.erase(templatesLoading.find(name));
    if (loaded && loaded->objects.empty())
        errors.add(file.string(), "a template needs at least one object");
    if (loaded)
        withinObjectLimit(loaded->objects, file.string(), errors);
    if (!errors.empty() || !loaded) {
        // The template's faults go inside the fault of the field that names it.
        error = "template '" + std::string(name) + "' has errors";
        for (const std::string& line : errors.lines())
            error += "\n  " + line;
        failedTemplates.insert_or_assign(std::string(name), error);
        return nullptr;
    }
    const std::size_t size = objectsPlaced(loaded->objects);
    auto& stored = templates[std::string(name)];
    stored = std::move(loaded->objects);
    templateSizes[stored.front().get()] = size;
    return stored.front().get();
}

std::size_t SceneManager::objectsPlaced(const std::vector<std::unique_ptr<GameObject>>& objects) const {
    std::size_t total = 0;
    for (const auto& object : objects) {
        ++total;
        for (const auto& part : object->components())
            if (const auto* placement = dynamic_cast<const TemplateInstance*>(part.get());
                placement && placement->source)
                if (auto it = templateSizes.find(placement->source.get()); it != templateSizes.end())
                    total += it->second;
        // Past the limit the exact count no longer matters, and stopping keeps it from wrapping.
        if (total > maxObjectsPerLoad)
            return maxObjectsPerLoad + 1;
    }
    return total;
}

bool SceneManager::withinObjectLimit(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& source,
                                     DataErrors& errors) const {
    if (objectsPlaced(objects) <= maxObjectsPerLoad)
        return true;
    errors.add(source, "it and the templates it places make more than " + std::to_string(maxObjectsPerLoad) +
                           " objects, the most one load may make");
    return false;
}

void SceneManager::forgetTemplates(const TemplateMap& forgotten) {
    for (const auto& [name, objects] : forgotten)
        if (!objects.empty())
            templateSizes.erase(objects.front().get());
}

DataErrors SceneManager::check(const std::filesystem::path& file) {
    DataErrors errors;
    if (std::optional<LoadedScene> scene = loader().loadFile(file, errors))
        withinObjectLimit(scene->objects, file.string(), errors);
    return errors;
}

DataErrors SceneManager::checkTemplate(std::string_view name) {
    DataErrors errors;
    std::string error;
    // A template already in the cache passes without its file being read again.
    if (!templateRoot(name, error))
        errors.add({}, error);
    return errors;
}

} // namespace hari
