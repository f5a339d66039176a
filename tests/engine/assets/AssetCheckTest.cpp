/*
 * Writes material and sprite definitions as JSON, runs them through checkMaterial and checkSprite
 * against real picture files in a temporary folder, and reads the list of errors that comes back.
 * Each row of the tables carries a single mistake, so exactly one error is expected, and its field
 * and message are compared with the row. Definitions with nothing wrong must leave the list empty.
 * The last test also calls pictureFault directly, to show how a header read and a whole read
 * differ on the same file.
 */
#include "engine/assets/AssetCheck.h"
#include "engine/assets/PictureCheck.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The signature and header chunk of a PNG of `width` × `height` RGBA pixels, with no pixels after
// it: enough for a reader of headers, cut short for a decoder.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length of 4 is passed explicitly because the literal starts with zero bytes, which would
    // otherwise end the string at once. The value is 13: two sizes of four bytes plus the five
    // bytes added after them.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores its numbers with the highest byte first, hence the shift running down from 24. A
    // width of 9000 is 0x2328 and comes out as 00 00 23 28.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    // Eight bits a channel and colour type 6 (RGBA), then zeros for compression, filter and
    // interlace. The last four zeros fill the place of the chunk's checksum; none is computed.
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return bytes;
}

// A folder of pictures, one good one and one of each fault.
class PictureFolder {
public:
    // The process id keeps test processes running at the same time out of each other's folders.
    // Within one process the name is the same every time, so two of these must not be alive
    // together: the first one destroyed would delete the other's files.
    PictureFolder() : dir(fs::temp_directory_path() / ("hari-pictures-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // The final 8 is the stride in bytes: 2 pixels a row of 4 bytes each.
        stbi_write_png((dir / "good.png").c_str(), 2, 2, 4, pixels, 8);
        // Each stream is a temporary that closes at the end of its statement, so the bytes are on
        // disk before a check opens the file. Here only the width is over the limit of 8192.
        std::ofstream(dir / "huge.png", std::ios::binary) << pngHeaderOnly(9000, 16);
        std::ofstream(dir / "cut.png", std::ios::binary) << pngHeaderOnly(64, 64);
        std::ofstream(dir / "notes.txt") << "not a picture";
        // A folder with a picture's name exists on disk but is no file, so a check for mere
        // existence would let it through.
        fs::create_directory(dir / "folder.png");
    }
    ~PictureFolder() { fs::remove_all(dir); }

    fs::path dir;
};

TEST(MaterialCheck, EachFaultNamesTheFileTheMaterialAndTheField) {
    struct Case {
        json definition;
        const char* field;
        // Part of the message is enough, since it is searched for inside the error's text.
        const char* error;
    };
    const char* colourRule = "expected 3 or 4 numbers from 0 to 1 (RGB or RGBA)";
    // Several rows sit just past a limit, such as 101 for an emission of at most 100. 1e39 is a
    // valid double but too large for a float. The empty array is spelled json::array() because
    // bare braces would not make one. The last two rows are no objects at all, so there is no
    // field to name and it stays empty.
    const Case cases[] = {
        {{{"color", "red"}}, "color", colourRule},
        {{{"color", {1}}}, "color", colourRule},
        {{{"color", {1, 1, 1, 1, 1}}}, "color", colourRule},
        {{{"color", {1, 0.5, "0"}}}, "color", colourRule},
        {{{"color", {1, -0.1, 0}}}, "color", colourRule},
        {{{"color", {1, 1e39, 0}}}, "color", colourRule},
        {{{"emission", {1, 1, 101}}}, "emission", "expected 3 or 4 numbers from 0 to 100 (RGB or RGBA)"},
        {{{"texture", "../x"}}, "texture", "must name a file in assets/textures"},
        {{{"texture", "/etc/passwd"}}, "texture", "must name a file in assets/textures"},
        {{{"texture", 3}}, "texture", "must name a file in assets/textures"},
        {{{"texture", "absent.png"}}, "texture", "no file 'absent.png' in assets/textures"},
        {{{"texture", "folder.png"}}, "texture", "no file 'folder.png' in assets/textures"},
        {{{"texture", "notes.txt"}}, "texture", "assets/textures/notes.txt: not a readable PNG"},
        {{{"texture", "huge.png"}},
         "texture",
         "assets/textures/huge.png: 9000 × 16 pixels, more than the 8192 a side a picture may have"},
        {{{"tiling", 0}}, "tiling", "expected repeats above 0 and at most 10000"},
        {{{"tiling", -2}}, "tiling", "expected repeats above 0 and at most 10000"},
        {{{"tiling", 1e38}}, "tiling", "expected repeats above 0 and at most 10000"},
        {{{"tiling", {1, 0}}}, "tiling", "expected repeats above 0 and at most 10000"},
        {{{"tiling", json::array()}}, "tiling", "expected a number or two numbers"},
        {{{"tiling", {1, 2, 3}}}, "tiling", "expected a number or two numbers"},
        {{{"shine", 1}}, "shine", "unknown field"},
        {4, "", "expected an object"},
        {json::array({1, 1, 1}), "", "expected an object"},
    };
    PictureFolder textures;
    for (const Case& c : cases) {
        DataErrors errors;
        checkMaterial("Brick", c.definition, textures.dir, "materials.json", errors);
        // Stops the test here on any other count, because the lines below read the first error.
        ASSERT_EQ(errors.size(), 1u) << c.definition.dump();
        EXPECT_EQ(errors[0].file, "materials.json");
        EXPECT_EQ(errors[0].object, "material 'Brick'");
        EXPECT_EQ(errors[0].field, c.field) << c.definition.dump();
        EXPECT_NE(errors[0].message.find(c.error), std::string::npos)
            << c.definition.dump() << ": " << errors[0].text();
    }
}

TEST(SpriteCheck, EachFaultNamesTheFileTheSpriteAndTheField) {
    struct Case {
        json definition;
        const char* field;
        const char* error;
    };
    // The row with only a colour expects one error, about the colour, so leaving out the file is
    // not reported. Where the colour is at fault beside a file, that file is good.png, which keeps
    // the error count at one.
    const Case cases[] = {
        {{{"file", "../logo.png"}}, "file", "must name a file in assets/sprites"},
        {{{"file", "absent.png"}}, "file", "no file 'absent.png' in assets/sprites"},
        {{{"file", "huge.png"}}, "file", "assets/sprites/huge.png: 9000 × 16 pixels, more than the 8192"},
        {{{"file", "good.png"}, {"color", {1, 1, 1, 2}}}, "color", "expected 3 or 4 numbers from 0 to 1"},
        {{{"color", "white"}}, "color", "expected 3 or 4 numbers from 0 to 1"},
        {{{"colour", {1, 1, 1}}}, "colour", "unknown field"},
        {7, "", "expected an object"},
    };
    PictureFolder sprites;
    for (const Case& c : cases) {
        DataErrors errors;
        checkSprite("Logo", c.definition, sprites.dir, "sprites.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.definition.dump();
        EXPECT_EQ(errors[0].object, "sprite 'Logo'");
        EXPECT_EQ(errors[0].field, c.field) << c.definition.dump();
        EXPECT_NE(errors[0].message.find(c.error), std::string::npos)
            << c.definition.dump() << ": " << errors[0].text();
    }
    // The same checker must accept a correct sprite, which shows that the rows above fail for
    // their own mistake and not for something they all share.
    DataErrors errors;
    checkSprite("Logo", {{"file", "good.png"}, {"color", {1, 0.5, 0, 0.5}}}, sprites.dir, "sprites.json", errors);
    // The streamed text is evaluated only when the expectation fails, so the first error is not
    // touched while the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0].text();
}

TEST(MaterialCheck, EveryFieldWithinItsRangeIsTaken) {
    PictureFolder textures;
    DataErrors errors;
    // The values include the ends of the ranges: 0 and 1 for the colour, 100 for the emission and
    // 10000 for the tiling.
    checkMaterial(
        "Brick",
        {{"color", {0, 0.5, 1}}, {"emission", {100, 0, 0, 1}}, {"texture", "good.png"}, {"tiling", {0.25, 10000}}},
        textures.dir, "materials.json", errors);
    EXPECT_TRUE(errors.empty()) << errors[0].text();
    // Reading the header alone passes a picture cut short after it; the validator decodes it whole.
    EXPECT_EQ(pictureFault(textures.dir / "cut.png", PictureRead::Header), "");
    EXPECT_NE(pictureFault(textures.dir / "cut.png", PictureRead::Whole).find("not a readable PNG"), std::string::npos);
    // An empty string is the answer for a picture without fault.
    EXPECT_EQ(pictureFault(textures.dir / "good.png", PictureRead::Whole), "");
}

} // namespace
} // namespace hari::test
