/*
 * Backs the text, colour, number, clock and callback functions that scripts call on the CommonUtil
 * table; RegisterStrings binds them to a Lua state. Cutting and length counting convert the script
 * text to UTF-16 first and work on its units, while searching and replacing run directly on the
 * bytes of the std::string. Formatting and joining share one path: table items are copied into
 * LuaValues, each becomes a format argument, and those values must outlive the arguments made from
 * them. Bad input is answered in different ways: a missing text passes through some functions,
 * others throw, and FormatText logs and falls back.
 */
#include "lua/lib/CommonUtilStrings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Guid.h"
#include "engine/math/Math.h"
#include "engine/text/Format.h"
#include "engine/text/FormatException.h"
#include "engine/text/Utf.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/LuaText.h"

namespace CommonUtil {

using QVLua::LuaValue;

namespace {

// A script value as a format argument: integers as int (long beyond its range), other numbers as
// float, nil as the empty text. The argument may view the value's text: keep the value alive.
engine::FormatArg ArgOf(const LuaValue& v) {
    switch (v.type()) {
        case LuaValue::Type::Integer: {
            const int64_t i = v.integer();
            // The range test includes both ends: 2147483647 still goes out as int, 2147483648 as a
            // 64-bit argument, so no integer is wrapped by the cast.
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
                return engine::FormatArg(static_cast<int32_t>(i));
            return engine::FormatArg(i);
        }
        case LuaValue::Type::Number:
            // Narrowing to float keeps about seven significant digits; a Number of 16777217.0 is
            // formatted as 16777216.
            return engine::FormatArg(static_cast<float>(v.number()));
        case LuaValue::Type::Boolean:
            return engine::FormatArg(v.boolean());
        case LuaValue::Type::String:
            return engine::FormatArg(std::string_view(v.string()));
        case LuaValue::Type::Nil:
            return engine::FormatArg(std::string_view());
        // Tables, functions and other kinds are shown by their type name instead of raising an
        // error, so a nested table in an argument list prints as a word, not as its items.
        default:
            return engine::FormatArg(v.TypeName());
    }
}

// Copies items 1 to Length() into a zero-based vector, so the script's item 1 becomes argument
// {0}. Entries with string keys are not taken.
std::vector<LuaValue> ArrayOf(const QVLua::LuaTable& table) {
    std::vector<LuaValue> out;
    const int64_t n = table.Length();
    out.reserve(static_cast<size_t>(n));
    for (int64_t i = 1; i <= n; ++i) out.push_back(table.Get(i));
    return out;
}

// Shared by both SubString functions; lastFrom picks whether the first or the last `from` counts.
// With "key=val;x", "=" and ";", the first marker is found at 3, four units are erased to leave
// "val;x", then the cut at 3 gives "val".
OptText Cut(const OptText& str, const OptText& from, const OptText& to, bool lastFrom) {
    if (!str || str->empty()) return str;
    std::u16string s = QVLua::ScriptTextToUtf16(*str);
    if (from) {
        const std::u16string f = QVLua::ScriptTextToUtf16(*from);
        const size_t at = lastFrom ? s.rfind(f) : s.find(f);
        if (at != std::u16string::npos) s.erase(0, at + f.size());
    }
    if (to) {
        // Searched only after the front is erased, so a `to` standing before `from` is not
        // matched: ";a=b;c" with "=" and ";" gives "b". When `from` was not found, this search
        // covers the whole text.
        const size_t at = s.find(QVLua::ScriptTextToUtf16(*to));
        if (at != std::u16string::npos) s.erase(at);
    }
    return QVLua::Utf16ToScriptText(s);
}

// The search resumes behind the inserted text, so a newStr that contains oldStr, as in
// EscapeRichText, is not replaced again and the loop ends. oldStr must not be empty: an empty one
// matches at every position and the loop would never finish.
std::string ReplaceAll(std::string s, std::string_view oldStr, std::string_view newStr) {
    for (size_t at = s.find(oldStr); at != std::string::npos; at = s.find(oldStr, at + newStr.size()))
        s.replace(at, oldStr.size(), newStr);
    return s;
}

// Gives 0 to 15 for either letter case, such as 10 for both "a" and "A"; any other unit throws, so
// callers need no check of their own.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    throw engine::FormatException("Could not find any recognizable digits.");
}

}  // namespace

// "a/b/c" with `from` "/" and no `to` gives "b/c".
OptText SubStringFromTo(const OptText& str, const OptText& from, const OptText& to) {
    return Cut(str, from, to, false);
}

// "a/b/c" with `from` "/" and no `to` gives "c", because the search for `from` runs backwards.
OptText SubStringFromLastTo(const OptText& str, const OptText& from, const OptText& to) {
    return Cut(str, from, to, true);
}

// Compares bytes, so case matters; an empty str is contained in every text.
bool Contains(const std::string& text, const std::string& str) { return text.find(str) != std::string::npos; }

std::string FormatText(const std::string& text, const std::optional<std::vector<LuaValue>>& args) {
    const std::vector<LuaValue> none;
    const std::vector<LuaValue>& values = args ? *args : none;
    try {
        // Arguments can view strings held in `values`, which stays alive until Format has
        // returned. Building them inside the try block means a failed conversion is handled like a
        // malformed text.
        std::vector<engine::FormatArg> list;
        list.reserve(values.size());
        for (const LuaValue& v : values) list.push_back(ArgOf(v));
        return engine::Format(text, list);
    } catch (const std::exception& e) {
        // The failing text goes in as an argument of a fixed template, so its own braces are not
        // parsed as placeholders here.
        engine::Debug::LogError(engine::Format("Text:\"{0}\", params count:{1}\n{2}", text,
                                               static_cast<int32_t>(values.size()), e.what()));
        return text;
    }
}

OptText Trim(const OptText& text) {
    if (!text) return text;
    return std::string(engine::Trim(*text));
}

OptText ReplaceStr(const OptText& str, const OptText& oldStr, const OptText& newStr) {
    // Tested before oldStr, so a missing str comes back missing even when oldStr would be an
    // error.
    if (!str) return str;
    if (!oldStr) throw std::invalid_argument("Value cannot be null. (Parameter 'oldValue')");
    // Also keeps ReplaceAll's precondition of a non-empty search text.
    if (oldStr->empty())
        throw std::invalid_argument("String cannot be of zero length. (Parameter 'oldValue')");
    return ReplaceAll(*str, *oldStr, newStr.value_or(""));
}

OptText ReplaceNonBreakingSpaces(const OptText& str) {
    if (!str) return str;
    return ReplaceAll(*str, " ", "\u00A0");
}

// Not idempotent: the "<" itself stays, so escaping a text twice puts two zero-width spaces after
// it.
OptText EscapeRichText(const OptText& str) {
    if (!str) return str;
    return ReplaceAll(*str, "<", "<\u200B");
}

float LengthOfText(const std::string& text, float chineseChar) {
    float length = 0.0f;
    // With chineseChar 2, two Latin letters and U+4E2D give 1 + 1 + 2 = 4. A character outside the
    // basic plane is two surrogate units and so counts 2, whatever chineseChar is.
    for (char16_t unit : QVLua::ScriptTextToUtf16(text))
        length += (unit >= 0x4E00 && unit <= 0x9FA5) ? chineseChar : 1.0f;
    return length;
}

std::string Join(const LuaValue& list, const std::string& separator) {
    if (list.IsNil()) throw std::invalid_argument("Value cannot be null. (Parameter 'values')");
    if (list.type() != LuaValue::Type::Table)
        throw std::invalid_argument("a list expected, got " + std::string(list.TypeName()));
    std::string out;
    // Kept in a local because the arguments made in the loop may view the items' text.
    const std::vector<LuaValue> items = ArrayOf(list.table());
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        // Uses the same conversion as FormatText without a format, so a nil item adds no text but
        // still gets its separator.
        out += ArgOf(items[i]).ToString();
    }
    return out;
}

bool IsNullOrEmpty(const OptText& str) { return !str || str->empty(); }

std::string NewGuid() { return engine::Guid::NewGuid().ToString('D'); }

std::vector<float> ColorHexToRGBA(const OptText& hex) {
    if (!hex) throw std::invalid_argument("Value cannot be null.");
    std::u16string s = QVLua::ScriptTextToUtf16(*hex);
    // Only one "#" is dropped; in "##fff" the second one reaches HexDigit and throws.
    if (!s.empty() && s.front() == u'#') s.erase(0, 1);
    // Starting from ones makes alpha 1 when the text has only three channels, and is also the
    // answer for unsupported lengths, whose characters are never checked.
    std::vector<float> rgba{1.0f, 1.0f, 1.0f, 1.0f};
    if (s.size() == 3 || s.size() == 4) {
        // One digit spans 0 to 15, so dividing by 15 equals doubling the digit: 8 / 15 is the same
        // as 0x88 / 255, about 0.533.
        for (size_t i = 0; i < s.size(); ++i) rgba[i] = static_cast<float>(HexDigit(s[i])) / 15.0f;
    } else if (s.size() == 6 || s.size() == 8) {
        for (size_t i = 0; i < s.size() / 2; ++i)
            rgba[i] = static_cast<float>(HexDigit(s[2 * i]) * 16 + HexDigit(s[2 * i + 1])) / 255.0f;
    }
    return rgba;
}

std::string ColorRGBAToHex(float r, float g, float b, float a) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    // A channel of 0.5 gives 127.5, cut to 127, so "7f"; 2.0 gives 510 and the three digits "1fe";
    // -1.0 gives -255, shown as "ffffff01".
    for (float channel : {r, g, b, a}) {
        // Outside 0..1 the text grows: a negative channel shows its 32-bit two's complement.
        auto v = static_cast<uint32_t>(engine::Math::SaturatingToInt32(channel * 255.0f));
        std::string digits;
        // Runs at least once so that zero yields a digit, which the padding below turns into "00".
        // The lowest digit comes out first, hence the insertion at the front.
        do {
            digits.insert(digits.begin(), kDigits[v & 0xF]);
            v >>= 4;
        } while (v != 0);
        if (digits.size() == 1) digits.insert(digits.begin(), '0');
        out += digits;
    }
    return out;
}

engine::Color TryParseHtmlString(const std::string& text) {
    engine::Color color;
    if (!engine::ColorUtility::TryParseHtmlString(text, color)) return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    return color;
}

// The limit is inclusive and its sign is ignored; a NaN in either value makes the result false.
bool Approximately(float a, float b, float maxDelta) { return std::fabs(a - b) <= std::fabs(maxDelta); }

float Vect2Distance(const engine::Vector2& a, const engine::Vector2& b) {
    return engine::Vector2::Distance(a, b);
}

float Vect3Distance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a, b);
}

// Starts over at 0 every second, so the difference of two calls is not an elapsed time.
int32_t GetNowMilliseconds() { return engine::DateTime::Now().Millisecond(); }

std::string GetTimeStamp() { return engine::DateTime::Now().ToString("HH:mm:ss"); }

std::string GetDateStamp() { return engine::DateTime::Now().ToString("yyyy-MM-dd"); }

// Reads the clock once, so date and time belong to the same moment; joining GetDateStamp and
// GetTimeStamp could straddle midnight.
std::string GetDateTimeStamp() { return engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"); }

void InvokeAction(const std::function<void()>& action) {
    // Calling an empty std::function would throw, so a missing callback is skipped.
    if (action) action();
}

void RegisterStrings(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    constexpr const char* kTable = "CommonUtil";
    LuaBinding::Function(L, kTable, "SubStringFromTo", &SubStringFromTo);
    LuaBinding::Function(L, kTable, "SubStringFromLastTo", &SubStringFromLastTo);
    LuaBinding::Function(L, kTable, "Contains", &Contains);
    // The arguments come as one array, or spread after the text.
    LuaBinding::Function(L, kTable, "FormatText", [](const std::string& text, QVLua::LuaVarArgs rest) {
        // A lone table is unpacked and a lone nil means no arguments. With two or more values
        // nothing is unpacked, so a table among them prints as its type name, and nils keep their
        // positions.
        std::optional<std::vector<LuaValue>> args;
        if (rest.values.size() == 1 && rest.values[0].type() == LuaValue::Type::Table)
            args = ArrayOf(rest.values[0].table());
        else if (!(rest.values.size() == 1 && rest.values[0].IsNil()) && !rest.values.empty())
            args = std::move(rest.values);
        return FormatText(text, args);
    });
    LuaBinding::Function(L, kTable, "Trim", &Trim);
    LuaBinding::Function(L, kTable, "ReplaceStr", &ReplaceStr);
    LuaBinding::Function(L, kTable, "ReplaceNonBreakingSpaces", &ReplaceNonBreakingSpaces);
    LuaBinding::Function(L, kTable, "EscapeRichText", &EscapeRichText);
    // A function pointer does not carry default arguments, so the wrapper takes an optional and
    // supplies the 2.0 itself.
    LuaBinding::Function(L, kTable, "LengthOfText",
                         [](const std::string& text, std::optional<float> chineseChar) {
                             return LengthOfText(text, chineseChar.value_or(2.0f));
                         });
    LuaBinding::Function(L, kTable, "Join", &Join);
    LuaBinding::Function(L, kTable, "IsNullOrEmpty", &IsNullOrEmpty);
    LuaBinding::Function(L, kTable, "NewGuid", &NewGuid);
    LuaBinding::Function(L, kTable, "ColorHexToRGBA", &ColorHexToRGBA);
    LuaBinding::Function(L, kTable, "ColorRGBAToHex", &ColorRGBAToHex);
    LuaBinding::Function(L, kTable, "TryParseHtmlString", &TryParseHtmlString);
    LuaBinding::Function(L, kTable, "Approximately", &Approximately);
    LuaBinding::Function(L, kTable, "Vect2Distance", &Vect2Distance);
    LuaBinding::Function(L, kTable, "Vect3Distance", &Vect3Distance);
    LuaBinding::Function(L, kTable, "GetNowMilliseconds", &GetNowMilliseconds);
    LuaBinding::Function(L, kTable, "GetTimeStamp", &GetTimeStamp);
    LuaBinding::Function(L, kTable, "GetDateStamp", &GetDateStamp);
    LuaBinding::Function(L, kTable, "GetDateTimeStamp", &GetDateTimeStamp);
    LuaBinding::Function(L, kTable, "InvokeAction", &InvokeAction);
}

}  // namespace CommonUtil
