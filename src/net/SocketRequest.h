#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "net/ByteStream.h"

// A received chat message: protocol, the four flag bytes (0 to 255) and the decoded body.
using ReceiveMsg =
    std::function<void(int32_t proto, const std::vector<int32_t>& flag, const std::string& bodyData)>;

// The TCP connection of the chat: frames outgoing messages, cuts incoming bytes into messages and
// reports connection events (1 connected, 2 connection failed, 3 disconnected) through the callback
// given at each connect. The socket's work runs on an I/O thread of its own; the callbacks are called
// there, so their receivers store what they get under their own lock.
//
// Frame: body length (int32), protocol (int32), the flag bytes, the body; integers big-endian.
class SocketRequest {
public:
    static constexpr size_t MAX_READ = 1024;
    static constexpr size_t SOCKET_RECEIVE_MIN_LEN = 12;
    static constexpr int32_t PACKET_MAX_LEN = 2100000000;
    // The largest body a received frame may announce, and the largest text a compressed body may
    // inflate to; a larger frame ends the connection. Far below PACKET_MAX_LEN, so that a hostile or
    // broken peer cannot make the client hold gigabytes.
    static constexpr SettingDef MaxFrameBytesSetting{"chat_max_frame_bytes", "4194304"};

    // `socketEventNotify` is the receiver of events until the first Connect names one.
    explicit SocketRequest(ReceiveMsg receiveMsg, std::function<void(int32_t)> socketEventNotify = {});
    ~SocketRequest();
    SocketRequest(const SocketRequest&) = delete;
    SocketRequest& operator=(const SocketRequest&) = delete;

    // Starts a connection to `ip` (a host name or address) and `port`; the name lookup and the connect
    // run on the I/O thread. A connection that is still open is closed first and the bytes of its
    // unfinished frame are dropped; completions of the abandoned connection report nothing more.
    void Connect(const std::string& ip, int32_t port, std::function<void(int32_t)> callBack);
    // Sends one frame; `flag` null means 0, 1, 2, 3. Not connected: event 3 and the frame is dropped.
    void send(int32_t protocol, const std::optional<std::vector<int32_t>>& flag, const std::string& bodyData);
    // Closes the connection and forgets it; the outstanding read then fails and reports event 3.
    void Close();
    // Close, and event 2: the connect took too long.
    void ConnectFail();
    bool IsConnected() const;

    // The frame `send` writes.
    static std::vector<uint8_t> BuildFrame(ByteStream& streamSend, int32_t protocol,
                                           const std::optional<std::vector<int32_t>>& flag,
                                           const std::string& bodyData);
    // Appends `count` received bytes to `streamRecive` and hands every whole frame to `receiveMsg`, in
    // order, leaving the bytes of an unfinished frame in the stream. A frame announcing a negative or
    // larger body than `maxBodyBytes`, or a compressed body that does not inflate within that limit,
    // throws InvalidDataException after the frames before it were handed over.
    static void OnReceive(ByteStream& streamRecive, const uint8_t* bytes, size_t count, size_t maxBodyBytes,
                          const ReceiveMsg& receiveMsg);

    // The cap from the settings (a bad value logs an error and keeps the built-in one).
    static size_t ReadMaxFrameBytes();

private:
    struct Conn;
    struct Io;

    void Report(uint64_t generation, int32_t event);
    void StartResolve(const std::shared_ptr<Conn>& conn, const std::string& ip, int32_t port);
    void StartRead(const std::shared_ptr<Conn>& conn);
    void OnRead(const std::shared_ptr<Conn>& conn, size_t count);
    void StartWrite(const std::shared_ptr<Conn>& conn);
    void CloseOnIo(const std::shared_ptr<Conn>& conn);
    uint64_t CurrentGeneration();

    // Main thread: the connection the manager talks to; none while unconnected.
    std::shared_ptr<Conn> client;
    ByteStream streamSend;
    // I/O thread only.
    ByteStream streamRecive;
    ReceiveMsg receiveMsg;
    size_t maxFrameBytes_;

    // Guards the event receiver and the generation, which the I/O thread reads.
    std::mutex notifyMutex_;
    std::function<void(int32_t)> socketEventNotify;
    uint64_t generation_ = 0;

    std::unique_ptr<Io> io_;
};
