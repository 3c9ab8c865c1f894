/*
 * Sends chat messages as binary web posts and checks only whether each reply is complete. An entry
 * for each post sits in a shared State from just before the request starts until its completion
 * removes it. The completion holds that State weakly, so a post may outlast the HttpRequest that
 * sent it. Failures end in the log and not with the caller.
 */
#include "net/HttpRequest.h"

#include <algorithm>
#include <exception>

#include "engine/web/WebRequest.h"
#include "foundation/QuarnConsole.h"
#include "net/ByteStream.h"

namespace {

constexpr std::string_view kTag = "chat";
constexpr size_t kMaxSessionLen = 65535;

}  // namespace

// Lives on the main thread: the engine publishes the completions of web requests there.
struct HttpRequest::State {
    std::vector<std::shared_ptr<HttpEntry>> entries;
};

HttpRequest::HttpRequest(ReceiveMsg receive)
    : receiveMsg(std::move(receive)), state_(std::make_shared<State>()) {}

// Releases the State; a completion that fires afterwards can no longer lock it and returns at
// once.
HttpRequest::~HttpRequest() = default;

// A failed request leaves the count as well, because its completion removes the entry before
// looking at the result.
size_t HttpRequest::pendingCount() const { return state_->entries.size(); }

// The first length leaves out the session bytes, which have their own: 10 data bytes and a 4-byte
// session announce 16 and 4 in a body of 20 bytes. Sizes must already be within 16 bits, as
// WritShort keeps only the low ones.
std::vector<uint8_t> HttpRequest::BuildBody(int32_t protocol, const std::vector<uint8_t>& data,
                                            const std::string& session) {
    ByteStream stream;
    stream.WritShort(static_cast<int32_t>(HTTP_SEND_HEAD_LEN + data.size()));
    stream.WritShort(protocol);
    stream.WritShort(static_cast<int32_t>(session.size()));
    if (!session.empty()) stream.Write(reinterpret_cast<const uint8_t*>(session.data()), session.size());
    if (!data.empty()) stream.Write(data.data(), data.size());
    return stream.Bytes();
}

bool HttpRequest::ReadReply(const std::string& reply) {
    ByteStream stream;
    stream.Write(reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
    stream.SeekToBegin();
    if (stream.Avilable() < HTTP_RECEIVE_HEAD_LEN) return false;
    const int32_t total = stream.ReadShort();
    (void)stream.ReadShort();
    (void)stream.ReadSbyte();
    // The announced total includes the 5 header bytes; a smaller one would wrap the unsigned
    // subtraction below.
    if (total < static_cast<int32_t>(HTTP_RECEIVE_HEAD_LEN)) return false;
    const size_t rest = static_cast<size_t>(total) - HTTP_RECEIVE_HEAD_LEN;
    // ReadBytes returns fewer bytes instead of throwing, so the size tells whether the reply was
    // cut. With a total of 8, three bytes must follow; extra ones are ignored.
    return stream.ReadBytes(rest).size() == rest;
}

void HttpRequest::send(const std::string& url, int32_t protocol, const std::vector<uint8_t>& data,
                       const std::optional<std::string>& session) {
    const std::string sessionText = session.value_or(std::string());
    if (data.size() > MAX_DATA_LEN || sessionText.size() > kMaxSessionLen) {
        QuarnConsole::LogError(kTag, "a chat post of protocol " + std::to_string(protocol) + " carries " +
                                         std::to_string(data.size()) + " data bytes, more than the " +
                                         std::to_string(MAX_DATA_LEN) +
                                         " its length can count; nothing is sent");
        return;
    }
    try {
        const std::vector<uint8_t> body = BuildBody(protocol, data, sessionText);
        auto request = engine::WebRequest::Post(url, std::string(body.begin(), body.end()), kContentType);
        auto entry = std::make_shared<HttpEntry>(request, protocol, data, sessionText);
        state_->entries.push_back(entry);
        entry->operation = request->SendWebRequest();
        std::weak_ptr<State> weakState = state_;
        // Serves only for comparison and is never dereferenced. Capturing the shared pointer
        // instead would make a cycle, since the entry owns the operation that holds this callback.
        HttpEntry* key = entry.get();
        entry->operation->AddCompleted([weakState, key](engine::AsyncOperation&) {
            auto state = weakState.lock();
            if (!state) return;
            auto it = std::find_if(state->entries.begin(), state->entries.end(),
                                   [key](const std::shared_ptr<HttpEntry>& e) { return e.get() == key; });
            if (it == state->entries.end()) return;
            // Keeps the entry, with its request and the operation now completing, alive after the
            // erase until the reply has been read.
            std::shared_ptr<HttpEntry> done = *it;
            state->entries.erase(it);
            try {
                const engine::WebRequest& r = *done->request;
                if (r.result() != engine::WebRequestResult::Success)
                    QuarnConsole::Log(kTag, "a chat post of protocol " + std::to_string(done->protocol) +
                                                " failed: " + r.error());
                else if (!ReadReply(r.downloadText()))
                    QuarnConsole::Log(kTag, "the reply to a chat post of protocol " +
                                                std::to_string(done->protocol) + " is short (" +
                                                std::to_string(r.downloadText().size()) + " bytes)");
            } catch (const std::exception& e) {
                // Caught here so that such an error does not travel into the engine code that runs
                // the completion; the outer handler covers only the start of the post.
                QuarnConsole::LogError(kTag,
                                       std::string("a chat post's reply could not be read: ") + e.what());
            }
        });
    } catch (const std::exception& e) {
        QuarnConsole::LogError(kTag, std::string("a chat post could not be started: ") + e.what());
    }
}
