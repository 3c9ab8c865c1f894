// The map's scenery and the parkour course queries.

#include "battle/actors/BackgroundManager.h"

void BackgroundManager::SetEntranceEvnActive(bool) {}
void BackgroundManager::EntranceEvnExit() {}
void BackgroundManager::ResetEntranceEvn() {}
void BackgroundManager::SetSurpriseEvnActive(bool) {}
void BackgroundManager::SetSurpriseEvnPos(float) {}
void BackgroundManager::SetPortalEvnActive(bool) {}
void BackgroundManager::SetPortalEvnPosition(float, float) {}
void BackgroundManager::SetGuideAircraftEvnActive(bool) {}
void BackgroundManager::UpdateGuideAircraftGo(float) {}
void BackgroundManager::UpdateGuideAircraftPosition(const engine::Vector3&) {}
void BackgroundManager::SetBossEvnActive(const std::string&, bool) {}
void BackgroundManager::SetBossEvnPos(float) {}
void BackgroundManager::BossEvnEnter() {}
void BackgroundManager::BossEvnChangeToFast() {}
void BackgroundManager::BossEvnExit() {}
bool BackgroundManager::IsBossEvnActive() const { return false; }
void BackgroundManager::ResetBossEvnAnimation(const std::string&) {}
engine::Vector3 BackgroundManager::ParkourTerminalPos() const { return {}; }
engine::Vector3 BackgroundManager::ParkourPortalPos() const { return {}; }
engine::Vector3 BackgroundManager::UpstairsPos() const { return {}; }
engine::Transform* BackgroundManager::ParkourTerminal() const { return nullptr; }
void BackgroundManager::SetCurParkourSceneBGDis(float) {}
void BackgroundManager::ResetCurParkourSceneBGDis(float) {}
void BackgroundManager::ResetInteractiveParkourTile() {}
void BackgroundManager::UpdateSceneryExits() {}
void BackgroundManager::FollowSceneryAnchors() {}
void BackgroundManager::ClearScenery() {}
void BackgroundManager::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) {}
