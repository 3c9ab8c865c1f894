#pragma once

// The stage's part in a battle scene test: the unit creator the batch factory spawns through (pooled units
// of the battle's unit pool, set up as the stage sets them up) and the handler of the units' events, doing
// what the battle and its screen do with them: a dying enemy is offered to the factory (a virus splits) and
// drops its pick-ups, a touched pick-up is collected, and a hit on an enemy part shows a damage number over
// it from the damage numbers' pool, stored back when it ends.

#include <algorithm>
#include <string>

#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "stage/BatchFactory.h"

namespace scene_test {

class SceneUnits : public IBattleUnitCreator, public IBattleUnitEventHandler {
public:
    explicit SceneUnits(IBattleManager* battle) : battle_(battle) {}

    BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                           const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        BattleUnitPool* pool = battle_ != nullptr ? battle_->unitPool() : nullptr;
        BattleUnit* unit = pool != nullptr ? pool->GetByName(unitName) : nullptr;
        if (unit == nullptr) return nullptr;
        unit->Ready();
        unit->Init(model, battle_, objects, effectPlayer);
        unit->InitProperties(objId, nodePath, level, unitProperty);
        ++spawned;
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
        if (items != nullptr)
            items->Drop(unit->uniqueId(), {&drop, 1}, unit->transform()->position(),
                        QVConfig::ItemDropScene::Normal);
    }
    void OnBattleEntityDestroy(BattleEntity*) override {}
    void OnItemCollided(BattleItem* item) override {
        ++collected;
        if (items != nullptr) items->RemoveItem(item);
    }
    void OnFuryTimeChanged(BattleUnit*, float) override {}

    IBattleModelProxy* model = nullptr;
    ObjManagerProxy* objects = nullptr;
    EffectPlayer* effectPlayer = nullptr;
    ItemManager* items = nullptr;
    BatchFactory* factory = nullptr;
    BattleTextPool* texts = nullptr;
    engine::Camera* camera = nullptr;
    // What every dying enemy drops.
    QVConfig::ItemDropBundle drop;

    int32_t spawned = 0;
    int32_t killed = 0;
    int32_t collected = 0;
    int32_t numbersShown = 0;
    int32_t numbersBack = 0;
    // The farthest a number started from the part it shows over.
    float maxNumberGap = 0.0f;

private:
    IBattleManager* battle_;
};

}  // namespace scene_test
