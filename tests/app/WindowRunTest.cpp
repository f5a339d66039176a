#include "support/GltfWriter.h"
#include "support/WindowedChild.h"

#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Runs hari with `environment` in front and returns its exit code, its output in `out`.
int hari(const std::string& environment, const std::string& args, const fs::path& dir, std::string& out) {
    const fs::path file = dir / "out.txt";
    const std::string command = environment + " " + HARI_BINARY + " " + args + " --data-dir " +
                                (dir / "data").string() + " >" + file.string() + " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(file);
    out.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Three bytes a pixel, row after row from the top with no padding. A file that cannot be decoded
// leaves rgb empty.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // In a picture 1280 wide, pixel (640, 360) starts at byte (360 * 1280 + 640) * 3 = 1384320.
    // The cast makes the whole product a std::size_t; x and y must lie inside the picture.
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

/// Windowed runs of the render fixtures offscreen, and the pictures they write.
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests of one process use the same path in turn, so TearDown has to remove it or one test
        // could read another's picture.
        dir = fs::temp_directory_path() / ("hari-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Shoots `scene` of the render fixtures into `file`; the child's output stays in `log`, for
    /// the failure message.
    int shoot(const std::string& args, const fs::path& file, const std::string& scene = "Yard") {
        return hari(hari::test::kWindowedChild,
                    "run --scenes " + std::string(HARI_FIXTURES_DIR) + "/render --scene " + scene + " --screenshot " +
                        file.string() + " " + args,
                    dir, log);
    }

    static Picture read(const fs::path& file) {
        Picture p;
        int channels = 0;
        // The final 3 makes stb_image convert to RGB whatever the file holds; channels receives
        // the file's own count and is not needed.
        unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
            stbi_image_free(data);
        }
        return p;
    }

    fs::path dir;
    std::string log;
};

TEST_F(WindowRun, TheYardShowsItsSkyItsLitBoxAndItsInterface) {
    const fs::path file = dir / "yard.png";
    ASSERT_EQ(shoot("--frames 3", file), 0) << log;
    const Picture p = read(file);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const unsigned char* box = p.at(640, 360);
    EXPECT_GT(box[0], 200) << "the glowing red box fills the middle";
    EXPECT_LT(box[1], 120);
    const unsigned char* sky = p.at(900, 150);
    EXPECT_GT(sky[2], sky[0]) << "the day sky is blue above the horizon";
    EXPECT_LT(p.at(1200, 20)[0] + 40, p.at(1200, 330)[0]) << "and pales from its top towards the horizon";
    const unsigned char* health = p.at(60, 40);
    EXPECT_GT(health[0], 150) << "the health bar's red fill";
    EXPECT_LT(health[2], 100);
    const unsigned char* emptied = p.at(300, 40);
    EXPECT_FALSE(emptied[0] > 150 && emptied[2] < 100) << "the bar is filled to 70% only";
}

// Counts distinct colours by packing each pixel into one number: (255, 128, 0) becomes 0xFF8000.
// An empty picture gives 0.
std::size_t colours(const Picture& p) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        seen.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    return seen.size();
}

TEST_F(WindowRun, QualityPresetsChangeResolutionAndSmoothing) {
    // Presets of assets/quality.json: 1 full size without anti-aliasing, 2 half size, 5 with
    // eight samples.
    std::vector<Picture> shots;
    for (int preset : {1, 2, 5}) {
        const fs::path file = dir / ("q" + std::to_string(preset) + ".png");
        ASSERT_EQ(shoot("--frames 2 --quality " + std::to_string(preset), file), 0) << log;
        shots.push_back(read(file));
        ASSERT_EQ(shots.back().width, 1280) << "the window keeps its size";
    }
    EXPECT_NE(shots[0].rgb, shots[1].rgb);
    EXPECT_GT(colours(shots[2]), colours(shots[0])) << "smoothed edges blend colours";
}

TEST_F(WindowRun, EachFogModeThickensWithDistanceAsItShould) {
    // A glowing red box 18 units away in green fog, in front of a blue sky the fog leaves alone.
    // Fog blends in linear light: the box shows the mix of its fogless colour and the fog's
    // by the fog factor, converted back for the screen.
    struct Case {
        const char* scene;
        float clear;
    };
    const Case cases[] = {{"FogOff", 1.0f},
                          {"FogLinearNear", 0.0f},
                          {"FogLinearFar", 1.0f - 18.0f / 1000.0f},
                          {"FogExponential", std::exp(-0.03f * 18.0f)},
                          {"FogExponentialSquared", std::exp(-(0.03f * 18.0f) * (0.03f * 18.0f))}};
    auto linear = [](float screen) { return std::pow(screen, 2.2f); };
    auto screen = [](float light) { return 255.0f * std::pow(light, 1.0f / 2.2f); };
    float clearRed = 0.0f, clearGreen = 0.0f;
    for (const Case& c : cases) {
        const fs::path file = dir / (std::string(c.scene) + ".png");
        ASSERT_EQ(shoot("--frames 1", file, c.scene), 0) << c.scene << ": " << log;
        const Picture p = read(file);
        const unsigned char* box = p.at(640, 360);
        if (c.clear == 1.0f && clearRed == 0.0f) {
            clearRed = linear(box[0] / 255.0f);
            clearGreen = linear(box[1] / 255.0f);
            EXPECT_GT(box[0], 180) << "the box glows red";
            EXPECT_LT(box[1], 80);
        }
        EXPECT_NEAR(box[0], screen(clearRed * c.clear), 6.0f) << c.scene;
        EXPECT_NEAR(box[1], screen(clearGreen * c.clear + linear(0.8f) * (1.0f - c.clear)), 6.0f) << c.scene;
        EXPECT_GT(p.at(640, 100)[2], 200) << c.scene << ": the sky shows through no fog";
    }
}

TEST_F(WindowRun, ParticlesDrawAsBillboardsBlendedAsTheirEmittersAsk) {
    // A square of green dots covering what is behind them straight ahead, and textured red
    // sparks adding light to the right of it.
    const fs::path file = dir / "particles.png";
    ASSERT_EQ(shoot("--frames 2", file, "Particles"), 0) << log;
    const Picture p = read(file);
    const unsigned char* dots = p.at(640, 360);
    EXPECT_GT(dots[1], 200) << "opaque green dots in the middle";
    EXPECT_LT(dots[0], 60);
    // The sparks' rays leave gaps between them: most of the square they cover glows.
    int red = 0;
    for (int y = 330; y < 390; ++y)
        for (int x = 985; x < 1045; ++x)
            red += p.at(x, y)[0] > 150 && p.at(x, y)[1] < 100;
    EXPECT_GT(red, 60 * 60 / 2) << "red sparks three units to the right";
    const unsigned char* clear = p.at(640, 80);
    EXPECT_FALSE(clear[1] > 200 || clear[0] > 200) << "nothing above them";
}

TEST_F(WindowRun, AFileThatCannotBeWrittenFailsTheRun) {
    // The folder is not created, so the screenshot has nowhere to go.
    EXPECT_NE(shoot("--frames 1", dir / "no-such-folder" / "yard.png"), 0);
}

TEST_F(WindowRun, WithoutADisplayAWindowedRunPlaysTheHeadlessDemo) {
    std::string out;
    // env -u takes the variables away from the child alone, so the test gives the same result on a
    // desktop with a display.
    EXPECT_EQ(hari("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "run --frames 3", dir, out), 0) << out;
    EXPECT_NE(out.find("playing the headless demo"), std::string::npos) << out;
    EXPECT_NE(out.find("== Splash"), std::string::npos) << out;
}

TEST_F(WindowRun, AClickThroughTheMainMenuReachesTheFirstDay) {
    // New Game sits 130 layout pixels above the middle of a 1280x720 canvas shown at its own size.
    std::ofstream(dir / "taps.json") << R"([{"t": 1.5, "tap": [640, 230]}])";
    const fs::path dump = dir / "dump.json";
    std::string out;
    ASSERT_EQ(hari(hari::test::kWindowedChild,
                   "run --scene MainMenu --seconds 8 --screenshot " + (dir / "menu.png").string() + " --input " +
                       (dir / "taps.json").string() + " --dump " + dump.string(),
                   dir, out),
              0)
        << out;
    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"scene\": \"Start\""), std::string::npos) << out;
    EXPECT_NE(text.find("Scene 'LoadingScreen' loaded"), std::string::npos) << "through the loading scene";
}

/// Pixels of the green prompt that the scene "Before" draws from onGui over its sign, above
/// the middle of the screen.
int promptPixels(const Picture& p) {
    int n = 0;
    for (int y = 225; y < 290; ++y)
        for (int x = 560; x < 760; ++x)
            if (const unsigned char* c = p.at(x, y); c[1] > 200 && c[0] < 100 && c[2] < 100)
                ++n;
    return n;
}

TEST_F(WindowRun, ASceneChangeFrameShowsTheOldSceneWholeAndTheNextFrameTheNewOne) {
    // "Before" has a day sky, a red box and an onGui prompt; its gate loads "After" (a night
    // sky and a yellow lamp, no prompt) at the end of frame 3.
    const fs::path change = dir / "change.json";
    std::ofstream(change) << R"([{"frame": 3, "call": "#gate/Teleporter.Tele"}])";
    for (const int frames : {3, 4}) {
        const bool before = frames == 3;
        const fs::path file = dir / ("frame" + std::to_string(frames) + ".png");
        std::string out;
        ASSERT_EQ(hari(hari::test::kWindowedChild,
                       "run --scenes " + std::string(HARI_FIXTURES_DIR) + "/present --scene Before --input " +
                           change.string() + " --frames " + std::to_string(frames) + " --screenshot " + file.string(),
                       dir, out),
                  0)
            << out;
        const Picture p = read(file);
        ASSERT_EQ(p.width, 1280) << out;
        const unsigned char* box = p.at(640, 360);
        EXPECT_GT(box[0], 200) << "frame " << frames;
        EXPECT_EQ(box[1] < 120, before) << "frame " << frames << ": the red box, then the yellow lamp";
        EXPECT_EQ(p.at(900, 150)[2] > 200, before) << "frame " << frames << ": the day sky, then the night";
        EXPECT_EQ(promptPixels(p) > 20, before) << "frame " << frames << ": the prompt goes with its scene";
    }
}

TEST_F(WindowRun, PicturesAndFrameTimesNeedAWindow) {
    std::string out;
    EXPECT_EQ(hari("", "run --headless --screenshot x.png", dir, out), 2);
    EXPECT_NE(out.find("need a window"), std::string::npos) << out;
    const fs::path times = dir / "times.txt";
    EXPECT_EQ(hari(hari::test::kWindowedChild, "run --frames 4 --frame-times " + times.string(), dir, out), 0) << out;
    EXPECT_NE(out.find("frame time: median"), std::string::npos) << out;
    std::ifstream in(times);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, 4);
}

/// A 2×1 picture, left texel then right, PNG-encoded.
std::vector<unsigned char> twoTexels(std::array<unsigned char, 4> left, std::array<unsigned char, 4> right) {
    unsigned char pixels[8];
    std::copy(left.begin(), left.end(), pixels);
    std::copy(right.begin(), right.end(), pixels + 4);
    std::vector<unsigned char> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(context);
            bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, 2, 1, 4, pixels, 8);
    return out;
}

/// A unit quad facing +Z of the file's space, U along +X, with `material`; `maps` names the
/// material's fields that take the picture `texels` (sampled nearest, so each half is one texel).
std::string materialQuad(nlohmann::json material, const std::vector<std::string>& maps,
                         const std::vector<unsigned char>& texels) {
    hari::test::GltfWriter w;
    const int positions = w.floats({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0}, "VEC3");
    const int normals = w.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    const int uv = w.floats({0, 1, 1, 1, 0, 0, 1, 0}, "VEC2");
    const int corners = w.shorts({0, 1, 2, 2, 1, 3}, "SCALAR");
    if (!maps.empty()) {
        w.add("images", {{"bufferView", w.view(texels)}, {"mimeType", "image/png"}});
        w.add("samplers", {{"magFilter", 9728}, {"minFilter", 9728}});
        w.add("textures", {{"source", 0}, {"sampler", 0}});
    }
    for (const std::string& map : maps)
        (map == "baseColorTexture" ? material["pbrMetallicRoughness"][map] : material[map]) = {{"index", 0}};
    w.add("materials", material);
    w.add("meshes", {{"primitives",
                      {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uv}}},
                        {"indices", corners},
                        {"material", 0}}}}});
    w.add("nodes", {{"name", "Quad"}, {"mesh", 0}});
    w.doc["scenes"] = {{{"nodes", {0}}}};
    return w.binary();
}

TEST_F(WindowRun, ModelMaterialsTiltTheLightCutOutTheirHolesAndGlow) {
    // A game folder of its own: the bundled assets, its models beside them, and one scene of four
    // quads facing the camera and the light: plain white; white with a normal map that turns
    // every normal 75 degrees off the light; masked, its left half's alpha 0; and black with
    // an emission map, red on the left and black on the right.
    const fs::path root = dir / "game";
    fs::create_directories(root / "assets" / "models");
    fs::create_directories(root / "scenes");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(HARI_SOURCE_DIR) / "assets"))
        if (entry.path().filename() != "models")
            fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
    const std::vector<unsigned char> tilted = twoTexels({251, 128, 161, 255}, {251, 128, 161, 255});
    const std::vector<unsigned char> holed = twoTexels({255, 255, 255, 0}, {255, 255, 255, 255});
    const std::vector<unsigned char> redLeft = twoTexels({255, 0, 0, 255}, {0, 0, 0, 255});
    const std::pair<const char*, std::string> models[] = {
        {"Plain.glb", materialQuad({{"name", "Plain"}}, {}, {})},
        {"Bumpy.glb", materialQuad({{"name", "Bumpy"}}, {"normalTexture"}, tilted)},
        {"Holed.glb", materialQuad({{"name", "Holed"}, {"alphaMode", "MASK"}}, {"baseColorTexture"}, holed)},
        {"Glow.glb", materialQuad({{"name", "Glow"},
                                   {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 0, 1}}}},
                                   {"emissiveFactor", {1, 1, 1}}},
                                  {"emissiveTexture"}, redLeft)},
    };
    nlohmann::json objects = {
        {{"id", "eye"},
         {"position", {0, 0, -4}},
         {"components", {{{"type", "Camera"}, {"main", true}, {"fieldOfView", 60}}}}},
        {{"id", "sun"},
         {"components", {{{"type", "Light"}, {"kind", "Directional"}, {"color", {1, 1, 1, 1}}, {"intensity", 1}}}}}};
    float x = -2.25f;
    for (const auto& [name, bytes] : models) {
        std::ofstream(root / "assets" / "models" / name, std::ios::binary) << bytes;
        // Turned to face the camera, which looks along +Z.
        objects.push_back({{"id", std::string(name, 4)},
                           {"position", {x, 0, 0}},
                           {"rotation", {0, 180, 0}},
                           {"components", {{{"type", "ModelRenderer"}, {"model", name}}}}});
        x += 1.5f;
    }
    std::ofstream(root / "scenes" / "build.json") << R"(["Materials"])";
    std::ofstream(root / "scenes" / "Materials.json") << nlohmann::json{
        {"render", {{"ambient", {0.2, 0.2, 0.2, 1}}, {"fog", {{"enabled", false}}}}},
        {"objects", objects}}.dump();

    // A world unit is 156 pixels across at 4 units away; the quads' middles lie at 289, 523,
    // 757 and 991.
    auto shot = [&](int quality) {
        const fs::path file = dir / ("materials" + std::to_string(quality) + ".png");
        EXPECT_EQ(hari("cd " + root.string() + " && " + hari::test::kWindowedChild,
                       "run --scene Materials --frames 2 --quality " + std::to_string(quality) + " --screenshot " +
                           file.string(),
                       dir, log),
                  0)
            << log;
        return read(file);
    };
    const Picture fine = shot(1);
    ASSERT_EQ(fine.width, 1280) << log;
    const int plain = fine.at(289, 360)[0], bumpy = fine.at(523, 360)[0];
    EXPECT_GT(plain, 200) << "the plain quad faces the light";
    EXPECT_LT(bumpy, plain - 30) << "the normal map turns the bumpy one most of the way from it";
    EXPECT_LT(fine.at(727, 360)[0], 60) << "the masked quad's left half is cut away to the dark background";
    EXPECT_GT(fine.at(787, 360)[0], 200) << "and its right half stays";
    const unsigned char* glowing = fine.at(961, 360);
    EXPECT_GT(glowing[0], 200) << "the emission map's red glows";
    EXPECT_LT(glowing[1], 60);
    EXPECT_LT(fine.at(1021, 360)[0], 60) << "where the map is black the black quad stays dark";

    // The lowest preset leaves normal maps out, the emission map in.
    const Picture low = shot(2);
    ASSERT_EQ(low.width, 1280) << log;
    EXPECT_NEAR(low.at(523, 360)[0], low.at(289, 360)[0], 6)
        << "without its map the bumpy quad lights as the plain one";
    EXPECT_GT(low.at(961, 360)[0], 200);
}

} // namespace
