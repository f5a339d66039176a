#include "app/Validator.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace hari::app {

namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int validateScenes(const std::filesystem::path& folder, const std::filesystem::path& assets) {
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "hari: %s is not a folder\n", folder.string().c_str());
        return 2;
    }
    log::setEcho(false);
    World world;
    std::vector<std::string> errors;
    // The asset and build-list loaders log their faults themselves.
    if (!world.loadAssets(assets) || !world.scenes().setFolder(folder))
        for (const log::Entry& e : log::entries())
            errors.push_back(e.text);
    int scenes = 0;
    for (const auto& file : jsonFiles(folder)) {
        if (file.filename() == "build.json")
            continue;
        ++scenes;
        for (std::string& e : world.scenes().check(file).lines())
            errors.push_back(std::move(e));
    }
    int templates = 0;
    for (const auto& file : jsonFiles(folder / "templates")) {
        ++templates;
        for (std::string& e : world.scenes().checkTemplate(file.stem().string()).lines())
            errors.push_back(std::move(e));
    }
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "hari: %zu error(s) in %s\n", errors.size(), folder.string().c_str());
        return 1;
    }
    std::printf("%d scene(s) and %d template(s) in %s are valid\n", scenes, templates, folder.string().c_str());
    return 0;
}

} // namespace hari::app
