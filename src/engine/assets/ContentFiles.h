#pragma once

#include <boost/json/value.hpp>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::content {

// The whole file; false with the reason ("file does not exist", "cannot read ...").
bool ReadFile(const std::filesystem::path& path, std::string& out, std::string& error);
// Content JSON is written by hand: comments and trailing commas are allowed.
bool ParseJson(std::string_view text, boost::json::value& out, std::string& error);
// Where error lines say a file is: the content folder's own spelling joined with the relative path.
std::string Join(std::string_view root, std::string_view relative);

}  // namespace engine::content
