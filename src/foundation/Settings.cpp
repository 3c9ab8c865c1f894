/*
 * Resolves named settings, kept as text, from four sources in falling priority: the environment,
 * values set by code, a loaded JSON file and the caller's fallback. The file values, set values
 * and declarations share one store behind one mutex. Public methods that touch the store take the
 * lock themselves, while Lookup expects it to be held already. The mutex is not recursive, so a
 * method holding it must not call another that locks. Typed getters parse the text on each call.
 */
#include "foundation/Settings.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/json/Json.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"

namespace {

// The default kept here is what Describe prints; Get answers with the fallback its caller passes.
struct Declared {
    std::string defaultValue;
    bool secret = false;
};

// The transparent std::less<> lets the maps be searched by string_view without building a string
// first.
struct Store {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> file;
    std::map<std::string, std::string, std::less<>> set;
    std::map<std::string, Declared, std::less<>> declared;
};

Store& store() {
    static Store s;
    return s;
}

const engine::RunScope::Entry settingsEntry("Settings", &Settings::Reset, [] {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // What was declared only describes the settings asked for; the values are what a run set.
    return !s.file.empty() || !s.set.empty();
});

// A variable that exists but is empty still counts as a value, so it hides the lower sources. The
// text is copied at once because getenv returns storage the program doesn't own.
std::optional<std::string> FromEnvironment(std::string_view name) {
    const std::string env = Settings::EnvironmentName(name);
    if (const char* value = std::getenv(env.c_str())) return std::string(value);
    return std::nullopt;
}

// Where a value comes from, and the value; the caller holds the lock.
std::optional<std::string> Lookup(Store& s, std::string_view name, const char** source) {
    // The order of these checks is the priority. If the file says 1, Set says 2 and the
    // environment says 3, the answer is 3.
    if (auto env = FromEnvironment(name)) {
        if (source) *source = "env";
        return env;
    }
    if (auto it = s.set.find(name); it != s.set.end()) {
        if (source) *source = "set";
        return it->second;
    }
    if (auto it = s.file.find(name); it != s.file.end()) {
        if (source) *source = "file";
        return it->second;
    }
    return std::nullopt;
}

// Matches anywhere in the name and ignores case, so "ApiToken" is masked, and so is a harmless
// "HotkeyLayout".
bool LooksSecret(std::string_view name) {
    const std::string lower = engine::ToLowerInvariant(name);
    for (std::string_view word : {"key", "secret", "token", "password"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

// Letters are raised to upper case, digits are kept and any other byte becomes an underscore, so
// "net.port2" ends as NET_PORT2 after the prefix. Different names can meet: "net.port" and
// "net-port" read the same variable.
std::string Settings::EnvironmentName(std::string_view name) {
    std::string out = "ARCLANE_";
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            out.push_back(static_cast<char>(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out.push_back(c);
        else
            out.push_back('_');
    }
    return out;
}

// Each failure returns false before the store is touched, so values from an earlier load stay in
// place.
bool Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::Log("Settings: no file at " + path + ", using the built-in values");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    boost::json::value doc;
    std::string error;
    engine::json::ParseOptions options;
    options.allowComments = true;
    options.allowTrailingCommas = true;
    if (!engine::json::TryParse(buffer.str(), doc, &error, options)) {
        engine::Debug::LogError("Settings: " + path + " is not readable JSON (" + error +
                                "), using the built-in values");
        return false;
    }
    // as_object() below throws on any other kind of value, so an array or a bare number at the top
    // has to stop here.
    if (!doc.is_object()) {
        engine::Debug::LogError("Settings: " + path + " must hold a JSON object, using the built-in values");
        return false;
    }
    // Scalars are turned into text, so 7 becomes "7" and true becomes "true", which the typed
    // getters parse back. Collecting them in a local map keeps file reading and parsing outside
    // the lock.
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& member : doc.as_object()) {
        const std::string name(member.key());
        const boost::json::value& v = member.value();
        if (v.is_string()) {
            values[name] = std::string(v.as_string());
        } else if (v.is_bool()) {
            values[name] = v.as_bool() ? "true" : "false";
        } else if (v.is_int64()) {
            values[name] = std::to_string(v.as_int64());
        } else if (v.is_uint64()) {
            values[name] = std::to_string(v.as_uint64());
        } else if (v.is_double()) {
            values[name] = engine::DoubleToString(v.as_double());
        } else {
            // The name alone is safe to log; the value might be a secret.
            engine::Debug::LogWarning("Settings: " + name + " in " + path +
                                      " is not a string, number or boolean and is ignored");
        }
    }
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Replaces the whole file map instead of merging: a name absent from the new file loses its
    // old file value. Values from Set are untouched.
    s.file = std::move(values);
    return true;
}

void Settings::Declare(const SettingDef& def) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Declaring a name again keeps the default already recorded, and the secret flag can turn on
    // but not off.
    auto [it, added] = s.declared.try_emplace(std::string(def.name));
    if (added) it->second.defaultValue = std::string(def.defaultValue);
    it->second.secret = it->second.secret || def.secret;
}

void Settings::MarkSecret(std::string_view name) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Creates the entry if the name is undeclared, so a name can be marked before anything
    // declares it.
    s.declared[std::string(name)].secret = true;
}

bool Settings::IsSecret(std::string_view name) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (auto it = s.declared.find(name); it != s.declared.end() && it->second.secret) return true;
    // The name test still applies to a setting declared as not secret.
    return LooksSecret(name);
}

std::string Settings::Get(const SettingDef& def) {
    // Declare releases the lock before Get takes it again; holding it across both would deadlock.
    Declare(def);
    return Get(def.name, def.defaultValue);
}

std::string Settings::Get(std::string_view name, std::string_view fallback) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (auto value = Lookup(s, name, nullptr)) return *value;
    return std::string(fallback);
}

bool Settings::Has(std::string_view name) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return Lookup(s, name, nullptr).has_value();
}

int32_t Settings::GetInt(std::string_view name, int32_t fallback) {
    // Checking presence first separates the two fallbacks: a missing setting is silent, while one
    // that doesn't parse gets a warning. The warning leaves the value out.
    if (!Has(name)) return fallback;
    int32_t value = 0;
    if (engine::TryParseInt32(Get(name), value)) return value;
    engine::Debug::LogWarning("Settings: " + std::string(name) + " is not a whole number, using " +
                              std::to_string(fallback));
    return fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
    if (!Has(name)) return fallback;
    // Trimming and lowering come first, so " Yes " reads as true.
    const std::string value = engine::ToLowerInvariant(engine::Trim(Get(name)));
    if (value == "true" || value == "1" || value == "yes" || value == "on") return true;
    if (value == "false" || value == "0" || value == "no" || value == "off") return false;
    engine::Debug::LogWarning("Settings: " + std::string(name) + " is not a boolean, using " +
                              (fallback ? "true" : "false"));
    return fallback;
}

// Hides a file value of the same name until Reset, but an environment variable still wins.
void Settings::Set(std::string_view name, std::string value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.set[std::string(name)] = std::move(value);
}

std::vector<std::string> Settings::Describe() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::map<std::string, bool, std::less<>> names;  // name -> secret
    // Declared names go in first because try_emplace leaves existing entries alone, which
    // preserves their secret flag. A name known just from the environment is not listed.
    for (const auto& [name, d] : s.declared) names[name] = d.secret;
    for (const auto& entry : s.file) names.try_emplace(entry.first, false);
    for (const auto& entry : s.set) names.try_emplace(entry.first, false);
    std::vector<std::string> lines;
    for (const auto& [name, declaredSecret] : names) {
        // Stays "default" when Lookup finds nothing, since Lookup writes the source on a hit.
        const char* source = "default";
        std::optional<std::string> value = Lookup(s, name, &source);
        if (!value) {
            auto it = s.declared.find(name);
            value = it != s.declared.end() ? it->second.defaultValue : std::string();
        }
        // Masking hides the value but not its source, as in "api.token = **** (env)".
        const bool secret = declaredSecret || LooksSecret(name);
        lines.push_back(name + " = " + (secret ? std::string("****") : *value) + " (" + source + ")");
    }
    return lines;
}

// Environment values survive, as they are read afresh on each lookup. Secret marks are dropped
// with the declarations and have to be made again.
void Settings::Reset() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.file.clear();
    s.set.clear();
    s.declared.clear();
}
