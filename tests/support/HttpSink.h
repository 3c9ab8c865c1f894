#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// An HTTP server on 127.0.0.1 (a free port) that records every POST (path, headers, raw body) and answers
// each with the same body, by default a well-formed chat reply (length 5, result 1).
class HttpSink {
public:
    struct Post {
        std::string path;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };

    HttpSink();
    ~HttpSink();
    HttpSink(const HttpSink&) = delete;
    HttpSink& operator=(const HttpSink&) = delete;

    void Start();
    void Stop();
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "/chat") const;

    void SetReply(std::string body, int status = 200);
    // Each post is answered only once `count` posts are in (or after `seconds`); tells whether posts
    // run side by side.
    void HoldUntil(size_t count, double seconds = 5.0);
    // Whether every held post saw the awaited count arrive before its wait ran out.
    bool heldTogether() const;

    std::vector<Post> Posts() const;
    bool WaitForPosts(size_t count, double seconds = 5.0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
