/*
 * Runs an aircraft that alternates between two forms: Berserker drains its own HP and gains a
 * bonus that grows with the HP lost, while BloodSucker heals on kills. Releasing either form's
 * skill leads to ChangeForm, which switches form, skills and bonus together. UpdateState drives
 * the drain, and NotifyHPChanged works out the bonus again from the HP left. InitProperties and
 * Clear go back to BloodSucker through ResetForm.
 */
#include "battle/actors/BansheeAircraft.h"

#include <cmath>
#include <limits>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleExtensions.h"
#include "config/AssistSkillConfig.h"
#include "config/IBattleAttr.h"
#include "engine/render/Animator.h"

namespace {

constexpr int32_t kBattleBuff = static_cast<int32_t>(AttrSource::BattleBuff);

}  // namespace

const BansheeSkillConfig* BansheeAircraft::bansheeConfig() const {
    // Null when the inherent skill is absent or of another type; callers then use a rate of zero
    // or do nothing.
    return dynamic_cast<const BansheeSkillConfig*>(inherentAssistSkill());
}

void BansheeAircraft::SetRootTrigger(const char* name) {
    if (engine::Animator* animator = rootAnimator.get()) animator->SetTrigger(name);
}

void BansheeAircraft::ChangeForm() {
    InternalSkillData* blood = GetActiveSkill(InternalSkillId::BloodSucker);
    InternalSkillData* berserk = GetActiveSkill(InternalSkillId::Berserker);
    // The enabled skill is always the one leading to the other form, and its cooldown starts anew.
    if (form_ == FormType::Berserker) {
        form_ = FormType::BloodSucker;
        SetRootTrigger(kReloadTrigger);
        hpLostTimer_ = 0.0f;
        if (blood != nullptr) blood->enabled = false;
        if (berserk != nullptr) {
            berserk->enabled = true;
            berserk->cdElapsed = 0.0f;
        }
        BattleExtensions::RemoveBattleAttr(*this, &skillBattleAttr_, kBattleBuff);
    } else {
        form_ = FormType::Berserker;
        hpLostTimer_ = 0.0f;
        SetRootTrigger(kTransformTrigger);
        if (blood != nullptr) {
            blood->enabled = true;
            blood->cdElapsed = 0.0f;
        }
        if (berserk != nullptr) berserk->enabled = false;
    }
    onActiveSkillChanged.Invoke();
    onFormChanged.Invoke(form_);
}

void BansheeAircraft::ReleaseActiveSkill(InternalSkillData* skill) {
    // The base handles the release before ChangeForm alters the enabled flags and cooldowns. Other
    // skills leave the form as it is.
    PlayerAircraft::ReleaseActiveSkill(skill);
    if (skill != nullptr &&
        (skill->IsSkill(InternalSkillId::Berserker) || skill->IsSkill(InternalSkillId::BloodSucker)))
        ChangeForm();
}

void BansheeAircraft::ResetForm() {
    // In BloodSucker form there is no bonus to take off, so nothing happens. Unlike ChangeForm,
    // this raises neither event and leaves the skills' flags alone.
    if (form_ != FormType::Berserker) return;
    form_ = FormType::BloodSucker;
    hpLostTimer_ = 0.0f;
    SetRootTrigger(kReloadTrigger);
    // Taken off before it is emptied: the collector keeps the set by reference and subtracts its current
    // values, so an emptied set still listed would leave its old bonus in the total for good.
    BattleExtensions::RemoveBattleAttr(*this, &skillBattleAttr_, kBattleBuff);
    skillBattleAttr_.Clear();
}

void BansheeAircraft::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                     int32_t unitLevel, const BattleUnitProperty& unitProperty) {
    PlayerAircraft::InitProperties(objId, nodePath, unitLevel, unitProperty);
    ResetForm();
}

void BansheeAircraft::Clear() {
    PlayerAircraft::Clear();
    ResetForm();
}

void BansheeAircraft::NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo) {
    PlayerAircraft::NotifyHPChanged(entity, damageInfo);
    if (form_ != FormType::Berserker) return;
    // The set is taken off, changed and added again in that order, because it must not change
    // while it is listed. The rate below is also read without this bonus in the total.
    BattleExtensions::RemoveBattleAttr(*this, &skillBattleAttr_, kBattleBuff);
    const BansheeSkillConfig* config = bansheeConfig();
    const float perPct = BattleExtensions::GetBattleAttr(*this).fighterExtAttr.secondVal +
                         (config != nullptr ? config->attBuffPerPct : 0.0f);
    const int64_t max = hpMAX();
    // With 300 of 1000 HP left, `lost` is 0.7; at 0.5 per percent the bonus becomes 70 * 0.5 = 35.
    // A maximum of zero counts as nothing lost.
    const float lost = max > 0 ? 1.0f - static_cast<float>(hp()) / static_cast<float>(max) : 0.0f;
    skillBattleAttr_.SetDAtkP(lost * 100.0f * perPct);
    BattleExtensions::AddBattleAttr(*this, &skillBattleAttr_, kBattleBuff);
}

int64_t BansheeAircraft::DrainPerInterval(int64_t hpMax, float hpLosePerSec) {
    // The rate is a share of HP max per second, turned into a whole divisor of HP max.
    if (!(hpLosePerSec > 0.0f)) return 0;
    // A rate of 0.03 gives 33.3, rounded up to 34, so 1000 HP loses 1000 / 34 = 29. A maximum
    // below the divisor gives 0, and Drain then deals no damage.
    const float divisor = std::ceil(1.0f / hpLosePerSec);
    // The negated comparison also rejects NaN, and the upper limit guards the cast to a whole
    // number.
    if (!(divisor >= 1.0f) || divisor > static_cast<float>(std::numeric_limits<int64_t>::max())) return 0;
    return hpMax / static_cast<int64_t>(divisor);
}

void BansheeAircraft::Drain(float deltaTime) {
    IBattleManager* manager = battleManager();
    // At 1 HP the drain stops, and the timer advances only in Berserker form during unpaused
    // battle.
    if (form_ != FormType::Berserker || hp() <= 1 || manager == nullptr || manager->IsPaused() ||
        !manager->IsBattlingState())
        return;
    hpLostTimer_ += deltaTime;
    if (hpLostTimer_ < hpLostInterval) return;
    hpLostTimer_ = 0.0f;
    const BansheeSkillConfig* config = bansheeConfig();
    int64_t loss = DrainPerInterval(hpMAX(), config != nullptr ? config->hpLosePerSec : 0.0f);
    const int64_t now = hp();
    // The drain cannot kill: with 20 HP left, a loss of 29 is cut to 19 and leaves 1.
    if (now - loss <= 0) loss = now - 1;
    BattleEntity* main = curEntity();
    if (loss <= 0 || main == nullptr) return;
    main->Damage(DamageInfo(loss, false, DamageSource::Other, false, -1), false);
}

void BansheeAircraft::UpdateState(float deltaTime) {
    PlayerAircraft::UpdateState(deltaTime);
    Drain(deltaTime);
}

void BansheeAircraft::OnKillEntity() {
    if (form_ != FormType::BloodSucker) return;
    const BansheeSkillConfig* config = bansheeConfig();
    if (config == nullptr) return;
    // Single precision, as the rates are stored: 0.02 of 1000 heals 20, not 19.
    const float share = BattleExtensions::GetBattleAttr(*this).fighterExtAttr.mainVal + config->hpSuckRatio;
    const double heal = std::trunc(static_cast<double>(share * static_cast<float>(hpMAX())));
    // Converting NaN or an out-of-range value to an integer is undefined, so NaN leaves here and
    // the rest is clamped to the 32-bit range before the cast.
    if (std::isnan(heal)) return;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    Recover(static_cast<int64_t>(heal < lo ? lo : (heal > hi ? hi : heal)));
}

void BansheeAircraft::ApplyPrepareDestroyState() {
    PlayerAircraft::ApplyPrepareDestroyState();
    hpLostTimer_ = 0.0f;
}

void BansheeAircraft::Revival(float revivalHpPct) {
    PlayerAircraft::Revival(revivalHpPct);
    // Restarted so that the time gathered before the revival does not shorten the wait for the
    // next drain.
    hpLostTimer_ = 0.0f;
}

ENGINE_COMPONENT_DEFINE(BansheeAircraft)
