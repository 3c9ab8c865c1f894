#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The deflate plumbing shared by the gzip (RFC 1952) and zlib (RFC 1950) codecs.
namespace zlibstreams {

enum class Format { Gzip, Zlib };

// Deflates at the default compression level into a whole stream of the format.
std::vector<uint8_t> Deflate(const uint8_t* data, size_t size, Format format);

// Inflates a whole stream of the format, reading its input in chunks of `chunk` bytes. A damaged or
// truncated stream, trailing bytes that are no further gzip member, or output beyond `maxBytes` throw
// InvalidDataException.
std::vector<uint8_t> Inflate(const uint8_t* data, size_t size, Format format, size_t chunk,
                             size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace zlibstreams
