#include "app/Validator.h"

#include "app/ModelBudgets.h"

#include "engine/World.h"
#include "engine/assets/PictureCheck.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/ModelCache.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hari::app {

namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            // A pipe or device named like a scene is listed too, for the check to refuse.
            if (!entry.is_directory() && entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool isString(const nlohmann::json& entry, const char* key) { return entry.contains(key) && entry[key].is_string(); }

// Calls `visit(label, component)` for every component entry of a scene or template file, read
// without creating anything; the label names the object as the scene check does, by its id or,
// without a usable one, by its place. The scene check itself reports a file that cannot be read.
template <typename Visit>
void forEachComponent(const std::filesystem::path& file, Visit visit) {
    DataErrors unreadable;
    const std::optional<nlohmann::json> scene = readJsonFile(file, unreadable);
    if (!scene || !scene->is_object() || !scene->contains("objects") || !(*scene)["objects"].is_array())
        return;
    const nlohmann::json& objects = (*scene)["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& object = objects[i];
        if (!object.is_object() || !object.contains("components") || !object["components"].is_array())
            continue;
        const std::string label = isString(object, "id") && !object["id"].get<std::string>().empty()
                                      ? object["id"].get<std::string>()
                                      : "[" + std::to_string(i) + "]";
        for (const nlohmann::json& component : object["components"])
            if (component.is_object())
                visit(label, component);
    }
}

// Scene checks read the files without creating components, so the models that ModelRenderers
// name are read here: a fault in one is reported like any field's.
void checkModels(const std::filesystem::path& file, const std::filesystem::path& assets, ModelCache& models,
                 std::vector<std::string>& errors) {
    forEachComponent(file, [&](const std::string& object, const nlohmann::json& component) {
        if (!isString(component, "type") || component["type"] != "ModelRenderer" || !isString(component, "model"))
            return;
        const std::string model = component["model"].get<std::string>();
        std::string fault = "must name a file in assets/models";
        if (isPlainName(model) && models.load(assets / "models" / model, fault))
            return;
        errors.push_back(file.filename().string() + ": object '" + object +
                         "', field 'ModelRenderer.model': assets/models/" + model + ": " + fault);
    });
}

// The renderer reads the pictures only when it first draws them; a run without a window never
// would, so they are decoded here. A picture whose header is already refused (by the material
// naming it) is not named twice.
void checkImages(const std::filesystem::path& assets, std::vector<std::string>& errors) {
    for (const char* folder : {"textures", "sprites"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder, error)) {
            if (entry.path().extension() != ".png")
                continue;
            const std::string name = std::string("assets/") + folder + "/" + entry.path().filename().string() + ": ";
            const bool reported = std::any_of(errors.begin(), errors.end(),
                                              [&](const std::string& e) { return e.find(name) != std::string::npos; });
            if (std::string fault = pictureFault(entry.path(), PictureRead::Whole); !fault.empty() && !reported)
                errors.push_back(name + fault);
        }
    }
}

// The component types a scene or template file names.
void collectTypes(const std::filesystem::path& file, std::set<std::string>& used) {
    forEachComponent(file, [&](const std::string&, const nlohmann::json& component) {
        if (isString(component, "type"))
            used.insert(component["type"].get<std::string>());
    });
}

std::vector<std::string> unusedComponentTypes(const std::set<std::string>& used) {
    std::vector<std::string> unused;
    for (const std::string& name : types().names())
        if (!used.contains(name))
            unused.push_back(name);
    return unused;
}

} // namespace

int validateScenes(const std::filesystem::path& folder, const std::filesystem::path& assets, bool strict) {
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "hari: %s is not a folder\n", folder.string().c_str());
        return 2;
    }
    log::setEcho(false);
    World world;
    std::vector<std::string> errors;
    // The asset, bindings and build-list loaders log their faults themselves. Each runs even
    // when another failed, so the scenes are checked against their own folder whatever else
    // is wrong.
    const bool assetsRead = world.loadAssets(assets);
    const bool bindingsRead = world.input.loadBindings(assets / "input.json");
    const bool folderRead = world.scenes().setFolder(folder);
    if (!assetsRead || !bindingsRead || !folderRead)
        for (const log::Entry& e : log::entries())
            errors.push_back(e.text);
    checkImages(assets, errors);
    for (std::string& e : checkModelBudgets(assets / "models"))
        errors.push_back(std::move(e));
    std::set<std::string> used;
    int scenes = 0;
    for (const auto& file : jsonFiles(folder)) {
        if (file.filename() == "build.json")
            continue;
        ++scenes;
        for (std::string& e : world.scenes().check(file).lines())
            errors.push_back(std::move(e));
        checkModels(file, assets, world.state<ModelCache>(), errors);
        collectTypes(file, used);
    }
    int templates = 0;
    for (const auto& file : jsonFiles(folder / "templates")) {
        ++templates;
        for (std::string& e : world.scenes().checkTemplate(file.stem().string()).lines())
            errors.push_back(std::move(e));
        checkModels(file, assets, world.state<ModelCache>(), errors);
        collectTypes(file, used);
    }
    // A registered component that no scene places is one a player never meets.
    const std::vector<std::string> unused = unusedComponentTypes(used);
    for (const std::string& name : unused)
        std::fprintf(stderr, "warning: component class '%s' is used by no scene or template\n", name.c_str());
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (strict && !unused.empty())
        std::fprintf(stderr, "hari: %zu component class(es) used by no scene or template in %s\n", unused.size(),
                     folder.string().c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "hari: %zu error(s) in %s\n", errors.size(), folder.string().c_str());
        return 1;
    }
    if (strict && !unused.empty())
        return 1;
    std::printf("%d scene(s) and %d template(s) in %s are valid\n", scenes, templates, folder.string().c_str());
    return 0;
}

} // namespace hari::app
