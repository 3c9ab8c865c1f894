#include "net/GZipUtil.h"

#include "net/ZlibStreams.h"

std::vector<uint8_t> GZipUtil::CompressString(std::string_view rawData) {
    return zlibstreams::Deflate(reinterpret_cast<const uint8_t*>(rawData.data()), rawData.size(),
                                zlibstreams::Format::Zlib);
}

std::vector<uint8_t> GZipUtil::DecompressString(const std::vector<uint8_t>& data, size_t maxBytes) {
    // Chunks as long as the input: the whole input is offered at once.
    return zlibstreams::Inflate(data.data(), data.size(), zlibstreams::Format::Zlib, data.size(), maxBytes);
}
