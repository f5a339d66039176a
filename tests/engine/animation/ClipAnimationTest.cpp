/*
 * Plays clips built in JSON on a small hero scene and checks what they do to objects, which events
 * they call and when, and which faults the loader refuses. slideClip and eventClip make the clips,
 * clipComponent wraps them in a ClipAnimation, and Rig or recorderScene takes that on towards a
 * loaded scene. Time moves with the world's frames, so expected poses and times follow from the
 * frame count. Event calls land in ClipRecorder with the game time, or in ClipListener as a count.
 * Both types must be registered before a scene that names them is loaded.
 */
#include "engine/animation/ClipAnimation.h"

#include "engine/dump/StateDump.h"

#include "AnimationFixture.h"

namespace hari::test {
namespace {

using nlohmann::json;

// An eighth of a second is exact in binary, so sums of steps are exact as well and the times in
// the recorded calls can be compared as text.
constexpr float step = 0.125f;

// Writes down each call an animation event makes, with the game time it came at.
class ClipRecorder final : public Component {
public:
    std::vector<std::string> calls;

    // The world's time is that of the frame in which the event fires, not the event's own t: one
    // at 0.5 can be noted down as 0.625.
    void Mark() { calls.push_back(fmt::format("Mark@{}", world().time.time)); }
    void Count(int n) { calls.push_back(fmt::format("Count{}@{}", n, world().time.time)); }

    static void describe(TypeBuilder<ClipRecorder>& t) {
        t.operation("Mark", &ClipRecorder::Mark).operation("Count", &ClipRecorder::Count);
    }
};

// A second receiver of the message form of an event.
class ClipListener final : public Component {
public:
    int heard = 0;

    void Mark() { ++heard; }

    static void describe(TypeBuilder<ClipListener>& t) { t.operation("Mark", &ClipListener::Mark); }
};

void registerRecorders() {
    types().add<ClipRecorder>("ClipRecorder");
    types().add<ClipListener>("ClipListener");
}

json key(float t, json value) { return {{"t", t}, {"value", std::move(value)}}; }

// Slide: 1 s once; the hero moves along x then up y, turns, grows, and its head blinks off.
json slideClip(const char* wrap = "once") {
    // The position has a key at 0.5 s, where the motion changes from x to y. The wrap is passed
    // through unchecked, which lets a test hand the loader a bad one.
    return {{"name", "Slide"},
            {"length", 1.0},
            {"wrap", wrap},
            {"curves",
             json::array({{{"property", "position"},
                           {"keys", json::array({key(0, {0, 0, 0}), key(0.5f, {2, 0, 0}), key(1, {2, 4, 0})})}},
                          {{"property", "rotation"}, {"keys", json::array({key(0, {0, 0, 0}), key(1, {0, 90, 0})})}},
                          {{"property", "scale"}, {"keys", json::array({key(0, {1, 1, 1}), key(1, {3, 1, 1})})}},
                          {{"path", "Body/Head"},
                           {"property", "active"},
                           {"keys", json::array({key(0, true), key(0.25f, false), key(0.75f, true)})}}})}};
}

// Parents are given by id but curve paths go by name from the hero down, hence Body/Head for the
// object with id head.
json heroChildren() {
    return json::array({{{"id", "body"}, {"name", "Body"}, {"parent", "hero"}},
                        {{"id", "head"}, {"name", "Head"}, {"parent", "body"}}});
}

json clipComponent(json clips, json extra = json::object()) {
    json c = {{"type", "ClipAnimation"}, {"clips", std::move(clips)}};
    c.update(extra);
    return c;
}

struct Rig {
    // The order matters: the types are registered before the scene is loaded, and the object is
    // found before its component. Both pointers refer into t and are good while it lives.
    explicit Rig(json component) {
        registerRecorders();
        t.load(oneObjectScene(std::move(component), heroChildren()));
        hero = &t.object("hero");
        clip = hero->getComponent<ClipAnimation>();
    }
    TestWorld t;
    GameObject* hero = nullptr;
    ClipAnimation* clip = nullptr;
};

TEST(ClipAnimation, KeysAreInterpolatedLinearlyAndTheActiveFlagSwitchesAtEachKey) {
    struct Case {
        int frames;
        math::Vec3 position;
        float yaw;
        float scaleX;
        bool headActive;
    };
    // After one frame, at 0.125 s, x is 2 * 0.125 / 0.5 = 0.5, yaw is 90 * 0.125 = 11.25 and the
    // scale is 1 + 2 * 0.125 = 1.25. The head goes off in the frame that lands on its key at 0.25
    // s and is on again at 0.75 s, without blending. Twelve frames run past the end and find the
    // last pose.
    const std::vector<Case> cases{{0, {0, 0, 0}, 0, 1, true},         {1, {0.5f, 0, 0}, 11.25f, 1.25f, true},
                                  {2, {1, 0, 0}, 22.5f, 1.5f, false}, {4, {2, 0, 0}, 45, 2, false},
                                  {6, {2, 2, 0}, 67.5f, 2.5f, true},  {8, {2, 4, 0}, 90, 3, true},
                                  {12, {2, 4, 0}, 90, 3, true}};
    for (const Case& c : cases) {
        Rig r(clipComponent(json::array({slideClip()}), {{"defaultClip", "Slide"}, {"playOnCreate", true}}));
        r.t.frames(c.frames, step);
        const std::string at = "after " + std::to_string(c.frames) + " frames";
        EXPECT_NEAR(glm::distance(r.hero->localPosition, c.position), 0.0f, 1e-4f) << at;
        EXPECT_NEAR(r.hero->localEulerAngles().y, c.yaw, 1e-3f) << at;
        EXPECT_NEAR(r.hero->localScale.x, c.scaleX, 1e-5f) << at;
        EXPECT_EQ(r.t.object("head").activeSelf(), c.headActive) << at;
    }
}

TEST(ClipAnimation, AOnceClipStopsAtItsEndAndALoopingOneWrapsAround) {
    Rig once(clipComponent(json::array({slideClip("once")})));
    once.clip->play("Slide");
    once.t.frames(7, step);
    EXPECT_TRUE(once.clip->isPlaying("Slide"));
    once.t.frames(3, step);
    EXPECT_FALSE(once.clip->isPlaying());
    EXPECT_NEAR(once.hero->localPosition.y, 4.0f, 1e-5f) << "the last pose stays";

    Rig loop(clipComponent(json::array({slideClip("loop")})));
    loop.clip->play("Slide");
    // Ten frames are 1.25 s, which wraps to 0.25 s, halfway to the key at 0.5 s, so x is 1.
    loop.t.frames(10, step);
    EXPECT_TRUE(loop.clip->isPlaying("Slide"));
    EXPECT_FLOAT_EQ(loop.clip->clipTime(), 0.25f);
    EXPECT_NEAR(glm::distance(loop.hero->localPosition, math::Vec3(1, 0, 0)), 0.0f, 1e-4f);
}

// ClipAnimation stays at index 0 of the components, which a test relies on when it adds a second
// clip to the scene.
json recorderScene(json clip) {
    json scene = oneObjectScene(clipComponent(json::array({std::move(clip)})));
    scene["objects"][0]["components"].push_back({{"type", "ClipRecorder"}});
    scene["objects"][0]["components"].push_back({{"type", "ClipListener"}});
    return scene;
}

json eventClip(const char* wrap, float length, json events) {
    return {{"name", "Beat"}, {"length", length}, {"wrap", wrap}, {"events", std::move(events)}};
}

TEST(ClipAnimation, EventsFireOncePerPassAsThePlayheadPassesThem) {
    struct Case {
        const char* what;
        json clip;
        float seconds;
        float dt;
        std::vector<std::string> calls;
    };
    // An event fires in the frame whose span starts at or before its t and ends after it, so the
    // one at 0.5 is called by the frame that ends at 0.625. The end of a once clip is the
    // exception: no later frame would reach it, so it fires at 0.5. With a pass of 0.125 s and
    // frames of 0.25 s, two passes fit in a frame and Mark comes twice. The last case lists its
    // events out of order, yet the earlier one is called first.
    const std::vector<Case> cases{
        {"loop, middle and start",
         eventClip("loop", 1,
                   json::array({{{"t", 0}, {"call", "ClipRecorder.Count"}, {"arg", 0}},
                                {{"t", 0.5}, {"call", "ClipRecorder.Mark"}}})),
         2.25f,
         step,
         {"Count0@0.125", "Mark@0.625", "Count0@1.125", "Mark@1.625", "Count0@2.125"}},
        {"once, at the very end",
         eventClip("once", 0.5f, json::array({{{"t", 0.5}, {"call", "ClipRecorder.Mark"}}})),
         2.0f,
         step,
         {"Mark@0.5"}},
        {"loop, frames longer than a pass",
         eventClip("loop", 0.125f, json::array({{{"t", 0.0625}, {"call", "ClipRecorder.Mark"}}})),
         0.5f,
         0.25f,
         {"Mark@0.25", "Mark@0.25", "Mark@0.5", "Mark@0.5"}},
        {"in time order within a frame",
         eventClip("once", 1,
                   json::array({{{"t", 0.2}, {"call", "ClipRecorder.Count"}, {"arg", 2}},
                                {{"t", 0.1}, {"call", "ClipRecorder.Count"}, {"arg", 1}}})),
         0.25f,
         0.25f,
         {"Count1@0.25", "Count2@0.25"}},
    };
    for (const Case& c : cases) {
        registerRecorders();
        TestWorld t;
        t.load(recorderScene(c.clip));
        t.object("hero").getComponent<ClipAnimation>()->play("Beat");
        t.run(c.seconds, c.dt);
        EXPECT_EQ(t.object("hero").getComponent<ClipRecorder>()->calls, c.calls) << c.what;
    }
}

TEST(ClipAnimation, ALoopTooShortForFloatTimeStillEndsEachFrameWithBoundedEvents) {
    registerRecorders();
    TestWorld t;
    t.load(recorderScene(eventClip("loop", 1, json::array({{{"t", 0}, {"call", "ClipRecorder.Mark"}}}))));
    // Made by code, past the loader's check on lengths.
    auto clips = t.object("hero").getComponent<ClipAnimation>();
    // A frame of 0.125 s would hold 1.25 billion passes of this length, so playback has to cut
    // them off to get to the end of the frame.
    clips->clips[0].length = 1e-10f;
    clips->play("Beat");
    t.run(2 * step, step);
    const std::size_t fired = t.object("hero").getComponent<ClipRecorder>()->calls.size();
    EXPECT_GT(fired, 0u);
    // Two frames, with a thousand full passes and one part pass at most: 2 * 1001 = 2002.
    EXPECT_LE(fired, 2002u) << "at most a thousand passes and the part pass of each frame";
}

TEST(ClipAnimation, AnEventWithoutATypeIsAMessageToEveryComponentOfTheObject) {
    registerRecorders();
    TestWorld t;
    t.load(recorderScene(eventClip("once", 1, json::array({{{"t", 0.25}, {"call", "Mark"}}}))));
    t.object("hero").getComponent<ClipAnimation>()->play("Beat");
    // Runs past the end of the clip, to show that the event fires once. The event at 0.25 belongs
    // to the frame from 0.25 to 0.375, hence the recorded time.
    t.run(1.5f, step);
    EXPECT_EQ(t.object("hero").getComponent<ClipRecorder>()->calls, std::vector<std::string>{"Mark@0.375"});
    EXPECT_EQ(t.object("hero").getComponent<ClipListener>()->heard, 1);
}

TEST(ClipAnimation, AnEventThatStartsAnotherClipEndsTheOldClipsPass) {
    registerRecorders();
    TestWorld t;
    json beat = eventClip("once", 1,
                          json::array({{{"t", 0.1}, {"call", "ClipAnimation.play"}, {"arg", "Other"}},
                                       {{"t", 0.2}, {"call", "ClipRecorder.Mark"}}}));
    json scene = recorderScene(beat);
    scene["objects"][0]["components"][0]["clips"].push_back(eventClip("once", 1, json::array()));
    scene["objects"][0]["components"][0]["clips"][1]["name"] = "Other";
    t.load(scene);
    auto* clip = t.object("hero").getComponent<ClipAnimation>();
    clip->play("Beat");
    // One frame passes both events. The first starts Other, so the rest of Beat's events in that
    // frame are dropped and Mark is not called.
    t.frames(1, 0.25f);
    EXPECT_EQ(clip->playingClip(), "Other");
    EXPECT_TRUE(t.object("hero").getComponent<ClipRecorder>()->calls.empty());
}

TEST(ClipAnimation, PlayStopAndIsPlayingByName) {
    json second = slideClip("loop");
    second["name"] = "Spin";
    // The default is the second clip, so play without a name cannot pass by taking the first.
    Rig r(clipComponent(json::array({slideClip("loop"), second}), {{"defaultClip", "Spin"}}));
    EXPECT_FALSE(r.clip->isPlaying()) << "the default clip waits for play unless told otherwise";
    r.clip->play();
    EXPECT_TRUE(r.clip->isPlaying("Spin"));
    r.t.frames(2, step);
    r.clip->play("Spin");
    EXPECT_FLOAT_EQ(r.clip->clipTime(), 0.25f) << "playing the clip that plays goes on";
    r.clip->play("Slide");
    EXPECT_TRUE(r.clip->isPlaying("Slide"));
    EXPECT_FALSE(r.clip->isPlaying("Spin"));
    r.clip->stop("Spin");
    EXPECT_TRUE(r.clip->isPlaying("Slide")) << "stopping a clip that is not playing changes nothing";
    // Half a second brings the hero to x = 2, away from its rest pose at 0, so a stop that reset
    // the pose would show.
    r.t.frames(4, step);
    r.clip->stop("Slide");
    EXPECT_FALSE(r.clip->isPlaying());
    r.t.frames(2, step);
    EXPECT_NEAR(r.hero->localPosition.x, 2.0f, 1e-5f) << "a stopped clip leaves its pose";

    // Two plays and a stop of the same missing clip give one warning between them, so asking again
    // does not fill the log.
    r.clip->play("Missing");
    r.clip->play("Missing");
    r.clip->stop("Missing");
    EXPECT_FALSE(r.clip->isPlaying());
    EXPECT_EQ(warningsWith("ClipAnimation of 'hero': no clip 'Missing'"), 1);
}

// A stride that swings the body and a breath that only lifts the hero, as a model's walk and
// idle clips animate different limbs.
TEST(ClipAnimation, AClipPutsBackTheRestPoseOfWhatOnlyTheClipBeforeItMoved) {
    const json stride = {{"name", "Stride"},
                         {"length", 1.0},
                         {"wrap", "loop"},
                         {"curves", json::array({{{"path", "Body"},
                                                  {"property", "rotation"},
                                                  {"keys", json::array({key(0, {40, 0, 0}), key(1, {-40, 0, 0})})}},
                                                 {{"path", "Body"},
                                                  {"property", "position"},
                                                  {"keys", json::array({key(0, {0, 2, 0}), key(1, {0, 3, 0})})}}})}};
    const json breath = {{"name", "Breath"},
                         {"length", 2.0},
                         {"wrap", "loop"},
                         {"curves", json::array({{{"property", "position"},
                                                  {"keys", json::array({key(0, {0, 0, 0}), key(2, {0, 0.2, 0})})}}})}};
    json children = heroChildren();
    // The body's rest pose is neither zero nor the first key of a curve, so putting it back cannot
    // be mistaken for a reset.
    children[0]["position"] = {0, 1, 0};
    children[0]["rotation"] = {0, 30, 0};
    registerRecorders();
    TestWorld t;
    t.load(oneObjectScene(clipComponent(json::array({stride, breath})), children));
    auto* clip = t.object("hero").getComponent<ClipAnimation>();
    GameObject& body = t.object("body");
    const math::Quat rest = body.localRotation;
    // The second pass shows that the rest pose kept is the one from before any clip, not one taken
    // from a body already moved.
    for (int pass = 0; pass < 2; ++pass) {
        clip->play("Stride");
        t.frames(3, step);
        EXPECT_GT(glm::distance(body.localPosition, math::Vec3(0, 1, 0)), 1.0f) << "mid-stride, pass " << pass;
        clip->play("Breath");
        // Checked before a frame runs: play itself puts the body back.
        EXPECT_NEAR(glm::distance(body.localPosition, math::Vec3(0, 1, 0)), 0.0f, 1e-5f) << "pass " << pass;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(body.localRotation, rest)), 1.0f, 1e-5f) << "pass " << pass;
        t.frames(2, step);
        EXPECT_NEAR(body.localPosition.y, 1.0f, 1e-5f) << "the breath leaves the body alone";
        // Two frames are 0.25 s of a two-second rise to 0.2: 0.2 * 0.25 / 2 = 0.025.
        EXPECT_NEAR(t.object("hero").localPosition.y, 0.025f, 1e-5f);
    }
}

TEST(ClipAnimation, TheDumpShowsTheClipPlayingAndItsTime) {
    Rig r(clipComponent(json::array({slideClip("loop")}), {{"defaultClip", "Slide"}, {"playOnCreate", true}}));
    r.t.frames(3, step);
    const json dumped = dumpState(r.t.world)["objects"][0]["components"][0];
    EXPECT_EQ(dumped["playing"], "Slide");
    EXPECT_FLOAT_EQ(dumped["time"].get<float>(), 0.375f);

    json written = dumped;
    // These fields tell the state of the run, and the loader refuses playing in a scene, as the
    // last faulty case below shows. What is left must load and dump to the same clips.
    for (const char* runtime : {"playing", "time", "enabled"})
        written.erase(runtime);
    TestWorld again;
    again.load(oneObjectScene(written, heroChildren()));
    EXPECT_EQ(dumpState(again.world)["objects"][0]["components"][0]["clips"], dumped["clips"]);
}

TEST(ClipAnimation, AnEventForAComponentTheObjectLacksIsAnErrorWhenItFires) {
    registerRecorders();
    TestWorld t;
    // ClipRecorder is registered but not on the hero, so the clip loads and the lack is found when
    // the event fires.
    t.load(oneObjectScene(
        clipComponent(json::array({eventClip("once", 1, json::array({{{"t", 0}, {"call", "ClipRecorder.Mark"}}}))}))));
    t.object("hero").getComponent<ClipAnimation>()->play("Beat");
    t.frames(1, step);
    EXPECT_TRUE(
        logged(log::Level::Error,
               "ClipAnimation of 'hero': clip 'Beat' calls ClipRecorder.Mark but the object has no ClipRecorder"));
}

TEST(ClipAnimation, FaultyClipsAreLoadErrorsNamingTheObjectAndTheField) {
    registerRecorders();
    struct Case {
        json component;
        std::string expected;
    };
    const auto withCurve = [](json curve) {
        return clipComponent(json::array({{{"name", "Open"}, {"curves", json::array({std::move(curve)})}}}));
    };
    const auto withEvent = [](json event) {
        return clipComponent(json::array({{{"name", "Open"}, {"events", json::array({std::move(event)})}}}));
    };
    // Each expected text is a part of the message, often with the place inside the clip as well as
    // the reason. The event at 1.5 comes in a clip that gives no length, so it is measured against
    // the default one. The length of 1e-10 is the one an earlier test had to set by code, past
    // this check.
    const std::vector<Case> cases{
        {clipComponent(json::array({slideClip()}), {{"defaultClip", "Close"}}),
         "field 'ClipAnimation.defaultClip': no clip 'Close' is declared"},
        {withCurve({{"property", "colour"}, {"keys", json::array({key(0, {0, 0, 0})})}}),
         "field 'ClipAnimation.clips': element 0: curves: element 0: property: expected one of position, rotation, "
         "scale, active"},
        {withCurve({{"property", "position"}, {"keys", json::array({key(0, {0, 0, 0}), key(0, {1, 0, 0})})}}),
         "keys: element 1: t: keys must be in increasing time order"},
        {withCurve({{"property", "active"}, {"keys", json::array({key(0, {0, 0, 0})})}}),
         "keys: element 0: value: expected true or false"},
        {withCurve({{"property", "scale"}, {"keys", json::array()}}), "keys: expected an array of at least one key"},
        {withCurve({{"property", "scale"}}), "keys: missing"},
        {withCurve({{"path", "Body/Hand"}, {"property", "position"}, {"keys", json::array({key(0, {0, 0, 0})})}}),
         "element 0: curves: element 0: no object at 'Body/Hand'"},
        {withEvent({{"t", 0.5}, {"call", "Nothing.Dead"}}), "events: element 0: no component type 'Nothing'"},
        {withEvent({{"t", 0.5}, {"call", "ClipRecorder.Dead"}}), "ClipRecorder has no operation 'Dead'"},
        {withEvent({{"t", 0.5}, {"call", "ClipRecorder.Count"}, {"arg", "x"}}),
         "ClipRecorder.Count takes an int argument"},
        {withEvent({{"t", 1.5}, {"call", "Mark"}}), "events: element 0: t is past the clip's length"},
        {clipComponent(json::array({eventClip("loop", 1e-10f, json::array())})),
         "length: must be from 0.001 to 1e+06 seconds"},
        {clipComponent(json::array({eventClip("loop", 1e30f, json::array())})),
         "length: must be from 0.001 to 1e+06 seconds"},
        {withEvent({{"t", 0.5}}), "missing \"call\""},
        {clipComponent(json::array({slideClip(), slideClip()})), "element 1: clip 'Slide' is declared twice"},
        {clipComponent(json::array({slideClip("pingpong")})), "wrap: expected one of once, loop"},
        {clipComponent(json::array(), {{"playing", "Slide"}}), "field 'ClipAnimation.playing': is run-time state"},
    };
    for (const Case& c : cases) {
        const std::string all = joinedLines(animationLoadErrors(oneObjectScene(c.component, heroChildren())));
        EXPECT_NE(all.find("anim.json: object 'hero', field 'ClipAnimation."), std::string::npos) << all;
        EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
    }
    // The same scene with a well-formed clip gives no errors, so those above come from the faults
    // put in.
    EXPECT_TRUE(animationLoadErrors(oneObjectScene(clipComponent(json::array({slideClip()})), heroChildren())).empty());
}

} // namespace
} // namespace hari::test
