/*
 * Turns presses, typed text and axis values fed between frames into a steady picture that game
 * code can query for a whole frame. Feeding stores the latest state and tells the listener;
 * beginFrame then derives held, down and up for keys, from them the buttons, and last the smoothed
 * axes. Queries read that result, less whatever take() has claimed for the frame. Bindings loaded
 * from JSON map button and axis names to indices into the shared key and source tables. Unknown
 * names are logged once and read as not pressed or zero.
 */
#include "engine/input/Input.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace hari {

namespace {

using nlohmann::json;

// Lowers ASCII letters alone, so the result does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Must lower letters exactly as sameIgnoringCase does, since names that compare equal have to hash
// alike: "Space" and "space" share one entry. is_transparent lets a string_view be looked up
// without building a string.
struct KeyNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        std::size_t hash = 14695981039346656037ull;
        for (char c : name)
            hash = (hash ^ static_cast<unsigned char>(lower(c))) * 1099511628211ull;
        return hash;
    }
};

struct KeyNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return sameIgnoringCase(a, b); }
};

using KeyIds = std::unordered_map<std::string, int, KeyNameHash, KeyNameEqual>;

// The position in this list becomes the key's id: "a" is 0, "0" is 26, "space" 36, "f1" 57, "mouse
// 0" 69 and "joystick button 0" 76, for 96 keys in all. Inserting a name shifts the ids after it,
// which is harmless as long as code outside refers to keys by name.
std::vector<std::string> buildKeyNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c)
        names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c)
        names.emplace_back(1, c);
    for (const char* name : {"space", "return",     "escape",      "tab",       "backspace",  "delete",   "insert",
                             "home",  "end",        "page up",     "page down", "up",         "down",     "left",
                             "right", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt"})
        names.emplace_back(name);
    for (int i = 1; i <= 12; ++i)
        names.push_back(fmt::format("f{}", i));
    for (int i = 0; i <= 6; ++i)
        names.push_back(fmt::format("mouse {}", i));
    for (int i = 0; i <= 19; ++i)
        names.push_back(fmt::format("joystick button {}", i));
    return names;
}

const KeyIds& keyIds() {
    static const KeyIds ids = [] {
        KeyIds built;
        // The size is read before the insertion, so ids run from 0 without gaps and can index the
        // key table.
        for (std::string& name : buildKeyNames())
            built.emplace(std::move(name), static_cast<int>(built.size()));
        return built;
    }();
    return ids;
}

// Gives -1 for an unknown name; callers must test for that before indexing.
int keyId(std::string_view name) {
    auto found = keyIds().find(name);
    return found == keyIds().end() ? -1 : found->second;
}

// Stick sources read +1 right and +1 up; the triggers read 0 … 1.
constexpr auto sourceNames = std::to_array<std::string_view>({"mouse x", "mouse y", "mouse scrollwheel", "joystick x",
                                                              "joystick y", "joystick 3rd axis", "joystick 4th axis",
                                                              "joystick 5th axis", "joystick 6th axis"});

// The index found here is also the index into sourceValues, so sourceNames and that table must
// stay in step.
int sourceId(std::string_view name) {
    for (std::size_t i = 0; i < sourceNames.size(); ++i)
        if (sameIgnoringCase(sourceNames[i], name))
            return static_cast<int>(i);
    return -1;
}

// Lands on the target instead of passing it: from 0.97 towards 1 with a step of 0.06 the result is
// 1, not 1.03. A step of 0 leaves the value where it is.
float moveTowards(float current, float target, float step) {
    if (std::abs(target - current) <= step)
        return target;
    return current + (target > current ? step : -step);
}

// `where` names the entry read in `source`, as error lines show it ("button 'Fire1'").
bool readKeys(const json& list, std::vector<int>& ids, const std::string& source, const std::string& where,
              DataErrors& errors) {
    // An empty list passes: such a button can still be pressed by its own name. On a bad key, ids
    // found earlier stay in `ids`, so callers drop the whole entry.
    if (!list.is_array()) {
        errors.add(source, where, {}, "expected a list of key names");
        return false;
    }
    for (const json& name : list) {
        const int id = name.is_string() ? keyId(name.get<std::string>()) : -1;
        if (id < 0) {
            errors.add(source, where, {}, briefJson(name) + " is not a known key");
            return false;
        }
        ids.push_back(id);
    }
    return true;
}

bool readSources(const json& value, std::vector<int>& ids, const std::string& source, const std::string& where,
                 DataErrors& errors) {
    // A single name is treated as a list of one. Unlike a key list, an empty source list is
    // refused below.
    const json list = value.is_array() ? value : json::array({value});
    for (const json& name : list) {
        const int id = name.is_string() ? sourceId(name.get<std::string>()) : -1;
        if (id < 0) {
            errors.add(source, where, {}, "source " + briefJson(name) + " is not a known device axis");
            return false;
        }
        ids.push_back(id);
    }
    if (ids.empty()) {
        errors.add(source, where, {}, "'source' lists no device axis");
        return false;
    }
    return true;
}

// Picks by magnitude and keeps the sign: 0.3 and -0.8 give -0.8. On a tie the first argument wins.
float larger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Gravity and sensitivity are units a second: past this an axis jumps in one frame anyway, and
// a larger number would only overflow. A dead zone of a whole unit would swallow every reading.
constexpr double fastestAxis = 1000.0;

std::string axisNumberFault(const std::string& field, const json& value) {
    // Anything that is not a number becomes -1, which both range checks refuse, so one message
    // covers wrong type and wrong range.
    const double v = value.is_number() ? value.get<double>() : -1.0;
    if (field == "dead")
        return v >= 0.0 && v < 1.0 ? std::string() : "must be a number from 0 up to (not including) 1";
    return v >= 0.0 && v <= fastestAxis ? std::string() : fmt::format("must be a number from 0 to {}", fastestAxis);
}

bool readSection(const json& entries, const std::string& source, const char* section, DataErrors& errors) {
    if (entries.is_object())
        return true;
    errors.add(source, fmt::format("'{}' must be an object of named entries", section));
    return false;
}

} // namespace

// Case counts here, unlike in KeyNameHash: "Fire1" and "fire1" hash apart.
std::size_t Input::NameHash::operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }

std::size_t Input::keyCount() { return keyIds().size(); }

std::size_t Input::sourceCount() { return sourceNames.size(); }

bool Input::loadBindings(const std::filesystem::path& file) {
    DataErrors errors;
    std::optional<json> bindings = readJsonFile(file, errors);
    if (!bindings) {
        // Tells the two failures apart by the exact text readJsonFile reports, so that wording and
        // this comparison must change together.
        const bool unreadable = errors[0].message == "cannot be read";
        log::error("{}: input bindings {}", file.string(),
                   unreadable ? "cannot be read" : "are not valid JSON (" + errors[0].message + ")");
        return false;
    }
    return loadBindings(*bindings, file.string());
}

// Loads into the bindings already present, and valid entries are kept even when others fail. False
// therefore means that something was reported, not that nothing was loaded.
bool Input::loadBindings(const json& bindings, const std::string& source) {
    DataErrors errors;
    if (!bindings.is_object())
        errors.add(source, "input bindings must be a JSON object");
    else
        for (const auto& [section, entries] : bindings.items()) {
            if (section == "buttons")
                loadButtons(entries, source, errors);
            else if (section == "axes")
                loadAxes(entries, source, errors);
            else
                errors.add(source, "unknown input bindings section '" + section + "'");
        }
    errors.log();
    return errors.empty();
}

bool Input::loadButtons(const json& entries, const std::string& source, DataErrors& errors) {
    if (!readSection(entries, source, "buttons", errors))
        return false;
    bool ok = true;
    // The load stands before `&& ok` so that it still runs after an earlier failure; the other way
    // round, the first bad button would hide the faults of the rest.
    for (const auto& [name, entry] : entries.items())
        ok = loadButton(name, entry, source, errors) && ok;
    return ok;
}

bool Input::loadButton(const std::string& name, const json& entry, const std::string& source, DataErrors& errors) {
    if (name.empty()) {
        errors.add(source, "a button needs a name");
        return false;
    }
    Button button;
    if (!readKeys(entry, button.keys, source, fmt::format("button '{}'", name), errors))
        return false;
    // Reached by valid entries alone, so a rejected one leaves an earlier binding of that name in
    // place. A replaced button loses its pressed state along with its keys.
    buttons.insert_or_assign(name, std::move(button));
    return true;
}

bool Input::loadAxes(const json& entries, const std::string& source, DataErrors& errors) {
    if (!readSection(entries, source, "axes", errors))
        return false;
    bool ok = true;
    for (const auto& [name, entry] : entries.items())
        ok = loadAxis(name, entry, source, errors) && ok;
    return ok;
}

bool Input::loadAxis(const std::string& name, const json& entry, const std::string& source, DataErrors& errors) {
    const std::string where = fmt::format("axis '{}'", name);
    if (name.empty()) {
        errors.add(source, "an axis needs a name");
        return false;
    }
    if (!entry.is_object()) {
        errors.add(source, where, {}, "expected an object");
        return false;
    }
    // Filled as a local and stored at the end, so a fault halfway through never leaves a partly
    // read axis in the table.
    Axis axis;
    for (const auto& [field, value] : entry.items()) {
        // The three numeric fields share one check and one store through this pointer; for other
        // fields it is null and the later branches decide.
        float* number = field == "gravity"       ? &axis.gravity
                        : field == "sensitivity" ? &axis.sensitivity
                        : field == "dead"        ? &axis.dead
                                                 : nullptr;
        if (field == "negative" || field == "positive") {
            if (!readKeys(value, field == "negative" ? axis.negative : axis.positive, source,
                          fmt::format("{}, {}", where, field), errors))
                return false;
        } else if (field == "source") {
            if (!readSources(value, axis.sources, source, where, errors))
                return false;
        } else if (number) {
            if (std::string fault = axisNumberFault(field, value); !fault.empty()) {
                errors.add(source, where, {}, "'" + field + "' " + fault);
                return false;
            }
            *number = value.get<float>();
        } else if (field == "snap") {
            if (!value.is_boolean()) {
                errors.add(source, where, {}, "'snap' must be true or false");
                return false;
            }
            axis.snap = value.get<bool>();
        } else {
            errors.add(source, where, {}, "unknown field '" + field + "'");
            return false;
        }
    }
    if (axis.negative.empty() && axis.positive.empty() && axis.sources.empty()) {
        errors.add(source, where, {}, "needs 'negative' or 'positive' keys, or a 'source'");
        return false;
    }
    axes.insert_or_assign(name, std::move(axis));
    return true;
}

// Called once per frame, after the frame's input is fed; what is fed later waits for the next
// call. The order matters: claims from the last frame end first, keys settle before the buttons
// that read them, and axes come last because they read held keys too.
void Input::beginFrame(float unscaledDelta) {
    releaseTaken();
    typedNow = std::move(typedFed);
    // A moved-from string has unspecified contents, so it is cleared explicitly or old text could
    // be typed again.
    typedFed.clear();
    // The flag holds for one frame and has to be set again to last longer.
    textEntryNow = std::exchange(textEntryHeld, false);
    for (Control& key : keys)
        advance(key);
    for (auto& [name, button] : buttons) {
        advance(button.byName);
        bool held = button.byName.held;
        for (int key : button.keys)
            held = held || keys[key].held;
        // Edges come from the combined state: with two keys bound, pressing the second while the
        // first is held gives no new down edge, and up comes when the last one is let go.
        settle(button.state, held);
    }
    for (auto& [name, axis] : axes)
        advance(axis, std::max(unscaledDelta, 0.0f));
}

// The edges compare with the previous `held`, so it is overwritten last. A second call with the
// same state would erase the edges.
void Input::settle(Control& control, bool held) {
    control.down = held && !control.held;
    control.up = !held && control.held;
    control.held = held;
}

// The `!held` test keeps a release visible: a control held last frame, then released, tapped and
// released again before this one, shows its up edge now instead of staying held a frame longer.
void Input::advance(Control& control) {
    // A press released before the frame began still counts as held for one frame, so a
    // quick tap shows its down edge now and its up edge next frame.
    settle(control, control.fed || (control.pressedSinceFrame && !control.held));
    control.pressedSinceFrame = false;
}

float Input::keyValue(const Axis& axis) const {
    const auto anyHeld = [this](const std::vector<int>& ids) {
        return std::any_of(ids.begin(), ids.end(), [this](int id) { return keys[id].held; });
    };
    // Keys win over a value fed by name (an on-screen stick) while any of them is held.
    const bool positive = anyHeld(axis.positive);
    // With both directions held the result is 1 - 1 = 0, and that still overrides the value fed by
    // name.
    const bool negative = anyHeld(axis.negative);
    if (positive || negative)
        return static_cast<float>(positive) - static_cast<float>(negative);
    return axis.fed;
}

// Source values stay until they are fed again, as beginFrame does not clear them; a feeder of
// per-frame movement has to send 0 when the movement stops.
float Input::sourceValue(const Axis& axis) const {
    float value = 0.0f;
    for (int source : axis.sources)
        value = larger(value, sourceValues[source]);
    return value;
}

// Whether keys are bound, not whether one is held, selects the mode. Without keys the reading
// passes straight through, unclamped, so a mouse movement of 7.5 stays 7.5. With keys it is
// limited to -1 … 1 and `value` glides towards it. The dead zone cuts without rescaling: at 0.2, a
// reading of 0.19 gives 0 and 0.25 stays 0.25.
void Input::advance(Axis& axis, float delta) const {
    const bool hasKeys = !axis.negative.empty() || !axis.positive.empty();
    const float combined = larger(keyValue(axis), sourceValue(axis));
    if (!hasKeys) {
        axis.raw = std::abs(combined) < axis.dead ? 0.0f : combined;
        axis.value = axis.raw;
        return;
    }
    float raw = std::clamp(combined, -1.0f, 1.0f);
    if (std::abs(raw) < axis.dead)
        raw = 0.0f;
    axis.raw = raw;
    // Released: gravity sets the speed back to rest. With a gravity of 0 the axis keeps its last
    // value.
    if (raw == 0.0f) {
        axis.value = moveTowards(axis.value, 0.0f, axis.gravity * delta);
        return;
    }
    // A negative product means the axis still leans the other way. With snap, -0.4 jumps to 0
    // before moving to the new side; without it, the axis has to travel back through -0.4 … 0
    // first.
    if (axis.snap && axis.value * raw < 0.0f)
        axis.value = 0.0f;
    // At sensitivity 3 and frames of 0.02 s the step is 0.06, so a key takes an axis from 0 to 1
    // in 17 frames.
    axis.value = moveTowards(axis.value, raw, axis.sensitivity * delta);
}

void Input::press(std::string_view control) { feed(control, true); }

void Input::release(std::string_view control) { feed(control, false); }

// Button names are tried before key names. If a button is called "space", this feeds the button's
// own control and leaves the key alone; feedKey reaches the key itself.
void Input::feed(std::string_view control, bool held) {
    Control* target = nullptr;
    if (auto button = buttons.find(control); button != buttons.end())
        target = &button->second.byName;
    else if (const int key = keyId(control); key >= 0)
        target = &keys[key];
    if (!target) {
        if (firstReport(unknownControls, control))
            log::error("Input control '{}' is neither a button nor a key", control);
        return;
    }
    // The feed must come first in the condition, or nothing would be fed without a listener.
    // Repeated feeds of the same state are not passed on.
    if (feed(*target, held) && listener)
        held ? listener->press(control, false) : listener->release(control, false);
}

void Input::typeText(std::string_view text) {
    if (text.empty())
        return;
    // Text gathers here until beginFrame hands it over in one piece.
    typedFed += text;
    if (listener)
        listener->type(text);
}

void Input::pressKey(std::string_view key) { feedKey(key, true); }

void Input::releaseKey(std::string_view key) { feedKey(key, false); }

void Input::feedKey(std::string_view key, bool held) {
    const int id = keyId(key);
    if (id < 0) {
        if (firstReport(unknownKeys, key))
            log::error("Input key '{}' is not a known key", key);
        return;
    }
    // A key a button shadows must replay as the key, not as that button.
    if (feed(keys[id], held) && listener)
        held ? listener->press(key, isButton(key)) : listener->release(key, isButton(key));
}

// A release does not clear pressedSinceFrame, which is how advance still sees a tap that began and
// ended between two frames. The result says whether the fed state changed.
bool Input::feed(Control& control, bool held) {
    const bool changed = control.fed != held;
    control.fed = held;
    control.pressedSinceFrame = control.pressedSinceFrame || held;
    return changed;
}

void Input::setAxis(std::string_view axis, float value) {
    // A bound axis takes precedence over a device source of the same name, and the listener is
    // told which of the two was fed.
    if (auto found = axes.find(axis); found != axes.end()) {
        found->second.fed = value;
        if (listener)
            listener->axis(axis, value, false);
        return;
    }
    const int source = sourceId(axis);
    if (source < 0) {
        if (firstReport(unknownAxes, axis))
            log::error("Input axis '{}' is not defined in the input bindings", axis);
        return;
    }
    sourceValues[source] = value;
    if (listener)
        listener->axis(axis, value, true);
    // On an axis without keys, moving the device drops the value fed by name. Otherwise an old 1.0
    // would keep outweighing a stick reading of 0.3, because the larger magnitude wins.
    for (auto& [name, bound] : axes) {
        const bool reads = std::find(bound.sources.begin(), bound.sources.end(), source) != bound.sources.end();
        if (reads && bound.negative.empty() && bound.positive.empty())
            bound.fed = 0.0f;
    }
}

// Clears state but keeps the bindings. No up edges follow and the listener is not told; a key that
// is physically down reads as up until it is fed again.
void Input::reset() {
    for (Control& key : keys)
        key = Control{};
    for (auto& [name, button] : buttons) {
        button.byName = Control{};
        button.state = Control{};
    }
    std::fill(sourceValues.begin(), sourceValues.end(), 0.0f);
    typedFed.clear();
    typedNow.clear();
    for (auto& [name, axis] : axes) {
        axis.fed = 0.0f;
        axis.raw = 0.0f;
        axis.value = 0.0f;
    }
}

void Input::releaseTaken() {
    if (!anyTaken)
        return;
    anyTaken = false;
    std::fill(takenKeys.begin(), takenKeys.end(), false);
    for (auto& [name, button] : buttons)
        button.taken = false;
    for (auto& [name, axis] : axes)
        axis.taken = false;
}

// Claims a control until the next beginFrame. An axis is matched first, and its keys are not
// claimed with it. Names that are neither axis nor button are ignored silently.
void Input::take(std::string_view name) {
    if (auto axis = axes.find(name); axis != axes.end()) {
        anyTaken = true;
        axis->second.taken = true;
        // Zeroed so that smoothing starts from rest once the claim ends, rather than from the old
        // value.
        axis->second.value = 0.0f;
        return;
    }
    auto button = buttons.find(name);
    if (button == buttons.end())
        return;
    anyTaken = true;
    button->second.taken = true;
    // Claiming the keys hides them from getKey and from other buttons bound to the same ones.
    for (int key : button->second.keys)
        takenKeys[static_cast<std::size_t>(key)] = true;
}

// The merged state cannot be used when some of the keys are claimed, since it no longer tells
// which key caused it. It is rebuilt from the by-name control and the unclaimed keys: if "space"
// is claimed and "return" is held, a button bound to both still reads as held.
Input::Control Input::visible(const Button& button) const {
    if (button.taken)
        return {};
    if (!anyTaken || std::none_of(button.keys.begin(), button.keys.end(), [this](int k) { return keyTaken(k); }))
        return button.state;
    Control read = button.byName;
    bool down = read.down, up = read.up;
    for (int key : button.keys) {
        if (keyTaken(key))
            continue;
        const Control& k = keys[static_cast<std::size_t>(key)];
        read.held = read.held || k.held;
        down = down || k.down;
        up = up || k.up;
    }
    read.down = read.held && down;
    // No up edge while another unclaimed key, or the button's own name, is still held.
    read.up = !read.held && up;
    return read;
}

bool Input::isButton(std::string_view name) const { return buttons.find(name) != buttons.end(); }

bool Input::isAxis(std::string_view name) const { return axes.find(name) != axes.end(); }

bool Input::isKey(std::string_view name) const { return keyId(name) >= 0; }

// Keeps a query made every frame from filling the log. Feeding and querying share the sets for
// keys and for axes, so a name reported by one is not reported again by the other.
bool Input::firstReport(NameSet& reported, std::string_view name) {
    if (reported.find(name) != reported.end())
        return false;
    reported.emplace(name);
    return true;
}

const Input::Button* Input::findButton(std::string_view name) const {
    if (auto found = buttons.find(name); found != buttons.end())
        return &found->second;
    if (firstReport(unknownButtons, name))
        log::error("Input button '{}' is not defined in the input bindings", name);
    return nullptr;
}

const Input::Axis* Input::findAxis(std::string_view name) const {
    if (auto found = axes.find(name); found != axes.end())
        return &found->second;
    if (firstReport(unknownAxes, name))
        log::error("Input axis '{}' is not defined in the input bindings", name);
    return nullptr;
}

const Input::Control* Input::findKey(std::string_view name) const {
    if (const int key = keyId(name); key >= 0)
        return &keys[key];
    if (firstReport(unknownKeys, name))
        log::error("Input key '{}' is not a known key", name);
    return nullptr;
}

bool Input::getButton(std::string_view button) const {
    const Button* found = findButton(button);
    return found && visible(*found).held;
}

bool Input::getButtonDown(std::string_view button) const {
    const Button* found = findButton(button);
    return found && visible(*found).down;
}

bool Input::getButtonUp(std::string_view button) const {
    const Button* found = findButton(button);
    return found && visible(*found).up;
}

bool Input::getKey(std::string_view key) const {
    const Control* found = findKey(key);
    // The null test comes first because keyId gives -1 for an unknown name, which is not a valid
    // key to ask keyTaken about.
    return found && !keyTaken(keyId(key)) && found->held;
}

bool Input::getKeyDown(std::string_view key) const {
    const Control* found = findKey(key);
    return found && !keyTaken(keyId(key)) && found->down;
}

bool Input::getKeyUp(std::string_view key) const {
    const Control* found = findKey(key);
    return found && !keyTaken(keyId(key)) && found->up;
}

// The smoothed value; getAxisRaw gives the target it moves towards. An unknown or claimed axis
// reads 0 in both.
float Input::getAxis(std::string_view axis) const {
    const Axis* found = findAxis(axis);
    return found && !found->taken ? found->value : 0.0f;
}

float Input::getAxisRaw(std::string_view axis) const {
    const Axis* found = findAxis(axis);
    return found && !found->taken ? found->raw : 0.0f;
}

} // namespace hari
