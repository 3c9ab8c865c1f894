/*
 * Runs an httplib server on a background thread so that a test can look at the posts its code
 * sends. The handler records each post, wakes whoever waits, holds the answer if asked to, then
 * sends the configured reply. The test thread sets and reads the same state through the other
 * methods, under one mutex. Start has to come before url, which needs the bound port.
 */
#include "support/HttpSink.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

struct HttpSink::Impl {
    httplib::Server http;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Post> posts;
    // The length is given because the bytes contain zeros: built from a plain C string, the reply
    // would end at the first one and be empty.
    std::string reply = std::string("\x00\x05\x00\x00\x01", 5);
    int status = 200;
    size_t holdCount = 0;
    double holdSeconds = 0.0;
    bool together = true;
    bool stopping = false;
};

HttpSink::HttpSink() : impl_(std::make_unique<Impl>()) {
    impl_->http.set_keep_alive_max_count(1);
    impl_->http.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Impl& s = *impl_;
        std::unique_lock lock(s.mutex);
        Post post;
        post.path = req.path;
        for (const auto& [name, value] : req.headers) {
            std::string key = name;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            post.headers[key] = value;
        }
        post.body = req.body;
        s.posts.push_back(std::move(post));
        s.arrived.notify_all();
        if (s.holdCount > 0) {
            // Waiting releases the mutex, so other handlers can add their posts meanwhile. With
            // holdCount 2 the first post waits and the second lets both go; if no second comes
            // within holdSeconds, together turns false and stays so. A wait ended by stopping does
            // not count as a miss.
            const bool all = s.arrived.wait_for(lock, std::chrono::duration<double>(s.holdSeconds),
                                                [&] { return s.stopping || s.posts.size() >= s.holdCount; });
            if (!all) s.together = false;
        }
        res.status = s.status;
        res.set_content(s.reply, "application/octet-stream");
    });
}

HttpSink::~HttpSink() { Stop(); }

void HttpSink::Start() {
    if (impl_->thread.joinable()) return;
    impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("the HTTP sink found no free port on 127.0.0.1");
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: stopping is set and announced first, because a handler still holding its post
// would keep the server's shutdown, and so the join, waiting for up to holdSeconds. Without a
// running thread the call returns at once.
void HttpSink::Stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->arrived.notify_all();
    impl_->http.stop();
    impl_->thread.join();
}

std::string HttpSink::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void HttpSink::SetReply(std::string body, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->reply = std::move(body);
    impl_->status = status;
}

void HttpSink::HoldUntil(size_t count, double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->holdCount = count;
    impl_->holdSeconds = seconds;
}

bool HttpSink::heldTogether() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->together;
}

std::vector<HttpSink::Post> HttpSink::Posts() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->posts;
}

bool HttpSink::WaitForPosts(size_t count, double seconds) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return impl_->posts.size() >= count; });
}

}  // namespace testsupport
