/*
 * Handles the aircraft's health, its death and revival, its reset for reuse, and its buff effects.
 * Health calls go to the current entity and fall back to zero or nothing when there is none. On
 * death, ApplyPrepareDestroyState ends pets and extension aircraft, ToRevival asks the listeners
 * once, and Revival refills health and brings pets back. Clear returns borrowed units to the pool
 * and wipes per-battle state. Buff effects wait in two lists that UpdateBuffEffects counts down.
 */
#include <cmath>

#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/ObjBuffManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

int64_t PlayerAircraft::hp() const {
    BattleEntity* e = curEntity();
    return e != nullptr ? e->hp : 0;
}
int64_t PlayerAircraft::hpMAX() const {
    BattleEntity* e = curEntity();
    return e != nullptr ? e->hpMAX : 0;
}
int64_t PlayerAircraft::sheildPoint() const {
    BattleEntity* e = curEntity();
    return e != nullptr ? e->sheildPoint : 0;
}
// 30 of 120 gives 0.25. A maximum of zero, which also stands for a missing entity, gives 0 and
// avoids a division by zero.
float PlayerAircraft::RemainHpPcnt() const {
    const int64_t max = hpMAX();
    return max != 0 ? static_cast<float>(hp()) / static_cast<float>(max) : 0.0f;
}
void PlayerAircraft::SetHP(int64_t value) {
    if (BattleEntity* e = curEntity()) e->SetHP(value);
}
void PlayerAircraft::Recover(int64_t value) {
    if (BattleEntity* e = curEntity()) e->Recover(value);
}
void PlayerAircraft::SetIgnoreDamage(bool value) {
    if (BattleEntity* e = curEntity()) e->IgnoreDamage = value;
}
void PlayerAircraft::CheckHP(bool toFull, bool recoverDiff) {
    if (BattleEntity* e = curEntity()) e->CheckHP(toFull, recoverDiff);
    // Sub-units are told even if there was no entity to check.
    NotifySubUnitHpMAXChanged();
}

float PlayerAircraft::revivalShieldDur() { return BattleExtensions::GetSpecialAttr(*this).revivalShieldDur; }
float PlayerAircraft::revivalShieldWarningDur() {
    return BattleExtensions::GetSpecialAttr(*this).revivalShieldWarningDur;
}

// currForm_ is 2 while a Transform skill runs, so this returns true for unforced damage in that
// form and false otherwise.
bool PlayerAircraft::PrepareDamage(BattleEntity*, int64_t, bool, bool forced) {
    return !forced && currForm_ == 2;
}

void PlayerAircraft::ApplyPrepareDestroyState() {
    // Arms the question again for this death; without it ToRevival would stay silent after the
    // first one.
    revivalAsked_ = false;
    for (const auto& c : petControllers_) c->ForceDestroy();
    for (const auto& a : extensionAircrafts_)
        if (BattleUnit* u = a.get()) u->ForceDestroy();
}

// Waits for the pets alone; extension aircraft are ended above but do not hold this step up.
bool PlayerAircraft::IsPrepareDestroyStateFinished() {
    for (const auto& c : petControllers_)
        if (c->isDestroying()) return false;
    return true;
}

// The stage decides between revival and death; the fighter only asks, once per death: the base step comes
// back here every frame while the stage waits for the player's choice.
void PlayerAircraft::ToRevival() {
    if (revivalAsked_) return;
    revivalAsked_ = true;
    onUnitRevival.Invoke(this);
}

void PlayerAircraft::Revival(float revivalHpPct) {
    // Every part is filled first, because the cut below is taken from the current entity's full
    // health.
    for (const auto& e : entities())
        if (BattleEntity* part = e.get()) part->CheckHP(true, false);
    // At 0.5, a full health of 1001 gives 500.5 and is cut to 500. A share of 1 or more leaves
    // health full.
    if (revivalHpPct < 1.0f)
        SetHP(engine::Math::SaturatingToInt64(std::trunc(static_cast<double>(hp()) * revivalHpPct)));
    for (const auto& c : petControllers_) {
        if (!c->HasPets()) continue;
        c->RenewPets();
        c->Ready();
    }
    // Reported after the cut, so the amount passed on is each part's final health.
    for (const auto& e : entities()) {
        BattleEntity* part = e.get();
        if (part == nullptr) continue;
        DamageInfo info;
        info.value = part->hp;
        info.isCrit = false;
        info.source = DamageSource::Other;
        info.fromPlayer = false;
        info.esIndex = -1;
        NotifyHPChanged(part, info);
    }
    if (revivalShieldDur() > 0.0f) AddExtension(3, nullptr);
    revivalCount += 1;
}

// Prepares the aircraft for another use. Units go back to the pool before their lists are emptied,
// since the lists are the way to reach them.
void PlayerAircraft::Clear() {
    SkyObject::Clear();
    currForm_ = 1;
    revivalAsked_ = false;
    inherentAssistSkillConfig = nullptr;
    currTransformSkillUniqueId = 0;
    activeSkillDatas.clear();
    releasingActiveSkillDatas.clear();
    // These callbacks hold a pointer to this aircraft, so they must be unhooked before their
    // records are dropped. A system that is already gone is skipped.
    for (const ShotListener& l : shotListeners_)
        if (EmittingSystem* es = l.es.get())
            es->m_shotRoutineFinishedCallbackEvents.RemoveListener(*l.listener);
    shotListeners_.clear();
    if (ObjBuffManager* buffs = buffManager()) buffs->Clear();
    totalTakenDamage = 0;
    totalSufferHitCount = 0;
    for (size_t i = armors_.size(); i-- > 0;) GiveBack(armors_[i].get());
    armors_.clear();
    targetForPet = nullptr;
    for (const auto& c : petControllers_) c->Clear();
    petControllers_.clear();
    for (engine::Ptr<UAV>* slot : {&uavLeft_, &uavRight_}) {
        GiveBack(slot->get());
        *slot = nullptr;
    }
    for (size_t i = extensionObjects_.size(); i-- > 0;) GiveBack(extensionObjects_[i].get());
    extensionObjects_.clear();
    for (size_t i = extensionAircrafts_.size(); i-- > 0;) GiveBack(extensionAircrafts_[i].get());
    extensionAircrafts_.clear();
    flyingState_ = FlyingState::None;
    readyTimer = enterTimer = enterCabinTimer = exitCabinTimer = enterPortalTimer = 0.0f;
    ultimateSkillTimer_ = 0.0f;
    ultimateSkillData_ = nullptr;
    isUltimateSkillReleasing_ = false;
    moveFinishCallback_ = nullptr;
    currVelocity_ = engine::Vector3::zero();
    if (engine::GameObject* root = modelRoot.get())
        root->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (skillAudioSource != nullptr)
        if (IEffectPlayer* player = effectPlayer()) player->DespawnMultipleAudioSource(skillAudioSource);
    skillAudioSource = nullptr;
    delayedEffects_.clear();
    queuedEffects_.clear();
    queueWait_ = 0.0f;
}

void PlayerAircraft::PlayBuffEffect(const std::string& resName) {
    IBattleManager* manager = battleManager();
    EffectPool* pool = manager != nullptr ? manager->effectPool() : nullptr;
    if (pool == nullptr) return;
    BattleEffect* effect = pool->GetByName(resName);
    if (effect == nullptr) return;
    if (IObjManagerProxy* proxy = objManagerProxy()) proxy->AddEffect(effect);
    effect->transform()->SetPosition(transform()->position());
    effect->transform()->SetForward(transform()->forward());
    effect->transform()->SetParent(transform(), true);
    effect->Play(0.0f);
}

// Only queues the effect; UpdateBuffEffects plays it once the delay has run down.
void PlayerAircraft::PlayBuffEffect(const std::string& resName, float delay) {
    delayedEffects_.push_back({resName, delay});
}

// Takes the names out of the caller's list and leaves it empty. If nothing was queued, the first
// effect plays at once; otherwise the running wait goes on. With delayPlayEffectTime at 0.5, three
// names start at about 0, 0.5 and 1 second.
void PlayerAircraft::DelayPlayBuffEffect(std::vector<std::string>& names) {
    const bool idle = queuedEffects_.empty();
    for (std::string& n : names) queuedEffects_.push_back(std::move(n));
    names.clear();
    if (idle) {
        queueWait_ = 0.0f;
        UpdateBuffEffects(0.0f);
    }
}

void PlayerAircraft::UpdateBuffEffects(float deltaTime) {
    // The index stays put after an erase, because the next entry has moved into its place.
    for (size_t i = 0; i < delayedEffects_.size();) {
        delayedEffects_[i].left -= deltaTime;
        if (delayedEffects_[i].left <= 0.0f) {
            // The name is moved out first, as the erase destroys the entry that held it.
            const std::string name = std::move(delayedEffects_[i].name);
            delayedEffects_.erase(delayedEffects_.begin() + static_cast<std::ptrdiff_t>(i));
            PlayBuffEffect(name);
        } else {
            ++i;
        }
    }
    if (queuedEffects_.empty()) return;
    queueWait_ -= deltaTime;
    if (queueWait_ > 0.0f) return;
    const std::string name = std::move(queuedEffects_.front());
    queuedEffects_.erase(queuedEffects_.begin());
    if (IEffectPlayer* player = effectPlayer()) player->PlayEffect(name, transform(), true);
    // Set afresh rather than added to, so a long frame plays one queued effect and does not catch
    // up on the others.
    queueWait_ = delayPlayEffectTime;
}
