#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/EmitterParams.h"
#include "battle/core/MulticoreMono.h"
#include "config/EmitAttr.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RunScope.h"
#include "engine/render/AnimationClip.h"

namespace engine {
class Animation;
}  // namespace engine

class BattleBullet;
class BattleBulletBase;
class BattleUnit;
class Emitter;
class EmittingUpdater;

enum class UpdateStep : int32_t {
    StartDelay = 0,
    StartShot = 1,
    WaitDelay = 2,
    UpdateIndex = 3,
    FinishShot = 4
};

// A bullet pattern: emitter parameter sets in a queue, each followed by a pause. Loaded by address from
// "DanmakuData/<name>" (a "data" entry of the catalog with record "EmittingSystemPreset"); its members are
// the fields below by name. Other screens read `bulletNumPerSec` and `atkAddition` off a loaded preset.
class EmittingSystemPreset : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "EmittingSystemPreset"; }
    std::string_view GetTypeName() const override { return "EmittingSystemPreset"; }
    static constexpr const char* kAddressPrefix = "DanmakuData/";

    float m_atkAddition = 1.0f;
    float m_startDelay = 0.0f;  // negative counts as 0
    AXIS m_axisMove = AXIS::X_AND_Z;
    bool m_inheritAngle = false;
    FireEffect m_fireEffect;
    bool m_loop = true;
    bool m_atRandom = false;
    bool m_useEmitterAnimation = false;
    std::shared_ptr<engine::AnimationClip> m_emitterAnimationClip;
    std::vector<EmitterQueue> m_emitterQueues;

    // Bullets a second the pattern fires (the attack frequency shown for equipment); 0 without entries.
    float bulletNumPerSec() const;
    // The bullet templates of the entries in queue order (or their names), for preloading.
    void GetUsedBulletPrefabs(std::vector<std::string>& coll) const;
    void GetUsedBulletPrefabs(std::vector<engine::GameObject*>& coll) const;
    void GetUsedEffectPrefabs(std::vector<std::string>& coll) const;
    void GetUsedEffectPrefabs(std::vector<engine::GameObject*>& coll) const;

    BOOST_DESCRIBE_CLASS(EmittingSystemPreset, (engine::ScriptableObject),
                         (m_atkAddition, m_startDelay, m_axisMove, m_inheritAngle, m_fireEffect, m_loop,
                          m_atRandom, m_useEmitterAnimation, m_emitterAnimationClip, m_emitterQueues),
                         (), ())
};

// Plays one pattern for one damageable part (or a blast bullet): one emitter per queue entry, run by a
// small step machine (start delay, fire the current entry, wait its after-delay, pick the next, finish or
// loop), with the owner's emit attributes turned into the buffed numbers the emitters use.
class EmittingSystem : public engine::MonoBehaviour,
                       public IEntityEmittingSystem,
                       public engine::IAnimatedProperties {
    ENGINE_COMPONENT_DECLARED(EmittingSystem)
public:
    bool m_manualShot = false;
    bool m_useInherentEmitAttr = false;
    EmitAttr m_inherentEmitAttr;
    engine::Ptr<EmittingSystemPreset> m_preset;
    engine::Event<> m_shotRoutineFinishedCallbackEvents;
    int32_t selfIndex = 0;
    bool shootingEnabled = true;
    bool fireAnimFlag = true;
    bool shotTrigger = false;
    bool lastShotTrigger = false;

    // IEntityEmittingSystem
    void SetSelfIndex(int32_t index) override { selfIndex = index; }
    void Init(BattleUnit* ownerUnit, BattleEntity* entity) override { Init(ownerUnit, entity, nullptr); }
    const EmitAttr* inherentEmitAttr() const override {
        return m_useInherentEmitAttr ? &m_inherentEmitAttr : nullptr;
    }
    void StopShotRoutine() override;
    void StartShotRoutine() override;
    bool shooting() const override { return m_shooting; }
    void SetShootingEnabled(bool value) override { shootingEnabled = value; }
    bool manualShot() const override { return m_manualShot; }

    void Init(BattleUnit* unit, BattleEntity* entity, BattleBullet* ownerBullet);
    // Makes the emitters of a system not yet set up, held back until its first set-up takes them, so a
    // part that joins the battle later (a unit's next step) makes none then.
    void PrepareEmitters();
    void StartShotRoutine(float startDelay);
    void ResetShotRoutine();
    void PauseShotRoutine();
    void SetPreset(EmittingSystemPreset* newPreset);
    void Clear();
    void FinishedAllShot();
    void UpdateShot(float deltaTime);
    void UpdateAllEmitters(float deltaTime);
    int32_t GetIndex() const { return selfIndex; }
    // The owner's combined sets for this slot; none without an owner entity.
    const EmitAttr* GetEmitAttr() const;
    const BattleAttr* GetBattleAttr() const;

    float BuffedBulletSpeedDelta(float speed) const;
    int32_t BuffedBulletNum(int32_t num) const;
    int32_t BuffedBulletWayNum(int32_t num) const;
    float BuffedBetweenDelay(float delay) const;
    float BuffedEmitterDelay(float delay) const;
    float BuffedBulletLifeValue(float value) const;
    float BuffedFireEffectDur(float value) const;
    int32_t BuffedBulletPrefabIndex() const;
    float GetLockingDistance() const;

    void OnFire(Emitter* emitter);
    void OnFireWarning(Emitter* emitter);
    void OnFireWarningFinish(Emitter* emitter);
    void OnFireReleaseFinish(Emitter* emitter);
    void OnPlayFireAnimation(Emitter* emitter);
    void TryPlayFireAnimation(Emitter* emitter, float timeLeftOfShot, FireAnimationTrigger trigger);
    IBattleEntity* GetHomingTarget(const BattleBulletBase* bullet) const;
    IBattleEntity* GetLockTarget(LockTargetPattern lockPattern);
    void SetBulletProperties(BattleBullet* bullet);
    std::shared_ptr<Emitter> GenerateEmitter(const EmitterParams::Param& param);
    // Writes a bullet lifetime into an entry of the preset and into the live emitter made from that entry,
    // which shoots with its own copy of it. Nothing for an entry the preset does not have.
    void SetEntryLifetime(size_t entry, float seconds);
    static int32_t NextEmitterId() { return ++lastEmitterId; }
    // After the engine applies animated properties: a rise of `shotTrigger` restarts a running owner's
    // routine.
    void OnDidApplyAnimationProperties() override;
    // The animated `shotTrigger`.
    bool SetAnimatedProperty(std::string_view property, float value) override;

    // The attack multiplier of this pattern's bullets (1 without a preset).
    float atkAddition() const { return m_preset ? m_preset->m_atkAddition : 1.0f; }
    bool inited() const { return m_inited; }
    UpdateStep updateStep() const { return m_updateStep; }
    int32_t nowIndex() const { return m_nowIndex; }
    int32_t nextIndex() const { return m_nextIndex; }
    BattleUnit* ownerUnit() const;
    BattleEntity* ownerEntity() const { return m_ownerEntity.get(); }
    BattleBullet* ownerBullet() const { return m_ownerBullet.get(); }
    int32_t ownerCoreId() const;
    bool isPlayer() const;
    bool useBulletSpeedOffset() const { return false; }
    EmittingSystemPreset* preset() const { return m_preset.get(); }
    AXIS axisMove() const { return m_preset ? m_preset->m_axisMove : AXIS::X_AND_Z; }
    bool inheritAngle() const { return m_preset && m_preset->m_inheritAngle; }
    const std::vector<std::shared_ptr<Emitter>>& emitters() const { return m_emitterObjList; }
    Emitter* nowEmitter() const;

    BOOST_DESCRIBE_CLASS(EmittingSystem, (engine::MonoBehaviour),
                         (m_manualShot, m_useInherentEmitAttr, m_inherentEmitAttr, m_preset, shotTrigger), (),
                         ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitEmitters();
    int32_t NextIndex();
    EmittingUpdater* Updater() const;
    float WarningTimePoint(const Emitter* emitter) const;
    float FireAnimTimePoint() const;

    static inline int32_t lastEmitterId = 0;
    static const engine::RunScope::Entry runScope_;

    bool m_inited = false;
    bool m_shooting = false;
    UpdateStep m_updateStep = UpdateStep::StartDelay;
    int32_t m_nowIndex = 0;
    int32_t m_nextIndex = 0;
    float m_BuffedAfterDelay = 0.0f;
    float m_delayTimer = 0.0f;
    engine::Ptr<engine::Animation> emitterAnimation;
    std::vector<int32_t> m_randomIndices;
    std::vector<std::shared_ptr<Emitter>> m_emitterObjList;
    std::vector<std::shared_ptr<Emitter>> spareEmitters_;  // kept for its room between set-ups
    std::vector<std::shared_ptr<Emitter>> preparedEmitters_;
    engine::Ptr<BattleUnit> m_ownerUnit;
    engine::Ptr<BattleEntity> m_ownerEntity;
    engine::Ptr<BattleBullet> m_ownerBullet;
    std::vector<IBattleEntity*> lockingExcludes;
};

// The battle's emitting systems that may shoot, stepped once a frame by the shot timer (last added first).
class EmittingUpdater : public MulticoreMono<EmittingUpdater> {
    ENGINE_COMPONENT_DECLARED(EmittingUpdater)
public:
    bool m_PrecisionAim = false;
    IBattleEntity* player = nullptr;  // the player's current part, set by the stage

    EmittingUpdater() { m_emittingSysList.reserve(2048); }
    void AddShot(EmittingSystem* system);
    void RemoveShot(EmittingSystem* system);
    void UpdateShots(float deltaTime);
    void SetPause(bool value) { isPause = value; }
    // Forgets the player and the homing enemy.
    void Clear() {
        player = nullptr;
        m_HomingEnemy = nullptr;
    }
    bool precisionAim() const { return m_PrecisionAim; }
    IBattleEntity* GetHomingEnemy() const { return m_HomingEnemy; }
    void SetHomingEnemy(IBattleEntity* enemy) { m_HomingEnemy = enemy; }
    int32_t activeEmittingSysCount() const { return static_cast<int32_t>(m_emittingSysList.size()); }
    const std::vector<engine::Ptr<EmittingSystem>>& emittingSysList() const { return m_emittingSysList; }

    BOOST_DESCRIBE_CLASS(EmittingUpdater, (engine::MonoBehaviour), (m_PrecisionAim), (), ())

private:
    std::vector<engine::Ptr<EmittingSystem>> m_emittingSysList;
    using SystemSet = std::unordered_set<const EmittingSystem*>;
    SystemSet m_emittingSysHashSet;
    // The set's nodes of systems taken out, for the next systems added (a step change swaps parts).
    std::vector<SystemSet::node_type> spareSetNodes_;
    void ForgetShot(const EmittingSystem* system);

public:
    // Room for n more systems to be added on top of those listed now, made ahead of their adding.
    void ReserveShots(size_t n);

private:
    IBattleEntity* m_HomingEnemy = nullptr;
    bool isPause = false;
};
