#pragma once

#include "engine/core/HookRun.h"
#include "engine/core/Message.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hari {

/// Declared by the asset library; reading a field only names the kind.
enum class AssetKind;
class Component;
class GameObject;
class Object;
template <typename T>
class TypeBuilder;

/// Resolves the references a scene file makes while its fields are read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object with scene id `id` ("#id" in the file), or null.
    virtual GameObject* object(std::string_view id) = 0;
    /// The root of template `name` ("@name" in the file); on failure null with `error` set.
    virtual GameObject* templateRoot(std::string_view name, std::string& error) = 0;
    /// True when an asset of `kind` named `name` is declared.
    virtual bool hasAsset(AssetKind kind, std::string_view name) = 0;
};

/// Originals to their copies while a hierarchy is cloned; references to an original inside
/// the copied hierarchy are redirected to its copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// One described field of a component class.
struct FieldInfo {
    std::string name;
    /// Reads a JSON value into the field; returns an error text, empty on success.
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

/// A check of a component's fields taken together, run once a scene file has set them all.
struct CheckInfo {
    /// The field a fault is reported under.
    std::string field;
    /// Returns the fault, empty when the component is well formed.
    std::function<std::string(const Component&)> run;
};

/// One operation that can be called by name (messages, buttons, delayed calls, the timeline).
struct OperationInfo {
    MessageId name;
    /// The kinds of its parameters, in order; empty for none.
    std::vector<ArgKind> kinds;
    /// Calls the operation; the arguments must already have the kinds it takes.
    std::function<void(Component&, const Args&)> call;
};

/// What the engine knows of a component class: how to make one, its fields and operations,
/// and which per-frame hooks it has.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<CheckInfo> checks;
    bool hasUpdate = false;
    bool hasPhysicsStep = false;
    bool hasAfterUpdate = false;
    bool hasGui = false;
    /// How a pass runs the hooks above over a stretch of components of this class; set by
    /// typeOf for every class components can be made as.
    HookRun updateRun = nullptr;
    HookRun physicsStepRun = nullptr;
    HookRun afterUpdateRun = nullptr;
    /// Added by the engine on its own, never named by scene files; the dump leaves it out of
    /// the component list.
    bool internal = false;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(MessageId operationName) const {
        for (const OperationInfo& op : operations)
            if (op.name == operationName)
                return &op;
        return nullptr;
    }
};

/// The description of T, built on first use from T::describe when it has one.
template <typename T>
TypeInfo& typeOf();

/// Every component class that scene files can name.
class TypeRegistry {
public:
    /// Registers T under `name`, the name scene files use.
    template <typename T>
    void add(std::string name) {
        TypeInfo& info = typeOf<T>();
        info.name = name;
        byName[std::move(name)] = &info;
    }
    const TypeInfo* find(std::string_view name) const;
    /// Registered names in alphabetical order.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, TypeInfo*> byName;
};

/// The process-wide registry.
TypeRegistry& types();

} // namespace hari
