#include "app/LuaAsset.h"

#include <memory>

#include "app/Xxtea.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/text/Utf.h"

std::string LuaAsset::ScriptKey() { return Settings::Get(ScriptKeySetting); }

std::optional<std::vector<uint8_t>> LuaAsset::GetDecodeBytes() const {
    if (!encode) return data;
    return Xxtea::Decrypt(data, ScriptKey());
}

std::optional<std::vector<uint8_t>> LuaAsset::Require(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string module(path);
    if (engine::EndsWith(module, ".lua")) module.resize(module.size() - 4);
    module = engine::Replace(module, '.', '/');
    std::array<std::string_view, 3> prefixes = {"", LuaSearchingPaths[0], LuaSearchingPaths[1]};
    for (std::string_view prefix : prefixes) {
        const std::string candidate = std::string(prefix) + module + ".lua";
        auto* asset = engine::Resources::Load<LuaAsset>(candidate);
        if (asset == nullptr) continue;
        if (auto bytes = asset->GetDecodeBytes()) return bytes;
    }
    return std::nullopt;
}

void LuaAsset::RegisterAssetType() {
    engine::AssetLoaders::Register(
        "lua", [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Object> {
            std::string bytes;
            if (!context.ReadFile(bytes)) return nullptr;
            auto asset = std::make_shared<LuaAsset>();
            asset->SetName(context.entry().name);
            if (const boost::json::value* encode = context.entry().options.if_contains("encode")) {
                if (!encode->is_bool()) {
                    context.Error("\"encode\" must be true or false");
                    return nullptr;
                }
                asset->encode = encode->as_bool();
            }
            asset->data.assign(bytes.begin(), bytes.end());
            return asset;
        });
}
