/*
 * Turns a JSON array of timed entries into a checked list and replays it against a running game.
 * Loading is all or nothing: the first bad entry rejects the whole timeline with a text naming its
 * index. After that, runDue is called with the current frame and time, picks the entries that have
 * come due and hands each to run once. From there an entry feeds Input, calls a component through
 * the world, or goes to the pointer or reload route. A fault at run time is logged and counted,
 * and the entries after it still run.
 */
#include "engine/input/InputTimeline.h"

#include "engine/core/ArgCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace hari {

using nlohmann::json;

namespace {

// Slack in seconds for rounding in the running time: an entry at 0.5 is already due when the time
// reads 0.4999995, instead of slipping to a later frame.
constexpr double timeMargin = 1e-6;
// The key that reloads the scene in play, as the window's F5 does.
constexpr std::string_view reloadKey = "F5";

std::string describeEntry(const std::string& source, std::size_t index) {
    return source + ": entry " + std::to_string(index);
}

/// Splits "#id/Type.Operation" at the last dot, so namespaced types ("events.ReloadScene")
/// keep theirs.
bool splitCall(const std::string& text, std::string& id, std::string& type, std::string& operation) {
    // The first slash ends the id and the last dot starts the operation: "#hud/events.Menu.Open"
    // gives "hud", "events.Menu" and "Open". An id may hold dots itself, but "#a.b/Menu" is
    // refused because its last dot lies before the slash.
    const std::size_t slash = text.find('/');
    const std::size_t dot = text.rfind('.');
    if (text.size() < 2 || text.front() != '#' || slash == std::string::npos || dot == std::string::npos || dot < slash)
        return false;
    id = text.substr(1, slash - 1);
    type = text.substr(slash + 1, dot - slash - 1);
    operation = text.substr(dot + 1);
    // Empty parts are caught here and not by the position test: "#/Menu.Open" has no id,
    // "#hud/.Open" no type and "#hud/Menu." no operation. The outputs are already written by then,
    // so they mean nothing after a false return.
    return !id.empty() && !type.empty() && !operation.empty();
}

// As in the other readers here, an empty result means success and any other text is the fault, to
// which the caller adds the field's name.
std::string readPosition(const json& v, InputTimeline::Entry& entry) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return "must be a screen position [x, y]";
    entry.x = v[0].get<float>();
    entry.y = v[1].get<float>();
    return {};
}

/// What a call entry can be told before any scene is loaded: its form, a component class that
/// exists, an operation of that class and arguments of the kinds it takes. Only the object
/// waits for the run, as the scene in play decides it.
std::string checkCall(const InputTimeline::Entry& entry) {
    std::string id, typeName, operation;
    if (!splitCall(entry.target, id, typeName, operation))
        return "\"call\" must look like \"#id/Type.Operation\"";
    const TypeInfo* type = types().find(typeName);
    if (!type)
        return "\"call\": no component class '" + briefText(typeName) + "'";
    // Compared by text, so names read from a file are not all made message ids.
    const auto op = std::find_if(type->operations.begin(), type->operations.end(),
                                 [&operation](const OperationInfo& o) { return o.name.name() == operation; });
    if (op == type->operations.end())
        return "\"call\": " + typeName + " has no operation '" + briefText(operation) + "'";
    // Objects named as arguments are looked for when the entry runs; here only the form counts.
    auto idForm = [](std::string_view text, Ref<GameObject>&) -> std::string {
        return text.size() >= 2 && text.front() == '#' ? std::string()
                                                       : "expected \"#id\", got \"" + std::string(text) + "\"";
    };
    // The fitted arguments are thrown away, as only the fault matters at load. InputTimeline::call
    // fits them again with a lookup that finds the real objects.
    Args fitted;
    if (std::string fault = fitArgs(entry.args, op->kinds, fitted, idForm); !fault.empty())
        return "\"call\": " + typeName + "." + operation + " " + fault;
    return {};
}

// Reads the fields in one pass, then checks the rules that tie fields together, since those can be
// judged only once the whole entry is known. On a fault the entry may be half filled; fromJson
// then drops it.
std::string readEntry(const json& e, InputTimeline::Entry& entry) {
    using Kind = InputTimeline::Entry::Kind;
    if (!e.is_object())
        return "expected an object";
    // Counts the fields that name an action. Each one overwrites the kind, so an entry with both
    // "press" and "axis" would keep just one of them; the count of 2 gets it refused instead.
    int kinds = 0;
    for (const auto& [key, v] : e.items()) {
        if (key == "t") {
            // The type test must come first, because get<double>() throws on a JSON value that is
            // not a number.
            if (!v.is_number() || v.get<double>() < 0)
                return "\"t\" must be a number of seconds, 0 or more";
            entry.at = v.get<double>();
        } else if (key == "frame") {
            constexpr std::int64_t last = std::numeric_limits<std::int64_t>::max();
            entry.frame = integerWithin(v, 0, last);
            if (!entry.frame)
                return "\"frame\" must be a frame number " + integerRange(0, last);
        } else if (key == "click" && v.is_array()) {
            // A "click" holding an array is a screen position, one holding a string an object id.
            // The array form has to be tested before the branch below, which accepts strings only.
            if (std::string error = readPosition(v, entry); !error.empty())
                return "\"click\" " + error;
            entry.kind = Kind::ClickAt;
            ++kinds;
        } else if (key == "press" || key == "release" || key == "axis" || key == "call" || key == "click") {
            if (!v.is_string() || v.get<std::string>().empty())
                return "\"" + key + "\" must name a target";
            entry.target = v.get<std::string>();
            entry.kind = key == "press"     ? Kind::Press
                         : key == "release" ? Kind::Release
                         : key == "axis"    ? Kind::Axis
                         : key == "call"    ? Kind::Call
                                            : Kind::Click;
            ++kinds;
        } else if (key == "type") {
            if (!v.is_string() || v.get<std::string>().empty())
                return "\"type\" must be the text typed";
            entry.target = v.get<std::string>();
            entry.kind = Kind::Type;
            ++kinds;
        } else if (key == "tap" || key == "touch" || key == "drag" || key == "lift") {
            if (std::string error = readPosition(v, entry); !error.empty())
                return "\"" + key + "\" " + error;
            entry.kind = key == "tap"     ? Kind::Tap
                         : key == "touch" ? Kind::Touch
                         : key == "drag"  ? Kind::Drag
                                          : Kind::Lift;
            ++kinds;
        } else if (key == "finger") {
            const std::optional<std::int64_t> finger = integerWithin(v, 1, 9);
            if (!finger)
                return "\"finger\" must be a finger number " + integerRange(1, 9);
            entry.finger = static_cast<int>(*finger);
        } else if (key == "value") {
            if (!v.is_number())
                return "\"value\" must be a number";
            entry.value = v.get<float>();
        } else if (key == "key") {
            if (!v.is_boolean())
                return "\"key\" must be true or false";
            entry.key = v.get<bool>();
        } else if (key == "args") {
            if (std::string error = readArgList(v, entry.args); !error.empty())
                return "\"args\": " + error;
            // The JSON is kept beside the parsed arguments so that a recorder can write the call
            // out again just as it was given.
            entry.writtenArgs = v;
        } else {
            return "unknown field \"" + key + "\"";
        }
    }
    if (kinds != 1)
        return "needs exactly one of press, release, axis, call, click, tap, touch, drag, lift or type";
    if (!entry.at && !entry.frame)
        return "needs \"t\" or \"frame\"";
    if (entry.at && entry.frame)
        return "has both \"t\" and \"frame\"";
    if (entry.key && entry.kind != Kind::Press && entry.kind != Kind::Release)
        return "only a press or a release can be a \"key\"";
    const bool held = entry.kind == Kind::Touch || entry.kind == Kind::Drag || entry.kind == Kind::Lift;
    // Asks the JSON and not the entry, since entry.finger alone does not tell whether the field
    // was written.
    if (e.contains("finger") && !held)
        return "only a touch, drag or lift names a \"finger\"";
    // A value of 0 is valid and lets go of an axis, so presence is what counts here, not the
    // number.
    if (entry.kind == Kind::Axis && !e.contains("value"))
        return "an axis entry needs a \"value\"";
    // Waits until the loop is done because it needs both the target and the arguments, whichever
    // field came first.
    if (entry.kind == Kind::Call)
        if (std::string error = checkCall(entry); !error.empty())
            return error;
    // A lone "#" is refused too, so the code that later strips the first character always has an
    // id left.
    if (entry.kind == Kind::Click && (entry.target.size() < 2 || entry.target.front() != '#'))
        return "\"click\" must look like \"#id\" or be a screen position [x, y]";
    return {};
}

} // namespace

std::optional<InputTimeline> InputTimeline::fromFile(const std::filesystem::path& file, std::string& error) {
    DataErrors errors;
    std::optional<json> entries = readJsonFile(file, errors);
    if (!entries) {
        error = errors[0].text();
        return std::nullopt;
    }
    return fromJson(*entries, file.string(), error);
}

std::optional<InputTimeline> InputTimeline::fromJson(const json& entries, const std::string& source,
                                                     std::string& error) {
    if (!entries.is_array()) {
        error = source + ": expected an array of entries";
        return std::nullopt;
    }
    InputTimeline timeline;
    timeline.source = source;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry entry;
        // Kept so that a fault at run time names the same position, counted from 0, as a fault at
        // load would.
        entry.index = i;
        std::string problem = readEntry(entries[i], entry);
        if (!problem.empty()) {
            error = describeEntry(source, i) + ": " + problem;
            return std::nullopt;
        }
        timeline.entries.push_back(std::move(entry));
    }
    // Runs parallel to the entries, one flag for each at the same index, so both must keep the
    // same size.
    timeline.ran.assign(timeline.entries.size(), false);
    return timeline;
}

// An entry that ran and failed is no longer pending; failures are counted apart, in fail.
std::size_t InputTimeline::pendingCount() const {
    std::size_t pending = 0;
    for (bool r : ran)
        pending += r ? 0 : 1;
    return pending;
}

// Entries due in the same call run in the order of the list, even if a later one has the earlier
// time.
void InputTimeline::runDue(ObjectHost& world, std::int64_t frame, double time) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ran[i])
            continue;
        const Entry& e = entries[i];
        // Compares with "at most", so an entry for frame 3 still runs if the first call comes at
        // frame 5. Reading e.at without a test holds because readEntry lets through only entries
        // with exactly one of the two.
        const bool due = e.frame ? *e.frame <= frame : *e.at <= time + timeMargin;
        if (!due)
            continue;
        // Set before the entry runs, so it is spent even if it fails and cannot start a second
        // time.
        ran[i] = true;
        run(world, e);
    }
}

// Presses, releases and typed text fed here show up in the game's reads from Input's next
// beginFrame on, so due entries belong before it.
void InputTimeline::run(ObjectHost& world, const Entry& e) {
    switch (e.kind) {
    case Entry::Kind::Press:
        // F5 is the window's, not the game's: it reads the scene in play again from its file.
        if (e.target == reloadKey)
            reload(e);
        else
            e.key ? world.services().input.pressKey(e.target) : world.services().input.press(e.target);
        break;
    case Entry::Kind::Release:
        // The press of this key never reached Input, so its release has nothing to let go of and
        // is dropped.
        if (e.target != reloadKey)
            e.key ? world.services().input.releaseKey(e.target) : world.services().input.release(e.target);
        break;
    case Entry::Kind::Axis: world.services().input.setAxis(e.target, e.value); break;
    case Entry::Kind::Call: {
        InputRecorder* recorder = world.services().input.recorder();
        // Written before the mute below, since a muted recorder ignores what it is given. The mute
        // then lasts to the end of this block and keeps out whatever the call itself feeds into
        // the input.
        if (recorder)
            recorder->call(e.target, e.writtenArgs);
        const InputRecorder::Mute mute(recorder);
        call(world, e);
        break;
    }
    case Entry::Kind::Click: {
        InputRecorder* recorder = world.services().input.recorder();
        // The recorder puts the "#" back, so "#play" is passed as "play" and written as "#play"
        // again.
        if (recorder)
            recorder->click(e.target.substr(1));
        const InputRecorder::Mute mute(recorder);
        click(world, e);
        break;
    }
    case Entry::Kind::ClickAt: point(PointerAction::Click, e); break;
    case Entry::Kind::Tap: point(PointerAction::Tap, e); break;
    case Entry::Kind::Touch: point(PointerAction::Touch, e); break;
    case Entry::Kind::Drag: point(PointerAction::Drag, e); break;
    case Entry::Kind::Lift: point(PointerAction::Lift, e); break;
    case Entry::Kind::Type: world.services().input.typeText(e.target); break;
    }
}

void InputTimeline::point(PointerAction action, const Entry& e) {
    // Without a route the entry counts as failed and is not silently skipped.
    if (pointerRoute)
        pointerRoute(action, e.finger, e.x, e.y);
    else
        fail(e, "nothing routes clicks, taps and fingers in this run");
}

void InputTimeline::reload(const Entry& e) {
    if (reloadRoute)
        reloadRoute();
    else
        fail(e, "nothing reloads the scene in this run");
}

void InputTimeline::call(ObjectHost& world, const Entry& e) {
    std::string id, typeName, operation;
    // The result can be ignored because checkCall accepted the same text at load.
    splitCall(e.target, id, typeName, operation);
    GameObject* object = world.findById(id);
    const TypeInfo* type = types().find(typeName);
    // A missing object, an unknown type and an object without that component all end in the same
    // null, and so in one error.
    Component* component = object && type ? object->getComponent(*type) : nullptr;
    if (!component) {
        fail(e, "no " + typeName + " on an object with id '" + id + "'");
        return;
    }
    const OperationInfo* op = component->type().operation(MessageId(operation));
    if (!op) {
        fail(e, typeName + " has no operation '" + operation + "'");
        return;
    }
    // Text written "#id" where the operation takes an object names a scene object.
    auto lookup = [&world](std::string_view text, Ref<GameObject>& object) -> std::string {
        if (text.size() < 2 || text.front() != '#')
            return "expected \"#id\", got \"" + std::string(text) + "\"";
        object = world.findById(text.substr(1));
        return object ? std::string() : "no object with id '" + std::string(text.substr(1)) + "'";
    };
    // Filled anew from the entry's own arguments, with "#id" texts now resolved to objects of the
    // scene in play.
    Args args;
    if (std::string fault = fitArgs(e.args, op->kinds, args, lookup); !fault.empty()) {
        fail(e, typeName + "." + operation + " " + fault);
        return;
    }
    world.call(*component, op->name, args);
}

void InputTimeline::click(ObjectHost& world, const Entry& e) {
    GameObject* object = world.findById(e.target.substr(1));
    // A canvas button runs its calls; an on-screen touch button taps its input button.
    for (const auto& [typeName, operation] : {std::pair{"Button", "Press"}, std::pair{"TouchButton", "Click"}}) {
        const TypeInfo* type = types().find(typeName);
        if (Component* component = object && type ? object->getComponent(*type) : nullptr) {
            world.call(*component, MessageId(operation));
            return;
        }
    }
    fail(e, "no Button on an object with id '" + e.target.substr(1) + "'");
}

void InputTimeline::fail(const Entry& e, const std::string& fault) {
    log::error("{}: {}", describeEntry(source, e.index), fault);
    ++failed;
}

} // namespace hari
