/*
 * Checks a byte buffer with one read position: how numbers are laid out, and how seeking,
 * appending and compacting move or keep that position.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "net/ByteStream.h"

namespace {

TEST(ByteStreamTest, IntegersAreBigEndianAndShortsAndBytesKeepTheirRanges) {
    ByteStream s;
    s.WritInt(-2);
    s.WritShort(0x12345);  // the low 16 bits
    s.WriteSByte(0xFF);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0x23, 0x45, 0xFF}));
    s.SeekToBegin();
    EXPECT_EQ(s.ReadInt(), -2);
    EXPECT_EQ(s.ReadShort(), 0x2345);
    EXPECT_EQ(s.ReadSbyte(), -1);
    EXPECT_EQ(s.Avilable(), 0u);
    EXPECT_THROW(s.ReadInt(), std::out_of_range);
    EXPECT_EQ(s.Position(), 7u);  // a failed read moves nothing
}

TEST(ByteStreamTest, AppendSeekAndCompactKeepOnlyTheUnreadBytes) {
    ByteStream s;
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    s.Append(bytes, 1, 4);  // 2 3 4 5
    s.SeekToBegin();
    EXPECT_EQ(s.ReadBytes(3), (std::vector<uint8_t>{2, 3, 4}));
    // Three of four bytes are read, so stepping back one leaves position 2 with 4 and 5 unread;
    // compacting then drops the rest.
    s.SeekOffest(-1);
    EXPECT_EQ(s.Avilable(), 2u);
    s.ConvertToAvilable();
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(s.ReadBytes(10), (std::vector<uint8_t>{4, 5}));  // fewer when fewer remain
    // The position is 2 after the short read, so going back 3 would land before the start.
    EXPECT_THROW(s.SeekOffest(-3), std::out_of_range);
    s.Append(bytes, 0, 1);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{4, 5, 1}));
    s.Clear();
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Avilable(), 0u);
}

}  // namespace
