#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace QVLua {

// What the scripts may reach. Their state is built from an allow-list of the standard library: the base
// functions without dofile and loadfile, `load` for text chunks only, coroutine, table, string (without
// dump; the pattern functions charge their work to the instruction budget), math, utf8, os.time and
// os.clock, and `require` for the game's own modules. No debug, no io, no other os function and no C
// module ever enters the state, so nothing in it can be unwrapped to reach them.
//
// The files the scripts keep are in one folder of their own, `scripts/` under the data folder, addressed by
// a bare file name: no separator, no "..", not empty. Anything else is refused with "no access".
class LuaSandbox {
public:
    static constexpr std::string_view kNoAccess = "no access";
    static constexpr std::string_view kScriptFolder = "scripts";

    // A name of a file in the scripts' folder: not empty, not "." or "..", no '/', '\\', ':' or NUL.
    static bool IsValidFileName(std::string_view name);
    // The scripts' folder of a data folder.
    static std::filesystem::path ScriptFolder(const std::filesystem::path& dataFolder);
    // The full path of a script's file in the scripts' folder of `dataFolder`, or none when the name is
    // refused or the place it leads to is not inside that folder (a symbolic link out of it).
    static std::optional<std::filesystem::path> ResolveScriptFile(std::string_view name,
                                                                  const std::filesystem::path& dataFolder);
    // The same against the program's data folder.
    static std::optional<std::filesystem::path> ResolveScriptFile(std::string_view name);

    // Opens the allowed libraries into a fresh state (once per state).
    static void Open(lua_State* L);
};

namespace detail {
// Replaces string.find, match, gmatch and gsub (in the table on top of the stack) by forms that charge
// their matching work to the instruction budget; same results and errors otherwise.
void OpenBoundedPatterns(lua_State* L);
}  // namespace detail

}  // namespace QVLua
