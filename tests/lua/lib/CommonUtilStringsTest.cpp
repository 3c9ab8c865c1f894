/*
 * Calls the text, colour, number, clock and callback helpers of CommonUtil directly from C++,
 * where a missing string is std::nullopt, and calls some of them again as Lua expressions, where
 * it is nil. The fixture starts the script host before a test body runs, so a script call goes
 * through Eval and its result is compared with the same kind of literal as the direct call. Two
 * pieces of state reach beyond a single call: the log capture, whose error entries pile up during
 * a test, and the process-wide engine clock, which one test replaces and the teardown gives back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../LuaTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "lua/lib/CommonUtilStrings.h"

using namespace CommonUtil;

namespace {

class CommonUtilStringsTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        SetMain("");
        Start();
    }
    // The clock is global, so it is reset here even when a test ends early; otherwise the fixed
    // time would leak into later tests.
    void TearDown() override {
        engine::Clock::Set(nullptr);
        HostFixture::TearDown();
    }
    std::string Text(const std::string& expr) { return Eval(expr).string(); }

    engine::LogCapture log{true};
};

TEST_F(CommonUtilStringsTest, SubstringRules) {
    const std::nullopt_t none = std::nullopt;
    struct Row {
        OptText str, from, to, first, last;
    };
    // Both cuts apply in turn: for "x/y/z.txt" the first "/" leaves "y/z.txt" and the last leaves
    // "z.txt", then "." trims these to "y/z" and "z". A missing marker skips its cut, while a
    // missing subject gives a missing result.
    const Row rows[] = {
        {"a[b]c", "[", "]", "b", "b"},
        {"a[b]c", "(", "]", "a[b", "a[b"},  // a marker that does not occur cuts nothing
        {"x/y/z.txt", "/", ".", "y/z", "z"},
        {"a[b]c", "[", "", "", ""},  // an empty to occurs at once
        {"a[b]c", none, "]", "a[b", "a[b"},
        {"a[b]c", "[", none, "b]c", "b]c"},
        {"", "[", "]", "", ""},
        {none, "[", "]", none, none},
        {"漢[字]😀", "[", "]", "字", "字"},
        {"😀a😀b", "😀", none, "a😀b", "b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.str.value_or("(nil)"));
        EXPECT_EQ(SubStringFromTo(r.str, r.from, r.to), r.first);
        EXPECT_EQ(SubStringFromLastTo(r.str, r.from, r.to), r.last);
    }
    EXPECT_EQ(Text("CommonUtil.SubStringFromLastTo('x/y/z.txt', '/', '.')"), "z");
    EXPECT_TRUE(Eval("CommonUtil.SubStringFromTo(nil, '[', ']') == nil").boolean());
}

TEST_F(CommonUtilStringsTest, FormattingAndReplacing) {
    EXPECT_EQ(Text("CommonUtil.FormatText('{0} has {1:F1} of {2}', {'ship', 2.25, 3})"), "ship has 2.3 of 3");
    EXPECT_EQ(Text("CommonUtil.FormatText('{0}-{1}', 'a', true)"), "a-True");
    EXPECT_EQ(Text("CommonUtil.FormatText('{0}', 1/3)"), "0.3333333");     // a script float formats as float
    EXPECT_EQ(Text("CommonUtil.FormatText('plain {{x}}')"), "plain {x}");  // no array: formats with none
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // Too few arguments give back the format unchanged and log one error instead of throwing.
    EXPECT_EQ(Text("CommonUtil.FormatText('{0} and {1}', {7})"), "{0} and {1}");
    ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
    // rfind with position 0 tests only the start of the message, so whatever follows the first
    // line is left open.
    EXPECT_EQ(log.Messages(engine::LogType::Error)[0].rfind("Text:\"{0} and {1}\", params count:1\n", 0), 0u);
    // An unclosed brace fails the same way. It is the second error, hence index 1, and its count
    // is 0 because no parameter was passed.
    EXPECT_EQ(Text("CommonUtil.FormatText('{0')"), "{0");
    EXPECT_NE(log.Messages(engine::LogType::Error)[1].find("params count:0"), std::string::npos);

    EXPECT_EQ(Trim(std::string(" \t x y \u3000")), "x y");
    EXPECT_EQ(Trim(std::nullopt), std::nullopt);
    EXPECT_EQ(ReplaceStr(std::string("a-b-c"), std::string("-"), std::string("--")), "a--b--c");
    // A missing replacement deletes the matches, whereas an empty search text is an error and
    // throws.
    EXPECT_EQ(ReplaceStr(std::string("a-b"), std::string("-"), std::nullopt), "ab");
    EXPECT_EQ(ReplaceStr(std::nullopt, std::string("-"), std::string("+")), std::nullopt);
    EXPECT_THROW(ReplaceStr(std::string("a"), std::string(""), std::string("+")), std::invalid_argument);
    EXPECT_EQ(ReplaceNonBreakingSpaces(std::string("a b  c")), "a\u00A0b\u00A0\u00A0c");
    EXPECT_EQ(EscapeRichText(std::string("<b>x</b>")), "<\u200Bb>x<\u200B/b>");
    EXPECT_EQ(EscapeRichText(std::nullopt), std::nullopt);
    EXPECT_TRUE(Contains("mothership", "ship"));
    EXPECT_FALSE(Contains("ship", "Ship"));
    EXPECT_TRUE(IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(IsNullOrEmpty(std::string()));
    EXPECT_FALSE(IsNullOrEmpty(std::string(" ")));
}

TEST_F(CommonUtilStringsTest, WeightedLengthAndJoin) {
    EXPECT_FLOAT_EQ(LengthOfText("中文a"), 5);
    // The second argument is the weight of a Chinese character: 2 * 1.5 + 1 = 4, against 2 * 2 + 1
    // = 5 with the default.
    EXPECT_FLOAT_EQ(LengthOfText("中文a", 1.5f), 4);
    EXPECT_FLOAT_EQ(LengthOfText("😀"), 2);       // two UTF-16 units, neither Chinese
    EXPECT_FLOAT_EQ(LengthOfText("\u9FA6"), 1);  // just past the range
    EXPECT_FLOAT_EQ(static_cast<float>(Eval("CommonUtil.LengthOfText('中文a')").number()), 5);

    EXPECT_EQ(Text("CommonUtil.Join({1, 2, 3}, ', ')"), "1, 2, 3");
    EXPECT_EQ(Text("CommonUtil.Join({}, ', ')"), "");
    EXPECT_EQ(Text("CommonUtil.Join({'a', 1.5, false}, '|')"), "a|1.5|False");
    // pcall turns the raised error into a first result of false, so a nil list is an error while
    // an empty one joins to empty text.
    EXPECT_FALSE(Eval("pcall(CommonUtil.Join, nil, ',')").boolean());

    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    const std::string a = NewGuid();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, NewGuid());
}

TEST_F(CommonUtilStringsTest, ColourTextsBothWays) {
    struct Row {
        const char* hex;
        std::vector<float> rgba;
    };
    // Short forms double each digit, so a final 8 means 88, which is 136/255 or 8/15. The "#" is
    // optional, and a text of the wrong length gives opaque white.
    const Row rows[] = {
        {"#f00", {1, 0, 0, 1}},
        {"0F08", {0, 1, 0, 8.0f / 15.0f}},
        {"#ff000080", {1, 0, 0, 128.0f / 255.0f}},
        {"#FF8000", {1, 128.0f / 255.0f, 0, 1}},
        {"12345", {1, 1, 1, 1}},
        {"#", {1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hex);
        const std::vector<float> got = ColorHexToRGBA(std::string(row.hex));
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], row.rgba[i], 1e-6f);
    }
    // Unlike a wrong length, bad digits in a text of valid length throw.
    EXPECT_THROW(ColorHexToRGBA(std::string("#ggg")), std::exception);
    EXPECT_THROW(ColorHexToRGBA(std::nullopt), std::exception);

    EXPECT_EQ(ColorRGBAToHex(1, 0.5f, 0, 1), "#ff7f00ff");  // 127.5 truncated
    // 0.02 * 255 is 5.1, cut to 5 and padded to two digits.
    EXPECT_EQ(ColorRGBAToHex(0.02f, 0, 1, 0), "#0500ff00");
    const std::vector<float> back = ColorHexToRGBA(ColorRGBAToHex(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_NEAR(back[1], 0.4f, 1.0f / 255.0f);
    // Nothing is clamped: -0.5 * 255 is cut to -127, printed as the 32-bit ffffff81, and 2 * 255 =
    // 510 is 1fe.
    EXPECT_EQ(ColorRGBAToHex(-0.5f, 2, 0, 0),
              "#ffffff81"
              "1fe"
              "00"
              "00");  // outside 0..1 the text grows

    EXPECT_EQ(TryParseHtmlString("#00ff0080"), engine::Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(TryParseHtmlString("red"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(TryParseHtmlString("nonsense"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Text("CommonUtil.ColorRGBAToHex(1, 0.5, 0, 1)"), "#ff7f00ff");
    // Lua arrays count from 1, so index 4 is alpha: 128/255 is about 0.502.
    EXPECT_NEAR(Eval("CommonUtil.ColorHexToRGBA('#ff000080')[4]").number(), 0.502, 1e-3);
}

TEST_F(CommonUtilStringsTest, NumbersClockAndCallbacks) {
    // The sign of the tolerance does not matter: a gap of 0.05 passes with -0.1.
    EXPECT_TRUE(Approximately(1.0f, 1.05f, -0.1f));
    EXPECT_FALSE(Approximately(1.0f, 1.2f, 0.1f));
    EXPECT_FLOAT_EQ(Vect2Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Vect3Distance({1, 2, 3}, {1, 2, 5}), 2);

    // 2026-03-04 23:59:58.123 UTC, shown two hours ahead.
    auto clock = std::make_shared<engine::ManualClock>(1772668798123LL, 120);
    // Time stands still between reads, so the separate stamps below agree to the millisecond.
    clock->SetAutoAdvance(false);
    engine::Clock::Set(clock);
    EXPECT_EQ(GetNowMilliseconds(), 123);
    EXPECT_EQ(GetTimeStamp(), "01:59:58");
    EXPECT_EQ(GetDateStamp(), "2026-03-05");
    EXPECT_EQ(GetDateTimeStamp(), "2026-03-05 01:59:58");
    EXPECT_EQ(Text("CommonUtil.GetDateTimeStamp()"), "2026-03-05 01:59:58");
    // 58.123 s plus 1.9 s is 60.023 s, so the milliseconds roll over to 23.
    clock->AdvanceMilliseconds(1900);
    EXPECT_EQ(GetNowMilliseconds(), 23);

    QVLua::LuaClient::Env().DoString(
        "called = 0 CommonUtil.InvokeAction(function() called = called + 1 end) "
        "CommonUtil.InvokeAction(nil)");
    EXPECT_EQ(Eval("called").integer(), 1);
}

}  // namespace
