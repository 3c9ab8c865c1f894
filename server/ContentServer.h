#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// An HTTP content server on 127.0.0.1 (a free port) that serves the files of a folder by GET, with faults
// per path for the tests of the remote content. Paths that would leave the folder are answered 404.
class ContentServer {
public:
    // What goes wrong with the answers to one path.
    struct Fault {
        int status = 0;                    // answer this status (404, 500, ...) instead of the file
        bool drop = false;                 // send the headers, then close the connection
        bool cut = false;                  // announce the whole length, send half the body, then close
        double delaySeconds = 0.0;         // wait before answering (a stop ends the wait)
        double stallSeconds = 0.0;         // send the headers, then nothing for this long, then close
        size_t trickleBytes = 0;           // send the body in pieces of this many bytes ...
        double tricklePause = 0.0;         // ... with this pause after each
        std::optional<std::string> bytes;  // serve these bytes instead of the file's

        static Fault Status(int code) {
            Fault f;
            f.status = code;
            return f;
        }
        static Fault Drop() {
            Fault f;
            f.drop = true;
            return f;
        }
        static Fault Cut() {
            Fault f;
            f.cut = true;
            return f;
        }
        static Fault Delay(double seconds) {
            Fault f;
            f.delaySeconds = seconds;
            return f;
        }
        static Fault Stall(double seconds) {
            Fault f;
            f.stallSeconds = seconds;
            return f;
        }
        static Fault Trickle(size_t bytes, double pause) {
            Fault f;
            f.trickleBytes = bytes;
            f.tricklePause = pause;
            return f;
        }
        static Fault Serve(std::string replacement) {
            Fault f;
            f.bytes = std::move(replacement);
            return f;
        }
    };

    explicit ContentServer(std::string folder);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    void Start();
    void Stop();
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "") const;
    const std::string& folder() const;

    // The fault of a path ("/catalog_arclane.hash", percent-decoded), replacing any earlier one.
    void SetFault(const std::string& path, Fault fault);
    void ClearFault(const std::string& path);
    void ClearFaults();

    // GET requests seen for a path, and every path asked for in order.
    size_t Requests(const std::string& path) const;
    std::vector<std::string> RequestedPaths() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A content server's folder written by a test: files with their remote catalog entries, then the catalog
// ("<name>.json") and its hash file ("<name>.hash", the catalog's MD5).
class RemoteContentFolder {
public:
    RemoteContentFolder(std::string folder, std::string catalogName = "catalog_arclane");

    // Writes a file below the folder and lists it as a remote entry (its size and MD5 from the bytes).
    void AddFile(const std::string& address, const std::string& type, const std::string& file,
                 const std::string& bytes, const std::vector<std::string>& labels = {});
    // Lists an entry as written, JSON text (for local entries of the catalog, or remote entries whose size
    // or MD5 do not match their file).
    void AddEntry(std::string json);
    // Writes the catalog and its hash; answers the catalog's text.
    std::string Publish();
    // The catalog's MD5 (after Publish).
    const std::string& hash() const { return hash_; }

private:
    std::string folder_;
    std::string name_;
    std::vector<std::string> entries_;
    std::string hash_;
};

}  // namespace testsupport
