#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

// Texts packed as zlib streams (RFC 1950: two-byte header, deflate data, Adler-32), despite the name.
class GZipUtil {
public:
    static std::vector<uint8_t> CompressString(std::string_view rawData);
    // The inflated bytes, not a text: the caller decodes them. A damaged stream, or a gzip one, throws
    // InvalidDataException, and so does output beyond `maxBytes`.
    static std::vector<uint8_t> DecompressString(const std::vector<uint8_t>& data,
                                                 size_t maxBytes = std::numeric_limits<size_t>::max());
};
