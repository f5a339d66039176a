/*
 * Turns a parsed simdjson document into game objects with parents and components, giving up at the
 * first thing that does not read cleanly. begin() checks the top-level members and makes a
 * Builder; advance() runs its passes in slices: create objects, link parents, add components, read
 * fields, run checks. The passes share the entries, the id index and the list of components made,
 * and a cursor lets a slice resume where the last one stopped. Kept ids and members point into the
 * document, so it has to outlive the build. take() hands the objects over after Done.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// GCC reads simdjson's result pairs, inlined here, as used before they are set.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace hari {

namespace {

namespace dom = simdjson::dom;
using dom::element;
using dom::element_type;

/// The value nlohmann's parser makes of the same text: integers from 0 up unsigned, negative
/// ones signed, and the last of keys given twice.
nlohmann::json toJson(element v) {
    switch (v.type()) {
    case element_type::OBJECT: {
        nlohmann::json out = nlohmann::json::object();
        const dom::object members = v.get_object().value_unsafe();
        for (dom::key_value_pair member : members)
            out[std::string(member.key)] = toJson(member.value);
        return out;
    }
    case element_type::ARRAY: {
        nlohmann::json out = nlohmann::json::array();
        const dom::array items = v.get_array().value_unsafe();
        for (element item : items)
            out.push_back(toJson(item));
        return out;
    }
    case element_type::INT64: {
        const std::int64_t n = v.get_int64().value_unsafe();
        // simdjson gives INT64 to whatever fits one, so 5 arrives here and is stored unsigned
        // while -5 stays signed; UINT64 is left for values above the int64 range.
        return n >= 0 ? nlohmann::json(static_cast<std::uint64_t>(n)) : nlohmann::json(n);
    }
    case element_type::UINT64: return nlohmann::json(v.get_uint64().value_unsafe());
    case element_type::DOUBLE: return nlohmann::json(v.get_double().value_unsafe());
    case element_type::STRING: return nlohmann::json(std::string(v.get_string().value_unsafe()));
    case element_type::BOOL: return nlohmann::json(v.get_bool().value_unsafe());
    case element_type::NULL_VALUE: break;
    }
    return nullptr;
}

/// The keys an object entry may have, found by length first so a key costs one compare.
enum class Key { Id, Name, Tag, Active, Parent, Position, Rotation, Scale, Components, Anchor, AnchoredPosition, Size };
// The number of enumerators in Key. Their values index an array of this size and pick a bit in a
// 32-bit mask, so a new key has to raise it.
constexpr std::size_t keyCount = 12;

std::optional<Key> keyOf(std::string_view key) {
    switch (key.size()) {
    case 2:
        if (key == "id")
            return Key::Id;
        break;
    case 3:
        if (key == "tag")
            return Key::Tag;
        break;
    case 4:
        if (key == "name")
            return Key::Name;
        if (key == "size")
            return Key::Size;
        break;
    case 5:
        if (key == "scale")
            return Key::Scale;
        break;
    case 6:
        if (key == "active")
            return Key::Active;
        if (key == "parent")
            return Key::Parent;
        if (key == "anchor")
            return Key::Anchor;
        break;
    case 8:
        if (key == "position")
            return Key::Position;
        if (key == "rotation")
            return Key::Rotation;
        break;
    case 10:
        if (key == "components")
            return Key::Components;
        break;
    case 16:
        if (key == "anchoredPosition")
            return Key::AnchoredPosition;
        break;
    default: break;
    }
    return std::nullopt;
}

/// A 3-vector as FieldCodec reads one: three numbers, each within a float's range.
bool readVec3(element v, math::Vec3& out) {
    dom::array items;
    if (v.get_array().get(items) != simdjson::SUCCESS || items.size() != 3)
        return false;
    math::Vec3 result(1.0f);
    int i = 0;
    for (element item : items) {
        double d = 0.0;
        // get_double() takes integers too. A number such as 1e39 is a valid double but beyond
        // FLT_MAX, about 3.4e38, and is refused before the narrowing cast.
        if (item.get_double().get(d) != simdjson::SUCCESS || std::fabs(d) > FLT_MAX)
            return false;
        result[i++] = static_cast<float>(d);
    }
    out = result;
    return true;
}

using Clock = std::chrono::steady_clock;

} // namespace

// One build in progress, kept between calls to advance(). It is also the context that field
// readers ask for objects, templates and assets. A failed step leaves it half built, fit only to
// be dropped.
class SceneBuilder::Builder final : public LoadContext {
public:
    Builder(ObjectHost& world, const SceneLoader::TemplateFinder& templates, std::string prefix, dom::array list)
        : world(world), templates(templates), prefix(std::move(prefix)), next(list.begin()), last(list.end()),
          total(list.size()) {
        entries.reserve(total);
        loaded.objects.reserve(total);
        byId.reserve(total);
    }

    GameObject* object(std::string_view id) override {
        // Ids are looked up as the file writes them, without the prefix, so references inside a
        // template work whatever prefix its objects get.
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : entries[it->second].object;
    }

    GameObject* templateRoot(std::string_view name, std::string& error) override { return templates(name, error); }

    bool hasAsset(AssetKind kind, std::string_view name) override { return world.services().assets.has(kind, name); }

    LoadedScene loaded;

    // The passes of the full reader, each over every object before the next begins, so a
    // reference finds any object of the file and its components.
    Step advance(Clock::time_point deadline, std::size_t items) {
        // Counts the items of this call alone; where the build stands is kept in phase, next and
        // cursor.
        std::size_t done = 0;
        // Called after an item is finished, so a call builds at least one if any remain, even with
        // `items` 0 or a deadline gone by. The clock is read at items 16, 32 and so on, and not at
        // all with the max() deadline that build() passes.
        auto timeUp = [&] {
            ++done;
            return done >= items ||
                   (deadline != Clock::time_point::max() && done % 16 == 0 && Clock::now() >= deadline);
        };
        while (phase != Phase::Finished) {
            switch (phase) {
            case Phase::Objects:
                while (next != last) {
                    const element entry = *next;
                    ++next;
                    if (!createObject(entry))
                        return Step::Failed;
                    // Working may come back after the last entry too; the next call then finds the
                    // loop finished and goes on to the next phase.
                    if (timeUp())
                        return Step::Working;
                }
                phase = Phase::Parents;
                break;
            case Phase::Parents:
                // Linking needs all the objects and runs whole in one call, neither counted as
                // items nor cut short by the deadline.
                if (!linkParents())
                    return Step::Failed;
                phase = Phase::Components;
                cursor = 0;
                break;
            case Phase::Components:
                while (cursor < entries.size()) {
                    if (!addComponents(entries[cursor++]))
                        return Step::Failed;
                    if (timeUp())
                        return Step::Working;
                }
                phase = Phase::Fields;
                cursor = 0;
                break;
            case Phase::Fields:
                while (cursor < made.size()) {
                    if (!readFields(made[cursor].first, made[cursor].second))
                        return Step::Failed;
                    ++cursor;
                    if (timeUp())
                        return Step::Working;
                }
                phase = Phase::Checks;
                cursor = 0;
                break;
            case Phase::Checks:
                // After every field of the scene, so a check may ask another component of
                // its object (a clip named from the model beside it).
                while (cursor < made.size()) {
                    if (!passesChecks(made[cursor++].first))
                        return Step::Failed;
                    if (timeUp())
                        return Step::Working;
                }
                phase = Phase::Finished;
                break;
            case Phase::Finished: break;
            }
        }
        return Step::Done;
    }

    // Creating the objects is most of the work; the shares are rough, only for display.
    float progress() const {
        auto share = [](std::size_t part, std::size_t whole) {
            return whole == 0 ? 1.0f : static_cast<float>(part) / static_cast<float>(whole);
        };
        // Objects fill 0 to 0.5, components up to 0.7, fields up to 0.95 and checks the rest: 30
        // of 120 objects give 0.5 * 0.25 = 0.125. An empty pass counts as complete, which also
        // avoids dividing by zero.
        switch (phase) {
        case Phase::Objects: return 0.5f * share(entries.size(), total);
        case Phase::Parents: return 0.5f;
        case Phase::Components: return 0.5f + 0.2f * share(cursor, entries.size());
        case Phase::Fields: return 0.7f + 0.25f * share(cursor, made.size());
        case Phase::Checks: return 0.95f + 0.05f * share(cursor, made.size());
        case Phase::Finished: break;
        }
        return 1.0f;
    }

private:
    // What the later passes need of an object. `object` is owned by `loaded`; the two elements are
    // handles into the document and may be read only when their flag is set.
    struct Entry {
        GameObject* object = nullptr;
        element parent;
        element components;
        bool hasParent = false;
        bool hasComponents = false;
    };

    // Sorts the members into slots by key first and reads them in a fixed order after, so the
    // order of keys in the file does not matter.
    bool createObject(element entry) {
        std::vector<std::unique_ptr<GameObject>>& objects = loaded.objects;
        dom::object members;
        if (entry.get_object().get(members) != simdjson::SUCCESS)
            return false;
        std::array<element, keyCount> values;
        std::uint32_t seen = 0;
        for (dom::key_value_pair member : members) {
            const std::optional<Key> key = keyOf(member.key);
            if (!key)
                return false;
            // Tag is enumerator 2, so its bit is 4; a second "tag" finds that bit set and ends the
            // build.
            const auto bit = 1u << static_cast<unsigned>(*key);
            if (seen & bit)
                return false;
            seen |= bit;
            values[static_cast<std::size_t>(*key)] = member.value;
        }
        auto has = [seen](Key key) { return (seen & (1u << static_cast<unsigned>(key))) != 0; };
        auto value = [&values](Key key) { return values[static_cast<std::size_t>(key)]; };

        const std::size_t index = entries.size();
        std::string_view id;
        std::string unnamed;
        if (has(Key::Id)) {
            if (value(Key::Id).get_string().get(id) != simdjson::SUCCESS || id.empty())
                return false;
            if (!byId.emplace(id, index).second)
                return false;
        } else {
            // An object without an id is named by its index, "[3]" for the fourth, and stays out
            // of byId, so no reference can reach it. The string lives outside this branch because
            // `id` views it.
            unnamed = "[" + std::to_string(index) + "]";
            id = unnamed;
        }
        objects.push_back(std::make_unique<GameObject>(world, std::string(id)));
        GameObject& o = *objects.back();
        entries.push_back({&o, value(Key::Parent), value(Key::Components), has(Key::Parent), has(Key::Components)});
        // With prefix "door" the first object becomes "door" and a later one written as "handle"
        // becomes "door/handle".
        if (prefix.empty())
            o.id = std::string(id);
        else
            o.id = index == 0 ? prefix : prefix + "/" + std::string(id);

        std::string_view text;
        if (has(Key::Name)) {
            if (value(Key::Name).get_string().get(text) != simdjson::SUCCESS)
                return false;
            o.name = text;
        }
        if (has(Key::Tag)) {
            if (value(Key::Tag).get_string().get(text) != simdjson::SUCCESS)
                return false;
            o.tag = text;
        }
        if (has(Key::Active)) {
            bool active = true;
            if (value(Key::Active).get_bool().get(active) != simdjson::SUCCESS)
                return false;
            o.setActive(active);
        }
        if (has(Key::Position) && !readVec3(value(Key::Position), o.localPosition))
            return false;
        if (has(Key::Rotation)) {
            math::Vec3 euler;
            if (!readVec3(value(Key::Rotation), euler))
                return false;
            o.localRotation = math::fromEuler(euler);
        }
        if (has(Key::Scale) && !readVec3(value(Key::Scale), o.localScale))
            return false;
        // k picks the key here and its name in rectLayoutKeys, so both lists have to keep the same
        // order.
        constexpr std::array<Key, 3> rectKeys{Key::Anchor, Key::AnchoredPosition, Key::Size};
        // These go through the JSON reader shared with the full path; an empty string from it
        // means success. rectOf() is called here only for an object that has one of the keys.
        for (std::size_t k = 0; k < rectKeys.size(); ++k)
            if (has(rectKeys[k]) &&
                !readRectField(rectLayoutKeys[k], toJson(value(rectKeys[k])), rectOf(o), *this).empty())
                return false;
        return true;
    }

    // Resolves all parents to indices, then looks for loops, and links last, so setParent() does
    // not see a cycle.
    bool linkParents() {
        constexpr std::size_t none = SIZE_MAX;
        std::vector<std::size_t> parentOf(entries.size(), none);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].hasParent)
                continue;
            std::string_view target;
            if (entries[i].parent.get_string().get(target) != simdjson::SUCCESS)
                return false;
            // "#door" and "door" name the same parent. An empty name finds nothing, as empty ids
            // are refused.
            if (!target.empty() && target.front() == '#')
                target.remove_prefix(1);
            auto it = byId.find(target);
            if (it == byId.end())
                return false;
            parentOf[i] = it->second;
        }
        // Each chain is walked once: marked while walked, settled after. Meeting a mark of the
        // walk in progress is a loop.
        enum : std::uint8_t { unseen, walking, settled };
        std::vector<std::uint8_t> state(entries.size(), unseen);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // With 0 under 1 and 1 under 0, the walk marks 0, then 1, and comes back to 0 still
            // marked walking, which is the loop. A walk that ends at a settled object or past a
            // root is fine.
            std::size_t at = i;
            while (at != none && state[at] == unseen) {
                state[at] = walking;
                at = parentOf[at];
            }
            if (at != none && state[at] == walking)
                return false;
            // Walks the same chain again to settle it, so later walks stop there and the whole
            // search stays linear.
            for (at = i; at != none && state[at] == walking; at = parentOf[at])
                state[at] = settled;
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (parentOf[i] != none)
                entries[i].object->setParent(entries[parentOf[i]].object, false);
        return true;
    }

    bool addComponents(const Entry& entry) {
        if (!entry.hasComponents)
            return true;
        dom::array list;
        if (entry.components.get_array().get(list) != simdjson::SUCCESS)
            return false;
        for (element part : list) {
            dom::object members;
            std::string_view typeName;
            if (part.get_object().get(members) != simdjson::SUCCESS ||
                members["type"].get_string().get(typeName) != simdjson::SUCCESS)
                return false;
            // Files list the same few types over and over.
            if (!lastType || typeName != lastTypeName) {
                // The cache holds across objects. A name not found leaves lastType null, and the
                // build ends just below.
                lastType = types().find(typeName);
                lastTypeName = typeName;
            }
            if (!lastType || !lastType->create)
                return false;
            made.push_back({&entry.object->addComponent(*lastType), members});
        }
        return true;
    }

    bool readFields(Component* part, dom::object members) {
        const TypeInfo& type = part->type();
        // One flag per field, plus two: with three fields, slots 0 to 2 are theirs, 3 is "type"
        // and 4 is "enabled" or an unknown key. assign() clears the flags left by the previous
        // component and can reuse their memory.
        fieldsSet.assign(type.fields.size() + 2, false);
        for (dom::key_value_pair member : members) {
            const FieldInfo* info = type.field(member.key);
            // Slots past the fields: the type, then the enabled flag.
            const std::size_t slot = info                   ? static_cast<std::size_t>(info - type.fields.data())
                                     : member.key == "type" ? type.fields.size()
                                                            : type.fields.size() + 1;
            if (fieldsSet[slot])
                return false;
            fieldsSet[slot] = true;
            if (!info && member.key == "type")
                continue;
            // With "type" out of the way, "enabled" is the one key allowed that is no field; a
            // field declared under that name would come first.
            if (!info) {
                bool enabled = true;
                if (member.key != "enabled" || member.value.get_bool().get(enabled) != simdjson::SUCCESS)
                    return false;
                part->setEnabled(enabled);
                continue;
            }
            if (!info->read(*part, toJson(member.value), *this).empty())
                return false;
        }
        return true;
    }

    // A non-empty message is a failed check; the text is dropped, as only success matters to this
    // path.
    static bool passesChecks(const Component* part) {
        for (const CheckInfo& check : part->type().checks)
            if (!check.run(*part).empty())
                return false;
        return true;
    }

    enum class Phase { Objects, Parents, Components, Fields, Checks, Finished };

    ObjectHost& world;
    const SceneLoader::TemplateFinder& templates;
    const std::string prefix;
    dom::array::iterator next;
    dom::array::iterator last;
    std::size_t total;
    Phase phase = Phase::Objects;
    // Indexes entries during Components and made during Fields and Checks, and so starts again
    // from 0 for each of the three.
    std::size_t cursor = 0;
    std::vector<Entry> entries;
    // From the id as written in the file to the index in entries; the keys are views into the
    // document.
    std::unordered_map<std::string_view, std::size_t> byId;
    std::vector<std::pair<Component*, dom::object>> made;
    std::string_view lastTypeName;
    const TypeInfo* lastType = nullptr;
    std::vector<bool> fieldsSet;
};

SceneBuilder::SceneBuilder(ObjectHost& world, SceneLoader::TemplateFinder templates, RenderReader readRender)
    : world(world), templates(std::move(templates)), readRender(std::move(readRender)) {}

// Defined here because the unique_ptr needs the complete Builder to delete it.
SceneBuilder::~SceneBuilder() = default;

// Without a deadline or an item limit advance() returns Done or Failed, so one call is enough. A
// failed build takes its objects with it.
std::optional<LoadedScene> SceneBuilder::build(const SceneFile& file, const std::string& idPrefix) {
    if (!begin(file, idPrefix) || advance(Clock::time_point::max()) != Step::Done)
        return std::nullopt;
    return take();
}

bool SceneBuilder::begin(const SceneFile& file, const std::string& idPrefix) {
    // Drops whatever build was under way, even if this file is then refused.
    builder.reset();
    if (!file.parsed())
        return false;
    dom::object scene;
    if (file.document().root.get_object().get(scene) != simdjson::SUCCESS)
        return false;
    RenderSettings render;
    bool hasObjects = false, hasRender = false;
    dom::array list;
    for (dom::key_value_pair member : scene) {
        // A second "objects" or "render" fails its condition and falls through to the last branch,
        // which refuses it like an unknown key.
        if (member.key == "objects" && !hasObjects) {
            hasObjects = true;
            if (member.value.get_array().get(list) != simdjson::SUCCESS)
                return false;
        } else if (member.key == "render" && !hasRender) {
            hasRender = true;
            if (!readRender(toJson(member.value), render))
                return false;
        } else {
            return false;
        }
    }
    // A scene without its object list is the full reader's to report.
    if (!hasObjects)
        return false;
    builder = std::make_unique<Builder>(world, templates, idPrefix, list);
    builder->loaded.render = render;
    return true;
}

// After a failure the Builder is gone and later calls return Failed again; after Done it stays
// until take() or a new begin().
SceneBuilder::Step SceneBuilder::advance(std::chrono::steady_clock::time_point deadline, std::size_t items) {
    if (!builder)
        return Step::Failed;
    const Step step = builder->advance(deadline, items);
    if (step == Step::Failed)
        builder.reset();
    return step;
}

float SceneBuilder::progress() const { return builder ? builder->progress() : 0.0f; }

// Needs a Builder, so it may be called once per build that reached Done. Dropping the Builder
// afterwards leaves the objects alone, as `scene` owns them by then.
LoadedScene SceneBuilder::take() {
    LoadedScene scene = std::move(builder->loaded);
    builder.reset();
    return scene;
}

} // namespace hari
