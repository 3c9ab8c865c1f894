#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace Common {
class IProgressCollection;
}
namespace engine {
class Light;
class Transform;
}  // namespace engine
class BattleMapData;
class KQDayWater;

// Loads a battle map's scene additively beside the battle scene, applies its lighting, finds the scene's
// tile root, lights and water for the map manager, and unloads the scene again. Only one map scene is
// current at a time. Main thread only.
class BattleMapLoader {
public:
    // A map's scene is at "StageScenes/" + its name. The catalog keeps one asset per address, so the map's
    // record sits beside it at "StageScenes/" + name + "_MapData".
    static std::string CombineScenePath(std::string_view sceneName);
    static std::string CombineMapDataPath(std::string_view sceneName);
    // The map record of a scene name through the resource layer; none, after a red line, when missing.
    static BattleMapData* LoadMapData(std::string_view sceneName);
    // Writes every lighting value of the record into the engine's render settings, then asks for the
    // environment lighting to be recomputed.
    static void UpdateRenderSettings(const BattleMapData& mapData);
    // Loads "StageScenes/" + the record's scene; ends at once, loading nothing, while another load runs.
    // A load that fails is logged and ends with no current scene. The progress segment gets the load's
    // fraction over 0.9 while it runs.
    static engine::Routine LoadMapAsync(const BattleMapData* mapData,
                                        Common::IProgressCollection* progressColl, int32_t progressSegment);
    // The current map scene; an invalid scene when there is none.
    static engine::Scene GetCurrScene();
    // The first root of the current scene named exactly "TileRoot", cached; none without a scene.
    static engine::Transform* GetTileRoot();
    // The light of the first root named exactly "PlaneLight", cached; none without a scene.
    static engine::Light* GetMainLight();
    // Every light in and below the roots named exactly "Light", gathered again on each call; none without
    // a scene.
    static const std::vector<engine::Ptr<engine::Light>>* GetAllLights();
    // The water of the first root whose name contains "KQDayWater"; not cached.
    static KQDayWater* GetDayWater();
    // Forgets the current scene and its cached objects at once and unloads it in the background.
    static void DestroyCurrMap(bool callUnloadUnusedAssets);
    static engine::Routine UnloadSceneAsync(bool callUnloadUnusedAssets);

    static bool isLoading() { return isLoading_; }
    // Back to the state of a fresh process; the run's end calls it.
    static void Reset();

private:
    static engine::Routine UnloadScene(engine::Scene scene, bool callUnloadUnusedAssets);

    static inline engine::Scene currScene;
    // The load's handle of the scene, needed to unload it.
    static inline engine::Scene currSceneInst;
    static inline bool isLoading_ = false;
    static inline engine::Ptr<engine::Transform> tileRoot;
    static inline engine::Ptr<engine::Light> mainLight;
    static inline std::vector<engine::Ptr<engine::Light>> allLights;
    static const engine::RunScope::Entry runScope_;
};
