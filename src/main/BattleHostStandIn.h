/*
 * Answers the battle host interface with fixed values and borrowed pointers, so that battle
 * objects can run without a stage behind them. The unit and bullet pools come in through the
 * constructor, the unit manager, item pool and path manager through setters, and the effect pool
 * is looked up by battle id when it is asked for. The state queries describe a normal battle in
 * flight, while notifications and sprint requests are dropped. The only state it changes by itself
 * is the counter behind the object ids.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "battle/core/EffectPool.h"
#include "battle/core/MulticoreMono.h"

namespace arclane {

// The least of a battle host: the whole field is in view, nothing is paused, there is no player of its
// own; its effect pool is the one registered under the battle id, its other pools, path and unit managers
// what it is given.
class BattleHostStandIn : public IBattleManager {
public:
    // The pointers are borrowed and not deleted here, so they must stay valid for as long as this
    // object hands them out. Without the third argument bulletPool() answers null.
    BattleHostStandIn(int32_t battleId, BattleUnitPool* units, BulletPool* bullets = nullptr)
        : battleId_(battleId), units_(units), bullets_(bullets) {}
    // Until its setter has run, each of these three answers null, so set them before stepping
    // anything that reads them.
    void SetUnitManager(BattleUnitManager* manager) { unitManager_ = manager; }
    void SetItemPool(ItemPool* items) { items_ = items; }
    void SetPathManager(UnitPathManager* paths) { paths_ = paths; }
    // Nothing is recorded or passed on to unitManager_, so a unit joins that manager's list only
    // if other code puts it there.
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}
    int32_t id() const override { return battleId_; }
    EffectPool* effectPool() const override {
        // Has is asked first, so an id without a registered pool gives null and does not reach
        // Instance. The lookup runs on each call, so a pool registered after construction is still
        // found.
        return MulticoreMono<EffectPool>::Has(battleId_) ? MulticoreMono<EffectPool>::Instance(battleId_)
                                                         : nullptr;
    }
    BulletPool* bulletPool() const override { return bullets_; }
    ItemPool* itemPool() const override { return items_; }
    BattleUnitPool* unitPool() const override { return units_; }
    UnitPathManager* pathManager() const override { return paths_; }
    BattleUnitManager* unitManager() const override { return unitManager_; }
    BackgroundManager* bgManager() const override { return nullptr; }
    // The increment comes first, so the ids run 1, 2, 3. The sequence belongs to this object, so
    // two hosts hand out the same ids.
    int32_t GenerateObjectUniqueId() override { return ++counter_; }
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
    StageState GetCurrState() const override { return StageState::Normal; }
    bool IsBattlingState() const override { return true; }
    bool IsFlyingState() const override { return true; }
    bool IsParkourState() const override { return false; }
    bool CanMoveCamera() const override { return false; }
    bool CanSwitchTimeScale() const override { return false; }
    // The callback is neither kept nor called, so whatever a caller hangs on it does not take
    // place.
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return 0.0f; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override { return nullptr; }
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override { return static_cast<RewardSource>(0); }
    // A ratio of 1 leaves a value multiplied by it unchanged.
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }

private:
    int32_t battleId_;
    BattleUnitPool* units_;
    BulletPool* bullets_;
    BattleUnitManager* unitManager_ = nullptr;
    ItemPool* items_ = nullptr;
    UnitPathManager* paths_ = nullptr;
    int32_t counter_ = 0;
};

}  // namespace arclane
