#include "engine/ui/TextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cassert>
#include <cstddef>
#include <string_view>

namespace hari {

namespace {

/// Length of the UTF-8 sequence that starts with `lead`, or 0 for a byte no sequence starts with.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return lead >= 0xC2 ? 2 : 0;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return lead <= 0xF4 ? 4 : 0;
    return 0;
}

/// The character the sequence at `at` encodes, or -1 when the bytes are no whole sequence.
long utf8CodePoint(std::string_view s, std::size_t at, std::size_t length) {
    if (length == 0 || at + length > s.size())
        return -1;
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    long c = static_cast<unsigned char>(s[at]) & leadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and the halves of UTF-16 pairs are not characters.
    static constexpr long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return -1;
    return c;
}

// Control characters (a pasted tab or newline, a terminal's escape) have nothing to show.
bool printableCharacter(long c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F); }

int utf8CharacterCount(std::string_view s) {
    int count = 0;
    for (const char byte : s)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool fieldKeyPressed(const Input& input, std::string_view button, std::string_view key) {
    return input.isButton(button) ? input.getButtonDown(button) : input.getKeyDown(key);
}

} // namespace

void TextField::edit() {
    if (!isActiveAndEnabled()) {
        log::warning("TextField '{}' is hidden; it cannot be edited", gameObject().id);
        return;
    }
    if (!editing)
        before = text;
    editing = true;
    editingSince = services().time.frameCount;
}

void TextField::submit() {
    editing = false;
    run(onSubmit, "onSubmit");
}

void TextField::cancel() {
    if (editing)
        text = before;
    editing = false;
    run(onCancel, "onCancel");
}

void TextField::type(const std::string& typed) {
    int count = utf8CharacterCount(text);
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(typed[at]));
        const long c = utf8CodePoint(typed, at, length);
        if (c < 0) {
            ++at;
            continue;
        }
        if (printableCharacter(c) && count < maxLength) {
            text.append(typed, at, length);
            ++count;
        }
        at += length;
    }
}

void TextField::erase() {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

void TextField::suggest() { step(1); }

void TextField::step(int by) {
    if (suggestions.empty())
        return;
    const int count = static_cast<int>(suggestions.size());
    suggestion = suggestion < 0 ? (by > 0 ? 0 : count - 1) : ((suggestion + by) % count + count) % count;
    text.clear();
    type(suggestions[static_cast<std::size_t>(suggestion)]);
}

void TextField::onUpdate() {
    if (!editing)
        return;
    Input& input = services().input;
    input.holdTextEntry();
    if (services().time.frameCount == editingSince)
        return;
    type(input.typed());
    if (input.getKeyDown("backspace"))
        erase();
    if (input.getKeyDown("left") || input.getKeyDown("joystick button 12"))
        step(-1);
    if (input.getKeyDown("right") || input.getKeyDown("joystick button 13"))
        step(1);
    const bool confirm = fieldKeyPressed(input, "Submit", "return");
    const bool leave = !confirm && fieldKeyPressed(input, "Cancel", "escape");
    // What confirms or leaves the field is not also a press for the screen behind it.
    for (const char* button : {"Submit", "Cancel"})
        if (input.isButton(button))
            input.take(button);
    if (confirm)
        submit();
    else if (leave)
        cancel();
}

// Hidden while edited (its panel closed), it lets go of the keyboard.
void TextField::onDisable() { editing = false; }

// A call may hide the field or rewire it, so the calls run from a copy.
void TextField::run(const std::vector<ButtonBinding>& bindings, const char* list) {
    const std::vector<ButtonBinding> calls = bindings; // NOLINT(performance-unnecessary-copy-initialization)
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const ButtonBinding& binding = calls[i];
        assert(binding.type && "a binding names the type of its component");
        GameObject* target = binding.target.get();
        Component* component = target ? target->getComponent(*binding.type) : nullptr;
        if (!component) {
            log::error("TextField '{}': {}[{}] calls {}.{} on an object that no longer has one", gameObject().id, list,
                       i, binding.type->name, binding.operation.name());
            continue;
        }
        host().call(*component, binding.operation, binding.argument);
    }
}

} // namespace hari
