#pragma once

// The battle as the scene's real managers see it until the stage controller lands: a battle double that is
// also the unit creator (real pooled units from the unit asset set) and the units' event handler (splits,
// drops, pick-up collection and the damage numbers the battle screen shows), and a running-stage double
// that hands the AIs the stage camera and the real viewport controller.

#include <algorithm>
#include <memory>
#include <string>

#include "../battle/core/BattleTestSupport.h"
#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "engine/render/Camera.h"
#include "stage/BatchFactory.h"

namespace scene_test {

class SceneBattle : public battle_test::FakeBattleManager,
                    public IBattleUnitCreator,
                    public IBattleUnitEventHandler {
public:
    using FakeBattleManager::FakeBattleManager;

    // -- the battle --
    BulletPool* bulletPool() const override { return bullets; }
    BattleUnitManager* unitManager() const override { return unitMgr; }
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

    // -- the unit creator: a pooled unit of the name, set up as the stage does --
    BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                           const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        BattleUnit* unit = units != nullptr ? units->GetByName(unitName) : nullptr;
        if (unit == nullptr) return nullptr;
        unit->Ready();
        unit->Init(model, this, objects, effectPlayer);
        unit->InitProperties(objId, nodePath, level, unitProperty);
        ++created;
        return unit;
    }
    BattleUnit* CreateUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        return CreateUnit(objId, BattleObjectNodePath::Null(), unitName, level, unitProperty);
    }
    BattleUnit* CreateLandUnit(const BattleObjectId&, const std::string&, int32_t,
                               const BattleUnitProperty&) override {
        return nullptr;
    }
    // The factory's new unit joins the battle.
    void OnUnitGenerated(int32_t, BattleUnit* unit) {
        if (objects != nullptr) objects->AddUnit(unit);
    }

    // -- the units' events --
    void OnBattleEntityHPChanged(BattleUnit* unit, BattleEntity* entity, DamageInfo info) override {
        if (unit == nullptr || unit->m_IsPlayer || entity == nullptr || info.value <= 0 || texts == nullptr)
            return;
        BattleDamageText* text = texts->GetText();
        if (text == nullptr) return;
        ++numbersShown;
        const engine::Vector3 over = entity->transform()->position();
        text->Play(over, static_cast<float>(info.value), info.isCrit, camera, [this](BattleDamageText* done) {
            ++numbersBack;
            texts->Store(done);
        });
        maxNumberGap = std::max(maxNumberGap, engine::Vector3::Distance(text->transform()->position(), over));
    }
    void OnBattleEntityDamageDodged(BattleUnit*, BattleEntity*, bool) override {}
    void OnBattleUnitRevival(BattleUnit*) override {}
    void OnBattleUnitBeginToDied(BattleUnit* unit) override {
        if (unit == nullptr || unit->m_IsPlayer) return;
        ++killed;
        if (factory != nullptr) factory->OnBattleUnitKilled(unit);
        if (itemMgr != nullptr)
            itemMgr->Drop(unit->uniqueId(), {&drop, 1}, unit->transform()->position(),
                        QVConfig::ItemDropScene::Normal);
    }
    void OnBattleEntityDestroy(BattleEntity*) override {}
    void OnItemCollided(BattleItem* item) override {
        ++collected;
        if (itemMgr != nullptr) itemMgr->RemoveItem(item);
    }
    void OnFuryTimeChanged(BattleUnit*, float) override {}

    IBattleModelProxy* model = nullptr;
    ObjManagerProxy* objects = nullptr;
    EffectPlayer* effectPlayer = nullptr;
    BulletPool* bullets = nullptr;
    BattleUnitManager* unitMgr = nullptr;
    ItemManager* itemMgr = nullptr;
    BatchFactory* factory = nullptr;
    BattleViewportController* viewport = nullptr;
    BattleTextPool* texts = nullptr;
    engine::Camera* camera = nullptr;
    // What every dying enemy drops.
    QVConfig::ItemDropBundle drop;

    int created = 0;
    int killed = 0;
    int retired = 0;
    int collected = 0;
    int numbersShown = 0;
    int numbersBack = 0;
    // The farthest a number started from the part it shows over.
    float maxNumberGap = 0.0f;
};

// The running stage as the AIs read it: its camera and the real viewport's battle area.
class SceneStage : public IRunningStageController, public IBattleViewportController {
public:
    engine::Camera* stageCamera() const override { return camera; }
    IBattleViewportController* vpController() const override {
        return const_cast<SceneStage*>(this);
    }
    engine::Vector2 CalcPlayerPosLimit(float posZ) const override { return viewport->CalcPlayerPosLimit(posZ); }
    void GetBattleTopDownLimit(float& top, float& down) const override {
        viewport->GetBattleTopDownLimit(top, down);
    }

    engine::Camera* camera = nullptr;
    BattleViewportController* viewport = nullptr;
};

}  // namespace scene_test
