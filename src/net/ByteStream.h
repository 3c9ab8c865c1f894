#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An in-memory byte stream with one position for reading and writing; integers are big-endian. The chat
// frames of both directions are written and cut with it.
class ByteStream {
public:
    void WritInt(int32_t value);
    // The low 16 bits.
    void WritShort(int32_t value);
    void WriteSByte(int32_t value);
    void Write(const uint8_t* bytes, size_t count);

    // Reading past the end throws std::out_of_range and leaves the position where it was.
    int32_t ReadInt();
    // Two bytes as 0 to 65535.
    int32_t ReadShort();
    int32_t ReadSbyte();
    // The next `count` bytes, or fewer when fewer remain.
    std::vector<uint8_t> ReadBytes(size_t count);

    // Bytes between the position and the end.
    size_t Avilable() const { return bytes_.size() - position_; }
    size_t Length() const { return bytes_.size(); }
    size_t Position() const { return position_; }

    void SeekToBegin() { position_ = 0; }
    void SeekToEnd() { position_ = bytes_.size(); }
    // Moves by `offest` from where the position is, kept inside the stream.
    void SeekOffest(int64_t offest);
    // Moves to the end and writes `count` bytes of `buffer` from `offest`.
    void Append(const uint8_t* buffer, size_t offest, size_t count);
    void Clear();
    // Keeps only the unread bytes: they move to the start and the position goes to 0.
    void ConvertToAvilable();

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Need(size_t count) const;

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};
