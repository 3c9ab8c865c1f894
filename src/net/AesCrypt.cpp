/*
 * Turns text into AES-CBC bytes or Base64 and back again. The Base64 methods only wrap the byte
 * methods, and both directions meet in Run, which takes one OpenSSL context from set-up through
 * the updates to the final block. Empty arguments are refused before any cipher work starts. No
 * state is kept between calls, and failures leave as exceptions.
 */
#include "net/AesCrypt.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "engine/text/Utf.h"
#include "net/Base64.h"
#include "net/CodecErrors.h"

namespace {

constexpr size_t kBlock = 16;

// Run can throw at several points after the context exists; the owning pointer frees it on those
// paths as well as on return.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Has to come before Run: an empty key or IV would otherwise be reported by CipherFor as a wrong
// size, with CryptographicException instead of ArgumentNullException.
void CheckKeyAndIV(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv) {
    if (key.empty()) throw ArgumentNullException("Key");
    if (iv.empty()) throw ArgumentNullException("IV");
}

// The key length alone picks the cipher, so 24 bytes give AES-192 and 20 bytes throw. Both lengths
// must be checked here because OpenSSL later receives bare pointers and reads as many bytes as the
// cipher needs.
const EVP_CIPHER* CipherFor(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv) {
    const EVP_CIPHER* cipher = nullptr;
    switch (key.size()) {
        case 16:
            cipher = EVP_aes_128_cbc();
            break;
        case 24:
            cipher = EVP_aes_192_cbc();
            break;
        case 32:
            cipher = EVP_aes_256_cbc();
            break;
        default:
            throw CryptographicException("Specified key is not a valid size for this algorithm.");
    }
    if (iv.size() != kBlock)
        throw CryptographicException(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    return cipher;
}

std::vector<uint8_t> Run(bool encrypt, const uint8_t* input, size_t size, const std::vector<uint8_t>& key,
                         const std::vector<uint8_t>& iv) {
    const EVP_CIPHER* cipher = CipherFor(key, iv);
    // Cipher text is whole blocks by construction; 20 bytes, for instance, are refused before a
    // context is created.
    if (!encrypt && size % kBlock != 0)
        throw CryptographicException("The input data is not a complete block.");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptographicException("The cipher could not be set up.");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptographicException("The cipher could not be set up.");
    // PKCS7 adds 1 to 16 bytes: 5 bytes of text become 16, and 16 become 32. The spare block
    // covers that largest case.
    std::vector<uint8_t> out(size + kBlock);
    int written = 0;
    size_t total = 0;
    // OpenSSL counts in int; bodies are far below that, but feed large inputs in slices all the same.
    constexpr size_t kSlice = 1u << 30;
    for (size_t offset = 0; offset < size; offset += kSlice) {
        const size_t n = std::min(kSlice, size - offset);
        if (EVP_CipherUpdate(ctx.get(), out.data() + total, &written, input + offset, static_cast<int>(n)) !=
            1)
            throw CryptographicException("The cipher failed.");
        // An update may write fewer bytes than it was given, since OpenSSL holds back an
        // unfinished block, so the output offset follows `written` and not the input offset.
        total += static_cast<size_t>(written);
    }
    // Encrypting, this writes the padded last block. Decrypting, it checks and strips the padding,
    // so a wrong key usually shows up here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
        throw CryptographicException(encrypt ? "The cipher failed."
                                             : "Padding is invalid and cannot be removed.");
    }
    total += static_cast<size_t>(written);
    out.resize(total);
    return out;
}

}  // namespace

std::vector<uint8_t> AesCrypt::EncryptStringToBytes(std::string_view plainText,
                                                    const std::vector<uint8_t>& Key,
                                                    const std::vector<uint8_t>& IV) {
    if (plainText.empty()) throw ArgumentNullException("plainText");
    CheckKeyAndIV(Key, IV);
    return Run(true, reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size(), Key, IV);
}

std::string AesCrypt::EncryptStringToBase64(std::string_view plainText, const std::vector<uint8_t>& Key,
                                            const std::vector<uint8_t>& IV) {
    return Base64::Encode(EncryptStringToBytes(plainText, Key, IV));
}

std::string AesCrypt::DecryptStringFromBytes(const std::vector<uint8_t>& cipherText,
                                             const std::vector<uint8_t>& Key,
                                             const std::vector<uint8_t>& IV) {
    if (cipherText.empty()) throw ArgumentNullException("cipherText");
    CheckKeyAndIV(Key, IV);
    std::vector<uint8_t> plain = Run(false, cipherText.data(), cipherText.size(), Key, IV);
    std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (engine::IsValidUtf8(text)) return std::string(text);
    return engine::Utf16ToUtf8(engine::Utf8ToUtf16(text));
}

std::string AesCrypt::DecryptStringFromBase64(std::string_view cipherText, const std::vector<uint8_t>& Key,
                                              const std::vector<uint8_t>& IV) {
    if (cipherText.empty()) throw ArgumentNullException("cipherText");
    // Text of white space alone passes the check above but decodes to no bytes, and is then
    // refused as empty by DecryptStringFromBytes.
    return DecryptStringFromBytes(Base64::Decode(cipherText), Key, IV);
}
