/*
 * Replaces the running battle with objects a test controls directly. StageDouble answers the stage
 * interface from three public fields and otherwise with fixed neutral values, and UnitWithParts
 * builds a unit on real game objects with a chosen HP on each part. The fields are read at each
 * call and raise no notification, so a change shows up when the stage is next polled.
 */
#pragma once

// Doubles for the battle window's tests: the stage as the window polls it, and units with parts whose HP a
// test sets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "stage/StageControllerBase.h"

namespace hud_test {

// The stage: its state and reward source as a test sets them.
class StageDouble : public IBattleManager {
public:
    StageState state = StageState::Normal;
    RewardSource rewardSource = RewardSource::Normal;
    // Kept apart from `state`: changing one does not move the other, so a test that needs them to
    // agree has to set both.
    bool battling = true;

    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return 0; }
    // The pools and managers are null throughout this double, so it suits code that does not need
    // them.
    EffectPool* effectPool() const override { return nullptr; }
    BulletPool* bulletPool() const override { return nullptr; }
    ItemPool* itemPool() const override { return nullptr; }
    BattleUnitPool* unitPool() const override { return nullptr; }
    UnitPathManager* pathManager() const override { return nullptr; }
    BattleUnitManager* unitManager() const override { return nullptr; }
    BackgroundManager* bgManager() const override { return nullptr; }
    // The same 0 each time, so ids from this stage cannot tell two objects apart.
    int32_t GenerateObjectUniqueId() override { return 0; }
    bool IsInBattleFrustum(const engine::Vector3&) const override { return true; }
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2&) const override { return {}; }
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2&,
                                                   const engine::Vector2&) const override {
        return {};
    }
    engine::Light* GetMainLight() const override { return nullptr; }
    void HandleAnimationEvent(BattleUnit*, const std::string&) override {}
    void HandleFeedbackEffectEvent(BattleUnit*, const std::string&) override {}
    bool IsPaused() const override { return false; }
    StageState GetCurrState() const override { return state; }
    bool IsBattlingState() const override { return battling; }
    bool IsFlyingState() const override { return true; }
    // The one answer here derived from `state`. IsFlyingState stays true even while this is true.
    bool IsParkourState() const override { return state == StageState::EventInProgress; }
    bool CanMoveCamera() const override { return true; }
    bool CanSwitchTimeScale() const override { return true; }
    // The callback is dropped, so a step that waits for the end of a sprint does not happen.
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return 0.0f; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override { return nullptr; }
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override { return rewardSource; }
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }
};

// A unit of the given type with `parts` parts (children "Part0", ...) as its current step, each at
// hp of hpMax.
template <class U>
U* UnitWithParts(const char* name, int32_t parts, int64_t hp, int64_t hpMax) {
    engine::GameObject* root = engine::GameObject::Create(name);
    U* unit = root->AddComponent<U>();
    // Taken from its pool, as the battle's units are.
    unit->OnRetrieve();
    BattleUnitBase::UnitStep step;
    for (int32_t i = 0; i < parts; ++i) {
        engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(root->transform(), false);
        step.m_Entities.emplace_back(part->AddComponent<BattleEntity>());
    }
    // The step is copied into the list here, so its entities have to be added before this line.
    unit->m_UnitSteps = {step};
    // Selects the step just stored; the HP loop below relies on it, because entities() is expected
    // to yield the current step's parts.
    unit->SetStep(0);
    for (const auto& e : unit->entities()) {
        // Written last, so these values replace whatever the retrieval and the step change left.
        // Three parts with hp 40 and hpMax 100 give Part0 to Part2 at 40 of 100 each.
        e->hp = hp;
        e->hpMAX = hpMax;
    }
    return unit;
}

inline BattleEntity* PartOf(BattleUnit* unit, int32_t index) { return unit->GetEntity(index); }

}  // namespace hud_test
