#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// Byte arrays as gzip streams (RFC 1952). A missing array is std::nullopt.
class ZipCompresser {
public:
    static std::vector<uint8_t> CompressByte(const std::vector<uint8_t>& inBytes);
    // Null gives null. A damaged stream, or one that inflates past `maxBytes`, throws InvalidDataException.
    static std::optional<std::vector<uint8_t>> DecompressByte(
        const std::optional<std::vector<uint8_t>>& inBytes,
        size_t maxBytes = std::numeric_limits<size_t>::max());

    static constexpr size_t kChunk = 2048;
};
