/*
 * Declares the fighter and the factory that makes its pet controllers. Authored parameters are
 * public, and the state they drive is private: flight targets and timers, skill lists, add-ons and
 * waiting effects. UpdateState steps them all once per frame after the base class, skills first,
 * then flight, effects and add-ons. InitProperties must come before InitPosition and the flight
 * phases, which use the targets it computes. Several members are virtual because a derived
 * fighter, such as the phantom, replaces them while keeping the rest.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/FlyingAttitude.h"
#include "battle/actors/RK4.h"
#include "battle/actors/UltimateSkillData.h"
#include "battle/core/BattleAction.h"
#include "battle/core/BattleUnitObjects.h"
#include "battle/core/InternalSkillData.h"
#include "config/AssistSkillConfig.h"
#include "config/EmitAttr.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
}
class EmittingSystem;
class EmittingSystemPreset;
class UAV;
class Satellite;

// Makes the pet controller of one pet type; a type it does not know gives none. The battle actors register
// the standard and hornet controllers; until then no pet type makes anything.
class PetControllerFactory {
public:
    using Maker = std::function<std::unique_ptr<IPetController>(int32_t petType)>;
    // A later call replaces the earlier maker for every fighter, since there is only one.
    static void SetMaker(Maker maker) { maker_() = std::move(maker); }
    // The caller owns the result and must expect null, both when no maker has been set and when
    // the maker refuses the type.
    static std::unique_ptr<IPetController> Create(int32_t petType) {
        return maker_() ? maker_()(petType) : nullptr;
    }

private:
    // A static inside a function is built on first use, so a maker can be registered from another
    // file's static initialiser whatever the order of initialisation.
    static Maker& maker_() {
        static Maker m;
        return m;
    }
};

// The player's fighter in a battle: a pooled sky unit that glides through its scripted flight phases, is
// steered toward the player's finger while battling, banks by a spring, carries drones, armour, extension
// objects, extension aircraft and pets, runs its active and ultimate skills and waits for the stage's
// revival decision instead of dying.
class PlayerAircraft : public SkyObject, public IPlayerAircraft {
    ENGINE_COMPONENT_DECLARED(PlayerAircraft)
public:
    // The two angles are the limits in degrees of the model's bank, and poseRotMin must not be
    // above poseRotMax. smoothTime is the time in seconds used while following a target, unless
    // overridedSmoothTime is set.
    struct MoveParam {
        float smoothTime = 0.051f;
        float poseRotMin = -8.0f;
        float poseRotMax = 8.0f;
    };
    // The three positions are screen fractions, not world units: 0.5 is the middle and a y of -0.1
    // starts the fighter just below the bottom edge. Only initPlanePos is a world height. Both
    // curves are read from 0 to 1 and may go beyond 1 in value, as the positions are interpolated
    // without clamping.
    struct EnterParam {
        float initPlanePos = 3.0f;
        engine::Vector3 initPos{0.5f, -0.1f, 0.0f};
        engine::Vector3 readyPos{0.5f, 0.33f, 0.0f};
        engine::Vector3 middlePos{0.5f, 0.5f, 0.0f};
        engine::AnimationCurve readyAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float readyDuration = 3.0f;
        engine::AnimationCurve enterAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float enterDuration = 2.0f;
    };
    struct TransformParam {
        BattleAction robotAction;
        BattleAction normalAction;
    };
    static constexpr const char* SATELLITE_RES_NAME = "satellite";
    static constexpr const char* SHIELD_RES_NAME = "shield";
    static constexpr const char* REVIVAL_SHIELD_RES_NAME = "shield";

    PlayerAircraft();
    ~PlayerAircraft() override;

    // Authored on the template.
    engine::Ptr<engine::Transform> aircraftRoot;
    engine::Ptr<engine::Transform> extensionRoot;
    engine::Ptr<engine::Transform> armorRoot;
    engine::Ptr<engine::Transform> UAV_Left;
    engine::Ptr<engine::Transform> UAV_Right;
    std::vector<engine::Ptr<engine::Transform>> Pet_Anchors;
    MoveParam moveParam;
    EnterParam enterParam;
    bool transformable = false;
    TransformParam transformParam;

    engine::Event<> onActiveSkillChanged;
    engine::Ptr<BattleEntity> targetForPet;
    // Zero or less means no override.
    float overridedSmoothTime = 0.0f;
    // May be null. Otherwise it is called on each change of flying state, so it must stay alive
    // for as long as it is set here.
    IFlyingAttitudeManager* flyingAttitudeMgr = nullptr;
    int32_t robotFormDurationMin = 5;
    float delayPlayEffectTime = 1.0f;

    // Flight.
    float smoothTime() const {
        return overridedSmoothTime > 0.0f ? overridedSmoothTime : moveParam.smoothTime;
    }
    engine::Camera* stageCamera() const;
    FlyingState flyingState() const { return flyingState_; }
    int32_t currForm() const { return currForm_; }
    // Only records the form; nothing else is changed by this call.
    void SetCurrForm(int32_t form) { currForm_ = form; }
    const engine::Vector3& enterTargetPos() const { return enterTargetPos_; }
    // Replaces the point that Enter and the second step of ExitCabin fly to. It holds until the
    // next InitProperties, which computes the target afresh.
    void SetEnterTargetPos(const engine::Vector3& v) { enterTargetPos_ = v; }
    const engine::Vector3& readyTargetPos() const { return readyTargetPos_; }
    // Moves the end of Ready, the start of Enter and of the flight out of the cabin, and the place
    // where EnterCabin finishes. InitProperties overwrites it as well.
    void SetReadyTargetPos(const engine::Vector3& v) { readyTargetPos_ = v; }
    const engine::Vector3& initTargetPos() const { return initTargetPos_; }
    const engine::Vector3& portalTargetPos() const { return portalTargetPos_; }
    // Written by UpdateFlying and by the glide of the cabin and portal phases. UpdateMove and the
    // curve-driven phases leave it alone, so during those the bank still follows the last value.
    const engine::Vector3& currVelocity() const { return currVelocity_; }
    float ratio() const { return ratio_; }
    const RK4& rk4() const { return rk4_; }

    void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath, int32_t unitLevel,
                        const BattleUnitProperty& unitProperty) override;
    void InitPosition();
    void SetFlyingState(FlyingState state);
    // Ready does not leave its state by itself, so the caller polls this and sets the next one.
    // The clamp in the update stops at the duration, which keeps the answer true while the fighter
    // waits.
    bool IsReadyFlyFinished() const { return readyTimer >= enterParam.readyDuration; }
    // Stays true after the change to Battling, because the timer is reset only by entering Enter
    // again or by InitProperties.
    bool IsEnterFlyFinished() const { return enterTimer >= enterParam.enterDuration; }
    // The step has to be checked too: the wait in step 1 lasts 1.2 seconds, so its timer alone
    // would already pass 1.0 there.
    bool IsExitCabinFinished() const { return exitCabinTimer >= 1.0f && exitCabinStep > 1; }
    // Meant to be called once per frame with the point to follow; it moves the fighter and banks
    // it.
    void UpdateFlying(const engine::Vector3& tgtPos, float deltaTime);
    void UpdateRotation(float deltaTime);
    // Straight flight at MoveSpeed, carried out by UpdateMove. The callback may be empty, and may
    // itself call MoveTo.
    void MoveTo(const engine::Vector3& tgtPos, std::function<void()> callback);
    void UpdateMove(float deltaTime) override;
    // Flies 15 units forward along z from the present position, with nothing called on arrival.
    void ReturnVoyage();
    void UpdateState(float deltaTime) override;
    // Does nothing here; a derived fighter can override it.
    virtual void ApplyReadyState() {}

    // Active skills.
    int32_t GenerateActiveSkillId() { return ++currActiveSkillId; }
    void AddActiveSkill(InternalSkillData* skill);
    void RemoveActiveSkill(int32_t uid);
    void RemoveAllActiveSkills();
    InternalSkillData* GetActiveSkill(InternalSkillId skillId) override;
    // Looks up by the id of one added skill, while GetActiveSkill takes the id of the skill's
    // kind; the two numbers must not be mixed.
    InternalSkillData* GetActiveSkillByUid(int32_t uniqueSkillId);
    void GetEnabledActiveSkills(std::vector<InternalSkillData*>& list) const;
    void GetReleasingActiveSkills(std::vector<InternalSkillData*>& list) const;
    virtual void ReleaseActiveSkill(InternalSkillData* skill);
    void HandleActiveSkillFinished(InternalSkillData* skill);
    void OnActiveSkillShotFinished(InternalSkillData* skill) { HandleActiveSkillFinished(skill); }
    void SetInherentAssistSkill(std::shared_ptr<const AssistSkillConfig> config) {
        inherentAssistSkillConfig = std::move(config);
    }
    // The pointer is borrowed and holds only while this config is stored or shared elsewhere.
    const AssistSkillConfig* inherentAssistSkill() const { return inherentAssistSkillConfig.get(); }
    // None when nothing is stored; throws std::bad_cast when the stored one is of another kind.
    template <class T>
    const T* InherentAssistSkillConfigAs() const {
        // An empty pointer has to be caught first, since the cast below works on a reference. The
        // reference cast throws where a pointer cast would quietly give null, so a wrong kind is
        // not taken for nothing stored.
        if (!inherentAssistSkillConfig) return nullptr;
        return &dynamic_cast<const T&>(*inherentAssistSkillConfig);
    }
    // The live list, not a copy. Code that adds or removes skills while walking it should walk a
    // copy, since a change to the vector can invalidate its iterators.
    const std::vector<InternalSkillData*>& activeSkills() const { return activeSkillDatas; }
    const std::vector<InternalSkillData*>& releasingSkills() const { return releasingActiveSkillDatas; }

    // Ultimate skill. A release whose laser or bomb part has no system, preset or emitter queue is
    // refused before anything changes; the stage asks first so that it spends nothing on a refusal.
    bool CanReleaseUltimateSkill(const UltimateSkillData& data) const;
    bool ReleaseUltimateSkill(const UltimateSkillData* data);
    bool isUltimateSkillReleasing() const { return isUltimateSkillReleasing_; }
    // Borrowed, and null until a release has stored something.
    const UltimateSkillData* ultimateSkillData() const { return ultimateSkillData_; }
    float ultimateSkillTimer() const { return ultimateSkillTimer_; }

    // Emitting parts.
    EmittingSystem* GetEmittingSystem(EmittingPartType part) const;
    EmittingSystemPreset* GetEmittingPreset(EmittingPartType part) const;
    void SetEmittingPreset(EmittingPartType part, EmittingSystemPreset* preset);
    void ClearEmittingPreset(EmittingPartType part) { SetEmittingPreset(part, nullptr); }
    bool HasActiveSkillEmittingPreset(EmittingPartType part) const;
    void AddESBattleAttr(EmittingPartType part, const BattleAttr* attr, int32_t source);
    void RemoveESBattleAttr(EmittingPartType part, const BattleAttr* attr, int32_t source);
    void ClearESBattleAttrsBySource(EmittingPartType part, int32_t source);
    void ClearESBattleAttrs(EmittingPartType part);
    const BattleAttr* GetESBattleAttr(EmittingPartType part) const;
    void AddESEmitAttr(EmittingPartType part, const EmitAttr* attr, int32_t source);
    void RemoveESEmitAttr(EmittingPartType part, const EmitAttr* attr, int32_t source);
    void ClearESEmitAttrsBySource(EmittingPartType part, int32_t source);
    void ClearESEmitAttrs(EmittingPartType part);
    const EmitAttr* GetESEmitAttr(EmittingPartType part) const;
    void AddEsPartBuffs(EmittingPartType part, const std::vector<int32_t>& ids, const void* sender);

    // Animation events of the fighter's model.
    void HandleAnimationFireEvent(const std::string& evtParam);
    void HandleAnimationReleaseActiveSkillEvent(const std::string& evtParam);
    // The parameter is ignored; it is there to give the handler the same form as the other
    // animation events.
    void HandleAnimationSetPetsReadyStateEvent(const std::string&) { SetPetsToReadyState(); }

    // Add-ons.
    BattleUnit* CreateExtBattleUnit(const std::string& unitResName, engine::Transform* parent,
                                    const BattleObjectId& objectId, int32_t unitLevel,
                                    const BattleUnitProperty& unitProperty);
    void AddUAV(const std::string& unitResName, int32_t place);
    void RemoveUAV(int32_t place);
    void ResetUAV();
    void UpdateUAVs(float deltaTime);
    UAV* uav_Left() const { return uavLeft_.get(); }
    UAV* uav_Right() const { return uavRight_.get(); }
    void AddArmorUnit(const std::string& unitResName);
    void RemoveArmorUnit(int32_t index);
    BattleUnit* GetArmorUnit(int32_t index) const;
    int32_t armorCount();
    void UpdateArmors(float deltaTime);
    void AddExtension(int32_t extId, const AssistSkillConfig* extConfig);
    void DestroyExtension(int32_t extId);
    Satellite* FetchSatellite();
    void UpdateExtensions(float deltaTime);
    int32_t extensionCount();
    BattleExtensionObj* GetExtension(int32_t index);
    void AddExtensionAircraft(const std::string& unitResName, const AssistSkillConfig* extConfig);
    void RemoveExtensionAircraft(int32_t index);
    BattleUnit* GetExtensionAircraft(int32_t index) const;
    int32_t extensionAircraftCount();
    void UpdateExtAircrafts(float deltaTime);
    // Takes over a controller made elsewhere (the factory's, or a test's).
    void AddPetController(std::unique_ptr<IPetController> controller, const PetData* petData,
                          const void* otherConfig);
    // The pet data is not copied by the controller, which keeps a pointer to it, so petData must
    // outlive the pet group.
    void SetupPet(const PetData* petData, int32_t petType, const void* otherConfig);
    bool HasPet(int32_t petUniqueId) const;
    void ClearAllPets();
    void SetPetsToReadyState();
    engine::Transform* GetPetAnchor(int32_t index) const;
    // Only stores the target.
    void SetTargetForPet(BattleEntity* entity) { targetForPet = entity; }
    void UpdatePetControllers(float deltaTime);
    // The controllers stay owned by the fighter, so a pointer taken from this list must not be
    // kept past their removal.
    const std::vector<std::unique_ptr<IPetController>>& petControllers() const { return petControllers_; }
    float revivalShieldTimer() const { return revivalShieldTimer_; }

    // Sub-units.
    void FetchSubBattleUnits(std::vector<ISubBattleUnit*>& list);
    void SetAllSubBattleUnitsActive(bool active);
    void NotifySubUnitHpMAXChanged();
    void NotifySubUnitAttrsChanged() override;
    void NotifySubUnitSpecialAttrChanged() override;
    void NotifySubUnitESAttrsChanged(int32_t part) override;
    // The phantom answers this notice by reading the preset back from its owner, so the new preset
    // must be stored before the notice goes out.
    void NotifySubUnitEmittingPresetChanged(EmittingPartType part);
    void SetState(State newState) override;
    void SetShooting(bool value) override;

    // Life cycle.
    int64_t hp() const;
    int64_t hpMAX() const override;
    int64_t sheildPoint() const;
    float RemainHpPcnt() const;
    void SetHP(int64_t value);
    void Recover(int64_t value) override;
    void SetIgnoreDamage(bool value);
    void CheckHP(bool toFull, bool recoverDiff);
    float revivalShieldDur();
    float revivalShieldWarningDur();
    bool PrepareDamage(BattleEntity* entity, int64_t damageValue, bool isCrit, bool forced) override;
    void ApplyPrepareDestroyState() override;
    bool IsPrepareDestroyStateFinished() override;
    // The phantom overrides this to go straight to Destroying, so code here must not be relied on
    // for every fighter.
    void ToRevival() override;
    virtual void Revival(float revivalHpPct);
    void OnKillEntity() override {}
    void Clear() override;
    void PlayBuffEffect(const std::string& resName);
    void PlayBuffEffect(const std::string& resName, float delay);
    // Plays the first name at once and each next one delayPlayEffectTime later, emptying the list.
    void DelayPlayBuffEffect(std::vector<std::string>& names);
    // The buff effects waiting for their time, stepped with the fighter.
    void UpdateBuffEffects(float deltaTime);
    // Both lists count: effects with a delay of their own and names still queued behind one
    // another.
    bool HasPendingBuffEffects() const { return !delayedEffects_.empty() || !queuedEffects_.empty(); }

    // IPlayerAircraft
    IBattleAttrManager* attrManager() override { return this; }
    // Returned by reference so that listeners attach to the fighter's own event and not to a copy.
    SkillEvent& onActiveSkillReleased() override { return onActiveSkillReleased_; }
    SkillEvent& onActiveSkillFinished() override { return onActiveSkillFinished_; }
    UltimateSkillEvent& onUltimateSkillReleased() override { return onUltimateSkillReleased_; }

    // Lists the authored members for reflection by name. A member renamed above must be renamed
    // here as well, and a new one stays invisible to code that walks the description until it is
    // added.
    BOOST_DESCRIBE_CLASS(PlayerAircraft, (SkyObject),
                         (aircraftRoot, extensionRoot, armorRoot, UAV_Left, UAV_Right, Pet_Anchors, moveParam,
                          enterParam, transformable, transformParam),
                         (), ())

protected:
    void Awake() override;

private:
    void UpdateFlightPhase(float deltaTime);
    void UpdateActiveSkills(float deltaTime);
    void UpdateUltimateSkill(float deltaTime);
    engine::Vector3 CastViewport(const engine::Vector3& viewportPoint, const engine::Vector3& cameraPos,
                                 float planeY) const;
    engine::Vector3 MiddleColumnTarget(float planeY) const;
    void GlideToward(const engine::Vector3& target, float deltaTime);
    void GiveBack(BattleUnit* unit);
    template <class Fn>
    void ForEachSubUnit(Fn&& fn);

    FlyingState flyingState_ = FlyingState::None;
    int32_t currForm_ = 1;
    engine::Vector3 enterTargetPos_, readyTargetPos_, portalTargetPos_;
    // enteringPos_ is the moving point that Enter and ExitCabin chase, and capturedPos_ the place
    // where the half-second glide ended. The cabin and portal targets are valid only after
    // SetFlyingState has entered those phases.
    engine::Vector3 initTargetPos_, enteringPos_, capturedPos_, enterCabinTargetPos_, enterPortalTargetPos_;
    engine::Vector3 finalMoveTgtPos_;
    engine::Vector3 currVelocity_;
    // Emptied before it is called, so each callback runs at most once.
    std::function<void()> moveFinishCallback_;
    // Seconds spent in the current step, not in the whole phase: the cabin and portal timers go
    // back to 0 when step 2 begins.
    float readyTimer = 0.0f, enterTimer = 0.0f, enterCabinTimer = 0.0f, exitCabinTimer = 0.0f,
          enterPortalTimer = 0.0f;
    // Either 1 or 2; SetFlyingState puts the step of the phase it enters back to 1.
    int32_t enterCabinStep = 1, exitCabinStep = 1, enterPortalStep = 1;
    // Keeps its state between frames, which is what makes the bank swing instead of jump.
    RK4 rk4_;
    // Degrees of bank wanted per unit of sideways speed, between 2 and 28. Awake sets it once from
    // MoveSpeed, so a later change of speed does not alter it.
    float ratio_ = 0.0f;

    std::shared_ptr<const AssistSkillConfig> inherentAssistSkillConfig;
    // Both keep the order of adding; an id appears at most once.
    std::vector<InternalSkillData*> activeSkillDatas;
    std::vector<InternalSkillData*> releasingActiveSkillDatas;
    std::vector<InternalSkillData*> tmpSkillDatas;
    std::vector<int32_t> tmpSkillIds;
    // The last id given out, not the next one.
    int32_t currActiveSkillId = 0;
    int32_t currTransformSkillUniqueId = 0;
    // Not owned: whoever passes the data to a release must keep it alive while it is in use.
    const UltimateSkillData* ultimateSkillData_ = nullptr;
    float ultimateSkillTimer_ = 0.0f;
    bool isUltimateSkillReleasing_ = false;
    engine::AudioSource* skillAudioSource = nullptr;
    SkillEvent onActiveSkillReleased_;
    SkillEvent onActiveSkillFinished_;
    UltimateSkillEvent onUltimateSkillReleased_;
    // One-time listeners of bullet-pattern skills of no duration, by skill id.
    struct ShotListener {
        int32_t skillId = 0;
        engine::Ptr<EmittingSystem> es;
        std::shared_ptr<engine::Delegate<void()>> listener;
    };
    std::vector<ShotListener> shotListeners_;

    engine::Ptr<UAV> uavLeft_, uavRight_;
    std::vector<engine::Ptr<BattleUnit>> armors_;
    std::vector<engine::Ptr<BattleExtensionObj>> extensionObjects_;
    std::vector<engine::Ptr<BattleUnit>> extensionAircrafts_;
    // Owning pointers, so removing an entry destroys its controller.
    std::vector<std::unique_ptr<IPetController>> petControllers_;
    // Plain pointers that keep nothing alive, so an entry must not be used after its unit has
    // gone.
    std::vector<ISubBattleUnit*> subBattleUnits;
    float revivalShieldTimer_ = 0.0f;
    bool revivalAsked_ = false;

    struct DelayedEffect {
        std::string name;
        float left = 0.0f;
    };
    std::vector<DelayedEffect> delayedEffects_;
    std::vector<std::string> queuedEffects_;
    float queueWait_ = 0.0f;
};
// These descriptions stand outside the class because the structs have to be complete, and they
// must name the fields exactly as declared above.
BOOST_DESCRIBE_STRUCT(PlayerAircraft::MoveParam, (), (smoothTime, poseRotMin, poseRotMax))
BOOST_DESCRIBE_STRUCT(PlayerAircraft::EnterParam, (),
                      (initPlanePos, initPos, readyPos, middlePos, readyAnimCurve, readyDuration,
                       enterAnimCurve, enterDuration))
BOOST_DESCRIBE_STRUCT(PlayerAircraft::TransformParam, (), (robotAction, normalAction))
