#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// AES in cipher block chaining with PKCS7 padding over UTF-8 text. Holds no keys: the caller passes the
// key (16, 24 or 32 bytes select AES-128, -192 or -256) and the one-block IV. Failures throw
// ArgumentNullException (empty argument) or CryptographicException (key size, IV size, padding).
class AesCrypt {
public:
    static std::vector<uint8_t> EncryptStringToBytes(std::string_view plainText,
                                                     const std::vector<uint8_t>& Key,
                                                     const std::vector<uint8_t>& IV);
    static std::string EncryptStringToBase64(std::string_view plainText, const std::vector<uint8_t>& Key,
                                             const std::vector<uint8_t>& IV);
    // A leading byte-order mark of the plain bytes is dropped; invalid UTF-8 becomes U+FFFD.
    static std::string DecryptStringFromBytes(const std::vector<uint8_t>& cipherText,
                                              const std::vector<uint8_t>& Key,
                                              const std::vector<uint8_t>& IV);
    static std::string DecryptStringFromBase64(std::string_view cipherText, const std::vector<uint8_t>& Key,
                                               const std::vector<uint8_t>& IV);
};
