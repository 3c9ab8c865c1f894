#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The preference store: strings, ints and floats by key, kept in one file ("prefs.json") in the data
// folder.
//
// - Until Open() the store lives in memory only and Save() keeps nothing.
// - A key holds one value of one type; setting it with another type replaces it, and reading it as another
//   type answers the default.
// - Save() writes only when something changed, so reading never touches the file. Every write goes to a
//   temporary file that is flushed to disk and renamed over the store, then the folder is flushed: a kill
//   at any moment leaves either the old store or the new one. A temporary file left by a killed save is
//   never read; Open() removes it.
// - A store that cannot be read is moved aside as "prefs.json.corrupt-<UTC time>", the error is logged, and
//   the program goes on with an empty store. If it cannot be moved aside, the store is not saved over it.
// - Values are kept exactly: any bytes in keys and strings, floats to the bit (every NaN reads back as the
//   same quiet NaN).
class PlayerPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // True when the store on disk is up to date (also when there was nothing to write).
    static bool Save();

    // Loads the store of `folder` (created when missing); an empty path means DefaultDataFolder().
    // Closes the store open before, and drops values set while no store was open.
    static void Open(const std::filesystem::path& folder);
    // Saves if something changed and forgets everything (the next Open starts afresh).
    static void Close();
    static bool IsOpen();
    static std::filesystem::path StorePath();

    // $XDG_DATA_HOME/arclane, else ~/.local/share/arclane.
    static std::filesystem::path DefaultDataFolder();

    // Saves the store when the program quits; Open() installs it, calling it again does nothing.
    static void InstallQuitHook();

    static constexpr std::string_view kFileName = "prefs.json";
};

}  // namespace engine
