/*
 * Measures the model files of a folder against limits read from a JSON table, and gathers the
 * faults as lines of text instead of stopping at the first. The table's kinds are turned into
 * limits, then each model is matched to its kind by file name, loaded and measured. A last pass
 * goes the other way, from the names in the table to the files. The helpers append to the one list
 * of errors, so its order follows these steps.
 */
#include "app/ModelBudgets.h"

#include "engine/core/JsonFile.h"
#include "engine/render/GltfReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace hari::app {

namespace {

// A limit of -1 means that nothing is checked. Triangles need no such mark, because readKinds
// refuses a kind without them.
struct Budget {
    long triangles = 0;
    long textures = -1;
    long textureSize = -1;
};

const std::string tableName = "budgets.json";

bool isModelFile(const std::filesystem::path& file) {
    return file.extension() == ".glb" || file.extension() == ".gltf";
}

std::vector<std::filesystem::path> modelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, and the files are sorted since a directory is listed in no set
    // order.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && isModelFile(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A limit the table gives as a whole number above zero; `fallback` when it gives none.
std::optional<long> limit(const nlohmann::json& kind, const char* key, long fallback, std::string& fault) {
    // A missing key is no fault. An empty result always comes with a text in fault, which the
    // caller relies on.
    if (!kind.contains(key))
        return fallback;
    // Zero is accepted and differs from -1: a kind with 0 textures allows no colour map at all.
    if (!kind[key].is_number_integer() || kind[key].get<long>() < 0) {
        fault = std::string("'") + key + "' must be a whole number, 0 or more";
        return std::nullopt;
    }
    return kind[key].get<long>();
}

// Each kind's limits; a kind the table cannot give whole is reported and left out.
std::map<std::string, Budget> readKinds(const nlohmann::json& table, std::vector<std::string>& errors) {
    std::map<std::string, Budget> kinds;
    if (!table.contains("kinds") || !table["kinds"].is_object()) {
        errors.push_back("assets/models/" + tableName + ": 'kinds' must be an object");
        return kinds;
    }
    for (const auto& [name, kind] : table["kinds"].items()) {
        std::string fault = kind.is_object() && kind.contains("triangles") ? "" : "must be an object with 'triangles'";
        Budget b;
        if (fault.empty()) {
            // Each limit is read only while fault is empty, so the first fault is the one
            // reported. If it is still empty after the third, all three hold values and can be
            // dereferenced.
            const std::optional<long> triangles = limit(kind, "triangles", 0, fault);
            const std::optional<long> textures = fault.empty() ? limit(kind, "textures", -1, fault) : std::nullopt;
            const std::optional<long> size = fault.empty() ? limit(kind, "textureSize", -1, fault) : std::nullopt;
            if (fault.empty())
                b = {*triangles, *textures, *size};
        }
        if (!fault.empty())
            errors.push_back("assets/models/" + tableName + ": kind '" + name + "': " + fault);
        else
            kinds[name] = b;
    }
    return kinds;
}

void checkTextures(const Model& model, const Budget& budget, const std::string& where, const std::string& kind,
                   std::vector<std::string>& errors) {
    // A set, because materials may share an image: three materials with images 0, 0 and 2 count as
    // two textures. A negative index is passed over.
    std::set<int> maps;
    for (const ModelMaterial& m : model.materials)
        if (m.image >= 0)
            maps.insert(m.image);
    if (budget.textures >= 0 && static_cast<long>(maps.size()) > budget.textures)
        errors.push_back(where + ": " + std::to_string(maps.size()) + " textures, over the " + kind + " budget of " +
                         std::to_string(budget.textures));
    if (budget.textureSize < 0)
        return;
    for (int index : maps) {
        const ModelImage& image = model.images[static_cast<std::size_t>(index)];
        // The longer side decides, so 2048x512 breaks a limit of 1024, while 1024x1024 just meets
        // it.
        if (std::max(image.width, image.height) > budget.textureSize)
            errors.push_back(where + ": colour map " + std::to_string(index) + " is " + std::to_string(image.width) +
                             "x" + std::to_string(image.height) + ", over the " + kind + " budget of " +
                             std::to_string(budget.textureSize) + " a side");
    }
}

} // namespace

std::vector<std::string> checkModelBudgets(const std::filesystem::path& models) {
    std::vector<std::string> errors;
    const std::filesystem::path tablePath = models / tableName;
    if (!std::filesystem::is_regular_file(tablePath))
        return errors;
    DataErrors unreadable;
    const std::optional<nlohmann::json> table = readJsonFile(tablePath, unreadable);
    if (!table || !table->is_object()) {
        errors.push_back("assets/models/" + tableName + ": not a JSON object");
        return errors;
    }
    const std::map<std::string, Budget> kinds = readKinds(*table, errors);
    const nlohmann::json none = nlohmann::json::object();
    // Without a usable 'models' object the empty one stands in, so each model is reported as
    // having no kind. It is a named variable because listed is a reference and needs it to stay
    // alive.
    const nlohmann::json& listed =
        table->contains("models") && (*table)["models"].is_object() ? (*table)["models"] : none;
    for (const std::filesystem::path& file : modelFiles(models)) {
        const std::string name = file.filename().string();
        const std::string where = "assets/models/" + name;
        if (!listed.contains(name) || !listed[name].is_string()) {
            errors.push_back(where + ": has no budget kind in " + tableName);
            continue;
        }
        const std::string kind = listed[name].get<std::string>();
        auto budget = kinds.find(kind);
        // A kind that readKinds left out as faulty ends up here too, so one bad kind gives its own
        // line and another for each model that names it.
        if (budget == kinds.end()) {
            errors.push_back(where + ": budget kind '" + kind + "' is not in " + tableName + "'s 'kinds'");
            continue;
        }
        std::string fault;
        const std::shared_ptr<const Model> model = readGltf(file, fault);
        if (!model) {
            // The scene check reports an unreadable model that a scene names, with its field.
            errors.push_back(where + ": " + fault);
            continue;
        }
        const long triangles = static_cast<long>(model->triangleCount());
        // A model exactly at its limit passes.
        if (triangles > budget->second.triangles)
            errors.push_back(where + ": " + std::to_string(triangles) + " triangles, over the " + kind + " budget of " +
                             std::to_string(budget->second.triangles));
        checkTextures(*model, budget->second, where, kind, errors);
    }
    // Catches entries whose file was renamed or removed, which the loop over the files cannot see.
    for (const auto& [name, kind] : listed.items())
        if (!std::filesystem::is_regular_file(models / name))
            errors.push_back("assets/models/" + tableName + ": '" + name + "' is not a model in the folder");
    return errors;
}

} // namespace hari::app
