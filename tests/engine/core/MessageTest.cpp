/*
 * Sends named messages to a game object or to one component and checks who hears them, in which
 * order, and what is logged. Each Listener operation appends a line to the list behind heard(),
 * and Fixture empties that list before putting a Listener, a Deaf and a second Listener on one
 * object. sendMessage passes over components without the operation, while call addresses a single
 * component and returns whether it worked. The last test needs no world: it checks that a
 * MessageId follows the text it was made from, not the address.
 */
#include "support/TestWorld.h"

#include <cstring>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// One list serves all tests in the process, so lines from an earlier test stay until Fixture
// clears them.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

class Listener final : public Component {
public:
    std::string label;

    void Ping() { heard().push_back(label + " Ping"); }
    void Damage(int amount) { heard().push_back(label + " Damage " + std::to_string(amount)); }
    void Scale(float factor) { heard().push_back(label + " Scale " + std::to_string(factor)); }
    void Say(const std::string& text) { heard().push_back(label + " Say " + text); }
    void Open(bool open) { heard().push_back(label + (open ? " Open true" : " Open false")); }
    void Follow(GameObject* target) { heard().push_back(label + " Follow " + (target ? target->name : "nobody")); }

    static void describe(TypeBuilder<Listener>& t) {
        // The strings are the names that messages use, so a test can only reach a method listed
        // here.
        t.operation("Ping", &Listener::Ping)
            .operation("Damage", &Listener::Damage)
            .operation("Scale", &Listener::Scale)
            .operation("Say", &Listener::Say)
            .operation("Open", &Listener::Open)
            .operation("Follow", &Listener::Follow);
    }
};

// Has no operations and sits between the two listeners, so delivery has to carry on past it.
class Deaf final : public Component {};

// Initialising this constant registers the type before the tests use it. Logged errors name the
// component "MessageListener", not Listener.
const bool registered = [] {
    types().add<Listener>("MessageListener");
    return true;
}();

struct Fixture {
    Fixture() : object(t.world.createObject("Hero")) {
        heard().clear();
        object.addComponent<Listener>().label = "first";
        object.addComponent<Deaf>();
        object.addComponent<Listener>().label = "second";
    }
    // Must stay above object: members are initialised in declaration order, and object refers into
    // this world.
    TestWorld t;
    GameObject& object;
};

TEST(Message, ReachesEveryComponentWithTheOperationInOrder) {
    Fixture f;
    f.t.world.sendMessage(f.object, "Ping");
    f.t.world.sendMessage(f.object, "Damage", 5);
    f.t.world.sendMessage(f.object, "Say", std::string("hello"));
    f.t.world.sendMessage(f.object, "Follow", Ref<GameObject>(f.object));
    // Both components hear one message before the next is sent, in the order they were added.
    EXPECT_EQ(heard(), (std::vector<std::string>{"first Ping", "second Ping", "first Damage 5", "second Damage 5",
                                                 "first Say hello", "second Say hello", "first Follow Hero",
                                                 "second Follow Hero"}));
    EXPECT_TRUE(log::entries().empty());
}

TEST(Message, NoReceiverIsNotAnError) {
    Fixture f;
    f.t.world.sendMessage(f.object, "Nobody");
    f.t.world.sendMessage(f.object, "Nobody", 3);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(log::entries().empty());
}

TEST(Message, ArgumentsConvertWhereNothingIsLost) {
    struct Case {
        MessageId name;
        Arg arg;
        const char* heard;
    };
    // 2.0f has no fraction and fits Damage's int as 2. Scale gets the int 2 as a float, which
    // std::to_string prints with six decimals.
    const std::vector<Case> cases{
        {"Damage", 2.0f, "first Damage 2"},
        {"Scale", 2, "first Scale 2.000000"},
        {"Open", true, "first Open true"},
        {"Follow", Ref<GameObject>(), "first Follow nobody"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The front component is the Listener labelled "first". As call goes to it alone, no line
        // from "second" may appear.
        Component& first = *f.object.components().front();
        EXPECT_TRUE(f.t.world.call(first, c.name, c.arg)) << c.heard;
        EXPECT_EQ(heard(), (std::vector<std::string>{c.heard}));
        EXPECT_TRUE(log::entries().empty()) << c.heard;
    }
}

TEST(Message, AnArgumentOfTheWrongKindIsLoggedAndNotDelivered) {
    struct Case {
        MessageId name;
        Arg arg;
        const char* error;
    };
    // 2.5f would lose its fraction, 1e10f is beyond the range of a 32-bit int, and Arg{} holds no
    // value. A bool does not pass as a float, nor the int 1 as a bool.
    const std::vector<Case> cases{
        {"Damage", std::string("five"), "takes an int argument"},
        {"Damage", 2.5f, "takes an int argument"},
        {"Damage", 1e10f, "takes an int argument"},
        {"Damage", Arg{}, "takes an int argument"},
        {"Scale", true, "takes a float argument"},
        {"Say", 3, "takes a string argument"},
        {"Open", 1, "takes a bool argument"},
        {"Follow", std::string("#hero"), "takes an object argument"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.t.world.sendMessage(f.object, c.name, c.arg);
        EXPECT_TRUE(heard().empty()) << c.name.name() << " " << c.error;
        EXPECT_TRUE(logged(log::Level::Error, "MessageListener." + c.name.name() + " of 'Hero' " + c.error))
            << c.name.name() << " " << c.error;
    }
}

TEST(Message, CallingAMissingOperationOnOneComponentIsAnError) {
    Fixture f;
    // Index 1 is the Deaf component. Addressed directly, a missing operation gives false and an
    // error, where sendMessage stays silent.
    Component& deaf = *f.object.components()[1];
    EXPECT_FALSE(f.t.world.call(deaf, "Ping"));
    EXPECT_TRUE(logged(log::Level::Error, "has no operation 'Ping'"));
}

} // namespace
} // namespace hari::test

namespace hari::test {
namespace {

// Names are remembered by the address of their text; a buffer that later holds another name
// must still read as that name, whichever way the text is passed.
TEST(MessageId, ATextAddressReusedForAnotherNameReadsAsTheNewName) {
    // These three are made from string_views over separate literals and serve as the values to
    // compare with.
    const MessageId ping(std::string_view("Ping"));
    const MessageId damage(std::string_view("Damage"));
    const MessageId longer(std::string_view("ANameLongerThanSixteenBytes"));
    EXPECT_EQ(MessageId("Ping"), ping) << "a literal";

    char shortBuffer[8] = "Ping";
    EXPECT_EQ(MessageId(shortBuffer), ping);
    std::strcpy(shortBuffer, "Damage");
    EXPECT_EQ(MessageId(shortBuffer), damage) << "an array whose text changed";
    // The bytes of the older text remain behind the new terminator, so the name must end at the
    // terminator and not at the earlier length.
    std::strcpy(shortBuffer, "Pi");
    EXPECT_NE(MessageId(shortBuffer), ping) << "a prefix of the name before";

    char longBuffer[40] = "ANameLongerThanSixteenBytes";
    // The pointer and the array share one address, so both ways of passing the text must notice
    // each change to it.
    const char* pointer = longBuffer;
    EXPECT_EQ(MessageId(pointer), longer);
    EXPECT_EQ(MessageId(longBuffer), longer);
    std::strcpy(longBuffer, "Ping");
    EXPECT_EQ(MessageId(pointer), ping) << "a pointer whose text changed";
    EXPECT_EQ(MessageId(longBuffer), ping);
    // Only the first byte changes and "ing" stays behind it, yet the name must now be empty.
    longBuffer[0] = '\0';
    EXPECT_EQ(MessageId(pointer).name(), "") << "the empty name";
}

} // namespace
} // namespace hari::test
