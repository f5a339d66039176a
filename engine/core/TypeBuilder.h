#pragma once

#include "engine/core/ArgCodec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <cassert>
#include <concepts>
#include <type_traits>
#include <utility>

namespace hari {

class Component;
class GameObject;

namespace detail {
/// Starts a sequence returned by an operation called by name.
void startRoutine(Component& owner, Routine routine);

template <typename A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>)
        return ArgKind::Object;
    else if constexpr (std::is_same_v<D, math::Color>)
        return ArgKind::Color;
    else if constexpr (std::is_same_v<D, math::Vec3>)
        return ArgKind::Vector;
    else
        static_assert(sizeof(D) == 0, "operations take ints, floats, bools, strings, objects, colours or vectors");
}

template <typename A>
decltype(auto) argValue(const Arg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, GameObject*>)
        return std::get<Ref<GameObject>>(arg).get();
    else
        return std::get<D>(arg);
}

/// Calls `method` on `self` with the arguments unpacked in order.
template <typename R, typename T, typename C, typename... A, std::size_t... I>
R callWith(T& self, R (C::*method)(A...), [[maybe_unused]] const Args& args, std::index_sequence<I...>) {
    return (self.*method)(argValue<A>(args[I])...);
}
} // namespace detail

/// What a component class's `static void describe(TypeBuilder<T>& t)` uses to list, once,
/// what the engine may know of it: the fields scene files set and the dump shows (`field`),
/// run-time state the dump shows but no file sets (`view`), checks of the fields taken
/// together (`check`) and the operations callable by name (`operation`). The scene loader,
/// messages, buttons, delayed calls, clip events, the input timeline, the state dump, clones
/// and the validator all work from that one description; a class without describe() has
/// none of it. Field and operation names are the names scene files use.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    /// A field that scene files set and the dump shows, under its own name.
    template <typename F, typename C>
    TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& v, LoadContext& context) {
            return FieldCodec<F>::read(v, static_cast<T&>(c).*member, context);
        };
        f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
        f.copy = [member](const Component& from, Component& to, const CloneMap& clones) {
            copyField(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, clones);
        };
        info.fields.push_back(std::move(f));
        return *this;
    }

    /// A member the dump shows but scene files cannot set (run-time state); clones start
    /// without it.
    template <typename F, typename C>
    TypeBuilder& view(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return view(std::move(name), [member](const T& c) { return FieldCodec<F>::write(c.*member); });
    }

    /// A value the dump shows but scene files cannot set (run-time state), computed by `show`;
    /// clones start without it.
    template <typename Fn>
    requires std::invocable<Fn, const T&> TypeBuilder& view(std::string name, Fn show) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [](Component&, const nlohmann::json&, LoadContext&) {
            return std::string("is run-time state and cannot be set");
        };
        f.write = [show](const Component& c) { return nlohmann::json(show(static_cast<const T&>(c))); };
        f.copy = [](const Component&, Component&, const CloneMap&) {};
        info.fields.push_back(std::move(f));
        return *this;
    }

    /// Marks the class as one the engine adds on its own (see TypeInfo::internal).
    TypeBuilder& internal() {
        info.internal = true;
        return *this;
    }

    /// A check run after a scene file has set every field; a non-empty result is a load
    /// error reported under `field`.
    template <typename Fn>
    TypeBuilder& check(std::string field, Fn test) {
        info.checks.push_back(
            {std::move(field), [test](const Component& c) -> std::string { return test(static_cast<const T&>(c)); }});
        return *this;
    }

    /// An operation callable by name (messages, buttons, delayed calls, clip events, the
    /// timeline), taking any number of ints, floats, bools, strings, objects, colours and
    /// vectors. An operation that returns a Routine starts it.
    template <typename R, typename C, typename... A>
    TypeBuilder& operation(const std::string& name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op;
        op.name = MessageId(name);
        op.kinds = {detail::argKindOf<A>()...};
        op.call = [method](Component& c, const Args& args) {
            assert(args.size() == sizeof...(A) && "a call by name passes one argument per parameter");
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>)
                detail::startRoutine(c, detail::callWith(self, method, args, std::index_sequence_for<A...>()));
            else
                detail::callWith(self, method, args, std::index_sequence_for<A...>());
        };
        info.operations.push_back(std::move(op));
        return *this;
    }

private:
    TypeInfo& info;
};

template <typename T>
TypeInfo& typeOf() {
    static TypeInfo info = [] {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= Component::cacheLine, "components are allocated on one cache line's alignment");
        TypeInfo built;
        built.name = typeid(T).name();
        if constexpr (!std::is_abstract_v<T>)
            built.create = [] { return std::unique_ptr<Component>(new T()); };
        built.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        built.hasUpdate = !std::is_same_v<decltype(&T::onUpdate), decltype(&Component::onUpdate)>;
        built.hasPhysicsStep = !std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>;
        built.hasAfterUpdate = !std::is_same_v<decltype(&T::onAfterUpdate), decltype(&Component::onAfterUpdate)>;
        built.hasGui = !std::is_same_v<decltype(&T::onGui), decltype(&Component::onGui)>;
        built.updateRun = HookRuns::of<T, FrameHook::Update>();
        built.physicsStepRun = HookRuns::of<T, FrameHook::PhysicsStep>();
        built.afterUpdateRun = HookRuns::of<T, FrameHook::AfterUpdate>();
        if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
            TypeBuilder<T> builder(built);
            T::describe(builder);
        }
        return built;
    }();
    return info;
}

} // namespace hari
