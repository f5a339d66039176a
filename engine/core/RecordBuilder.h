#pragma once

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hari {

template <typename T>
class RecordBuilder;

/// A plain record (a JSON object inside a field, such as an attack's settings) that lists its
/// members once with `static void describe(RecordBuilder<T>& t)`.
template <typename T>
concept DescribedRecord = requires(RecordBuilder<T>& b) {
    T::describe(b);
};

/// What the generic record codec knows of a described record: how each key is read and
/// written, what a copy redirects or resets, and the checks of the members taken together.
template <typename T>
struct RecordInfo {
    struct Entry {
        /// The keys this entry reads; any other key of the record is a fault.
        std::vector<std::string> keys;
        /// Reads the entry from the record's object; returns the fault naming its key.
        std::function<std::string(const nlohmann::json& record, T& out, LoadContext&)> read;
        /// Adds the entry's keys to the written object.
        std::function<void(const T& value, nlohmann::json& out)> write;
        /// Runs on a plain copy of the record: redirects references, resets run-time state.
        std::function<void(const T& from, T& to, const CloneMap&)> copy;
    };
    struct Check {
        std::string field;
        std::function<std::string(const T&)> run;
    };
    /// A record written as a list of one member's elements rather than as an object.
    struct ListForm {
        std::function<std::string(const nlohmann::json& v, T& out, LoadContext&)> read;
        std::function<nlohmann::json(const T& value)> write;
    };

    std::vector<Entry> entries;
    std::vector<Check> checks;
    std::optional<ListForm> list;
    /// Reads a bare string in place of the object.
    std::function<void(const std::string& text, T& out)> shorthand;
    /// An unknown key reads "<key>: unknown field", as an unknown component field does.
    bool unknownKeysAsFields = false;

    /// Reads a record from `v`; `out` changes only when every member read and every check holds.
    std::string read(const nlohmann::json& v, T& out, LoadContext& context) const {
        T result{};
        std::string error = readMembers(v, result, context);
        for (std::size_t i = 0; error.empty() && i < checks.size(); ++i)
            if (std::string fault = checks[i].run(result); !fault.empty())
                error = checks[i].field.empty() ? fault : checks[i].field + ": " + fault;
        if (error.empty())
            out = std::move(result);
        return error;
    }

    nlohmann::json write(const T& v) const {
        if (list)
            return list->write(v);
        nlohmann::json out = nlohmann::json::object();
        for (const Entry& e : entries)
            e.write(v, out);
        return out;
    }

    void copy(const T& from, T& to, const CloneMap& clones) const {
        T result = from;
        for (const Entry& e : entries)
            if (e.copy)
                e.copy(from, result, clones);
        to = std::move(result);
    }

private:
    std::string readMembers(const nlohmann::json& v, T& out, LoadContext& context) const {
        if (list)
            return list->read(v, out, context);
        if (shorthand && v.is_string()) {
            shorthand(v.get<std::string>(), out);
            return {};
        }
        if (!v.is_object())
            return "expected an object";
        for (const Entry& e : entries)
            if (std::string error = e.read(v, out, context); !error.empty())
                return error;
        for (const auto& [key, value] : v.items())
            if (!knows(key))
                return unknownKeysAsFields ? key + ": unknown field" : "unknown field '" + key + "'";
        return {};
    }

    bool knows(const std::string& key) const {
        for (const Entry& e : entries)
            for (const std::string& k : e.keys)
                if (k == key)
                    return true;
        return false;
    }
};

/// The description of record T, built on first use from T::describe.
template <DescribedRecord T>
const RecordInfo<T>& recordOf() {
    static const RecordInfo<T> info = [] {
        RecordInfo<T> built;
        RecordBuilder<T> builder(built);
        T::describe(builder);
        return built;
    }();
    return info;
}

/// What a record's static describe() uses to list its members once, with the calls a
/// component's TypeBuilder has: `field`, `view` and `check`, plus `required` members and, for
/// the few records whose file form is not one key per member, members read by a function of
/// their own. Members are read in the order described; the first fault wins and names its key
/// ("length: expected a number"), and keys nobody described are faults too.
template <typename T>
class RecordBuilder {
public:
    /// Reads a member's JSON, present (`v`) or not (null), into the record being read; the
    /// record's earlier members are already read. Returns the fault without the key.
    using Reader = std::function<std::string(const nlohmann::json* v, T& out, LoadContext&)>;
    /// The member as written, or nothing to leave the key out.
    using Writer = std::function<std::optional<nlohmann::json>(const T& value)>;

    explicit RecordBuilder(RecordInfo<T>& info) : info(info) {}

    /// A member that files may set; left out, it keeps its default.
    template <typename F>
    RecordBuilder& field(std::string name, F T::*member) {
        return add(name, member, valueReader(name, member, false), valueWriter(name, member));
    }

    /// A member that files must set.
    template <typename F>
    RecordBuilder& required(std::string name, F T::*member) {
        return add(name, member, valueReader(name, member, true), valueWriter(name, member));
    }

    /// A member read by a function of its own, for a file form that depends on the members
    /// read before it; written as its type writes.
    template <typename F>
    RecordBuilder& field(std::string name, F T::*member, Reader read) {
        return field(std::move(name), member, std::move(read),
                     [member](const T& v) { return std::optional<nlohmann::json>(FieldCodec<F>::write(v.*member)); });
    }

    /// A member read and written by functions of its own.
    template <typename F>
    RecordBuilder& field(std::string name, F T::*member, Reader read, Writer write) {
        auto readKey = [name, read](const nlohmann::json& record, T& out, LoadContext& context) {
            auto it = record.find(name);
            std::string error = read(it == record.end() ? nullptr : &*it, out, context);
            return error.empty() ? error : name + ": " + error;
        };
        auto writeKey = [name, write](const T& v, nlohmann::json& out) {
            if (std::optional<nlohmann::json> value = write(v))
                out[name] = std::move(*value);
        };
        return add(name, member, readKey, writeKey);
    }

    /// Several keys that together set members (one of a set of alternatives, say): `read`
    /// gets the whole object and names the key of its fault, `write` adds its keys.
    RecordBuilder& part(std::initializer_list<const char*> keys,
                        std::function<std::string(const nlohmann::json& record, T& out, LoadContext&)> read,
                        std::function<void(const T& value, nlohmann::json& out)> write) {
        typename RecordInfo<T>::Entry e;
        for (const char* key : keys)
            e.keys.emplace_back(key);
        e.read = std::move(read);
        e.write = std::move(write);
        info.entries.push_back(std::move(e));
        return *this;
    }

    /// A member the dump shows but files cannot set (run-time state); a copy starts with its
    /// default.
    template <typename F>
    RecordBuilder& view(std::string name, F T::*member) {
        typename RecordInfo<T>::Entry e;
        e.keys = {name};
        e.read = [name](const nlohmann::json& record, T&, LoadContext&) {
            return record.contains(name) ? name + ": is run-time state and cannot be set" : std::string();
        };
        e.write = [name, member](const T& v, nlohmann::json& out) { out[name] = FieldCodec<F>::write(v.*member); };
        e.copy = [member](const T&, T& to, const CloneMap&) { to.*member = defaults().*member; };
        info.entries.push_back(std::move(e));
        return *this;
    }

    /// A member only the running game holds (what the record made at run time): no file sets
    /// it, the dump leaves it out and a copy starts with its default.
    template <typename F>
    RecordBuilder& runTimeOnly(F T::*member) {
        typename RecordInfo<T>::Entry e;
        e.read = [](const nlohmann::json&, T&, LoadContext&) { return std::string(); };
        e.write = [](const T&, nlohmann::json&) {};
        e.copy = [member](const T&, T& to, const CloneMap&) { to.*member = defaults().*member; };
        info.entries.push_back(std::move(e));
        return *this;
    }

    /// A check run once every member has read cleanly; a non-empty result is the fault,
    /// reported under `field` (or alone when `field` is empty).
    template <typename Fn>
    RecordBuilder& check(std::string field, Fn test) {
        info.checks.push_back({std::move(field), [test](const T& v) -> std::string { return test(v); }});
        return *this;
    }

    /// The record is written as the list of `member`'s elements; a fault names the element
    /// ("key 1: ...") and anything but a list reads "expected an array of <label>s".
    template <typename E>
    RecordBuilder& list(std::string label, std::vector<E> T::*member) {
        typename RecordInfo<T>::ListForm form;
        form.read = [label, member](const nlohmann::json& v, T& out, LoadContext& context) -> std::string {
            if (!v.is_array())
                return "expected an array of " + label + "s";
            std::vector<E> elements(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                if (std::string error = FieldCodec<E>::read(v[i], elements[i], context); !error.empty())
                    return label + " " + std::to_string(i) + ": " + error;
            out.*member = std::move(elements);
            return {};
        };
        form.write = [member](const T& v) { return FieldCodec<std::vector<E>>::write(v.*member); };
        info.list = std::move(form);
        return add(label, member, {}, {});
    }

    /// A bare string in place of the object sets `member` alone ("Attack" for
    /// {"parameter": "Attack"}); the checks still run.
    RecordBuilder& shorthand(std::string T::*member) {
        info.shorthand = [member](const std::string& text, T& out) { out.*member = text; };
        return *this;
    }

    /// Unknown keys read "<key>: unknown field", as unknown component fields do.
    RecordBuilder& unknownKeysAsFields() {
        info.unknownKeysAsFields = true;
        return *this;
    }

private:
    static const T& defaults() {
        static const T value{};
        return value;
    }

    using EntryRead = std::function<std::string(const nlohmann::json& record, T& out, LoadContext&)>;
    using EntryWrite = std::function<void(const T& value, nlohmann::json& out)>;

    template <typename F>
    static EntryRead valueReader(const std::string& name, F T::*member, bool required) {
        return [name, member, required](const nlohmann::json& record, T& out, LoadContext& context) -> std::string {
            auto it = record.find(name);
            if (it == record.end())
                return required ? "missing \"" + name + "\"" : std::string();
            std::string error = FieldCodec<F>::read(*it, out.*member, context);
            return error.empty() ? error : name + ": " + error;
        };
    }

    template <typename F>
    static EntryWrite valueWriter(const std::string& name, F T::*member) {
        return [name, member](const T& v, nlohmann::json& out) { out[name] = FieldCodec<F>::write(v.*member); };
    }

    template <typename F>
    RecordBuilder& add(std::string name, F T::*member, EntryRead read, EntryWrite write) {
        typename RecordInfo<T>::Entry e;
        e.keys = {std::move(name)};
        e.read = std::move(read);
        e.write = std::move(write);
        if constexpr (requires(const F& from, F& to, const CloneMap& clones) { FieldCodec<F>::copy(from, to, clones); })
            e.copy = [member](const T& from, T& to, const CloneMap& clones) {
                FieldCodec<F>::copy(from.*member, to.*member, clones);
            };
        info.entries.push_back(std::move(e));
        return *this;
    }

    RecordInfo<T>& info;
};

/// Every described record reads, writes and copies through its description.
template <typename T>
struct FieldCodec<T, std::enable_if_t<DescribedRecord<T>>> {
    static std::string read(const nlohmann::json& v, T& out, LoadContext& context) {
        return recordOf<T>().read(v, out, context);
    }
    static nlohmann::json write(const T& v) { return recordOf<T>().write(v); }
    static void copy(const T& from, T& to, const CloneMap& clones) { recordOf<T>().copy(from, to, clones); }
};

} // namespace hari
