/*
 * Checks the reflection layer: JSON goes into a component's fields and comes back out, refused
 * values leave the field as it was, operations are called by name, and call arguments convert when
 * nothing is lost. One component with a wide spread of field types is registered under a scene
 * name before the tests run. The two table tests on fields build a new world for each row, so no
 * row sees what another wrote. References such as "#other" resolve through a small map-backed load
 * context instead of a loaded scene.
 */
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

#include "support/TestWorld.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

enum class Mood { Calm, Angry, Sleepy };

} // namespace
} // namespace hari::test

// The names stand in enumerator order because a number in JSON is matched by position: 1 is
// written back as "Angry", and 3 is refused since the last index is 2. A specialization must sit
// in a namespace enclosing hari::EnumNames, so the test namespace is closed and reopened around
// it, and it must come before the code that uses it for Mood.
template <>
struct hari::EnumNames<hari::test::Mood> {
    static constexpr std::array<std::string_view, 3> names{"Calm", "Angry", "Sleepy"};
};

namespace hari::test {
namespace {

class Everything final : public Component {
public:
    int count = 1;
    float speed = 2.5f;
    bool open = false;
    std::string title = "none";
    math::Vec3 offset{0.0f};
    math::Color tint{1.0f};
    math::Quat turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Everything> peer;
    std::vector<int> steps;
    std::vector<Ref<GameObject>> stops;
    // Running total kept by Add and cleared by Reset. It is left out of describe, so the tests
    // read it straight from the component.
    int calls = 0;

    // An empty override is enough to make hasUpdate true for this type.
    void onUpdate() override {}
    void Reset() { calls = 0; }
    bool Add(int n) { return (calls += n) > 0; }
    // The wait keeps the sequence alive after the call returns; without it there would be nothing
    // left for the scheduler to count.
    Routine Wait() { co_await nextFrame(); }

    // The names given here are the keys the tests look up. The member pointers carry the C++
    // types, so one field method can take an int, an enum or a vector of references without a
    // separate type tag.
    static void describe(TypeBuilder<Everything>& t) {
        t.field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("open", &Everything::open)
            .field("title", &Everything::title)
            .field("offset", &Everything::offset)
            .field("tint", &Everything::tint)
            .field("turn", &Everything::turn)
            .field("mood", &Everything::mood)
            .field("target", &Everything::target)
            .field("peer", &Everything::peer)
            .field("steps", &Everything::steps)
            .field("stops", &Everything::stops)
            .operation("Reset", &Everything::Reset)
            .operation("Add", &Everything::Add)
            .operation("Wait", &Everything::Wait);
    }
};

class Bare : public Component {
public:
    void onPhysicsStep() override {}
};

// Declares no hook itself, so a true hasPhysicsStep can come only from Bare.
class Derived final : public Bare {};

// The initializer runs during static initialization, ahead of the test bodies that look the type
// up by name. The variable just gives the lambda a place to run.
const bool registered = [] {
    types().add<Everything>("ReflectionEverything");
    return true;
}();

// Resolves "#id" against a fixed set of objects.
class Objects final : public LoadContext {
public:
    // Keys are ids without the "#". std::less<> lets find take a string_view without building a
    // std::string. The objects belong to the test world, not to this map.
    std::map<std::string, GameObject*, std::less<>> byId;

    // A null result is what the field reader reports as "no object with id 'nobody'".
    GameObject* object(std::string_view id) override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    // Fails for every name; the reader passes the text on, so "@Missing" ends in "no template
    // 'Missing'".
    GameObject* templateRoot(std::string_view name, std::string& error) override {
        error = "no template '" + std::string(name) + "'";
        return nullptr;
    }
    bool hasAsset(AssetKind, std::string_view) override { return false; }
};

// Members are built in declaration order, so the world must stay first: the references below it
// are bound to objects created in it.
struct Fixture {
    Fixture()
        : holder(t.world.createObject("Holder")), other(t.world.createObject("Other")),
          subject(holder.addComponent<Everything>()) {
        holder.id = "holder";
        other.id = "other";
        // holder carries an Everything and other does not, which is why "#holder" fits the peer
        // field and "#other" is refused there.
        objects.byId = {{"holder", &holder}, {"other", &other}};
    }
    // Returns an empty string on success and the error message otherwise. The field name must be
    // one given in describe, because the lookup result is used at once.
    std::string read(const std::string& field, const json& value) {
        return typeOf<Everything>().field(field)->read(subject, value, objects);
    }
    json write(const std::string& field) { return typeOf<Everything>().field(field)->write(subject); }

    TestWorld t;
    GameObject& holder;
    GameObject& other;
    Everything& subject;
    Objects objects;
};

TEST(Reflection, FieldsReadTheirJsonAndWriteItBack) {
    struct Case {
        const char* field;
        json value;
        // What write must give, which can differ from what was read: 3 in a float field comes back
        // as 3.0, a color of three numbers gains an alpha of 1.0, and mood 1 comes back by name.
        json written;
    };
    const std::vector<Case> cases{
        {"count", 42, 42},
        {"count", -2147483648LL, -2147483648LL},
        {"speed", 3, 3.0},
        {"speed", 0.25, 0.25},
        {"open", true, true},
        {"title", "Hari", "Hari"},
        {"offset", {1, 2.5, -3}, {1.0, 2.5, -3.0}},
        {"tint", {0.5, 0.25, 1, 0.5}, {0.5, 0.25, 1.0, 0.5}},
        {"tint", {0.5, 0.25, 1}, {0.5, 0.25, 1.0, 1.0}},
        {"turn", {0, 90, 0}, {0.0, 90.0, 0.0}},
        {"mood", "Sleepy", "Sleepy"},
        {"mood", 1, "Angry"},
        {"target", "#other", "#other"},
        {"target", nullptr, nullptr},
        {"peer", "#holder", "#holder"},
        {"steps", {3, 1, 2}, {3, 1, 2}},
        {"stops", {"#other", "#holder"}, {"#other", "#holder"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.read(c.field, c.value), "") << c.field << " " << c.value;
        const json written = f.write(c.field);
        // Float arrays are compared with a tolerance, since an angle that went through a
        // quaternion need not return as exactly 90. Element 0 picks the branch, so integer and
        // string arrays are compared exactly, and a row must not expect an empty array.
        if (c.written.is_array() && c.written[0].is_number_float())
            for (std::size_t i = 0; i < c.written.size(); ++i)
                EXPECT_NEAR(written[i].get<double>(), c.written[i].get<double>(), 1e-4) << c.field << " " << c.value;
        else
            EXPECT_EQ(written, c.written) << c.field << " " << c.value;
    }
}

TEST(Reflection, FieldsRefuseValuesOfTheWrongTypeAndKeepTheirValue) {
    struct Case {
        const char* field;
        json value;
        // A fragment to be found in the message, not the whole text.
        const char* error;
    };
    // The large numbers would slip through a plain cast: 4294967296 is 2^32 and would become 0,
    // and 18446744073709551615 would turn into -1 as a signed 64-bit value. 1e39 lies above the
    // largest float, about 3.4e38. In the steps row the first element is good, so a list must not
    // be stored half read.
    const std::vector<Case> cases{
        {"count", "two", "expected an integer"},
        {"count", 2.5, "expected an integer"},
        {"count", 4294967296LL, "out of the 32-bit range"},
        {"count", 18446744073709551615ULL, "18446744073709551615 is out of the 32-bit range"},
        {"speed", "fast", "expected a number"},
        {"speed", 1e39, "beyond the range of a 32-bit float"},
        {"open", 1, "expected true or false"},
        {"title", 7, "expected a string"},
        {"offset", {1, 2}, "expected an array of 3 numbers"},
        {"offset", {1, "2", 3}, "expected an array of 3 numbers"},
        {"offset", {1, -1e39, 3}, "beyond the range of a 32-bit float"},
        {"tint", {1, 1}, "expected an array of 4 numbers"},
        {"turn", 90, "expected an array of 3 numbers"},
        {"mood", "Happy", "expected one of Calm, Angry, Sleepy"},
        {"mood", 3, "no member numbered 3"},
        {"mood", 18446744073709551615ULL, "no member numbered 18446744073709551615"},
        {"target", "#nobody", "no object with id 'nobody'"},
        {"target", "other", "expected \"#id\", \"@Template\" or null"},
        {"target", 5, "expected \"#id\", \"@Template\" or null"},
        {"target", "@Missing", "no template 'Missing'"},
        {"peer", "#other", "object '#other' has no"},
        {"steps", {1, "x"}, "element 1: expected an integer"},
        {"stops", "#other", "expected an array"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Taken from the component itself, so the table does not depend on the default values in
        // Everything.
        const json before = f.write(c.field);
        const std::string error = f.read(c.field, c.value);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.field << " " << c.value << ": " << error;
        EXPECT_EQ(f.write(c.field), before) << c.field << " " << c.value;
    }
}

TEST(Reflection, OperationsKnowTheirArgumentKindAndCanBeCalled) {
    Fixture f;
    const TypeInfo& type = typeOf<Everything>();
    ASSERT_NE(type.operation("Add"), nullptr);
    EXPECT_EQ(type.operation("Reset")->kinds, std::vector<ArgKind>{});
    EXPECT_EQ(type.operation("Add")->kinds, std::vector<ArgKind>{ArgKind::Int});
    EXPECT_EQ(type.operation("Missing"), nullptr);
    type.operation("Add")->call(f.subject, 4);
    EXPECT_EQ(f.subject.calls, 4);
    type.operation("Reset")->call(f.subject, {});
    EXPECT_EQ(f.subject.calls, 0);
    // No frame runs between the call and the count, so the sequence is still at its first wait.
    type.operation("Wait")->call(f.subject, {});
    EXPECT_EQ(f.t.world.scheduler().routineCount(), 1u) << "an operation returning a sequence starts it";
}

TEST(Reflection, TypesKnowWhichPerFrameHooksTheyHave) {
    const TypeInfo& everything = typeOf<Everything>();
    EXPECT_TRUE(everything.hasUpdate);
    EXPECT_FALSE(everything.hasPhysicsStep);
    const TypeInfo& derived = typeOf<Derived>();
    EXPECT_TRUE(derived.hasPhysicsStep) << "a hook inherited from a base class counts";
    EXPECT_FALSE(derived.hasUpdate);
    EXPECT_FALSE(derived.hasAfterUpdate);
    TestWorld t;
    GameObject& object = t.world.createObject("Object");
    object.addComponent<Derived>();
    // The component is seen through its base type here, so the answers depend on what the object
    // really is: a Derived is also a Bare, but not an Everything.
    EXPECT_TRUE(derived.isInstance(*object.components().front()));
    EXPECT_TRUE(typeOf<Bare>().isInstance(*object.components().front()));
    EXPECT_FALSE(everything.isInstance(*object.components().front()));
    EXPECT_EQ(object.getComponent(typeOf<Bare>()), object.components().front().get());
}

TEST(Reflection, TheRegistryFindsTypesByTheirSceneName) {
    prepare();
    // Compared by address: both lookups must reach the same TypeInfo, not two equal ones.
    EXPECT_EQ(types().find("ReflectionEverything"), &typeOf<Everything>());
    EXPECT_EQ(typeOf<Everything>().name, "ReflectionEverything");
    EXPECT_EQ(types().find("reflectionEverything"), nullptr) << "names are case-sensitive";
    EXPECT_NE(types().find("BoxCollider"), nullptr);
    const std::vector<std::string> names = types().names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(Reflection, ArgumentsConvertOnlyWithoutLoss) {
    struct Case {
        Arg arg;
        ArgKind kind;
        bool converts;
        // Looked at only when converts is true.
        Arg result;
    };
    // A whole float such as -4.0 becomes an int, while 2.5 would lose its fraction and 3e9 exceeds
    // 2147483647. Casting infinity or NaN to int is undefined, so these must be refused before a
    // cast. Arg{} means no argument and differs from an empty object reference: the first fits
    // None and not Object.
    const std::vector<Case> cases{
        {3, ArgKind::Int, true, 3},
        {3, ArgKind::Float, true, 3.0f},
        {-4.0f, ArgKind::Int, true, -4},
        {2.5f, ArgKind::Int, false, {}},
        {3e9f, ArgKind::Int, false, {}},
        {-3e9f, ArgKind::Int, false, {}},
        {std::numeric_limits<float>::infinity(), ArgKind::Int, false, {}},
        {std::numeric_limits<float>::quiet_NaN(), ArgKind::Int, false, {}},
        {true, ArgKind::Int, false, {}},
        {1, ArgKind::Bool, false, {}},
        {std::string("3"), ArgKind::Int, false, {}},
        {3, ArgKind::String, false, {}},
        {Arg{}, ArgKind::None, true, Arg{}},
        {Arg{}, ArgKind::Object, false, {}},
        {Ref<GameObject>(), ArgKind::Object, true, Ref<GameObject>()},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Arg converted;
        EXPECT_EQ(convertArg(c.arg, c.kind, converted), c.converts) << "case " << i;
        if (c.converts) {
            EXPECT_TRUE(converted == c.result) << "case " << i;
        }
    }
}

} // namespace
} // namespace hari::test
