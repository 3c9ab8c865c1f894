/*
 * Runs one chat connection at a time on a private I/O thread, while the public calls come from the
 * main thread. Connect starts a name lookup, then a connect, then a read loop whose bytes
 * OnReceive cuts into frames; send queues frames on the connection, which are written one after
 * another. To close a connection, the main thread sets its atomic flags and posts the socket work
 * instead of doing it itself. Events pass through Report, which drops those whose generation is no
 * longer current.
 */
#include "net/SocketRequest.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <charconv>
#include <deque>
#include <exception>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/text/Utf.h"
#include "foundation/ExceptionText.h"
#include "foundation/QuarnConsole.h"
#include "net/CodecErrors.h"
#include "net/GZipUtil.h"

namespace {

constexpr std::string_view kTag = "chat";
constexpr int32_t kEventConnected = 1;
constexpr int32_t kEventConnectFailed = 2;
constexpr int32_t kEventDisconnected = 3;

// The peer's text as the platform's decoder reads it: each invalid sequence becomes U+FFFD.
std::string DecodeUtf8(const std::vector<uint8_t>& bytes) {
    // The view borrows `bytes`. Valid text is copied unchanged; only invalid text takes the detour
    // through UTF-16, which puts the replacement characters in.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (engine::IsValidUtf8(text)) return std::string(text);
    return engine::Utf16ToUtf8(engine::Utf8ToUtf16(text));
}

void SetTimeouts(asio::ip::tcp::socket& socket) {
    timeval tv{};
    tv.tv_sec = 1;
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

}  // namespace

// One TCP connection. Everything but the two flags is touched on the I/O thread only.
struct SocketRequest::Conn {
    Conn(asio::io_context& ctx, uint64_t gen) : socket(ctx), resolver(ctx), generation(gen) {}

    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    // The value of generation_ at the Connect that made this connection. OnRead and Report compare
    // it with the current one to recognise an abandoned connection.
    const uint64_t generation;
    std::atomic<bool> connected{false};
    // Closed or abandoned by the main thread: a connect that completes afterwards counts as failed.
    std::atomic<bool> forgotten{false};
    bool closed = false;
    // Part of the connection because an outstanding read writes into it; the read's handler holds
    // the shared pointer and so keeps it alive.
    std::array<uint8_t, MAX_READ> byteBuffer{};
    // Frames waiting for the write in progress, so that frames never interleave on the wire.
    std::deque<std::vector<uint8_t>> writes;
    bool writing = false;
};

// The member order matters: the thread is declared last, so the context and the work guard exist
// before Run uses them. The guard keeps ctx.run() from returning while no operation is pending.
struct SocketRequest::Io {
    asio::io_context ctx;
    asio::executor_work_guard<asio::io_context::executor_type> work{ctx.get_executor()};
    std::thread thread;

    Io() : thread([this] { Run(); }) {}
    ~Io() { Stop(); }

    // An exception that leaves a handler also leaves ctx.run(), so the loop enters it again and
    // the remaining handlers still run. A normal return means the context was stopped.
    void Run() {
        for (;;) {
            try {
                ctx.run();
                return;
            } catch (...) {
                QuarnConsole::LogError(
                    kTag, "the chat I/O thread caught: " + DescribeException(std::current_exception()));
            }
        }
    }
    // Handlers still queued are not run, and after the join none is running. A second call does
    // nothing more, which the destructor relies on after an explicit Stop. Not for the I/O thread,
    // which cannot join itself.
    void Stop() {
        work.reset();
        ctx.stop();
        if (thread.joinable()) thread.join();
    }

    // Runs `f` on the I/O thread; whatever it throws is logged there and goes no further.
    template <class F>
    void Post(F f) {
        // The lambda is mutable so that `f` can move its captures out, as send does with its
        // frame.
        asio::post(ctx, [f = std::move(f)]() mutable {
            try {
                f();
            } catch (...) {
                QuarnConsole::LogError(
                    kTag, "a chat socket task failed: " + DescribeException(std::current_exception()));
            }
        });
    }
};

SocketRequest::SocketRequest(ReceiveMsg receive, std::function<void(int32_t)> notify)
    : receiveMsg(std::move(receive)),
      maxFrameBytes_(ReadMaxFrameBytes()),
      socketEventNotify(std::move(notify)),
      io_(std::make_unique<Io>()) {}

SocketRequest::~SocketRequest() {
    {
        // Report calls the receiver under this lock, so taking it waits for an event callback in
        // progress and no later one gets through. Messages are not covered: an OnRead already past
        // its generation check may call receiveMsg until the thread is joined, so whatever that
        // uses must live until then.
        std::lock_guard lock(notifyMutex_);
        socketEventNotify = nullptr;
        ++generation_;
    }
    if (client) {
        auto conn = client;
        conn->forgotten = true;
        io_->Post([this, conn] { CloseOnIo(conn); });
        client.reset();
    }
    // The queued close runs unless the thread is stopped first; either way the socket closes with the
    // connection object, which the abandoned handlers release when the context goes.
    io_->Stop();
    io_.reset();
}

size_t SocketRequest::ReadMaxFrameBytes() {
    const std::string text = Settings::Get(MaxFrameBytesSetting);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "4096kb" stops at the "k" and is refused, as are "0", "-5"
    // and a value too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) {
        QuarnConsole::LogError(kTag, "the setting " + std::string(MaxFrameBytesSetting.name) +
                                         " must be a positive number of bytes; the built-in " +
                                         std::string(MaxFrameBytesSetting.defaultValue) + " is used");
        // A refused text may have left its own number in `value` (4096 for "4096kb"), which this
        // overwrites.
        std::from_chars(MaxFrameBytesSetting.defaultValue.data(),
                        MaxFrameBytesSetting.defaultValue.data() + MaxFrameBytesSetting.defaultValue.size(),
                        value);
    }
    // A larger setting is cut down, so 3000000000 becomes 2100000000, which still fits the int32
    // length field of a frame.
    return static_cast<size_t>(std::min<int64_t>(value, PACKET_MAX_LEN));
}

uint64_t SocketRequest::CurrentGeneration() {
    std::lock_guard lock(notifyMutex_);
    return generation_;
}

// The receiver runs with notifyMutex_ held, so Connect cannot swap it halfway through a call. For
// the same reason a receiver must not call Connect, ConnectFail or an unconnected send from inside
// the callback: they take this non-recursive mutex again.
void SocketRequest::Report(uint64_t generation, int32_t event) {
    std::lock_guard lock(notifyMutex_);
    // An abandoned connection's late completions must not reach the receiver of the new one.
    if (generation != generation_ || !socketEventNotify) return;
    socketEventNotify(event);
}

void SocketRequest::Connect(const std::string& ip, int32_t port, std::function<void(int32_t)> callBack) {
    // The new generation comes first: once the old socket's close is posted, its failed read may report
    // on the I/O thread at any moment, and must already find itself abandoned.
    uint64_t generation = 0;
    {
        // Receiver and generation change under one lock, so the new receiver is never paired with
        // the old number. If the old connection has generation 4, this one gets 5 and a late event
        // carrying 4 is dropped.
        std::lock_guard lock(notifyMutex_);
        socketEventNotify = std::move(callBack);
        generation = ++generation_;
    }
    if (client) {
        // A second connect would otherwise leave the old socket open and its unfinished frame in the
        // receive buffer, where the new peer's bytes would be cut against it.
        auto old = client;
        old->forgotten = true;
        old->connected = false;
        io_->Post([this, old] { CloseOnIo(old); });
        client.reset();
    }
    auto conn = std::make_shared<Conn>(io_->ctx, generation);
    // Set before the lookup starts, so that Close and ConnectFail can abandon a connection that is
    // still resolving or connecting.
    client = conn;
    // Posted tasks run in order, so the old socket is closed first. Clearing on the I/O thread
    // avoids a race with OnReceive and removes what an old read appended before the generation
    // changed; an old read handled later is dropped in OnRead.
    io_->Post([this, conn, ip, port] {
        streamRecive.Clear();
        StartResolve(conn, ip, port);
    });
}

void SocketRequest::StartResolve(const std::shared_ptr<Conn>& conn, const std::string& ip, int32_t port) {
    // The name lookup runs here, never on the main thread, so a slow resolver cannot stall a frame.
    conn->resolver.async_resolve(
        ip, std::to_string(port),
        [this, conn, ip, port](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
            try {
                // After a plain Close the generation is unchanged, so this event reaches the
                // receiver; after a new Connect, Report drops it.
                if (conn->forgotten) {
                    CloseOnIo(conn);
                    Report(conn->generation, kEventConnectFailed);
                    return;
                }
                if (ec || results.empty()) {
                    QuarnConsole::Log(kTag, "the chat host " + ip + " does not resolve" +
                                                (ec ? ": " + ec.message() : std::string()));
                    CloseOnIo(conn);
                    Report(conn->generation, kEventConnectFailed);
                    return;
                }
                // The first result decides the address family and the others of that family are
                // tried in turn. With results v6 A, v4 B, v6 C, only A and C are tried. The list
                // is never empty, because the first result matches itself.
                const bool v6 = results.begin()->endpoint().address().is_v6();
                engine::Debug::Log(v6 ? "Connect IPV6" : "Connect IPV4");
                std::vector<asio::ip::tcp::endpoint> endpoints;
                for (const auto& entry : results)
                    if (entry.endpoint().address().is_v6() == v6) endpoints.push_back(entry.endpoint());
                asio::async_connect(
                    conn->socket, endpoints,
                    [this, conn, ip, port](const asio::error_code& cec, const asio::ip::tcp::endpoint&) {
                        try {
                            if (cec || conn->forgotten) {
                                if (cec && !conn->forgotten)
                                    QuarnConsole::Log(kTag, "the chat connect to " + ip + ":" +
                                                                std::to_string(port) +
                                                                " failed: " + cec.message());
                                CloseOnIo(conn);
                                Report(conn->generation, kEventConnectFailed);
                                return;
                            }
                            if (!conn->socket.is_open()) return;
                            SetTimeouts(conn->socket);
                            // Sends small frames at once instead of holding them back to be
                            // merged. A failure throws, and the handler below then closes the
                            // socket and reports event 2.
                            conn->socket.set_option(asio::ip::tcp::no_delay(true));
                            conn->connected = true;
                            // The read's handler cannot run before this one returns, so event 1
                            // comes before any message of this connection.
                            StartRead(conn);
                            Report(conn->generation, kEventConnected);
                        } catch (...) {
                            QuarnConsole::LogError(kTag, "the chat connect failed: " +
                                                             DescribeException(std::current_exception()));
                            CloseOnIo(conn);
                            Report(conn->generation, kEventConnectFailed);
                        }
                    });
            } catch (...) {
                QuarnConsole::LogError(
                    kTag, "the chat connect failed: " + DescribeException(std::current_exception()));
                CloseOnIo(conn);
                Report(conn->generation, kEventConnectFailed);
            }
        });
}

// Keeps one read outstanding: its handler passes the bytes to OnRead, which starts the next. A
// read brings at most MAX_READ bytes, so a 3000-byte frame needs at least three. After Close the
// read ends with operation_aborted, which is not logged but still reported as event 3.
void SocketRequest::StartRead(const std::shared_ptr<Conn>& conn) {
    conn->socket.async_read_some(
        asio::buffer(conn->byteBuffer), [this, conn](const asio::error_code& ec, size_t n) {
            try {
                if (ec || n == 0) {
                    // The peer closed (end of stream), the socket was closed, or the read failed.
                    if (ec && ec != asio::error::eof && ec != asio::error::operation_aborted)
                        QuarnConsole::Log(kTag, "the chat read failed: " + ec.message());
                    CloseOnIo(conn);
                    Report(conn->generation, kEventDisconnected);
                    return;
                }
                OnRead(conn, n);
            } catch (...) {
                QuarnConsole::LogError(
                    kTag, "the chat read failed: " + DescribeException(std::current_exception()));
                CloseOnIo(conn);
                Report(conn->generation, kEventDisconnected);
            }
        });
}

void SocketRequest::OnRead(const std::shared_ptr<Conn>& conn, size_t count) {
    // The receive buffer belongs to the current connection; bytes of an abandoned one are dropped.
    if (conn->generation != CurrentGeneration()) {
        CloseOnIo(conn);
        return;
    }
    try {
        // Frames are delivered on this thread before the next read starts, so a slow receiver
        // delays reading. An exception from the receiver ends the connection just as a bad frame
        // does.
        OnReceive(streamRecive, conn->byteBuffer.data(), count, maxFrameBytes_, receiveMsg);
    } catch (...) {
        QuarnConsole::LogError(
            kTag, "the chat connection is closed: " + DescribeException(std::current_exception()));
        // The throw left the stream somewhere inside its frames, so its position can no longer be
        // trusted for the next connection.
        streamRecive.Clear();
        CloseOnIo(conn);
        Report(conn->generation, kEventDisconnected);
        return;
    }
    StartRead(conn);
}

// Works on its arguments alone. When it throws, the stream is not compacted, so the caller must
// clear it before using it again.
void SocketRequest::OnReceive(ByteStream& streamRecive, const uint8_t* bytes, size_t count,
                              size_t maxBodyBytes, const ReceiveMsg& receiveMsg) {
    streamRecive.Append(bytes, 0, count);
    streamRecive.SeekToBegin();
    // The fixed part is 4 bytes of length, 4 of protocol and 4 flag bytes, 12 in all. With fewer,
    // nothing is consumed.
    while (streamRecive.Avilable() >= SOCKET_RECEIVE_MIN_LEN) {
        const int32_t length = streamRecive.ReadInt();
        const int32_t protocol = streamRecive.ReadInt();
        std::vector<int32_t> flags(4);
        // The mask undoes the sign: a byte 0xFF read as -1 becomes 255.
        for (int32_t& f : flags) f = streamRecive.ReadSbyte() & 0xFF;
        // Checked before the cast below, where -1 would turn into the largest size_t.
        if (length < 0)
            throw InvalidDataException("a chat frame (protocol " + std::to_string(protocol) +
                                       ") announces a negative body length " + std::to_string(length));
        if (static_cast<size_t>(length) > maxBodyBytes)
            throw InvalidDataException("a chat frame (protocol " + std::to_string(protocol) + ") announces " +
                                       std::to_string(length) + " body bytes, more than the limit of " +
                                       std::to_string(maxBodyBytes));
        // With 20 bytes at hand and an announced length of 10, 8 remain after the header. The
        // stream steps back 12, so all 20 stay and the header is parsed again when more arrives.
        if (streamRecive.Avilable() < static_cast<size_t>(length)) {
            // The frame waits for more bytes.
            streamRecive.SeekOffest(-static_cast<int64_t>(SOCKET_RECEIVE_MIN_LEN));
            break;
        }
        std::vector<uint8_t> body = streamRecive.ReadBytes(static_cast<size_t>(length));
        // A second flag byte above 0 marks a gzip body. The same limit applies to the inflated
        // text, since a small frame can expand to far more than its announced length.
        if (flags[1] > 0) {
            try {
                body = GZipUtil::DecompressString(body, maxBodyBytes);
            } catch (const InvalidDataException& e) {
                throw InvalidDataException("the compressed body of a chat frame (protocol " +
                                           std::to_string(protocol) + ") does not inflate: " + e.what());
            }
        }
        if (receiveMsg) receiveMsg(protocol, flags, DecodeUtf8(body));
    }
    streamRecive.ConvertToAvilable();
}

// The length counts the body's bytes, not its characters, and leaves out the header. Body "hi"
// with protocol 7 and default flags gives 14 bytes: 0 0 0 2, 0 0 0 7, 0 1 2 3 and the two letters.
// Exactly four flags must be given, since OnReceive expects the body after four; the count is not
// checked here.
std::vector<uint8_t> SocketRequest::BuildFrame(ByteStream& streamSend, int32_t protocol,
                                               const std::optional<std::vector<int32_t>>& flag,
                                               const std::string& bodyData) {
    static const std::vector<int32_t> kDefaultFlags = {0, 1, 2, 3};
    const std::vector<int32_t>& flags = flag ? *flag : kDefaultFlags;
    streamSend.Clear();
    streamSend.WritInt(static_cast<int32_t>(bodyData.size()));
    streamSend.WritInt(protocol);
    for (int32_t f : flags) streamSend.WriteSByte(f);
    streamSend.Write(reinterpret_cast<const uint8_t*>(bodyData.data()), bodyData.size());
    std::vector<uint8_t> frame = streamSend.Bytes();
    streamSend.Clear();
    return frame;
}

void SocketRequest::send(int32_t protocol, const std::optional<std::vector<int32_t>>& flag,
                         const std::string& bodyData) {
    std::vector<uint8_t> frame = BuildFrame(streamSend, protocol, flag, bodyData);
    auto conn = client;
    // Here the event receiver runs on the calling thread. The connection may also drop after this
    // check; the posted write then fails and reports event 3 itself.
    if (!conn || !conn->connected) {
        Report(CurrentGeneration(), kEventDisconnected);
        return;
    }
    io_->Post([this, conn, frame = std::move(frame)]() mutable {
        conn->writes.push_back(std::move(frame));
        // With a write in progress the frame only waits: of three quick sends the first starts
        // writing, and each completion starts the next.
        if (!conn->writing) StartWrite(conn);
    });
}

// The buffer refers to the front frame, which must stay in place until the handler runs. Adding to
// the back of a deque does not move it, so send may queue more meanwhile.
void SocketRequest::StartWrite(const std::shared_ptr<Conn>& conn) {
    conn->writing = true;
    asio::async_write(
        conn->socket, asio::buffer(conn->writes.front()), [this, conn](const asio::error_code& ec, size_t) {
            try {
                conn->writes.pop_front();
                if (ec) {
                    // The socket stays as it is: the read side reports its own end.
                    QuarnConsole::Log(kTag, "the chat write failed: " + ec.message());
                    // One failed write drops all frames still waiting; clearing `writing` lets a
                    // later send start afresh.
                    conn->writes.clear();
                    conn->writing = false;
                    Report(conn->generation, kEventDisconnected);
                    return;
                }
                if (conn->writes.empty())
                    conn->writing = false;
                else
                    StartWrite(conn);
            } catch (...) {
                QuarnConsole::LogError(
                    kTag, "the chat write failed: " + DescribeException(std::current_exception()));
                conn->writing = false;
                Report(conn->generation, kEventDisconnected);
            }
        });
}

// I/O thread only. Cancelling the lookup and closing the socket make the outstanding operations
// complete with an error, and their handlers report the event; nothing is reported here. Repeated
// calls are harmless, which the error paths rely on.
void SocketRequest::CloseOnIo(const std::shared_ptr<Conn>& conn) {
    conn->connected = false;
    if (conn->closed) return;
    conn->closed = true;
    asio::error_code ignored;
    conn->resolver.cancel();
    conn->socket.close(ignored);
}

// Unlike Connect, this keeps the generation, so the receiver still hears how the abandoned
// operation ended.
void SocketRequest::Close() {
    if (!client) return;
    auto conn = client;
    conn->forgotten = true;
    conn->connected = false;
    io_->Post([this, conn] { CloseOnIo(conn); });
    client.reset();
}

// Event 2 is reported at once on the calling thread. If a lookup or connect was pending, its
// cancelled handler reports 2 again, so the receiver must tolerate a repeat.
void SocketRequest::ConnectFail() {
    Close();
    Report(CurrentGeneration(), kEventConnectFailed);
}

// Main thread only, because `client` itself is not guarded; only the flag behind it is atomic.
bool SocketRequest::IsConnected() const { return client && client->connected; }
