/*
 * Checks Xxtea by round trips, a known cipher text, failing input and empty input, each test
 * calling the static functions with its own data and key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Xxtea.h"
#include "foundation/CodingUtil.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(XxteaTest, RoundTripsEveryLengthAcrossTheWordPadding) {
    std::string text;
    for (int n = 1; n <= 40; ++n) {
        text.push_back(static_cast<char>('a' + n % 26));
        // The cipher is sized in 4-byte words plus one for the length: 5 bytes take two words, so
        // (8 / 4 + 1) * 4 = 12 bytes.
        const std::vector<uint8_t> cipher = Xxtea::Encrypt(Bytes(text), "20190611");
        // Whole words, plus the word that carries the length.
        EXPECT_EQ(cipher.size(), ((text.size() + 3) / 4 + 1) * 4) << n;
        EXPECT_NE(cipher, Bytes(text));
        const auto plain = Xxtea::Decrypt(cipher, "20190611");
        ASSERT_TRUE(plain.has_value()) << n;
        EXPECT_EQ(*plain, Bytes(text)) << n;
    }
}

TEST(XxteaTest, MatchesTheWidelyPublishedVector) {
    // The example most XXTEA libraries document: this text under key "1234567890".
    const std::vector<uint8_t> cipher = Xxtea::Encrypt(Bytes("Hello World! 你好，中国！"), "1234567890");
    // The text is 31 bytes in UTF-8, so the cipher has 8 + 1 words, 36 bytes, which Base64 writes
    // as 48 characters.
    EXPECT_EQ(CodingUtil::ConvertToBase64(std::string(cipher.begin(), cipher.end())),
              "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");
}

TEST(XxteaTest, AWrongKeyOrCutDataDoesNotDecipher) {
    const std::vector<uint8_t> cipher = Xxtea::Encrypt(Bytes("return { level = 3 }"), "11111111");
    EXPECT_FALSE(Xxtea::Decrypt(cipher, "22222222").has_value());
    // A whole word is cut, so the size stays a multiple of four and a check of alignment alone
    // would not notice.
    std::vector<uint8_t> cut(cipher.begin(), cipher.end() - 4);
    EXPECT_FALSE(Xxtea::Decrypt(cut, "11111111").has_value());
    // Only the first 16 key bytes count.
    EXPECT_TRUE(Xxtea::Decrypt(Xxtea::Encrypt(Bytes("x"), "0123456789abcdefIGNORED"), "0123456789abcdef")
                    .has_value());
}

TEST(XxteaTest, EmptyDataStaysEmpty) {
    EXPECT_TRUE(Xxtea::Encrypt({}, "k").empty());
    // Empty input yields an empty value, not the nullopt that stands for failure.
    const auto plain = Xxtea::Decrypt({}, "k");
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->empty());
}

}  // namespace
