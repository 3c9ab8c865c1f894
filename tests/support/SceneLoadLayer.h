/*
 * Passes asset and scene requests on to engine::AssetCatalog while noting what was asked, so a
 * test can run real loads and then check them. loadedKeys, sceneLoads and unloadedScenes grow in
 * call order and are not cleared here. A key has to be in failScenes before its load is requested,
 * since the set is read only at that moment.
 */
#pragma once

// The foundation's asset layer straight over the engine's catalog, scenes included, recording every scene
// load and unload it is asked for. Keys put in `failScenes` answer a failed load without touching the
// catalog, as a scene the catalog cannot have would.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Scene.h"
#include "foundation/ResourceManager.h"

namespace testsupport {

class SceneLoadLayer : public Veltrane::IAssetLayer {
public:
    struct SceneLoadCall {
        std::string key;
        engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;
        bool activateOnLoad = true;
        int32_t priority = 0;
        // The same operation the caller received, so a test can follow the load or see that it
        // failed.
        std::shared_ptr<engine::SceneLoadOperation> handle;
    };

    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        loadedKeys.emplace_back(key);
        // The key is already recorded at this point, so loadedKeys also lists keys the catalog
        // lacks; for those, accept is not called.
        if (!engine::AssetCatalog::ContainsKey(key)) return nullptr;
        engine::Object* o = engine::AssetCatalog::LoadAsset(key);
        // What accept returns takes the place of the loaded object; with an empty accept the
        // object goes back as it is.
        return accept ? accept(o) : o;
    }
    void UnloadAsset(const engine::Object* asset) override { engine::AssetCatalog::UnloadAsset(asset); }
    engine::Sprite* LoadSpriteFromAtlas(std::string_view, std::string_view) override { return nullptr; }
    bool ContainsKey(std::string_view key) override { return engine::AssetCatalog::ContainsKey(key); }

    std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(std::string_view key,
                                                               engine::LoadSceneMode loadMode,
                                                               bool activateOnLoad,
                                                               int32_t priority) override {
        std::shared_ptr<engine::SceneLoadOperation> op;
        if (failScenes.count(std::string(key)) != 0) {
            op = std::make_shared<engine::SceneLoadOperation>();
            op->failed = true;
            op->error = "scene not found: " + std::string(key);
            // failed and error are set before Complete, so code that reacts to the completion
            // already sees the failure.
            op->Complete();
        } else {
            op = engine::AssetCatalog::LoadSceneAsync(key, loadMode, activateOnLoad, priority);
        }
        // Refused loads are recorded too, with their failed operation as the handle.
        sceneLoads.push_back({std::string(key), loadMode, activateOnLoad, priority, op});
        return op;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene) override {
        unloadedScenes.push_back(scene);
        return engine::AssetCatalog::UnloadSceneAsync(scene);
    }

    std::set<std::string> failScenes;
    std::vector<std::string> loadedKeys;
    std::vector<SceneLoadCall> sceneLoads;
    std::vector<engine::Scene> unloadedScenes;
};

}  // namespace testsupport
