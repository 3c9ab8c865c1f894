/*
 * Gives scripts a guarded way to the preference store and to files, plus MD5 digests and size
 * texts. Store functions pass their key through ScriptKey, which throws for keys that IsSystemKey
 * claims, before the store is touched. File functions pass their path through DataFile, which
 * throws unless the sandbox resolves it. Digests collect their bytes inside Digest, so that input
 * errors gain one common prefix. The only state kept here is the list behind ReservedKeys, which
 * ReserveKey extends and every key check reads.
 */
#include "lua/lib/CommonUtilLocalData.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/PrstDataBase.h"
#include "data/UserAttribute.h"
#include "data/VersionData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "foundation/AudioManager.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/LuaSandbox.h"
#include "net/Md5Codec.h"

namespace CommonUtil {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The file a script names, in the scripts' own folder; anything else is refused before any file is touched.
fs::path DataFile(const std::string& path) {
    // An empty result means the sandbox refused the path. Write and ReadBytes both call this
    // first, so no other code here turns a script's path into a real one.
    std::optional<fs::path> full = QVLua::LuaSandbox::ResolveScriptFile(path);
    if (!full) throw std::runtime_error(std::string(QVLua::LuaSandbox::kNoAccess));
    return *full;
}

// The program's own keys, reserved by its libraries as they initialise: process-wide, not run state.
std::vector<std::string>& ReservedKeys() {
    // A local static is built on first use, so a library may reserve keys during its own start-up
    // whatever the initialisation order. The list has no lock: reservations and key checks belong
    // on one thread.
    static std::vector<std::string> keys;
    return keys;
}

// The store entries the program keeps for itself: the persisted records (and the copies of their unreadable
// texts), the ids, the server choice, the versions and the volumes. A script that could write them would
// choose the next run's server or rewrite the player's records behind the models.
bool IsSystemKey(std::string_view key) {
    static constexpr std::string_view kRecords[] = {
        PrstDataKey::CORE,        PrstDataKey::RUNNING,     PrstDataKey::TRACKUSER,    PrstDataKey::EQUIP,
        PrstDataKey::TALENT,      PrstDataKey::STAGE,       PrstDataKey::USERPROPERTY, PrstDataKey::BATTLING,
        PrstDataKey::INFBATTLING, PrstDataKey::USERSETTING, PrstDataKey::OFFLINE,      PrstDataKey::GEM};
    // Records are matched in two ways: the exact key, and any key that begins with the record's
    // recovery key, whatever follows it. The entries in kOwn below are matched exactly.
    for (std::string_view record : kRecords) {
        if (key == record) return true;
        if (key.starts_with(PrstDataBase::RecoveryKey(record))) return true;
    }
    static constexpr std::string_view kOwn[] = {
        UserAttribute::kPseudoUniqueIdKey,        UserAttribute::kPseudoUserGroupKey,
        UserAttribute::kPlatformUserInfoKey,      UserAttribute::kServiceSettingKey,
        VersionData::PREFS_KEY_VERSION,           Veltrane::AudioManager::kMusicVolumePrefs,
        Veltrane::AudioManager::kSoundVolumePrefs};
    for (std::string_view own : kOwn)
        if (key == own) return true;
    // This name is tested for being empty first, so while it is unset it does not reserve the
    // empty key.
    if (!UserAttribute::assetCatalogDataPathKey.empty() && key == UserAttribute::assetCatalogDataPathKey)
        return true;
    for (const std::string& reserved : ReservedKeys())
        if (key == reserved) return true;
    return false;
}

// Returns its own argument, so the check can wrap the key inside a store call. The reference is
// valid only as long as the caller's string.
const std::string& ScriptKey(const std::string& key) {
    if (IsSystemKey(key)) throw std::runtime_error("no access to the key '" + key + "'");
    return key;
}

// The file errors scripts see name the path as the script gave it, never where the data folder lies.
[[noreturn]] void ThrowMissingFolder(const std::string& path) {
    throw std::runtime_error("Could not find a part of the path '" + path + "'.");
}

void Write(const std::string& path, const std::string& text, bool append) {
    const fs::path full = DataFile(path);
    std::error_code ec;
    // The error code is not read here because the test on the next line decides: it covers a
    // failed creation and accepts a folder that already existed.
    fs::create_directories(full.parent_path(), ec);  // the scripts' folder is made on their first write
    if (!fs::is_directory(full.parent_path(), ec)) ThrowMissingFolder(path);
    // Catches a path that names a folder before the stream is opened, so the script gets a clear
    // message.
    if (fs::is_directory(full, ec)) throw std::runtime_error("Access to the path '" + path + "' is denied.");
    // A new (or empty) file starts with the mark; appending to one with content adds none.
    const bool hasContent = append && fs::exists(full, ec) && fs::file_size(full, ec) > 0 && !ec;
    // Binary mode keeps line ends as the script wrote them; text mode would turn "\n" into two
    // bytes on Windows.
    std::ofstream out(full, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) throw std::runtime_error("Access to the path '" + path + "' is denied.");
    // Appending "x" to a new file gives 4 bytes, the 3-byte mark and the letter; appending "y"
    // afterwards gives 5. Without append no mark is written.
    if (append && !hasContent) out.write(kBom.data(), static_cast<std::streamsize>(kBom.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so an error such as a full disk may show only now; the check has
    // to come after it.
    out.close();
    if (out.fail()) throw std::runtime_error("Could not write the file '" + path + "'.");
}

// Returns the bytes unchanged, mark included. ReadFile cleans them up as text, while
// GetMD5FromFile digests them as they are.
std::string ReadBytes(const std::string& path) {
    const fs::path full = DataFile(path);
    std::error_code ec;
    if (!fs::exists(full, ec)) {
        throw std::runtime_error("Could not find file '" + path + "'.");
    }
    // On some platforms a folder can be opened as a stream and fails only when read, so it is
    // refused before that.
    if (fs::is_directory(full, ec)) throw std::runtime_error("Access to the path '" + path + "' is denied.");
    std::ifstream in(full, std::ios::binary);
    if (!in) throw std::runtime_error("Access to the path '" + path + "' is denied.");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One prefix for every failure of a digest, whatever failed: the input or the digest.
std::string Digest(const std::function<std::string()>& bytes) {
    std::string data;
    try {
        // The input is passed as a function so that its exceptions are thrown inside this try and
        // receive the prefix.
        data = bytes();
    } catch (const std::exception& e) {
        throw std::runtime_error(kMd5FailPrefix + std::string(e.what()));
    }
    return Md5Codec::GetMD5FromStr(data);
}

// A string is taken as it is; a table is read from index 1 up to its length. {72, 105} becomes the
// two bytes of "Hi", and an empty table gives an empty string.
std::string BytesOf(const QVLua::LuaValue& data) {
    using Type = QVLua::LuaValue::Type;
    if (data.IsNil()) throw std::invalid_argument("Value cannot be null. (Parameter 'buffer')");
    if (data.type() == Type::String) return data.string();
    if (data.type() != Type::Table)
        throw std::invalid_argument("a byte array expected, got " + std::string(data.TypeName()));
    const QVLua::LuaTable table = data.table();
    std::string out;
    const int64_t n = table.Length();
    out.reserve(static_cast<size_t>(n));
    for (int64_t i = 1; i <= n; ++i) {
        const QVLua::LuaValue b = table.Get(i);
        // Fractions, numeric strings and values outside 0 to 255 are refused, not converted, so
        // 256 does not wrap to 0. A hole in the sequence reads as nil and fails here too.
        if (b.type() != Type::Integer || b.integer() < 0 || b.integer() > 255)
            throw std::invalid_argument("element " + std::to_string(i) + " is no byte");
        out.push_back(static_cast<char>(b.integer()));
    }
    return out;
}

}  // namespace

void ReserveKey(std::string key) {
    // IsSystemKey also looks through the reserved list, so reserving a key twice adds it once.
    if (!IsSystemKey(key)) ReservedKeys().push_back(std::move(key));
}

// Answers by the same test that ScriptKey throws on, for callers that want to ask without an
// exception.
bool IsScriptKey(std::string_view key) { return !IsSystemKey(key); }

std::string GetDefaultLocalData(const std::string& key, const std::string& defaultValue) {
    // The condition runs first and throws for a refused key, so the plain key in the second call
    // has already been checked.
    return PlayerPrefs::HasKey(ScriptKey(key)) ? PlayerPrefs::GetString(key, defaultValue) : defaultValue;
}

void DeleteLocalData(const std::string& key) { PlayerPrefs::DeleteKey(ScriptKey(key)); }

void SetLocalDataInt(const std::string& key, int32_t data) { PlayerPrefs::SetInt(ScriptKey(key), data); }

int32_t GetLocalDataInt(const std::string& key, int32_t defaultValue) {
    return PlayerPrefs::HasKey(ScriptKey(key)) ? PlayerPrefs::GetInt(key, defaultValue) : defaultValue;
}

void SetLocalDataFloat(const std::string& key, float data) { PlayerPrefs::SetFloat(ScriptKey(key), data); }

float GetLocalDataFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::HasKey(ScriptKey(key)) ? PlayerPrefs::GetFloat(key, defaultValue) : defaultValue;
}

void SetLocalDataBool(const std::string& key, bool data) {
    PlayerPrefs::SetString(ScriptKey(key), data ? "true" : "false");
}

bool GetLocalDataBool(const std::string& key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(ScriptKey(key))) return defaultValue;
    // " TRUE " is reduced to "true" and accepted; "1" matches neither word and gives defaultValue.
    const std::string text = engine::ToLowerInvariant(engine::Trim(PlayerPrefs::GetString(key)));
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

void WriteFile(const std::string& path, const std::string& content, bool append) {
    Write(path, content, append);
}

void WriteToUTF8(const std::string& path, const std::string& text) { Write(path, text, false); }

std::string ReadFile(const std::string& path) {
    std::string bytes = ReadBytes(path);
    // The mark is removed before decoding, and only one: a second mark would stay as part of the
    // text.
    if (bytes.starts_with(kBom)) bytes.erase(0, kBom.size());
    // Read as UTF-8: a broken sequence becomes the replacement character, as the text decoder does.
    if (!engine::IsValidUtf8(bytes)) bytes = engine::Utf16ToUtf8(engine::Utf8ToUtf16(bytes));
    return bytes;
}

std::string GetMD5FromStr(const std::optional<std::string>& text) {
    return Digest([&] {
        // Thrown inside the function given to Digest, so the message reaches the script with the
        // prefix.
        if (!text) throw std::invalid_argument("Value cannot be null. (Parameter 's')");
        return *text;
    });
}

std::string GetMD5FromData(const QVLua::LuaValue& data) {
    return Digest([&] { return BytesOf(data); });
}

std::string GetMD5FromFile(const std::string& path) {
    // Uses ReadBytes rather than ReadFile, so a byte-order mark and broken sequences count towards
    // the digest.
    return Digest([&] { return ReadBytes(path); });
}

// Divides by 1024 until the value is below 1024: 1536 gives "1.50KB" and 1048576 gives "1.00MB".
// Rounding comes after the comparison, so 1048575 is still shown in KB, as "1024.00KB".
std::string GetFileSize(double size) {
    if (size < 1024.0) return engine::FormatArg(size).ToString() + "B";
    static constexpr const char* kUnits[] = {"{0:F2}KB", "{0:F2}MB", "{0:F2}GB", "{0:F2}TB"};
    for (const char* unit : kUnits) {
        size /= 1024.0;
        if (size < 1024.0) return engine::Format(unit, size);
    }
    // Reached when the value is still 1024 or more in TB; one last division gives PB, with no
    // larger unit to move on to.
    return engine::Format("{0:F2}PB", size / 1024.0);
}

// ReserveKey and IsScriptKey are left out of the table, so scripts cannot change which keys are
// reserved.
void RegisterLocalData(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    constexpr const char* kTable = "CommonUtil";
    LuaBinding::Function(L, kTable, "GetDefaultLocalData", &GetDefaultLocalData);
    LuaBinding::Function(L, kTable, "DeleteLocalData", &DeleteLocalData);
    LuaBinding::Function(L, kTable, "SetLocalDataInt", &SetLocalDataInt);
    LuaBinding::Function(L, kTable, "GetLocalDataInt", &GetLocalDataInt);
    LuaBinding::Function(L, kTable, "SetLocalDataFloat", &SetLocalDataFloat);
    LuaBinding::Function(L, kTable, "GetLocalDataFloat", &GetLocalDataFloat);
    LuaBinding::Function(L, kTable, "SetLocalDataBool", &SetLocalDataBool);
    LuaBinding::Function(L, kTable, "GetLocalDataBool", &GetLocalDataBool);
    LuaBinding::Function(L, kTable, "WriteFile", &WriteFile);
    LuaBinding::Function(L, kTable, "WriteToUTF8", &WriteToUTF8);
    LuaBinding::Function(L, kTable, "ReadFile", &ReadFile);
    LuaBinding::Function(L, kTable, "GetMD5FromStr", &GetMD5FromStr);
    LuaBinding::Function(L, kTable, "GetMD5FromData", &GetMD5FromData);
    LuaBinding::Function(L, kTable, "GetMD5FromFile", &GetMD5FromFile);
    LuaBinding::Function(L, kTable, "GetFileSize", &GetFileSize);
}

}  // namespace CommonUtil
