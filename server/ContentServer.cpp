#include "server/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/web/HttpRemoteContent.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// "/a/b.json" -> "a/b.json"; empty for paths that would leave the folder.
std::string Contained(const std::string& path) {
    std::string rel = path;
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    // A backslash separates folders on Windows, and the split on '/' below would not see it.
    if (rel.empty() || rel.find('\\') != std::string::npos) return {};
    std::stringstream parts(rel);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return {};
    return rel;
}

// False for a missing file, a folder or a file that cannot be opened. An empty file is a success
// with an empty text: the failed insertion marks `text`, not `in`.
bool ReadAll(const fs::path& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

// The mutex guards faults, requested and stopping, which httplib's worker threads share with the
// thread that owns the server.
struct ContentServer::Impl {
    std::string folder;
    httplib::Server http;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::map<std::string, Fault> faults;
    std::vector<std::string> requested;
    bool stopping = false;

    // Sleeps up to `seconds`, less when the server stops.
    void Pause(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            {
                // Held just for the look at the flag, not during the sleep, so other requests and
                // Stop can take the mutex meanwhile.
                std::lock_guard lock(mutex);
                if (stopping) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // A delay comes first and combines with any other fault. After it the first match decides the
    // answer: status, stall, cut or drop, trickle, and last the whole body.
    void Answer(const httplib::Request& req, httplib::Response& res) {
        Fault fault;
        {
            // The fault is copied so that the lock ends here. Pause takes the same mutex, which is
            // not recursive, and would deadlock if it were still held. The request is logged
            // first, so failed answers count too.
            std::lock_guard lock(mutex);
            requested.push_back(req.path);
            if (auto it = faults.find(req.path); it != faults.end()) fault = it->second;
        }
        if (fault.delaySeconds > 0.0) Pause(fault.delaySeconds);
        if (fault.status != 0) {
            res.status = fault.status;
            res.set_content("fault " + std::to_string(fault.status), "text/plain");
            return;
        }
        std::string body;
        // Replacement bytes are used without looking at the folder, so a path with no file can be
        // answered as well.
        if (fault.bytes) {
            body = *fault.bytes;
        } else {
            const std::string rel = Contained(req.path);
            if (rel.empty() || !ReadAll(fs::path(folder) / rel, body)) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
        }
        // The providers below run after Answer has returned, so they share ownership of the body
        // instead of referring to a local.
        auto shared = std::make_shared<std::string>(std::move(body));
        const size_t length = shared->size();
        if (fault.stallSeconds > 0.0) {
            const double stall = fault.stallSeconds;
            // The full length is announced but no byte of the body follows; after the pause, false
            // ends the connection.
            res.set_content_provider(length, "application/octet-stream",
                                     [this, stall](size_t, size_t, httplib::DataSink&) {
                                         Pause(stall);
                                         return false;
                                     });
            return;
        }
        if (fault.drop || fault.cut) {
            // A cut of 11 bytes sends 5, a drop sends none; with both set, the cut wins.
            const size_t sent = fault.cut ? length / 2 : 0;
            // Returning false from the provider closes the connection short of the announced length.
            res.set_content_provider(length, "application/octet-stream",
                                     [shared, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         // httplib calls again with the offset moved on. For 5
                                         // bytes to send, the call at 0 writes them and the call
                                         // at 5 gives up.
                                         if (offset < sent)
                                             return sink.write(shared->data() + offset, sent - offset);
                                         return false;
                                     });
            return;
        }
        if (fault.trickleBytes > 0) {
            const size_t piece = fault.trickleBytes;
            const double pause = fault.tricklePause;
            res.set_content_provider(
                length, "application/octet-stream",
                [this, shared, piece, pause](size_t offset, size_t, httplib::DataSink& sink) {
                    // The last piece is what remains: 10 bytes in pieces of 4 go out as 4, 4 and
                    // 2.
                    const size_t n = std::min(piece, shared->size() - offset);
                    if (!sink.write(shared->data() + offset, n)) return false;
                    Pause(pause);
                    return true;
                });
            return;
        }
        res.set_content(*shared, "application/octet-stream");
    }
};

ContentServer::ContentServer(std::string folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::move(folder);
    // Each connection carries one request, so no idle connection is left open for Stop to wait on.
    impl_->http.set_keep_alive_max_count(1);
    impl_->http.Get(".*",
                    [this](const httplib::Request& req, httplib::Response& res) { impl_->Answer(req, res); });
}

ContentServer::~ContentServer() { Stop(); }

void ContentServer::Start() {
    if (impl_->thread.joinable()) return;
    // Bound here and not on the thread, so the port is known when Start returns. Listening blocks,
    // hence the thread, and the wait below lasts until the server takes requests.
    impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("the content server found no free port on 127.0.0.1");
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ContentServer::Stop() {
    // Makes Stop harmless before Start or when repeated, as the destructor calls it again.
    if (!impl_->thread.joinable()) return;
    {
        // Set before the join, which waits for running answers: a paused one sees the flag within
        // about 5 ms. The lock must end before the join, or that answer could never read the flag.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->http.stop();
    impl_->thread.join();
}

// Usable only after Start, as the port is -1 until then; `path` brings its own leading slash.
std::string ContentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

const std::string& ContentServer::folder() const { return impl_->folder; }

// Replaces any earlier fault of the path instead of adding to it. The path must equal the
// request's exactly, leading slash included.
void ContentServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[path] = std::move(fault);
}

void ContentServer::ClearFault(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.erase(path);
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

size_t ContentServer::Requests(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    for (const std::string& p : impl_->requested) n += p == path ? 1 : 0;
    return n;
}

std::vector<std::string> ContentServer::RequestedPaths() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can walk it while requests keep arriving.
    return impl_->requested;
}

RemoteContentFolder::RemoteContentFolder(std::string folder, std::string catalogName)
    : folder_(std::move(folder)), name_(std::move(catalogName)) {}

// The file is written at once, but its entry waits in memory until Publish. Size and MD5 come from
// the same bytes, so the entry agrees with the file.
void RemoteContentFolder::AddFile(const std::string& address, const std::string& type,
                                  const std::string& file, const std::string& bytes,
                                  const std::vector<std::string>& labels) {
    const fs::path path = fs::path(folder_) / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    std::string labelList;
    for (const std::string& label : labels) labelList += (labelList.empty() ? "\"" : ", \"") + label + "\"";
    AddEntry("{\"address\": \"" + address + "\", \"type\": \"" + type + "\", \"file\": \"" + file +
             "\", \"labels\": [" + labelList + "], \"size\": " + std::to_string(bytes.size()) +
             ", \"md5\": \"" + engine::Md5Hex(bytes) + "\"}");
}

// The entry is kept as given, with no check against the folder, so it may describe a file that is
// absent or different.
void RemoteContentFolder::AddEntry(std::string json) { entries_.push_back(std::move(json)); }

std::string RemoteContentFolder::Publish() {
    std::string catalog = "{\"entries\": [";
    for (size_t i = 0; i < entries_.size(); ++i) catalog += (i == 0 ? "\n  " : ",\n  ") + entries_[i];
    catalog += "\n]}\n";
    fs::create_directories(folder_);
    // Binary mode keeps the line ends as they are, so the bytes on disk are the ones hashed below.
    // A further call writes the whole catalog again with all entries so far.
    std::ofstream(fs::path(folder_) / (name_ + ".json"), std::ios::binary) << catalog;
    hash_ = engine::Md5Hex(catalog);
    std::ofstream(fs::path(folder_) / (name_ + ".hash"), std::ios::binary) << hash_;
    return catalog;
}

}  // namespace testsupport
