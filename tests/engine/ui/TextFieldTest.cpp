/*
 * Drives a text field with simulated keys, typed text and pad buttons, and checks what it holds,
 * how it is drawn and which events it sends. The scene's "rename" button starts the editing, and
 * the field's submit and cancel events call a small component that logs them in order. Keys and
 * text are queued on the world's input and take effect when a frame runs, so the helpers below
 * pair each press with a frame. The last test feeds typed chunks straight in to check the cap,
 * Backspace and character filtering.
 */
#include "support/TestWorld.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/TextField.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

/// Writes down what the field confirmed and when it was left.
class NameLog final : public Component {
public:
    // Kept in order of arrival, so a comparison of the whole list also catches an event sent twice
    // or out of turn.
    std::vector<std::string> said;

    // Reads the field's text at the moment of the call, so the entry shows what the field held
    // when its event went out.
    void Confirmed() { said.push_back("confirmed " + field->text); }
    void Left() { said.push_back("left " + field->text); }

    Ref<TextField> field;

    // The names given here are the ones the scene uses: "field" takes the "#name" reference, and
    // "NameLog.Confirmed" and "NameLog.Left" are the calls of onSubmit and onCancel.
    static void describe(TypeBuilder<NameLog>& t) {
        t.field("field", &NameLog::field).operation("Confirmed", &NameLog::Confirmed).operation("Left", &NameLog::Left);
    }
};

// A field capped at five characters, and a button that starts editing it, which the keyboard
// focus finds first.
const json nameForm = json::parse(R"({"objects": [
    {"id": "log", "components": [{"type": "NameLog", "field": "#name"}]},
    {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
    {"id": "name", "parent": "canvas", "anchoredPosition": [0, 100], "size": [300, 50],
     "components": [{"type": "TextField", "text": "Ana", "maxLength": 5, "suggestions": ["Budi", "Sari"],
                     "onSubmit": [{"target": "#log", "call": "NameLog.Confirmed"}],
                     "onCancel": [{"target": "#log", "call": "NameLog.Left"}]}]},
    {"id": "rename", "parent": "canvas", "size": [200, 50],
     "components": [{"type": "Button", "onClick": [{"target": "#name", "call": "TextField.Edit"}]}]},
    {"id": "other", "parent": "canvas", "anchoredPosition": [0, -100], "size": [200, 50],
     "components": [{"type": "Button"}]}
]})");

class NameForm : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test, but a function's static is set up once per process, so the
        // type is registered a single time. It has to happen before the load, as the scene names
        // NameLog.
        static const bool registered = [] {
            types().add<NameLog>("NameLog");
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(t.world.input.loadBindings(std::filesystem::path(HARI_SOURCE_DIR) / "assets/input.json"));
        t.load(nameForm);
        t.frames(1);
        field = t.object("name").getComponent<TextField>();
        log = t.object("log").getComponent<NameLog>();
    }
    /// A key pressed for a frame and let go, as a keyboard does.
    void tapKey(const std::string& key) {
        // The frame after the release lets the key be seen as up, so tapping the same key again
        // counts as a new press.
        t.world.input.pressKey(key);
        t.frames(1);
        t.world.input.releaseKey(key);
        t.frames(1);
    }
    /// A key typed: its key and the text it makes, in one frame.
    void typeKey(const std::string& key, const std::string& text) {
        // Key and text must share a frame: that is how a letter which is also bound to a movement,
        // such as "s", reaches the game.
        t.world.input.pressKey(key);
        t.world.input.typeText(text);
        t.frames(1);
        t.world.input.releaseKey(key);
        t.frames(1);
    }
    // Looks the item up afresh on each call, so a check made after a frame sees what that frame
    // drew; null means the field was not drawn.
    const DrawnItem* drawnField() const {
        for (const DrawnItem& item : t.world.drawn.items())
            if (item.id == "name")
                return &item;
        return nullptr;
    }

    TestWorld t;
    TextField* field = nullptr;
    NameLog* log = nullptr;
};

TEST_F(NameForm, TheKeyboardStartsEditingTypesAndConfirmsWithoutMovingTheFocus) {
    t.world.input.typeText("x");
    t.frames(1);
    EXPECT_EQ(field->text, "Ana") << "typing reaches only a field being edited";
    ASSERT_NE(drawnField(), nullptr);
    EXPECT_EQ(drawnField()->kind, DrawnItem::Kind::TextField);
    EXPECT_FALSE(drawnField()->selected);

    // Return presses the focused "rename" button, whose onClick calls TextField.Edit.
    tapKey("return");
    ASSERT_TRUE(field->isEditing()) << "the Return that began editing does not also confirm it";
    EXPECT_TRUE(log->said.empty());
    // "s" is also a move down; while typing it is a letter.
    typeKey("s", "s");
    // "s" has made the text "Anas"; Backspace takes it back to "Ana", and the "l" that follows is
    // the fourth character, still within the cap of five.
    tapKey("backspace");
    typeKey("l", "l");
    EXPECT_EQ(drawnField()->text, "Anal");
    EXPECT_TRUE(drawnField()->selected) << "drawn with its caret";
    EXPECT_FALSE(t.world.drawn.find("rename")->selected) << "Return would press no button now";
    EXPECT_EQ(toJson(*drawnField())["editing"], true);
    tapKey("return");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(log->said, std::vector<std::string>{"confirmed Anal"});
    EXPECT_FALSE(drawnField()->selected);
    tapKey("return");
    EXPECT_TRUE(field->isEditing()) << "the focus came back to the button that edits";
}

TEST_F(NameForm, EscapePutsBackTheTextItHadAndSuggestionsCycleByArrowsAndPad) {
    // Starts the editing by the operation's registered name, without going through the button.
    t.world.call(*field, MessageId("Edit"));
    t.frames(1);
    // "bo" would make "Anabo", exactly five characters, so the cap does not interfere and Escape
    // has a real change to undo.
    typeKey("b", "bo");
    tapKey("escape");
    EXPECT_EQ(field->text, "Ana");
    EXPECT_EQ(log->said, std::vector<std::string>{"left Ana"});

    t.world.call(*field, MessageId("Edit"));
    t.frames(1);
    // "Ana" is not among the suggestions, so the first step right lands on the first one, "Budi".
    // Pad button 13 steps on to "Sari", and left steps back.
    tapKey("right");
    EXPECT_EQ(field->text, "Budi");
    tapKey("joystick button 13");
    EXPECT_EQ(field->text, "Sari");
    tapKey("left");
    EXPECT_EQ(field->text, "Budi");
    tapKey("joystick button 0");
    EXPECT_EQ(log->said.back(), "confirmed Budi") << "the pad's first button confirms";
}

TEST_F(NameForm, TypingKeepsPrintableCharactersUpToTheCap) {
    struct Case {
        const char* what;
        std::vector<std::string> steps; // text typed, or a key between <>
        std::string shown;
    };
    // Some literals are split because a hex escape swallows the hex digits after it: "\x07C" would
    // be read as one character. In the byte case six two-byte letters are typed and five stay, ten
    // bytes in all. In the case after Backspace, "Budi" has room for the "a" of "an" but not for
    // the "n".
    const std::vector<Case> cases{
        {"Backspace takes the last character", {"Budi", "<backspace>"}, "Bud"},
        {"Backspace takes a whole two-byte character", {"D\xC3\xA9", "<backspace>"}, "D"},
        {"Backspace on nothing stays empty", {"<backspace>", "<backspace>", "A"}, "A"},
        {"the cap counts characters, not bytes",
         {"\xC3\x89\xC3\x89\xC3\x89", "\xC3\x89\xC3\x89\xC3\x89"},
         "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"},
        {"the cap holds across frames", {"Bud", "iman"}, "Budim"},
        {"room freed by Backspace takes more", {"Budim", "<backspace>", "an"}, "Budia"},
        {"control characters are left out",
         {"A\tB\n\x07"
          "C\x7F",
          "\xC2\x85"
          "D"},
         "ABCD"},
        {"broken UTF-8 is left out",
         {"A\xFF"
          "B\xC3",
          "\xE2\x82"},
         "AB"},
    };
    for (const Case& c : cases) {
        // Emptied before Edit, so the case starts from nothing and the Escape at its end puts back
        // an empty text.
        field->text.clear();
        t.world.call(*field, MessageId("Edit"));
        t.frames(1);
        // A step between angle brackets is a key: dropping its first and last character turns
        // "<backspace>" into "backspace". Other steps are typed as one chunk in one frame, which
        // lets a case split its text across frames.
        for (const std::string& step : c.steps)
            if (step.front() == '<')
                tapKey(step.substr(1, step.size() - 2));
            else {
                t.world.input.typeText(step);
                t.frames(1);
            }
        EXPECT_EQ(field->text, c.shown) << c.what;
        EXPECT_EQ(drawnField() ? drawnField()->text : "(not drawn)", c.shown) << c.what;
        // Ends the editing, so the next case can begin its own.
        tapKey("escape");
    }
}

} // namespace
} // namespace hari::test
