/*
 * Runs a loopback TCP server whose replies the calling thread scripts. After Start, one thread
 * accepts connections and gives each its own reader thread, which appends incoming bytes to that
 * client's buffer, while sends happen on the caller's thread. The client list is guarded by mutex_
 * and each buffer by its client's own mutex. Waits poll this shared state instead of being
 * signalled. The port is known only once Start or StartUnanswering has returned, and stop_ is
 * never cleared, so a stopped peer does not accept again.
 */
#include "support/ChatPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace testsupport {

namespace {

// Tests the condition before the deadline, so one that already holds succeeds even with zero
// seconds.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Most significant byte first: 258 becomes 0, 0, 1, 2. The unsigned cast makes the shifts of a
// negative value well defined, so -1 gives four 0xFF bytes.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

}  // namespace

// Shared between the client list, its reader thread and callers in progress, so it outlives
// removal from the list. The mutex covers only the received bytes; the two flags are atomic and
// read without it.
struct ChatPeer::Client {
    int fd = -1;
    std::thread reader;
    mutable std::mutex mutex;
    std::vector<uint8_t> received;
    std::atomic<bool> peerClosed{false};
    std::atomic<bool> closedHere{false};
};

// A thread still joinable at destruction would terminate the process. Stop may already have run:
// joined threads and closed descriptors are skipped the second time.
ChatPeer::~ChatPeer() { Stop(); }

void ChatPeer::Listen(int backlog) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("the chat peer cannot make a socket");
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    sockaddr_in addr = Loopback(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, backlog) != 0)
        throw std::runtime_error("the chat peer cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

void ChatPeer::Start() {
    Listen(16);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

void ChatPeer::StartUnanswering() {
    Listen(0);
    // With a backlog of 0 the kernel queues one finished handshake; once that place is taken by a
    // connection nobody accepts, further connection requests are dropped unanswered.
    for (int i = 0; i < 2; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        sockaddr_in addr = Loopback(port_);
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers_.push_back(fd);
    }
    // The queue is full once the kernel finished the first filler's handshake; a client that connects
    // before then would be answered. A busy machine may take a while to get there, so this waits for it.
    const bool full = WaitUntil(
        [&] {
            for (int fd : fillers_) {
                pollfd p{fd, POLLOUT, 0};
                int error = 0;
                socklen_t len = sizeof error;
                // Writable alone is not enough, since a failed connect also wakes the poll; only a
                // zero SO_ERROR means the handshake finished.
                if (::poll(&p, 1, 0) > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
                    error == 0)
                    return true;
            }
            return false;
        },
        10.0);
    if (!full) throw std::runtime_error("the chat peer's connection queue did not fill");
}

void ChatPeer::AcceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stop_ without a new connection; a plain blocking
        // accept could hold up the join in Stop.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        auto client = std::make_shared<Client>();
        client->fd = fd;
        // The reader starts before the client is published, so the test thread never sees it half made.
        client->reader = std::thread([this, client] { ReadLoop(client); });
        std::lock_guard lock(mutex_);
        clients_.push_back(client);
    }
}

void ChatPeer::ReadLoop(const std::shared_ptr<Client>& client) {
    uint8_t buffer[4096];
    while (!stop_ && !client->closedHere) {
        pollfd p{client->fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = ::recv(client->fd, buffer, sizeof buffer, 0);
        // Both an orderly close (0) and a receive error (negative) count as the client having
        // closed.
        if (n <= 0) {
            client->peerClosed = true;
            return;
        }
        std::lock_guard lock(client->mutex);
        client->received.insert(client->received.end(), buffer, buffer + n);
    }
}

// The accept thread is joined first because it alone adds clients, so the list taken afterwards is
// complete. Each descriptor is closed only after its reader has ended, so no reader polls a closed
// or reused number.
void ChatPeer::Stop() {
    stop_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::shared_ptr<Client>> clients;
    {
        std::lock_guard lock(mutex_);
        clients.swap(clients_);
    }
    for (auto& c : clients) {
        if (c->reader.joinable()) c->reader.join();
        if (c->fd >= 0) ::close(c->fd);
        c->fd = -1;
    }
    for (int fd : fillers_) ::close(fd);
    fillers_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

size_t ChatPeer::accepted() const {
    std::lock_guard lock(mutex_);
    return clients_.size();
}

bool ChatPeer::WaitForClients(size_t count, double seconds) const {
    return WaitUntil([&] { return accepted() >= count; }, seconds);
}

std::shared_ptr<ChatPeer::Client> ChatPeer::ClientAt(size_t index) const {
    std::lock_guard lock(mutex_);
    if (index >= clients_.size())
        throw std::out_of_range("the chat peer has no client " + std::to_string(index));
    return clients_[index];
}

std::shared_ptr<ChatPeer::Client> ChatPeer::Latest() const {
    std::lock_guard lock(mutex_);
    if (clients_.empty()) throw std::out_of_range("the chat peer has no client");
    return clients_.back();
}

// With no client the index wraps to the largest size_t, and ClientAt throws out_of_range.
void ChatPeer::Send(const std::vector<uint8_t>& bytes) { SendTo(accepted() - 1, bytes); }

void ChatPeer::SendTo(size_t index, const std::vector<uint8_t>& bytes) {
    auto client = ClientAt(index);
    size_t sent = 0;
    while (sent < bytes.size()) {
        // A short write continues from where it stopped. MSG_NOSIGNAL turns a write to a broken
        // connection into an error, and so an exception, instead of a SIGPIPE that would end the
        // process.
        ssize_t n = ::send(client->fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("the chat peer could not write to its client");
        sent += static_cast<size_t>(n);
    }
}

// The reader is joined before the shutdown, so it cannot mistake this side's close for the
// client's. The client stays listed and its descriptor open until Stop, which keeps indexes and
// accepted() unchanged.
void ChatPeer::CloseClient() {
    auto client = Latest();
    client->closedHere = true;
    if (client->reader.joinable()) client->reader.join();
    ::shutdown(client->fd, SHUT_RDWR);
}

bool ChatPeer::ClientClosed(size_t index) const { return ClientAt(index)->peerClosed; }

// The client must already be accepted: an unknown index throws at once instead of waiting.
bool ChatPeer::WaitForClientClosed(size_t index, double seconds) const {
    return WaitUntil([&] { return ClientClosed(index); }, seconds);
}

std::vector<uint8_t> ChatPeer::Received() const { return ReceivedFrom(accepted() - 1); }

std::vector<uint8_t> ChatPeer::ReceivedFrom(size_t index) const {
    auto client = ClientAt(index);
    std::lock_guard lock(client->mutex);
    return client->received;
}

bool ChatPeer::WaitForReceived(size_t bytes, double seconds) const {
    // The count check keeps Received from throwing before the first connection. Bytes are totals
    // since the connection began, as reading them never empties the buffer.
    return WaitUntil([&] { return accepted() > 0 && Received().size() >= bytes; }, seconds);
}

std::vector<uint8_t> ChatPeer::Header(int32_t length, int32_t protocol, const std::vector<uint8_t>& flags) {
    std::vector<uint8_t> out;
    PutInt(out, length);
    PutInt(out, protocol);
    out.insert(out.end(), flags.begin(), flags.end());
    return out;
}

std::vector<uint8_t> ChatPeer::Frame(int32_t protocol, const std::vector<uint8_t>& flags,
                                     const std::vector<uint8_t>& body) {
    // The length counts the body alone, not the 12 bytes before it when there are four flags:
    // protocol 7 with body "hi" gives length 2 in a frame of 14 bytes.
    std::vector<uint8_t> out = Header(static_cast<int32_t>(body.size()), protocol, flags);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> ChatPeer::Frame(int32_t protocol, const std::string& body) {
    return Frame(protocol, {0, 0, 0, 0}, std::vector<uint8_t>(body.begin(), body.end()));
}

}  // namespace testsupport
