// Bytes of a chat server, cut into frames. The first input byte chooses how the rest is split into
// reads, so one input also covers frames that arrive in pieces.
#include <cstdint>
#include <string>
#include <vector>

#include "net/CodecErrors.h"
#include "net/SocketRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t readSize = static_cast<size_t>(data[0] % SocketRequest::MAX_READ) + 1;
    ++data;
    --size;
    // A small cap, so the limits are reached by small inputs too.
    constexpr size_t kCap = 4096;
    ByteStream streamRecive;
    size_t delivered = 0;
    const ReceiveMsg receive = [&](int32_t, const std::vector<int32_t>& flag, const std::string& body) {
        if (flag.size() != 4 || body.size() > 3 * kCap) __builtin_trap();
        ++delivered;
    };
    for (size_t offset = 0; offset < size; offset += readSize) {
        const size_t n = std::min(readSize, size - offset);
        try {
            SocketRequest::OnReceive(streamRecive, data + offset, n, kCap, receive);
        } catch (const InvalidDataException&) {
            return 0;  // the connection would end here
        }
        // What waits is at most one unfinished frame.
        if (streamRecive.Length() > SocketRequest::SOCKET_RECEIVE_MIN_LEN + kCap + readSize) __builtin_trap();
    }
    return 0;
}
