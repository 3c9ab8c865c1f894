/*
 * Keeps a growable byte buffer and one position that reads and writes both advance. The integer
 * writers split a value into big-endian bytes and pass them to Write; the integer readers call
 * Need before they touch the buffer. The position stays between 0 and the buffer's length, which
 * the subtraction in Avilable relies on. After writing, a caller must seek back before it can read
 * the same bytes.
 */
#include "net/ByteStream.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Overwrites from the position on and grows the buffer only past its end: 4 bytes written at
// position 8 of 10 replace two and add two. `bytes` must not point into this stream, as growing
// may move the buffer.
void ByteStream::Write(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    const size_t end = position_ + count;
    if (end > bytes_.size()) bytes_.resize(end);
    std::copy(bytes, bytes + count, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = end;
}

void ByteStream::WritInt(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
    Write(b, 4);
}

// Higher bits are cut off: 65541 is stored as 5, and -1 comes back from ReadShort as 65535.
void ByteStream::WritShort(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    const uint8_t b[2] = {static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
    Write(b, 2);
}

void ByteStream::WriteSByte(int32_t value) {
    const auto b = static_cast<uint8_t>(static_cast<uint32_t>(value));
    Write(&b, 1);
}

void ByteStream::Need(size_t count) const {
    if (Avilable() < count)
        throw std::out_of_range("the byte stream has " + std::to_string(Avilable()) + " bytes left, " +
                                std::to_string(count) + " were asked for");
}

int32_t ByteStream::ReadInt() {
    Need(4);
    const uint8_t* p = bytes_.data() + position_;
    position_ += 4;
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
                                uint32_t{p[3]});
}

int32_t ByteStream::ReadShort() {
    Need(2);
    const uint8_t* p = bytes_.data() + position_;
    position_ += 2;
    return static_cast<int32_t>((uint32_t{p[0]} << 8) | uint32_t{p[1]});
}

int32_t ByteStream::ReadSbyte() {
    Need(1);
    // The cast restores the sign, so a written 200 (0xC8) reads as -56.
    return static_cast<int8_t>(bytes_[position_++]);
}

std::vector<uint8_t> ByteStream::ReadBytes(size_t count) {
    const size_t n = std::min(count, Avilable());
    auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::vector<uint8_t> out(first, first + static_cast<std::ptrdiff_t>(n));
    position_ += n;
    return out;
}

void ByteStream::SeekOffest(int64_t offest) {
    const int64_t target = static_cast<int64_t>(position_) + offest;
    // The end itself is a valid target; nothing is left to read there and a write extends the
    // stream.
    if (target < 0 || target > static_cast<int64_t>(bytes_.size()))
        throw std::out_of_range("a seek by " + std::to_string(offest) + " leaves the byte stream");
    position_ = static_cast<size_t>(target);
}

void ByteStream::Append(const uint8_t* buffer, size_t offest, size_t count) {
    SeekToEnd();
    Write(buffer + offest, count);
}

void ByteStream::Clear() {
    bytes_.clear();
    position_ = 0;
}

void ByteStream::ConvertToAvilable() {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = 0;
}
