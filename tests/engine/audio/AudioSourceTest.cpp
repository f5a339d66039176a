/*
 * Plays sounds through an AudioSource in a small test world and checks what was started, what is
 * still playing and how loud each ear hears it. Most tests load one object, act on its source, let
 * time pass and then read the null backend's record, which also keeps sounds that have ended, next
 * to the audio system's list of voices still playing. One test puts in a backend of its own to
 * catch the gains sent for each voice. Sounds that are not declared are tried both from code and
 * from a scene.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/dump/StateDump.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <functional>
#include <map>
#include <memory>

namespace hari::test {
namespace {

using nlohmann::json;
using SoundClipName = AssetName<AssetKind::Sound>;

// "Beep" lasts 0.2 s and "Drone" 1 s, so a fault in which sound a voice times shows.
class AudioFixture {
public:
    AudioFixture() {
        t.world.assets.add(AssetKind::Sound, "Beep", {{"tone", {{"frequency", 440}, {"seconds", 0.2}}}});
        t.world.assets.add(AssetKind::Sound, "Drone", {{"tone", {{"frequency", 110}, {"seconds", 1.0}}}});
    }

    // The settings are taken by value so the type can be added to them. The object is loaded as a
    // scene, which means the fields pass through the same reading as a real one. The reference
    // returned points into the world held by this fixture.
    AudioSource& source(json fields = json::object()) {
        fields["type"] = "AudioSource";
        t.load({{"objects", {{{"id", "speaker"}, {"position", {1, 2, 3}}, {"components", {fields}}}}}});
        return *t.object("speaker").getComponent<AudioSource>();
    }
    const NullAudioBackend& recorder() { return *t.world.audio().recorder(); }

    TestWorld t;
};

TEST(AudioSource, PlaysStopsAndEndsAsTheClipAndSettingsSay) {
    // The act runs once after the first frame, then `seconds` go by. `started` counts every sound
    // ever begun, including those that have ended, so it can be higher than the number still
    // playing.
    struct Case {
        const char* what;
        json fields;
        std::function<void(AudioSource&)> act;
        float timeScale;
        float seconds;
        bool playing;
        std::size_t started;
    };
    const auto play = [](AudioSource& s) { s.play(); };
    // The waiting times fall on either side of a sound's end. Beep lasts 0.2 s: at double pitch it
    // takes 0.1 s and is over by 0.15 s, and at half pitch it takes 0.4 s and still sounds at 0.3
    // s. With the time scale at 0 it ends on time as well, so voices do not run on game time.
    const Case cases[] = {
        {"a sound plays until its end", {{"clip", "Beep"}}, play, 1, 0.1f, true, 1},
        {"a sound that is not looping stops at its end", {{"clip", "Beep"}}, play, 1, 0.25f, false, 1},
        {"a looping sound goes on past its end", {{"clip", "Beep"}, {"loop", true}}, play, 1, 3, true, 1},
        {"stop ends a looping sound",
         {{"clip", "Beep"}, {"loop", true}},
         [](AudioSource& s) {
             s.play();
             s.stop();
         },
         1,
         0,
         false,
         1},
        {"double pitch halves the length", {{"clip", "Beep"}, {"pitch", 2}}, play, 1, 0.15f, false, 1},
        {"half pitch doubles the length", {{"clip", "Beep"}, {"pitch", 0.5}}, play, 1, 0.3f, true, 1},
        {"a pause of game time does not hold a sound", {{"clip", "Beep"}}, play, 0, 0.25f, false, 1},
        {"playing again restarts the one sound",
         {{"clip", "Beep"}},
         [](AudioSource& s) {
             s.play();
             // Starting twice is recorded twice, but the second start takes the place of the
             // first, so a single voice remains.
             s.play();
         },
         1,
         0.1f,
         true,
         2},
        {"a one-shot plays on a source without a clip", json::object(),
         [](AudioSource& s) { s.playOneShot(SoundClipName{"Beep"}); }, 1, 0.1f, true, 1},
        {"a one-shot ends at its own end",
         {{"clip", "Drone"}},
         [](AudioSource& s) { s.playOneShot(SoundClipName{"Beep"}); },
         1,
         0.25f,
         false,
         1},
        {"a one-shot plays over the main sound",
         {{"clip", "Drone"}},
         [](AudioSource& s) {
             s.play();
             // At 0.5 s the Beep is over and the Drone, 1 s long, goes on. That leaves one voice
             // out of two started.
             s.playOneShot(SoundClipName{"Beep"});
         },
         1,
         0.5f,
         true,
         2},
        {"stop ends one-shots too",
         {{"clip", "Drone"}},
         [](AudioSource& s) {
             s.play();
             s.playOneShot(SoundClipName{"Beep"});
             // One call silences the main sound and the one-shot together; the record still shows
             // both starts.
             s.stop();
         },
         1,
         0,
         false,
         2},
        {"play on create starts the clip",
         {{"clip", "Beep"}, {"playOnCreate", true}},
         [](AudioSource&) {},
         1,
         0.1f,
         true,
         1},
        {"no clip plays nothing", json::object(), play, 1, 0, false, 0},
        {"disabling the source stops it",
         {{"clip", "Drone"}},
         [](AudioSource& s) {
             s.play();
             // The start counts, because it came before the source was disabled.
             s.setEnabled(false);
         },
         1,
         0,
         false,
         1},
        {"an inactive object cannot play",
         {{"clip", "Drone"}},
         [](AudioSource& s) {
             // The order matters: the object is inactive before the call, so nothing is started or
             // recorded.
             s.gameObject().setActive(false);
             s.play();
         },
         1,
         0,
         false,
         0},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the count of started sounds to that row alone.
        AudioFixture f;
        AudioSource& source = f.source(c.fields);
        f.t.world.time.timeScale = c.timeScale;
        // The world runs for a frame before the act, as it would have in a game when a script
        // calls the source.
        f.t.frames(1);
        c.act(source);
        f.t.run(c.seconds);
        EXPECT_EQ(source.isPlaying(), c.playing) << c.what;
        EXPECT_EQ(f.recorder().playedCount(), c.started) << c.what;
        // In every case that still plays, exactly one voice is left: a restart replaces the old one.
        EXPECT_EQ(f.t.world.audio().playing().size(), c.playing ? 1u : 0u) << c.what;
    }
}

TEST(AudioSource, RecordsWhatPlayedFromWhereWithItsSettings) {
    AudioFixture f;
    AudioSource& source = f.source({{"clip", "Drone"}, {"loop", true}, {"volume", 0.5}, {"pitch", 1.5}});
    // Moves the clock on, so that the time recorded below is not simply a starting value of zero.
    f.t.frames(3);
    source.play();
    source.playOneShot(SoundClipName{"Beep"}, 0.5f);
    // The record is in the order of the calls: the main sound first, then the one-shot.
    ASSERT_EQ(f.recorder().played().size(), 2u);
    const PlayedSound& main = f.recorder().played()[0];
    EXPECT_EQ(main.clip, "Drone");
    EXPECT_EQ(main.source, "speaker");
    EXPECT_EQ(main.position, math::Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(main.volume, 0.5f);
    EXPECT_FLOAT_EQ(main.pitch, 1.5f);
    EXPECT_TRUE(main.loop);
    // No frame has passed since the call, so the world's clock still shows the moment the sound
    // began.
    EXPECT_DOUBLE_EQ(main.time, f.t.world.time.time);
    const PlayedSound& shot = f.recorder().played()[1];
    EXPECT_EQ(shot.clip, "Beep");
    // 0.5 from the source times 0.5 from the call.
    EXPECT_FLOAT_EQ(shot.volume, 0.25f) << "the one-shot's scale multiplies the source's volume";
    EXPECT_FALSE(shot.loop) << "a one-shot never loops, whatever the source does";
}

TEST(AudioSource, ClipAtAPointPlaysFromNoSourceAndShowsInTheDump) {
    AudioFixture f;
    f.t.frames(1);
    // Asks for a volume of 3 to show the limit at work. No object is involved, so the recorded
    // source is empty and the dump writes it as null.
    f.t.world.audio().playClipAtPoint(SoundClipName{"Beep"}, {4, 0, -2}, 3.0f);
    const PlayedSound& played = f.recorder().played().at(0);
    EXPECT_EQ(played.source, "");
    EXPECT_EQ(played.position, math::Vec3(4, 0, -2));
    EXPECT_FLOAT_EQ(played.volume, 1.0f) << "volume is kept within 0 to 1";

    const json audio = dumpState(f.t.world)["audio"];
    ASSERT_EQ(audio["playing"].size(), 1u);
    EXPECT_EQ(audio["playing"][0]["clip"], "Beep");
    EXPECT_EQ(audio["played"][0]["position"], json({4.0, 0.0, -2.0}));
    EXPECT_TRUE(audio["played"][0]["source"].is_null());
    // Longer than the 0.2 s of the Beep, so the voice leaves the playing list while the count of
    // sounds played stays at 1.
    f.t.run(0.25f);
    EXPECT_TRUE(dumpState(f.t.world)["audio"]["playing"].empty());
    EXPECT_EQ(dumpState(f.t.world)["audio"]["playedCount"], 1);
}

TEST(AudioSource, ASoundThatIsNotDeclaredWarnsAndPlaysNothing) {
    AudioFixture f;
    AudioSource& source = f.source();
    // The clip is set from code after loading. A scene with this name would be refused earlier, as
    // the next test shows, and the warning at play time would not be reached.
    source.clip = SoundClipName{"Missing"};
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(f.recorder().playedCount(), 0u);
    EXPECT_TRUE(
        logged(log::Level::Warning, "No sound 'Missing' is declared in assets/sounds.json (audio source 'speaker')"));
}

TEST(AudioSource, ASceneNamingAnUndeclaredSoundIsRefused) {
    AudioFixture f;
    DataErrors found;
    SceneLoader loader(f.t.world, [](std::string_view, std::string&) -> GameObject* { return nullptr; });
    const json scene = {
        {"objects", {{{"id", "radio"}, {"components", {{{"type", "AudioSource"}, {"clip", "Radio"}}}}}}}};
    // The loader hands back no value and puts its reasons in `found`. The text is compared in
    // full, because it has to lead to the file, the object and the field.
    EXPECT_FALSE(loader.loadJson(scene, "Room.json", found).has_value());
    const std::vector<std::string> errors = found.lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Room.json: object 'radio', field 'AudioSource.clip': no sound 'Radio' is declared in "
                         "assets/sounds.json");
}

// Records the ear gains the device was last told for each voice.
class LevelsBackend final : public AudioBackend {
public:
    explicit LevelsBackend(std::map<VoiceId, math::Vec2>& ears) : ears(ears) {}
    // Uses the mixer's own rule for sharing a gain between the ears, so the first values have the
    // same form as those sent later.
    void play(VoiceId voice, const PlayedSound& what, const ::hari::Sound&) override {
        ears[voice] = AudioMixer::earGains(what.gain, what.pan);
    }
    // Only a stop removes an entry. A voice that runs out by itself keeps the last gains it was
    // given.
    void stop(VoiceId voice) override { ears.erase(voice); }
    void setGains(VoiceId voice, float left, float right) override { ears[voice] = {left, right}; }

private:
    std::map<VoiceId, math::Vec2>& ears;
};

TEST(AudioSource, SoundsPlayingFollowTheSourceAsItMovesAndItsVolume) {
    AudioFixture f;
    std::map<VoiceId, math::Vec2> ears;
    // The backend has to be in place before the source is loaded, because the Drone starts on
    // creation and would otherwise not be seen by it.
    f.t.world.audio().setBackend(std::make_unique<LevelsBackend>(ears));
    AudioSource& speaker = f.source({{"clip", "Drone"}, {"playOnCreate", true}});
    speaker.playOneShot(SoundClipName{"Beep"});
    // One entry for the Drone and one for the one-shot; both belong to the same source and so must
    // follow it.
    ASSERT_EQ(ears.size(), 2u);
    // The listener stays at the origin facing +Z (no camera): 4 units to the right is heard a
    // quarter as loud, all in the right ear.
    f.t.object("speaker").setPosition({4, 0, 0});
    // The new position reaches the voices in the course of a frame.
    f.t.frames(1);
    for (const auto& [voice, gains] : ears) {
        EXPECT_NEAR(gains.x, 0.0f, 1e-5f) << "voice " << voice;
        EXPECT_NEAR(gains.y, 0.25f, 1e-5f) << "voice " << voice;
    }
    // The Beep ends within this time and the Drone plays on, so the move below can affect only the
    // Drone.
    f.t.run(0.5f);
    speaker.volume = 0.5f;
    f.t.object("speaker").setPosition({-2, 0, 0});
    f.t.frames(1);
    // Two units away halves the sound and the volume halves it again, which gives 0.25. The map is
    // ordered by voice, and the Drone was started first.
    EXPECT_NEAR(ears.begin()->second.x, 0.25f, 1e-5f) << "the drone still plays, at half volume, on the left";
    // The source is now on the left, but this entry still holds the 0.25 on the right from before
    // the Beep ended.
    EXPECT_NEAR(std::next(ears.begin())->second.y, 0.25f, 1e-5f) << "the beep ended where it was";
}

} // namespace
} // namespace hari::test
