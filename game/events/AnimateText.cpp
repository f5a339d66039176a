#include "game/events/AnimateText.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "kits/menu/MusicManager.h"

#include <algorithm>
#include <utility>

namespace hari::events {

namespace {

constexpr float advanceDelay = 1.5f;

/// Bytes of the UTF-8 letter that starts at `index`, so that a letter is never shown half.
std::size_t letterLength(const std::string& text, std::size_t index) {
    std::size_t end = index + 1;
    // UTF-8 continuation bytes have the form 10xxxxxx; a two-byte é therefore gives a length of 2.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - index;
}

} // namespace

void AnimateText::onStart() {
    takeOwnText();
    begin = true;
}

void AnimateText::onUpdate() {
    if (!textUI)
        return;
    // The music steps back while a line is on screen.
    if (!showText.empty())
        if (kits::MusicManager* music = kits::MusicManager::instance(world()))
            music->holdDuck();
    if (confirmPressed())
        DoneText();
    if (!begin)
        return;
    // A letter frame adds no time, so each letter lasts at least one frame beyond the delay.
    if (wait >= delay)
        typeNextLetter();
    else
        wait += world().time.unscaledDeltaTime;
    textUI->text = showText;
}

void AnimateText::StartAnimate(std::string strComplete) {
    takeOwnText();
    ++line;
    i = 0;
    showText.clear();
    wordComplete = std::move(strComplete);
    begin = true;
}

void AnimateText::DoneText() {
    if (begin) {
        showText = shownLine();
        if (textUI)
            textUI->text = showText;
        begin = false;
        return;
    }
    ++line;
    if (source)
        source->FinishDialogue();
}

void AnimateText::Baga() { startRoutine(DelayNextPage(line)); }

Routine AnimateText::DelayNextPage(std::uint64_t owner) {
    world().time.timeScale = 1.0f;
    co_await seconds(advanceDelay);
    if (line != owner)
        co_return;
    // With begin cleared, DoneText takes its closing branch.
    begin = false;
    DoneText();
}

bool AnimateText::confirmPressed() const {
    const Input& input = world().input;
    return input.getButtonDown("Fire1") || input.getKeyDown("Return") || input.getButtonDown("A");
}

void AnimateText::takeOwnText() {
    if (!textUI)
        textUI = gameObject().getComponent<Text>();
}

// The line is typed in the chosen language: a part of a line has no entry of its own in the
// string table, so it is the whole line that is looked up.
const std::string& AnimateText::shownLine() { return world().gui.strings.translate(wordComplete); }

void AnimateText::typeNextLetter() {
    const std::string& full = shownLine();
    // A language chosen while the line types: it goes on in that language from as far as it
    // had come, never mixing the two.
    if (full.compare(0, showText.size(), showText) != 0) {
        std::size_t at = std::min(static_cast<std::size_t>(i), full.size());
        while (at > 0 && at < full.size() && (static_cast<unsigned char>(full[at]) & 0xC0) == 0x80)
            --at;
        showText = full.substr(0, at);
        i = static_cast<int>(at);
    }
    const auto at = static_cast<std::size_t>(i);
    if (at < full.size()) {
        const std::size_t length = letterLength(full, at);
        showText.append(full, at, length);
        i += static_cast<int>(length);
    }
    wait = 0.0f;
    if (i >= static_cast<int>(full.size())) {
        if (autoText && begin)
            Baga();
        begin = false;
    }
}

} // namespace hari::events
