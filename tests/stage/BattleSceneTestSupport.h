#pragma once

// The battle as the scene's real managers see it until the stage controller lands: a battle double over the
// real viewport, and a running-stage double that hands the AIs the stage camera and that viewport. The unit
// creator and the units' event handler are SceneUnits.

#include "../battle/core/BattleTestSupport.h"
#include "SceneUnits.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BulletPool.h"
#include "engine/render/Camera.h"

namespace scene_test {

// The battle: the real viewport answers its battle-area questions; its pools and unit manager are the
// scene's.
class SceneBattle : public battle_test::FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;

    BulletPool* bulletPool() const override { return bullets; }
    BattleUnitManager* unitManager() const override { return unitMgr; }
    // The units the unit manager told the stage to forget.
    void RemoveUnit(BattleUnit*) override { ++retired; }
    bool IsInBattleFrustum(const engine::Vector3& p) const override {
        return viewport == nullptr || viewport->IsInBattleFrustum(p);
    }
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2& v) const override {
        return viewport != nullptr ? viewport->BattleViewportToWorldPos(v) : engine::Vector3::zero();
    }
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2& a,
                                                   const engine::Vector2& b) const override {
        return viewport != nullptr ? viewport->RandomBattleViewportToWorldPos(a, b) : engine::Vector3::zero();
    }

    BulletPool* bullets = nullptr;
    BattleUnitManager* unitMgr = nullptr;
    BattleViewportController* viewport = nullptr;
    int retired = 0;
};

// The running stage as the AIs read it: its camera and the real viewport's battle area.
class SceneStage : public IRunningStageController, public IBattleViewportController {
public:
    engine::Camera* stageCamera() const override { return camera; }
    IBattleViewportController* vpController() const override { return const_cast<SceneStage*>(this); }
    engine::Vector2 CalcPlayerPosLimit(float posZ) const override {
        return viewport->CalcPlayerPosLimit(posZ);
    }
    void GetBattleTopDownLimit(float& top, float& down) const override {
        viewport->GetBattleTopDownLimit(top, down);
    }

    engine::Camera* camera = nullptr;
    BattleViewportController* viewport = nullptr;
};

}  // namespace scene_test
