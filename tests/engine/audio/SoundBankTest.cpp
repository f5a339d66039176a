/*
 * Writes sound files and a sounds.json into a temporary folder, loads them and checks either the
 * decoded sound or the error. The WAV tests build their files byte by byte and call readWav
 * directly, which lets them spoil one header field at a time. The bank tests mostly go through
 * World::loadAssets, where a bad definition makes the load return false and logs a line naming the
 * sound, after which a lookup finds nothing. Files have to be written and declared before the
 * load. The last test loads the game's own sounds.
 */
#include "engine/audio/SoundBank.h"
#include "engine/World.h"
#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Writes the lowest `bytes` bytes of `v`, lowest first, as WAV files store numbers. 8000 is
// 0x1F40, so in four bytes it becomes 40 1F 00 00. Higher bytes are dropped, which is how a sample
// of three bytes is written; `bytes` may be 4 at most.
void put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A RIFF WAVE file around `data`; an odd-sized chunk before "fmt " checks that chunks are
// walked by their padded size.
std::string wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data) {
    std::string body = "WAVE";
    body += "LIST";
    // The size given is 3 although four bytes follow: the padding byte is not counted. A reader
    // that moves on by 3 would land one byte early and not find "fmt ".
    put(body, 3, 4);
    body += std::string("abc") + '\0';
    body += "fmt ";
    put(body, 16, 4);
    put(body, tag, 2);
    put(body, channels, 2);
    put(body, rate, 4);
    // For the largest rate this product wraps around, as unsigned numbers do, so the byte rate in
    // that file means nothing.
    put(body, rate * channels * bits / 8, 4);
    put(body, channels * bits / 8, 2);
    put(body, bits, 2);
    body += "data";
    put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // The size counts from "WAVE" onwards and leaves out the eight bytes of "RIFF" and the size
    // itself.
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check what
// they got.
std::string readSoundFixture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundFolder {
public:
    // Makes the folder and its "sounds" subfolder in one call, the layout that loadAssets is given
    // below.
    SoundFolder() : dir(fs::temp_directory_path() / ("hari-sounds-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "sounds");
    }
    ~SoundFolder() { fs::remove_all(dir); }

    // A second write under the same name replaces the file, which the loops over WAV cases make
    // use of.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / "sounds" / name, std::ios::binary) << bytes;
    }
    void declare(const json& sounds) { std::ofstream(dir / "sounds.json") << sounds.dump(); }

    fs::path dir;
};

TEST(WavFile, DecodesEachSampleFormatToTheSameScale) {
    std::string pcm16;
    // The four values stand for 0, 0.5, -1 and nearly 1: 16384 / 32768 = 0.5.
    for (std::int16_t v : {std::int16_t{0}, std::int16_t{16384}, std::int16_t{-32768}, std::int16_t{32767}})
        put(pcm16, static_cast<std::uint16_t>(v), 2);
    // Samples of 8 bits are unsigned with silence at 128, so 192 is (192 - 128) / 128 = 0.5 and
    // 255 is 127 / 128, about 0.992. This is why the comparison allows 0.01.
    std::string pcm8 = {static_cast<char>(128), static_cast<char>(192), static_cast<char>(0), static_cast<char>(255)};
    std::string pcm24;
    // 0x800000 has the top bit of 24 set and must come out as -1, not as a large positive number.
    for (std::uint32_t v : {0u, 0x400000u, 0x800000u, 0x7FFFFFu})
        put(pcm24, v, 3);
    std::string float32;
    for (float v : {0.0f, 0.5f, -1.0f, 1.0f}) {
        std::uint32_t bits;
        // Copies the bits of the float unchanged; a cast would convert the value instead.
        std::memcpy(&bits, &v, 4);
        put(float32, bits, 4);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    SoundFolder folder;
    // Format tag 1 is PCM and 3 is float. All four files hold the same two stereo frames, so one
    // set of expectations serves them all.
    for (const Case& c : {Case{"16-bit", wav(1, 2, 8000, 16, pcm16)}, Case{"8-bit", wav(1, 2, 8000, 8, pcm8)},
                          Case{"24-bit", wav(1, 2, 8000, 24, pcm24)}, Case{"float", wav(3, 2, 8000, 32, float32)}}) {
        folder.write("s.wav", c.bytes);
        std::string error;
        std::optional<Sound> sound = readWav(folder.dir / "sounds" / "s.wav", error);
        ASSERT_TRUE(sound) << c.what << ": " << error;
        EXPECT_EQ(sound->channels, 2) << c.what;
        EXPECT_EQ(sound->sampleRate, 8000) << c.what;
        ASSERT_EQ(sound->samples.size(), 4u) << c.what;
        EXPECT_NEAR(sound->samples[0], 0.0f, 0.01f) << c.what;
        EXPECT_NEAR(sound->samples[1], 0.5f, 0.01f) << c.what;
        EXPECT_NEAR(sound->samples[2], -1.0f, 0.01f) << c.what;
        EXPECT_NEAR(sound->samples[3], 1.0f, 0.01f) << c.what;
        EXPECT_FLOAT_EQ(sound->seconds(), 2.0f / 8000.0f) << c.what << ": two frames of two channels";
    }
}

TEST(WavFile, RefusesWhatItCannotDecode) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    SoundFolder folder;
    // Keeps 48 bytes: 12 for the RIFF header, 12 for the padded LIST chunk and 24 for "fmt ". The
    // cut falls just before "data".
    const std::string noData = wav(1, 1, 8000, 16, "").substr(0, 12 + 12 + 24);
    // Apart from the first and last rows, each file is well formed but for a value in its format
    // chunk. 384001 is one above the highest rate taken. The six channels come with 12 bytes, a
    // complete frame of 16-bit samples, so it is the channel count that is refused and not the
    // length.
    for (const Case& c :
         {Case{"text", "hello, not a sound", "not a RIFF WAVE file"},
          Case{"compressed", wav(2, 1, 8000, 4, "ab"), "only PCM and float samples"},
          Case{"12-bit", wav(1, 1, 8000, 12, "ab"), "unsupported sample size of 12 bits"},
          Case{"no channels", wav(1, 0, 8000, 16, "ab"), "no channels"},
          Case{"the largest rate", wav(1, 1, 0xFFFFFFFFu, 16, "ab"),
               "a sample rate of 4294967295 is outside 1000 to 384000"},
          Case{"a rate just above", wav(1, 1, 384001, 16, "ab"), "a sample rate of 384001 is outside"},
          Case{"a rate of one", wav(1, 1, 1, 16, "ab"), "a sample rate of 1 is outside"},
          Case{"surround", wav(1, 6, 8000, 16, std::string(12, '\0')), "6 channels; only mono and stereo"},
          Case{"most channels", wav(1, 0xFFFF, 8000, 16, "ab"), "65535 channels"},
          Case{"float of 64 bits", wav(3, 1, 8000, 64, std::string(8, '\0')), "unsupported sample size of 64"},
          Case{"0 bits", wav(1, 1, 8000, 0, "ab"), "unsupported sample size of 0 bits"},
          Case{"no data", noData, "no data chunk"}}) {
        folder.write("bad.wav", c.bytes);
        std::string error;
        EXPECT_FALSE(readWav(folder.dir / "sounds" / "bad.wav", error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SoundBank, ToneLastsItsSecondsWithinItsVolume) {
    prepare();
    AssetLibrary assets;
    assets.add(AssetKind::Sound, "A", {{"tone", {{"frequency", 440}, {"seconds", 0.25}, {"volume", 0.3}}}});
    // The bank is used here without a World, on a library holding a single definition.
    SoundBank bank(assets);
    const Sound* tone = bank.find("A");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->seconds(), 0.25f, 1e-4f);
    // 440 Hz for a quarter of a second is 110 full waves, so the peak found is the tone's real
    // height and not a chance value near it.
    float peak = 0.0f;
    for (float s : tone->samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(tone->samples.front(), 0.0f) << "the tone fades in instead of starting with a click";
    EXPECT_EQ(bank.find("B"), nullptr);
}

TEST(SoundBank, ABadDefinitionIsAnErrorNamingTheFileAndTheSound) {
    struct Case {
        json definition;
        const char* error;
    };
    const char* toneRule = "a tone needs a frequency from 20 to 20000 Hz, 0.001 to 60 seconds and a volume from 0 to 1";
    // 1e39 is finite as a double but beyond the range of a float. A definition with both a file
    // and a tone is refused, as is one with neither. "missing.wav" is an acceptable name, so its
    // row gets as far as opening the file, while the absolute path and the one with ".." are
    // refused for the name itself.
    const Case cases[] = {
        {{{"tone", {{"frequency", 0}, {"seconds", 1}}}}, "a tone needs a frequency from 20 to 20000 Hz"},
        {{{"tone", {{"frequency", 1e39}, {"seconds", 1}}}}, "a tone needs a frequency from 20 to 20000 Hz"},
        {{{"tone", {{"frequency", 440}, {"seconds", 1e-9}}}}, toneRule},
        {{{"tone", {{"frequency", 440}, {"seconds", 61}}}}, toneRule},
        {{{"tone", {{"frequency", 440}, {"seconds", 1}, {"volume", 2}}}}, toneRule},
        {{{"file", "a.ogg"}, {"stream", "yes"}}, "\"stream\" must be true or false"},
        {{{"file", "a.wav"}, {"stream", true}}, "sounds/a.wav: only Ogg Vorbis files stream"},
        {{{"file", "a.ogg"}, {"loop", true}}, "expected {\"file\""},
        {{{"file", ""}}, "\"file\" must name a file in the sounds folder"},
        {{{"file", "/etc/passwd"}}, "\"file\" must name a file in the sounds folder"},
        {5, "expected {\"file\""},
        {{{"tone", {{"frequency", 440}, {"length", 1}}}}, "tone field 'length' is unknown"},
        {{{"tone", 440}}, "\"tone\" must be an object"},
        {{{"file", "a.wav"}, {"tone", {{"frequency", 440}, {"seconds", 1}}}}, "expected {\"file\""},
        {{{"file", "../secret.wav"}}, "\"file\" must name a file in the sounds folder"},
        {{{"file", "missing.wav"}}, "sounds/missing.wav: cannot be read"},
        {json::array(), "expected {\"file\""},
    };
    for (const Case& c : cases) {
        // Done for each row, because the count of log entries at the end must cover that row
        // alone.
        prepare();
        SoundFolder folder;
        folder.declare({{"Bad", c.definition}, {"Good", {{"tone", {{"frequency", 440}, {"seconds", 0.1}}}}}});
        // Declared after the folder and so destroyed before it: the files are still there for as
        // long as the world exists.
        World world;
        EXPECT_FALSE(world.loadAssets(folder.dir)) << c.definition.dump();
        const std::string line = (folder.dir / "sounds.json").string() + ": sound 'Bad': ";
        EXPECT_TRUE(logged(log::Level::Error, line + c.error)) << c.definition.dump();
        EXPECT_EQ(world.audio().sounds().find("Bad"), nullptr);
        EXPECT_NE(world.audio().sounds().find("Good"), nullptr) << "a bad sound leaves the others playable";
        // Counted after both lookups, so asking for the bad sound has not added a second line.
        EXPECT_EQ(log::entries().size(), 1u) << "the error is logged once, not at every use";
    }
}

TEST(SoundBank, ReadsAWavFileFromTheSoundsFolder) {
    prepare();
    SoundFolder folder;
    // 1000 bytes are 500 samples of 16 bits, half a second at 1000 frames a second.
    folder.write("door.wav", wav(1, 1, 1000, 16, std::string(1000, '\0')));
    folder.declare({{"Door", {{"file", "door.wav"}}}});
    World world;
    ASSERT_TRUE(world.loadAssets(folder.dir));
    EXPECT_FLOAT_EQ(world.audio().sounds().find("Door")->seconds(), 0.5f);
}

TEST(SoundBank, OggFilesDecodeOrStreamAndABrokenOneIsAnErrorNamingIt) {
    const fs::path fixtures = fs::path(HARI_SOURCE_DIR) / "tests/fixtures/sounds";
    struct Case {
        json definition;
        const char* error;
        bool streamed;
    };
    // An empty error marks a definition that must load, and `streamed` is looked at only in those
    // rows. The cut file is refused in the streaming row too, so damage near its end comes out at
    // load time and not in the middle of playing.
    const Case cases[] = {
        {{{"file", "tone.ogg"}}, "", false},
        {{{"file", "tone.ogg"}, {"stream", true}}, "", true},
        {{{"file", "cut.ogg"}}, "sounds/cut.ogg: cut short", false},
        {{{"file", "cut.ogg"}, {"stream", true}}, "sounds/cut.ogg: cut short", true},
        {{{"file", "text.ogg"}}, "sounds/text.ogg: not an Ogg Vorbis file", false},
        {{{"file", "door.wav"}, {"stream", true}}, "sounds/door.wav: only Ogg Vorbis files stream", true},
        {{{"file", "tone.ogg"}, {"stream", "yes"}}, "\"stream\" must be true or false", true},
        {{{"file", "rate.ogg"}}, "sounds/rate.ogg: a sample rate of 4294967295 is outside 1000 to 384000", false},
        {{{"file", "rate.ogg"}, {"stream", true}}, "sounds/rate.ogg: a sample rate of 4294967295 is outside", true},
    };
    // The tone with the largest rate in its identification header (after "\x01vorbis", a
    // version of four bytes and the channel count); the decoder itself does not mind it.
    std::string fastest = readSoundFixture(fixtures / "tone.ogg");
    const std::size_t header = fastest.find("\x01vorbis");
    ASSERT_NE(header, std::string::npos);
    // The rate starts 12 bytes in: 7 for the marker, 4 for the version and 1 for the channel
    // count. Four bytes are replaced by four, so everything after them stays in place.
    fastest.replace(header + 12, 4, "\xff\xff\xff\xff");
    for (const Case& c : cases) {
        prepare();
        SoundFolder folder;
        for (const char* name : {"tone.ogg", "cut.ogg", "text.ogg"})
            fs::copy_file(fixtures / name, folder.dir / "sounds" / name);
        // A real WAV file, so the row that asks to stream it is refused for its format and not
        // because the file cannot be read.
        folder.write("door.wav", wav(1, 1, 1000, 16, std::string(1000, '\0')));
        folder.write("rate.ogg", fastest);
        folder.declare({{"S", c.definition}});
        World world;
        const bool loaded = world.loadAssets(folder.dir);
        const Sound* sound = world.audio().sounds().find("S");
        // True when the expected error is not empty. These rows end at the `continue`, since there
        // is no sound to look at.
        if (*c.error) {
            EXPECT_FALSE(loaded) << c.definition.dump();
            EXPECT_EQ(sound, nullptr) << c.definition.dump();
            const std::string line = (folder.dir / "sounds.json").string() + ": sound 'S': ";
            EXPECT_TRUE(logged(log::Level::Error, line + c.error)) << c.definition.dump();
            continue;
        }
        ASSERT_NE(sound, nullptr) << c.definition.dump();
        EXPECT_NEAR(sound->seconds(), 0.5f, 0.01f);
        EXPECT_EQ(sound->sampleRate, 22050);
        // Length and rate are known either way; what differs is whether the samples are held in
        // memory.
        EXPECT_EQ(sound->streamed(), c.streamed);
        EXPECT_EQ(sound->samples.empty(), c.streamed) << "only a decoded sound holds its samples";
    }
}

TEST(SoundBank, TheShippedSoundsAllDecodeAndNameTheMenuSounds) {
    prepare();
    World world;
    // One sound that failed to decode would make this false, so it covers every declared sound.
    // The loop below only adds that these two names are among them.
    ASSERT_TRUE(world.loadAssets(fs::path(HARI_SOURCE_DIR) / "assets"));
    for (const char* name : {"Click", "Hover"})
        EXPECT_NE(world.audio().sounds().find(name), nullptr) << name;
}

} // namespace
} // namespace hari::test
