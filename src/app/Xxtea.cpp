/*
 * Enciphers and deciphers byte arrays by packing them into 32-bit words, mixing the words in place
 * and unpacking them. Encrypt appends the length word before mixing and Decrypt checks it after
 * unmixing, so both directions must keep the same byte order, key packing and round count. Nothing
 * is kept between calls.
 */
#include "app/Xxtea.h"

#include <array>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

using Key = std::array<uint32_t, 4>;

// Key bytes are packed lowest first, so "12" gives the words 0x3231, 0, 0, 0.
Key MakeKey(std::string_view key) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size() && i < key.size(); ++i) bytes[i] = static_cast<uint8_t>(key[i]);
    Key words{};
    for (size_t i = 0; i < 4; ++i)
        words[i] = static_cast<uint32_t>(bytes[i * 4]) | static_cast<uint32_t>(bytes[i * 4 + 1]) << 8 |
                   static_cast<uint32_t>(bytes[i * 4 + 2]) << 16 |
                   static_cast<uint32_t>(bytes[i * 4 + 3]) << 24;
    return words;
}

std::vector<uint32_t> ToWords(std::span<const uint8_t> bytes, bool withLength) {
    const size_t n = (bytes.size() + 3) / 4;
    std::vector<uint32_t> words(withLength ? n + 1 : n, 0u);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<uint32_t>(bytes[i]) << ((i % 4) * 8);
    if (withLength) words[n] = static_cast<uint32_t>(bytes.size());
    return words;
}

std::optional<std::vector<uint8_t>> ToBytes(const std::vector<uint32_t>& words, bool withLength) {
    size_t n = words.size() * 4;
    if (withLength) {
        if (words.empty()) return std::nullopt;
        // Five plain bytes come back as three words: n goes from 12 to 8, and a stated 5 passes
        // since 5 + 3 reaches 8, while 4 or 9 is refused.
        const size_t stated = words.back();
        n -= 4;
        // The padding of the last data word is at most three bytes.
        if (stated > n || stated + 3 < n) return std::nullopt;
        n = stated;
    }
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(words[i / 4] >> ((i % 4) * 8));
    return out;
}

uint32_t Mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void EncryptWords(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    if (n < 2) return;
    // Short data gets more rounds: 2 words take 6 + 26 = 32, 53 or more take 6.
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += Mix(sum, y, z, p, e, k);
        }
        // The words form a ring: the last word's right neighbour is v[0], already changed in this
        // round.
        const uint32_t y = v[0];
        z = v[n - 1] += Mix(sum, y, z, p, e, k);
    }
}

void DecryptWords(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    if (n < 2) return;
    const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    // Starts at the sum encryption ended on, modulo 2^32, and walks back to zero, undoing words
    // last to first so that each Mix sees the neighbours encryption used.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        size_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= Mix(sum, y, z, p, e, k);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= Mix(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

}  // namespace

std::vector<uint8_t> Xxtea::Encrypt(std::span<const uint8_t> plain, std::string_view key) {
    if (plain.empty()) return {};
    std::vector<uint32_t> words = ToWords(plain, true);
    EncryptWords(words, MakeKey(key));
    // Without a length word ToBytes has no failing path, so the result can be dereferenced.
    return *ToBytes(words, false);
}

std::optional<std::vector<uint8_t>> Xxtea::Decrypt(std::span<const uint8_t> cipher, std::string_view key) {
    if (cipher.empty()) return std::vector<uint8_t>();
    std::vector<uint32_t> words = ToWords(cipher, false);
    DecryptWords(words, MakeKey(key));
    return ToBytes(words, true);
}
