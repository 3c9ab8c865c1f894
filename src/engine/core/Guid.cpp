/*
 * Creates, parses and prints 16-byte identifiers. The bytes are kept in the order their hex digits
 * are written, so parsing and printing need no byte swapping. Parse rests on TryParse, which picks
 * a reader by text length; both readers end in the same 32-digit conversion, and ToString builds
 * its layouts from one helper that writes byte ranges.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"
#include "engine/text/FormatException.h"
#include "engine/text/Utf.h"

namespace engine {

namespace {

constexpr const char* kHex = "0123456789abcdef";

// Gives -1 for anything but a hex digit, which ReadHex turns into a failed parse; 'b' gives 98 -
// 97 + 10 = 11.
int32_t HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits from `digits` (dashes already removed) into bytes.
bool ReadHex(std::string_view digits, Guid::Bytes& bytes) {
    if (digits.size() != 32) return false;
    for (size_t i = 0; i < 16; ++i) {
        const int32_t hi = HexValue(digits[2 * i]);
        const int32_t lo = HexValue(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

bool ReadDashed(std::string_view text, Guid::Bytes& bytes) {
    if (text.size() != 36) return false;
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both when a dash is missing from its place and when one stands elsewhere.
        if (dashPlace != (text[i] == '-')) return false;
        if (!dashPlace) digits += text[i];
    }
    return ReadHex(digits, bytes);
}

// The range is half open: 4 to 6 writes bytes 4 and 5 as four digits.
void AppendHex(std::string& out, const Guid::Bytes& bytes, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
}

}  // namespace

Guid Guid::NewGuid() {
    Bytes bytes{};
    for (size_t word = 0; word < 4; ++word) {
        const uint32_t r = Random::Next();
        // The high byte goes first: 0x11223344 is stored as 11, 22, 33, 44 in hex, and four such
        // words fill the 16 bytes.
        for (size_t k = 0; k < 4; ++k) bytes[word * 4 + k] = static_cast<uint8_t>(r >> (24 - 8 * k));
    }
    // Only the high half of the byte is replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Two bits are fixed and six keep their drawn value: 0xFF becomes 0xBF, so this byte prints
    // with 8, 9, a or b first.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

// After trimming, the length chooses the form: 32 plain digits, 36 with dashes, or 38 with a
// matching pair of brackets around the dashed form. On failure result is left as it was.
bool Guid::TryParse(std::string_view text, Guid& result) {
    const std::string_view t = Trim(text);
    Bytes bytes{};
    bool ok = false;
    if (t.size() == 32) {
        ok = ReadHex(t, bytes);
    } else if (t.size() == 36) {
        ok = ReadDashed(t, bytes);
    } else if (t.size() == 38 &&
               ((t.front() == '{' && t.back() == '}') || (t.front() == '(' && t.back() == ')'))) {
        ok = ReadDashed(t.substr(1, 36), bytes);
    }
    if (!ok) return false;
    result = Guid(bytes);
    return true;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) {
        throw FormatException(
            "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    }
    return result;
}

std::string Guid::ToString(char format) const {
    std::string out;
    auto dashed = [&] {
        AppendHex(out, bytes_, 0, 4);
        out += '-';
        AppendHex(out, bytes_, 4, 6);
        out += '-';
        AppendHex(out, bytes_, 6, 8);
        out += '-';
        AppendHex(out, bytes_, 8, 10);
        out += '-';
        AppendHex(out, bytes_, 10, 16);
    };
    switch (format) {
        case 'N':
        case 'n':
            AppendHex(out, bytes_, 0, 16);
            break;
        case 'D':
        case 'd':
            dashed();
            break;
        case 'B':
        case 'b':
            out += '{';
            dashed();
            out += '}';
            break;
        case 'P':
        case 'p':
            out += '(';
            dashed();
            out += ')';
            break;
        case 'X':
        case 'x':
            out += "{0x";
            AppendHex(out, bytes_, 0, 4);
            out += ",0x";
            AppendHex(out, bytes_, 4, 6);
            out += ",0x";
            AppendHex(out, bytes_, 6, 8);
            out += ",{";
            for (size_t i = 8; i < 16; ++i) {
                if (i > 8) out += ',';
                out += "0x";
                AppendHex(out, bytes_, i, i + 1);
            }
            out += "}}";
            break;
        // An unknown letter throws rather than falling back to one of the layouts.
        default:
            throw FormatException(
                "Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or "
                "\"x\".");
    }
    return out;
}

}  // namespace engine
