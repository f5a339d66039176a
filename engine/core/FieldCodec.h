/*
 * Defines, for each type a field may have, how it is read from JSON, written back and copied into
 * a clone. The primary template is only declared, so a field of a type without a specialisation
 * fails to compile. Each read returns an error text, empty on success, and assigns `out` only when
 * the whole value is good, so a failed read leaves the field as it was. Compound codecs call the
 * codec of their parts and put the position in front of the error. The LoadContext is used by
 * references alone; the others ignore it or pass it down.
 */
#pragma once

#include "engine/core/JsonNumber.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hari {

// Only declared here: work that needs their members goes through the detail functions below, which
// are defined in the source file.
class Component;
class GameObject;

namespace detail {
/// Scene id of an object as references write it ("#door", or "@Name" for a template).
std::string referenceText(const GameObject& object);
GameObject& ownerOf(const Component& component);
/// First component of `object` that `matches` accepts, or null.
Component* findComponent(const GameObject& object, bool (*matches)(const Component&));
/// Reads "#id" or "@Name" into an object; returns an error text, empty on success.
std::string readObject(const nlohmann::json& value, LoadContext& context, GameObject*& out);
} // namespace detail

/// Names of an enumeration's members, in value order from 0, for scene files and the dump.
/// Specialise with `static constexpr auto names = std::to_array<std::string_view>({...});` for
/// each enumeration a field uses; the table's size follows from its names.
template <typename E>
struct EnumNames;

// Declared ahead of its definition because the vector codec calls it for its elements.
template <typename T>
inline void copyField(const T& from, T& to, const CloneMap& clones);

/// How a field type is read from scene JSON, written to the dump and copied into a clone.
template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static std::string read(const nlohmann::json& v, int& out, LoadContext&) {
        constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // Tests the JSON type, not the value, so 2.0 is refused although it is integral.
        // 3000000000 passes this test and fails the range check after it.
        if (!v.is_number_integer())
            return "expected an integer";
        const std::optional<std::int64_t> n = integerWithin(v, lo, hi);
        if (!n)
            return v.dump() + " is out of the 32-bit range (" + integerRange(lo, hi) + ")";
        out = static_cast<int>(*n);
        return {};
    }
    static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static std::string read(const nlohmann::json& v, float& out, LoadContext&) {
        // Integers are accepted too, so a scene may write 2 for 2.0.
        if (!v.is_number())
            return "expected a number";
        const std::optional<float> f = floatWithin(v);
        if (!f)
            return v.dump() + " is beyond the range of a 32-bit float";
        out = *f;
        return {};
    }
    static nlohmann::json write(float v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static std::string read(const nlohmann::json& v, bool& out, LoadContext&) {
        if (!v.is_boolean())
            return "expected true or false";
        out = v.get<bool>();
        return {};
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const nlohmann::json& v, std::string& out, LoadContext&) {
        if (!v.is_string())
            return "expected a string";
        out = v.get<std::string>();
        return {};
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static std::string read(const nlohmann::json& v, Vec& out, LoadContext&) {
        // A colour may leave out its alpha.
        const bool rgb = N == 4 && v.is_array() && v.size() == 3;
        if (!v.is_array() || (v.size() != N && !rgb))
            return "expected an array of " + std::to_string(N) + " numbers";
        // Filled with ones so that a colour given as three numbers keeps 1 as its alpha: [1, 0, 0]
        // reads as (1, 0, 0, 1).
        Vec result(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Nothing comes back for a value that is no number as well as for one out of range, so
            // the error asks for the type again to tell the two apart.
            const std::optional<float> f = floatWithin(v[i]);
            if (!f)
                return v[i].is_number() ? v[i].dump() + " is beyond the range of a 32-bit float"
                                        : "expected an array of " + std::to_string(N) + " numbers";
            result[static_cast<int>(i)] = *f;
        }
        out = result;
        return {};
    }
    static nlohmann::json write(const Vec& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};

/// A 4×4 matrix as its four columns.
template <>
struct FieldCodec<glm::mat4> {
    static std::string read(const nlohmann::json& v, glm::mat4& out, LoadContext& context) {
        if (!v.is_array() || v.size() != 4)
            return "expected an array of 4 columns";
        // Both JSON and glm index by column first, so v[i] goes straight to result[i] without
        // transposing. A fault in the third column reads "column 2: ...".
        glm::mat4 result(1.0f);
        for (int i = 0; i < 4; ++i)
            if (std::string error = FieldCodec<math::Vec4>::read(v[static_cast<std::size_t>(i)], result[i], context);
                !error.empty())
                return "column " + std::to_string(i) + ": " + error;
        out = result;
        return {};
    }
    static nlohmann::json write(const glm::mat4& v) {
        nlohmann::json columns = nlohmann::json::array();
        for (int i = 0; i < 4; ++i)
            columns.push_back(FieldCodec<math::Vec4>::write(v[i]));
        return columns;
    }
};

// A rotation is stored in files as three Euler angles, not as the four numbers of the quaternion.
// read and write must use the matching pair fromEuler and toEuler, or saved rotations would change
// on loading.
template <>
struct FieldCodec<math::Quat> {
    static std::string read(const nlohmann::json& v, math::Quat& out, LoadContext& c) {
        math::Vec3 euler;
        std::string error = FieldCodec<math::Vec3>::read(v, euler, c);
        if (error.empty())
            out = math::fromEuler(euler);
        return error;
    }
    static nlohmann::json write(const math::Quat& v) { return FieldCodec<math::Vec3>::write(math::toEuler(v)); }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string read(const nlohmann::json& v, E& out, LoadContext&) {
        const auto& names = EnumNames<E>::names;
        if (v.is_number_integer()) {
            // The members are numbered from 0, so with three names the numbers 0 to 2 are accepted
            // and 3 is refused.
            const std::optional<std::int64_t> n = integerWithin(v, 0, static_cast<std::int64_t>(names.size()) - 1);
            if (!n)
                return "no member numbered " + v.dump();
            out = static_cast<E>(*n);
            return {};
        }
        if (v.is_string())
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == v.get<std::string>()) {
                    out = static_cast<E>(i);
                    return {};
                }
        // Reached by an unknown name and by a value that is neither an integer nor a string; both
        // are answered with the full list of names.
        std::string known;
        for (std::string_view n : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        return "expected one of " + known;
    }
    static nlohmann::json write(E v) {
        // A negative value turns into a huge index here, so it fails the bounds test like one past
        // the table, and both are written as plain numbers instead of reading outside the names.
        const auto i = static_cast<std::size_t>(v);
        const auto& names = EnumNames<E>::names;
        return i < names.size() ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<int>(i));
    }
};

// A reference is written as the id of an object, even when it points to a component. Reading a
// component reference therefore takes two steps: find the object, then take its first component
// that is a T.
template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool isObject = std::is_same_v<T, GameObject>;

    static std::string read(const nlohmann::json& v, Ref<T>& out, LoadContext& context) {
        if (v.is_null()) {
            out = nullptr;
            return {};
        }
        GameObject* object = nullptr;
        std::string error = detail::readObject(v, context, object);
        if (!error.empty())
            return error;
        if constexpr (isObject) {
            out = object;
        } else {
            // The lambda captures nothing, so it converts to the function pointer that
            // findComponent takes. The isInstance test is also what makes the static_cast below
            // valid.
            Component* part =
                detail::findComponent(*object, [](const Component& c) { return typeOf<T>().isInstance(c); });
            if (!part)
                return "object '" + v.get<std::string>() + "' has no " + typeOf<T>().name;
            out = static_cast<T*>(part);
        }
        return {};
    }
    static nlohmann::json write(const Ref<T>& v) {
        // A reference without a target is written as null, which read turns back into an empty
        // one.
        T* target = v.get();
        if (!target)
            return nullptr;
        if constexpr (isObject)
            return detail::referenceText(*target);
        else
            return detail::referenceText(detail::ownerOf(*target));
    }
    // The map leads from an original to its copy. A target inside the copied hierarchy is replaced
    // by its counterpart, and one outside it is kept, so a clone still refers to the same shared
    // object. The cast relies on each copy having the class of its original.
    static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) {
        auto it = clones.find(from.get());
        to = it == clones.end() ? from : Ref<T>(static_cast<T*>(it->second));
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const nlohmann::json& v, std::vector<T>& out, LoadContext& context) {
        if (!v.is_array())
            return "expected an array";
        // Elements are read into a separate vector, so a fault at element 3 does not leave the
        // field half replaced.
        std::vector<T> result(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string error = FieldCodec<T>::read(v[i], result[i], context);
            if (!error.empty())
                return "element " + std::to_string(i) + ": " + error;
        }
        out = std::move(result);
        return {};
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& item : v)
            a.push_back(FieldCodec<T>::write(item));
        return a;
    }
    // Goes element by element through copyField, not by plain assignment, so that references
    // inside the list, or in lists nested in it, are redirected too.
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& clones) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            copyField(from[i], to[i], clones);
    }
};

/// Copies a field value into a clone, redirecting references into the copied hierarchy.
template <typename T>
inline void copyField(const T& from, T& to, const CloneMap& clones) {
    // Picks the codec's own copy when it has one that accepts these arguments, and plain
    // assignment otherwise. A codec for a type that contains references must provide copy, as
    // FieldCodec<Args> does; without it the code still compiles, but the clone would point at the
    // original's objects.
    if constexpr (requires { FieldCodec<T>::copy(from, to, clones); })
        FieldCodec<T>::copy(from, to, clones);
    else
        to = from;
}

} // namespace hari
