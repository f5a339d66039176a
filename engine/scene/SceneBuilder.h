#pragma once

#include "engine/scene/SceneLoader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hari {

class SceneFile;
class ObjectHost;

/// Builds a scene straight from a parsed SceneFile, without the JSON tree the full reader
/// makes of it. It takes only files that load cleanly: at the first fault of any kind, or
/// anything it is not sure reads the same (a key given twice), it gives up and returns
/// nothing, and the loader reads the file the full way, which names every fault.
class SceneBuilder {
public:
    /// Reads a scene's "render" object through the full reader; false on any fault.
    using RenderReader = std::function<bool(const nlohmann::json& render, RenderSettings& out)>;

    SceneBuilder(ObjectHost& world, SceneLoader::TemplateFinder templates, RenderReader readRender);
    ~SceneBuilder();

    /// The scene of `file`, which must be parsed; ids of a template's objects get `idPrefix`.
    std::optional<LoadedScene> build(const SceneFile& file, const std::string& idPrefix = {});

    /// Starts building `file` a slice at a time (a background load); false when the fast path
    /// does not take it. The file must stay, unchanged, until the build is done or dropped.
    bool begin(const SceneFile& file, const std::string& idPrefix = {});
    enum class Step { Working, Done, Failed };
    /// Builds on until `deadline` or until `items` objects, components or fields more are
    /// built, whichever comes first, and Working while some is left.
    Step advance(std::chrono::steady_clock::time_point deadline, std::size_t items = SIZE_MAX);
    /// How far the build begun has come, 0 to 1.
    float progress() const;
    /// The scene built, once advance() said Done.
    LoadedScene take();

private:
    class Builder;

    ObjectHost& world;
    SceneLoader::TemplateFinder templates;
    RenderReader readRender;
    std::unique_ptr<Builder> builder;
};

} // namespace hari
