#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/events/EventSetting.h"

#include <cstdint>
#include <string>

namespace hari::events {

/// The typewriter text box of dialogue steps: types a line into a screen text letter by letter
/// in real time (so it goes on while the game is paused), shows the whole line on the first
/// confirm, and closes it through its dialogue step on the next confirm or, with autoText, by
/// itself 1.5 s after it is complete. Confirm is "Fire1", the Return key or "A", on the frame
/// pressed, or DoneText from a button (the dialogue box taking a tap or a click).
class AnimateText final : public Component {
public:
    /// The dialogue step that closes the line.
    Ref<EventSetting> source;
    /// Where the line is shown; the own text when left empty.
    Ref<Text> textUI;
    /// Real seconds per letter; each letter takes at least one frame more.
    float delay = 0.04f;
    /// The whole line.
    std::string wordComplete;
    /// A complete line closes by itself after 1.5 s. Conversation leaves it off, so every
    /// line waits for the player to read it and confirm.
    bool autoText = true;

    /// Takes the own text when none is set and starts typing.
    void onStart() override;
    /// Reads the confirm input, then types the next letter when it is due.
    void onUpdate() override;

    /// Begins typing a new line; an automatic advance of the line before is dropped.
    void StartAnimate(std::string strComplete);
    /// The confirm: completes a line that is still typing, else closes it.
    void DoneText();
    /// Starts the automatic advance of the current line now.
    void Baga();

    static void describe(TypeBuilder<AnimateText>& t) {
        t.field("source", &AnimateText::source)
            .field("textUI", &AnimateText::textUI)
            .view("wait", [](const AnimateText& a) { return a.wait; })
            .field("delay", &AnimateText::delay)
            .view("begin", [](const AnimateText& a) { return a.begin; })
            .field("autoText", &AnimateText::autoText)
            .field("wordComplete", &AnimateText::wordComplete)
            .view("showText", [](const AnimateText& a) { return a.showText; })
            .view("i", [](const AnimateText& a) { return a.i; })
            .operation("StartAnimate", &AnimateText::StartAnimate)
            .operation("DoneText", &AnimateText::DoneText)
            .operation("Baga", &AnimateText::Baga);
    }

private:
    /// Waits 1.5 s with the game running, then closes `owner` if it is still the line shown.
    Routine DelayNextPage(std::uint64_t owner);
    bool confirmPressed() const;
    void takeOwnText();
    void typeNextLetter();
    const std::string& shownLine();

    float wait = 0.0f;
    bool begin = false;
    std::string showText;
    int i = 0;
    /// Counts lines started and closed, so an advance knows whether its line is still shown.
    std::uint64_t line = 0;
};

} // namespace hari::events
