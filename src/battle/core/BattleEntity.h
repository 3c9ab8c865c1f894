#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/AttrCollector.h"
#include "battle/core/BattleAction.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleObjectId.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/DamageInfo.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SpecialAttr.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/AnimationClip.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class BattleEffect;
class Emitter;
class EmittingSystem;
class EmittingSystemPreset;
class IPlayerAircraft;

// A part's key within its unit: the unit step and the part's index in it.
struct BattleEntityId {
    int32_t s = -1;
    int32_t e = -1;

    BattleEntityId() = default;
    BattleEntityId(int32_t s_, int32_t e_) : s(s_), e(e_) {}
    static BattleEntityId Null() { return {}; }
    bool Equals(const BattleEntityId& o) const { return s == o.s && e == o.e; }
    friend bool operator==(const BattleEntityId& a, const BattleEntityId& b) { return a.Equals(b); }
    std::string ToString() const;
};

// Equality and the 32-bit wrapping hash s*100 + e.
struct BattleEntityIdComparer {
    static int32_t GetHashCode(const BattleEntityId& id);
    size_t operator()(const BattleEntityId& id) const {
        return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(id)));
    }
    bool operator()(const BattleEntityId& a, const BattleEntityId& b) const { return a.Equals(b); }
};

// What a part asks of the gun in one of its slots. The emitting systems implement it; a slot may be empty.
class IEntityEmittingSystem {
public:
    virtual ~IEntityEmittingSystem() = default;
    virtual void SetSelfIndex(int32_t index) = 0;
    virtual void Init(BattleUnit* ownerUnit, BattleEntity* entity) = 0;
    // The system's own emit attributes when it uses them, else none.
    virtual const EmitAttr* inherentEmitAttr() const = 0;
    virtual void StopShotRoutine() = 0;
    virtual void StartShotRoutine() = 0;
    // Whether the shot routine runs.
    virtual bool shooting() const = 0;
    virtual void SetShootingEnabled(bool value) = 0;
    // A system fired by hand only.
    virtual bool manualShot() const = 0;
};

// The designer's settings of a part, set in the unit's object template.
class BattleEntityBase : public engine::MonoBehaviour {
public:
    int32_t m_PropertyId = 0;  // key of the entity level rows
    bool m_AutoFire = false;
    bool m_Crashable = false;
    engine::Ptr<engine::Transform> m_HpBarAnchor;
    bool m_SelfDestruct = false;
    float m_SelfDestructDuration = 2.0f;
    bool m_LookAtPlayer = false;
    float m_LookAtSpeed = 60.0f;
    engine::Ptr<engine::Transform> m_LookAtRotateTarget;
    // The guns by slot: components that implement IEntityEmittingSystem, or empty slots.
    std::vector<engine::Ptr<engine::MonoBehaviour>> m_EmittingSysList;
    std::vector<int32_t> initialBuffids;
    BeAttackedEffect m_BeAttackedEffect;  // the part's hit flash
    BattleAction m_DestroyAction;         // played when the part is destroyed

    int32_t propertyId() const { return m_PropertyId; }
    bool crashable() const { return m_Crashable; }
    bool selfDestruct() const { return m_SelfDestruct; }
    float selfDestructDuration() const { return m_SelfDestructDuration; }
    bool lookAtPlayer() const { return m_LookAtPlayer; }
    engine::Transform* hpBarAnchor() const { return m_HpBarAnchor.get(); }

    BOOST_DESCRIBE_CLASS(BattleEntityBase, (engine::MonoBehaviour),
                         (m_PropertyId, m_AutoFire, m_Crashable, m_HpBarAnchor, m_SelfDestruct,
                          m_SelfDestructDuration, m_LookAtPlayer, m_LookAtSpeed, m_LookAtRotateTarget,
                          m_EmittingSysList, initialBuffids, m_BeAttackedEffect, m_DestroyAction),
                         (), ())
};

// A bullet that keeps hurting a part while it touches it.
struct DotItem {
    engine::Ptr<BattleBullet> bullet;
    engine::Ptr<engine::Collider> collider;
    float cooldown = 0.0f;
};

// One damageable part of a unit: its HP, HP max and shield in 64 bits, its colliders mapped onto the
// battle plane, and its attributes combined from its unit's and its own collectors.
class BattleEntity : public BattleEntityBase,
                     public IBattleEntity,
                     public IBattleAttrManager,
                     public engine::IAnimatedProperties {
public:
    static constexpr std::string_view StaticTypeName() { return "BattleEntity"; }
    std::string_view GetTypeName() const override { return "BattleEntity"; }
    std::unique_ptr<engine::Component> CloneComponent() const override;
    // The described references, and the gun slots, which are a list of references.
    void RemapReferences(const engine::ObjectRemap& map) override;

    BattleEntity();
    ~BattleEntity() override;

    // Life cycle (driven by the owner unit).
    void InitProperties(BattleUnit* ownerUnit, const BattleObjectId& objId);
    // Makes ahead what a part's first set-up would make (its slots' stores, its emitters, room for its
    // listeners), held back until that set-up, so a part joining in a later step allocates nothing then.
    void PrepareFirstSetUp();
    void Ready();
    void Clear();
    void UpdateState(float deltaTime);

    // Seams of the owner unit; none without an owner.
    BattleUnit* ownerUnit() const;
    IBattleManager* battleManager() const;
    IObjManagerProxy* objManagerProxy() const;
    IBattleModelProxy* modelProxy() const;
    IEffectPlayer* effectPlayer() const;
    int32_t unitBranch() const;

    // IBattleEntity
    engine::Transform* entityTransform() const override { return transform(); }
    engine::Vector3 position() const override;
    engine::Vector3 positionInBattlePlane() override;
    bool IsInBattleFrustum() override;
    bool IsHpDepleted() const override { return hp <= 0; }
    int32_t uniqueId() const override { return uniqueId_; }
    engine::Vector3 localPositionWithBattlePlane();

    // IBattleAttrManager
    ObjBuffManager* buffManager() const override { return buffManager_.get(); }
    BattleAttrCollector& battleAttrColl() override { return battleAttrColl_; }
    EmitAttrCollector& emitAttrColl() override { return emitAttrColl_; }
    SpecialAttrCollector& specialAttrColl() override { return specialAttrColl_; }

    // Colliders.
    bool HasColliderEnabled() const;
    void SetCollidersEnabled(bool value);
    void SetLayer(int32_t aLayer, int32_t aLayerBullet);
    void UpdateCollidersPos();
    const std::vector<engine::Ptr<engine::Collider>>& colliders() const { return col; }

    // Attributes: the unit's total plus this part's, refilled in place on every call.
    const BattleAttr& GetCombinedBattleAttr();
    const EmitAttr& GetCombinedEmitAttr();
    const SpecialAttr& GetCombinedSpecialAttr();
    // What the gun in a slot shoots with (the index must be valid). A part of a unit serving as another
    // part's gun answers with the host part's slot: its totals when the unit inherits them, else that
    // slot's own total.
    const BattleAttr& GetCombinedESBattleAttr(int32_t emittingSysIndex) const;
    const EmitAttr& GetCombinedESEmitAttr(int32_t emittingSysIndex) const;
    // A slot's own totals; none outside the slot list.
    const BattleAttr* GetESBattleAttr(int32_t emittingSysIndex) const;
    const EmitAttr* GetESEmitAttr(int32_t emittingSysIndex) const;
    void AddESBattleAttr(int32_t emittingSysIndex, const BattleAttr* attr, int32_t source);
    void RemoveESBattleAttr(int32_t emittingSysIndex, const BattleAttr* attr, int32_t source);
    void ClearESBattleAttrsBySource(int32_t emittingSysIndex, int32_t source);
    void ClearESBattleAttrs(int32_t emittingSysIndex);
    void AddESEmitAttr(int32_t emittingSysIndex, const EmitAttr* attr, int32_t source);
    void RemoveESEmitAttr(int32_t emittingSysIndex, const EmitAttr* attr, int32_t source);
    void ClearESEmitAttrsBySource(int32_t emittingSysIndex, int32_t source);
    void ClearESEmitAttrs(int32_t emittingSysIndex);
    // Buffs on the part (a null sender is the part itself) and on its slots' guns (nothing outside the list).
    void AddBuffs(const std::vector<int32_t>& ids, const void* sender);
    void RemoveBuffs(const std::vector<int32_t>& ids, const void* sender);
    void AddEsPartBuffs(int32_t emittingSysIndex, const std::vector<int32_t>& ids, const void* sender);
    void RemoveEsPartBuffs(int32_t emittingSysIndex, const std::vector<int32_t>& ids, const void* sender);
    ObjBuffManager* GetEsBuffManager(int32_t emittingSysIndex) const;
    // The child buff ids a slot's bullets carry; none outside the list.
    std::optional<std::vector<int32_t>> GetSendBuffIds(int32_t emittingSysIndex, int32_t usedCount) const;
    bool HasEmittingSys(int32_t index) const;
    bool HasEmittingSysInstance(int32_t index) const;
    IEntityEmittingSystem* GetEmittingSys(int32_t index) const;

    // HP. CheckHP recomputes HP max from the combined attributes; the rest of the damage intake comes with
    // the damage pipeline.
    void CheckHP(bool toFull, bool recoverDiff);
    void Recover(int64_t value);
    void SetHP(int64_t value);
    void GainSheild(int64_t value) { sheildPoint += value; }
    // Damage intake. Unforced records are stopped by the unit's god mode, by a player's part outside the
    // fighting states and by IgnoreDamage; the shield absorbs before HP.
    void Damage(DamageInfo damageInfo, bool forced);
    void DamageImmediate(int64_t value, bool isCrit, bool forced);
    // Returns the damage the shield leaves for HP.
    int64_t DealDamageOnShieldPoint(int64_t damage);
    // Contacts count only while the part runs and has HP.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual void OnColliderEnter(engine::Collider* collider);
    // A bullet that leaves stops hurting over time.
    virtual void OnColliderExit(engine::Collider* collider);
    // Hits again every bullet still in contact whose cool-down ran out.
    void UpdateDamageOverTime(float deltaTime);
    void HandleBulletDamage(BattleBullet& bullet);
    // A crash with another part; both take damage, both start the cool-down.
    void HandleCrashDamage(BattleEntity& otherEntity);
    void HandleFallDamage();
    void UpdateSelfDestructTime(float deltaTime);
    // HP / HP max (1 at full HP); 0 when HP max is 0.
    double hpPerc() const;

    // Shooting control. Whether the part's guns may fire; a shooting ban (EMP) switches it off until the
    // last holder ends.
    void SetShooting(bool value) { shooting = value; }
    bool GetShooting() const { return shooting; }
    void SetRun(bool value);
    bool GetRun() const { return isRun; }
    void SetShootingEnabled(bool value);
    // Slots the fighter fires by hand; the per-frame decision leaves them alone.
    void AddManualShootEmittingSys(int32_t index);
    bool IsManualShootEmittingSys(int32_t index) const;
    // Starts the guns that may fire and stops those that may not.
    virtual void UpdateEmittingSysShooting();
    void SetEmittingPreset(int32_t index, EmittingSystemPreset* emittingPreset);
    // None outside the slot list or for an empty slot.
    EmittingSystemPreset* GetEmittingPreset(int32_t index) const;
    void SetBulletProperties(BattleBullet* bullet, EmittingSystem* emittingSys);
    // What the guns tell their part while they warn, fire and finish.
    void OnPlayFireAnimation(EmittingSystem* emittingSys, Emitter* emitter);
    void OnFire(EmittingSystem* emittingSys, Emitter* emitter);
    void OnFireWarning(EmittingSystem* emittingSys, Emitter* emitter);
    void OnFireWarningFinish(EmittingSystem* emittingSys, Emitter* emitter);
    void OnFireReleaseFinish(EmittingSystem* emittingSys, Emitter* emitter);
    void RemoveFireEffects();
    // Ages the persistent fire effects and forgets the effects that have ended.
    void CheckFireEffectsAlive(float deltaTime);
    const std::vector<engine::Ptr<BattleEffect>>* fireEffectsOf(int32_t index) const;
    float fireEffectTimer(int32_t index) const;

    // Run-time state.
    bool isRun = false;
    bool shooting = true;
    bool isDestroyed = false;
    int32_t layerBullet = 0;
    bool IgnoreDamage = false;
    std::function<void(int64_t)> OnOverHealed;
    float crashCD = 0.0f;
    int64_t hp = 0;
    int64_t hpMAX = 0;
    int64_t sheildPoint = 0;
    BattleObjectId id;
    bool isFirePreparing = false;
    bool isFireReleasing = false;
    BattleEntityId entityId;
    int32_t curBattleTextCount = 0;
    float selfDestructTime = 0.0f;
    std::vector<int32_t> manualShootEmittingSysList;
    // Keyed by the bullet's unique id.
    engine::OrderedMap<int32_t, DotItem> dotCooldownDic;
    engine::OrderedMap<int32_t, float> dotCooldownTimerDic;
    std::vector<IBattleEntity*> refractExcludes;
    engine::AudioSource* curAudioSource = nullptr;  // the looping fire sound of this part
    const BattleAttr& levelAttr() const { return levelAttr_; }
    // An animated trigger: its rise turns the look-at target back to how it was authored.
    bool resetLookAtTrigger = false;
    bool lastResetLookAtTrigger = false;

    // Turns the look-at target toward the fighter by at most the look-at speed, about the vertical only.
    void UpdateLookAt(float deltaTime);
    // Puts the look-at target back to its authored local rotation.
    void ResetLookAt();
    engine::Transform* lookAtRotateTarget() const { return lookRotateTarget.get(); }
    bool SetAnimatedProperty(std::string_view property, float value) override;
    void OnDidApplyAnimationProperties() override;

    BOOST_DESCRIBE_CLASS(BattleEntity, (BattleEntityBase), (), (), ())

protected:
    void Awake() override;

private:
    void ListenToCollectors(bool listen);
    void OnBattleTotalChanged(int32_t tag, int32_t source);
    void OnEmitTotalChanged(int32_t tag, int32_t source);
    void OnSpecialTotalChanged(int32_t tag, int32_t source);
    void OnESBattleChanged(int32_t tag, int32_t source);
    void OnESEmitChanged(int32_t tag, int32_t source);
    void ToDestroy(bool damageFormPlayer);
    void HandleBulletContact(BattleBullet& bullet, engine::Collider* collider);
    // The bullet hands itself to a further part; true when it found one.
    bool TryRefract(BattleBullet& bullet);
    void PlayHitFlash();
    void BuildFireEffectLists();
    void RemoveSlotFireEffects(size_t index);
    EmittingSystem* SystemAt(int32_t index) const;
    void RecalcBattle();
    void RecalcEmit();
    void RecalcESBattle();
    void RecalcESEmit();
    bool ValidIndex(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_EmittingSysList.size();
    }

    int32_t uniqueId_ = 0;
    engine::Ptr<BattleUnit> mOwnerUnit;
    // The owner as the fighter, found once when the owner is set: every hit and every damage counts on it.
    IPlayerAircraft* ownerFighter_ = nullptr;
    IPlayerAircraft* ownerFighter() const { return mOwnerUnit ? ownerFighter_ : nullptr; }
    bool listening_ = false;
    // The shape of each collider, found once at creation so the per-frame mapping needs no type tests.
    enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Other };
    std::vector<engine::Ptr<engine::Collider>> col;
    std::vector<ColliderShape> colShape;
    std::vector<engine::Vector3> colCenter;
    std::vector<engine::Vector3> colSize;
    bool isPositionDirty = true;
    engine::Vector3 positionInBattlePlane_;
    bool isLocalPositionWithPlaneDirty = true;
    engine::Vector3 localPositionWithBattlePlane_;
    bool isInBattleFrustumDirty = true;
    bool mIsInBattleFrustum = false;
    engine::Ptr<engine::Transform> lookRotateTarget;
    engine::Quaternion lookOrigRotation;

    BattleAttrCollector battleAttrColl_;
    EmitAttrCollector emitAttrColl_;
    SpecialAttrCollector specialAttrColl_;
    std::vector<std::unique_ptr<BattleAttrCollector>> esBattleAttrCollList;
    std::vector<std::unique_ptr<EmitAttrCollector>> esEmitAttrCollList;
    std::unique_ptr<ObjBuffManager> buffManager_;
    // Per slot: the live fire effects, and the seconds left of a persistent one.
    std::vector<std::vector<engine::Ptr<BattleEffect>>> fireEffects;
    bool fireEffectsBuilt_ = false;
    std::vector<std::vector<engine::Ptr<BattleEffect>>> spareFireEffects_;  // emptied lists, with their room
    std::vector<float> fireEffectTimers;
    std::vector<std::unique_ptr<ObjBuffManager>> esBuffManagerList;
    // Slot stores made by PrepareFirstSetUp, moved into the lists above by the first set-up.
    struct SlotStores {
        std::unique_ptr<BattleAttrCollector> battle;
        std::unique_ptr<EmitAttrCollector> emit;
        std::unique_ptr<ObjBuffManager> buffs;
    };
    std::vector<SlotStores> preparedSlots_;
    BattleAttr levelAttr_;
    std::vector<BattleAttr> esCombinedBattleAttrs;
    std::vector<EmitAttr> esCombinedEmitAttrs;
    SpecialAttr combinedSpecialAttr;
    BattleAttr combinedBattleAttr;
    EmitAttr combinedEmitAttr;
    // Listened collectors of the owner at the time listening began (the owner may be gone at Clear).
    engine::Ptr<BattleUnit> listenedOwner_;
};
