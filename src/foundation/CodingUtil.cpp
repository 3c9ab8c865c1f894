#include "foundation/CodingUtil.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"

namespace {

constexpr size_t kKeyUnits = 16;

std::string Md5Hex(std::string_view bytes, bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 0x0F]);
    }
    return out;
}

void CheckKey(std::u16string_view key) {
    // The key is a secret: its length may be told, never its units.
    if (key.size() < kKeyUnits)
        throw std::out_of_range("scramble key needs " + std::to_string(kKeyUnits) + " UTF-16 units, got " +
                                std::to_string(key.size()));
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string CodingUtil::Md5Sum(std::string_view text) { return Md5Hex(text, false); }

std::string CodingUtil::MD5Encrypt(std::string_view text) { return Md5Hex(engine::ToAscii(text), true); }

std::string CodingUtil::ConvertToBase64(std::string_view text) {
    // EVP_EncodeBlock writes one unbroken line (the streaming encoder would break it every 64 characters).
    std::vector<unsigned char> out(4 * ((text.size() + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
}

std::optional<std::string> CodingUtil::ReplaceNoneHex(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string out;
    out.reserve(text->size());
    for (char c : *text)
        if (IsHexDigit(c)) out.push_back(c);
    return out;
}

std::string CodingUtil::GenerateRandomId() {
    return engine::Format("X{0}", engine::Guid::NewGuid().ToString('N'));
}

bool CodingUtil::IsStringNullEmptyOrAllZero(std::optional<std::string_view> text) {
    if (!text) return true;
    return text->find_first_not_of('0') == std::string_view::npos;
}

std::u16string CodingUtil::CharXorEncrypt(std::u16string_view input, std::u16string_view key) {
    CheckKey(key);
    std::u16string out(charHeadArray.begin(), charHeadArray.end());
    out.reserve(charHeadArray.size() + input.size());
    for (size_t i = 0; i < input.size(); ++i)
        out.push_back(static_cast<char16_t>(input[i] ^ key[i % kKeyUnits]));
    return out;
}

std::optional<std::u16string> CodingUtil::CharXorDecrypt(std::u16string_view input, std::u16string_view key) {
    CheckKey(key);
    if (input.size() < charHeadArray.size()) return std::nullopt;
    for (size_t i = 0; i < charHeadArray.size(); ++i)
        if (input[i] != charHeadArray[i]) return std::nullopt;
    const std::u16string_view body = input.substr(charHeadArray.size());
    std::u16string out;
    out.reserve(body.size());
    // Counted from the start of the body, so body unit 16 meets key unit 0 again.
    for (size_t j = 0; j < body.size(); ++j)
        out.push_back(static_cast<char16_t>(body[j] ^ key[j % kKeyUnits]));
    return out;
}
