/*
 * Pins the stored text of the preferences in both directions, in memory and without files.
 * EncodeStore must produce one fixed text byte for byte, and DecodeStore must read that text as
 * well as a differently laid out one. DecodeStore fills a Values map from key to typed value and
 * returns an empty string on success, or else the reason for refusing. The refusals are compared
 * word for word, so changing a message breaks a test here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/prefs/PrefsFormat.h"

namespace {

using engine::prefs::DecodeStore;
using engine::prefs::EncodeStore;
using engine::prefs::Values;

// The store file every player has on disk. A change of this text is a change of the stored format: the
// reader must go on reading the old one.
constexpr std::string_view kPinnedText = R"({
    "format": 1,
    "values": {
        "": {
            "int": 0
        },
        "a": {
            "string": "x\"y\n)"
                                         "\xff"
                                         R"("
        },
        "b.int": {
            "int": -2147483648
        },
        "core": {
            "string": "{\"currLevel\":3}"
        },
        "f": {
            "float": 0.1
        },
        "g": {
            "float": "NaN"
        },
        "h": {
            "float": "Infinity"
        },
        "i": {
            "float": 1e+30
        },
        "j": {
            "float": -0.0
        }
    }
}
)";

// Holds the content of kPinnedText, inserted in another order: the text is sorted by key, so
// insertion order must not show in it. The type on the right picks the stored type, which is why
// 0.1f has its suffix and the strings are built explicitly.
Values PinnedValues() {
    Values v;
    v["b.int"] = INT32_MIN;
    v["a"] = std::string("x\"y\n\xff");
    v["f"] = 0.1f;
    v["g"] = std::numeric_limits<float>::quiet_NaN();
    v["h"] = std::numeric_limits<float>::infinity();
    v["i"] = 1e30f;
    v["j"] = -0.0f;
    v[""] = 0;
    v["core"] = std::string(R"({"currLevel":3})");
    return v;
}

// Tells -0.0f from 0.0f, which == does not.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PrefsFormatTest, AGivenSetOfValuesWritesExactlyThePinnedText) {
    EXPECT_EQ(EncodeStore(PinnedValues()), kPinnedText);
    // An empty store still has its format number and an empty "values" object, so it differs from
    // an empty file, which is refused.
    EXPECT_EQ(EncodeStore({}), "{\n    \"format\": 1,\n    \"values\": {}\n}\n");
}

// Written by hand in the current format, laid out as no writer of ours lays it out: the reader takes the
// format, not one writer's spelling of it.
TEST(PrefsFormatTest, AHandWrittenStoreReadsBack) {
    // "format" comes last, there is no white space, a float is written as the integer 2, and é is
    // an escape instead of raw bytes.
    const std::string text =
        "{\"values\":{\"level\":{\"int\":7},\"speed\":{\"float\":2},\"third\":{\"float\":0.3333333432674408},"
        "\"nan\":{\"float\":\"NaN\"},\"low\":{\"float\":\"-Infinity\"},\"name\":{\"string\":\"Ann \\u00e9\"},"
        "\"core\":{\"string\":\"{\\\"currLevel\\\":3}\"}},\"format\":1}";
    Values read;
    ASSERT_EQ(DecodeStore(text, read), "");
    ASSERT_EQ(read.size(), 7u);
    EXPECT_EQ(std::get<int32_t>(read.at("level")), 7);
    EXPECT_TRUE(SameBits(std::get<float>(read.at("speed")), 2.0f));
    // 0.3333333432674408 is the float nearest to one third written with the digits of a double;
    // reading it must give back the same float bits.
    EXPECT_TRUE(SameBits(std::get<float>(read.at("third")), 1.0f / 3.0f));
    EXPECT_TRUE(std::isnan(std::get<float>(read.at("nan"))));
    EXPECT_EQ(std::get<float>(read.at("low")), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::get<std::string>(read.at("name")), "Ann \xc3\xa9");
    EXPECT_EQ(std::get<std::string>(read.at("core")), R"({"currLevel":3})");

    Values pinned;
    ASSERT_EQ(DecodeStore(kPinnedText, pinned), "");
    // Going through text again also covers NaN and -0.0, which a comparison of the two maps with
    // == would get wrong.
    EXPECT_EQ(EncodeStore(pinned), kPinnedText);
}

TEST(PrefsFormatTest, WhatIsNotAWholeStoreIsRefusedWithItsReason) {
    // 2147483648 is one more than the largest int32, and 1.5 must be refused rather than cut to 1.
    // An entry with two types is no typed value at all, even if each part is valid by itself.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"values":{}})", "unsupported format (missing)"},
        {R"({"format":2,"values":{}})", "unsupported format 2"},
        {R"({"format":1})", "no \"values\" object"},
        {R"({"format":1,"values":{"k":5}})", "entry \"k\" is not a typed value"},
        {R"({"format":1,"values":{"k":{"int":1,"float":1}}})", "entry \"k\" is not a typed value"},
        {R"({"format":1,"values":{"k":{"int":2147483648}}})", "entry \"k\" has a bad int"},
        {R"({"format":1,"values":{"k":{"int":1.5}}})", "entry \"k\" has a bad int"},
        {R"({"format":1,"values":{"k":{"float":"x"}}})", "entry \"k\" has a bad float"},
        {R"({"format":1,"values":{"k":{"string":1}}})", "entry \"k\" has a bad string"},
        {R"({"format":1,"values":{"k":{"bool":true}}})", "entry \"k\" has the unknown type \"bool\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Values out;
        EXPECT_EQ(DecodeStore(c.text, out), c.reason);
    }
    Values out;
    // For text that is not complete JSON only a non-empty reason is required; its wording is left
    // open.
    EXPECT_NE(DecodeStore("{\"format\":1,", out), "") << "cut short";
}

}  // namespace
