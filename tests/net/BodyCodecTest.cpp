/*
 * Checks the codecs for message bodies: AES-CBC encryption, Base64 text, gzip streams and zlib
 * streams. Each codec is tried in a round trip, and most also against fixed outside values, since
 * a round trip alone would pass if both directions shared a mistake. Damaged input must end in an
 * exception of a given type instead of partial output. The two compressed formats are kept apart:
 * GZipUtil works on zlib streams and refuses what ZipCompresser packs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/AesCrypt.h"
#include "net/Base64.h"
#include "net/CodecErrors.h"
#include "net/GZipUtil.h"
#include "net/ZipCompresser.h"

namespace {

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Sixteen characters make an AES-128 key, and the IV below is one 16-byte block, so both have
// valid sizes as they stand.
const std::vector<uint8_t> kKey = BytesOf("Qv7#Lm2$Rk9!Tz4w");
const std::vector<uint8_t> kIV = BytesOf("Hx3@Np8&Jc5^Wd1e");

TEST(AesCryptTest, MissingArgumentsAreNamedInOrder) {
    struct Case {
        std::string plain;
        std::vector<uint8_t> key, iv;
        std::string param;
    };
    // The first row leaves all three arguments empty, so naming plainText proves the order. The
    // other rows leave one argument empty each.
    const std::vector<Case> cases = {
        {"", {}, {}, "plainText"},  // the text is checked first
        {"a", {}, kIV, "Key"},
        {"a", kKey, {}, "IV"},
    };
    for (const Case& c : cases) {
        try {
            AesCrypt::EncryptStringToBytes(c.plain, c.key, c.iv);
            ADD_FAILURE() << c.param << " was not refused";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), c.param);
            EXPECT_NE(std::string(e.what()).find("'" + c.param + "'"), std::string::npos);
        }
    }
    try {
        AesCrypt::DecryptStringFromBytes({}, kKey, kIV);
        ADD_FAILURE() << "empty cipher text was not refused";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "cipherText");
    }
}

// PKCS7 adds 1 to 16 bytes and never none: 1 + 15 and 15 + 1 both give 16, while a text of exactly
// 16 gets a whole extra block, 32.
TEST(AesCryptTest, CipherIsWholeBlocksWithAFullPaddingBlockOnBoundaries) {
    EXPECT_EQ(AesCrypt::EncryptStringToBytes("a", kKey, kIV).size(), 16u);
    EXPECT_EQ(AesCrypt::EncryptStringToBytes("fifteen chars!!", kKey, kIV).size(), 16u);
    EXPECT_EQ(AesCrypt::EncryptStringToBytes("sixteen chars!!!", kKey, kIV).size(), 32u);
}

TEST(AesCryptTest, MatchesTheStandardCipher) {
    // Reference value from the openssl command line (aes-128-cbc, PKCS7).
    EXPECT_EQ(AesCrypt::EncryptStringToBase64("hello, arclane", kKey, kIV), "nkrZ32h1QviSxiLSnTqjLA==");
    EXPECT_EQ(AesCrypt::DecryptStringFromBase64("nkrZ32h1QviSxiLSnTqjLA==", kKey, kIV), "hello, arclane");
}

TEST(AesCryptTest, RoundTripsTextOutsideAsciiWithEveryKeySize) {
    const std::string text = "Ärger über Straße — 战机 🚀";
    // The three AES key sizes. The IV stays at 16 bytes because the block size does not change
    // with the key.
    for (size_t size : {16u, 24u, 32u}) {
        std::vector<uint8_t> key(size, 0x5A);
        const std::string cipher = AesCrypt::EncryptStringToBase64(text, key, kIV);
        EXPECT_EQ(AesCrypt::DecryptStringFromBase64(cipher, key, kIV), text) << size;
    }
}

TEST(AesCryptTest, RefusesBadSizesAndDamagedInput) {
    EXPECT_THROW(AesCrypt::EncryptStringToBytes("a", std::vector<uint8_t>(10, 1), kIV),
                 CryptographicException);
    EXPECT_THROW(AesCrypt::EncryptStringToBytes("a", kKey, std::vector<uint8_t>(8, 1)),
                 CryptographicException);
    const std::vector<uint8_t> cipher = AesCrypt::EncryptStringToBytes("hello, arclane", kKey, kIV);
    // The wrong key has a valid length, so it passes the size check and fails only when the
    // padding of the garbled last block is examined. Key, IV and text are fixed, so the outcome is
    // the same on each run.
    try {
        AesCrypt::DecryptStringFromBytes(cipher, BytesOf("Wrong-Key-16byte"), kIV);
        ADD_FAILURE() << "a wrong key decrypted";
    } catch (const CryptographicException& e) {
        EXPECT_STREQ(e.what(), "Padding is invalid and cannot be removed.");
    }
    // 15 bytes are left, which is not a whole block.
    std::vector<uint8_t> cut(cipher.begin(), cipher.end() - 1);
    EXPECT_THROW(AesCrypt::DecryptStringFromBytes(cut, kKey, kIV), CryptographicException);
}

TEST(Base64Test, DecodesStrictlyApartFromWhiteSpace) {
    EXPECT_EQ(Text(Base64::Decode("YXJj\r\nbGFu ZQ==")), "arclane");
    EXPECT_EQ(Base64::Encode(std::string_view("arclane")), "YXJjbGFuZQ==");
    EXPECT_TRUE(Base64::Decode("").empty());
    // In order: a length of 11, not a multiple of four; a character outside the alphabet; padding
    // followed by more data; and a lone character, whose 6 bits cannot fill a byte.
    for (const char* bad : {"YXJjbGFuZQ=", "YXJj*GFu", "QQ==QUFB", "Q==="}) {
        EXPECT_THROW(Base64::Decode(bad), InvalidDataException) << bad;
    }
}

TEST(ZipCompresserTest, NullStaysNullAndStreamsRoundTrip) {
    EXPECT_FALSE(ZipCompresser::DecompressByte(std::nullopt).has_value());
    std::vector<uint8_t> data;
    // The largest product, 99999 * 7919, still fits a 32-bit int. The pattern repeats every 251
    // bytes.
    for (int i = 0; i < 100000; ++i) data.push_back(static_cast<uint8_t>((i * 7919) % 251));
    for (const std::vector<uint8_t>& b : {std::vector<uint8_t>{}, BytesOf("x"), data}) {
        const std::vector<uint8_t> packed = ZipCompresser::CompressByte(b);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x1F);  // gzip signature
        EXPECT_EQ(packed[1], 0x8B);
        EXPECT_EQ(ZipCompresser::DecompressByte(packed), b);
    }
}

TEST(ZipCompresserTest, ReadsAStreamOfTheGzipToolAndRefusesDamage) {
    // printf 'arclane' | gzip -c -n
    const std::vector<uint8_t> fromTool = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x03, 0x4b, 0x2c, 0x4a, 0xce, 0x49, 0xcc, 0x4b, 0x05,
                                           0x00, 0x2a, 0x03, 0x96, 0xd6, 0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(Text(*ZipCompresser::DecompressByte(fromTool)), "arclane");

    // A gzip stream ends in a 4-byte checksum and a 4-byte length. Cutting 6 of the 27 bytes
    // leaves the trailer incomplete, and index 20 below falls inside the checksum at 19 to 22, so
    // the compressed data itself stays intact.
    std::vector<uint8_t> truncated(fromTool.begin(), fromTool.end() - 6);
    EXPECT_THROW(ZipCompresser::DecompressByte(truncated), InvalidDataException);
    std::vector<uint8_t> badCrc = fromTool;
    badCrc[20] ^= 0xFF;
    EXPECT_THROW(ZipCompresser::DecompressByte(badCrc), InvalidDataException);
    EXPECT_THROW(ZipCompresser::DecompressByte(BytesOf("plain text")), InvalidDataException);
}

TEST(ZipCompresserTest, LimitStopsAnInflationThatGrowsTooLarge) {
    // The limit is inclusive: 10000 bytes pass a limit of 10000 and fail one of 9999.
    const std::vector<uint8_t> packed = ZipCompresser::CompressByte(std::vector<uint8_t>(10000, 'a'));
    EXPECT_EQ(ZipCompresser::DecompressByte(packed, 10000)->size(), 10000u);
    EXPECT_THROW(ZipCompresser::DecompressByte(packed, 9999), InvalidDataException);
}

TEST(GZipUtilTest, ZlibStreamsRoundTripAndGzipIsRefused) {
    const std::string text = "聊天 message — ok";
    const std::vector<uint8_t> packed = GZipUtil::CompressString(text);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);  // zlib header, default level
    EXPECT_EQ(packed[1], 0x9C);
    EXPECT_EQ(Text(GZipUtil::DecompressString(packed)), text);
    // The same text in a gzip wrapper must fail, as its first byte is 0x1F and not a zlib header.
    EXPECT_THROW(GZipUtil::DecompressString(ZipCompresser::CompressByte(BytesOf(text))), InvalidDataException);
}

}  // namespace
