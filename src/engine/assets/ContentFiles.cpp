/*
 * Loads content from disk and parses it as lenient JSON, answering false with a short reason when
 * a step fails, and builds the file names that error lines show. The functions share no state;
 * text from the first can go straight to the parser.
 */
#include "engine/assets/ContentFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json/Json.h"

namespace engine::content {

bool ReadFile(const std::filesystem::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    // The error_code overloads report a failed lookup without throwing; a folder ends up as "not a
    // file".
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a file" : "file does not exist";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    out = std::move(buffer).str();
    return true;
}

bool ParseJson(std::string_view text, boost::json::value& out, std::string& error) {
    json::ParseOptions options;
    options.allowComments = true;
    options.allowTrailingCommas = true;
    // A leading byte-order mark is what some editors write; the document starts after it.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return json::TryParse(text, out, &error, options);
}

std::string Join(std::string_view root, std::string_view relative) {
    if (root.empty() || root == ".") return std::string(relative);
    std::string out(root);
    // Roots "data" and "data/" both give "data/a.json" for "a.json".
    if (out.back() != '/') out += '/';
    out += relative;
    return out;
}

}  // namespace engine::content
