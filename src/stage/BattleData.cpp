/*
 * Keeps the state of one battle: the chosen stage, its waves, the position among them, and the
 * kill and damage tallies. PrepareStageData loads a normal stage's waves at once; for an endless
 * stage it draws the segments, and PrepareDataForSegment later loads the waves of the current one.
 * Two indices move together, currWaveIndex over the whole run and currWaveIndexOfSegment within
 * currWaves. SetCurrWaveIndex jumps to a wave, while NextSegment and NextWave step forward. Clear
 * returns the record to the point before the first wave.
 */
#include "stage/BattleData.h"

#include <algorithm>

#include "battle/actors/ActorObject.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleUnit.h"
#include "config/BaseConfig.h"
#include "config/BattleConfig.h"
#include "config/EquipConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

namespace Veltrane::Data {

namespace {

// The object registered under T, or none: a record wired before every service is up keeps working.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

// Waves passed that the analytics hear of: each up to 50, every 5th up to 100, then every 10th.
bool IsReportedPassWave(int32_t wave) {
    // Wave 55 is reported and 57 is not; past 100, wave 105 is left out and 110 is reported.
    if (wave <= 50) return true;
    if (wave <= 100) return wave % 5 == 0;
    return wave % 10 == 0;
}

}  // namespace

BattleData::PartFactories& BattleData::DefaultFactories() {
    // Created on the first call, so code that runs during start-up can already fill it. The
    // default constructor copies it, so a later change reaches only records made after it.
    static PartFactories factories;
    return factories;
}

BattleData::BattleData() : BattleData(DefaultFactories()) {}

BattleData::BattleData(PartFactories factories) : factories_(std::move(factories)) {
    currWaves.reserve(64);
    currInfSegments.reserve(16);
    currInfSegmentIds.reserve(8);
    currInfLoopSegmentIds.reserve(8);
    tmpIntList.reserve(8);
    stageDamageDic.reserve(16);
    stageAtkCountDic.reserve(16);
    combatPowerRatio = 1.0f;
    // The factory receives a record whose services are not resolved yet; the part gets its own in
    // ResolveInjectedMembers.
    if (factories_.attrsData) usedAttrsData = factories_.attrsData(*this);
}

BattleData::~BattleData() = default;

void BattleData::ResolveInjectedMembers() {
    // Each service that is not registered becomes null. Calling this again picks up what has been
    // registered since.
    stageConfig = RetrieveOrNone<StageConfig>();
    equipConfig = RetrieveOrNone<Veltrane::Data::EquipConfig>();
    battleConfig = RetrieveOrNone<BattleConfig>();
    baseConfig = RetrieveOrNone<BaseConfig>();
    battleModel = RetrieveOrNone<IBattleStageModel>();
    equipModel = RetrieveOrNone<IBattleEquipModel>();
    fighterModel = RetrieveOrNone<IBattleFighterModel>();
    talentModel = RetrieveOrNone<IBattleTalentModel>();
    gemModel = RetrieveOrNone<IBattleGemModel>();
    actorModel = RetrieveOrNone<IBattleActorModel>();
    suitModel = RetrieveOrNone<IBattleSuitModel>();
    suitConfig = RetrieveOrNone<IEquipSuitConfig>();
    commonModel = RetrieveOrNone<IBattleCommonModel>();
    modelProxy = RetrieveOrNone<IBattleModelProxySide>();
    analytics = RetrieveOrNone<IBattleAnalytics>();
    if (usedAttrsData) usedAttrsData->ResolveInjectedMembers();
}

// ---- wave queries ----

const StageData::WaveConf* BattleData::currWaveConf() const {
    // The index is -1 before the first wave and may run past the end, and both give null. The
    // pointer leads into currWaves, so it must not be kept across PrepareStageData,
    // PrepareDataForSegment or Clear.
    if (currWaveIndexOfSegment < 0 || currWaveIndexOfSegment >= static_cast<int32_t>(currWaves.size()))
        return nullptr;
    return &currWaves[static_cast<size_t>(currWaveIndexOfSegment)];
}

const StageData::WaveConf* BattleData::nextWaveConf() const {
    // At index -1 this is the first wave. It looks only within currWaves, so on the last wave of
    // an endless segment the answer is null even though another segment follows.
    const int32_t next = currWaveIndexOfSegment + 1;
    if (next < 0 || next >= static_cast<int32_t>(currWaves.size())) return nullptr;
    return &currWaves[static_cast<size_t>(next)];
}

StageData::WaveFinishWay BattleData::currWaveFinishWay() const {
    const WaveConf* wave = currWaveConf();
    // With no current wave the three queries from here on answer with defaults: clearing as the
    // finish way, and zero for the duration and the time limit.
    return wave ? wave->finishWay : StageData::WaveFinishWay::Clearing;
}

float BattleData::currWaveDuration() const {
    const WaveConf* wave = currWaveConf();
    return wave ? wave->duration : 0.0f;
}

float BattleData::currWaveTimeLimit() const {
    const WaveConf* wave = currWaveConf();
    return wave ? wave->timeLimit : 0.0f;
}

namespace {
bool HasParkourEvent(const StageData::WaveConf* wave) {
    return wave && wave->hasEvent() &&
           wave->battleEventConf.type == static_cast<int32_t>(StageData::EventType::Parkour);
}
}  // namespace

bool BattleData::hasWaveParkourEvent() const { return HasParkourEvent(currWaveConf()); }

bool BattleData::hasNextWaveParkourEvent() const { return HasParkourEvent(nextWaveConf()); }

StageData::BattleEventConf BattleData::currEventConf() const {
    return currWaveConfWithEvent ? currWaveConfWithEvent->battleEventConf : StageData::BattleEventConf{};
}

// With 3 waves this turns true at index 2. It is also true when no waves are loaded, since -1 >=
// -1.
bool BattleData::IsLastWaveOfSegment() const {
    return currWaveIndexOfSegment >= static_cast<int32_t>(currWaves.size()) - 1;
}

// An endless stage has waveTotals of -1, so it never has a last wave.
bool BattleData::IsLastWave() const { return waveTotals > 0 && currWaveIndex >= waveTotals - 1; }

const StageData::Segment* BattleData::currInfSegment() const {
    const auto it = currInfSegments.find(currInfSegmentId);
    return it == currInfSegments.end() ? nullptr : &it->second;
}

// Searches the drawn non-loop segments only, so a loop segment gives -1.
int32_t BattleData::currInfSegmentIndex() const {
    const auto it = std::find(currInfSegmentIds.begin(), currInfSegmentIds.end(), currInfSegmentId);
    return it == currInfSegmentIds.end() ? -1 : static_cast<int32_t>(it - currInfSegmentIds.begin());
}

// ---- waves and segments ----

void BattleData::PrepareStageData() {
    // Fills currWaves for a normal stage only. An endless stage leaves it empty until a segment is
    // chosen and PrepareDataForSegment runs, which also sets the map settings.
    currWaves.clear();
    currInfSegments.clear();
    currInfSegmentIds.clear();
    currInfLoopSegmentIds.clear();

    if (!IsInfiniteStage()) {
        if (!currStageConf) {
            engine::Debug::LogError("PrepareStageData: no stage row is selected.");
            return;
        }
        const StageData::Conf& conf = *currStageConf;
        currStageId = conf.id;
        currSkillPoolId = conf.skillPool;
        currMapSettings = stageConfig->ToMapSettings(conf);
        currBackgroundMusicId = conf.backgroundMusicID;
        const std::vector<int32_t> none;
        const std::vector<int32_t>& waveIds = conf.waveId ? *conf.waveId : none;
        waveTotals = static_cast<int32_t>(waveIds.size());
        for (const int32_t waveId : waveIds) currWaves.push_back(*stageConfig->GetWaveTemplate(waveId));
    } else {
        if (!currInfStageConf) {
            engine::Debug::LogError("PrepareStageData: no endless stage row is selected.");
            return;
        }
        const StageData::InfiniteConf& conf = *currInfStageConf;
        currStageId = conf.id;
        currSkillPoolId = conf.skillPool;
        waveTotals = -1;
        currBackgroundMusicId = conf.backgroundMusicID;
        // One segment per group, groups in the order of their first appearance.
        std::vector<int32_t> groups;
        // Notes each group once. With segments of groups 2, 1, 2 the order is 2, 1, and the run
        // plays one segment of each in that order.
        for (const StageData::Segment& segment : conf.segments) {
            if (segment.type != StageData::SegmentType::Normal) continue;
            if (std::find(groups.begin(), groups.end(), segment.group) == groups.end())
                groups.push_back(segment.group);
        }
        for (const int32_t group : groups) {
            // The scratch list holds positions in conf.segments, not ids. It cannot be empty here,
            // because each group was taken from an existing normal segment.
            tmpIntList.clear();
            for (size_t i = 0; i < conf.segments.size(); ++i) {
                const StageData::Segment& segment = conf.segments[i];
                if (segment.type == StageData::SegmentType::Normal && segment.group == group)
                    tmpIntList.push_back(static_cast<int32_t>(i));
            }
            const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(tmpIntList.size()));
            const StageData::Segment& chosen =
                conf.segments[static_cast<size_t>(tmpIntList[static_cast<size_t>(pick)])];
            currInfSegments.insert_or_assign(chosen.id, chosen);
            currInfSegmentIds.push_back(chosen.id);
        }
        // Every loop segment is kept, with no draw per group; one is picked each time the run
        // needs it.
        for (const StageData::Segment& segment : conf.segments) {
            if (segment.type != StageData::SegmentType::Loop) continue;
            currInfSegments.insert_or_assign(segment.id, segment);
            currInfLoopSegmentIds.push_back(segment.id);
        }
        // Must follow the draw, since segments of one group may differ in length. Drawn segments
        // of 5 and 3 waves give 8, so waves 0 to 7 come before the loop part.
        nonLoopWaveTotals = 0;
        for (const int32_t id : currInfSegmentIds) nonLoopWaveTotals += WaveCountOf(id);
    }

    eventWaveConfs.clear();
    for (const WaveConf& wave : currWaves) {
        if (!wave.hasEvent()) continue;
        eventWaveConfs.push_back(wave);
        // These flags are only ever raised here; Clear lowers them.
        stageHasEvent = true;
        if (wave.battleEventConf.type == static_cast<int32_t>(StageData::EventType::Parkour))
            hasParkourEvent = true;
    }
}

// Loads the waves and the map of currInfSegmentId. NextSegment calls it itself, but
// SetCurrWaveIndex does not, so after a jump in an endless stage currWaves still holds the former
// waves until this runs. An unknown segment leaves everything as it was.
void BattleData::PrepareDataForSegment() {
    const StageData::Segment* segment = currInfSegment();
    if (!segment) {
        engine::Debug::LogError(
            engine::Format("PrepareDataForSegment: no segment {0} in the endless run.", currInfSegmentId));
        return;
    }
    currMapSettings = stageConfig->ToMapSettings(*segment);
    currWaves.clear();
    for (const int32_t waveId : segment->waveIds) currWaves.push_back(*stageConfig->GetWaveTemplate(waveId));
}

int32_t BattleData::WaveCountOf(int32_t segmentId) const {
    const auto it = currInfSegments.find(segmentId);
    return it == currInfSegments.end() ? 0 : static_cast<int32_t>(it->second.waveIds.size());
}

// Draws a loop segment other than excludeId, unless there is only one, which then repeats. At
// least one loop segment must exist; the callers check that first. The draw overwrites tmpIntList.
int32_t BattleData::PickLoopSegmentId(int32_t excludeId) {
    tmpIntList.assign(currInfLoopSegmentIds.begin(), currInfLoopSegmentIds.end());
    if (tmpIntList.size() > 1) {
        const auto it = std::find(tmpIntList.begin(), tmpIntList.end(), excludeId);
        if (it != tmpIntList.end()) tmpIntList.erase(it);
    }
    return tmpIntList[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(tmpIntList.size())))];
}

// Jumps to a wave counted over the whole run and works out the endless segment it lies in. With
// drawn segments of 5 and 3 waves, wave 6 falls in the second segment at index 1. False comes only
// when an endless stage would need a loop segment and has none; the two indices have changed by
// then.
bool BattleData::SetCurrWaveIndex(int32_t idx) {
    currWaveIndex = currWaveIndexOfSegment = idx;
    if (!IsInfiniteStage()) return true;
    if (idx < nonLoopWaveTotals) {
        int32_t sum = 0;
        for (const int32_t id : currInfSegmentIds) {
            const int32_t count = WaveCountOf(id);
            if (idx >= sum && idx < sum + count) {
                currInfSegmentId = id;
                currWaveIndexOfSegment = idx - sum;
                return true;
            }
            sum += count;
        }
        // Reached for an index before the first wave, such as -1, which belongs to no segment; the
        // current segment id stays.
        return true;
    }
    if (currInfLoopSegmentIds.empty()) {
        engine::Debug::LogError(engine::Format(
            "SetCurrWaveIndex: wave {0} lies past the non-loop waves of endless stage {1}, which has no loop "
            "segment.",
            idx, currStageId));
        return false;
    }
    // With a seeding hook the loop segments are replayed from the first one, so the same wave
    // leads to the same segment. Without it a single draw decides.
    if (seedLoopSegmentDraw) {
        PlaceInLoopSegments(idx);
        return true;
    }
    currInfSegmentId = PickLoopSegmentId(0);
    tmpIntList.clear();
    // The drawn segment's own length: loop segments of one row may differ.
    const int32_t loopCount = WaveCountOf(currInfSegmentId);
    const int32_t pos = idx - nonLoopWaveTotals;
    // Treats the drawn segment as repeating. With 8 non-loop waves and a segment of 4, wave 17 is
    // 9 past them and lands at index 1. A segment without waves would mean division by zero, so
    // the plain offset is used.
    currWaveIndexOfSegment = loopCount > 0 ? pos % loopCount : pos;
    return true;
}

void BattleData::PlaceInLoopSegments(int32_t idx) {
    // The uninterrupted battle's segment changes, each draw from the stream of the segment's first wave and
    // never repeating the segment before it; the generator is left as it was found.
    const engine::Random::State kept = engine::Random::state();
    // The first wave of the segment being tried. With 8 non-loop waves, a first draw of 4 waves
    // covers 8 to 11 and a second of 3 covers 12 to 14, so wave 13 is index 1 of the second.
    int32_t first = nonLoopWaveTotals;
    int32_t previous = currInfSegmentIds.empty() ? 0 : currInfSegmentIds.back();
    for (;;) {
        // Seeding comes right before each draw and depends only on the segment's first wave, so
        // the wave asked for does not alter the draws before it.
        seedLoopSegmentDraw(first);
        const int32_t drawn = PickLoopSegmentId(previous);
        const int32_t count = WaveCountOf(drawn);
        // A segment without waves ends the search too, since first would not move on and the loop
        // might never end.
        if (count <= 0 || idx < first + count) {
            currInfSegmentId = drawn;
            currWaveIndexOfSegment = idx - first;
            break;
        }
        previous = drawn;
        first += count;
    }
    tmpIntList.clear();
    engine::Random::SetState(kept);
}

// After the step the zero-based index equals the number of waves passed: moving from index 4 to 5
// reports 5. When a segment is used up, NextSegment has to run first, so that this step lands on
// index 0 of the new one.
void BattleData::NextWave() {
    ++currWaveIndex;
    ++currWaveIndexOfSegment;
    if (IsInfiniteStage() && analytics && IsReportedPassWave(currWaveIndex))
        analytics->TrackBattlePassWave(currWaveIndex);
}

void BattleData::SkipWaveIndex(int32_t skipCount) { SetCurrWaveIndex(currWaveIndex + skipCount); }

// Meant to be called on the last wave of a segment, before NextWave. With drawn segments of 5 and
// 3 waves, the call at wave 4 moves to the second segment, and the call at wave 7 draws a loop
// segment. False means nothing has changed: the stage is not endless, or has no loop segment to
// draw.
bool BattleData::NextSegment() {
    if (!IsInfiniteStage()) return false;
    int32_t nextId = 0;
    if (currWaveIndex < nonLoopWaveTotals - 1) {
        const auto it = std::find(currInfSegmentIds.begin(), currInfSegmentIds.end(), currInfSegmentId);
        if (it == currInfSegmentIds.end()) {
            // The start of a run: after Clear the segment id is 0 and matches no drawn segment, so
            // the first one is taken.
            nextId = currInfSegmentIds.front();
        } else if (it + 1 != currInfSegmentIds.end()) {
            nextId = *(it + 1);
        } else {
            nextId = 0;
        }
    }
    // Zero stands for no non-loop segment left, so a segment with id 0 could not be told from that
    // case.
    if (nextId == 0) {
        if (currInfLoopSegmentIds.empty()) {
            engine::Debug::LogError(engine::Format(
                "NextSegment: endless stage {0} has no loop segment to go on with.", currStageId));
            return false;
        }
        nextId = PickLoopSegmentId(currInfSegmentId);
    }
    currInfSegmentId = nextId;
    // One before the first wave, so that the next NextWave lands on index 0. The id is set before
    // the load, which looks the segment up by it.
    currWaveIndexOfSegment = -1;
    PrepareDataForSegment();
    return true;
}

// ---- wave buffs, counters, damage ----

void BattleData::OnCommitWave() {
    const WaveConf* wave = currWaveConf();
    if (wave && currPlayer) currPlayer->AddBuffs(wave->playerBuffs, this);
}

// Must run while the cleared wave is still current. After NextWave or NextSegment the lookup would
// find another wave, and the buffs added by OnCommitWave would stay on the player.
void BattleData::OnWaveCleared() {
    const WaveConf* wave = currWaveConf();
    if (wave && currPlayer) currPlayer->RemoveBuffs(wave->playerBuffs, this);
}

void BattleData::AirBattleUnitKilled(BattleUnit* unit) {
    if (!unit) return;
    if (!unit->notCounted()) {
        ++enemyKilled;
        ++enemyKilledOfWave;
    }
    // Uncounted units are listed as well, and a type appears once for each unit destroyed.
    destroyBattleUnitIdList.push_back(unit->unitType());
}

// Zero and negative values are ignored. Bullet damage is split by esIndex along with a hit count,
// where a new index starts from zero. Fall and other damage enter the total only: 30 from bullets
// and 10 from a fall give a total of 40 with 30 in the split.
void BattleData::RecordStageTotalDamage(const DamageInfo& damageInfo) {
    const int64_t value = damageInfo.value;
    if (value <= 0) return;
    switch (damageInfo.source) {
        case DamageSource::Bullet:
            stageDamageDic[damageInfo.esIndex] += value;
            stageAtkCountDic[damageInfo.esIndex] += 1;
            break;
        case DamageSource::Impact:
            impactDamage += value;
            break;
        case DamageSource::PetBullet:
            petDamage += value;
            break;
        case DamageSource::Fall:
        case DamageSource::Other:
            break;
    }
    stageTotalDamage += value;
}

void BattleData::FinishBattle(bool victory) {
    isFinished = true;
    isVictory = victory;
}

engine::Transform* BattleData::GetPlayerTransform() const {
    return currPlayer ? currPlayer->transform() : nullptr;
}

void BattleData::InitActor(ActorObject* actor) { currActor = actor; }

UltimateSkillData* BattleData::ultimateSkillData() const {
    return usedAttrsData ? usedAttrsData->ultimateSkillData() : nullptr;
}

void BattleData::Update(float /*deltaTime*/) {}

void BattleData::LogStageDamage() {}

void BattleData::Clear() {
    // The listeners have to go while currPlayer is still known, because the pointer is dropped
    // further down.
    if (currPlayer) {
        currPlayer->onActiveSkillReleased().RemoveListener<&BattleData::OnActiveSkillReleased>(this);
        currPlayer->onActiveSkillFinished().RemoveListener<&BattleData::OnActiveSkillFinished>(this);
    }
    usedEquipData.equipCompIds.clear();
    // The keys stay and only their counts go back to zero.
    for (auto& entry : usedEquipData.equipCompDic) entry.second = 0;
    if (usedAttrsData) usedAttrsData->Clear();

    currBattlingLevelConf = nullptr;
    currSkillPoolId = 0;
    currStageId = 0;
    currLevel_ = 1;
    currStageType = StageData::StageType::Normal;
    currStageConf = nullptr;
    currInfStageConf = nullptr;
    currWaveConfWithEvent = nullptr;

    currWaves.clear();
    currInfSegments.clear();
    currInfSegmentIds.clear();
    currInfLoopSegmentIds.clear();
    currInfSegmentId = 0;
    waveTotals = 0;
    nonLoopWaveTotals = 0;

    currPlayer = nullptr;
    enemyTotals = enemyKilled = 0;
    waveElapsedTime = 0.0f;
    showRefreshBtnCount = showDoubleBtnCount = 0;
    enemyTotalsOfWave = enemyKilledOfWave = 0;
    failedReason = FailedReason::PlayerDied;
    currMapSettings = MapSettings{};
    currBackgroundMusicId = 0;

    battleIDBDic.clear();
    eventRewardIDBDic.clear();
    delayShowEffectList.clear();
    stageHasEvent = hasParkourEvent = false;
    waveLevelUpCount = 0;
    isVictory = isFinished = false;
    // Both indices stand before the first wave, so currWaveConf gives null and the first NextWave
    // reaches wave 0.
    currWaveIndex = currWaveIndexOfSegment = -1;
    combatPowerRatio = 1.0f;

    stageTotalDamage = impactDamage = petDamage = 0;
    stageDamageDic.clear();
    stageAtkCountDic.clear();
    destroyBattleUnitIdList.clear();
}

}  // namespace Veltrane::Data
