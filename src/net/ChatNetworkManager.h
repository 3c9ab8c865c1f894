#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "net/HttpRequest.h"
#include "net/SocketRequest.h"

// A received message waiting for the main thread.
struct MsgEntry {
    MsgEntry(int32_t protocol, std::vector<int32_t> flag, std::string data)
        : protocol(protocol), flag(std::move(flag)), data(std::move(data)) {}
    int32_t protocol = 0;
    std::vector<int32_t> flag;  // the four flag bytes, 0 to 255
    std::string data;
};

// The chat component the scripts drive: a TCP connection to the chat server and a one-way HTTP post.
// Connection events (1 connected, 2 connection failed, 3 disconnected) and received messages come from
// the socket's I/O thread and reach the callbacks on the main thread, in the per-frame hand-over.
class ChatNetworkManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ChatNetworkManager)
public:
    // Game seconds a connect may take before it counts as failed.
    static constexpr float kConnectTimeout = 10.0f;

    ~ChatNetworkManager() override;

    void Connect(const std::string& url, int32_t port, std::function<void(int32_t)> func);
    // Without a message callback, received messages stay queued.
    void setReceiveFunc(ReceiveMsg func);
    // `flag` null means 0, 1, 2, 3.
    void sendSocket(int32_t proto, const std::optional<std::vector<int32_t>>& flag,
                    const std::string& bodyData);
    void sendHttp(const std::string& url, int32_t proto, const std::vector<uint8_t>& data);
    bool socketIsConnected() const;
    void closeSocket();
    // The per-frame hand-over: the connect time-out, the latest connection event, the queued messages.
    void Update() override;

    size_t queuedMessageCount() const;
    // The connection event the next frame hands over (-1: none); read-only, for callers that must know
    // an event has come in before they step a frame.
    int32_t pendingSocketEvent() const { return m_socketEvent.load(); }
    HttpRequest* http() const { return m_http.get(); }

protected:
    void OnDestroy() override;

private:
    SocketRequest& Socket();
    void onReceiveMsg(int32_t protocol, const std::vector<int32_t>& flag, const std::string& bodyData);
    void onSocketEvent(int32_t event);
    void DropConnections();

    // The lock of the message queues, shared by every instance.
    static std::mutex m_syncObj;
    std::unique_ptr<HttpRequest> m_http;
    std::unique_ptr<SocketRequest> m_socket;
    std::deque<MsgEntry> msgEntrys;
    ReceiveMsg m_luaReceiveFunc;
    std::function<void(int32_t)> m_luaConnectFunc;
    // Written by the I/O thread, read once per frame; the latest store wins.
    std::atomic<int32_t> m_socketEvent{-1};
    std::atomic<float> _connect_time{-1.0f};
};
