#pragma once

// The scripts' text handling, colour texts, small number tests, the clock and a callback call
// (functions of the script table "CommonUtil"). Positions and lengths count UTF-16 units; a missing
// text (nil) stays missing where a function says so. Time stamps read the engine's (injectable) clock
// in local time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "lua/LuaValue.h"

namespace QVLua {
class LuaEnv;
}

namespace CommonUtil {

using OptText = std::optional<std::string>;

// The part of str after the first `from` (the last for SubStringFromLastTo) and before the next `to`;
// a marker that is missing or does not occur cuts nothing; an empty str is returned as it is.
OptText SubStringFromTo(const OptText& str, const OptText& from, const OptText& to);
OptText SubStringFromLastTo(const OptText& str, const OptText& from, const OptText& to);
bool Contains(const std::string& text, const std::string& str);
// Composite formatting ("{0}", "{1:F2}") of the arguments (none when the array is missing); a failure
// is logged and gives the text unformatted.
std::string FormatText(const std::string& text, const std::optional<std::vector<QVLua::LuaValue>>& args);
OptText Trim(const OptText& text);
// An empty or missing oldStr is an error.
OptText ReplaceStr(const OptText& str, const OptText& oldStr, const OptText& newStr);
// Every space becomes a no-break space, so layout does not break lines there.
OptText ReplaceNonBreakingSpaces(const OptText& str);
// A zero-width space after every "<", so rich-text tags show as written.
OptText EscapeRichText(const OptText& str);
// Each UTF-16 unit counts 1, a common Chinese character (U+4E00..U+9FA5) counts chineseChar.
float LengthOfText(const std::string& text, float chineseChar = 2.0f);
// The text forms of the items joined with the separator; a missing list is an error.
std::string Join(const QVLua::LuaValue& list, const std::string& separator);
bool IsNullOrEmpty(const OptText& str);
// 32 lower-case hex digits in groups 8-4-4-4-12.
std::string NewGuid();

// Red, green, blue, alpha of "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" ("#" optional); another length
// gives opaque white; a character that is no hex digit, or a missing text, is an error.
std::vector<float> ColorHexToRGBA(const OptText& hex);
// "#" and two lower-case hex digits per channel (channel x 255, truncated toward zero).
std::string ColorRGBAToHex(float r, float g, float b, float a);
// The engine's HTML-style colour parser; (0, 0, 0, 0) when the text does not parse.
engine::Color TryParseHtmlString(const std::string& text);

bool Approximately(float a, float b, float maxDelta);
float Vect2Distance(const engine::Vector2& a, const engine::Vector2& b);
float Vect3Distance(const engine::Vector3& a, const engine::Vector3& b);

// The milliseconds part (0..999) of the local time.
int32_t GetNowMilliseconds();
std::string GetTimeStamp();      // "HH:mm:ss"
std::string GetDateStamp();      // "yyyy-MM-dd"
std::string GetDateTimeStamp();  // "yyyy-MM-dd HH:mm:ss"

void InvokeAction(const std::function<void()>& action);

// Registers the functions above under "CommonUtil".
void RegisterStrings(QVLua::LuaEnv& env);

}  // namespace CommonUtil
