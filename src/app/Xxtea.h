#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The corrected block TEA cipher (XXTEA) over byte arrays: the bytes as little-endian 32-bit words, the key
// as its UTF-8 bytes padded with zeros (or cut) to 16, and the plain length carried in an extra last word,
// so a decryption can tell a wrong key or damaged data from a good result.
class Xxtea {
public:
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, std::string_view key);
    // The plain bytes, or none when the length word does not fit (wrong key, damaged or cut data). Empty
    // data decrypts to empty bytes.
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, std::string_view key);
};
