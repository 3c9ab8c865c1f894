#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/AsyncOperation.h"

namespace engine {

class WebRequest;

// What a finished web request came to.
enum class WebRequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4
};

// The operation a routine waits on (`co_yield request->SendWebRequest();`).
class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : webRequest(std::move(request)) {}
    std::shared_ptr<WebRequest> webRequest;
};

// An HTTP request carried out in the background (libcurl on a worker thread). Its completion is published
// to the main thread at the start of a frame, so results and callbacks only ever change inside the frame
// loop: by default at the first frame after the reply came; with fixed-frame delivery on, at a set
// number of frames after the frame that sent it, whenever the reply came. Outside an engine (no frame
// loop) call WebRequest::PumpCompletions yourself.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST of raw bytes with a content type (no form encoding).
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    ~WebRequest();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    void SetRequestHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
    const std::map<std::string, std::string>& requestHeaders() const { return headers_; }
    // Whole-request time-out in seconds; 0 means none.
    void SetTimeout(int32_t seconds) { timeout_ = seconds; }
    int32_t timeout() const { return timeout_; }
    // No-progress time-out in seconds: the request fails with "Request stalled: no data for N s" when no
    // byte moved either way for this long (a server that stops sending, however long the whole may
    // take); 0 means none.
    void SetIdleTimeout(int32_t seconds) { idleTimeout_ = seconds; }
    int32_t idleTimeout() const { return idleTimeout_; }
    const std::string& uploadData() const { return body_; }

    // Starts the request (once); the operation completes when the reply or the failure has been published.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Stops a request in flight; it finishes as a connection error "Request aborted".
    void Abort();

    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    int64_t responseCode() const { return responseCode_; }
    // The failure text, empty on success ("Cannot connect to destination host", "Request timeout",
    // "HTTP/1.1 500 Internal Server Error", ...).
    const std::string& error() const { return error_; }
    const std::string& downloadText() const { return response_; }
    const std::vector<uint8_t> downloadData() const { return {response_.begin(), response_.end()}; }
    std::string GetResponseHeader(const std::string& name) const;
    // Bytes of the reply body received so far: it grows while the request runs (read on any frame for
    // a progress bar) and is the body's size once it is done.
    uint64_t downloadedBytes() const { return isDone() ? response_.size() : received_->load(); }

    // Publishes finished requests (the engine calls this at the start of every frame).
    static void PumpCompletions();
    // Fixed-frame delivery for the running engine: a request sent in frame N is published at the start of
    // frame N + `frames`, in the order the requests were sent; a reply that has not come by then is waited
    // for (the frame really waits, up to the request's time-out), one that came earlier is held. So how many
    // frames an answer takes no longer follows the machine or the network, and a frame-driven run replays
    // alike. 0 (the default) publishes each reply at the first frame after it came. Local files are read
    // at once either way and published at the next frame. Requests already sent keep their delivery.
    static void SetFixedFrameDelivery(int32_t frames);
    static int32_t FixedFrameDelivery();
    // Waits (really sleeping) until the operation finished or `seconds` passed; for tools and tests that
    // are not inside a frame loop. Answers whether it finished.
    static bool WaitFor(const std::shared_ptr<WebRequestAsyncOperation>& op, double seconds);
    // Requests started and not yet published.
    static size_t InFlight();
    // How long a frame waits for a fixed-frame reply whose request has no time-out of its own, in
    // seconds; past it the frame goes on and the reply is published at the first frame after it comes.
    static constexpr double kFixedDeliveryWaitLimit = 60.0;

    struct Internal;

private:
    WebRequest() = default;
    friend struct Internal;

    std::string url_;
    std::string method_ = "GET";
    std::string body_;
    std::map<std::string, std::string> headers_;
    int32_t timeout_ = 0;
    int32_t idleTimeout_ = 0;

    WebRequestResult result_ = WebRequestResult::InProgress;
    int64_t responseCode_ = 0;
    std::string error_;
    std::string response_;
    std::map<std::string, std::string> responseHeaders_;
    // Counted by the worker as the body arrives.
    std::shared_ptr<std::atomic<uint64_t>> received_ = std::make_shared<std::atomic<uint64_t>>(0);
    // Weak: the operation holds the request, so a strong link back would keep both alive for ever.
    std::weak_ptr<WebRequestAsyncOperation> op_;
    bool started_ = false;
};

}  // namespace engine
