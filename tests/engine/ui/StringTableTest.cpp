/*
 * Checks how lines of text are swapped for those of a chosen language, first on a table alone and
 * then on a drawn scene. In the first two tests JSON goes through a temporary file into a table,
 * whose language list, choice and lookups are compared, along with the errors logged for faulty
 * entries. The last test fills the table held by the world's gui and compares what is drawn before
 * and after a choice. A choice reaches the drawn items with the next frame, so a frame is run
 * after it.
 */
#include "support/TestWorld.h"

#include "engine/ui/Gui.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;

/// A string table read from `text`, written to a file of its own.
StringTable stringTableFrom(const std::string& text, bool& loaded) {
    // The process id keeps test programs running side by side from writing the same file. The
    // "hari-strings-" part of the name also matters, as the faulty-entry test looks for it in the
    // logged errors.
    const fs::path file = fs::temp_directory_path() / ("hari-strings-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the load below reads it.
    std::ofstream(file) << text;
    StringTable table;
    loaded = table.load(file);
    fs::remove(file);
    return table;
}

TEST(StringTable, EachLanguageShowsItsOwnLinesAndLeavesTheRestAsWritten) {
    bool loaded = false;
    StringTable table = stringTableFrom(R"({"languages": [
        {"name": "English", "lines": {"Ayo!": "Let's go!", "Ibu": "Mother"}},
        {"name": "Bahasa Indonesia", "lines": {"Back": "Kembali"}}]})",
                                        loaded);
    ASSERT_TRUE(loaded);
    // "As written" comes first without being in the file; the file's languages follow in their
    // order there.
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"As written", "English", "Bahasa Indonesia"}));
    EXPECT_EQ(table.chosen(), "As written");
    EXPECT_EQ(table.translate("Ayo!"), "Ayo!") << "nothing chosen shows the scenes' own words";

    EXPECT_TRUE(table.choose("English"));
    EXPECT_EQ(table.translate("Ayo!"), "Let's go!");
    EXPECT_EQ(table.translate("Back"), "Back") << "a line the language lacks stays as written";
    EXPECT_EQ(table.translate("Ayo"), "Ayo") << "only whole lines are looked up";

    // Changing language drops the earlier one's lines: "Ayo!" has an English line but no
    // Indonesian one, so it reads as written again.
    EXPECT_TRUE(table.choose("Bahasa Indonesia"));
    EXPECT_EQ(table.translate("Back"), "Kembali");
    EXPECT_EQ(table.translate("Ayo!"), "Ayo!");

    EXPECT_FALSE(table.choose("Klingon"));
    EXPECT_EQ(table.chosen(), "As written") << "an unknown language falls back to the lines as written";
    EXPECT_EQ(table.translate("Back"), "Back");
}

TEST(StringTable, AFaultyEntryIsNamedAndDroppedAndTheRestIsKept) {
    struct Case {
        const char* text;
        // What the table lists after the load, which shows how much a fault takes with it: "lines"
        // of the wrong kind costs the whole language, one bad line leaves the language in place.
        std::vector<std::string> languages;
        const char* error;
    };
    const std::vector<Case> cases{
        {R"({"languages": {"English": {}}})", {"As written"}, "field 'languages': expected an array"},
        {R"([1, 2])", {"As written"}, "field 'languages'"},
        {R"({"languages": [{"lines": {}}, {"name": "English"}]})",
         {"As written", "English"},
         "language [0], field 'name'"},
        {R"({"languages": [{"name": "English"}, {"name": "English"}]})",
         {"As written", "English"},
         "'English' is already a language"},
        {R"({"languages": [{"name": "As written"}]})", {"As written"}, "'As written' is already a language"},
        {R"({"languages": [{"name": "English", "lines": ["Ayo!"]}]})", {"As written"}, "field 'lines'"},
        {R"({"languages": [{"name": "English", "lines": {"Ayo!": 3, "Ibu": "Mother"}}]})",
         {"As written", "English"},
         "field 'lines.Ayo!': expected the line as shown"},
        {R"({"languages": [)", {"As written"}, "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prepare();
        // Starts out true, so a false below can have come only from the load.
        bool loaded = true;
        StringTable table = stringTableFrom(c.text, loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(table.languages(), c.languages);
        EXPECT_TRUE(logged(log::Level::Error, c.error)) << "the line names the file, the entry and the field";
        EXPECT_TRUE(logged(log::Level::Error, "hari-strings-"));
    }
}

TEST(StringTable, WhatIsDrawnReadsThroughTheChosenLanguage) {
    TestWorld t;
    t.load(nlohmann::json::parse(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
        {"id": "title", "parent": "canvas", "size": [400, 50], "components": [{"type": "Text", "text": "Keluar"}]},
        {"id": "ok", "parent": "canvas", "anchoredPosition": [0, 100], "size": [200, 50],
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"id": "okLabel", "parent": "ok", "size": [200, 50], "components": [{"type": "Text", "text": "Ayo!"}]},
        {"id": "fire", "parent": "canvas", "anchoredPosition": [300, 0], "size": [100, 100],
         "components": [{"type": "TouchButton", "button": "Fire1"}]},
        {"id": "fireLabel", "parent": "fire", "size": [100, 30], "components": [{"type": "Text", "text": "Serang"}]}
    ]})"));
    StringTable& strings = t.world.gui.strings;
    strings.add("English", "Keluar", "Quit");
    strings.add("English", "Ayo!", "Let's go!");
    strings.add("English", "Serang", "Attack");
    // Finds the first item with both this id and this kind. The fallback text matches no expected
    // line, so a widget that was not drawn fails the comparison.
    const auto drawnText = [&](const std::string& id, DrawnItem::Kind kind) {
        for (const DrawnItem& item : t.world.drawn.items())
            if (item.id == id && item.kind == kind)
                return item.text;
        return std::string("(not drawn)");
    };
    using Kind = DrawnItem::Kind;
    // The table already holds English lines here, but none is chosen, so the scene's words are
    // drawn.
    t.frames(1);
    EXPECT_EQ(drawnText("title", Kind::Text), "Keluar");
    ASSERT_TRUE(strings.choose("English"));
    t.frames(1);
    EXPECT_EQ(drawnText("title", Kind::Text), "Quit");
    // The button has no text of its own; it is drawn with the text of its child "okLabel", and
    // that too has to be the translated line. The touch button takes "Attack" from "fireLabel" in
    // the same way.
    EXPECT_EQ(drawnText("ok", Kind::Button), "Let's go!");
    EXPECT_EQ(drawnText("okLabel", Kind::Text), "Let's go!");
    EXPECT_EQ(drawnText("fire", Kind::TouchButton), "Attack");
    EXPECT_EQ(t.object("title").getComponent<Text>()->text, "Keluar") << "the scene's own words are kept";
}

} // namespace
} // namespace hari::test
