/*
 * Checks how a component operation receives its arguments, both from code and from JSON. A test
 * component turns what each operation hears into one line of text, so a delivered call is checked
 * by comparing strings and a refused one by an empty list and an error in the log. Calls go
 * through the world by operation name, which matches the given values against the parameter kinds
 * recorded when the type was described. The last test leaves the world out and sends argument
 * lists through the JSON reader and writer and back.
 */
#include "engine/core/ArgCodec.h"
#include "engine/core/TypeBuilder.h"

#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// Takes arguments of the kinds that only operations with several parameters, colours and
// vectors have.
class Painter final : public Component {
public:
    std::vector<std::string> heard;

    void Tint(math::Color c) { heard.push_back(fmt::format("Tint {} {} {} {}", c.x, c.y, c.z, c.w)); }
    void Place(const math::Vec3& at, float turn) {
        heard.push_back(fmt::format("Place {} {} {} {}", at.x, at.y, at.z, turn));
    }
    // The object pointer may be null, which is noted as "nothing"; that is how a call that leaves
    // out the last argument shows up.
    void Label(const std::string& text, int size, bool bold, GameObject* on) {
        heard.push_back(fmt::format("Label {} {} {} {}", text, size, bold, on ? on->name : "nothing"));
    }

    static void describe(TypeBuilder<Painter>& t) {
        t.operation("Tint", &Painter::Tint).operation("Place", &Painter::Place).operation("Label", &Painter::Label);
    }
};

// Registration runs while static variables are initialised, before a test body starts. The name
// given here is the one the expected error lines begin with.
const bool registered = [] {
    types().add<Painter>("ArgumentsPainter");
    return true;
}();

// The world is declared first because members are initialised in declaration order, and the object
// and the painter are both made from it.
struct Fixture {
    Fixture() : object(t.world.createObject("Easel")), painter(object.addComponent<Painter>()) {}
    TestWorld t;
    GameObject& object;
    Painter& painter;
};

TEST(Arguments, OperationsListTheKindsOfAllTheirParameters) {
    const TypeInfo& type = typeOf<Painter>();
    EXPECT_EQ(type.operation("Tint")->kinds, std::vector<ArgKind>{ArgKind::Color});
    EXPECT_EQ(type.operation("Place")->kinds, (std::vector<ArgKind>{ArgKind::Vector, ArgKind::Float}));
    EXPECT_EQ(type.operation("Label")->kinds,
              (std::vector<ArgKind>{ArgKind::String, ArgKind::Int, ArgKind::Bool, ArgKind::Object}));
}

TEST(Arguments, ArgumentsFitTheirParametersOneByOne) {
    struct Case {
        const char* operation;
        Args args;
        const char* heard;
    };
    // A colour can be given as a colour, a vector or three or four loose numbers; without a fourth
    // value alpha becomes 1, so {1, 0, 0} is heard as "1 0 0 1". Label without its object is still
    // delivered.
    const std::vector<Case> cases{
        {"Place", {math::Vec3(1, 2, 3), 2}, "Place 1 2 3 2"},
        {"Tint", {math::Color(0.5f, 0, 0, 0.5f)}, "Tint 0.5 0 0 0.5"},
        {"Tint", {math::Vec3(1, 0, 0)}, "Tint 1 0 0 1"},
        {"Tint", {1, 0, 0}, "Tint 1 0 0 1"},
        {"Tint", {1, 0, 0, 0.25f}, "Tint 1 0 0 0.25"},
        {"Label", {std::string("Hi"), 12, true}, "Label Hi 12 true nothing"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the heard list down to the one call under test.
        Fixture f;
        EXPECT_TRUE(f.t.world.call(f.painter, c.operation, c.args)) << c.heard;
        EXPECT_EQ(f.painter.heard, std::vector<std::string>{c.heard});
    }
    Fixture f;
    ASSERT_TRUE(f.t.world.call(f.painter, "Label", {std::string("Hi"), 12, false, Ref<GameObject>(f.object)}));
    EXPECT_EQ(f.painter.heard.back(), "Label Hi 12 false Easel");
}

TEST(Arguments, ArgumentsThatDoNotFitAreLoggedAndNotDelivered) {
    struct Case {
        const char* operation;
        Args args;
        const char* error;
    };
    // Loose numbers are not gathered into the vector of Place: {1, 2, 3} counts as three arguments
    // for two parameters. Two numbers are too few for a colour.
    const std::vector<Case> cases{
        {"Place", {math::Vec3(1, 2, 3)}, "takes 2 arguments: a vector and a float"},
        {"Place", {1, 2, 3}, "takes 2 arguments: a vector and a float"},
        {"Place", {math::Vec3(1, 2, 3), 2, 3}, "takes 2 arguments: a vector and a float"},
        {"Tint", {1, 0}, "takes a colour argument"},
        {"Tint", {std::string("red")}, "takes a colour argument"},
        {"Label", {12, std::string("Hi"), true}, "takes 4 arguments: a string, an int, a bool and an object"},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_FALSE(f.t.world.call(f.painter, c.operation, c.args)) << c.error;
        EXPECT_TRUE(f.painter.heard.empty()) << c.error;
        EXPECT_TRUE(
            logged(log::Level::Error, std::string("ArgumentsPainter.") + c.operation + " of 'Easel' " + c.error))
            << c.error;
    }
}

TEST(Arguments, FilesWriteOneArgumentAsItselfAndSeveralAsAList) {
    struct Case {
        json file;
        Args args;
    };
    // Lists inside the outer list become values: three numbers a vector, four a colour. A lone
    // colour therefore keeps its outer brackets, since a flat list such as [20, 40] reads as
    // separate arguments.
    const std::vector<Case> cases{
        {nullptr, {}},
        {5, {5}},
        {"Home", {std::string("Home")}},
        {json::parse("[20, 40]"), {20, 40}},
        {json::parse("[[1, 2, 3], 2.5, true]"), {math::Vec3(1, 2, 3), 2.5f, true}},
        {json::parse("[[1, 0, 0, 0.5]]"), {math::Color(1, 0, 0, 0.5f)}},
    };
    for (const Case& c : cases) {
        Args read;
        EXPECT_EQ(readArgs(c.file, read), "") << c.file;
        EXPECT_TRUE(read == c.args) << c.file;
        // The second reading compares values, not JSON text, so the writer may choose another
        // spelling as long as it reads back equal.
        Args again;
        EXPECT_EQ(readArgs(writeArgs(read), again), "") << c.file;
        EXPECT_TRUE(again == c.args) << "written as read: " << c.file;
    }
    Args read;
    // An empty string means success, so any text is a refusal: here of a JSON object and of an
    // inner list of two numbers.
    EXPECT_NE(readArgs(json::parse(R"({"hour": 20})"), read), "");
    EXPECT_NE(readArgs(json::parse("[[1, 2]]"), read), "");
}

} // namespace
} // namespace hari::test
