#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/MulticoreMono.h"
#include "engine/render/Camera.h"

// The per-battle object-manager facade that units, bullets and effects hold: unit, effect and bullet
// requests go to the battle's unit, effect and bullet managers; it answers the stage camera itself. The
// stage makes one per battle framework and registers it under the battle id. A request to a manager that
// is not set does nothing and answers none (false for the on-screen test).
class ObjManagerProxy : public MulticoreObject<ObjManagerProxy>, public IObjManagerProxy {
public:
    void Init(BattleUnitManager* unitMgr, BulletManager* bulletMgr, EffectManager* effectMgr,
              engine::Camera* stageCamera);

    BattleUnitManager* unitMgr() const { return unitMgr_.get(); }
    BulletManager* bulletMgr() const { return bulletMgr_.get(); }
    EffectManager* effectMgr() const { return effectMgr_.get(); }

    // IBattleUnitManager
    void AddUnit(BattleUnit* unit) override;
    void RemoveUnit(BattleUnit* unit) override;
    bool IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) override;
    engine::Camera* stageCamera() const override { return mainCamera_.get(); }
    engine::Transform* GetUnitLandRoot() const override;
    IBattleEntity* GetClosestTarget(int32_t targetLayer, const engine::Vector3& center, float findRange,
                                    const std::vector<IBattleEntity*>* excludes) override;
    PlayerAircraft* CurPlayer() const override;
    engine::Transform* CurPlayerTransform() const override;
    // IEffectManager
    void AddEffect(BattleEffect* effect) override;
    void RemoveEffect(BattleEffect* effect) override;
    engine::Transform* GetEffectLandRoot() const override;
    // IBulletManager: bullets register themselves with the bullet updater.
    void AddBullet(BattleBullet*) override {}
    void RemoveBullet(BattleBullet* bullet) override;

private:
    engine::Ptr<BattleUnitManager> unitMgr_;
    engine::Ptr<BulletManager> bulletMgr_;
    engine::Ptr<EffectManager> effectMgr_;
    engine::Ptr<engine::Camera> mainCamera_;
};
