#include "engine/text/Utf.h"

#include <stdexcept>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one character at text[i] and advances i. An ill-formed sequence yields U+FFFD and consumes its
// maximal valid prefix (at least one byte), the replacement practice Unicode recommends and C# follows.
char32_t DecodeOne(std::string_view text, size_t& i, bool& valid) {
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
        const bool ok = k == 0 ? (b >= low && b <= high) : IsContinuation(b);
        if (!ok) {
            valid = false;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length in bytes of a white-space character starting at text[i], or 0.
size_t WhiteSpaceAt(std::string_view text, size_t i) {
    if (IsAsciiSpace(text[i])) return 1;
    if (static_cast<unsigned char>(text[i]) < 0x80) return 0;
    size_t next = i;
    bool valid = false;
    const char32_t cp = DecodeOne(text, next, valid);
    return valid && IsWhiteSpace(cp) ? next - i : 0;
}

// Length in bytes of a white-space character ending just before text[end], or 0.
size_t WhiteSpaceBefore(std::string_view text, size_t end) {
    if (IsAsciiSpace(text[end - 1])) return 1;
    // Walk back over continuation bytes to the lead byte of the last character.
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    size_t next = start;
    bool valid = false;
    const char32_t cp = DecodeOne(text, next, valid);
    return valid && next == end && IsWhiteSpace(cp) ? end - start : 0;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    bool valid = false;
    while (i < utf8.size()) {
        const char32_t cp = DecodeOne(utf8, i, valid);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char32_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    bool valid = true;
    while (i < text.size()) {
        DecodeOne(text, i, valid);
        if (!valid) return false;
    }
    return true;
}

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
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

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

std::string_view Trim(std::string_view text, std::string_view chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) return text.substr(text.size());
    const size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmptyEntries) {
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
        if (!part.empty() || !removeEmptyEntries) parts.emplace_back(part);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return parts;
}

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    if (oldValue.empty()) throw std::invalid_argument("String cannot be of zero length.");
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t at = text.find(oldValue, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(newValue);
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
    return Join<std::initializer_list<std::string_view>>(separator, parts);
}

}  // namespace engine
