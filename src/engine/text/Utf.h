#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text is UTF-8 everywhere; the game's C# code measures and transforms UTF-16 units in places, so these
// conversions reproduce what the C# runtime encoders do with bad input instead of rejecting it.

// Each maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same conversion appended to `out`. A text converted in pieces converts as a whole only where no
// piece ends between the two units of a pair.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16);
// Appends the UTF-8 form of one code point (a surrogate code point too, as its three bytes).
void AppendUtf8(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view text);
// The C# string length of the text: UTF-16 units after decoding (an invalid sequence counts as one unit).
size_t Utf16Length(std::string_view utf8);
// One '?' per non-ASCII UTF-16 unit, so a character outside the BMP gives "??".
std::string ToAscii(std::string_view utf8);

// ASCII letters only; every other byte is kept as it is.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// The white space of C#'s char.IsWhiteSpace, including the Unicode space separators.
bool IsWhiteSpace(char32_t c);
bool IsNullOrWhiteSpace(std::string_view text);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Trims any of the given (ASCII) characters.
std::string_view Trim(std::string_view text, std::string_view chars);

// Empty parts are kept, as C#'s Split does without options: "a,,b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmptyEntries = false);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               bool removeEmptyEntries = false);

// Throws std::invalid_argument when oldValue is empty (C# refuses it too).
std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue);
std::string Replace(std::string_view text, char oldChar, char newChar);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

template <class Range>
std::string Join(std::string_view separator, const Range& parts);
std::string Join(std::string_view separator, std::initializer_list<std::string_view> parts);

template <class Range>
std::string Join(std::string_view separator, const Range& parts) {
    std::string out;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) out.append(separator);
        first = false;
        out.append(std::string_view(part));
    }
    return out;
}

}  // namespace engine
