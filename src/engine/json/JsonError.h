#pragma once

#include <stdexcept>
#include <string>

namespace engine::json {

// Raised for malformed text and for members of the wrong kind. what() is "path: reason" so a content
// error points at the offending member ("stage_config.array[3].id: expected integer").
class JsonError : public std::runtime_error {
public:
    JsonError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}

    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

}  // namespace engine::json
