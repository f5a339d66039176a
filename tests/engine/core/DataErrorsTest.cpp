/*
 * Checks how errors found in data files are collected, worded and logged. Each error keeps its
 * file, object, field and message, and its line is put together from the parts that are present.
 * Nothing reaches the log until the caller asks for it.
 */
#include "engine/core/DataErrors.h"

#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

TEST(DataErrors, EachLineNamesWhatItKnowsOfTheFileTheObjectAndTheField) {
    DataErrors errors;
    // The separators depend on the parts given: a field follows a comma, an object a colon, and an
    // empty file name leaves no leading punctuation.
    errors.add("Home.json", "object 'door'", "BoxCollider.size", "must be above 0");
    errors.add("Home.json", {}, "objets", "unknown field");
    errors.add("quality.json", "preset [1]", {}, "duplicate name 'Low'");
    errors.add("build.json", "cannot be read");
    errors.add({}, "template 'Cracked' has errors");
    EXPECT_EQ(errors.lines(),
              (std::vector<std::string>{"Home.json: object 'door', field 'BoxCollider.size': must be above 0",
                                        "Home.json, field 'objets': unknown field",
                                        "quality.json: preset [1]: duplicate name 'Low'", "build.json: cannot be read",
                                        "template 'Cracked' has errors"}));
    EXPECT_EQ(errors[0].object, "object 'door'");
    EXPECT_EQ(errors[0].field, "BoxCollider.size");
}

TEST(DataErrors, TheCallerLogsThemInOrder) {
    prepare();
    DataErrors errors;
    errors.add("a.json", "first");
    DataErrors more;
    more.add("b.json", "second");
    // Appended errors go behind those already held, so a.json is logged before b.json.
    errors.append(more);
    EXPECT_TRUE(log::entries().empty()) << "collecting logs nothing";
    errors.log();
    ASSERT_EQ(log::entries().size(), 2u);
    EXPECT_EQ(log::entries()[0].text, "a.json: first");
    EXPECT_EQ(log::entries()[1].level, log::Level::Error);
    EXPECT_EQ(log::entries()[1].text, "b.json: second");
}

} // namespace
} // namespace hari::test
