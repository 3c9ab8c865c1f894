/*
 * Hands gzip work to zlibstreams: a missing array stays missing, an empty one inflates to an empty
 * one, and compressed input is fed in pieces of kChunk bytes.
 */
#include "net/ZipCompresser.h"

#include "net/ZlibStreams.h"

std::vector<uint8_t> ZipCompresser::CompressByte(const std::vector<uint8_t>& inBytes) {
    return zlibstreams::Deflate(inBytes.data(), inBytes.size(), zlibstreams::Format::Gzip);
}

std::optional<std::vector<uint8_t>> ZipCompresser::DecompressByte(
    const std::optional<std::vector<uint8_t>>& inBytes, size_t maxBytes) {
    if (!inBytes) return std::nullopt;
    return zlibstreams::Inflate(inBytes->data(), inBytes->size(), zlibstreams::Format::Gzip, kChunk,
                                maxBytes);
}
