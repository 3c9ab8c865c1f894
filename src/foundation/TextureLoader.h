#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RunScope.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

namespace Kestrum::Common {

// Turns an encoded image (PNG or JPEG bytes, from a bytes asset it references or one found by path in the
// built-in resources) into a texture and a sprite at run time, and hands them to a receiving component's
// property or to a material's texture slot. It takes a preloaded copy when the scene's preloader has one.
class TextureLoader : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TextureLoader)
public:
    enum class SourceType : int32_t { BytesAsset = 0, ResourcePath = 1 };
    enum class ReceiveType : int32_t { Component = 0, Material = 1, Api = 2 };
    enum class TextureType : int32_t { Default = 0, Sprite = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(SourceType, BytesAsset, ResourcePath)
    BOOST_DESCRIBE_NESTED_ENUM(ReceiveType, Component, Material, Api)
    BOOST_DESCRIBE_NESTED_ENUM(TextureType, Default, Sprite)

    struct PreloadItem {
        SourceType sourceType = SourceType::BytesAsset;
        engine::Ptr<engine::TextAsset> bytesAsset;
        std::string resourcePath;
        TextureType textureType = TextureType::Sprite;
        engine::TextureFormat textureFormat = engine::TextureFormat::RGBA32;
        BOOST_DESCRIBE_CLASS(PreloadItem, (),
                             (sourceType, bytesAsset, resourcePath, textureType, textureFormat), (), ())
    };
    struct PreloadItemList {
        std::vector<PreloadItem> m_TextureItems;
        const std::vector<PreloadItem>& textureItems() const { return m_TextureItems; }
        BOOST_DESCRIBE_CLASS(PreloadItemList, (), (m_TextureItems), (), ())
    };
    struct PreloadGroup {
        std::string name;
        PreloadItemList list;
        BOOST_DESCRIBE_CLASS(PreloadGroup, (), (name, list), (), ())
    };

    SourceType m_SourceType = SourceType::BytesAsset;
    engine::Ptr<engine::TextAsset> m_BytesAsset;
    std::string m_ResourcePath;
    TextureType m_TextureType = TextureType::Sprite;
    engine::TextureFormat m_TextureFormat = engine::TextureFormat::RGBA32;
    ReceiveType m_ReceiveType = ReceiveType::Component;
    engine::Ptr<engine::Component> m_ReceiveComponent;
    std::string m_ReceiveComponentFieldName = "sprite";
    engine::Ptr<engine::Material> m_ReceiveMaterial;
    std::string m_ReceiveMaterialTexName = "_MainTex";
    bool m_LoadOnStart = true;
    bool m_CacheTexture = false;
    std::shared_ptr<engine::Texture2D> loadedTex;
    std::shared_ptr<engine::Sprite> loadedSprite;

    void Load();
    void Load(engine::TextAsset* bytesAsset);
    void Load(const std::string& resourcePath);
    void Unload();

    // A texture of the format decoded from the bytes; none (with a warning) when they do not decode.
    static std::shared_ptr<engine::Texture2D> TextureFromBytes(std::span<const uint8_t> bytes,
                                                               engine::TextureFormat format);
    static std::shared_ptr<engine::Sprite> SpriteFromTexture(
        const std::shared_ptr<engine::Texture2D>& texture);
    static void DestroyQuarnObject(engine::Object* object);

    void SetReceiveGraphicSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetReceiveGraphicTexture(std::shared_ptr<engine::Texture> texture);
    void CaptureReceiveTarget();
    int32_t GetSourceHashId() const;

    // The source hash of a resource path or a bytes asset; -1 when there is nothing to load.
    static int32_t SourceHash(SourceType type, const engine::TextAsset* bytesAsset, const std::string& path);
    // The bytes asset of a source: the referenced one, or the one at the path in the built-in resources.
    static engine::TextAsset* SourceBytes(SourceType type, engine::TextAsset* bytesAsset,
                                          const std::string& path);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetReceiveGraphic(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Texture> texture);

    BOOST_DESCRIBE_CLASS(TextureLoader, (engine::MonoBehaviour),
                         (m_SourceType, m_BytesAsset, m_ResourcePath, m_TextureType, m_TextureFormat,
                          m_ReceiveType, m_ReceiveComponent, m_ReceiveComponentFieldName, m_ReceiveMaterial,
                          m_ReceiveMaterialTexName, m_LoadOnStart, m_CacheTexture),
                         (), ())
};

// The scene's cache of decoded textures and sprites by source hash, filled group by group over frames.
class TexturePreloader : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TexturePreloader)
public:
    class LoadCompleteEvent : public engine::Event<const std::string&> {};

    std::vector<TextureLoader::PreloadGroup> m_TexPreloadGroups;

    // The cached preloader, else the first in the loaded scenes; none when the scene has none.
    static TexturePreloader* Instance();
    LoadCompleteEvent& onLoadComplete() { return m_OnLoadComplete; }

    bool HasCache(int32_t hash) const { return texDict.count(hash) != 0; }
    std::shared_ptr<engine::Texture2D> FetchTexture(int32_t hash) const;
    std::shared_ptr<engine::Sprite> FetchSprite(int32_t hash) const;
    void CacheTexture(int32_t hash, std::shared_ptr<engine::Texture2D> texture) {
        texDict[hash] = std::move(texture);
    }
    void CacheSprite(int32_t hash, std::shared_ptr<engine::Sprite> sprite) {
        sprDict[hash] = std::move(sprite);
    }
    const TextureLoader::PreloadItemList* GetPreloadItems(const std::string& groupName) const;
    static int32_t GetSourceHashId(const TextureLoader::PreloadItem& item);
    void LoadTextures(const std::string& groupName);
    void UnloadTextures(const std::string& groupName);

private:
    engine::Routine LoadGroup(std::string groupName, std::vector<TextureLoader::PreloadItem> items);

    LoadCompleteEvent m_OnLoadComplete;
    std::unordered_map<int32_t, std::shared_ptr<engine::Texture2D>> texDict;
    std::unordered_map<int32_t, std::shared_ptr<engine::Sprite>> sprDict;
    static inline engine::Ptr<TexturePreloader> _instance;
    static const engine::RunScope::Entry runScope_;

    BOOST_DESCRIBE_CLASS(TexturePreloader, (engine::MonoBehaviour), (m_TexPreloadGroups), (), ())
};

}  // namespace Kestrum::Common
