#pragma once

#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hari {

class SceneBuilder;
class SceneFile;
class ObjectHost;

/// A scene read and checked but not yet in the world.
struct LoadedScene {
    std::vector<std::unique_ptr<GameObject>> objects;
    RenderSettings render;
};

/// Turns scene JSON into objects built outside the world. Any error refuses the whole scene:
/// nothing is returned and every error, with the file, the object id and the field, is added
/// to `errors` for the caller to log.
class SceneLoader {
public:
    /// Finds the root of a template by name; null with `error` set when it cannot.
    using TemplateFinder = std::function<GameObject*(std::string_view name, std::string& error)>;

    SceneLoader(ObjectHost& world, TemplateFinder templates);

    /// Reads a scene file.
    std::optional<LoadedScene> loadFile(const std::filesystem::path& file, DataErrors& errors);
    /// Builds the scene of a file already read (and parsed, on the fast path); errors name the
    /// file. Ids of a template's objects get `idPrefix` in front.
    std::optional<LoadedScene> load(const SceneFile& file, DataErrors& errors, const std::string& idPrefix = {});
    /// A builder of parsed files a slice at a time (background loads); a file it does not
    /// take goes through load() for its errors.
    std::unique_ptr<SceneBuilder> builder(const std::string& source) const;
    /// Reads a scene from parsed JSON; `source` names it in errors. Ids of a template's objects
    /// get `idPrefix` in front.
    std::optional<LoadedScene> loadJson(const nlohmann::json& scene, const std::string& source, DataErrors& errors,
                                        const std::string& idPrefix = {});

private:
    /// Reads a scene's render settings the full way; false on any fault.
    bool readRender(const nlohmann::json& render, const std::string& source, RenderSettings& out) const;

    ObjectHost& world;
    TemplateFinder templates;
};

} // namespace hari
