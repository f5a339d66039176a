/*
 * Loads a scene file, first by the fast SceneBuilder and, where that gives nothing, by a full
 * reading of the JSON that reports the faults it finds. Reader does the full reading in passes
 * over one list of entries: objects, parents, components, then fields and checks. The passes go by
 * index, entry i belonging to object i, and share the id index, the map from JSON part to
 * component and the failed flag. A scene is returned only when no pass failed. The fast path's
 * render settings come back through readRender(), which runs a Reader on a small scene made for
 * it.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace hari {

using nlohmann::json;

namespace {

// Reads one scene: byId, made and failed are not reset, so a second scene needs a new Reader. It
// also answers the field readers' questions about objects, templates and assets.
class Reader final : public LoadContext {
public:
    Reader(ObjectHost& world, const SceneLoader::TemplateFinder& templates, std::string source, std::string prefix,
           DataErrors& errors)
        : world(world), templates(templates), source(std::move(source)), prefix(std::move(prefix)), errors(errors) {}

    // Finds objects by the id in the file, not the prefixed one. An object whose id is missing or
    // already taken is not in the index.
    GameObject* object(std::string_view id) override {
        auto it = byId.find(std::string(id));
        return it == byId.end() ? nullptr : it->second;
    }

    GameObject* templateRoot(std::string_view name, std::string& error) override { return templates(name, error); }

    bool hasAsset(AssetKind kind, std::string_view name) override { return world.services().assets.has(kind, name); }

    std::optional<LoadedScene> read(const json& scene) {
        if (!scene.is_object()) {
            errors.add(source, "expected an object with \"objects\"");
            return std::nullopt;
        }
        for (const auto& [key, value] : scene.items())
            if (key != "objects" && key != "render")
                fail("", key, "unknown field");
        if (!scene.contains("objects")) {
            errors.add(source, "expected an object with \"objects\"");
            return std::nullopt;
        }
        LoadedScene loaded;
        if (scene.contains("render"))
            readRender(scene["render"], loaded.render);
        const json& entries = scene["objects"];
        if (!entries.is_array()) {
            fail("", "objects", "expected an array");
            return std::nullopt;
        }
        // Every pass runs even after an error, so one check reports all of a file's faults.
        createObjects(entries, loaded.objects);
        linkParents(entries, loaded.objects);
        addComponents(entries, loaded.objects);
        readFields(entries);
        // Asks the Reader's own flag and not `errors`, which may hold faults added before this
        // read. The objects made so far are destroyed with `loaded`.
        if (failed)
            return std::nullopt;
        return loaded;
    }

private:
    // An empty id stands for the scene as a whole; otherwise the fault is placed at, say, object
    // 'door'.
    void fail(const std::string& id, const std::string& field, const std::string& message) {
        errors.add(source, id.empty() ? std::string() : "object '" + id + "'", field, message);
        failed = true;
    }

    // The codec for T returns an empty string on success and a message otherwise, which becomes a
    // fault at this id and field.
    template <typename T>
    void readValue(const json& v, T& out, const std::string& id, const std::string& field) {
        std::string error = FieldCodec<T>::read(v, out, *this);
        if (!error.empty())
            fail(id, field, error);
    }

    // Settings the file leaves out keep the values RenderSettings starts with.
    void readRender(const json& render, RenderSettings& out) {
        if (!render.is_object())
            return fail("", "render", "expected an object");
        for (const auto& [key, v] : render.items()) {
            if (key == "fog")
                readFog(v, out.fog);
            else if (key == "ambient")
                readValue(v, out.ambient, "", "render.ambient");
            else if (key == "sky")
                readValue(v, out.sky, "", "render.sky");
            else
                fail("", "render." + key, "unknown field");
        }
    }

    void readFog(const json& fog, RenderSettings::Fog& out) {
        if (!fog.is_object())
            return fail("", "render.fog", "expected an object");
        for (const auto& [key, v] : fog.items()) {
            const std::string field = "render.fog." + key;
            if (key == "enabled")
                readValue(v, out.enabled, "", field);
            else if (key == "mode")
                readValue(v, out.mode, "", field);
            else if (key == "color")
                readValue(v, out.color, "", field);
            else if (key == "density")
                readValue(v, out.density, "", field);
            else if (key == "start")
                readValue(v, out.start, "", field);
            else if (key == "end")
                readValue(v, out.end, "", field);
            else
                fail("", field, "unknown field");
        }
    }

    // An entry without a string id is known by its index, "[2]" for the third. The passes use this
    // same name, so their faults point to one object.
    std::string idOf(const json& entry, std::size_t index) const {
        if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
            return entry["id"].get<std::string>();
        return "[" + std::to_string(index) + "]";
    }

    void createObjects(const json& entries, std::vector<std::unique_ptr<GameObject>>& objects) {
        static const std::set<std::string> known{
            "id",       "name",  "tag",        "active", "parent",           "position",
            "rotation", "scale", "components", "anchor", "anchoredPosition", "size"};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const json& entry = entries[i];
            const std::string id = idOf(entry, i);
            auto object = std::make_unique<GameObject>(world, id);
            // An object is made even for an entry that is refused below, so that objects[i] stays
            // the object of entries[i] in the later passes.
            objects.push_back(std::move(object));
            GameObject& o = *objects.back();
            if (!entry.is_object()) {
                fail(id, "", "expected an object");
                continue;
            }
            for (const auto& [key, v] : entry.items())
                if (!known.contains(key))
                    fail(id, key, "unknown field");
            if (entry.contains("id")) {
                // emplace() keeps the first object of a duplicated id, so later references go to
                // that one while the second is reported.
                if (!entry["id"].is_string() || entry["id"].get<std::string>().empty())
                    fail(id, "id", "expected a non-empty string");
                else if (!byId.emplace(id, &o).second)
                    fail(id, "id", "duplicate id");
            }
            // byId holds the id before the prefix goes on. With prefix "door", object 0 becomes
            // "door" and a later "handle" becomes "door/handle".
            o.id = prefix.empty() ? id : (i == 0 ? prefix : prefix + "/" + id);
            if (entry.contains("name"))
                readValue(entry["name"], o.name, id, "name");
            if (entry.contains("tag"))
                readValue(entry["tag"], o.tag, id, "tag");
            bool active = true;
            if (entry.contains("active"))
                readValue(entry["active"], active, id, "active");
            o.setActive(active);
            if (entry.contains("position"))
                readValue(entry["position"], o.localPosition, id, "position");
            if (entry.contains("rotation"))
                readValue(entry["rotation"], o.localRotation, id, "rotation");
            if (entry.contains("scale"))
                readValue(entry["scale"], o.localScale, id, "scale");
            for (const char* key : rectLayoutKeys)
                if (entry.contains(key))
                    if (std::string error = readRectField(key, entry[key], rectOf(o), *this); !error.empty())
                        fail(id, key, error);
        }
    }

    void linkParents(const json& entries, std::vector<std::unique_ptr<GameObject>>& objects) {
        std::unordered_map<GameObject*, GameObject*> parentOf;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].is_object() || !entries[i].contains("parent"))
                continue;
            const std::string id = idOf(entries[i], i);
            const json& p = entries[i]["parent"];
            if (!p.is_string()) {
                fail(id, "parent", "expected the id of another object");
                continue;
            }
            std::string target = p.get<std::string>();
            if (!target.empty() && target.front() == '#')
                target.erase(0, 1);
            GameObject* parent = object(target);
            if (!parent)
                fail(id, "parent", "no object with id '" + briefText(target) + "'");
            else
                parentOf[objects[i].get()] = parent;
        }
        // Follows parents up from each object. A chain without a loop has fewer steps than there
        // are objects, so going past that count proves a loop: two objects under each other reach
        // 3 steps, over 2, while a straight chain of three ends after 2.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* start = objects[i].get();
            std::size_t steps = 0;
            for (GameObject* at = start; parentOf.contains(at) && steps <= objects.size(); ++steps)
                at = parentOf[at];
            if (steps > objects.size())
                fail(idOf(entries[i], i), "parent", "the parent chain loops back to this object");
        }
        // A fault found earlier also stops the linking, as the scene will be thrown away; above
        // all, no loop may reach setParent().
        if (failed)
            return;
        for (auto& object : objects)
            if (auto it = parentOf.find(object.get()); it != parentOf.end())
                object->setParent(it->second, false);
    }

    void addComponents(const json& entries, std::vector<std::unique_ptr<GameObject>>& objects) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].is_object() || !entries[i].contains("components"))
                continue;
            const std::string id = idOf(entries[i], i);
            const json& list = entries[i]["components"];
            if (!list.is_array()) {
                fail(id, "components", "expected an array");
                continue;
            }
            for (std::size_t c = 0; c < list.size(); ++c) {
                const std::string where = "components[" + std::to_string(c) + "]";
                if (!list[c].is_object() || !list[c].contains("type") || !list[c]["type"].is_string()) {
                    fail(id, where, "expected an object with a \"type\"");
                    continue;
                }
                const std::string typeName = list[c]["type"].get<std::string>();
                const TypeInfo* type = types().find(typeName);
                if (!type || !type->create)
                    fail(id, where + ".type", "unknown component type '" + briefText(typeName) + "'");
                else
                    made[&list[c]] = &objects[i]->addComponent(*type);
            }
        }
    }

    void readFields(const json& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Malformed entries were reported by the earlier passes and are passed over quietly.
            if (!entries[i].is_object() || !entries[i].contains("components") || !entries[i]["components"].is_array())
                continue;
            const std::string id = idOf(entries[i], i);
            const json& list = entries[i]["components"];
            // Checks run once the whole object's fields are read, so one may ask another
            // component of its object (a clip named from the model beside it).
            std::vector<const Component*> clean;
            for (std::size_t c = 0; c < list.size(); ++c) {
                auto it = made.find(&list[c]);
                if (it == made.end())
                    continue;
                Component& part = *it->second;
                // The count before and after tells whether this component read cleanly: 3 before
                // and 4 after means one fault, and its checks are skipped.
                const std::size_t faultsBefore = errors.size();
                for (const auto& [key, v] : list[c].items()) {
                    if (key == "type")
                        continue;
                    const std::string field = part.type().name + "." + key;
                    const FieldInfo* info = part.type().field(key);
                    // A field the type declares as "enabled" is found first and takes the key;
                    // otherwise the key sets the component's own flag.
                    if (!info && key == "enabled") {
                        bool enabled = true;
                        readValue(v, enabled, id, field);
                        part.setEnabled(enabled);
                        continue;
                    }
                    if (!info) {
                        fail(id, field, "unknown field");
                        continue;
                    }
                    std::string error = info->read(part, v, *this);
                    if (!error.empty())
                        fail(id, field, error);
                }
                // Checks read fields together, so they only make sense once each one read cleanly.
                if (errors.size() == faultsBefore)
                    clean.push_back(&part);
            }
            // Runs per object, before the fields of later objects are read, so a check can count
            // on its own object alone.
            for (const Component* part : clean)
                runChecks(*part, id);
        }
    }

    // Each check names the field its fault is filed under, and the rest still run when one fails.
    void runChecks(const Component& part, const std::string& id) {
        for (const CheckInfo& check : part.type().checks)
            if (std::string error = check.run(part); !error.empty())
                fail(id, part.type().name + "." + check.field, error);
    }

    ObjectHost& world;
    const SceneLoader::TemplateFinder& templates;
    std::string source;
    std::string prefix;
    DataErrors& errors;
    std::unordered_map<std::string, GameObject*> byId;
    // Keyed by the address of the component's JSON, which lets readFields() find its component
    // again; the tree must not change or move during the read. Parts that could not be made are
    // missing here.
    std::unordered_map<const json*, Component*> made;
    bool failed = false;
};

} // namespace

SceneLoader::SceneLoader(ObjectHost& world, TemplateFinder templates) : world(world), templates(std::move(templates)) {}

std::optional<LoadedScene> SceneLoader::loadFile(const std::filesystem::path& file, DataErrors& errors) {
    SceneFile scene;
    if (!scene.read(file, errors))
        return std::nullopt;
    // The result may be ignored: load() asks parsed() and takes the full way when it is false.
    scene.parse();
    return load(scene, errors);
}

std::optional<LoadedScene> SceneLoader::load(const SceneFile& file, DataErrors& errors, const std::string& idPrefix) {
    const std::string source = file.path().string();
    // Faults met by the builder leave no trace in `errors`, so the full reading below reports them
    // once. The prefix goes to both ways, so ids come out the same.
    if (file.parsed())
        if (std::optional<LoadedScene> scene = builder(source)->build(file, idPrefix))
            return scene;
    // Whatever the fast path did not take is read the full way, which names each fault.
    std::optional<json> scene = parseJsonText(file.text(), source, errors);
    if (!scene)
        return std::nullopt;
    return loadJson(*scene, source, errors, idPrefix);
}

// The callback keeps its own copies of this loader and of the source name, so the SceneBuilder may
// outlive the loader; the world is held by reference and must outlive both.
std::unique_ptr<SceneBuilder> SceneLoader::builder(const std::string& source) const {
    return std::make_unique<SceneBuilder>(world, templates,
                                          [loader = *this, source](const json& render, RenderSettings& out) {
                                              return loader.readRender(render, source, out);
                                          });
}

// The render settings are few; the full reader takes them, so they read the same either way.
bool SceneLoader::readRender(const json& render, const std::string& source, RenderSettings& out) const {
    // Faults go to a list that is dropped: a false result makes the builder give up, and the full
    // reading is left to report them.
    DataErrors faults;
    Reader reader(world, templates, source, {}, faults);
    // An empty object list makes this a complete scene, so unknown or wrong settings are judged by
    // the same code as in a full read. The braces hold two pairs that start with a string, which
    // nlohmann turns into an object.
    std::optional<LoadedScene> settings = reader.read(json{{"render", render}, {"objects", json::array()}});
    // `out` changes only on success.
    if (settings)
        out = settings->render;
    return settings.has_value();
}

std::optional<LoadedScene> SceneLoader::loadJson(const json& scene, const std::string& source, DataErrors& errors,
                                                 const std::string& idPrefix) {
    Reader reader(world, templates, source, idPrefix, errors);
    return reader.read(scene);
}

} // namespace hari
