#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hari {

class SceneBuilder;
class ObjectHost;

/// A scene prepared in the background over the frames that follow the request: its file is
/// read at the end of one frame, or on a worker thread over as many frames as that takes for a
/// large one (progress 0.45), and its objects are built a few milliseconds at the end of each
/// frame after (up to 0.9). Its activation is held while allowSceneActivation is false; progress stays at 0.9
/// until then, and reaches 1 with isDone when the scene has replaced the current one.
struct AsyncLoad {
    std::string scene;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    /// The name was refused, the scene could not be read, or another change replaced the
    /// load: it will never be done, and whoever waits for it can stop waiting.
    bool failed = false;
    /// True once the scene is built and only its activation is left.
    bool isReady() const { return progress >= 0.9f && !failed; }
};

/// The build list, the current scene, scene changes at the end of the frame, background loads
/// and the object templates of the scenes folder.
class SceneManager {
public:
    explicit SceneManager(ObjectHost& world);
    ~SceneManager();

    /// Uses `folder` for scenes, templates and build.json; false (with errors logged) when
    /// the build list cannot be read.
    bool setFolder(const std::filesystem::path& folder);
    const std::filesystem::path& folder() const { return scenesFolder; }
    const std::vector<std::string>& buildList() const { return build; }
    /// Index of `name` in the build list, or -1.
    int buildIndex(std::string_view name) const;

    /// Name of the scene in play (the file's stem for a scene loaded by path).
    const std::string& activeScene() const { return active; }
    int activeBuildIndex() const { return buildIndex(active); }
    /// True while the current scene's objects are being destroyed to make way for the next.
    bool isReplacing() const { return replacing; }

    /// Replaces the current scene with `name` at the end of this frame, dropping any
    /// background load. A name outside the build list is refused with an error and the
    /// current scene stays.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    /// Prepares `name` in the background. A later change drops it (marked failed), and so
    /// does a direct load already requested in this frame, which goes ahead: a direct load
    /// always wins over a background one.
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    /// The background load in progress, or null.
    const AsyncLoad* backgroundLoad() const { return background.get(); }
    /// The scene that replaces the current one at the end of this frame, if any.
    const std::optional<std::string>& pendingScene() const { return pending; }
    /// Reads the current scene's file again at the end of this frame and puts it in place of
    /// the scene, keeping the store and the objects that survive loads, so a scene can be
    /// edited while the game runs. Templates are read again too. A file with errors is
    /// refused and the scene in play stays.
    void reloadScene();
    /// True when the scene in play is to be read again at the end of this frame.
    bool reloadPending() const { return reloading; }
    /// Loads `name` from the build list at once (start-up); false with errors logged.
    bool loadNow(std::string_view name);
    /// Loads a scene file by path at once (tools and tests); false with errors logged.
    bool loadFileNow(const std::filesystem::path& file);

    /// Calls `listener` after each scene's objects are created, while `owner` lives.
    void onSceneLoaded(Handle owner, std::function<void(const std::string& scene)> listener);

    /// The root of template `name`, loaded on first use; null with `error` set on failure.
    GameObject* templateRoot(std::string_view name, std::string& error);
    /// Reads a scene file and reports its errors without touching the world.
    DataErrors check(const std::filesystem::path& file);
    /// Reads a template and reports its errors.
    DataErrors checkTemplate(std::string_view name);

    /// Paces background loads by frames rather than by the clock: the file is read in the
    /// frame and the build takes a fixed share of each, so a headless run ends the same way
    /// on any machine.
    void paceByFrames(bool byFrames) { framePaced = byFrames; }
    /// Runs the scene change due at the end of the frame.
    void applyPending();

    /// The most objects one scene load may make, templates placed inside it counted: a scene
    /// many times larger than the game's largest, well short of what would exhaust memory.
    static constexpr std::size_t maxObjectsPerLoad = 100000;
    /// How deep templates may place templates.
    static constexpr std::size_t maxTemplateDepth = 32;

private:
    struct Listener {
        Handle owner;
        std::function<void(const std::string&)> call;
    };

    struct BackgroundRead;
    using TemplateMap = std::map<std::string, std::vector<std::unique_ptr<GameObject>>, std::less<>>;

    std::optional<LoadedScene> read(const std::filesystem::path& file);
    /// Builds a file read for a scene; errors are logged and the scene refused.
    std::optional<LoadedScene> buildFile(const SceneFile& file);
    SceneLoader loader();
    void startBackgroundRead(const std::filesystem::path& file);
    std::optional<LoadedScene> buildObjects(const nlohmann::json& scene, const std::filesystem::path& file);
    void advanceBackground();
    void dropBackground();
    bool knows(std::string_view name) const;
    void replace(LoadedScene scene, const std::string& name, const std::filesystem::path& file);
    void reloadNow();
    /// The objects `objects` make once every template they place is copied, counted up to
    /// just past maxObjectsPerLoad.
    std::size_t objectsPlaced(const std::vector<std::unique_ptr<GameObject>>& objects) const;
    /// False, with an error for `source`, when a scene or template would make more objects
    /// than one load may.
    bool withinObjectLimit(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& source,
                           DataErrors& errors) const;
    void forgetTemplates(const TemplateMap& forgotten);

    ObjectHost& world;
    std::filesystem::path scenesFolder;
    std::vector<std::string> build;
    std::string active;
    std::filesystem::path activeFile;
    bool reloading = false;
    std::optional<std::string> pending;
    std::shared_ptr<AsyncLoad> background;
    std::unique_ptr<BackgroundRead> backgroundRead;
    bool readDone = false;
    std::unique_ptr<SceneBuilder> backgroundBuild;
    /// A background file the fast reader refused but the full one parsed.
    std::optional<nlohmann::json> backgroundFile;
    /// Kept from load to load, so its buffers are reused rather than freed inside a load.
    SceneFile sceneFile;
    std::optional<LoadedScene> prepared;
    std::vector<Listener> listeners;
    TemplateMap templates;
    /// For each template root read, the objects one copy of it makes.
    std::unordered_map<const GameObject*, std::size_t> templateSizes;
    // Templates read before a reload: survivors may still point at them.
    std::vector<TemplateMap> retiredTemplates;
    std::set<std::string, std::less<>> templatesLoading;
    /// The templates that failed during the load in progress, with their errors.
    std::map<std::string, std::string, std::less<>> failedTemplates;
    bool replacing = false;
    bool framePaced = false;
};

} // namespace hari
