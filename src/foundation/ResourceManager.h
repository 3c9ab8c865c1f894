#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace Veltrane {

// The asset layer as the foundation sees it. The start-up's asset layer (a higher subsystem) installs
// itself with ResourceManager::SetAssetLayer, so the foundation reaches assets without depending on it.
class IAssetLayer {
public:
    using Acceptor = std::function<engine::Object*(engine::Object*)>;
    virtual ~IAssetLayer() = default;
    // A blocking load of the asset at a key, held until UnloadAsset. With an acceptor the asset must be of
    // the wanted type (`typeName` for the error line); none otherwise.
    virtual engine::Object* LoadAsset(std::string_view key, const Acceptor& accept,
                                      std::string_view typeName) = 0;
    virtual void UnloadAsset(const engine::Object* asset) = 0;
    virtual engine::Sprite* LoadSpriteFromAtlas(std::string_view atlas, std::string_view spriteName) = 0;
    virtual bool ContainsKey(std::string_view key) = 0;
    // Starts loading the scene at an address; the handle tells when it is done, how far it got and, once
    // done, the scene (invalid when the load failed). A layer without scenes answers a failed, done load.
    virtual std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(std::string_view key,
                                                                       engine::LoadSceneMode loadMode,
                                                                       bool activateOnLoad, int32_t priority);
    // Starts unloading a loaded scene and releases what its load held; the handle tells when it is done.
    virtual std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene);
};

// The game's one entry to assets by name; every call goes to the asset layer. A sprite of an atlas is
// addressed "atlas path/sprite name", split at the last '/'.
class ResourceManager {
public:
    static void SetAssetLayer(std::shared_ptr<IAssetLayer> layer);
    static IAssetLayer* AssetLayer();

    static engine::Object* LoadAsset(std::string_view path);
    // For a component type, a template answers its root's component.
    template <class T>
    static T* LoadAsset(std::string_view path) {
        static_assert(std::is_base_of_v<engine::Object, T>, "assets are engine objects");
        IAssetLayer::Acceptor accept = [](engine::Object* o) -> engine::Object* {
            if (auto* t = dynamic_cast<T*>(o)) return t;
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go->GetComponent<T>();
            }
            return nullptr;
        };
        return static_cast<T*>(Load(path, accept, TypeName<T>()));
    }
    // Gives back one load of the asset.
    template <class T>
    static void UnloadAsset(T* asset) {
        const engine::Object* object = asset;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            // A template's component was loaded as its root object.
            if (asset != nullptr) object = asset->gameObject();
        }
        Unload(object);
    }
    // Scene loads through the layer; without a layer the handle is done and failed at once.
    static std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(
        std::string_view key, engine::LoadSceneMode loadMode = engine::LoadSceneMode::Additive,
        bool activateOnLoad = true, int32_t priority = 100);
    static std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene);
    // A new instance (no parent) of the template at the path; none when there is no such template.
    static engine::Transform* GetUIPrefabInstance(std::string_view path);

    static void SplitAtlasedSpritePath(std::string_view fullPath, std::string& atlasPath,
                                       std::string& spriteName);
    static engine::Sprite* LoadAtlasedSprite(std::string_view atlasPath, std::string_view spriteName);
    static engine::Sprite* LoadAtlasedSprite(std::string_view fullPath);
    // Whether the catalog knows "atlas[sprite]".
    static bool ContainsAtlasedSprite(std::string_view atlasPath, std::string_view spriteName);
    static bool ContainsAtlasedSprite(std::string_view fullPath);

private:
    template <class T>
    static std::string_view TypeName() {
        if constexpr (requires { T::StaticTypeName(); })
            return T::StaticTypeName();
        else
            return "asset of the requested type";
    }
    static engine::Object* Load(std::string_view path, const IAssetLayer::Acceptor& accept,
                                std::string_view typeName);
    static void Unload(const engine::Object* asset);
    // The layer, or none after an error line.
    static IAssetLayer* Layer();
};

}  // namespace Veltrane
