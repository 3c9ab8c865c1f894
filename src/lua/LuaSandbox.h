#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace QVLua {

// The one rule for every path a script hands to a file function: a relative path inside the data folder
// (engine::Application::persistentDataPath), with no ".." step and no escape through a symbolic link.
// Anything else is refused with the error "no access".
class LuaSandbox {
public:
    static constexpr std::string_view kNoAccess = "no access";

    // The full path inside `dataFolder`, or none when the rule refuses the path.
    static std::optional<std::filesystem::path> ResolveDataPath(std::string_view path,
                                                                const std::filesystem::path& dataFolder);
    // The same against the program's data folder.
    static std::optional<std::filesystem::path> ResolveDataPath(std::string_view path);

    // Takes away what scripts may not reach and wraps the file functions (called once per state).
    static void Apply(lua_State* L);
};

}  // namespace QVLua
