#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Message.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hari {

/// Finds the object that "#id" (or "@Name") text in an argument names; returns an error
/// text, empty on success.
using ArgObjectLookup = std::function<std::string(std::string_view text, Ref<GameObject>& out)>;

/// Converts `arg` to the kind an operation takes; false when it cannot (an int converts to a
/// float, an integral float to an int, three numbers to a colour with full alpha).
bool convertArg(const Arg& arg, ArgKind kind, Arg& converted);

/// True when `args` are exactly of `kinds`, one for one.
bool haveKinds(const Args& args, std::span<const ArgKind> kinds);

/// What an operation with parameters `kinds` takes, for error lines: "no argument",
/// "an int argument", "2 arguments: an int and an int".
std::string takesText(std::span<const ArgKind> kinds);

/// Fits the arguments given to a call onto the operation's parameter kinds, converting each
/// where nothing is lost. Object arguments left out at the end are none; numbers given for
/// one colour or vector parameter make that value. Text naming an object ("#id") becomes the
/// object only when `lookup` is given. Returns empty on success, else the fault:
/// "takes an int argument", "takes an object argument: no object with id 'x'".
std::string fitArgs(const Args& given, std::span<const ArgKind> kinds, Args& out, const ArgObjectLookup& lookup = {});

/// Reads the arguments written in a file: a list holds one value per argument, anything else
/// is one argument and null none. A value is a number, true or false, a string, or a list of
/// 3 numbers (a vector) or 4 (a colour); a colour or vector that is the only argument may be
/// written as its bare numbers, which fitArgs joins. Returns an error text, empty on success.
std::string readArgs(const nlohmann::json& v, Args& out);
/// Reads a list of arguments ("args" of the input timeline); anything but a list is a fault.
std::string readArgList(const nlohmann::json& v, Args& out);
/// The arguments as files write them: one as its value (a lone colour or vector inside a list),
/// several as a list, none as null; readArgs reads them back as they were.
nlohmann::json writeArgs(const Args& args);

/// The arguments of a call as a field: read and written as readArgs and writeArgs do, object
/// arguments inside a copied hierarchy point into the copy.
template <>
struct FieldCodec<Args> {
    static std::string read(const nlohmann::json& v, Args& out, LoadContext&) { return readArgs(v, out); }
    static nlohmann::json write(const Args& v) { return writeArgs(v); }
    static void copy(const Args& from, Args& to, const CloneMap& clones);
};

} // namespace hari
