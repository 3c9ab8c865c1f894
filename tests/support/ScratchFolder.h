#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// The source tree, where fixtures and the sample content live; CTest sets it, a bare run uses the
// working folder.
inline std::string SourceDir() {
    const char* dir = std::getenv("ARCLANE_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

// A folder under the temporary folder for one test, gone afterwards. Named after the process and a
// count, so tests that run at the same time (CTest runs each in its own process, where objects often
// sit at the same addresses) never share one.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() /
                ("arclane-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(NextNumber()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    // The folder starts as a copy of a fixture folder.
    ScratchFolder(const std::string& tag, const std::filesystem::path& fixture) : ScratchFolder(tag) {
        std::filesystem::copy(fixture, root_, std::filesystem::copy_options::recursive);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the bytes to a file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string path() const { return root_.string(); }
    const std::filesystem::path& root() const { return root_; }

private:
    static int NextNumber() {
        static std::atomic<int> next{0};
        return next++;
    }

    std::filesystem::path root_;
};

}  // namespace testsupport
