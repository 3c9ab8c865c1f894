#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over bytes.
class Base64 {
public:
    static std::string Encode(const uint8_t* data, size_t size);
    static std::string Encode(const std::vector<uint8_t>& bytes) {
        return Encode(bytes.data(), bytes.size());
    }
    static std::string Encode(std::string_view bytes) {
        return Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    // Strict apart from white space, which is skipped: a character outside the alphabet, a length that is
    // no multiple of four or padding anywhere but at the end throws InvalidDataException.
    static std::vector<uint8_t> Decode(std::string_view text);
};
