#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "foundation/Settings.h"

// A Lua script as an asset: its bytes, usually enciphered with XXTEA under the script key.
//
// In the catalog a script is an entry of type "lua" whose file holds the bytes as stored; "encode": false
// marks a plain script (the default is enciphered):
//   {"address": "LuaScripts/main", "type": "lua", "file": "lua/main.lua.bytes"}
class LuaAsset : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "LuaAsset"; }
    std::string_view GetTypeName() const override { return "LuaAsset"; }

    bool encode = true;
    std::vector<uint8_t> data;

    // Search prefixes of the built-in fallback loader.
    static constexpr std::array<std::string_view, 2> LuaSearchingPaths = {"lua/", "lua/utility/"};

    // The script key: a short text of decimal digits, a secret setting. Script assets can only be read with
    // the key they were written with.
    static constexpr SettingDef ScriptKeySetting{"script_key", "73029146", true};
    static std::string ScriptKey();

    // The playable bytes: `data` as it is when not enciphered, else deciphered; none when the bytes do not
    // decipher under the key.
    std::optional<std::vector<uint8_t>> GetDecodeBytes() const;

    // The fallback loader over the built-in resources: "a.b" (a trailing ".lua" cut) is looked for as
    // "a/b.lua", "lua/a/b.lua" and "lua/utility/a/b.lua"; the first script that deciphers wins.
    static std::optional<std::vector<uint8_t>> Require(std::string_view path);

    // Registers the "lua" asset type with the catalog (before the catalog is initialised).
    static void RegisterAssetType();
};
