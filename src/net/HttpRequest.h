#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/SocketRequest.h"

namespace engine {
class WebRequest;
class WebRequestAsyncOperation;
}  // namespace engine

// The state of one chat post while it runs.
struct HttpEntry {
    HttpEntry(std::shared_ptr<engine::WebRequest> request, int32_t protocol, std::vector<uint8_t> data,
              std::string session)
        : request(std::move(request)),
          protocol(protocol),
          data(std::move(data)),
          session(std::move(session)) {}

    std::shared_ptr<engine::WebRequest> request;
    int32_t protocol = 0;  // 16 bits on the wire
    int8_t result = 0;     // never set: nothing of the reply is used
    std::vector<uint8_t> data;
    std::string session;
    // Keeps the completion alive until the reply came.
    std::shared_ptr<engine::WebRequestAsyncOperation> operation;
};

// One-way binary posts of the chat over the engine's web requests: a small big-endian header and the
// message bytes go out, the reply is read and dropped. Nothing reaches the caller, not even a failure.
class HttpRequest {
public:
    static constexpr size_t HTTP_SEND_HEAD_LEN = 6;
    static constexpr size_t HTTP_RECEIVE_HEAD_LEN = 5;
    // What the 16-bit length can count besides the header.
    static constexpr size_t MAX_DATA_LEN = 65535 - HTTP_SEND_HEAD_LEN;
    static constexpr const char* kContentType = "text/html;charset=UTF-8";

    // `receiveMsg` is the chat component's message receiver; the posts never call it.
    explicit HttpRequest(ReceiveMsg receiveMsg);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts one post and returns at once. More than MAX_DATA_LEN data bytes (or a session longer than
    // 65,535 bytes) would wrap the 16-bit lengths: nothing is sent and an error is logged.
    void send(const std::string& url, int32_t protocol, const std::vector<uint8_t>& data,
              const std::optional<std::string>& session);

    // length (6 + data bytes), protocol, session length, the session bytes, the data bytes.
    static std::vector<uint8_t> BuildBody(int32_t protocol, const std::vector<uint8_t>& data,
                                          const std::string& session);
    // Reads a reply as the server frames it: total length (2 bytes), 2 unused bytes, a signed result
    // byte and the rest. Answers whether the reply held all the bytes its header announced.
    static bool ReadReply(const std::string& reply);

    // Posts started and not yet answered.
    size_t pendingCount() const;

private:
    struct State;
    ReceiveMsg receiveMsg;
    std::shared_ptr<State> state_;
};
