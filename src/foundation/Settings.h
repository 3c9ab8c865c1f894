#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One value the program must not build into its code (server addresses, keys): its name in the settings
// file, the built-in default that lets the program run without any file, and whether it is a secret.
struct SettingDef {
    std::string_view name;
    std::string_view defaultValue;
    bool secret = false;
};

// The program's settings. A value comes, in this order of precedence, from the environment variable
// ARCLANE_<NAME> (the name upper-cased, other characters than letters and digits as '_'), from the
// settings file (a JSON object of names to strings, numbers or booleans), or from the built-in default.
// Secrets never reach the log: Describe masks them. Safe to call from any thread.
class Settings {
public:
    // Reads the settings file. A missing file keeps the defaults (an info line); an unreadable or
    // malformed one keeps them too and logs an error. Returns whether the file was read. Loading again
    // replaces the values of the previous file.
    static bool Load(const std::string& path);
    // The file name looked for in the data folder when the program names none.
    static constexpr std::string_view kFileName = "settings.json";

    // The value of a declared setting (the first call also declares it, so Describe lists it).
    static std::string Get(const SettingDef& def);
    // The value of any name, or the fallback when neither the environment nor the file has it.
    static std::string Get(std::string_view name, std::string_view fallback = {});
    static int32_t GetInt(std::string_view name, int32_t fallback);
    static bool GetBool(std::string_view name, bool fallback);
    // Whether the environment or the file gives the name a value.
    static bool Has(std::string_view name);

    // Declares a setting without reading it; a name declared twice keeps its first default and stays
    // secret once marked so.
    static void Declare(const SettingDef& def);
    static void MarkSecret(std::string_view name);
    // Declared secrets, and names that look like one ("key", "secret", "token", "password").
    static bool IsSecret(std::string_view name);

    // A value set by the program itself (a command-line option); wins over the file, not over the
    // environment.
    static void Set(std::string_view name, std::string value);

    // "name = value" lines of every declared or loaded setting in name order, secrets as "****", with
    // where each value came from ("env", "file", "set", "default").
    static std::vector<std::string> Describe();

    // The environment variable that overrides a name.
    static std::string EnvironmentName(std::string_view name);

    // Forgets the file, the program's values and the declarations (tests).
    static void Reset();
};
