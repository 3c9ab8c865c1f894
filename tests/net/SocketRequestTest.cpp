/*
 * Tests how chat messages are framed for sending and cut out of a received byte stream. BuildFrame
 * writes length, protocol, flags and body through a reusable ByteStream. OnReceive appends each
 * read to a stream that the caller keeps, calls back once per complete frame and leaves the
 * remaining bytes for the next read. A size cap bounds the body both as announced in the header
 * and after inflating, and it is read from the settings with a fallback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/Settings.h"
#include "net/ChatMessages.h"
#include "net/CodecErrors.h"
#include "net/GZipUtil.h"
#include "net/SocketRequest.h"
#include "support/ChatPeer.h"

namespace {

using chattest::Bytes;
using chattest::Cat;
using chattest::Msg;
using testsupport::ChatPeer;

Bytes Of(const std::string& text) { return {text.begin(), text.end()}; }

// Length and protocol are four bytes each, highest byte first, and the length counts body bytes
// only. In the cases, 258 becomes 0, 0, 1, 2 and flag 300 is cut to 44 (300 - 256). No list at all
// writes the default flags 0, 1, 2, 3, while an empty list writes none. The last body is one
// character but two UTF-8 bytes, so its length is 2.
TEST(SocketRequestTest, FramesCarryTheBodyLengthProtocolFlagsAndBody) {
    struct Case {
        const char* name;
        int32_t protocol;
        std::optional<std::vector<int32_t>> flags;
        std::string body;
        Bytes expected;
    };
    const Case cases[] = {
        {"no flag list", 7, std::nullopt, "hi", {0, 0, 0, 2, 0, 0, 0, 7, 0, 1, 2, 3, 0x68, 0x69}},
        // One byte per entry, the low 8 bits of each.
        {"two flags", 258, std::vector<int32_t>{9, 300}, "", {0, 0, 0, 0, 0, 0, 1, 2, 9, 44}},
        {"no flags",
         -1,
         std::vector<int32_t>{},
         "\xC3\xA9",
         {0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xC3, 0xA9}},
    };
    // One stream serves all cases, so bytes left behind by one frame would show up in the next;
    // the length check after each build guards this.
    ByteStream streamSend;
    for (const Case& c : cases) {
        EXPECT_EQ(SocketRequest::BuildFrame(streamSend, c.protocol, c.flags, c.body), c.expected) << c.name;
        EXPECT_EQ(streamSend.Length(), 0u) << c.name;
    }
}

// A received header is 12 bytes: length, protocol and four flags. The second flag set to 1 marks a
// zlib body. The "hello" frame is therefore 17 bytes, and its first split, after 8 bytes, falls
// inside the header.
TEST(SocketRequestTest, CutsWholeFramesAcrossAndWithinReads) {
    const Bytes hello = ChatPeer::Frame(5, "hello");
    const Bytes zipped = ChatPeer::Frame(6, {0, 1, 0, 0}, GZipUtil::CompressString("packed text"));
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        std::vector<std::vector<Msg>> perRead;  // what each read delivers
        size_t left;                            // bytes waiting after the last read
    };
    // Eleven bytes are one short of a header, so nothing is delivered or consumed. A compressed
    // body of zero bytes gives empty text and is not an error. The invalid byte 0xFF becomes
    // U+FFFD, written EF BF BD; its literal is split before "b" because "b" is a hex digit and
    // would otherwise join the escape.
    const std::vector<Case> cases = {
        {"one frame in two reads",
         {Bytes(hello.begin(), hello.begin() + 8), Bytes(hello.begin() + 8, hello.end())},
         {{}, {{5, {0, 0, 0, 0}, "hello"}}},
         0},
        {"two frames in one read",
         {Cat({hello, ChatPeer::Frame(9, "second")})},
         {{{5, {0, 0, 0, 0}, "hello"}, {9, {0, 0, 0, 0}, "second"}}},
         0},
        {"a zlib body", {zipped}, {{{6, {0, 1, 0, 0}, "packed text"}}}, 0},
        {"flags as bytes 0 to 255",
         {ChatPeer::Frame(1, {0xFF, 0, 0x80, 9}, Of("x"))},
         {{{1, {255, 0, 128, 9}, "x"}}},
         0},
        {"an empty body", {ChatPeer::Frame(2, "")}, {{{2, {0, 0, 0, 0}, ""}}}, 0},
        {"an empty compressed body", {ChatPeer::Frame(2, {0, 1, 0, 0}, {})}, {{{2, {0, 1, 0, 0}, ""}}}, 0},
        {"invalid UTF-8",
         {ChatPeer::Frame(3, {0, 0, 0, 0}, {'a', 0xFF, 'b'})},
         {{{3,
            {0, 0, 0, 0},
            "a\xEF\xBF\xBD"
            "b"}}},
         0},
        {"eleven bytes wait", {Bytes(hello.begin(), hello.begin() + 11)}, {{}}, 11},
        {"a truncated body waits with its header",
         {Cat({hello, Bytes(hello.begin(), hello.end() - 1)})},
         {{{5, {0, 0, 0, 0}, "hello"}}},
         hello.size() - 1},
        {"byte by byte", {}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Bytes> reads = c.reads;
        std::vector<std::vector<Msg>> perRead = c.perRead;
        // Empty reads mark the case that is built here, because its reads depend on the compressed
        // size.
        if (reads.empty()) {  // every byte of two frames in its own read
            for (uint8_t b : Cat({hello, zipped})) reads.push_back({b});
            perRead.assign(reads.size(), {});
            // The first frame is complete with its last byte, at index 17 - 1 = 16, and the second
            // with the very last read; every other read must deliver nothing.
            perRead[hello.size() - 1] = {{5, {0, 0, 0, 0}, "hello"}};
            perRead.back() = {{6, {0, 1, 0, 0}, "packed text"}};
        }
        // A new stream for each case, but the same one over all its reads, since it carries the
        // unfinished frame from one call to the next.
        ByteStream stream;
        for (size_t i = 0; i < reads.size(); ++i) {
            std::vector<Msg> got;
            SocketRequest::OnReceive(stream, reads[i].data(), reads[i].size(), 1 << 20,
                                     [&](int32_t p, const std::vector<int32_t>& f, const std::string& b) {
                                         got.push_back({p, f, b});
                                     });
            EXPECT_EQ(got, perRead[i]) << c.name << ", read " << i;
        }
        EXPECT_EQ(stream.Length(), c.left) << c.name;
    }
}

// Good and broken frames arrive in one read: the good one must be delivered before the exception,
// not lost with it. The last case compresses 65 equal characters, so its announced length is well
// under the cap of 64 and only the inflated size exceeds it.
TEST(SocketRequestTest, BrokenFramesThrowAfterTheFramesBeforeThem) {
    constexpr size_t kCap = 64;
    const Bytes good = ChatPeer::Frame(1, "before");
    struct Case {
        const char* name;
        Bytes broken;
    };
    const Case cases[] = {
        {"a negative length", ChatPeer::Header(-1, 2, {0, 0, 0, 0})},
        // Refused on its header: the body is never waited for.
        {"a length over the cap", ChatPeer::Header(kCap + 1, 2, {0, 0, 0, 0})},
        {"a length over the largest packet", ChatPeer::Header(2100000001, 2, {0, 0, 0, 0})},
        {"a body that does not inflate", ChatPeer::Frame(2, {0, 1, 0, 0}, Of("not zlib"))},
        {"a body inflating past the cap",
         ChatPeer::Frame(2, {0, 1, 0, 0}, GZipUtil::CompressString(std::string(kCap + 1, 'z')))},
    };
    for (const Case& c : cases) {
        const Bytes read = Cat({good, c.broken});
        // A fresh stream per case, so that nothing left from a broken frame is read as the start
        // of the next case.
        ByteStream stream;
        std::vector<std::string> got;
        EXPECT_THROW(SocketRequest::OnReceive(stream, read.data(), read.size(), kCap,
                                              [&](int32_t, const std::vector<int32_t>&,
                                                  const std::string& b) { got.push_back(b); }),
                     InvalidDataException)
            << c.name;
        EXPECT_EQ(got, std::vector<std::string>{"before"}) << c.name;
    }
    // Exactly at the cap is fine.
    const Bytes atCap = ChatPeer::Frame(2, {0, 1, 0, 0}, GZipUtil::CompressString(std::string(kCap, 'z')));
    ByteStream stream;
    size_t delivered = 0;
    SocketRequest::OnReceive(
        stream, atCap.data(), atCap.size(), kCap,
        [&](int32_t, const std::vector<int32_t>&, const std::string& b) { delivered += b.size(); });
    // 64 bytes pass where 65 threw above, so the cap is inclusive. The sum would stay 0 if the
    // callback had not run.
    EXPECT_EQ(delivered, kCap);
}

// A usable value is taken as it is, one above the largest packet is lowered to that limit, and a
// negative, zero or non-numeric one falls back to 4 MiB.
TEST(SocketRequestTest, TheCapComesFromTheSettingsWithASaneFallback) {
    engine::LogCapture log;
    Settings::Reset();
    EXPECT_EQ(SocketRequest::ReadMaxFrameBytes(), 4u * 1024 * 1024);
    Settings::Set(SocketRequest::MaxFrameBytesSetting.name, "1000");
    EXPECT_EQ(SocketRequest::ReadMaxFrameBytes(), 1000u);
    Settings::Set(SocketRequest::MaxFrameBytesSetting.name, "9999999999");
    EXPECT_EQ(SocketRequest::ReadMaxFrameBytes(), static_cast<size_t>(SocketRequest::PACKET_MAX_LEN));
    for (const char* bad : {"-5", "0", "lots"}) {
        Settings::Set(SocketRequest::MaxFrameBytesSetting.name, bad);
        EXPECT_EQ(SocketRequest::ReadMaxFrameBytes(), 4u * 1024 * 1024) << bad;
    }
    // One error for each of the three bad values; lowering 9999999999 to the limit logs none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
    // Settings are shared by the whole process, so the last bad value must not reach later tests.
    Settings::Reset();
}

}  // namespace
