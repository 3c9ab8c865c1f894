#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A chat server on 127.0.0.1 (a free port) that a test scripts byte by byte: it accepts connections,
// records what each client sends, and writes whatever the test gives it, in the writes the test chooses
// (a frame in pieces, several frames at once, broken frames), stays silent or closes.
class ChatPeer {
public:
    ChatPeer() = default;
    ~ChatPeer();
    ChatPeer(const ChatPeer&) = delete;
    ChatPeer& operator=(const ChatPeer&) = delete;

    // Listens and accepts in the background.
    void Start();
    // Listens without ever accepting, with its queue of pending connections already full, so that a
    // client's connect hangs: the host that never answers.
    void StartUnanswering();
    void Stop();
    int port() const { return port_; }

    size_t accepted() const;
    // Waits (real time) until `count` clients were accepted.
    bool WaitForClients(size_t count, double seconds = 20.0) const;
    // One write to the latest client (or to client `index`).
    void Send(const std::vector<uint8_t>& bytes);
    void SendTo(size_t index, const std::vector<uint8_t>& bytes);
    // Closes the latest client's connection.
    void CloseClient();
    // Whether the client `index` has closed its side.
    bool ClientClosed(size_t index) const;
    bool WaitForClientClosed(size_t index, double seconds = 20.0) const;
    // What the latest client (or client `index`) has sent so far.
    std::vector<uint8_t> Received() const;
    std::vector<uint8_t> ReceivedFrom(size_t index) const;
    bool WaitForReceived(size_t bytes, double seconds = 20.0) const;

    // A frame as the chat server writes it: length, protocol (big-endian int32), four flags, the body.
    static std::vector<uint8_t> Frame(int32_t protocol, const std::vector<uint8_t>& flags,
                                      const std::vector<uint8_t>& body);
    static std::vector<uint8_t> Frame(int32_t protocol, const std::string& body);
    // A frame whose length field says `length`, whatever the body.
    static std::vector<uint8_t> Header(int32_t length, int32_t protocol, const std::vector<uint8_t>& flags);

private:
    struct Client;
    void Listen(int backlog);
    void AcceptLoop();
    void ReadLoop(const std::shared_ptr<Client>& client);
    std::shared_ptr<Client> ClientAt(size_t index) const;
    std::shared_ptr<Client> Latest() const;

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    std::vector<int> fillers_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Client>> clients_;
};

}  // namespace testsupport
