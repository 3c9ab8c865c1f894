/*
 * Checks colour parsing, formatting, byte conversion, arithmetic and gradients. The parsing tests
 * are driven by tables, one for accepted strings and one for rejected strings, and use both the
 * byte and the float overload of the parser. Where floats become bytes the expected values pin
 * down the rounding rule, which differs between conversion and blending. The gradient tests set
 * their keys first and then sample inside and outside the key range.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

// One accepted string with the exact bytes it must produce; comparing bytes avoids any float
// tolerance.
struct HtmlCase {
    const char* text;
    Color32 expected;
};

class HtmlColorParse : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlColorParse, AcceptsHexFormsAndNames) {
    Color32 parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(GetParam().text, parsed)) << GetParam().text;
    EXPECT_EQ(parsed, GetParam().expected) << GetParam().text;
}

// Short forms double each digit, so #aBc becomes aa, bb, cc and the 8 in #f008 becomes 0x88.
// Without alpha digits the alpha is 255. Names match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Good, HtmlColorParse,
    ::testing::Values(HtmlCase{"#F00", {255, 0, 0, 255}}, HtmlCase{"#f008", {255, 0, 0, 0x88}},
                      HtmlCase{"#FF8000", {255, 0x80, 0, 255}}, HtmlCase{"#ff800080", {255, 0x80, 0, 0x80}},
                      HtmlCase{"#aBc", {0xaa, 0xbb, 0xcc, 255}}, HtmlCase{"red", {255, 0, 0, 255}},
                      HtmlCase{"DarkBlue", {0, 0, 0xa0, 255}}, HtmlCase{"LIGHTBLUE", {0xad, 0xd8, 0xe6, 255}},
                      HtmlCase{"orange", {0xff, 0xa5, 0, 255}}, HtmlCase{"grey", {0x80, 0x80, 0x80, 255}},
                      HtmlCase{"Magenta", {255, 0, 255, 255}}));

class HtmlColorReject : public ::testing::TestWithParam<const char*> {};

TEST_P(HtmlColorReject, RejectsAndClearsTheOutput) {
    // The output starts as white, so the check for clear proves that a failed parse overwrites it
    // and does not leave the old value.
    Color out = Color::white();
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(GetParam(), out)) << GetParam();
    EXPECT_EQ(out, Color::clear());
}

// The hex cases cover digit counts other than 3, 4, 6 and 8, a non-hex digit and a missing hash.
// The names show that a longer word, a leading space and the spelling gray are not matched,
// although grey is accepted above.
INSTANTIATE_TEST_SUITE_P(Bad, HtmlColorReject,
                         ::testing::Values("", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000",
                                           "reddish", " red", "gray", "#ff00ff00ff"));

TEST(Color, ParsedColoursConvertToFloatChannels) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#FF800040", c));
    EXPECT_TRUE(Near(static_cast<Vector4>(c), Vector4(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f), 1e-6f));
}

TEST(Color, ToHtmlStringIsUpperCaseHexOfTheRoundedBytes) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f)), "FF8000");
    // Channels are clamped before they are written: 2 gives FF and -1 gives 00, while 0.25 * 255 =
    // 63.75 rounds to 64, which is 40 in hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.25f, 1.0f)), "FF0040FF");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color::clear()), "00000000");
}

TEST(Color, ByteConversionClampsAndRoundsHalfToEven) {
    EXPECT_EQ(Color32(Color(0.5f, 1.5f, -0.2f, 1.0f)), Color32(128, 255, 0, 255));  // 127.5 -> 128
    // These land on the ties 0.5 and 2.5, which go to the even neighbours 0 and 2; rounding half
    // up would give 1 and 3.
    EXPECT_EQ(Color32(Color(0.5f / 255.0f, 2.5f / 255.0f, 0.0f, 0.0f)), Color32(0, 2, 0, 0));
    const Color back = Color32(51, 102, 153, 204);
    EXPECT_TRUE(Near(static_cast<Vector4>(back), Vector4(0.2f, 0.4f, 0.6f, 0.8f), 1e-6f));
    // Byte blending truncates.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(127, 127, 127, 127));
    // The factor 4 is clamped to 1, so the result is the second colour and no byte runs past its
    // range.
    EXPECT_EQ(Color32::Lerp(Color32(0, 10, 0, 0), Color32(255, 20, 0, 0), 4.0f), Color32(255, 20, 0, 0));
}

TEST(Color, ArithmeticAndDerivedValues) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Scaling includes alpha, and the sum on the next line reaches an alpha of 2: float colours
    // are not clamped by arithmetic.
    EXPECT_EQ(Color::red() * 0.5f, Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::red() + Color::blue(), Color(1.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f) * Color(1.0f, 0.0f, 0.5f, 0.5f), Color(0.5f, 0.0f, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    // Alpha is left out of the maximum; otherwise the answer would be 5.
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f, 5.0f).maxColorComponent(), 0.9f);
    // The named yellow is not pure red plus green, so code must not swap one for the other.
    EXPECT_TRUE(Color::yellow() != Color(1.0f, 1.0f, 0.0f, 1.0f));
}

TEST(Gradient, DefaultIsWhite) {
    const Gradient g;
    EXPECT_EQ(g.Evaluate(0.0f), Color::white());
    EXPECT_EQ(g.Evaluate(0.7f), Color::white());
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    // Given out of order; the keys are sorted by time.
    g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(g.colorKeys().front().time, 0.0f);
    // Colour and alpha come from separate key lists: halfway from red to blue gives 0.5, 0, 0.5,
    // and alpha runs from 0 to 1 on its own keys.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0.0f, 0.25f, 0.25f));
    EXPECT_EQ(g.Evaluate(-3.0f), Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(g.Evaluate(3.0f), Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST(Gradient, ValuesHoldOutsideTheKeysAndFixedModeSteps) {
    Gradient g;
    // One alpha key is enough to fix alpha at 1 over the whole range, whatever the colour keys do.
    g.SetKeys({{Color::red(), 0.25f}, {Color::green(), 0.75f}}, {{1.0f, 0.0f}});
    EXPECT_EQ(g.Evaluate(0.1f), Color::red());
    // The blend factor is relative to the surrounding keys: (0.5 - 0.25) / (0.75 - 0.25) = 0.5.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(g.Evaluate(0.9f), Color::green());
    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.25f), Color::red());
    // In fixed mode a sample takes the colour of the first key at or after it. Exactly 0.25 is
    // still red, while 0.26 already belongs to the key at 0.75.
    EXPECT_EQ(g.Evaluate(0.26f), Color::green());
    EXPECT_EQ(g.Evaluate(0.75f), Color::green());
    EXPECT_EQ(g.Evaluate(1.0f), Color::green());
}

}  // namespace
}  // namespace engine
