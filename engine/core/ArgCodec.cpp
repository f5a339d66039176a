/*
 * Moves call arguments between JSON, the Arg variant and the parameter kinds of an operation.
 * Reading judges a value by its JSON shape alone, without knowing what the operation takes;
 * fitArgs later matches the result to the real kinds through convertArg and foldNumbers. Faults
 * come back as text, empty meaning success, and the output is assigned only once everything has
 * been accepted. The writer and the reader depend on each other's shapes, so a change to one needs
 * the matching change in the other.
 */
#include "engine/core/ArgCodec.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace hari {

using nlohmann::json;

namespace {

// Has to pass before numbers() is called, which indexes N elements and converts each one without
// checking.
bool isNumbers(const json& v, std::size_t count) {
    if (!v.is_array() || v.size() != count)
        return false;
    for (const json& n : v)
        if (!n.is_number())
            return false;
    return true;
}

template <int N>
glm::vec<N, float, glm::defaultp> numbers(const json& v) {
    glm::vec<N, float, glm::defaultp> out(0.0f);
    for (int i = 0; i < N; ++i)
        out[i] = v[static_cast<std::size_t>(i)].get<float>();
    return out;
}

// The order matters for numbers: an integer becomes an int when narrowing keeps its value, and
// otherwise falls through to float. 3000000000 narrows to -1294967296, which differs, so it is
// read as a float. Null and objects are refused.
bool readValue(const json& v, Arg& out) {
    if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer() && v.get<std::int64_t>() == v.get<int>())
        out = v.get<int>();
    else if (v.is_number())
        out = v.get<float>();
    else if (v.is_string())
        out = v.get<std::string>();
    else if (isNumbers(v, 3))
        out = numbers<3>(v);
    else if (isNumbers(v, 4))
        out = Arg(math::Color(numbers<4>(v)));
    else
        return false;
    return true;
}

constexpr const char* valueFault = "expected a number, true or false, a string, or 3 or 4 numbers";

// Several numbers given where one colour or vector is taken are its components.
bool foldNumbers(const Args& given, ArgKind kind, Arg& out) {
    const std::size_t n = given.size();
    const bool fits = (kind == ArgKind::Vector && n == 3) || (kind == ArgKind::Color && (n == 3 || n == 4));
    if (!fits)
        return false;
    // Starting from ones gives a colour of three numbers full alpha: 0.2, 0.4, 0.6 becomes (0.2,
    // 0.4, 0.6, 1). For a vector the fourth component is dropped again.
    math::Vec4 v(1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        Arg number;
        if (!convertArg(given[i], ArgKind::Float, number))
            return false;
        v[static_cast<int>(i)] = std::get<float>(number);
    }
    out = kind == ArgKind::Vector ? Arg(math::Vec3(v)) : Arg(math::Color(v));
    return true;
}

} // namespace

bool convertArg(const Arg& arg, ArgKind kind, Arg& converted) {
    // The variant index is used directly as the kind, so the enumerators of ArgKind must stay in
    // the order of Arg's alternatives.
    const auto have = static_cast<ArgKind>(arg.index());
    if (have == kind) {
        converted = arg;
        return true;
    }
    if (kind == ArgKind::Float && have == ArgKind::Int) {
        converted = static_cast<float>(std::get<int>(arg));
        return true;
    }
    if (kind == ArgKind::Int && have == ArgKind::Float) {
        // 2.0 becomes 2, while 2.5 is refused because its floor differs. NaN fails the same test,
        // since it is unequal to itself, and infinity fails the range test.
        const float f = std::get<float>(arg);
        // Outside the int range the cast is undefined; 2^31 is the first float past it.
        if (std::floor(f) != f || f < -2147483648.0f || f >= 2147483648.0f)
            return false;
        converted = static_cast<int>(f);
        return true;
    }
    if (kind == ArgKind::Color && have == ArgKind::Vector) {
        converted = math::Color(std::get<math::Vec3>(arg), 1.0f);
        return true;
    }
    return false;
}

bool haveKinds(const Args& args, std::span<const ArgKind> kinds) {
    if (args.size() != kinds.size())
        return false;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (static_cast<ArgKind>(args[i].index()) != kinds[i])
            return false;
    return true;
}

std::string takesText(std::span<const ArgKind> kinds) {
    if (kinds.empty())
        return "no argument";
    if (kinds.size() == 1)
        return std::string(argKindName(kinds[0])) + " argument";
    std::string text = std::to_string(kinds.size()) + " arguments: ";
    // The separator is chosen before each name, so three kinds read "3 arguments: A, B and C".
    for (std::size_t i = 0; i < kinds.size(); ++i)
        text += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + std::string(argKindName(kinds[i]));
    return text;
}

std::string fitArgs(const Args& given, std::span<const ArgKind> kinds, Args& out, const ArgObjectLookup& lookup) {
    std::string fault = "takes " + takesText(kinds);
    Args fitted;
    // Only an operation with a single parameter gets loose numbers joined, as there is then no
    // doubt which parameter they belong to: 1, 2, 3 for one vector parameter becomes that vector.
    if (kinds.size() == 1 && given.size() > 1) {
        Arg folded;
        if (!foldNumbers(given, kinds[0], folded))
            return fault;
        out = Args{folded};
        return {};
    }
    if (given.size() > kinds.size())
        return fault;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // An object argument may be left out on purpose, as none.
        if (i >= given.size()) {
            // Arguments are matched by position, so what is missing is always at the end. With
            // kinds int and object, one int is enough; with two ints it is a fault.
            if (kinds[i] != ArgKind::Object)
                return fault;
            fitted.push_back(Ref<GameObject>());
            continue;
        }
        const auto* text = std::get_if<std::string>(&given[i]);
        // Without a lookup the text goes on to convertArg, which has no conversion from string to
        // object, so the call is refused.
        if (kinds[i] == ArgKind::Object && text && lookup) {
            Ref<GameObject> object;
            if (std::string error = lookup(*text, object); !error.empty())
                return fault + ": " + error;
            fitted.push_back(object);
            continue;
        }
        Arg converted;
        if (!convertArg(given[i], kinds[i], converted))
            return fault;
        fitted.push_back(std::move(converted));
    }
    out = std::move(fitted);
    return {};
}

// An outer array is always the argument list, never a value: [1, 2, 3] gives three ints, and [[1,
// 2, 3]] gives one vector. The bare form becomes a vector only when fitArgs sees the parameter
// kind.
std::string readArgs(const json& v, Args& out) {
    if (v.is_array())
        return readArgList(v, out);
    if (v.is_null()) {
        out = {};
        return {};
    }
    Arg one;
    if (!readValue(v, one))
        return valueFault;
    out = Args{std::move(one)};
    return {};
}

std::string readArgList(const json& v, Args& out) {
    if (!v.is_array())
        return "expected a list of arguments";
    Args read;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Arg one;
        if (!readValue(v[i], one))
            return "argument " + std::to_string(i) + ": " + valueFault;
        read.push_back(std::move(one));
    }
    out = std::move(read);
    return {};
}

json writeArgs(const Args& args) {
    auto one = [](const Arg& arg) -> json {
        return std::visit(
            [](const auto& value) -> json {
                using V = std::decay_t<decltype(value)>;
                // Types that JSON cannot hold directly go through their field codec, which makes a
                // reference into text and a colour or vector into an array. The remaining
                // alternatives convert to JSON as they are.
                if constexpr (std::is_same_v<V, std::monostate>)
                    return nullptr;
                else if constexpr (std::is_same_v<V, Ref<GameObject>> || std::is_same_v<V, math::Color> ||
                                   std::is_same_v<V, math::Vec3>)
                    return FieldCodec<V>::write(value);
                else
                    return value;
            },
            arg);
    };
    if (args.empty())
        return nullptr;
    // A lone colour or vector stays inside a list, so it reads back as one argument.
    const bool listValued = args.size() == 1 && (std::holds_alternative<math::Color>(args[0]) ||
                                                 std::holds_alternative<math::Vec3>(args[0]));
    if (args.size() == 1 && !listValued)
        return one(args[0]);
    json list = json::array();
    for (const Arg& arg : args)
        list.push_back(one(arg));
    return list;
}

void FieldCodec<Args>::copy(const Args& from, Args& to, const CloneMap& clones) {
    // The plain assignment gives `to` the same length and alternatives as `from`, which the
    // std::get below relies on. The loop then replaces just the object references, which would
    // otherwise still point into the original hierarchy.
    to = from;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (const auto* object = std::get_if<Ref<GameObject>>(&from[i]))
            FieldCodec<Ref<GameObject>>::copy(*object, std::get<Ref<GameObject>>(to[i]), clones);
}

} // namespace hari
