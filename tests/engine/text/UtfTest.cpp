/*
 * Checks the conversions between UTF-8 and UTF-16 and the string helpers that go with them. The
 * conversion tests compare the whole result, so malformed input has to come out as an exact number
 * of U+FFFD characters. Validity, length and conversion are asked about the same bytes, which
 * keeps the three functions in agreement. The later tests pin down the edge cases of case mapping,
 * trimming, splitting, replacing and joining. No state is shared, so the tests can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/Utf.h"

namespace engine {
namespace {

TEST(Utf, RoundTripsEveryEncodedLength) {
    // 1, 2, 3 and 4 bytes: "A", "é", "中", "😀" (U+1F600, a surrogate pair in UTF-16).
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'A', 0x00E9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    // The ten bytes make five units: one each for the first three characters and two for the last.
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_TRUE(IsValidUtf8(text));
}

TEST(Utf, InvalidUtf8BecomesReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // The number of U+FFFD depends on where a sequence stops being possible. E4 B8 is a good start
    // cut short, so its two bytes give one. ED may only be followed by 80 to 9F and F4 by 80 to
    // 8F, so ED A0 80 gives three and F4 90 80 80 gives four, one for each byte. C0 can start
    // nothing, so the overlong slash gives two.
    const std::vector<Case> cases = {
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"truncated 3-byte at end", "a\xE4\xB8", u"a\uFFFD"},
        {"truncated 3-byte before ASCII", "\xE4\xB8z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        // The length has to count replacements too, or it would disagree with the text that the
        // conversion produces.
        EXPECT_EQ(Utf16Length(c.bytes), c.expected.size());
    }
}

TEST(Utf, LoneSurrogateEncodesAsReplacement) {
    const std::u16string high = {u'x', 0xD83D, u'y'};
    const std::u16string low = {0xDE00};
    // Only high then low makes a pair. The other way round, each unit is replaced on its own.
    const std::u16string reversed = {0xDE00, 0xD83D};
    EXPECT_EQ(Utf16ToUtf8(high), "x\xEF\xBF\xBDy");
    EXPECT_EQ(Utf16ToUtf8(low), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Each case inside ASCII runs of every length up to two blocks of eight units, so it meets the bulk
// conversion's ASCII run at every offset, at the start and at the very end of the text.
TEST(Utf, Utf16ConvertsTheSameAtEveryOffset) {
    struct Case {
        const char* name;
        std::u16string units;
        std::string expected;
    };
    // The explicit length of 4 in the last case keeps the leading NUL, where a plain C string
    // would end. A literal is split before "a" because that letter is a hex digit and would be
    // read as part of the escape.
    const std::vector<Case> cases = {
        {"ASCII", u"plain", "plain"},
        {"two and three bytes at their edges", {0x0080, 0x07FF, 0x0800, 0xFFFF},
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"highest pair", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        {"two pairs", {0xD800, 0xDC00, 0xD83D, 0xDE00}, "\xF0\x90\x80\x80\xF0\x9F\x98\x80"},
        {"lone high", {0xD83D}, "\xEF\xBF\xBD"},
        {"lone low", {0xDE00}, "\xEF\xBF\xBD"},
        {"low then high", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high, then a pair", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"high before ASCII", {0xD83D, u'a'}, "\xEF\xBF\xBD" "a"},
        {"NUL and U+FFFD kept", {0x0000, 0xFFFD}, std::string("\0\xEF\xBF\xBD", 4)},
    };
    for (const Case& c : cases) {
        for (size_t before = 0; before <= 16; ++before) {
            for (size_t after : {0, 1, 7, 9}) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(before) + " before, " +
                             std::to_string(after) + " after");
                const std::u16string units = std::u16string(before, u'x') + c.units + std::u16string(after, u'y');
                const std::string expected = std::string(before, 'x') + c.expected + std::string(after, 'y');
                EXPECT_EQ(Utf16ToUtf8(units), expected);
                // Appended after what is there, and in two pieces cut anywhere but inside a pair.
                std::string out = "kept";
                // Half way into the case's own units: "two pairs" is cut between its pairs at
                // before + 2, while "pair" is cut inside at before + 1.
                const size_t cut = before + c.units.size() / 2;
                const bool insidePair = cut > 0 && cut < units.size() && units[cut - 1] >= 0xD800 &&
                                        units[cut - 1] <= 0xDBFF && units[cut] >= 0xDC00 && units[cut] <= 0xDFFF;
                // Each half would be a lone surrogate in its own call and give a replacement. Just
                // the append check is skipped, as the whole conversion was compared above.
                if (insidePair) continue;
                AppendUtf16AsUtf8(out, std::u16string_view(units).substr(0, cut));
                AppendUtf16AsUtf8(out, std::u16string_view(units).substr(cut));
                EXPECT_EQ(out, "kept" + expected);
            }
        }
    }
    EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(Utf, AsciiReplacesEachUtf16Unit) {
    // The two bytes of the last letter are one UTF-16 unit, hence one question mark and not two.
    EXPECT_EQ(ToAscii("caf\xC3\xA9"), "caf?");
    EXPECT_EQ(ToAscii("a\xF0\x9F\x98\x80"
                      "b"),
              "a??b");  // a surrogate pair is two units
    EXPECT_EQ(ToAscii("plain"), "plain");
}

TEST(Utf, CaseMappingTouchesAsciiLettersOnly) {
    // C3 89 is a capital letter with an accent; its lower case would be C3 A9, but it has to stay
    // as it is.
    EXPECT_EQ(ToLowerInvariant("AbC-\xC3\x89"), "abc-\xC3\x89");
    EXPECT_EQ(ToUpperInvariant("aBc_1z"), "ABC_1Z");
}

TEST(Utf, TrimRemovesAsciiAndUnicodeWhiteSpace) {
    EXPECT_EQ(Trim(" \t\r\nword \n"), "word");
    // U+3000 ideographic space and U+00A0 no-break space count as white space, as in C#.
    EXPECT_EQ(Trim("\xE3\x80\x80"
                   "a b\xC2\xA0"),
              "a b");
    EXPECT_EQ(TrimStart("  x  "), "x  ");
    EXPECT_EQ(TrimEnd("  x  "), "  x");
    EXPECT_EQ(Trim("   "), "");
    // Given a set of characters, trimming still works from the ends inwards, so the inner dash
    // survives.
    EXPECT_EQ(Trim("--a-b--", "-"), "a-b");
    // A non-space character ending in a continuation byte is kept.
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
    EXPECT_TRUE(IsNullOrWhiteSpace(" \t"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" a"));
}

TEST(Utf, SplitKeepsEmptyPartsUnlessAsked) {
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Split("a,,b,", ',', true), (std::vector<std::string>{"a", "b"}));
    // An empty text has one empty part, so the result is not an empty list.
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("1::2::3", "::"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Utf, ReplaceJoinAndAffixes) {
    EXPECT_EQ(Replace("aXbXc", "X", "--"), "a--b--c");
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");  // left to right, no overlap
    EXPECT_EQ(Replace("a.b.c", '.', '/'), "a/b/c");
    // An empty pattern would match at every position, so it is refused with an exception.
    EXPECT_THROW(Replace("abc", "", "x"), std::invalid_argument);
    EXPECT_EQ(Join(", ", std::vector<std::string>{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Join("|", {"x"}), "x");
    EXPECT_EQ(Join("|", std::vector<std::string>{}), "");
    EXPECT_TRUE(StartsWith("UIPrefabs/Views/A", "UIPrefabs/"));
    // A prefix longer than the text is simply not a match.
    EXPECT_FALSE(StartsWith("UI", "UIPrefabs/"));
    EXPECT_TRUE(EndsWith("script.lua", ".lua"));
    EXPECT_TRUE(Contains("hello", "ell"));
}

}  // namespace
}  // namespace engine
