/*
 * Runs the aircraft's active and ultimate skills and finds the emitting system or preset behind
 * each part. ReleaseActiveSkill applies a skill's effects and lists it as releasing;
 * UpdateActiveSkills, or a finished shot routine, ends it, and HandleActiveSkillFinished takes the
 * effects back. The two skill lists hold borrowed pointers, so a skill object must outlive its
 * release. An ultimate skill runs apart from these lists, one at a time, on its own timer. UAV and
 * armour parts lead to the attached units, other parts to the aircraft's own entity.
 */
#include <algorithm>
#include <charconv>

#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EmittingSystem.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace {

// Marks attributes given by active skills. Adding and removing must use the same source.
constexpr int32_t kActiveSkillSource = static_cast<int32_t>(AttrSource::ActiveSkill);

// The enum value doubles as the position of the part in the entity's list of emitting systems.
int32_t Index(EmittingPartType part) { return static_cast<int32_t>(part); }

// Attached units are asked for system 0 only. Null comes back for a missing unit or entity, an
// empty list, or a system of another type.
EmittingSystem* FirstSystemOf(BattleUnit* unit) {
    if (unit == nullptr) return nullptr;
    BattleEntity* main = unit->curEntity();
    if (main == nullptr || main->m_EmittingSysList.empty()) return nullptr;
    return dynamic_cast<EmittingSystem*>(main->GetEmittingSys(0));
}

// Decimal text as an int; anything else counts as 0.
int32_t ParseEventInt(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && *begin == ' ') ++begin;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand. "
    // +12" gives 12.
    if (begin != end && *begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, value);
    // Leftover characters and overflow count as failure too: "12a" and "99999999999" both give 0,
    // as does empty text.
    if (result.ec != std::errc() || result.ptr != end) return 0;
    return value;
}

}  // namespace

// A skill with a known uniqueId replaces the old pointer in its place, which keeps the order.
// Order matters, since the animation event releases the first enabled skill.
void PlayerAircraft::AddActiveSkill(InternalSkillData* skill) {
    if (skill == nullptr) return;
    auto it = std::find_if(activeSkillDatas.begin(), activeSkillDatas.end(),
                           [&](InternalSkillData* s) { return s->uniqueId == skill->uniqueId; });
    if (it != activeSkillDatas.end())
        *it = skill;
    else
        activeSkillDatas.push_back(skill);
    onActiveSkillChanged.Invoke();
}

// The releasing list is left alone, so a skill removed while it runs still plays out to its end.
// The event fires even when no skill had this uid.
void PlayerAircraft::RemoveActiveSkill(int32_t uid) {
    std::erase_if(activeSkillDatas, [&](InternalSkillData* s) { return s->uniqueId == uid; });
    onActiveSkillChanged.Invoke();
}

void PlayerAircraft::RemoveAllActiveSkills() {
    activeSkillDatas.clear();
    onActiveSkillChanged.Invoke();
}

InternalSkillData* PlayerAircraft::GetActiveSkill(InternalSkillId skillId) {
    for (InternalSkillData* s : activeSkillDatas)
        if (s->IsSkill(skillId)) return s;
    return nullptr;
}

InternalSkillData* PlayerAircraft::GetActiveSkillByUid(int32_t uniqueSkillId) {
    for (InternalSkillData* s : activeSkillDatas)
        if (s->uniqueId == uniqueSkillId) return s;
    return nullptr;
}

void PlayerAircraft::GetEnabledActiveSkills(std::vector<InternalSkillData*>& list) const {
    for (InternalSkillData* s : activeSkillDatas)
        if (s->enabled) list.push_back(s);
}

// The flag is tested because a finished skill can stay listed until the next UpdateActiveSkills.
// Results are appended; the caller clears the list.
void PlayerAircraft::GetReleasingActiveSkills(std::vector<InternalSkillData*>& list) const {
    for (InternalSkillData* s : releasingActiveSkillDatas)
        if (s->isReleasing) list.push_back(s);
}

// Does nothing for a null skill or one already releasing. Neither enabled nor the cooldown is
// checked here, so that is up to the caller. One skill may match several kinds, and each matching
// block below applies.
void PlayerAircraft::ReleaseActiveSkill(InternalSkillData* skill) {
    if (skill == nullptr || skill->isReleasing) return;
    skill->runDuration = skill->duration;
    BattleEntity* main = curEntity();
    if (skill->IsSkill(InternalSkillId::Danmaku)) {
        for (const EmittingPresetItem& item : skill->emittingPresetItems) {
            EmittingSystem* es = GetEmittingSystem(static_cast<EmittingPartType>(item.emittingPart));
            if (es == nullptr) continue;
            // Goes to the entity directly, past the test in SetEmittingPreset that refuses parts
            // held by a running Danmaku skill.
            if (main != nullptr) main->SetEmittingPreset(item.emittingPart, item.emittingPresetObj.get());
            // Manual systems have their routine restarted here so that they fire the new preset;
            // for the others only the preset is changed.
            const bool manual =
                es->m_manualShot || (main != nullptr && main->IsManualShootEmittingSys(item.emittingPart));
            if (manual) {
                es->ResetShotRoutine();
                es->StartShotRoutine();
            }
            // Without a positive duration UpdateActiveSkills never times the skill out, so the end
            // has to come from the shot routine. Each system found for the skill's items gets its
            // own listener.
            if (skill->runDuration <= 0.0f) {
                auto listener = std::make_shared<engine::Delegate<void()>>();
                const int32_t skillId = skill->uniqueId;
                // The handle reads as none if the system is destroyed before the callback runs,
                // where a plain pointer would dangle. The delegate refers to itself weakly,
                // because a shared reference inside it would keep it alive for ever.
                engine::Ptr<EmittingSystem> esHandle(es);
                *listener = [this, skill, skillId, esHandle, weak = std::weak_ptr(listener)]() {
                    // Removes itself first, so the routine ending again finishes nothing twice.
                    if (auto self = weak.lock()) {
                        if (EmittingSystem* s = esHandle.get())
                            s->m_shotRoutineFinishedCallbackEvents.RemoveListener(*self);
                        std::erase_if(shotListeners_,
                                      [&](const ShotListener& l) { return l.listener == self; });
                    }
                    (void)skillId;
                    OnActiveSkillShotFinished(skill);
                };
                es->m_shotRoutineFinishedCallbackEvents.AddListener(*listener);
                // This record keeps the delegate alive and lets Clear unhook it if the routine
                // never ends.
                shotListeners_.push_back({skill->uniqueId, esHandle, listener});
            }
        }
    }
    if (skill->IsSkill(InternalSkillId::Phantom)) {
        const PhantomSkillConfig* config = InherentAssistSkillConfigAs<PhantomSkillConfig>();
        if (IBattleManager* manager = battleManager())
            if (BattleUnitPool* pool = manager->unitPool()) pool->RegisterPrefab(skill->unitRes);
        // The aircraft's extra duration is added on top: a skill of 8 seconds with 2 extra runs
        // for 10.
        skill->runDuration =
            skill->duration +
            static_cast<float>(BattleExtensions::GetBattleAttr(*this).fighterExtAttr.duration);
        AddExtensionAircraft(skill->unitRes, config);
    }
    if (skill->IsSkill(InternalSkillId::Transform) && transformable) {
        // Remaining health decides how long the form lasts. With no entity or no maximum the share
        // is 0, which leaves the minimum.
        const float share = main != nullptr && main->hpMAX > 0
                                ? static_cast<float>(main->hp) / static_cast<float>(main->hpMAX)
                                : 0.0f;
        const float minimum = static_cast<float>(robotFormDurationMin);
        // With a duration of 10 and a minimum of 4, full health gives 10 seconds, half health 0.5
        // * 6 + 4 = 7, and none gives 4.
        skill->runDuration = share * (skill->duration - minimum) + minimum;
        PlayCombinedAnimation(transformParam.robotAction.animationParam, 1);
        // Form 2 is what PrepareDamage looks at; HandleActiveSkillFinished sets it back to 1.
        currForm_ = 2;
        currTransformSkillUniqueId = skill->uniqueId;
    }
    if (skill->IsSkill(InternalSkillId::UnitBattleAttr))
        BattleExtensions::AddBattleAttr(*this, &skill->battleAttr, kActiveSkillSource);
    if (skill->IsSkill(InternalSkillId::EmittingSysAttrs)) {
        for (const ESBattleAttrItem& item : skill->esBattleAttrItems)
            AddESBattleAttr(static_cast<EmittingPartType>(item.emittingPart), item.battleAttr,
                            kActiveSkillSource);
        for (const ESEmitAttrItem& item : skill->esEmitAttrItems)
            AddESEmitAttr(static_cast<EmittingPartType>(item.emittingPart), item.emitAttr,
                          kActiveSkillSource);
    }
    // Set before the event below, so listeners already see the skill as running and cannot release
    // it a second time. The cooldown starts from zero now, not when the skill ends.
    skill->isReleasing = true;
    skill->timer = 0.0f;
    skill->cdElapsed = 0.0f;
    // A release between the end and the next clean-up finds its id still listed: it keeps one entry.
    auto it = std::find_if(releasingActiveSkillDatas.begin(), releasingActiveSkillDatas.end(),
                           [&](InternalSkillData* s) { return s->uniqueId == skill->uniqueId; });
    if (it != releasingActiveSkillDatas.end())
        *it = skill;
    else
        releasingActiveSkillDatas.push_back(skill);
    onActiveSkillReleased_.Invoke(skill);
}

// Undoes what ReleaseActiveSkill applied, so a new lasting effect added there needs its
// counterpart here. The skill stays in the releasing list; UpdateActiveSkills removes it. Phantom
// aircraft are not removed here.
void PlayerAircraft::HandleActiveSkillFinished(InternalSkillData* skill) {
    if (skill == nullptr) return;
    // Cleared first, so that HasActiveSkillEmittingPreset no longer counts this skill as holding
    // its parts while they are reset.
    skill->isReleasing = false;
    if (skill->IsSkill(InternalSkillId::Danmaku))
        for (const EmittingPresetItem& item : skill->emittingPresetItems)
            ClearEmittingPreset(static_cast<EmittingPartType>(item.emittingPart));
    if (skill->IsSkill(InternalSkillId::Transform)) {
        PlayCombinedAnimation(transformParam.normalAction.animationParam, 0);
        currForm_ = 1;
    }
    if (skill->IsSkill(InternalSkillId::UnitBattleAttr))
        BattleExtensions::RemoveBattleAttr(*this, &skill->battleAttr, kActiveSkillSource);
    if (skill->IsSkill(InternalSkillId::EmittingSysAttrs)) {
        for (const ESBattleAttrItem& item : skill->esBattleAttrItems)
            RemoveESBattleAttr(static_cast<EmittingPartType>(item.emittingPart), item.battleAttr,
                               kActiveSkillSource);
        for (const ESEmitAttrItem& item : skill->esEmitAttrItems)
            RemoveESEmitAttr(static_cast<EmittingPartType>(item.emittingPart), item.emitAttr,
                             kActiveSkillSource);
    }
    onActiveSkillFinished_.Invoke(skill);
}

// Cooldowns and run times advance only in the battling state, so both stand still outside it.
void PlayerAircraft::UpdateActiveSkills(float deltaTime) {
    IBattleManager* manager = battleManager();
    if (manager != nullptr && manager->IsBattlingState()) {
        // cdElapsed counts up and stops at cd: at 4.9 of 5, a step of 0.2 gives 5. Disabled skills
        // do not recover.
        for (InternalSkillData* s : activeSkillDatas)
            if (s->enabled) s->cdElapsed = std::min(s->cdElapsed + deltaTime, s->cd);
        // Finishing a skill calls listeners that may release another one and change the releasing
        // list, so a copy is walked.
        tmpSkillDatas.assign(releasingActiveSkillDatas.begin(), releasingActiveSkillDatas.end());
        for (InternalSkillData* s : tmpSkillDatas) {
            if (s->isReleasing && s->runDuration > 0.0f) {
                s->timer += deltaTime;
                // The comparison is strict: a timer exactly equal to runDuration runs for one more
                // step.
                if (s->timer > s->runDuration) HandleActiveSkillFinished(s);
            }
            // Catches skills that ended just above as well as those ended by a shot routine since
            // the last update. Their ids are collected and the entries erased after the walk.
            if (!s->isReleasing) tmpSkillIds.push_back(s->uniqueId);
        }
        tmpSkillDatas.clear();
    }
    for (int32_t id : tmpSkillIds)
        std::erase_if(releasingActiveSkillDatas, [&](InternalSkillData* s) { return s->uniqueId == id; });
    tmpSkillIds.clear();
}

// The laser and the mega bomb need an emitting system whose preset has at least one emitter queue.
// Other ultimate skills have no such need and may start.
bool PlayerAircraft::CanReleaseUltimateSkill(const UltimateSkillData& data) const {
    EmittingPartType part = EmittingPartType::UltimateLaser;
    if (data.def.id == UltimateSkillId::MegaBomb)
        part = EmittingPartType::UltimateBomb;
    else if (data.def.id != UltimateSkillId::Laser)
        return true;
    EmittingSystem* es = GetEmittingSystem(part);
    return es != nullptr && es->m_preset && !es->m_preset->m_emitterQueues.empty();
}

// Returns false, with nothing changed, for null data, while another ultimate skill runs, or when
// the needed part is not ready. Only the last case is logged. The data is borrowed and must stay
// valid until the skill ends.
bool PlayerAircraft::ReleaseUltimateSkill(const UltimateSkillData* data) {
    if (data == nullptr || isUltimateSkillReleasing_) return false;
    if (!CanReleaseUltimateSkill(*data)) {
        engine::Debug::LogError(
            engine::Format("<color=red>Ultimate skill {0} refused: its part has no emitting system, preset "
                           "or emitter.</color>",
                           static_cast<int32_t>(data->def.id)));
        return false;
    }
    ultimateSkillData_ = data;
    ultimateSkillTimer_ = 0.0f;
    isUltimateSkillReleasing_ = true;
    if (data->def.id == UltimateSkillId::Laser || data->def.id == UltimateSkillId::MegaBomb) {
        // Used without a null test because CanReleaseUltimateSkill has just found this same part's
        // system.
        EmittingSystem* es =
            GetEmittingSystem(data->def.id == UltimateSkillId::Laser ? EmittingPartType::UltimateLaser
                                                                     : EmittingPartType::UltimateBomb);
        // Written into the shared preset on purpose: every release writes it again before it starts. The
        // live emitter gets it too, so the beam or bomb fired now lasts the skill.
        es->SetEntryLifetime(0, data->duration);
        // The routine is restarted after the lifetime is written, so the shot begins with the new
        // value.
        es->ResetShotRoutine();
        es->StartShotRoutine();
    }
    // The current source is passed in and the result kept, so that Clear can hand the sound back
    // to the player.
    if (IEffectPlayer* player = effectPlayer())
        skillAudioSource = player->PlayMultipleSound(data->soundClipPath, skillAudioSource);
    onUltimateSkillReleased_.Invoke(data);
    return true;
}

// Only the timing ends here, once the timer reaches the duration; no finish event is raised. With
// no data left there is no duration to wait for, so the skill ends at once.
void PlayerAircraft::UpdateUltimateSkill(float deltaTime) {
    if (!isUltimateSkillReleasing_) return;
    ultimateSkillTimer_ += deltaTime;
    if (ultimateSkillData_ == nullptr || ultimateSkillTimer_ >= ultimateSkillData_->duration) {
        ultimateSkillTimer_ = 0.0f;
        ultimateSkillData_ = nullptr;
        isUltimateSkillReleasing_ = false;
    }
}

// For armour, the first live unit answers even if it has no emitting system; later ones are not
// tried. Other parts are bounds-checked against the entity's list and give null when out of range.
EmittingSystem* PlayerAircraft::GetEmittingSystem(EmittingPartType part) const {
    switch (part) {
        case EmittingPartType::Armor:
            for (const auto& a : armors_)
                if (a) return FirstSystemOf(a.get());
            return nullptr;
        case EmittingPartType::UAV_L:
            return FirstSystemOf(uavLeft_.get());
        case EmittingPartType::UAV_R:
            return FirstSystemOf(uavRight_.get());
        default: {
            BattleEntity* main = curEntity();
            const int32_t i = Index(part);
            if (main == nullptr || i < 0 || static_cast<size_t>(i) >= main->m_EmittingSysList.size())
                return nullptr;
            return dynamic_cast<EmittingSystem*>(main->GetEmittingSys(i));
        }
    }
}

// UAVs and armour keep the preset in their own system, while other parts ask the aircraft's entity
// by index.
EmittingSystemPreset* PlayerAircraft::GetEmittingPreset(EmittingPartType part) const {
    if (part == EmittingPartType::UAV_L || part == EmittingPartType::UAV_R ||
        part == EmittingPartType::Armor) {
        EmittingSystem* es = GetEmittingSystem(part);
        return es != nullptr ? es->preset() : nullptr;
    }
    BattleEntity* main = curEntity();
    return main != nullptr ? main->GetEmittingPreset(Index(part)) : nullptr;
}

// Ignored while a running Danmaku skill holds the part, so an equipment change cannot overwrite
// the skill's pattern. In that case sub-units are not told either.
void PlayerAircraft::SetEmittingPreset(EmittingPartType part, EmittingSystemPreset* preset) {
    if (HasActiveSkillEmittingPreset(part)) return;
    auto setOn = [&](BattleUnit* unit) {
        if (unit == nullptr) return;
        // An attached unit carries its weapon at index 0 of its own entity, whatever part it fills
        // on the aircraft.
        if (BattleEntity* e = unit->curEntity()) e->SetEmittingPreset(0, preset);
    };
    if (part == EmittingPartType::UAV_L)
        setOn(uavLeft_.get());
    else if (part == EmittingPartType::UAV_R)
        setOn(uavRight_.get());
    else if (part == EmittingPartType::Armor)
        setOn(GetArmorUnit(0));
    else if (BattleEntity* main = curEntity())
        main->SetEmittingPreset(Index(part), preset);
    NotifySubUnitEmittingPresetChanged(part);
}

// A finished skill that is still listed does not count, because its flag is already cleared.
bool PlayerAircraft::HasActiveSkillEmittingPreset(EmittingPartType part) const {
    for (InternalSkillData* s : releasingActiveSkillDatas) {
        if (!s->isReleasing || !s->IsSkill(InternalSkillId::Danmaku)) continue;
        for (const EmittingPresetItem& item : s->emittingPresetItems)
            if (item.emittingPart == Index(part)) return true;
    }
    return false;
}

// This and the attribute methods below pass the part's index to the aircraft's own entity, for UAV
// and armour parts too. Without an entity, changes are dropped and the getters return null.
void PlayerAircraft::AddESBattleAttr(EmittingPartType part, const BattleAttr* attr, int32_t source) {
    if (BattleEntity* e = curEntity()) e->AddESBattleAttr(Index(part), attr, source);
}
void PlayerAircraft::RemoveESBattleAttr(EmittingPartType part, const BattleAttr* attr, int32_t source) {
    if (BattleEntity* e = curEntity()) e->RemoveESBattleAttr(Index(part), attr, source);
}
void PlayerAircraft::ClearESBattleAttrsBySource(EmittingPartType part, int32_t source) {
    if (BattleEntity* e = curEntity()) e->ClearESBattleAttrsBySource(Index(part), source);
}
void PlayerAircraft::ClearESBattleAttrs(EmittingPartType part) {
    if (BattleEntity* e = curEntity()) e->ClearESBattleAttrs(Index(part));
}
const BattleAttr* PlayerAircraft::GetESBattleAttr(EmittingPartType part) const {
    BattleEntity* e = curEntity();
    return e != nullptr ? e->GetESBattleAttr(Index(part)) : nullptr;
}
void PlayerAircraft::AddESEmitAttr(EmittingPartType part, const EmitAttr* attr, int32_t source) {
    if (BattleEntity* e = curEntity()) e->AddESEmitAttr(Index(part), attr, source);
}
void PlayerAircraft::RemoveESEmitAttr(EmittingPartType part, const EmitAttr* attr, int32_t source) {
    if (BattleEntity* e = curEntity()) e->RemoveESEmitAttr(Index(part), attr, source);
}
void PlayerAircraft::ClearESEmitAttrsBySource(EmittingPartType part, int32_t source) {
    if (BattleEntity* e = curEntity()) e->ClearESEmitAttrsBySource(Index(part), source);
}
void PlayerAircraft::ClearESEmitAttrs(EmittingPartType part) {
    if (BattleEntity* e = curEntity()) e->ClearESEmitAttrs(Index(part));
}
const EmitAttr* PlayerAircraft::GetESEmitAttr(EmittingPartType part) const {
    BattleEntity* e = curEntity();
    return e != nullptr ? e->GetESEmitAttr(Index(part)) : nullptr;
}
void PlayerAircraft::AddEsPartBuffs(EmittingPartType part, const std::vector<int32_t>& ids,
                                    const void* sender) {
    if (BattleEntity* e = curEntity()) e->AddEsPartBuffs(Index(part), ids, sender);
}

// "1" starts shooting; "0", negative numbers and unreadable text stop it.
void PlayerAircraft::HandleAnimationFireEvent(const std::string& evtParam) {
    SetShooting(ParseEventInt(evtParam) > 0);
}

// Releases the first enabled skill in list order. If that one is already running nothing happens,
// as the next one is not tried.
void PlayerAircraft::HandleAnimationReleaseActiveSkillEvent(const std::string&) {
    tmpSkillDatas.clear();
    GetEnabledActiveSkills(tmpSkillDatas);
    InternalSkillData* first = tmpSkillDatas.empty() ? nullptr : tmpSkillDatas.front();
    // The scratch list is emptied before the release, whose listeners may lead back to code that
    // uses it.
    tmpSkillDatas.clear();
    if (first != nullptr) ReleaseActiveSkill(first);
}
