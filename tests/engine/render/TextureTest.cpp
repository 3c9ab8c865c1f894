/*
 * Feeds whole, damaged and foreign data to LoadImage and compares the outcome with the size each
 * image declares, then checks that a sprite reports the values it was created with. The sample
 * images are read from the content folder at run time, so the first test depends on where it is
 * run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "support/ScratchFolder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A file that cannot be opened gives an empty vector and no error, because the iterators of a
// failed stream compare equal at once. Callers have to check the size.
std::vector<uint8_t> ContentFile(const std::string& relative) {
    std::ifstream in(testsupport::SourceDir() + "/content/" + relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextureTest, ImagesDecodeToTheirDeclaredSize) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool decodes;
        int32_t width, height;
    };
    const std::vector<uint8_t> jpeg = ContentFile("resources/Textures/coin_badge.jpg.bytes");
    const std::vector<uint8_t> png = ContentFile("resources/Textures/reward_banner.png.bytes");
    // The cases below cut into the files; without them (run outside the project root with no
    // ARCLANE_SOURCE_DIR) the test must stop, not read past an empty buffer.
    ASSERT_GT(jpeg.size(), 30u) << "coin_badge.jpg.bytes not found under " << testsupport::SourceDir();
    ASSERT_GT(png.size(), 20u) << "reward_banner.png.bytes not found under " << testsupport::SourceDir();
    std::vector<uint8_t> zeroWide = png;
    // In a PNG the width is a four-byte number at offset 16, after the 8-byte signature and the
    // length and type of the first chunk. Clearing it leaves the signature intact, so the refusal
    // has to come from the size.
    zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
    const std::vector<Case> cases = {
        {"png", png, true, 16, 8},
        {"jpeg", jpeg, true, 8, 8},
        {"jpeg cut before its frame header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30), false, 0,
         0},
        {"png of no width", zeroWide, false, 0, 0},
        {"text", Bytes("hello, world, not an image"), false, 0, 0},
        {"nothing", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at 10 by 10, a size that none of the images has, so a refused load can be seen to
        // leave the dimensions alone.
        engine::Texture2D texture(10, 10, engine::TextureFormat::RGBA32, false);
        EXPECT_EQ(texture.LoadImage(c.bytes), c.decodes) << c.name;
        EXPECT_EQ(texture.width(), c.decodes ? c.width : 10) << c.name;
        EXPECT_EQ(texture.height(), c.decodes ? c.height : 10) << c.name;
        // After a successful load the texture holds as many bytes as the encoded input; after a
        // refused one it holds none.
        EXPECT_EQ(texture.bytes.size(), c.decodes ? c.bytes.size() : 0u) << c.name;
    }
}

TEST(TextureTest, ASpriteKeepsItsCreationValues) {
    auto texture = std::make_shared<engine::Texture2D>("page", 64, 32);
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 32), engine::Vector2(0.5f, 0.5f),
                                         100.0f, 1, engine::SpriteMeshType::FullRect);
    EXPECT_EQ(sprite->texture(), texture.get());
    EXPECT_EQ(sprite->extrude(), 1u);
    EXPECT_EQ(sprite->meshType(), engine::SpriteMeshType::FullRect);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
}

}  // namespace
