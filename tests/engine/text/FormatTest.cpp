/*
 * Checks composite formatting, where items in braces pick an argument by index and may add a width
 * and a format. A table covers the well-formed items, one argument each, and further tests cover
 * several arguments, malformed text and types that supply their own ToString. Format accepts its
 * arguments either directly or as a list, and reports bad input by throwing FormatException.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/Format.h"

namespace engine {
namespace {

struct FormatCase {
    const char* format;
    // Remembers the kind of value it was built from: 'c' prints as a character, an unsigned char
    // of 200 as a number, and a null string as nothing.
    FormatArg arg;
    const char* text;
};

TEST(Format, CompositeItems) {
    // A positive width pads on the left and a negative one on the right; text longer than the
    // width is not cut, as 12345 in width 2 shows. The accented sample is five bytes but three
    // UTF-16 units, so width 4 adds one space. Semicolons separate the patterns for positive,
    // negative and zero values: -1.25 takes the second and gives (1.3). With the K suffix, 1234567
    // becomes 1234.567 and rounds to 1,235.
    const std::vector<FormatCase> cases = {
        {"{0}", 42, "42"},
        {"HP {0}/100", 7, "HP 7/100"},
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", 42, "[42   ]"},
        {"[{0,2}]", 12345, "[12345]"},
        {"[{0 , -3 }]", "a", "[a  ]"},
        {"[{0,4}]", "\xC3\xA9t\xC3\xA9", "[ \xC3\xA9t\xC3\xA9]"},  // width in UTF-16 units
        {"{0:D2}", 5, "05"},
        {"{0:D2}", -5, "-05"},
        {"{0:D2}", 123, "123"},
        {"{0:F1}", 2.25f, "2.3"},
        {"{0:F2}", 1.0f / 3.0f, "0.33"},
        {"{0:F2}", int64_t{7}, "7.00"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:X}", 255, "FF"},
        {"{0:x}", uint32_t{3735928559u}, "deadbeef"},
        {"{0:P}", 0.125f, "12.50 %"},
        {"{0:P1}", 0.456, "45.6 %"},
        {"{0:P0}", -0.5, "-50 %"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:G}", 0.5f, "0.5"},
        {"{0:00}", 7, "07"},
        {"{0:0.00}", 3.14159, "3.14"},
        {"{0:0.0}", 2.0f, "2.0"},
        {"{0:#}", 0, ""},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:#,##0}", 1234567.8, "1,234,568"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:0.#}", 2.25, "2.3"},
        {"{0:0%}", 0.256f, "26%"},
        {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
        {"{0:0.0;(0.0);zero}", 0, "zero"},
        {"{0:0.00E+00}", 12345.0, "1.23E+04"},
        {"{0:'Lv.'0}", 12, "Lv.12"},
        {"{0:#,##0,K}", 1234567, "1,235K"},  // a comma before the point divides by 1000
        {"{{{0}}}", 1, "{1}"},
        {"{{0}}", 1, "{0}"},
        {"{0}", 1.5f, "1.5"},
        {"{0}", 1.0 / 3.0, "0.333333333333333"},
        {"{0}", 1.0f / 3.0f, "0.3333333"},
        {"{0}", 12345678.0f, "1.234568E+07"},
        {"{0}", true, "True"},
        {"{0:F2}", false, "False"},  // bools and strings ignore the format
        {"{0:D5}", "text", "text"},
        {"{0}", 'c', "c"},
        {"{0}", static_cast<const char*>(nullptr), ""},
        {"{0}", -3, "-3"},
        {"{0}", int64_t{-9000000000}, "-9000000000"},
        {"{0}", static_cast<unsigned char>(200), "200"},
        {"{0}", static_cast<long long>(-2), "-2"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, std::vector<FormatArg>{c.arg}), c.text);
    }
}

TEST(Format, VariadicAndListFormsAgree) {
    const std::string name = "Gold";
    EXPECT_EQ(Format("{0}: {1}(+{2})", name, 150, 2.5f), "Gold: 150(+2.5)");
    // Arguments may be used out of order and more than once.
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", std::vector<FormatArg>{1, 2, 30}), "01:02:30");
    EXPECT_EQ(Format("no items"), "no items");
    // Of the three closing braces, the first ends the item and the other two are an escaped brace.
    EXPECT_EQ(Format("{{itemIndex:{0}, caption:{1}, interactable:{2}}}", 2, "Gold", true),
              "{itemIndex:2, caption:Gold, interactable:True}");
}

TEST(Format, MalformedOrMissingArgumentsThrow) {
    // "{0}}" closes its item and leaves a single brace, which is an error. A space before the
    // index is refused too, although the table above allows spaces around the comma.
    const std::vector<const char*> bad = {
        "{1}",      // index beyond the arguments
        "{0} {5}",  // one bad item spoils the whole text
        "{",       "}", "a } b", "{0", "{x}", "{-1}", "{ 0}", "{0,}", "{0,x}", "{0:F2", "{0:{}", "{0}}",
    };
    for (const char* format : bad) {
        SCOPED_TRACE(format);
        EXPECT_THROW(Format(format, 1), FormatException);
    }
    // With no arguments even index 0 is out of range.
    EXPECT_THROW(Format("{0}"), FormatException);
    EXPECT_THROW(Format("{0:Q}", 1.5), FormatException);  // unknown specifier
}

// Its ToString takes no format, so the formatter can only place and pad the result.
struct Score {
    int32_t value = 0;
    std::string ToString() const { return "Score(" + std::to_string(value) + ")"; }
};

// Its ToString receives the text after the colon, here "abc", unchanged.
struct Tagged {
    std::string ToString(std::string_view format) const { return "tag:" + std::string(format); }
};

TEST(Format, TypesWithToString) {
    EXPECT_EQ(Format("{0}", Score{3}), "Score(3)");
    EXPECT_EQ(Format("{0:abc}", Tagged{}), "tag:abc");
    // "Score(7)" has 8 characters, so width 12 puts 4 spaces in front.
    EXPECT_EQ(Format("[{0,12}]", Score{7}), "[    Score(7)]");
}

}  // namespace
}  // namespace engine
