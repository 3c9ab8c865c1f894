#pragma once

// The battle's host (the stage side of IBattleManager) as tests and benchmarks set it, and units with parts
// whose HP they set. It includes only the program's headers, so a benchmark can use it too.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testsupport {

// A host in a flying battle: its pools, fighter, state and reward source are what the test sets; object
// ids count up from 1.
class BattleManagerDouble : public IBattleManager {
public:
    explicit BattleManagerDouble(int32_t battleId = 0) : battleId_(battleId) {}
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return battleId_; }
    EffectPool* effectPool() const override { return effects; }
    BulletPool* bulletPool() const override { return nullptr; }
    ItemPool* itemPool() const override { return items; }
    BattleUnitPool* unitPool() const override { return units; }
    UnitPathManager* pathManager() const override { return nullptr; }
    BattleUnitManager* unitManager() const override { return nullptr; }
    BackgroundManager* bgManager() const override { return nullptr; }
    int32_t GenerateObjectUniqueId() override { return ++uniqueCounter; }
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
    bool IsParkourState() const override { return state == StageState::EventInProgress; }
    bool CanMoveCamera() const override { return true; }
    bool CanSwitchTimeScale() const override { return true; }
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return 0.0f; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override { return fighter; }
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override { return rewardSource; }
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }

    EffectPool* effects = nullptr;
    ItemPool* items = nullptr;
    BattleUnitPool* units = nullptr;
    IPlayerAircraft* fighter = nullptr;
    int32_t uniqueCounter = 0;
    StageState state = StageState::Normal;
    // The stage's first source, the battle's level-up.
    RewardSource rewardSource = static_cast<RewardSource>(0);
    bool battling = true;

private:
    int32_t battleId_;
};

// A unit of the given type at `at` with `parts` parts (children "Part0", ...) as its current step, each
// `spacing` further along x and at hp of hpMax.
template <class U>
U* UnitWithParts(const std::string& name, int32_t parts, int64_t hp, int64_t hpMax, const engine::Vector3& at = {},
                 float spacing = 0.0f) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    U* unit = root->AddComponent<U>();
    // Taken from its pool, as the battle's units are.
    unit->OnRetrieve();
    BattleUnitBase::UnitStep step;
    for (int32_t i = 0; i < parts; ++i) {
        engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(root->transform(), false);
        part->transform()->SetLocalPosition(engine::Vector3(spacing * static_cast<float>(i), 0.0f, 0.0f));
        step.m_Entities.emplace_back(part->AddComponent<BattleEntity>());
    }
    unit->m_UnitSteps = {step};
    unit->SetStep(0);
    for (const auto& e : unit->entities()) {
        e->hp = hp;
        e->hpMAX = hpMax;
    }
    return unit;
}

}  // namespace testsupport
