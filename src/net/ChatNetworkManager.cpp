#include "net/ChatNetworkManager.h"

#include <exception>

#include "engine/core/Time.h"
#include "foundation/QuarnConsole.h"

namespace {
constexpr std::string_view kTag = "chat";
}

std::mutex ChatNetworkManager::m_syncObj;

ChatNetworkManager::~ChatNetworkManager() { DropConnections(); }

void ChatNetworkManager::OnDestroy() { DropConnections(); }

void ChatNetworkManager::DropConnections() {
    // The socket client joins its I/O thread, so no callback into this component outlives it.
    if (m_socket) m_socket->Close();
    m_socket.reset();
    m_http.reset();
}

SocketRequest& ChatNetworkManager::Socket() {
    if (!m_socket)
        m_socket = std::make_unique<SocketRequest>(
            [this](int32_t protocol, const std::vector<int32_t>& flag, const std::string& bodyData) {
                onReceiveMsg(protocol, flag, bodyData);
            },
            [this](int32_t event) { onSocketEvent(event); });
    return *m_socket;
}

void ChatNetworkManager::onReceiveMsg(int32_t protocol, const std::vector<int32_t>& flag,
                                      const std::string& bodyData) {
    std::lock_guard lock(m_syncObj);
    msgEntrys.emplace_back(protocol, flag, bodyData);
}

void ChatNetworkManager::onSocketEvent(int32_t event) {
    m_socketEvent = event;
    _connect_time = -1.0f;
}

void ChatNetworkManager::Connect(const std::string& url, int32_t port, std::function<void(int32_t)> func) {
    m_luaConnectFunc = std::move(func);
    Socket().Connect(url, port, [this](int32_t event) { onSocketEvent(event); });
    // Set once the old connection can no longer report: a late event of it would clear the time-out.
    // An event of the new one that comes first is handed over all the same and clears it then.
    _connect_time = engine::Time::time() + kConnectTimeout;
}

void ChatNetworkManager::setReceiveFunc(ReceiveMsg func) { m_luaReceiveFunc = std::move(func); }

void ChatNetworkManager::sendSocket(int32_t proto, const std::optional<std::vector<int32_t>>& flag,
                                    const std::string& bodyData) {
    Socket().send(proto, flag, bodyData);
}

void ChatNetworkManager::sendHttp(const std::string& url, int32_t proto, const std::vector<uint8_t>& data) {
    if (!m_http)
        m_http = std::make_unique<HttpRequest>(
            [this](int32_t protocol, const std::vector<int32_t>& flag, const std::string& bodyData) {
                onReceiveMsg(protocol, flag, bodyData);
            });
    m_http->send(url, proto, data, std::nullopt);
}

bool ChatNetworkManager::socketIsConnected() const { return m_socket && m_socket->IsConnected(); }

void ChatNetworkManager::closeSocket() {
    if (m_socket) m_socket->Close();
}

size_t ChatNetworkManager::queuedMessageCount() const {
    std::lock_guard lock(m_syncObj);
    return msgEntrys.size();
}

void ChatNetworkManager::Update() {
    const float deadline = _connect_time;
    if (deadline > 0.0f && deadline < engine::Time::time()) {
        _connect_time = -1.0f;
        if (m_socket) m_socket->ConnectFail();
    }
    const int32_t event = m_socketEvent.exchange(-1);
    if (event == 1 || event == 2 || event == 3) {
        _connect_time = -1.0f;
        if (m_luaConnectFunc) {
            // A copy: the callback may connect again and so replace itself.
            std::function<void(int32_t)> func = m_luaConnectFunc;
            try {
                func(event);
            } catch (const std::exception& e) {
                QuarnConsole::LogError(kTag, std::string("the chat connect callback failed: ") + e.what());
            } catch (...) {
                QuarnConsole::LogError(kTag, "the chat connect callback failed");
            }
        }
    }
    // Each message is taken under the lock and handed over outside it: a callback that closes or
    // destroys a chat component (which waits for its I/O thread) must not wait on a thread that waits
    // on this lock to queue a message.
    while (m_luaReceiveFunc) {
        std::optional<MsgEntry> entry;
        {
            std::lock_guard lock(m_syncObj);
            if (msgEntrys.empty()) break;
            entry.emplace(std::move(msgEntrys.front()));
            msgEntrys.pop_front();
        }
        // A failing callback loses only the message it was given; the rest wait for the next frame.
        try {
            ReceiveMsg func = m_luaReceiveFunc;
            func(entry->protocol, entry->flag, entry->data);
        } catch (const std::exception& e) {
            QuarnConsole::LogError(kTag, std::string("the chat message callback failed: ") + e.what());
            break;
        } catch (...) {
            QuarnConsole::LogError(kTag, "the chat message callback failed");
            break;
        }
    }
}

ENGINE_COMPONENT_DEFINE(ChatNetworkManager)
