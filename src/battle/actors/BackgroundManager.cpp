#include "battle/actors/BackgroundManager.h"

#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"

std::string BackgroundManager::CombineMapPath(std::string_view sceneName) {
    return BattleMapLoader::CombineMapDataPath(sceneName);
}

std::string BackgroundManager::CombineEnvEffectPath(std::string_view name) {
    return std::string(kEnvEffectRoot) + std::string(name);
}

void BackgroundManager::Awake() {}
void BackgroundManager::OnDestroy() {}
void BackgroundManager::Update() {}

engine::Routine BackgroundManager::InitAsync(IBattleManager* manager, MapSettings mapSettings,
                                             Common::IProgressCollection*, int32_t) {
    battleManager = manager;
    settings = std::move(mapSettings);
    co_return;
}

void BackgroundManager::SetBattlePlane(engine::Camera* camera, const engine::Plane& plane) {
    stageCamera = camera;
    battlePlane = plane;
}

void BackgroundManager::InitTiles(float, float) {}
void BackgroundManager::UpdateState(float, const engine::Vector3&) {}
void BackgroundManager::Clear() {}
void BackgroundManager::SetInParkourTile(bool, const StageData::WaveConf*) {}
bool BackgroundManager::UseBossSpecialTile() { return false; }
float BackgroundManager::GetFirstBossTilePosZ() const { return 0.0f; }
engine::Vector3 BackgroundManager::ParkourTileStartPos() const { return {}; }
void BackgroundManager::SetMileage(float) {}
void BackgroundManager::ActiveTiles(bool) {}
void BackgroundManager::ReleaseTile(BackgroundTile*) {}
void BackgroundManager::OnWaveInfoChange(const StageData::WaveConf&) {}

void RegisterMapTypes() {
    engine::RegisterComponentType<BackgroundManager>();
    engine::DataAssetTypes::Register<BattleMapData>();
}
