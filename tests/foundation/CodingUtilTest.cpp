/*
 * Pins the exact output of the text helpers: digests, Base64, hex filtering, random ids and a
 * keyed UTF-16 scrambler. Most tests compare a small table of inputs with fixed results. The
 * scrambler tests share kKey and the layout of a scrambled text, which is the eight units of
 * charHeadArray followed by one unit for each unit of input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "foundation/CodingUtil.h"

namespace {
const std::u16string kKey = u"0123456789abcdef";

TEST(CodingUtilTest, DigestsMatchKnownVectors) {
    struct Case {
        const char* text;
        const char* md5Sum;      // UTF-8 bytes, lower case
        const char* md5Encrypt;  // ASCII with '?' per non-ASCII unit, upper case
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "900150983CD24FB0D6963F7D28E17F72"},
        {"héllo wörld", "ed0c22cc110ede12327851863c078138", "211E3E13A6956C707091DD60E17E03FD"},
        {"日本", "4dbed2e657457884e67137d3514119b3", "EA03FCB8C47822BCE772CF6C07D0EBBB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodingUtil::Md5Sum(c.text), c.md5Sum) << c.text;
        EXPECT_EQ(CodingUtil::MD5Encrypt(c.text), c.md5Encrypt) << c.text;
    }
}

TEST(CodingUtilTest, Base64IsPaddedAndOnOneLine) {
    // Sixty bytes make 60 / 3 * 4 = 80 characters without padding, and the expected text has no
    // line break in it.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"héllo", "aMOpbGxv"},
        // Longer than the 57 bytes after which line-oriented encoders break.
        {std::string(60, 'x'),
         "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CodingUtil::ConvertToBase64(text), expected) << text;
}

TEST(CodingUtilTest, HexAndZeroTexts) {
    EXPECT_EQ(CodingUtil::ReplaceNoneHex(std::nullopt), std::nullopt);
    EXPECT_EQ(CodingUtil::ReplaceNoneHex(""), std::optional<std::string>(""));
    // Letter case is kept and everything that is not a hex digit goes, including the z and both
    // UTF-8 bytes of the é.
    EXPECT_EQ(CodingUtil::ReplaceNoneHex("a-B:9 z_F0é"), std::optional<std::string>("aB9F0"));

    const std::pair<std::optional<std::string_view>, bool> zeros[] = {
        {std::nullopt, true}, {"", true}, {"0", true}, {"000", true}, {"010", false}, {" 0", false},
    };
    for (const auto& [text, expected] : zeros)
        EXPECT_EQ(CodingUtil::IsStringNullEmptyOrAllZero(text), expected) << text.value_or("<null>");
}

TEST(CodingUtilTest, RandomIdIsXAndThirtyTwoLowerHexDigits) {
    engine::Random::InitState(7);
    const std::string a = CodingUtil::GenerateRandomId();
    const std::string b = CodingUtil::GenerateRandomId();
    ASSERT_EQ(a.size(), 33u);
    EXPECT_EQ(a[0], 'X');
    // The search starts at index 1 because the leading X is itself no hex digit.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef", 1), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(CodingUtilTest, ScramblerRoundTrips) {
    const std::u16string texts[] = {
        u"",
        u"{\"array\":[]}",
        u"exactly sixteen!",
        u"seventeen units!!",  // unit 16 meets key unit 0 again
        u"日本語のテキスト and 😀 pairs",
        std::u16string(1, u'\xD800'),  // a lone surrogate survives too
    };
    for (const auto& t : texts) {
        const std::u16string scrambled = CodingUtil::CharXorEncrypt(t, kKey);
        ASSERT_EQ(scrambled.size(), t.size() + 8);
        EXPECT_EQ(scrambled.substr(0, 8),
                  std::u16string(CodingUtil::charHeadArray.begin(), CodingUtil::charHeadArray.end()));
        const auto plain = CodingUtil::CharXorDecrypt(scrambled, kKey);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, t);
    }
}

TEST(CodingUtilTest, ScramblingCanYieldALoneSurrogate) {
    // 'A' (0x41) against a key unit of 0xD841 gives 0xD800, a high surrogate with nothing after it.
    std::u16string key = kKey;
    key[0] = u'\xD841';
    const std::u16string scrambled = CodingUtil::CharXorEncrypt(u"A", key);
    // Index 8 is the first unit after the header, so it holds the result for the first unit of
    // text.
    EXPECT_EQ(scrambled[8], u'\xD800');
    EXPECT_EQ(CodingUtil::CharXorDecrypt(scrambled, key), std::optional<std::u16string>(u"A"));
}

TEST(CodingUtilTest, KeyUnitsRepeatEverySixteen) {
    // A zero unit XORed with a key unit gives that key unit, so the scrambled text shows directly
    // which key unit was used at each position.
    std::u16string zeros(17, u'\0');
    const std::u16string scrambled = CodingUtil::CharXorEncrypt(zeros, kKey);
    EXPECT_EQ(scrambled[8], kKey[0]);
    EXPECT_EQ(scrambled[8 + 15], kKey[15]);
    EXPECT_EQ(scrambled[8 + 16], kKey[0]);
    // Only the first 16 key units count.
    EXPECT_EQ(CodingUtil::CharXorEncrypt(zeros, kKey + u"XYZ"), scrambled);
}

TEST(CodingUtilTest, DecryptRefusesTextsWithoutTheHeader) {
    const std::u16string header(CodingUtil::charHeadArray.begin(), CodingUtil::charHeadArray.end());
    std::u16string wrongLast = header + u"body";
    // Only the eighth header unit is changed, so a check of the first seven alone would let this
    // text through.
    wrongLast[7] = static_cast<char16_t>(wrongLast[7] + 1);
    const std::u16string cases[] = {u"", header.substr(0, 7), wrongLast, u"{\"array\":[1,2,3]}"};
    for (const auto& input : cases) EXPECT_EQ(CodingUtil::CharXorDecrypt(input, kKey), std::nullopt);
    // A bare header is a valid scrambled empty text and gives an empty string, which callers must
    // keep apart from nullopt.
    EXPECT_EQ(CodingUtil::CharXorDecrypt(header, kKey), std::optional<std::u16string>(u""));
}

TEST(CodingUtilTest, ShortKeyIsAnErrorThatDoesNotShowTheKey) {
    // Caught by hand because the message has to be inspected as well as the type.
    try {
        CodingUtil::CharXorEncrypt(u"x", u"short-secret");
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& ex) {
        EXPECT_EQ(std::string(ex.what()).find("short-secret"), std::string::npos);
    }
    // This text has no header either, yet the call throws instead of answering nullopt: the key
    // length is checked before the header.
    EXPECT_THROW(CodingUtil::CharXorDecrypt(u"x", u"short"), std::out_of_range);
}

TEST(CodingUtilTest, DefaultScrambleKeyIsASecretOfSixteenUnits) {
    // Settings are shared by the whole process, so they are reset before the default is read and
    // again for the tests that follow.
    Settings::Reset();
    EXPECT_EQ(CodingUtil::ScrambleKeySetting.defaultValue.size(), 16u);
    EXPECT_EQ(Settings::Get(CodingUtil::ScrambleKeySetting), CodingUtil::ScrambleKeySetting.defaultValue);
    EXPECT_TRUE(Settings::IsSecret(CodingUtil::ScrambleKeySetting.name));
    Settings::Reset();
}

}  // namespace
