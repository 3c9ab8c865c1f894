/*
 * Converts bytes to Base64 text and back. Encode packs three bytes at a time into four characters
 * and pads the remainder; Decode drops white space, checks the length, then collects six bits per
 * character and emits a byte whenever eight are ready. Both rest on the same alphabet, which
 * Decode reads through a reverse table built at compile time.
 */
#include "net/Base64.h"

#include <array>

#include "net/CodecErrors.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character code to its value 0 to 63, or -1 for characters outside the alphabet. "=" is
// one of those, which is how misplaced padding gets caught in Decode.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    size_t rest = size - i;
    // One byte left fills two characters: "M" (77) gives the values 19 and 16, so "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t{data[i]} << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) compact.push_back(c);
    }
    if (compact.size() % 4 != 0)
        throw InvalidDataException("invalid Base64 text: its length is not a multiple of 4");
    size_t padding = 0;
    if (!compact.empty() && compact.back() == '=') ++padding;
    if (compact.size() >= 2 && compact[compact.size() - 2] == '=') ++padding;

    std::vector<uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    // At most two trailing "=" are taken off; one further forward stays in the range and fails the
    // lookup.
    const size_t dataChars = compact.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int8_t v = kReverse[static_cast<uint8_t>(compact[i])];
        if (v < 0)
            throw InvalidDataException("invalid Base64 text: unexpected character at " + std::to_string(i));
        // At most 12 pending bits matter, so older ones may shift out of the top. For "TQ==", 19 *
        // 64 + 16 = 1232 holds 12 bits, and 1232 >> 4 gives back 77.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}
