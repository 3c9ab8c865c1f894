#pragma once

// The scripts' local data (preference-store entries under keys the scripts choose), text files inside
// the data folder, MD5 digests and byte-count texts (functions of the script table "CommonUtil").
//
// The keys are the scripts' own: the program's entries of the store (records, ids, server choice,
// versions, volumes, and the keys higher layers reserve) raise "no access to the key '<key>'" and stay as
// they are. Files are bare names in the scripts' own folder (LuaSandbox::ResolveScriptFile, `scripts/`
// under the data folder, made on the first write); any other path raises the file error "no access" and
// nothing is read or written. File errors (missing file, no access) reach the calling script as they are;
// every digest failure carries the prefix "GetMD5FromFile() fail: ".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lua/LuaValue.h"

namespace QVLua {
class LuaEnv;
}

namespace CommonUtil {

// The message prefix of every digest failure.
inline constexpr const char* kMd5FailPrefix = "GetMD5FromFile() fail: ";

// A store key the program keeps for itself, refused to the scripts from now on (main thread, start-up).
void ReserveKey(std::string key);
// Whether the scripts may read and write the key.
bool IsScriptKey(std::string_view key);

// -- local data (the setters leave writing to disk to the store) --
std::string GetDefaultLocalData(const std::string& key, const std::string& defaultValue);
void DeleteLocalData(const std::string& key);
void SetLocalDataInt(const std::string& key, int32_t data);
int32_t GetLocalDataInt(const std::string& key, int32_t defaultValue);
void SetLocalDataFloat(const std::string& key, float data);
float GetLocalDataFloat(const std::string& key, float defaultValue);
// Kept as the text "true" or "false".
void SetLocalDataBool(const std::string& key, bool data);
// The stored text read as "true" or "false" in any case, white space around allowed; defaultValue for
// a missing key or a text that is neither.
bool GetLocalDataBool(const std::string& key, bool defaultValue);

// -- files (UTF-8) --
// append: adds the text at the end, creating the file with a byte-order mark when it is new or empty;
// otherwise as WriteToUTF8.
void WriteFile(const std::string& path, const std::string& content, bool append);
// Creates or replaces the file, without a byte-order mark.
void WriteToUTF8(const std::string& path, const std::string& text);
// The whole file as text; a UTF-8 byte-order mark at its start is not part of the text.
std::string ReadFile(const std::string& path);

// -- digests: 32 lower-case hex digits --
// A missing text is a failure.
std::string GetMD5FromStr(const std::optional<std::string>& text);
// Bytes as a script string (or an array of byte values); a missing value is a failure.
std::string GetMD5FromData(const QVLua::LuaValue& data);
std::string GetMD5FromFile(const std::string& path);

// "512B", "1.50KB", ... "1024.00PB" (units of 1024).
std::string GetFileSize(double size);

// Registers the functions above under "CommonUtil".
void RegisterLocalData(QVLua::LuaEnv& env);

}  // namespace CommonUtil
