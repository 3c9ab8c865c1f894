/*
 * Supplies the groundwork of a battle stage: state changes with a readable trace, wave reports,
 * seeding of the random streams, unit creation, and drops and pick-ups. InitFramework has to run
 * first, as it resolves the services, builds the proxies and sets the pools that the accessors
 * return. A battle then starts its clock, moves between states through SetCurrState or EnterState,
 * and brackets a wave with StartWaveReport and EndWaveReport, while unit removal and item pick-ups
 * add to the open tally. Battle facts live in battleData and drops in runData; Clear empties both,
 * along with the managers, between stages. Accessors to scene parts may return null, so callers
 * test the result and fall back to a neutral value.
 */
#include "stage/StageControllerBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleItem.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/BattleRuntimeRecords.h"
#include "config/IBattleAttr.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "foundation/CameraShake.h"
#include "foundation/Exceptions.h"
#include "foundation/GameContext.h"
#include "foundation/ImageEffects.h"
#include "stage/BattleData.h"
#include "stage/IGameController.h"
#include "stage/StageResLoader.h"
#include "stage/StageRunData.h"
#include "stage/StageWeatherHandler.h"

namespace {

// The unit name replaces {0} through engine::Format; the colour tags are part of the logged text.
constexpr const char* kEmptyUnitFormat = "<color=red>Empty unit:{0}</color>";
constexpr const char* kAnimationFormatError = "<color=red>Animation event format error.</color>";
constexpr const char* kFeedbackFormatError = "<color=red>Feedback effect event format error.</color>";
// Source tag for the attributes a unit gets from its wave's configuration, which keeps them apart
// from those of other sources.
constexpr int32_t kWaveSource = static_cast<int32_t>(AttrSource::Wave);
// What any unit dying on the parkour course drops: 4 to 10 of item 2.
constexpr int32_t kParkourDropItemId = 2;
constexpr int32_t kParkourDropMin = 4;
constexpr int32_t kParkourDropMax = 10;
// The parkour sprint lasts a second.
constexpr float kSprintDuration = 1.0f;

// Indexed by the numeric value of StageState, so the order must follow the enum and a new state
// needs its name at the same position. A missing name still compiles: the tail of the array is
// filled with null pointers, and StageStateName would then build a std::string from one.
constexpr std::array<const char*, 23> kStateNames = {"None",
                                                     "Load",
                                                     "LoadSegment",
                                                     "Start",
                                                     "StartSegment",
                                                     "Ready",
                                                     "Entering",
                                                     "Normal",
                                                     "WaveClearing",
                                                     "WaveFinishing",
                                                     "WaveEntering",
                                                     "PrepareEventSelect",
                                                     "WaitEventSelect",
                                                     "TeleportToEvent",
                                                     "EventInProgress",
                                                     "EventFinished",
                                                     "PrepareSkillSelect",
                                                     "WaitSkillSelect",
                                                     "WaitRevival",
                                                     "ItemsCleaning",
                                                     "Failed",
                                                     "Victory",
                                                     "Clear"};

// IsBattlingState does not count the clearing, finishing or entering of these waves as battle. A
// new wave type that should behave the same way has to be added here.
bool IsSurpriseKind(int32_t waveType) {
    using WaveType = StageData::WaveType;
    const auto type = static_cast<WaveType>(waveType);
    return type == WaveType::Surprise || type == WaveType::SurprisePlus || type == WaveType::Store;
}

// Maps by name instead of casting, so the numeric values of the two enums need not agree. Whatever
// is not Parkour becomes Normal.
QVConfig::ItemDropScene ToItemScene(BattleData::ItemDropScene scene) {
    return scene == BattleData::ItemDropScene::Parkour ? QVConfig::ItemDropScene::Parkour
                                                       : QVConfig::ItemDropScene::Normal;
}

// The object registered under T, or none: services that start later are looked up again at use.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    // Contains is asked first, so Retrieve is reached only for a registered type.
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

}  // namespace

// The shared pointer ends with this statement, so the caller gets a borrowed pointer that lasts as
// long as something else owns the service. Look it up at each use and test for null, as
// HandleItemCollided does.
IStageGameController* StageControllerBase::gameController() const {
    return RetrieveOrNone<IStageGameController>().get();
}

// A value outside the table still gives a usable text: 23 becomes "State23" and -1 becomes
// "State-1".
std::string StageStateName(StageState state) {
    const auto index = static_cast<int32_t>(state);
    if (index >= 0 && index < static_cast<int32_t>(kStateNames.size())) return kStateNames[index];
    return "State" + std::to_string(index);
}

namespace {

// Why the stage went from one state to the other, where the two tell it; the call sites name the rest.
std::string ChangeReason(StageState from, StageState to) {
    using S = StageState;
    // The target state decides first; the origin is consulted where the same target can be reached
    // for different reasons. SetCurrState uses this text when no pending reason was left for the
    // change.
    switch (to) {
        case S::Load:
            return "stage entered";
        case S::Start:
            // A restart goes from Clear straight back to Start, so the origin is enough to tell it
            // from a finished load.
            return from == S::Clear ? "stage restarted" : "resources loaded";
        case S::LoadSegment:
            return "segment finished";
        case S::StartSegment:
            return "segment loaded";
        case S::Ready:
            return from == S::WaitSkillSelect ? "choice made" : "fighter ready";
        case S::Entering:
            return "battle entered";
        case S::WaveEntering:
            // Example: WaitSkillSelect to WaveEntering reads "choice made", while WaveFinishing to
            // WaveEntering has no entry of its own and reads "next wave".
            switch (from) {
                case S::WaitEventSelect:
                    return "parkour event declined";
                case S::WaitSkillSelect:
                    return "choice made";
                case S::StartSegment:
                    return "segment started";
                case S::Entering:
                    return "entry flight over";
                default:
                    return "next wave";
            }
        case S::Normal:
            if (from == S::WaitRevival) return "fighter revived";
            if (from == S::WaitSkillSelect) return "choice made";
            return "wave started";
        case S::WaveClearing:
            return "wave over";
        case S::WaveFinishing:
            if (from == S::WaveClearing) return "wave cleared";
            if (from == S::EventFinished) return "parkour result continued";
            return "reward wave over";
        // Coming from WaitSkillSelect means that one choice follows directly on another, which is
        // reported as a level-up, the same as coming from WaveFinishing.
        case S::PrepareSkillSelect:
            switch (from) {
                case S::Start:
                    return "reward before the first wave";
                case S::WaveEntering:
                    return "reward wave";
                case S::WaveFinishing:
                case S::WaitSkillSelect:
                    return "level-up";
                default:
                    return "reward item picked up";
            }
        case S::WaitSkillSelect:
            return "choice offered";
        case S::PrepareEventSelect:
        case S::WaitEventSelect:
            return "parkour event offered";
        case S::ItemsCleaning:
            return "parkour event taken";
        case S::TeleportToEvent:
            return "items pulled in";
        case S::EventInProgress:
            return "parkour course started";
        case S::EventFinished:
            return "parkour course over";
        case S::WaitRevival:
            return "fighter down, revival offered";
        case S::Failed:
            return "stage lost";
        case S::Victory:
            return "last wave finished";
        case S::Clear:
            return "stage cleared";
        default:
            // Keeps the reason non-empty for targets without an entry; going from Load to None
            // gives "after Load".
            return "after " + StageStateName(from);
    }
}

}  // namespace

// Example: battle frame 12, battle time 0.4, state Ready, wave index 0, wave id 101 and reason
// "fighter ready" give "frame 12 time 0.400 state Ready wave 0 id 101 (fighter ready)". The wave
// index is printed from zero here, whereas the wave report adds one.
std::string StageStateTrace::ToString() const {
    char timeText[32];
    // Three decimals are fixed here because std::to_string would print six. An extremely large
    // value is cut to the buffer, not written past it.
    std::snprintf(timeText, sizeof timeText, "%.3f", static_cast<double>(battleTime));
    std::string line = "frame " + std::to_string(battleFrame) + " time " + timeText + " state " +
                       StageStateName(state) + " wave " + std::to_string(waveIndex);
    // The segment stands in for the wave id while an endless stage has no current wave.
    // SetCurrState leaves segmentId at 0 on other stages, so those print "id 0" in that case.
    if (waveId == 0 && segmentId != 0)
        line += " segment " + std::to_string(segmentId);
    else
        line += " id " + std::to_string(waveId);
    if (!reason.empty()) line += " (" + reason + ")";
    return line;
}

// The index is shown counting from one, so waveIndex 2 prints as "wave 3"; the id in brackets is
// the configured one.
std::string StageWaveReport::ToString() const {
    return "wave " + std::to_string(waveIndex + 1) + " (id " + std::to_string(waveId) + ") " +
           (cleared ? "cleared: " : "lost: ") + std::to_string(kills) + " kills, " + std::to_string(escaped) +
           " escaped, damage dealt " + std::to_string(damageDealt) + ", taken " +
           std::to_string(damageTaken) + ", HP " + std::to_string(hp) + " of " + std::to_string(hpMax) +
           ", " + std::to_string(picked) + " pick-ups, level " + std::to_string(level);
}

// The three data objects exist from construction but know nothing of each other until
// InitFramework connects them.
StageControllerBase::StageControllerBase()
    : battleData(std::make_shared<BattleData>()),
      runData(std::make_shared<StageRunData>()),
      resLoader(std::make_shared<StageResLoader>()) {
    // Room is taken up front so that ordinary play does not grow these containers; 32 flags cover
    // the 23 named states.
    stageCurUnit.reserve(128);
    stateFlag.reserve(32);
    // The stream NextSegment seeds before it draws the next loop segment.
    battleData->seedLoopSegmentDraw = [data = battleData.get()](int32_t firstWaveIndex) {
        // The lambda holds a plain pointer because battleData itself stores it; capturing the
        // shared pointer would make the object own itself and never be released. The stage id is
        // read when the draw happens, so the lambda set here serves whichever stage is current.
        engine::Random::InitState(BattleSeed(engine::Random::RunSeed(), data->currStageId, firstWaveIndex,
                                             BattleStream::Wave));
    };
}

StageControllerBase::~StageControllerBase() = default;

// ---- states ----

void StageControllerBase::SetCurrState(StageState state) {
    // The old state is kept before the overwrite, since both the trace and the reason lookup need
    // the pair.
    const StageState from = currState;
    currState = state;
    lastTrace_.from = from;
    // A reason left by the call site wins over the generic text and is used up by this one change.
    lastTrace_.reason = pendingReason_.empty() ? ChangeReason(from, state) : std::move(pendingReason_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly; otherwise the
    // next change might carry a stale reason.
    pendingReason_.clear();
    lastTrace_.segmentId = battleData->IsInfiniteStage() ? battleData->currInfSegmentId : 0;
    lastTrace_.frame = engine::Time::frameCount();
    lastTrace_.time = engine::Time::time();
    lastTrace_.battleFrame = battleFrame();
    lastTrace_.battleTime = battleTime();
    lastTrace_.state = state;
    lastTrace_.waveIndex = battleData->currWaveIndex;
    // No current wave is a normal case, for instance before the first wave, and is recorded as
    // wave id 0.
    const WaveConf* wave = battleData->currWaveConf();
    lastTrace_.waveId = wave != nullptr ? wave->id : 0;
    // Listeners run last, when currState and the whole trace already describe the new state. A
    // listener that changes the state again overwrites lastTrace_.
    onStateTraced.Invoke(lastTrace_);
}

// Use this for a state whose completion is awaited through IsStateFinished. SetCurrState alone
// leaves an earlier finished mark in place, so a state entered for the second time would look done
// at once.
void StageControllerBase::EnterState(StageState state) {
    // The mark is cleared first, so a listener of the trace already sees the state unfinished.
    MarkStateUnfinished(state);
    SetCurrState(state);
}

// ---- replay ----

int32_t StageControllerBase::battleFrame() const { return engine::Time::frameCount() - entryFrame_; }

float StageControllerBase::battleTime() const {
    // The subtraction is done in double and narrowed afterwards. After 100000 seconds of running,
    // neighbouring float values lie about 0.008 s apart, which would blur the battle time if the
    // clock were narrowed first.
    return static_cast<float>(engine::Time::timeAsDouble() - entryTime_);
}

// Takes the running totals of the battle as a baseline, which EndWaveReport subtracts. Opening the
// tally also lets RemoveUnit count escapes and HandleItemCollided count pick-ups. A start on an
// open tally discards it without a report.
void StageControllerBase::StartWaveReport() {
    waveTally_ = WaveTally{};
    waveTally_.open = true;
    waveTally_.killsAtStart = battleData->enemyKilled;
    waveTally_.dealtAtStart = battleData->GetStageTotalDamage();
    const PlayerAircraft* fighter = battleData->currPlayer.get();
    waveTally_.takenAtStart = fighter != nullptr ? fighter->totalTakenDamage : 0;
}

// Closes the tally opened by StartWaveReport and sends the differences to the listeners. It reads
// the current wave from battleData, so it has to run before the wave index moves on.
void StageControllerBase::EndWaveReport(bool cleared) {
    // Makes a second end harmless: a wave is reported once, and an end without a start reports
    // nothing.
    if (!waveTally_.open) return;
    waveTally_.open = false;
    StageWaveReport report;
    report.waveIndex = battleData->currWaveIndex;
    const WaveConf* wave = battleData->currWaveConf();
    report.waveId = wave != nullptr ? wave->id : 0;
    report.cleared = cleared;
    // The total covers the whole battle, so with 12 kills at the start of the wave and 19 now, the
    // wave is credited with 7.
    report.kills = battleData->enemyKilled - waveTally_.killsAtStart;
    report.escaped = waveTally_.escaped;
    report.damageDealt = battleData->GetStageTotalDamage() - waveTally_.dealtAtStart;
    // Without a fighter, the damage taken and the HP values keep the defaults of the report.
    if (const PlayerAircraft* fighter = battleData->currPlayer.get()) {
        report.damageTaken = fighter->totalTakenDamage - waveTally_.takenAtStart;
        report.hp = fighter->hp();
        report.hpMax = fighter->hpMAX();
    }
    report.picked = waveTally_.picked;
    report.level = battleData->currLevel();
    onWaveReported.Invoke(report);
}

// Sets the zero point for battleFrame and battleTime. Resetting the tally drops a wave report
// still open from an earlier battle, so its numbers cannot leak into this one. The fixed steps and
// the timer totals restart at the same moment, which keeps all these counts aligned with the entry
// frame.
void StageControllerBase::StartBattleClock() {
    waveTally_ = WaveTally{};
    entryFrame_ = engine::Time::frameCount();
    entryTime_ = engine::Time::timeAsDouble();
    engine::Time::RestartFixedSteps();
    if (GameTimer* timer = GameTimer::Live()) timer->RestartTotals();
}

int32_t StageControllerBase::BattleSeed(int32_t runSeed, int32_t stageId, int32_t waveIndex,
                                        BattleStream stream) {
    // The seed is built from the run seed, stage, wave and stream, with no clock involved, so the
    // same four values lead to the same seed.
    const int32_t waveSeed = engine::Random::DeriveSeed(runSeed, stageId, waveIndex);
    // The wave stream uses the wave seed as it is, and the other streams derive theirs from it by
    // stream number. Extra draws on one stream therefore do not shift the results of another.
    if (stream == BattleStream::Wave) return waveSeed;
    return engine::Random::DeriveSeed(waveSeed, static_cast<int32_t>(stream), 0);
}

// Replaces the state of the one shared generator, so whatever draws next takes from this stream
// until somebody seeds again. Seed immediately before the draws that belong to the stream.
void StageControllerBase::SeedBattle(int32_t waveIndex, BattleStream stream) {
    engine::Random::InitState(
        BattleSeed(engine::Random::RunSeed(), battleData->currStageId, waveIndex, stream));
}

// A state that was never marked has no entry and counts as unfinished, which is also the situation
// right after Clear.
bool StageControllerBase::IsStateFinished(StageState state) const {
    auto it = stateFlag.find(state);
    return it != stateFlag.end() && it->second;
}

// Covers both closing states of the last wave. CanSwitchTimeScale uses it to hold the time scale
// while the battle runs out.
bool StageControllerBase::IsLastWaveFinishingState() const {
    return (currState == StageState::WaveClearing || currState == StageState::WaveFinishing) &&
           battleData->IsLastWave();
}

// ---- battle manager ----

int32_t StageControllerBase::GenerateObjectUniqueId() { return ++objectUniqueId; }

// Without a viewport controller nothing counts as inside, so a caller cannot tell that case from a
// position out of view.
bool StageControllerBase::IsInBattleFrustum(const engine::Vector3& wpos) const {
    BattleViewportController* vp = vpController();
    return vp != nullptr && vp->IsInBattleFrustum(wpos);
}

// The zero vector returned without a viewport controller is also a valid world position, so it is
// no error signal.
engine::Vector3 StageControllerBase::BattleViewportToWorldPos(const engine::Vector2& vpos) const {
    BattleViewportController* vp = vpController();
    return vp != nullptr ? vp->BattleViewportToWorldPos(vpos) : engine::Vector3::zero();
}

engine::Vector3 StageControllerBase::RandomBattleViewportToWorldPos(const engine::Vector2& v1,
                                                                    const engine::Vector2& v2) const {
    BattleViewportController* vp = vpController();
    return vp != nullptr ? vp->RandomBattleViewportToWorldPos(v1, v2) : engine::Vector3::zero();
}

engine::Light* StageControllerBase::GetMainLight() const {
    BackgroundManager* bg = bgManager();
    return bg != nullptr ? bg->mainLight.get() : nullptr;
}

// The event text is JSON whose type decides what the remaining fields mean: floatVal1 is a speed
// for the scroll events but a delay in seconds for ActiveRootTile. Unparsable text is logged and
// has no other effect, and an unhandled type is ignored.
void StageControllerBase::HandleAnimationEvent(BattleUnit* unit, const std::string& evtParam) {
    AnimationMessage msg;
    if (!engine::json::TryFromJson(evtParam, msg)) {
        engine::Debug::LogError(kAnimationFormatError);
        return;
    }
    BackgroundManager* bg = bgManager();
    switch (msg.type) {
        case AnimationMessage::Type::SelfDestruct:
            if (unitManager() != nullptr) unitManager()->ShowDeadUnit(unit);
            break;
        case AnimationMessage::Type::SetMapScrollSpeed:
            if (bg != nullptr) bg->overriedSpeed = msg.floatVal1;
            break;
        case AnimationMessage::Type::ResetMapScrollSpeed:
            // The reset event withdraws the override by writing -1.
            if (bg != nullptr) bg->overriedSpeed = -1.0f;
            break;
        case AnimationMessage::Type::SetMapScrollSpeedWithEase:
            if (bg == nullptr) break;
            // Without a positive duration there is nothing to ease over, so the speed is set at
            // once.
            if (msg.floatVal2 <= 0.0f) {
                bg->overriedSpeed = msg.floatVal1;
                break;
            }
            // The override may still hold the -1 of a reset, so it is first set to the speed now
            // in use and the easing starts from there. With a current speed of 5, floatVal1 of 3
            // and floatVal2 of 2, it runs linearly from 5 to 3 in two seconds.
            bg->overriedSpeed = bg->currSpeed();
            {
                // The tween outlives this call, so its callbacks hold an engine pointer and test
                // it each time; the background may be destroyed in between.
                engine::Ptr<BackgroundManager> target = bg;
                engine::Tweens::To([target] { return target ? target->overriedSpeed : 0.0f; },
                                   [target](float v) {
                                       if (target) target->overriedSpeed = v;
                                   },
                                   msg.floatVal1, msg.floatVal2)
                    ->SetEase(engine::Ease::Linear)
                    .SetTarget(bg);
            }
            break;
        case AnimationMessage::Type::ActiveRootTile: {
            if (bg == nullptr) break;
            // The pointer and the flag are copied for the delayed callback, because msg is a local
            // and is gone by the time the interval ends.
            engine::Ptr<BackgroundManager> target = bg;
            const bool show = msg.boolVal1;
            engine::Tweens::Sequence()
                ->AppendInterval(msg.floatVal1)
                .AppendCallback([target, show] {
                    if (target) target->ActiveTiles(show);
                })
                .SetTarget(bg);
            break;
        }
        default:
            break;
    }
}

// The camera shake, the haptic impact and the sound are independent, so one event can trigger
// several of them. Empty text is an accepted way of saying "no feedback" and returns without the
// error that malformed text logs.
void StageControllerBase::HandleFeedbackEffectEvent(BattleUnit*, const std::string& evtParam) {
    if (IsEmptyEventText(evtParam)) return;
    FeedbackEffect effect;
    if (!engine::json::TryFromJson(evtParam, effect)) {
        engine::Debug::LogError(kFeedbackFormatError);
        return;
    }
    if (effect.useCameraShake)
        CameraShake(effect.cameraShakeDuration, static_cast<CameraShakeLevel>(effect.cameraShakeLevel));
    // Haptics and sound go through the effect player, which exists from InitFramework on; before
    // that they are skipped.
    if (effect.useTapticEngine && effectPlayer)
        effectPlayer->TapticEngineImpact(static_cast<Kestrum::Native::ImpactFeedback>(effect.tapticImpact));
    if (!effect.soundClip.empty() && effectPlayer)
        effectPlayer->PlaySingleSoundByClipName(effect.soundClip, true);
}

// Tells whether fighting counts as under way, which reaches beyond Normal: the pauses between two
// ordinary waves are included, those around surprise and store waves are not.
bool StageControllerBase::IsBattlingState() const {
    switch (currState) {
        case StageState::Normal:
            return true;
        case StageState::WaveFinishing:
            // The last wave stops counting once it is finishing, yet still counts while it is
            // clearing. Other waves go on to the same test as WaveClearing.
            if (battleData->IsLastWave()) return false;
            [[fallthrough]];
        case StageState::WaveClearing: {
            const WaveConf* wave = battleData->currWaveConf();
            // A missing wave configuration counts as an ordinary wave.
            return wave == nullptr || !IsSurpriseKind(wave->waveType);
        }
        // The wave being entered is judged by its own template instead of currWaveConf, and a wave
        // that offers the parkour event is left out as well.
        case StageState::WaveEntering:
            return enteringWaveTmpl != nullptr && !IsSurpriseKind(enteringWaveTmpl->waveType) &&
                   enteringWaveTmpl->battleEventConf.type !=
                       static_cast<int32_t>(StageData::EventType::Parkour);
        default:
            return false;
    }
}

// New states may move the camera by default; a state in which the view has to stay put must be
// listed here.
bool StageControllerBase::CanMoveCamera() const {
    switch (currState) {
        case StageState::Load:
        case StageState::Ready:
        case StageState::Failed:
        case StageState::Victory:
        case StageState::Clear:
            return false;
        default:
            return true;
    }
}

// Refused in Ready and during the close of the last wave, though the last wave itself still allows
// it while it is being fought.
bool StageControllerBase::CanSwitchTimeScale() const {
    if (currState == StageState::Ready) return false;
    return !IsLastWaveFinishingState();
}

// Without a background the sprint does not start and the callback is not called, so do not rely on
// it for steps that have to happen.
void StageControllerBase::StartSprint(std::function<void()> callback) {
    if (BackgroundManager* bg = bgManager())
        bg->ParkourStartSprint(bg->m_parkourTileSprintSpeed, kSprintDuration, std::move(callback));
}

float StageControllerBase::GetBackgroundMoveSpeed() const {
    BackgroundManager* bg = bgManager();
    return bg != nullptr ? bg->currSpeed() : 0.0f;
}

// Returns the first point in list order that lies beyond posZ, which is the nearest one as long as
// the tile lists its points by rising z. With points at 10, 20 and 30 and posZ 20, the result is
// 30, because the comparison is strict. Null means no tile or no point left ahead.
engine::Transform* StageControllerBase::GetNextEndPoint(float posZ) const {
    BackgroundManager* bg = bgManager();
    BackgroundTile* tile = bg != nullptr ? bg->curParkourTile.get() : nullptr;
    if (tile == nullptr) return nullptr;
    for (const engine::Ptr<engine::Transform>& point : tile->jumpEndPointList)
        if (point && point->position().z > posZ) return point.get();
    return nullptr;
}

IPlayerAircraft* StageControllerBase::player() const { return battleData->currPlayer.get(); }

ActorObject* StageControllerBase::actor() const { return battleData->currActor.get(); }

float StageControllerBase::combatPowerRatio() const { return battleData->combatPowerRatio; }

bool StageControllerBase::StageHasEvent() const { return battleData->stageHasEvent; }

// The pointer itself is not null, but the list may be empty. It refers to the list inside
// battleData, so its contents change with the battle data.
const std::vector<StageData::WaveConf>* StageControllerBase::eventWaveConfs() const {
    return &battleData->eventWaveConfs;
}

bool StageControllerBase::HasEnemiesAhead(float xRange, float zRange) const {
    BattleUnitManager* units = unitManager();
    return units != nullptr && units->HasEnemiesAhead(xRange, zRange);
}

const StageControllerBase::WaveConf* StageControllerBase::currWaveConf() const {
    return battleData->currWaveConf();
}
const StageControllerBase::WaveConf* StageControllerBase::nextWaveConf() const {
    return battleData->nextWaveConf();
}
std::shared_ptr<const StageControllerBase::WaveConf> StageControllerBase::currWaveConfWithEvent() const {
    return battleData->currWaveConfWithEvent;
}
int32_t StageControllerBase::currWaveIndex() const { return battleData->currWaveIndex; }
bool StageControllerBase::hasParkourEvent() const { return battleData->hasParkourEvent; }
bool StageControllerBase::IsLastWave() const { return battleData->IsLastWave(); }
bool StageControllerBase::IsLastWaveOfSegment() const { return battleData->IsLastWaveOfSegment(); }

engine::Transform* StageControllerBase::playerTransform() const {
    PlayerAircraft* fighter = battleData->currPlayer.get();
    return fighter != nullptr ? fighter->transform() : nullptr;
}

// ---- unit list and creator ----

void StageControllerBase::AddUnit(BattleUnit* unit) { stageCurUnit.emplace_back(unit); }

void StageControllerBase::RemoveUnit(BattleUnit* unit) {
    // Matches on the pointer value alone, without calling into the unit, which may already be
    // destroyed.
    auto it = std::find_if(stageCurUnit.begin(), stageCurUnit.end(),
                           [unit](const engine::Ptr<BattleUnit>& p) { return p.Raw() == unit; });
    // A unit not on the list is ignored, so a second removal cannot count the same escape twice.
    // The fighter and the runner are not added to this list by their creators.
    if (it == stageCurUnit.end()) return;
    // A counted enemy leaving the wave neither dead nor dying got away.
    if (waveTally_.open && unit != nullptr && engine::IsAlive(unit) && !unit->isLandUnit() &&
        !unit->notCounted() && !unit->IsDied() && !unit->IsDestroying())
        ++waveTally_.escaped;
    stageCurUnit.erase(it);
}

// Common path for enemies and land units: take the unit from the pool, prepare it, add the wave's
// attributes, then register it. Registration goes both to the unit manager and to the stage's own
// list, which RemoveUnit relies on for counting escapes. Returns null, after a red log line, when
// the pool has no such unit.
BattleUnit* StageControllerBase::CreateStageUnit(const BattleObjectId& objId,
                                                 const BattleObjectNodePath& nodePath,
                                                 const std::string& unitName, int32_t level,
                                                 const BattleUnitProperty& unitProperty, bool withWaveAttrs) {
    BattleUnitPool* pool = unitPool();
    BattleUnit* unit = pool != nullptr ? pool->GetByName(unitName) : nullptr;
    if (unit == nullptr) {
        engine::Debug::LogError(engine::Format(kEmptyUnitFormat, unitName));
        return nullptr;
    }
    // Comes before the wave attributes, so that they are added to a unit that already has its
    // level and base properties.
    InitUnitProperties(unit, objId, nodePath, level, unitProperty);
    // Both attribute sets are optional in a wave. They are taken from the wave current at
    // creation, so a unit created after the wave index has moved gets the new wave's values.
    if (withWaveAttrs) {
        if (const WaveConf* wave = battleData->currWaveConf()) {
            if (wave->waveBattleAttr)
                BattleExtensions::AddBattleAttr(*unit, &*wave->waveBattleAttr, kWaveSource);
            if (wave->waveEmitAttr) BattleExtensions::AddEmitAttr(*unit, &*wave->waveEmitAttr, kWaveSource);
        }
    }
    if (unitManager() != nullptr) unitManager()->AddUnit(unit);
    AddUnit(unit);
    return unit;
}

BattleUnit* StageControllerBase::CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                            const std::string& unitName, int32_t level,
                                            const BattleUnitProperty& unitProperty) {
    return CreateStageUnit(objId, nodePath, unitName, level, unitProperty, true);
}

BattleUnit* StageControllerBase::CreateUnit(const BattleObjectId& objId, const std::string& unitName,
                                            int32_t level, const BattleUnitProperty& unitProperty) {
    return CreateStageUnit(objId, BattleObjectNodePath::Null(), unitName, level, unitProperty, true);
}

// Land units skip the attributes of the wave, and RemoveUnit does not count them as escaped.
BattleUnit* StageControllerBase::CreateLandUnit(const BattleObjectId& objId, const std::string& unitName,
                                                int32_t level, const BattleUnitProperty& unitProperty) {
    return CreateStageUnit(objId, BattleObjectNodePath::Null(), unitName, level, unitProperty, false);
}

// Prepares a unit taken from the pool for use. The order matters: the unit first gets its owner,
// proxies and effect player, then the battle plane, and its properties last, when the things they
// may need are in place.
void StageControllerBase::InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId,
                                             const BattleObjectNodePath& nodePath, int32_t level,
                                             const BattleUnitProperty& unitProperty) {
    unit->Ready();
    // A proxy set on the controller takes precedence; otherwise units share the global one.
    unit->Init(unitModelProxy != nullptr ? unitModelProxy : &BattleModelProxy::Inst(), this,
               objManagerProxy.get(), effectPlayer.get());
    unit->SetBattlePlane(mainCamera(), battlePlane);
    unit->InitProperties(objId, nodePath, level, unitProperty);
}

void StageControllerBase::InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId, int32_t level,
                                             const BattleUnitProperty& unitProperty) {
    InitUnitProperties(unit, objId, BattleObjectNodePath::Null(), level, unitProperty);
}

// The fighter has no object id, starts at level 1 and gets no wave attributes. A pooled unit of
// the right name but another class is treated like a missing one: red log line and null.
PlayerAircraft* StageControllerBase::CreatePlayerUnit(const std::string& fighterResName) {
    BattleUnitPool* pool = unitPool();
    auto* fighter =
        dynamic_cast<PlayerAircraft*>(pool != nullptr ? pool->GetByName(fighterResName) : nullptr);
    if (fighter == nullptr) {
        engine::Debug::LogError(engine::Format(kEmptyUnitFormat, fighterResName));
        return nullptr;
    }
    InitUnitProperties(fighter, BattleObjectId::Null(), BattleObjectNodePath::Null(), 1,
                       BattleUnitProperty::Null());
    if (unitManager() != nullptr) unitManager()->AddUnit(fighter);
    // The state is set before the position and the UAV are reset, and all of it after registration
    // with the unit manager.
    fighter->SetState(BattleUnit::State::Ready);
    fighter->InitPosition();
    fighter->ResetUAV();
    return fighter;
}

// Mirrors CreatePlayerUnit for the parkour runner, with the start position supplied by the
// viewport.
ActorObject* StageControllerBase::CreateActorUnit(const std::string& actorResName) {
    BattleUnitPool* pool = unitPool();
    auto* runner = dynamic_cast<ActorObject*>(pool != nullptr ? pool->GetByName(actorResName) : nullptr);
    if (runner == nullptr) {
        engine::Debug::LogError(engine::Format(kEmptyUnitFormat, actorResName));
        return nullptr;
    }
    InitUnitProperties(runner, BattleObjectId::Null(), BattleObjectNodePath::Null(), 1,
                       BattleUnitProperty::Null());
    // Has to precede InitPosition below, which puts the runner at its start. Without a viewport
    // the runner keeps the start position it already had.
    if (vpController() != nullptr) runner->SetInitPos(vpController()->GetParkourInitPosition());
    if (unitManager() != nullptr) unitManager()->AddUnit(runner);
    runner->SetState(BattleUnit::State::Ready);
    runner->InitPosition();
    return runner;
}

// ---- framework ----

void StageControllerBase::InitFramework() {
    // The controller resolves its own services first, then those of the loader and the battle
    // data, before the objects are connected to one another.
    ResolveInjectedMembers();
    resLoader->ResolveInjectedMembers();
    battleData->ResolveInjectedMembers();
    // The run data is given its owner and the battle data before it resolves its services, and the
    // loader comes last because it is handed the run data as well.
    runData->Init(this, battleData.get());
    runData->ResolveInjectedMembers();
    resLoader->Init(this, battleData.get(), runData.get());

    engine::Camera* camera = mainCamera();
    // A scene without a camera still sets up, but the shake, bloom and weather helpers then stay
    // unset.
    if (camera != nullptr) {
        stageCamShake = camera->GetComponent<::CameraShake>();
        bloom = camera->GetComponent<CustomBloom>();
        weatherHandler = camera->GetComponentInChildren<StageWeatherHandler>(true);
    }
    SetPathManager(std::make_unique<UnitPathManager>());

    BattleUnitManager* units = unitManager();
    BulletManager* bullets = bulletManager();
    EffectManager* effects = effectManager();
    ItemManager* items = itemManager();
    // The proxies are registered under the stage id, so that code holding the id alone can find
    // them. They are created before the managers are initialised further down and before any unit
    // is made, since InitUnitProperties passes them on.
    objManagerProxy = std::make_shared<ObjManagerProxy>();
    ObjManagerProxy::Register(id(), objManagerProxy);
    objManagerProxy->Init(units, bullets, effects, camera);
    effectPlayer = std::make_shared<EffectPlayer>();
    EffectPlayer::Register(id(), effectPlayer);
    effectPlayer->Init(this, stageCamShake.get());

    // The battle plane takes its height from the unit manager's transform at this moment; moving
    // that transform later does not update it. Items and units are given this same plane, so it
    // must be set before they are initialised.
    battlePlane =
        engine::Plane(engine::Vector3::up(), units != nullptr ? units->transform()->position().y : 0.0f);
    SetVpController(GetComponent<BattleViewportController>());

    EmittingUpdater* emitting = mEmittingUpdater();
    BulletUpdater* bulletUpdater = mBulletUpdater();
    MulticoreMono<EmittingUpdater>::Register(id(), emitting);
    MulticoreMono<BulletUpdater>::Register(id(), bulletUpdater);
    // Shooting needs both updaters, so the timer gets the pair or nothing.
    if (GameTimer* timer = GameTimer::instance();
        timer != nullptr && emitting != nullptr && bulletUpdater != nullptr)
        timer->AddShootUpdater(emitting, bulletUpdater);

    // Pools sit on the same game objects as their managers. They are looked up and published
    // before the managers' Init calls, so a manager can already reach its pool there.
    auto* effectPoolC = effects != nullptr ? effects->GetComponent<EffectPool>() : nullptr;
    auto* bulletPoolC = bullets != nullptr ? bullets->GetComponent<BulletPool>() : nullptr;
    auto* itemPoolC = items != nullptr ? items->GetComponent<ItemPool>() : nullptr;
    auto* unitPoolC = units != nullptr ? units->GetComponent<BattleUnitPool>() : nullptr;
    SetEffectPool(effectPoolC);
    SetBulletPool(bulletPoolC);
    SetItemPool(itemPoolC);
    SetUnitPool(unitPoolC);
    MulticoreMono<EffectPool>::Register(id(), effectPoolC);
    MulticoreMono<BulletPool>::Register(id(), bulletPoolC);
    MulticoreMono<ItemPool>::Register(id(), itemPoolC);
    MulticoreMono<BattleUnitPool>::Register(id(), unitPoolC);

    if (effects != nullptr) effects->Init(this);
    if (bullets != nullptr) bullets->Init(this);
    if (items != nullptr) {
        items->Init(this, battlePlane);
        items->itemCamera = camera;
    }
    if (units != nullptr) {
        units->Init(this, this);
        units->unitCamera = camera;
    }
    // Needs the viewport controller and the item manager, both in place by now. InitBattleViewport
    // repeats it for each stage.
    SetItemLimitsFromViewport();
}

// Copies the two limits instead of linking them, so it has to be called again whenever the
// viewport's values change.
void StageControllerBase::SetItemLimitsFromViewport() {
    BattleViewportController* vp = vpController();
    if (vp != nullptr && itemManager() != nullptr)
        itemManager()->SetLimits(vp->itemLimitMin, vp->itemLimitMax);
}

// Runs for each stage, once battleData knows which configuration is current, as the setting's name
// comes from the endless or the ordinary configuration.
void StageControllerBase::InitBattleViewport() {
    std::string settingName;
    if (battleData->IsInfiniteStage()) {
        if (battleData->currInfStageConf) settingName = battleData->currInfStageConf->vpSetting;
    } else if (battleData->currStageConf) {
        settingName = battleData->currStageConf->vpSetting;
    }
    // Stays null when the stage names no setting, and the viewport's Init is handed that null.
    BattleViewportSetting* setting = nullptr;
    if (!settingName.empty()) setting = LoadViewportSetting(settingName);
    // Undoes the sideways shift of the previous stage before the viewport is initialised with the
    // camera.
    SetCameraToCenter();
    if (BattleViewportController* vp = vpController())
        vp->Init(this, setting, mainCamera(), stageCamShake.get(), bloom.get(), battlePlane, bgMapPosy());
    // The limits copied at framework set-up do not follow the viewport by themselves, so they are
    // read again after its Init.
    SetItemLimitsFromViewport();
}

// Resets x alone; height and depth belong to the authored camera position and stay as they are.
void StageControllerBase::SetCameraToCenter() {
    if (engine::Camera* cam = mainCamera()) {
        engine::Transform* t = cam->transform();
        engine::Vector3 p = t->position();
        p.x = 0.0f;
        t->SetPosition(p);
    }
}

// Finds the z at which the centre of the view meets a horizontal plane, as if the camera stood
// tileOffsetZ further along. The direction of the ray stays the same, so the hit moves by exactly
// that offset: a centre hit at z 5 with an offset of 3 gives 8.
float StageControllerBase::CalcPosByMapTile(float refPlaneDist, float tileOffsetZ) const {
    engine::Camera* cam = mainCamera();
    if (cam == nullptr) return 0.0f;
    engine::Ray ray = cam->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 1.0f));
    // Used when the shifted ray misses the reference plane: the unshifted hit on the map plane, or
    // 0 if that was missed too.
    float fallback = 0.0f;
    float enter = 0.0f;
    const engine::Plane mapPlane(engine::Vector3::up(), std::fabs(bgMapPosy()));
    if (mapPlane.Raycast(ray, enter)) fallback = ray.GetPoint(enter).z;
    // Only the origin is moved, after the fallback was taken from the original ray; swapping the
    // two steps would shift the fallback as well.
    engine::Vector3 origin = ray.origin();
    origin.z += tileOffsetZ;
    ray.SetOrigin(origin);
    const engine::Plane refPlane(engine::Vector3::up(), refPlaneDist);
    if (refPlane.Raycast(ray, enter)) return ray.GetPoint(enter).z;
    return fallback;
}

// ---- pause and camera ----

void StageControllerBase::SetPause(bool value) {
    // Pausing stops both the engine's time scale and the shot timer. Resuming restarts the timer
    // but leaves the time scale at 0, so the caller has to see to it; Clear relies on the
    // viewport's clearing for that.
    isPause = value;
    GameTimer* timer = GameTimer::instance();
    if (value) {
        engine::Time::SetTimeScale(0.0f);
        if (timer != nullptr) timer->Pause();
        battleData->LogStageDamage();
    } else if (timer != nullptr) {
        timer->Resume();
    }
}

// Pauses the four managers while the time scale, the shot timer and isPause stay untouched, so it
// is independent of SetPause and has to be undone by its own call.
void StageControllerBase::SetManagersPause(bool value) {
    if (EffectManager* m = effectManager()) m->SetPause(value);
    if (ItemManager* m = itemManager()) m->SetPause(value);
    if (BattleUnitManager* m = unitManager()) m->SetPause(value);
    if (BulletManager* m = bulletManager()) m->SetPause(value);
}

void StageControllerBase::CameraShake(float duration, CameraShakeLevel level) {
    if (BattleViewportController* vp = vpController()) vp->CameraShake(duration, level);
}

void StageControllerBase::CameraShake(float duration, float level) {
    if (BattleViewportController* vp = vpController()) vp->CameraShake(duration, level);
}

// ---- drops and pick-ups ----

const std::vector<QVConfig::ItemDropBundle>* StageControllerBase::GetItemDropBundles(
    const BattleObjectId& objId) const {
    // Lends a pointer into the run data that is null when the object has no drops. Do not keep it
    // across RemoveDrop.
    return runData->GetItemDropBundles(objId);
}

std::vector<QVConfig::ItemDropBundle> StageControllerBase::GetLandObjItemDropBundles() {
    return runData->GetLandItemDropBundles();
}

void StageControllerBase::HandleDrop(const BattleObjectId& objId, bool isLandObj,
                                     const engine::Vector3& pos) {
    // On the course the fixed coin drop replaces whatever the object or the land list would give,
    // and it also selects the scene in which the items appear.
    const bool parkour = currState == StageState::EventInProgress;
    std::vector<QVConfig::ItemDropBundle> drops;
    if (parkour) {
        QVConfig::ItemDropBundle coins;
        coins.itemId = kParkourDropItemId;
        coins.itemType = 0;
        // The integer Range leaves out its upper bound, so the added one makes 10 possible. The
        // draw uses whichever random stream was seeded last.
        coins.itemCount = engine::Random::Range(kParkourDropMin, kParkourDropMax + 1);
        drops.push_back(coins);
    } else if (isLandObj) {
        drops = GetLandObjItemDropBundles();
    } else if (const auto* own = GetItemDropBundles(objId)) {
        // Copied because the loop below still reads the list after RemoveDrop has taken the entry
        // out of the run data.
        drops = *own;
    }
    // Returning here leaves the run data untouched, as there is nothing to hand out.
    if (drops.empty()) return;
    if (ItemManager* items = itemManager())
        items->Drop(BattleObjectIdComparer::GetHashCode(objId), drops, pos,
                    parkour ? QVConfig::ItemDropScene::Parkour : QVConfig::ItemDropScene::Normal);
    // Takes the object's entry out once it has been dropped, so the same object does not drop it
    // again.
    runData->RemoveDrop(objId);
    for (const QVConfig::ItemDropBundle& bundle : drops) {
        BaseConfig::ItemDefPtr def;
        // An unknown item id is logged and leaves def null, so one bad entry does not stop the
        // other bundles from being handled.
        try {
            def = battleData->baseConfig != nullptr ? battleData->baseConfig->GetItemDef(bundle.itemId)
                                                    : nullptr;
        } catch (const Veltrane::UndefinedException& e) {
            engine::Debug::LogError(e.what());
        }
        // Items of these types are credited at the moment they drop, without waiting for a
        // pick-up.
        if (def != nullptr && Veltrane::Data::ItemUtil::IsGainDirectlyItem(def->type))
            battleData->AcquireItem(static_cast<Veltrane::Data::ItemType>(def->type), bundle.itemCount,
                                    nullptr);
    }
}

void StageControllerBase::HandleItemCollided(BattleItem* item) {
    if (item == nullptr) return;
    const bool parkour = currState == StageState::EventInProgress;
    const auto dropScene = parkour ? BattleData::ItemDropScene::Parkour : BattleData::ItemDropScene::Normal;
    ItemManager* items = itemManager();
    // The drop scale of the item is carried over to its collect effect, so an enlarged item ends
    // in an equally enlarged effect.
    const float scale = items != nullptr ? items->GetDropScale(item, ToItemScene(dropScene)) : 1.0f;
    BattleEffect* collectEffect = nullptr;
    const auto& def = item->itemDef;
    // An item without a definition gets -1, matches none of the types below and is collected
    // without effect or sound.
    const int32_t itemType = def != nullptr ? def->type : -1;
    if (itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Gem) ||
        itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Equipment)) {
        const std::string name = itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Gem)
                                     ? (item->gemDef != nullptr ? item->gemDef->effectRes : std::string())
                                     : (item->compDef != nullptr ? item->compDef->effectRes : std::string());
        EffectPool* pool = effectPool();
        // Gems and equipment name their effect in their own definitions. It is taken from the pool
        // directly, so it has to be placed on the item and handed to the effect manager here.
        if (!name.empty() && pool != nullptr) {
            collectEffect = pool->GetByName(name);
            if (collectEffect != nullptr) {
                collectEffect->transform()->SetPosition(item->transform()->position());
                collectEffect->transform()->SetRotation(item->transform()->rotation());
                if (EffectManager* effects = effectManager()) effects->AddEffect(collectEffect);
            }
        }
    } else if (def != nullptr && effectPlayer) {
        // Other items can show two effects: one where the item was picked up, which differs by
        // scene, and one on the fighter if there is one.
        const std::string& name = def->GetCollectEffect(ToItemScene(dropScene));
        if (!name.empty()) collectEffect = effectPlayer->PlayEffect(name, item->transform(), false);
        PlayerAircraft* fighter = battleData->currPlayer.get();
        if (!def->usedEffect.empty() && fighter != nullptr)
            effectPlayer->PlayEffect(def->usedEffect, fighter->transform(), true);
    }
    // Applies to the collect effect of either branch; the effect on the fighter keeps its own
    // size.
    if (collectEffect != nullptr) collectEffect->transform()->SetLocalScale(engine::Vector3::one() * scale);
    if (def != nullptr && !def->soundID.empty())
        if (IStageGameController* gc = gameController()) gc->PlaySound(def->soundID.front());
    PlayerAircraft* fighter = battleData->currPlayer.get();
    // A dead fighter gains nothing and the pick-up is not counted, but the item still disappears
    // below. With no fighter at all, the item is credited.
    if (fighter == nullptr || !fighter->IsDied()) {
        battleData->AcquireItem(item, dropScene);
        if (waveTally_.open) ++waveTally_.picked;
    }
    // Comes last, because the steps above still read the item's transform and definition.
    if (items != nullptr) items->RemoveItem(item);
}

// ---- clearing ----

void StageControllerBase::Clear() {
    // Empties the stage's data first and the scene managers afterwards. The current state and an
    // open wave tally are left alone: the caller moves the state on, and StartBattleClock resets
    // the tally.
    SetCameraToCenter();
    // A stage left paused (the pause menu's leave) must not freeze the next one: the flag goes and the shot
    // timer runs again; the viewport's clearing below puts the time scale back.
    if (isPause) SetPause(false);
    stateFlag.clear();
    // With the list already empty, a RemoveUnit that arrives during the rest of the clearing finds
    // nothing and counts no escape.
    stageCurUnit.clear();
    runData->Clear();
    battleData->Clear();
    if (BattleViewportController* vp = vpController()) vp->Clear();
    if (BackgroundManager* bg = bgManager()) {
        // Scrolling is stopped before the tiles are cleared.
        bg->SetRun(false);
        bg->Clear();
    }
    if (EffectManager* m = effectManager()) m->Clear();
    if (ItemManager* m = itemManager()) m->Clear();
    if (BulletManager* m = bulletManager()) m->Clear();
    if (BattleUnitManager* m = unitManager()) m->Clear();
}

BattleViewportSetting* StageControllerBase::LoadViewportSetting(const std::string& name) {
    return resLoader->LoadViewportSetting(name);
}
