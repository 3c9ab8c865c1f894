/*
 * Converts text between UTF-8 and UTF-16 and offers string helpers that work on UTF-8 bytes.
 * Reading of non-ASCII UTF-8 goes through one decoder, which replaces ill-formed input with U+FFFD
 * and moves forward by at least one byte, so the loops built on it end. Writing goes through one
 * encoder that expects enough room at its target. The trimming functions return views into the
 * caller's text, which must outlive them, while splitting, replacing and case mapping return new
 * strings. No state is kept between calls.
 */
#include "engine/text/Utf.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one character at text[i] and advances i. An ill-formed sequence yields U+FFFD and consumes its
// maximal valid prefix (at least one byte), the replacement practice Unicode recommends and C# follows.
char32_t DecodeOne(std::string_view text, size_t& i, bool& valid) {
    // Requires i < text.size(); the callers' loops check this first.
    const auto lead = static_cast<unsigned char>(text[i]);
    valid = true;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;  // allowed range of the second byte; narrower after some leads
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they
    // fall to the last branch with stray continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        ++i;
        valid = false;
        return kReplacement;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) {
            valid = false;
            return kReplacement;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        // Only the second byte has a narrowed range. For ED A0 80, a surrogate, A0 is above 0x9F,
        // so the lead alone is consumed and the three bytes give three replacements.
        const bool ok = k == 0 ? (b >= low && b <= high) : IsContinuation(b);
        if (!ok) {
            // i stays on the offending byte, so it is decoded afresh as the start of the next
            // character. "E2 41" gives U+FFFD and then 'A'.
            valid = false;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length in bytes of a white-space character starting at text[i], or 0.
size_t WhiteSpaceAt(std::string_view text, size_t i) {
    // Requires i < text.size(). The two ASCII tests settle the common case without decoding.
    if (IsAsciiSpace(text[i])) return 1;
    if (static_cast<unsigned char>(text[i]) < 0x80) return 0;
    size_t next = i;
    bool valid = false;
    const char32_t cp = DecodeOne(text, next, valid);
    // The valid flag separates a real character from a replacement for broken bytes, so ill-formed
    // bytes are not trimmed.
    return valid && IsWhiteSpace(cp) ? next - i : 0;
}

// Length in bytes of a white-space character ending just before text[end], or 0.
size_t WhiteSpaceBefore(std::string_view text, size_t end) {
    // Requires end > 0, which TrimEnd checks before each call.
    if (IsAsciiSpace(text[end - 1])) return 1;
    // Walk back over continuation bytes to the lead byte of the last character.
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    size_t next = start;
    bool valid = false;
    const char32_t cp = DecodeOne(text, next, valid);
    // The decoded character must end exactly at end. In E2 80 83 80 the walk back reaches E2,
    // whose white-space character ends one byte early, so the stray last byte counts as text and 0
    // is returned.
    return valid && next == end && IsWhiteSpace(cp) ? end - start : 0;
}

// Writes the bytes of one code point at p; the end of them.
char* PutUtf8(char* p, char32_t cp) {
    // Writes one to four bytes without a bounds check, so the caller must provide the room. For
    // U+20AC the three-byte branch writes E2 82 AC.
    if (cp < 0x80) {
        *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | (cp >> 6));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (cp >> 12));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, PutUtf8(bytes, cp));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a unit never takes less than one byte, as four bytes make two units
    // and a replacement uses up at least one byte.
    out.reserve(utf8.size());
    size_t i = 0;
    bool valid = false;
    while (i < utf8.size()) {
        const char32_t cp = DecodeOne(utf8, i, valid);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the offset into two halves of ten. U+1F600 gives
            // 0xF600, then 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

namespace {

constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Four units at once: true when none of them is above U+007F.
bool FourAscii(const char16_t* units) {
    // Copying into an integer avoids alignment and aliasing trouble. The mask is the same for each
    // unit, so byte order does not affect the result; units must point at four readable units.
    uint64_t word = 0;
    std::memcpy(&word, units, sizeof word);
    return (word & 0xFF80FF80FF80FF80ull) == 0;
}

// The exact UTF-8 length of the units: 1, 2 or 3 bytes a unit (an unpaired surrogate is U+FFFD, 3
// bytes), less 2 for every well-formed pair, which takes 4 bytes for its two units.
size_t Utf8Length(std::u16string_view utf16) {
    size_t bytes = 0;
    bool surrogates = false;
    for (const char16_t u : utf16) {
        // The comparisons add 0 or 1 each: 'a' counts 1, U+00E9 counts 2 and U+20AC counts 3.
        bytes += 1 + (u >= 0x80) + (u >= 0x800);
        surrogates |= IsSurrogate(u);
    }
    // Text without surrogates is done after one pass; the second pass exists only to find pairs.
    if (!surrogates) return bytes;
    for (size_t i = 0; i + 1 < utf16.size(); ++i) {
        if (IsHighSurrogate(utf16[i]) && IsLowSurrogate(utf16[i + 1])) {
            bytes -= 2;
            // Steps over the low half, so that a pair is counted once.
            ++i;
        }
    }
    return bytes;
}

}  // namespace

// Sizes the output once and then writes through a raw pointer. Utf8Length and the loop must
// therefore agree on the bytes for every unit, unpaired surrogates included; a change to one needs
// the same change in the other.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16) {
    const size_t start = out.size();
    out.resize(start + Utf8Length(utf16));
    char* p = out.data() + start;
    const char16_t* u = utf16.data();
    const size_t n = utf16.size();
    size_t i = 0;
    while (i < n) {
        // Tables and texts are mostly ASCII: runs of it go across eight units at a time.
        while (i + 8 <= n && FourAscii(u + i) && FourAscii(u + i + 4)) {
            for (size_t k = 0; k < 8; ++k) p[k] = static_cast<char>(u[i + k]);
            p += 8;
            i += 8;
        }
        // The block loop may have consumed everything, and without this check u[n] would be read.
        if (i >= n) break;
        const char16_t unit = u[i];
        if (unit < 0x80) {
            *p++ = static_cast<char>(unit);
        } else if (!IsSurrogate(unit)) {
            p = PutUtf8(p, unit);
        } else if (IsHighSurrogate(unit) && i + 1 < n && IsLowSurrogate(u[i + 1])) {
            // Reverses the split made in Utf8ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The extra step of i below skips the low half.
            p = PutUtf8(p, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (u[i + 1] - 0xDC00));
            ++i;
        } else {
            p = PutUtf8(p, kReplacement);
        }
        ++i;
    }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    AppendUtf16AsUtf8(out, utf16);
    return out;
}

// Stops at the first ill-formed sequence. Empty text is valid, and so is a correctly encoded
// U+FFFD, because the flag is tested and not the character.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    bool valid = true;
    while (i < text.size()) {
        DecodeOne(text, i, valid);
        if (!valid) return false;
    }
    return true;
}

// Counts what Utf8ToUtf16 would produce without building it: two units from U+10000 up, otherwise
// one, with one for each replacement.
size_t Utf16Length(std::string_view utf8) {
    size_t count = 0;
    size_t i = 0;
    bool valid = false;
    while (i < utf8.size()) {
        count += DecodeOne(utf8, i, valid) >= 0x10000 ? 2 : 1;
    }
    return count;
}

std::string ToAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    bool valid = false;
    while (i < utf8.size()) {
        const char32_t cp = DecodeOne(utf8, i, valid);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            out.append(cp >= 0x10000 ? 2 : 1, '?');
        }
    }
    return out;
}

// Maps ASCII letters only. Bytes of multi-byte characters lie outside 'A' to 'Z', so they pass
// through and the length stays the same.
std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    // Zero-width characters such as U+200B are not in this set and therefore stop trimming.
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Only the leading white space needs scanning: if nothing remains after it, the text was empty or
// all white space.
bool IsNullOrWhiteSpace(std::string_view text) { return TrimStart(text).empty(); }

std::string_view TrimStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = WhiteSpaceAt(text, i);
        if (n == 0) break;
        i += n;
    }
    return text.substr(i);
}

std::string_view TrimEnd(std::string_view text) {
    size_t end = text.size();
    while (end > 0) {
        const size_t n = WhiteSpaceBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

// Treats chars as a set of single bytes, not as a sequence to match.
std::string_view Trim(std::string_view text, std::string_view chars) {
    const size_t first = text.find_first_not_of(chars);
    // Every byte is in the set: the result is an empty view at the end of text, which still points
    // into the caller's data.
    if (first == std::string_view::npos) return text.substr(text.size());
    const size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmptyEntries) {
    // The view refers to the parameter, which lives until the call returns; the parts are copies
    // and don't depend on it.
    return Split(text, std::string_view(&separator, 1), removeEmptyEntries);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmptyEntries) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        // C# treats an empty separator as "no separator": the whole text is the only part.
        if (!text.empty() || !removeEmptyEntries) parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        const std::string_view part =
            text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        // With "a,,b" and ',' this yields "a", "" and "b", or just "a" and "b" when empty entries
        // are removed. Empty text yields one empty part unless they are removed.
        if (!part.empty() || !removeEmptyEntries) parts.emplace_back(part);
        // Checked after adding the part, so the piece behind the last separator is kept.
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return parts;
}

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    // An empty search text would match at every position without moving start, and the loop would
    // never end.
    if (oldValue.empty()) throw std::invalid_argument("String cannot be of zero length.");
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t at = text.find(oldValue, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(newValue);
        // Continues behind the match in the source text, so newValue is never searched: replacing
        // "a" with "aa" in "aba" gives "aabaa".
        start = at + oldValue.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string Replace(std::string_view text, char oldChar, char newChar) {
    std::string out(text);
    for (char& c : out) {
        if (c == oldChar) c = newChar;
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Join(std::string_view separator, std::initializer_list<std::string_view> parts) {
    // The explicit template argument selects the template; a plain call would prefer this overload
    // and recurse without end.
    return Join<std::initializer_list<std::string_view>>(separator, parts);
}

}  // namespace engine
