/*
 * Tests how a described struct is read from JSON, written back and copied along with a hierarchy.
 * One sample record lists its members in a description, and the codec and the copy both work from
 * that list. Object references pass through a load context, which here is a small map from ids to
 * objects in a test world.
 */
#include "engine/core/RecordBuilder.h"

#include "support/TestWorld.h"

#include <map>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// A record with one member of each sort a description has.
struct Gear {
    // The members must stay in this order, since the copy test fills the struct by position.
    std::string name;
    int count = 1;
    Ref<GameObject> holder;
    float worn = -1.0f;

    static void describe(RecordBuilder<Gear>& t) {
        // The description decides what each member allows: a required one must be present, a plain
        // field may be left out, and a view is written but refused when read. The check runs on
        // the record's values, and its message is reported under the key it names.
        t.required("name", &Gear::name)
            .field("count", &Gear::count)
            .field("holder", &Gear::holder)
            .view("worn", &Gear::worn)
            .check("count", [](const Gear& g) { return g.count >= 0 ? "" : "must be 0 or more"; });
    }
};

class Objects final : public LoadContext {
public:
    // The transparent comparison lets find take a string_view without building a string first.
    std::map<std::string, GameObject*, std::less<>> byId;

    // Ids arrive without the leading '#', so "#hand" in the JSON is looked up as "hand". An
    // unknown id gives null, which the reader turns into an error naming the id.
    GameObject* object(std::string_view id) override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    GameObject* templateRoot(std::string_view, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }
    bool hasAsset(AssetKind, std::string_view) override { return false; }
};

struct Fixture {
    Fixture() : hand(t.world.createObject("Hand")) {
        hand.id = "hand";
        objects.byId = {{"hand", &hand}};
    }
    std::string read(const json& v, Gear& out) { return FieldCodec<Gear>::read(v, out, objects); }
    // Must be declared before hand, which is created from this world while the members are being
    // initialised.
    TestWorld t;
    GameObject& hand;
    Objects objects;
};

TEST(Record, ReadsItsDescribedMembersAndWritesThemWithItsRunTimeState) {
    Fixture f;
    Gear gear;
    ASSERT_EQ(f.read({{"name", "Sword"}, {"holder", "#hand"}}, gear), "");
    EXPECT_EQ(gear.name, "Sword");
    EXPECT_EQ(gear.count, 1) << "a member left out keeps its default";
    EXPECT_EQ(gear.holder.get(), &f.hand);
    gear.worn = 0.5f;
    EXPECT_EQ(FieldCodec<Gear>::write(gear),
              json::parse(R"({"name": "Sword", "count": 1, "holder": "#hand", "worn": 0.5})"));
}

TEST(Record, AFaultNamesItsKeyAndLeavesTheRecordAsItWas) {
    struct Case {
        json value;
        const char* error;
    };
    const std::vector<Case> cases{
        {"Sword", "expected an object"},
        {{{"count", 2}}, "missing \"name\""},
        {{{"name", "Sword"}, {"count", "two"}}, "count: expected an integer"},
        {{{"name", "Sword"}, {"holder", "#nowhere"}}, "holder: no object with id 'nowhere'"},
        {{{"name", "Sword"}, {"worn", 1}}, "worn: is run-time state and cannot be set"},
        {{{"name", "Sword"}, {"colour", "red"}}, "unknown field 'colour'"},
        {{{"name", "Sword"}, {"count", -1}}, "count: must be 0 or more"},
    };
    for (const Case& c : cases) {
        Fixture f;
        Gear gear;
        // A marker for partial writes: in the last case the name "Sword" is valid and only the
        // count fails, yet "Kept" has to survive.
        gear.name = "Kept";
        EXPECT_EQ(f.read(c.value, gear), c.error) << c.value;
        EXPECT_EQ(gear.name, "Kept") << c.value;
    }
}

TEST(Record, ACopyPointsIntoTheCopiedHierarchyAndStartsWithoutRunTimeState) {
    Fixture f;
    GameObject& copy = f.t.world.createObject("Hand copy");
    GameObject& outside = f.t.world.createObject("Outside");
    // Only the hand has a counterpart among the clones, so a holder pointing to it is redirected
    // to the copy, while one pointing outside keeps its target.
    const CloneMap clones{{&f.hand, &copy}};
    for (GameObject* holder : {&f.hand, &outside}) {
        const Gear original{"Sword", 3, holder, 0.5f};
        Gear cloned;
        copyField(original, cloned, clones);
        EXPECT_EQ(cloned.name, "Sword");
        EXPECT_EQ(cloned.count, 3);
        EXPECT_EQ(cloned.holder.get(), holder == &f.hand ? &copy : &outside);
        EXPECT_EQ(cloned.worn, -1.0f);
    }
}

} // namespace
} // namespace hari::test
