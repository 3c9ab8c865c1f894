#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Settings.h"

// Digests, Base64, random ids and the per-unit scrambler of the configuration texts.
// A null text of the original API is std::nullopt here.
class CodingUtil {
public:
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);
    // MD5 of the ASCII bytes (each UTF-16 unit outside ASCII counts as '?') as 32 upper-case hex digits.
    static std::string MD5Encrypt(std::string_view text);
    // Standard Base64 of the UTF-8 bytes, padded, without line breaks.
    static std::string ConvertToBase64(std::string_view text);
    // The text without every character outside 0-9, A-F, a-f; null and empty stay as they are.
    static std::optional<std::string> ReplaceNoneHex(std::optional<std::string_view> text);
    // "X" and the 32 lower-case hex digits of a new random guid.
    static std::string GenerateRandomId();
    static bool IsStringNullEmptyOrAllZero(std::optional<std::string_view> text);

    // The marker in front of every scrambled text.
    static constexpr std::array<char16_t, 8> charHeadArray = {u'\u51AF', u'\u8F09', u'\u0A73', u'\u6C2E',
                                                              u'\uD7A1', u'\u13E5', u'\u2F9B', u'\u5D04'};

    // Scrambling works on UTF-16 units: each unit i of the text is XORed with key unit i mod 16, and the
    // header goes in front. A unit may turn into a lone surrogate, so scrambled text stays UTF-16. A key
    // of fewer than 16 units throws std::out_of_range; units beyond 16 are not used.
    static std::u16string CharXorEncrypt(std::u16string_view input, std::u16string_view key);
    // The descrambled body, or nullopt when the input does not begin with the header (a plain text).
    static std::optional<std::u16string> CharXorDecrypt(std::u16string_view input, std::u16string_view key);

    // The scramble key the program builds its key from: a secret setting whose default is the key the
    // sample content was scrambled with.
    static constexpr SettingDef ScrambleKeySetting{"scramble_key", "Arc!L4ne#Tbl&K3y", true};
};
