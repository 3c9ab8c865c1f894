/*
 * Runs a bullet pattern: a preset's queue entries become emitters, and a small state machine fires
 * them one after another with their pauses. EmittingUpdater drives it, calling UpdateShot and then
 * UpdateAllEmitters on each registered system. Init must come before StartShotRoutine has any
 * effect, since it makes the emitters and registers the system. The Buffed methods lay the owner
 * entity's slot attributes over the preset's numbers, and the On methods pass events back to that
 * entity. The rest computes figures from a preset and collects the prefabs it uses.
 */
#include "battle/core/EmittingSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/DamageCalculator.h"
#include "battle/core/Emitter.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"

namespace {
// Clamps while the value is still 64 bits wide, because narrowing first would already have lost
// the overflow.
int32_t SaturatedInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// n + bonus, then + trunc(p * that) when p > 0; beyond 32 bits it stays at the limit (an unlimited count
// with a bonus stays unlimited instead of wrapping negative).
int32_t BuffedCount(int32_t n, int32_t bonus, float p) {
    // Summed in 64 bits so that the maximum plus a bonus cannot overflow. For n = 10, bonus = 2
    // and p = 0.5, m is 12 and the result 12 + 6 = 18.
    const int64_t m = static_cast<int64_t>(n) + bonus;
    if (p <= 0.0f) return SaturatedInt(m);
    return SaturatedInt(m +
                        static_cast<int64_t>(std::trunc(static_cast<double>(p) * static_cast<double>(m))));
}
float BuffedDelay(float d, float add, float rate) {
    // The rate divides, so a higher one shortens the delay: 0.5 with add 0.1 and rate 0.2 gives
    // 0.6 / 1.2 = 0.5. A sum at or below zero means no delay, whatever the rate.
    const float x = d + add;
    return x <= 0.0f ? 0.0f : x / (1.0f + rate);
}
}  // namespace

// ---- EmittingSystemPreset ----

float EmittingSystemPreset::bulletNumPerSec() const {
    // Without this, back() below would be called on an empty vector, which is undefined.
    if (m_emitterQueues.empty()) return 0.0f;
    const float last = m_emitterQueues.back().m_afterDelay;
    // The smallest delay used as a divisor: it keeps a zero delay from dividing by zero and caps a
    // single way at about 59.9 per second.
    constexpr float kMin = 0.0167f;
    float sum = 0.0f;
    for (const EmitterQueue& q : m_emitterQueues) {
        const EmitterParams::Param& p = q.m_emitParam;
        const float ways = static_cast<float>(p.m_wayNum);
        float r = 1.0f / std::max(kMin, p.m_betweenDelay);
        if (p.m_multiWay) r *= ways;
        if (m_loop) {
            // In a loop, an entry that would use up its bullets within a minute is rated by the
            // queue's last pause instead. With 10 bullets every 0.1 s, r is 10 and 600 > 10, so a
            // last pause of 2 s makes r 0.5. Entries with a count of zero or less keep their own
            // rate.
            if (p.m_bulletNum > 0 && r * 60.0f > static_cast<float>(p.m_bulletNum))
                r = 1.0f / std::max(kMin, last);
            // A multi-way entry whose rate was not replaced counts its ways twice; the figure shown for
            // equipment has always been this one.
            if (p.m_multiWay) r *= ways;
        }
        sum += r;
    }
    return sum;
}

namespace {
// A blast bullet's hit pattern adds its own templates; a pattern reached again (a blast that bursts into
// itself) is not walked twice, so such a cycle ends.
void CollectBulletPrefabs(const EmittingSystemPreset& preset, std::vector<engine::GameObject*>& coll,
                          std::vector<const EmittingSystemPreset*>& walked) {
    // Patterns are told apart by address, and walked is shared by the whole recursion, so a
    // pattern reached through two different blasts is also listed once. Prefabs themselves are not
    // filtered: two entries with the same prefab add it twice.
    if (std::find(walked.begin(), walked.end(), &preset) != walked.end()) return;
    walked.push_back(&preset);
    for (const EmitterQueue& q : preset.m_emitterQueues) {
        engine::GameObject* prefab = q.m_emitParam.m_bulletPrefab.get();
        if (prefab == nullptr) continue;
        coll.push_back(prefab);
        const auto* blast = prefab->GetComponent<BlastBullet>();
        const EmittingSystem* hit = blast != nullptr ? blast->hitEmittingSystem() : nullptr;
        if (hit != nullptr && hit->preset() != nullptr) CollectBulletPrefabs(*hit->preset(), coll, walked);
    }
}
}  // namespace

// Appends to coll without clearing it, so a caller can gather several presets in one list. The
// walked list starts empty for each call.
void EmittingSystemPreset::GetUsedBulletPrefabs(std::vector<engine::GameObject*>& coll) const {
    std::vector<const EmittingSystemPreset*> walked;
    CollectBulletPrefabs(*this, coll, walked);
}

void EmittingSystemPreset::GetUsedBulletPrefabs(std::vector<std::string>& coll) const {
    std::vector<engine::GameObject*> prefabs;
    GetUsedBulletPrefabs(prefabs);
    for (engine::GameObject* prefab : prefabs) coll.push_back(prefab->name());
}

void EmittingSystemPreset::GetUsedEffectPrefabs(std::vector<engine::GameObject*>& coll) const {
    if (engine::GameObject* prefab = m_fireEffect.effectPrefab.get()) coll.push_back(prefab);
}

void EmittingSystemPreset::GetUsedEffectPrefabs(std::vector<std::string>& coll) const {
    if (engine::GameObject* prefab = m_fireEffect.effectPrefab.get()) coll.push_back(prefab->name());
}

// ---- EmittingSystem ----

BattleUnit* EmittingSystem::ownerUnit() const {
    // An owner entity decides alone, even when its unit is null; the unit given to Init counts
    // only when there is no entity.
    BattleEntity* e = ownerEntity();
    return e != nullptr ? e->ownerUnit() : m_ownerUnit.get();
}

// Unlike ownerUnit, this does not fall back on the unit given to Init: without an entity the
// system belongs to core 0. Updater relies on it, so a change here moves systems to another
// updater.
int32_t EmittingSystem::ownerCoreId() const {
    BattleEntity* e = ownerEntity();
    BattleUnit* u = e != nullptr ? e->ownerUnit() : nullptr;
    return u != nullptr ? u->poolCoreId() : 0;
}

bool EmittingSystem::isPlayer() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr && u->m_IsPlayer;
}

Emitter* EmittingSystem::nowEmitter() const {
    // Null for an index outside the list, so callers must check before using the emitter.
    if (m_nowIndex < 0 || static_cast<size_t>(m_nowIndex) >= m_emitterObjList.size()) return nullptr;
    return m_emitterObjList[static_cast<size_t>(m_nowIndex)].get();
}

EmittingUpdater* EmittingSystem::Updater() const {
    // Asks Has first, so a core without an updater gives null, and the callers then skip
    // registering.
    const int32_t core = ownerCoreId();
    return MulticoreMono<EmittingUpdater>::Has(core) ? MulticoreMono<EmittingUpdater>::Instance(core)
                                                     : nullptr;
}

// The owners are stored first because the updater is found through the owner entity's core. A
// system enabled before this call was not registered by OnEnable, which waits for m_inited, so it
// is registered here.
void EmittingSystem::Init(BattleUnit* unit, BattleEntity* entity, BattleBullet* ownerBullet) {
    m_ownerUnit = unit;
    m_ownerEntity = entity;
    m_ownerBullet = ownerBullet;
    if (m_preset) {
        InitEmitters();
        if (enabled())
            if (EmittingUpdater* u = Updater()) u->AddShot(this);
    }
    m_inited = true;
}

std::shared_ptr<Emitter> EmittingSystem::GenerateEmitter(const EmitterParams::Param& param) {
    return std::make_shared<StandardEmitter>(NextEmitterId(), param, this);
}

// Writes into the preset itself, so whatever else uses that preset reads the new lifetime too. An
// emitter already made for the entry is told separately.
void EmittingSystem::SetEntryLifetime(size_t entry, float seconds) {
    if (!m_preset || entry >= m_preset->m_emitterQueues.size()) return;
    m_preset->m_emitterQueues[entry].m_emitParam.m_lifetime = seconds;
    if (entry < m_emitterObjList.size() && m_emitterObjList[entry])
        m_emitterObjList[entry]->SetLifetime(seconds);
}

void EmittingSystem::PrepareEmitters() {
    // Makes the emitters ahead of Init, so that the set-up only has to renumber them and, with the
    // lists reserved here, need not grow them. Does nothing once emitters exist or Init has run.
    if (!m_preset || m_inited || !m_emitterObjList.empty() || !preparedEmitters_.empty()) return;
    const size_t n = m_preset->m_emitterQueues.size();
    m_emitterObjList.reserve(n);
    spareEmitters_.reserve(n);
    preparedEmitters_.reserve(n);
    // Numbered when the set-up takes them, as the emitters it makes are.
    for (const EmitterQueue& q : m_preset->m_emitterQueues)
        preparedEmitters_.push_back(std::make_shared<StandardEmitter>(0, q.m_emitParam, this));
}

void EmittingSystem::InitEmitters() {
    if (!m_preset) return;
    // The emitters no bullet holds any more are set up again in order for the new entries (a step change
    // applies a pattern again): only the entries beyond them make new ones.
    spareEmitters_.clear();
    // A use count of 1 means this list is the only holder. An emitter still shared is left in
    // place and let go by the clear below, living on for as long as its other holders keep it.
    for (std::shared_ptr<Emitter>& e : m_emitterObjList)
        if (e != nullptr && e.use_count() == 1) spareEmitters_.push_back(std::move(e));
    for (std::shared_ptr<Emitter>& e : preparedEmitters_) spareEmitters_.push_back(std::move(e));
    preparedEmitters_.clear();
    m_emitterObjList.clear();
    size_t spare = 0;
    for (const EmitterQueue& q : m_preset->m_emitterQueues) {
        std::shared_ptr<Emitter> emitter;
        if (spare < spareEmitters_.size()) {
            emitter = std::move(spareEmitters_[spare++]);
            // Reused and new emitters alike take the next id here, so ids follow the queue order
            // whichever way an emitter was obtained.
            emitter->Reinit(NextEmitterId(), q.m_emitParam, this);
        } else {
            emitter = GenerateEmitter(q.m_emitParam);
        }
        emitter->SetWarningStep(WarningStep::Idle);
        m_emitterObjList.push_back(std::move(emitter));
    }
    spareEmitters_.clear();
    // Done once per system, as emitterAnimation stays set afterwards. Automatic play is turned off
    // because UpdateShot starts the clip with each shot.
    if (m_preset->m_useEmitterAnimation && m_preset->m_emitterAnimationClip && !emitterAnimation) {
        engine::Animation* anim = gameObject()->GetComponent<engine::Animation>();
        if (anim == nullptr) anim = gameObject()->AddComponent<engine::Animation>();
        const std::shared_ptr<engine::AnimationClip>& clip = m_preset->m_emitterAnimationClip;
        anim->AddClip(clip, clip->name());
        anim->SetClip(clip);
        anim->SetPlayAutomatically(false);
        emitterAnimation = anim;
    }
}

void EmittingSystem::OnEnable() {
    // Enabling before Init registers nothing, as Init does it. Registering twice does no harm,
    // because AddShot ignores a system it already has.
    if (m_preset && m_inited)
        if (EmittingUpdater* u = Updater()) u->AddShot(this);
}

void EmittingSystem::OnDisable() {
    // Dropping the shooting state means that enabling the system again registers it but does not
    // resume the routine.
    m_shooting = false;
    if (m_inited)
        if (EmittingUpdater* u = Updater()) u->RemoveShot(this);
}

bool EmittingSystem::SetAnimatedProperty(std::string_view property, float value) {
    // Animation curves deliver floats, so the trigger counts as set above 0.5. Returning false
    // tells the caller that the property is not one of this component's.
    if (property != "shotTrigger") return false;
    shotTrigger = value > 0.5f;
    return true;
}

void EmittingSystem::OnDidApplyAnimationProperties() {
    // Acts on the change, not the level: a trigger held on for ten frames starts one routine, and
    // it must go off before it can start another. The change is recorded even when the entity is
    // not running, so it is not made up for later.
    if (shotTrigger == lastShotTrigger) return;
    lastShotTrigger = shotTrigger;
    BattleEntity* e = ownerEntity();
    if (shotTrigger && e != nullptr && e->isRun) {
        ResetShotRoutine();
        StartShotRoutine();
    }
}

void EmittingSystem::StartShotRoutine() {
    if (!m_preset || !m_inited) return;
    StartShotRoutine(std::max(m_preset->m_startDelay, 0.0f));
}

void EmittingSystem::StartShotRoutine(float startDelay) {
    if (!m_preset || m_emitterObjList.empty()) return;
    if (std::all_of(m_emitterObjList.begin(), m_emitterObjList.end(),
                    [](const auto& e) { return e == nullptr; })) {
        engine::Debug::LogWarning("Cannot shot because all ShotObj of ShotList is not set.");
        return;
    }
    // UpdateShot moves from step to step within one call until a pause makes it return. A loop
    // with no pause at all would never leave it, so such a pattern is refused. The buffed pauses
    // are tested, since a buff can bring an authored 0.2 down to zero.
    if (m_preset->m_loop &&
        std::none_of(m_preset->m_emitterQueues.begin(), m_preset->m_emitterQueues.end(),
                     [this](const EmitterQueue& q) { return BuffedEmitterDelay(q.m_afterDelay) > 0.0f; })) {
        engine::Debug::LogWarning("Cannot shot because loop is true and all AfterDelay of ShotList is zero.");
        return;
    }
    if (m_shooting) {
        engine::Debug::LogWarning("Already shooting.");
        return;
    }
    m_shooting = true;
    m_delayTimer = startDelay;
    m_updateStep = startDelay > 0.0f ? UpdateStep::StartDelay : UpdateStep::StartShot;
    if (!m_preset->m_atRandom) {
        m_nowIndex = 0;
    } else {
        m_randomIndices.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(m_emitterObjList.size()); ++i)
            m_randomIndices.push_back(i);
        // The drawn index stays in m_randomIndices while its entry fires; NextIndex takes it out
        // before drawing again.
        m_nowIndex = m_randomIndices[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(m_randomIndices.size())))];
    }
}

float EmittingSystem::WarningTimePoint(const Emitter* emitter) const {
    return emitter != nullptr ? emitter->param().m_warningParam.m_timePoint : 0.0f;
}

float EmittingSystem::FireAnimTimePoint() const {
    return m_preset ? m_preset->m_fireEffect.animationTimePoint : 0.0f;
}

// Gives the entry to fire next, or -1 when the pattern is over. At random, each entry fires once
// per pass: with {0, 1, 2} and 1 just fired, the draw is from {0, 2}. A looping pattern refills
// the list when it runs empty, so a new pass may open with the entry that closed the last one.
int32_t EmittingSystem::NextIndex() {
    const int32_t count = static_cast<int32_t>(m_emitterObjList.size());
    if (m_preset->m_atRandom) {
        auto it = std::find(m_randomIndices.begin(), m_randomIndices.end(), m_nowIndex);
        if (it != m_randomIndices.end()) m_randomIndices.erase(it);
        if (m_randomIndices.empty() && m_preset->m_loop)
            for (int32_t i = 0; i < count; ++i) m_randomIndices.push_back(i);
        if (m_randomIndices.empty()) return -1;
        return m_randomIndices[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(m_randomIndices.size())))];
    }
    // In order, with three entries, index 2 is followed by (2 + 1) % 3 = 0 in a loop and by -1
    // otherwise.
    if (!m_preset->m_loop && m_nowIndex >= count - 1) return -1;
    return count > 0 ? (m_nowIndex + 1) % count : -1;
}

void EmittingSystem::UpdateShot(float dt) {
    // A finished step goes straight on to the next within the same call; only a wait or the end
    // returns. The conditions are tested again before each step, so a stop during one takes effect
    // before the next.
    for (;;) {
        if (!shootingEnabled || !m_shooting || !m_preset) return;
        Emitter* now = nowEmitter();
        switch (m_updateStep) {
            case UpdateStep::StartDelay:
                if (m_delayTimer > 0.0f) {
                    // This timer counts down and is tested before it is reduced: a delay of 0.5
                    // with steps of 0.25 waits for two calls and fires on the third.
                    // WarningTimePoint gives 0 for a null emitter, so the test also guards the
                    // call on now.
                    if (WarningTimePoint(now) > 0.0f) now->TryPlayWarningEffect(m_delayTimer);
                    if (FireAnimTimePoint() > 0.0f)
                        TryPlayFireAnimation(now, m_delayTimer, FireAnimationTrigger::EveryLoop);
                    m_delayTimer -= dt;
                    return;
                }
                m_delayTimer = 0.0f;
                m_updateStep = UpdateStep::StartShot;
                continue;
            case UpdateStep::StartShot:
                // An emitter still busy with its previous turn is not started again; the routine
                // moves on to the entry's pause all the same.
                if (now != nullptr && !now->shooting()) {
                    now->SetEmittingSys(this);
                    now->Shot();
                    if (emitterAnimation && m_preset->m_emitterAnimationClip) {
                        emitterAnimation->Play(m_preset->m_emitterAnimationClip->name());
                        // Rewound by hand so that a clip still playing from the last shot begins
                        // again with this one.
                        if (engine::AnimationState* st =
                                emitterAnimation->GetState(m_preset->m_emitterAnimationClip->name()))
                            st->SetTime(0.0f);
                    }
                }
                m_delayTimer = 0.0f;
                m_updateStep = UpdateStep::WaitDelay;
                // The pause is buffed once, when the entry fires, so a buff that changes during
                // the wait first counts for the next entry.
                m_BuffedAfterDelay = BuffedEmitterDelay(
                    m_preset->m_emitterQueues[static_cast<size_t>(m_nowIndex)].m_afterDelay);
                // Chosen before the wait, because the warning and fire animation played during it
                // depend on whether another shot follows and whether that shot opens a new pass.
                m_nextIndex = NextIndex();
                continue;
            case UpdateStep::WaitDelay:
                // Here the timer counts up, from the call that fired. With a pause of 0.5 and
                // steps of 0.2 the next entry fires three calls later, at 0.6, and the extra 0.1
                // is not carried over.
                if (m_BuffedAfterDelay > 0.0f && m_BuffedAfterDelay > m_delayTimer) {
                    if (m_nextIndex >= 0) {
                        const float left = m_BuffedAfterDelay - m_delayTimer;
                        if (now != nullptr && !now->shooting() && WarningTimePoint(now) > 0.0f)
                            now->TryPlayWarningEffect(left);
                        if (FireAnimTimePoint() > 0.0f) {
                            // At random, the list is back at full size only when NextIndex has
                            // just refilled it; in order, a next index of 0 means the queue starts
                            // over.
                            const bool newPass = m_preset->m_atRandom
                                                     ? m_randomIndices.size() == m_emitterObjList.size()
                                                     : m_nextIndex == 0;
                            TryPlayFireAnimation(now, left,
                                                 newPass ? FireAnimationTrigger::EveryLoop
                                                         : FireAnimationTrigger::EveryEmitter);
                        }
                    }
                    m_delayTimer += dt;
                    return;
                }
                m_delayTimer = 0.0f;
                m_updateStep = UpdateStep::UpdateIndex;
                continue;
            case UpdateStep::UpdateIndex:
                if (m_nextIndex < 0) {
                    m_updateStep = UpdateStep::FinishShot;
                } else {
                    m_nowIndex = m_nextIndex;
                    m_updateStep = UpdateStep::StartShot;
                }
                continue;
            case UpdateStep::FinishShot:
                // Cleared before the callbacks, so that a listener may start the routine again
                // without being refused as already shooting. Nothing is touched after them, which
                // leaves such a new start intact.
                m_shooting = false;
                m_shotRoutineFinishedCallbackEvents.Invoke();
                return;
        }
    }
}

void EmittingSystem::UpdateAllEmitters(float dt) {
    // Emitters advance only while the routine is on, so pausing or finishing it also holds
    // whatever they have left to release.
    if (!shootingEnabled || !m_shooting) return;
    for (const auto& e : m_emitterObjList)
        if (e != nullptr) e->Update(dt);
}

void EmittingSystem::FinishedAllShot() {
    for (const auto& e : m_emitterObjList)
        if (e != nullptr) e->FinishedShot();
    Clear();
}

void EmittingSystem::Clear() {
    if (emitterAnimation) emitterAnimation->Stop();
    for (const auto& e : m_emitterObjList)
        if (e != nullptr) e->Clear();
}

void EmittingSystem::ResetShotRoutine() {
    // Each state is put at time zero and enabled just for the sample, so the object takes the
    // clip's first frame and no state is left enabled. This happens even when there are no
    // emitters.
    if (engine::Animation* anim = gameObject()->GetComponent<engine::Animation>()) {
        for (engine::AnimationState* st : anim->states()) {
            st->SetTime(0.0f);
            st->SetEnabled(true);
            anim->Sample();
            st->SetEnabled(false);
        }
    }
    if (m_emitterObjList.empty()) return;
    FinishedAllShot();
    // A routine that was running starts over, with its start delay. The flag has to go first,
    // because StartShotRoutine refuses while it is set.
    if (m_shooting) {
        m_shooting = false;
        StartShotRoutine();
    }
}

void EmittingSystem::StopShotRoutine() {
    // Cleared before the reset, which would otherwise start the routine again.
    m_shooting = false;
    ResetShotRoutine();
}

void EmittingSystem::PauseShotRoutine() {
    // Unlike a stop, this leaves the emitters, the step and the timer as they are.
    // StartShotRoutine does not pick them up, though: it sets step, timer and index afresh.
    m_shooting = false;
    if (emitterAnimation) emitterAnimation->Stop();
}

void EmittingSystem::SetPreset(EmittingSystemPreset* newPreset) {
    // Remembered because shooting must be off during the swap and taken up again after it. The old
    // emitters are finished while the old preset is still in place, and InitEmitters may then
    // reuse them. Before Init only the preset is stored.
    const bool wasShooting = m_shooting;
    m_shooting = false;
    FinishedAllShot();
    m_preset = newPreset;
    if (!m_preset || !m_inited) return;
    InitEmitters();
    // Needed when Init ran without a preset, since it then registered nothing.
    if (enabled())
        if (EmittingUpdater* u = Updater()) u->AddShot(this);
    if (wasShooting) StartShotRoutine();
}

// Null means that no buffs apply, and the callers must handle it. The slot's own attributes are
// checked first, and only then are the combined ones asked for.
const EmitAttr* EmittingSystem::GetEmitAttr() const {
    BattleEntity* e = ownerEntity();
    // A part that has not been set up yet has no slot totals.
    if (e == nullptr || e->GetESEmitAttr(selfIndex) == nullptr) return nullptr;
    return &e->GetCombinedESEmitAttr(selfIndex);
}

const BattleAttr* EmittingSystem::GetBattleAttr() const {
    BattleEntity* e = ownerEntity();
    if (e == nullptr || e->GetESBattleAttr(selfIndex) == nullptr) return nullptr;
    return &e->GetCombinedESBattleAttr(selfIndex);
}

float EmittingSystem::BuffedBulletSpeedDelta(float speed) const {
    const EmitAttr* a = GetEmitAttr();
    if (a == nullptr) return speed;
    // The share of the speed counts only when positive: a flat 1 and a share of 0.5 at speed 4
    // give 1 + 2 = 3, while a share of -0.5 leaves 1.
    return a->dBulletSpeedP() > 0.0f ? a->dBulletSpeed() + a->dBulletSpeedP() * speed : a->dBulletSpeed();
}

int32_t EmittingSystem::BuffedBulletNum(int32_t num) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? num : BuffedCount(num, a->dBulletNum(), a->dBulletNumP());
}

int32_t EmittingSystem::BuffedBulletWayNum(int32_t num) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? num : BuffedCount(num, a->dBulletWayNum(), a->dBulletWayNumP());
}

float EmittingSystem::BuffedBetweenDelay(float delay) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? delay : BuffedDelay(delay, a->dFiringInt(), a->dFiringIntRate());
}

// Used both by the loop check in StartShotRoutine and by the wait in UpdateShot, so the two agree
// on what counts as no pause.
float EmittingSystem::BuffedEmitterDelay(float delay) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? delay : BuffedDelay(delay, a->dEmitterInt(), a->dEmitterIntRate());
}

float EmittingSystem::BuffedBulletLifeValue(float value) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? value : value + a->bulletLifeValue;
}

float EmittingSystem::BuffedFireEffectDur(float value) const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? value : value + a->fireEffectDur;
}

int32_t EmittingSystem::BuffedBulletPrefabIndex() const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? 0 : a->bulletPrefabIdx;
}

float EmittingSystem::GetLockingDistance() const {
    const EmitAttr* a = GetEmitAttr();
    return a == nullptr ? 0.0f : a->seekDis;
}

// The owner part shows and plays what its guns do.
void EmittingSystem::OnFire(Emitter* emitter) {
    // GetLockTarget fills this list; emptying it with each fire makes the targets of the previous
    // one available again.
    lockingExcludes.clear();
    if (BattleEntity* e = ownerEntity()) e->OnFire(this, emitter);
}
void EmittingSystem::OnFireWarning(Emitter* emitter) {
    if (BattleEntity* e = ownerEntity()) e->OnFireWarning(this, emitter);
}
void EmittingSystem::OnFireWarningFinish(Emitter* emitter) {
    if (BattleEntity* e = ownerEntity()) e->OnFireWarningFinish(this, emitter);
}
void EmittingSystem::OnFireReleaseFinish(Emitter* emitter) {
    if (BattleEntity* e = ownerEntity()) e->OnFireReleaseFinish(this, emitter);
}
void EmittingSystem::OnPlayFireAnimation(Emitter* emitter) {
    if (BattleEntity* e = ownerEntity()) e->OnPlayFireAnimation(this, emitter);
}

void EmittingSystem::TryPlayFireAnimation(Emitter* emitter, float timeLeftOfShot,
                                          FireAnimationTrigger trigger) {
    if (!m_preset) return;
    const FireEffect& fe = m_preset->m_fireEffect;
    if (!fe.playAnimation) return;
    // The flag lets one call per countdown play. With a time point of 0.5, a call with 0.6 left
    // does nothing, one with 0.4 plays, and one with 0.2 finds the flag cleared. The flag is spent
    // even when the trigger ranks too low to play. Triggers are compared by value, so the order of
    // the enumeration matters.
    if (fe.animationTimePoint > 0.0f && timeLeftOfShot <= fe.animationTimePoint) {
        if (fireAnimFlag && trigger >= fe.animationTrigger) OnPlayFireAnimation(emitter);
        fireAnimFlag = false;
        return;
    }
    // UpdateShot tests for a positive time point before calling, so a zero one is served only for
    // other callers.
    if (engine::Mathf::Approximately(fe.animationTimePoint, 0.0f) && trigger >= fe.animationTrigger)
        OnPlayFireAnimation(emitter);
}

IBattleEntity* EmittingSystem::GetHomingTarget(const BattleBulletBase* bullet) const {
    EmittingUpdater* u = Updater();
    if (u == nullptr) return nullptr;
    // Anything but a player's bullet, a null one included, homes on the player.
    return bullet != nullptr && bullet->isPlayerBullet ? u->GetHomingEnemy() : u->player;
}

IBattleEntity* EmittingSystem::GetLockTarget(LockTargetPattern) {
    BattleEntity* e = ownerEntity();
    if (e == nullptr) return nullptr;
    IBattleEntity* target = nullptr;
    // Targets already locked in this fire are left out, so the first lock gets the closest target
    // in range and the second the next closest.
    if (IObjManagerProxy* objects = e->objManagerProxy())
        target =
            objects->GetClosestTarget(e->layerBullet, e->position(), GetLockingDistance(), &lockingExcludes);
    // Also when none was found, so that later locks of this fire look elsewhere.
    lockingExcludes.push_back(target);
    return target;
}

void EmittingSystem::SetBulletProperties(BattleBullet* bullet) {
    if (bullet == nullptr) return;
    // The parent is set before the entity is called, so the entity already finds it on the bullet.
    bullet->parentBullet = m_ownerBullet.get();
    if (BattleEntity* e = ownerEntity()) e->SetBulletProperties(bullet, this);
}

// ---- EmittingUpdater ----

void EmittingUpdater::AddShot(EmittingSystem* system) {
    // The set answers whether a system is registered and the list gives the update order, so both
    // must change together.
    if (system == nullptr || m_emittingSysHashSet.contains(system)) return;
    if (spareSetNodes_.empty()) {
        m_emittingSysHashSet.insert(system);
    } else {
        // A spare node is filled and put back instead of allocating a new one. The value can be
        // changed only while the node is outside the set, where keys are constant.
        SystemSet::node_type node = std::move(spareSetNodes_.back());
        spareSetNodes_.pop_back();
        node.value() = system;
        m_emittingSysHashSet.insert(std::move(node));
    }
    m_emittingSysList.emplace_back(system);
}

void EmittingUpdater::ReserveShots(size_t n) {
    // Grown by doubling, as adding would: a unit set up again and again must not make the lists again.
    const size_t want = m_emittingSysList.size() + n;
    // With 7 systems, a capacity of 8 and n = 3, want is 10 and the list grows to 16.
    if (m_emittingSysList.capacity() < want)
        m_emittingSysList.reserve(std::max(want, 2 * m_emittingSysList.capacity()));
    if (static_cast<float>(m_emittingSysHashSet.size() + n) >
        m_emittingSysHashSet.max_load_factor() * static_cast<float>(m_emittingSysHashSet.bucket_count()))
        m_emittingSysHashSet.reserve(2 * (m_emittingSysHashSet.size() + n));
    // Spare nodes come from a throwaway set, whose elements are extracted as soon as they are
    // inserted. The small numbers cast to pointers are placeholders that are never dereferenced;
    // AddShot overwrites them.
    SystemSet made;
    for (uintptr_t k = 1; spareSetNodes_.size() < n; ++k)
        spareSetNodes_.push_back(made.extract(made.insert(reinterpret_cast<const EmittingSystem*>(k)).first));
}

// Drops the system from the set only and keeps its node for the next AddShot; the caller must
// erase the list entry. Only the address is used, so the system may already be gone.
void EmittingUpdater::ForgetShot(const EmittingSystem* system) {
    auto it = m_emittingSysHashSet.find(system);
    if (it != m_emittingSysHashSet.end()) spareSetNodes_.push_back(m_emittingSysHashSet.extract(it));
}

void EmittingUpdater::RemoveShot(EmittingSystem* system) {
    if (system == nullptr || !m_emittingSysHashSet.contains(system)) return;
    ForgetShot(system);
    auto it = std::find_if(m_emittingSysList.begin(), m_emittingSysList.end(),
                           [system](const auto& p) { return p.Raw() == system; });
    if (it != m_emittingSysList.end()) m_emittingSysList.erase(it);
}

void EmittingUpdater::UpdateShots(float deltaTime) {
    if (isPause) return;
    // Runs from the back, so erasing entry i does not move the entries still to be visited. The
    // size is checked again because an update may remove systems and leave i past the end.
    for (size_t i = m_emittingSysList.size(); i-- > 0;) {
        if (i >= m_emittingSysList.size()) continue;
        EmittingSystem* s = m_emittingSysList[i].get();
        if (s == nullptr) {
            // The object is gone but Raw still gives its old address. If that stayed in the set, a
            // new system created at the same address would be refused by AddShot.
            ForgetShot(m_emittingSysList[i].Raw());
            m_emittingSysList.erase(m_emittingSysList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The routine goes first, so an emitter it starts gets its first Update in the same pass.
        s->UpdateShot(deltaTime);
        s->UpdateAllEmitters(deltaTime);
    }
}

// Each run numbers its emitters from the start, so a replayed run hands out the same ids.
const engine::RunScope::Entry EmittingSystem::runScope_ =
    engine::RunScope::Value("EmittingSystem::lastEmitterId", EmittingSystem::lastEmitterId);

ENGINE_COMPONENT_DEFINE(EmittingSystem)
ENGINE_COMPONENT_DEFINE(EmittingUpdater)
