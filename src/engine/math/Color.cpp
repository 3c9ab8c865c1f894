/*
 * Turns colours into text and back, and blends byte colours. Parsing runs on Color32: a leading
 * '#' leads to the hex reader, other text to a scan of a constant name table, and the float Color
 * overload converts the byte result afterwards. Formatting goes the opposite way, reducing a Color
 * to bytes before printing hex digits. Nothing here keeps state between calls.
 */
#include "engine/math/Color.h"

#include <array>
#include <cstdio>

namespace engine {

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    // Unclamped values can leave 0..255; wrap them through an int as a byte conversion would, instead
    // of the undefined direct float-to-byte cast.
    const auto mix = [t](uint8_t from, uint8_t to) {
        // Both bytes promote to int before subtracting, so a falling channel gives a negative
        // difference instead of wrapping.
        const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
        // With from 200, to 250 and t 2, v is 300, which keeps its low eight bits and becomes 44;
        // a v of -10 becomes 246.
        return static_cast<uint8_t>(static_cast<uint32_t>(Math::SaturatingToInt32(v)));
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only ASCII A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char ca = a[i];
        char cb = b[i];
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The count must match the entries: too small fails to compile, too large leaves trailing entries
// with empty names.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", {0xff, 0x00, 0x00, 0xff}},       {"cyan", {0x00, 0xff, 0xff, 0xff}},
    {"blue", {0x00, 0x00, 0xff, 0xff}},      {"darkblue", {0x00, 0x00, 0xa0, 0xff}},
    {"lightblue", {0xad, 0xd8, 0xe6, 0xff}}, {"purple", {0x80, 0x00, 0x80, 0xff}},
    {"yellow", {0xff, 0xff, 0x00, 0xff}},    {"lime", {0x00, 0xff, 0x00, 0xff}},
    {"fuchsia", {0xff, 0x00, 0xff, 0xff}},   {"white", {0xff, 0xff, 0xff, 0xff}},
    {"silver", {0xc0, 0xc0, 0xc0, 0xff}},    {"grey", {0x80, 0x80, 0x80, 0xff}},
    {"black", {0x00, 0x00, 0x00, 0xff}},     {"orange", {0xff, 0xa5, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a, 0xff}},     {"maroon", {0x80, 0x00, 0x00, 0xff}},
    {"green", {0x00, 0x80, 0x00, 0xff}},     {"olive", {0x80, 0x80, 0x00, 0xff}},
    {"navy", {0x00, 0x00, 0x80, 0xff}},      {"teal", {0x00, 0x80, 0x80, 0xff}},
    {"aqua", {0x00, 0xff, 0xff, 0xff}},      {"magenta", {0xff, 0x00, 0xff, 0xff}},
}};

// Writes out only once every digit has proved valid, so a failure leaves the caller's value as it
// was.
bool ParseHex(std::string_view digits, Color32& out) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int values[8] = {};
    for (size_t i = 0; i < n; ++i) {
        values[i] = HexValue(digits[i]);
        if (values[i] < 0) return false;
    }
    // Alpha starts opaque, so the three and six digit forms, which never reach index 3, yield 255.
    uint8_t channels[4] = {0, 0, 0, 0xff};
    if (n <= 4) {
        // Multiplying by 17 repeats the digit: 'a' is 10, giving 170, or 0xaa.
        for (size_t i = 0; i < n; ++i) channels[i] = static_cast<uint8_t>(values[i] * 17);
    } else {
        for (size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
    out = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string ToHex(const Color& color, bool withAlpha) {
    // The conversion clamps and rounds, so a channel of 0.5 becomes 127.5, then 128, and prints as
    // "80".
    const Color32 c(color);
    // Eight digits and the terminator.
    char buffer[9];
    if (withAlpha) {
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    }
    return buffer;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color32& color) {
    // Cleared up front because the failure paths below, ParseHex included, do not touch it.
    color = Color32();
    if (htmlString.empty()) return false;
    if (htmlString.front() == '#') return ParseHex(htmlString.substr(1), color);
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(htmlString, named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color& color) {
    Color32 parsed;
    const bool ok = TryParseHtmlString(htmlString, parsed);
    // Assigned even on failure, which passes the cleared value on to the caller.
    color = parsed;
    return ok;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) { return ToHex(color, false); }

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) { return ToHex(color, true); }

}  // namespace engine
