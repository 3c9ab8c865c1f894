/*
 * Holds the one current battle map as static state and takes it from load to unload. LoadMapAsync
 * applies the record's lighting, loads the scene additively and publishes it in currScene and
 * currSceneInst; the getters then search its root objects by name. The two handles part on unload:
 * DestroyCurrMap clears currScene at once so the getters stop answering, while currSceneInst stays
 * until UnloadScene has finished.
 */
#include "battle/actors/BattleMapLoader.h"

#include "battle/actors/BattleMapData.h"
#include "battle/actors/KQDayWater.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ResourceManager.h"

namespace {

// Looks at root objects only, so a child with the same name is not found.
engine::GameObject* FindRoot(engine::Scene scene, std::string_view name) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root != nullptr && root->name() == name) return root;
    return nullptr;
}

}  // namespace

std::string BattleMapLoader::CombineScenePath(std::string_view sceneName) {
    return "StageScenes/" + std::string(sceneName);
}

std::string BattleMapLoader::CombineMapDataPath(std::string_view sceneName) {
    return CombineScenePath(sceneName) + "_MapData";
}

// The log line is the only report of a missing record; LoadMapAsync accepts the null and ends
// without loading.
BattleMapData* BattleMapLoader::LoadMapData(std::string_view sceneName) {
    const std::string path = CombineMapDataPath(sceneName);
    BattleMapData* data = Veltrane::ResourceManager::LoadAsset<BattleMapData>(path);
    if (data == nullptr) engine::Debug::LogError("<color=red>Map data not found:" + path + "</color>");
    return data;
}

void BattleMapLoader::UpdateRenderSettings(const BattleMapData& mapData) {
    using engine::RenderSettings;
    RenderSettings::SetAmbientIntensity(mapData.ambientIntensity);
    RenderSettings::SetHaloStrength(mapData.haloStrength);
    RenderSettings::SetDefaultReflectionResolution(mapData.defaultReflectionResolution);
    RenderSettings::SetDefaultReflectionMode(mapData.defaultReflectionMode);
    RenderSettings::SetReflectionBounces(mapData.reflectionBounces);
    RenderSettings::SetReflectionIntensity(mapData.reflectionIntensity);
    RenderSettings::SetCustomReflection(mapData.customReflection);
    RenderSettings::SetAmbientProbe(mapData.ambientProbe);
    // A record loaded from content has no sun, so this passes null unless one was set at run time.
    RenderSettings::SetSun(mapData.sun.get());
    RenderSettings::SetSkybox(mapData.skybox);
    RenderSettings::SetSubtractiveShadowColor(mapData.subtractiveShadowColor);
    RenderSettings::SetFlareStrength(mapData.flareStrength);
    RenderSettings::SetAmbientLight(mapData.ambientLight);
    RenderSettings::SetAmbientGroundColor(mapData.ambientGroundColor);
    RenderSettings::SetAmbientEquatorColor(mapData.ambientEquatorColor);
    RenderSettings::SetAmbientSkyColor(mapData.ambientSkyColor);
    RenderSettings::SetAmbientMode(mapData.ambientMode);
    RenderSettings::SetFogDensity(mapData.fogDensity);
    RenderSettings::SetFogColor(mapData.fogColor);
    RenderSettings::SetFogMode(mapData.fogMode);
    RenderSettings::SetFogEndDistance(mapData.fogEndDistance);
    RenderSettings::SetFogStartDistance(mapData.fogStartDistance);
    RenderSettings::SetFog(mapData.fog);
    RenderSettings::SetFlareFadeSpeed(mapData.flareFadeSpeed);
    // Comes last, so the environment is recomputed from the new skybox and ambient values and not
    // from the previous map's.
    engine::DynamicGI::UpdateEnvironment();
}

engine::Routine BattleMapLoader::LoadMapAsync(const BattleMapData* mapData,
                                              Common::IProgressCollection* progressColl,
                                              int32_t progressSegment) {
    // A refused call ends just like a finished one, so the caller cannot tell from the routine
    // that its map was not loaded.
    if (isLoading_) co_return;
    if (mapData == nullptr) {
        engine::Debug::LogError("<color=red>BattleMapLoader: no map data to load</color>");
        co_return;
    }
    // Set before the first yield, so a second call in the waiting frames is turned away. Only the
    // finished branch below and Reset clear it, so the routine has to be run to its end.
    isLoading_ = true;
    UpdateRenderSettings(*mapData);
    // Built before the first yield; the record is not read after this line and need not outlive
    // the wait. The progress collection must, as it is written on each pass.
    const std::string address = CombineScenePath(mapData->sceneName);
    co_yield nullptr;
    std::shared_ptr<engine::SceneLoadOperation> handle =
        Veltrane::ResourceManager::LoadSceneAsync(address, engine::LoadSceneMode::Additive, true, 100);
    while (true) {
        if (handle->isDone()) {
            // A failed load counts as done, so whoever waits on it finishes; it leaves no current scene.
            if (handle->failed || !handle->scene.IsValid()) {
                engine::Debug::LogError("<color=red>Map scene failed to load:" + address + "</color>");
                currSceneInst = engine::Scene();
                currScene = engine::Scene();
            } else {
                currSceneInst = handle->scene;
                currScene = handle->scene;
            }
            // Drops the objects cached from the previous scene, so the getters search the new one.
            // allLights needs no clearing here because GetAllLights rebuilds it.
            tileRoot = nullptr;
            mainLight = nullptr;
            isLoading_ = false;
            co_return;
        }
        // Scales a load progress of 0.9 to full: 0.45 is reported as 0.5 and 0.9 as 1. Nothing is
        // reported once the handle is done.
        if (progressColl != nullptr) progressColl->SetProgress(progressSegment, handle->progress() / 0.9f);
        co_yield nullptr;
    }
}

engine::Scene BattleMapLoader::GetCurrScene() { return currScene.IsValid() ? currScene : engine::Scene(); }

engine::Transform* BattleMapLoader::GetTileRoot() {
    engine::Scene scene = GetCurrScene();
    if (!scene.IsValid()) return nullptr;
    // Only a hit is cached; while the root is missing, each call searches again.
    if (!tileRoot) {
        engine::GameObject* root = FindRoot(scene, "TileRoot");
        tileRoot = root != nullptr ? root->transform() : nullptr;
    }
    return tileRoot.get();
}

engine::Light* BattleMapLoader::GetMainLight() {
    engine::Scene scene = GetCurrScene();
    if (!scene.IsValid()) return nullptr;
    if (!mainLight) {
        engine::GameObject* root = FindRoot(scene, "PlaneLight");
        // The light must sit on the root itself; lights on its children are not considered.
        mainLight = root != nullptr ? root->GetComponent<engine::Light>() : nullptr;
    }
    return mainLight.get();
}

// The result points to one shared list that the next call clears and refills, so copy it to keep
// it. Null means no scene, an empty list means a scene without such lights.
const std::vector<engine::Ptr<engine::Light>>* BattleMapLoader::GetAllLights() {
    engine::Scene scene = GetCurrScene();
    if (!scene.IsValid()) return nullptr;
    allLights.clear();
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root == nullptr || root->name() != "Light") continue;
        for (engine::Light* light : root->GetComponentsInChildren<engine::Light>())
            allLights.emplace_back(light);
    }
    return &allLights;
}

KQDayWater* BattleMapLoader::GetDayWater() {
    engine::Scene scene = GetCurrScene();
    if (!scene.IsValid()) return nullptr;
    // The first root whose name matches decides the result, even if it carries no KQDayWater
    // component.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root != nullptr && root->name().find("KQDayWater") != std::string::npos)
            return root->GetComponent<KQDayWater>();
    return nullptr;
}

void BattleMapLoader::DestroyCurrMap(bool callUnloadUnusedAssets) {
    if (!GetCurrScene().IsValid()) return;
    // The scene handle is passed by value, so the unload keeps its target whatever happens to the
    // static fields. A second call returns early, since currScene is already cleared.
    CoroutineStarter::StartCoroutine(UnloadScene(currSceneInst, callUnloadUnusedAssets));
    tileRoot = nullptr;
    mainLight = nullptr;
    currScene = engine::Scene();
}

// Unlike DestroyCurrMap, this leaves currScene and the cached objects as they are, and the caller
// has to run the returned routine.
engine::Routine BattleMapLoader::UnloadSceneAsync(bool callUnloadUnusedAssets) {
    return UnloadScene(currSceneInst, callUnloadUnusedAssets);
}

engine::Routine BattleMapLoader::UnloadScene(engine::Scene scene, bool callUnloadUnusedAssets) {
    // The handle is taken when the unload starts: a new map may be loading by the time it finishes.
    std::shared_ptr<engine::AsyncOperation> op = Veltrane::ResourceManager::UnloadSceneAsync(scene);
    while (!op->isDone()) co_yield nullptr;
    // If map B was loaded while map A was unloading, currSceneInst already names B and must not be
    // wiped by the end of A's unload.
    if (scene == currSceneInst) currSceneInst = engine::Scene();
    co_yield nullptr;
    if (callUnloadUnusedAssets) engine::Resources::UnloadUnusedAssets();
}

// The last function tells whether any static state is still held. It covers the same six fields as
// Reset, so a new static field belongs in both.
const engine::RunScope::Entry BattleMapLoader::runScope_("BattleMapLoader", &BattleMapLoader::Reset, [] {
    return currScene.IsValid() || currSceneInst.IsValid() || isLoading_ || tileRoot.Raw() != nullptr ||
           mainLight.Raw() != nullptr || !allLights.empty();
});

// Only forgets the handles; it does not unload a scene that is still loaded.
void BattleMapLoader::Reset() {
    currScene = engine::Scene();
    currSceneInst = engine::Scene();
    isLoading_ = false;
    tileRoot = nullptr;
    mainLight = nullptr;
    allLights.clear();
}
