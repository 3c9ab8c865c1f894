#pragma once

// The interfaces through which the battle core reaches the battle that hosts it (the stage or the hangar's
// preview) and the scene managers of that battle, the events every unit raises, and the enumerations the
// core classes share. The core never names its host; the host implements these.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/AttrCollector.h"
#include "battle/core/BattleObjectId.h"
#include "battle/core/DamageInfo.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "config/StageData.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/CameraShakeLevel.h"
#include "foundation/TapticEngine.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Light;
class Transform;
}  // namespace engine

class ActorObject;
class BackgroundManager;
class BattleBullet;
class BattleEffect;
class BattleEntity;
class BattleItem;
class BattleUnit;
class BattleUnitManager;
class BattleUnitPool;
class BulletPool;
class EffectPool;
class EmittingSystem;
class ItemPool;
class ObjBuffManager;
class PetData;
class IPlayerAircraft;
class PlayerAircraft;
struct InternalSkillData;
struct UltimateSkillData;
class UnitPathManager;
enum class RewardSource : int32_t;

// The stage's states; the core tests Normal and EventInProgress.
enum class StageState : int32_t {
    None = 0,
    Load = 1,
    LoadSegment = 2,
    Start = 3,
    StartSegment = 4,
    Ready = 5,
    Entering = 6,
    Normal = 7,
    WaveClearing = 8,
    WaveFinishing = 9,
    WaveEntering = 10,
    PrepareEventSelect = 11,
    WaitEventSelect = 12,
    TeleportToEvent = 13,
    EventInProgress = 14,
    EventFinished = 15,
    PrepareSkillSelect = 16,
    WaitSkillSelect = 17,
    WaitRevival = 18,
    ItemsCleaning = 19,
    Failed = 20,
    Victory = 21,
    Clear = 22,
};

// Shared enumerations; the numbers are stored in configuration and scene data.
enum class InternalSkillId : int32_t {
    None = 0,
    EmittingSysAttrs = 1,
    UnitBattleAttr = 2,
    SpecialBuff = 4,
    BloodSucker = 8,
    Berserker = 16,
    Phantom = 32,
    Danmaku = 64,
    Transform = 128,
};
enum class FireAnimationTrigger : int32_t { EveryBullet = 0, EveryEmitter = 1, EveryLoop = 2 };
enum class PetType : int32_t { Standard = 1, Hornet = 2 };
enum class WarningStep : int32_t { Idle = 0, Finished = 1, InWarning = 2 };

// The typed events every unit raises (listeners added and removed by target and method).
struct BattleEvents {
    using UnitEvent = engine::Event<BattleUnit*>;
    using EntityEvent = engine::Event<BattleEntity*>;
    using ItemEvent = engine::Event<BattleItem*>;
    using HPMaxChangedEvent = engine::Event<BattleUnit*, BattleEntity*>;
    using HPChangedEvent = engine::Event<BattleUnit*, BattleEntity*, DamageInfo>;
    using DamageDodgedEvent = engine::Event<BattleUnit*, BattleEntity*, bool>;
    using ShieldChangedEvent = engine::Event<BattleUnit*, BattleEntity*, int64_t>;
    using FuryTimeEvent = engine::Event<BattleUnit*, float>;
};

class IBattleUnitList {
public:
    virtual ~IBattleUnitList() = default;
    virtual void AddUnit(BattleUnit* unit) = 0;
    virtual void RemoveUnit(BattleUnit* unit) = 0;
};

// The host of one battle.
class IBattleManager : public IBattleUnitList {
public:
    // The battle core id: the key of the battle's pools and registries.
    virtual int32_t id() const = 0;
    virtual EffectPool* effectPool() const = 0;
    virtual BulletPool* bulletPool() const = 0;
    virtual ItemPool* itemPool() const = 0;
    virtual BattleUnitPool* unitPool() const = 0;
    virtual UnitPathManager* pathManager() const = 0;
    virtual BattleUnitManager* unitManager() const = 0;
    virtual BackgroundManager* bgManager() const = 0;
    // Unique within the battle, for every unit and entity; counts up from 1.
    virtual int32_t GenerateObjectUniqueId() = 0;
    virtual bool IsInBattleFrustum(const engine::Vector3& wpos) const = 0;
    virtual engine::Vector3 BattleViewportToWorldPos(const engine::Vector2& vpos) const = 0;
    virtual engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2& v1,
                                                           const engine::Vector2& v2) const = 0;
    virtual engine::Light* GetMainLight() const = 0;
    virtual void HandleAnimationEvent(BattleUnit* unit, const std::string& evtParam) = 0;
    virtual void HandleFeedbackEffectEvent(BattleUnit* unit, const std::string& evtParam) = 0;
    virtual bool IsPaused() const = 0;
    virtual StageState GetCurrState() const = 0;
    virtual bool IsBattlingState() const = 0;
    virtual bool IsFlyingState() const = 0;
    virtual bool IsParkourState() const = 0;
    virtual bool CanMoveCamera() const = 0;
    virtual bool CanSwitchTimeScale() const = 0;
    virtual void StartSprint(std::function<void()> callback) = 0;
    virtual float GetBackgroundMoveSpeed() const = 0;
    virtual engine::Transform* GetNextEndPoint(float posZ) const = 0;
    // The player's fighter; none when the battle has none.
    virtual IPlayerAircraft* player() const = 0;
    virtual ActorObject* actor() const = 0;
    virtual RewardSource currRewardSource() const = 0;
    virtual float combatPowerRatio() const = 0;
    virtual bool IsGuideStage() const = 0;
    virtual bool StageHasEvent() const = 0;
    // None when the stage has no runner event.
    virtual const std::vector<StageData::WaveConf>* eventWaveConfs() const = 0;
    virtual bool HasEnemiesAhead(float xRange, float zRange) const = 0;
};

class IBattleUnitCreator {
public:
    virtual ~IBattleUnitCreator() = default;
    virtual BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                   const std::string& unitName, int32_t level,
                                   const BattleUnitProperty& unitProperty) = 0;
    virtual BattleUnit* CreateUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                                   const BattleUnitProperty& unitProperty) = 0;
    virtual BattleUnit* CreateLandUnit(const BattleObjectId& objId, const std::string& unitName,
                                       int32_t level, const BattleUnitProperty& unitProperty) = 0;
};

// Hears the events of every live unit (the unit manager adds and removes it as listener).
class IBattleUnitEventHandler {
public:
    virtual ~IBattleUnitEventHandler() = default;
    virtual void OnBattleEntityHPChanged(BattleUnit* unit, BattleEntity* entity, DamageInfo damageInfo) = 0;
    virtual void OnBattleEntityDamageDodged(BattleUnit* unit, BattleEntity* entity, bool isPlayer) = 0;
    virtual void OnBattleUnitRevival(BattleUnit* battleUnit) = 0;
    virtual void OnBattleUnitBeginToDied(BattleUnit* unit) = 0;
    virtual void OnBattleEntityDestroy(BattleEntity* entity) = 0;
    virtual void OnItemCollided(BattleItem* battleItem) = 0;
    virtual void OnFuryTimeChanged(BattleUnit* unit, float leftTime) = 0;
};

namespace UnitData {
struct EntityLevel;
}
class BattleBuffDef;

// Read-only configuration the core needs.
class IBattleModelProxy {
public:
    virtual ~IBattleModelProxy() = default;
    // Never none: a missing row is logged by the host, which answers its shared undefined row.
    virtual const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                        const std::string& unitName) = 0;
    // None when there is no such buff.
    virtual const BattleBuffDef* GetBattleBuffDef(int32_t id) = 0;
};

// The view of a damageable part that targeting, links and refraction use.
class IBattleEntity {
public:
    virtual ~IBattleEntity() = default;
    virtual engine::Transform* entityTransform() const = 0;
    virtual engine::Vector3 position() const = 0;
    virtual engine::Vector3 positionInBattlePlane() = 0;
    virtual bool IsInBattleFrustum() = 0;
    virtual bool IsHpDepleted() const = 0;
    virtual int32_t uniqueId() const = 0;
};

class IBattleUnitManager {
public:
    virtual ~IBattleUnitManager() = default;
    virtual void AddUnit(BattleUnit* unit) = 0;
    virtual void RemoveUnit(BattleUnit* unit) = 0;
    virtual bool IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) = 0;
    virtual engine::Camera* stageCamera() const = 0;
    virtual engine::Transform* GetUnitLandRoot() const = 0;
    virtual IBattleEntity* GetClosestTarget(int32_t targetLayer, const engine::Vector3& center,
                                            float findRange, const std::vector<IBattleEntity*>* excludes) = 0;
    virtual PlayerAircraft* CurPlayer() const = 0;
    // The current player craft's transform (none without one): what units move to and look at.
    virtual engine::Transform* CurPlayerTransform() const { return nullptr; }
};

class IBulletManager {
public:
    virtual ~IBulletManager() = default;
    virtual void AddBullet(BattleBullet* bullet) = 0;
    virtual void RemoveBullet(BattleBullet* bullet) = 0;
};

class IEffectManager {
public:
    virtual ~IEffectManager() = default;
    // The effect is ticked every frame and removed once it is no longer alive.
    virtual void AddEffect(BattleEffect* effect) = 0;
    // A listed effect is cleared, unlisted and released to the effect pool; others are ignored.
    virtual void RemoveEffect(BattleEffect* effect) = 0;
    virtual engine::Transform* GetEffectLandRoot() const = 0;
};

// The per-battle object-manager facade.
class IObjManagerProxy : public IBattleUnitManager, public IBulletManager, public IEffectManager {};

// Effects, sounds and haptics of the battle.
class IEffectPlayer {
public:
    virtual ~IEffectPlayer() = default;
    virtual void CameraShake(float duration, CameraShakeLevel level) = 0;
    virtual void PlaySingleSoundByClipName(const std::string& clipName, bool isPriority) = 0;
    virtual void PlaySingleSound(const std::string& clipPath, bool isPriority) = 0;
    // The source used (the given one, or a new one without); none while sound is off.
    virtual engine::AudioSource* PlayMultipleSoundClipName(const std::string& clipName,
                                                           engine::AudioSource* audioSource) = 0;
    virtual engine::AudioSource* PlayMultipleSound(const std::string& clipPath,
                                                   engine::AudioSource* audioSource) = 0;
    virtual void DespawnMultipleAudioSource(engine::AudioSource* audioSource) = 0;
    virtual void TapticEngineImpact(Kestrum::Native::ImpactFeedback impactFeedback) = 0;
    virtual BattleEffect* PlayEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                     bool asAnchorChild) = 0;
    virtual BattleEffect* PlayEffect(const std::string& name, engine::Transform* anchor,
                                     bool asAnchorChild) = 0;
    virtual BattleEffect* PlayLandEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                         bool asAnchorChild) = 0;
    virtual BattleEffect* PlayLandEffect(const std::string& name, engine::Transform* anchor,
                                         bool asAnchorChild) = 0;
};

// What units and entities keep their attributes and buffs in.
class IBattleAttrManager {
public:
    virtual ~IBattleAttrManager() = default;
    // None until the buff managers come with their own code.
    virtual ObjBuffManager* buffManager() const = 0;
    virtual BattleAttrCollector& battleAttrColl() = 0;
    virtual EmitAttrCollector& emitAttrColl() = 0;
    virtual SpecialAttrCollector& specialAttrColl() = 0;
};

// What the battle core asks of the player's fighter, which implements it beside its unit: the main part's
// HP, its active skills and their events, and the counters the damage intake raises.
class IPlayerAircraft {
public:
    using SkillEvent = engine::Event<InternalSkillData*>;
    using UltimateSkillEvent = engine::Event<const UltimateSkillData*>;
    virtual ~IPlayerAircraft() = default;
    // The fighter as the owner of attribute sets (its unit's collectors).
    virtual IBattleAttrManager* attrManager() = 0;
    // HP max of the main part.
    virtual int64_t hpMAX() const = 0;
    // Heals the main part.
    virtual void Recover(int64_t value) = 0;
    // The first active skill whose flags hold every bit of the id; none without one.
    virtual InternalSkillData* GetActiveSkill(InternalSkillId id) = 0;
    virtual SkillEvent& onActiveSkillReleased() = 0;
    virtual SkillEvent& onActiveSkillFinished() = 0;
    virtual UltimateSkillEvent& onUltimateSkillReleased() = 0;
    // A part was destroyed by the player's damage.
    virtual void OnKillEntity() = 0;

    int32_t totalSufferHitCount = 0;  // bullet hits taken
    int64_t totalTakenDamage = 0;     // HP lost after shields
};

class IBattleBuff {
public:
    virtual ~IBattleBuff() = default;
    virtual ObjBuffManager* buffManager() const = 0;
    virtual void AddBuffs(const std::vector<int32_t>& ids, const void* sender) = 0;
};

// A unit that belongs to the player's fighter and follows its attributes.
class ISubBattleUnit {
public:
    virtual ~ISubBattleUnit() = default;
    virtual void OnOwnerHpMAXChanged() = 0;
    virtual void OnOwnerUnitAttrsChanged() = 0;
    virtual void OnOwnerEmittingPresetChanged(EmittingPartType partType) = 0;
    virtual void OnOwnerESAttrsChanged(EmittingPartType partType) = 0;
    virtual void OnOwnerSpecialAttrChanged() = 0;
    virtual void SetSubBattleUnitActive(bool active) = 0;
};

// One pet group of the player's fighter.
class IPetController : public ISubBattleUnit {
public:
    virtual void Init(PlayerAircraft* owner, const PetData* petData, const void* otherConfig) = 0;
    virtual void Ready() = 0;
    virtual void AddBattleAttr(const BattleAttr* attr, int32_t source) = 0;
    virtual void ClearBattleAttrsBySource(int32_t source) = 0;
    virtual void AddEmitAttr(const EmitAttr* attr, int32_t source) = 0;
    virtual void ClearEmitAttrsBySource(int32_t source) = 0;
    virtual void AddSpecialAttr(const SpecialAttr* attr, int32_t source) = 0;
    virtual void ClearSpecialAttrsBySource(int32_t source) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void SetShooting(bool value) = 0;
    virtual void SetState(int32_t newState) = 0;  // a BattleUnit::State
    virtual void RenewPets() = 0;
    virtual void ForceDestroy() = 0;
    virtual void Clear() = 0;
    virtual bool isDestroying() const = 0;
    virtual int32_t uniqueId() const = 0;
    virtual bool HasPets() const = 0;
};
