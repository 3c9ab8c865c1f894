// The stage's per-frame update: the scene's managers in their fixed order, the state machine over the
// stage states, the wave spawners; the waves' entry, end tests, clearing and exits; victory and failure;
// and the battle units' events.

#include <algorithm>
#include <limits>
#include <memory>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BulletUpdater.h"
#include "config/BaseConfig.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "stage/BatchFactory.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/BattleViewConst.h"
#include "stage/IGameController.h"
#include "stage/IStageUIFrame.h"
#include "stage/LandUnitFactory.h"
#include "stage/ParkourUnitFactory.h"
#include "stage/StageController.h"
#include "stage/StageRunData.h"
#include "stage/StageWeatherHandler.h"

namespace {

using WaveType = StageData::WaveType;
using WaveFinishWay = StageData::WaveFinishWay;

// The cast checks no range. A number outside the named types is entered and started like an
// ordinary wave, but NextIsNotNormal reports it as not Normal, so the wave before it clears the
// field.
WaveType TypeOf(const StageData::WaveConf& wave) { return static_cast<WaveType>(wave.waveType); }

// Surprise, store and surprise-plus waves are entered through a reward choice and left through the cabin.
bool IsSurpriseKind(WaveType type) {
    return type == WaveType::Surprise || type == WaveType::Store || type == WaveType::SurprisePlus;
}

// No next wave reads as "not Normal": the field is cleared before the stage ends.
bool NextIsNotNormal(const StageData::WaveConf* next) {
    return next == nullptr || TypeOf(*next) != WaveType::Normal;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Frame

void StageController::Update() {
    // While this is set the state machine stands still too: a state marked finished during the
    // pause is acted on in the first frame after it.
    if (isPause) return;
    const float dt = engine::Time::deltaTime();
    BackgroundManager* bg = bgManager();
    PlayerAircraft* fighter = battleData->currPlayer.get();
    const engine::Vector3 planePos =
        fighter != nullptr ? fighter->positionInBattlePlane() : engine::Vector3::zero();
    // The background goes first because its speed and mileage feed the managers below: the bullets
    // need the forward speed before they move, and the effects and units are given this frame's
    // mileage. Without a background both are 0.
    if (bg != nullptr) bg->UpdateState(dt, planePos);
    const float speed = bg != nullptr ? bg->currSpeed() : 0.0f;
    const float mileage = bg != nullptr ? bg->currMileage : 0.0f;
    if (BulletUpdater* updater = mBulletUpdater()) updater->SetBattleForwardSpeed(speed);
    if (EffectManager* effects = effectManager()) effects->UpdateState(dt, mileage);
    if (ItemManager* items = itemManager()) items->UpdateState(dt);
    if (BulletManager* bullets = bulletManager()) bullets->UpdateState(dt);
    if (BattleUnitManager* units = unitManager()) units->UpdateState(dt, mileage);
    if (playerInited && vpController() != nullptr) vpController()->UpdateState(dt);

    // The states are tested after the managers have moved, so they see this frame's deaths and
    // flights. The switch below reads the state afresh: a wave that ended in this call gets no
    // further spawner update.
    UpdateState(dt);

    switch (GetCurrState()) {
        case StageState::EventFinished:
            if (parkourUnitFactory != nullptr && parkourUnitFactory->waveRunning())
                parkourUnitFactory->FinishWave(true);
            break;
        case StageState::EventInProgress:
            UpdateWave(dt);
            break;
        case StageState::Normal: {
            UpdateWave(dt);
            // Past the wave's land time no more ground units wake in it.
            const WaveConf* wave = currWaveConf();
            // A landForbidTime of 0 means no limit. With 30, the first frame at 30 seconds or more
            // finishes the ground units' wave; waveRunning then keeps later frames from finishing
            // it again.
            if (wave != nullptr && wave->landForbidTime > 0 &&
                battleData->waveElapsedTime >= static_cast<float>(wave->landForbidTime) &&
                landUnitFactory != nullptr && landUnitFactory->waveRunning())
                landUnitFactory->FinishWave(true);
            break;
        }
        default:
            break;
    }

    // Pick-ups fly to the runner on the course, else to the fighter.
    ItemManager* items = itemManager();
    if (items == nullptr) return;
    // The target is set anew in each unpaused frame, as the fighter and the runner take turns and
    // the suction range can change during a battle. The runner gets the largest float as range, so
    // distance does not limit his pull.
    if (GetCurrState() == StageState::EventInProgress) {
        if (ActorObject* runner = battleData->currActor.get())
            items->SetTarget(runner->collectItemAnchor.get(), std::numeric_limits<float>::max());
    } else if (PlayerAircraft* player = battleData->currPlayer.get()) {
        items->SetTarget(player->transform(), BattleExtensions::GetSpecialAttr(*player).suctionRange);
    }
}

void StageController::UpdateWave(float deltaTime) {
    if (GetCurrState() == StageState::EventInProgress) {
        if (parkourUnitFactory != nullptr) parkourUnitFactory->Update(deltaTime);
    } else if (GetCurrState() == StageState::Normal) {
        // The wave's clock runs here, in Normal. Time spent in a choice, in the revival window or
        // on a parkour course does not count towards the time limit, the countdown or
        // landForbidTime.
        battleData->waveElapsedTime += deltaTime;
        if (batchFactory) batchFactory->Update(deltaTime);
        if (landUnitFactory != nullptr) landUnitFactory->Update(deltaTime);
    }
}

// ---------------------------------------------------------------------------------------------------------
// State machine: each block sees the state the blocks before it left, so one frame may pass several.

void StageController::UpdateState(float deltaTime) {
    (void)deltaTime;
    // Load: the resource routine has ended.
    if (GetCurrState() == StageState::Load && IsStateFinished(StageState::Load)) {
        // The listener is told before Start is entered, so what it sets up is in place for the
        // ready flight.
        if (StageResourceLoadFinished) StageResourceLoadFinished();
        EnterState(StageState::Start);
        StartStageStart();
    }
    // LoadSegment: the segment's resources are in.
    if (GetCurrState() == StageState::LoadSegment && IsStateFinished(StageState::LoadSegment)) {
        EnterState(StageState::StartSegment);
        StartSegmentStart();
    }
    // StartSegment: the new segment's first wave comes in.
    if (GetCurrState() == StageState::StartSegment && IsStateFinished(StageState::StartSegment)) {
        // The weather is built from the new segment's map settings before it is shown and before
        // its first wave is entered.
        if (weatherHandler) weatherHandler->Init(currMapSettings().weather);
        if (weatherHandler) weatherHandler->SetDisplayWeather(true);
        EnterState(StageState::WaveEntering);
        ApplyWaveEnteringState();
    }
    // Start: the fighter's ready flight.
    if (GetCurrState() == StageState::Start) {
        PlayerAircraft* fighter = battleData->currPlayer.get();
        if (fighter != nullptr && fighter->IsReadyFlyFinished()) MarkStateFinished(StageState::Start);
        if (IsStateFinished(StageState::Start)) {
            // Tells ApplyWaveEnteringState and StartEnteredWave to use the current wave index as
            // it stands instead of moving on by one. It has to be set before ChooseStart, whose
            // paths lead to the first wave.
            isFirstWave = true;
            ChooseStart();
        }
    }
    // Ready: the screen's enter-battle action.
    if (GetCurrState() == StageState::Ready && IsStateFinished(StageState::Ready)) {
        if (BackgroundManager* bg = bgManager()) {
            bg->EntranceEvnExit();
            bg->isRun = true;
        }
        if (PlayerAircraft* fighter = battleData->currPlayer.get())
            fighter->SetState(BattleUnit::State::Normal);
        SetManagersPause(false);
        // The event gets its own copy of the wave's conf, which stays unchanged whatever happens
        // to the pointer it was read from.
        if (battleData->hasParkourEvent) {
            const WaveConf* wave = currWaveConf();
            battleData->currWaveConfWithEvent =
                wave != nullptr ? std::make_shared<const WaveConf>(*wave) : nullptr;
        }
        battleEvent.Invoke(0);
        if (weatherHandler) weatherHandler->SetDisplayWeather(true);
        EnterState(StageState::Entering);
        // With a parkour event there is no entry flight to start: the Entering block below marks
        // the state finished in this same frame.
        if (!battleData->hasWaveParkourEvent()) ApplyEnteringState();
    }
    // Entering: the fighter's entry flight.
    if (GetCurrState() == StageState::Entering) {
        const bool parkour = battleData->hasWaveParkourEvent();
        PlayerAircraft* fighter = battleData->currPlayer.get();
        if (parkour) {
            MarkStateFinished(StageState::Entering);
        } else if (fighter != nullptr && fighter->IsEnterFlyFinished()) {
            if (vpController() != nullptr) vpController()->playerTargetPos = fighter->enterTargetPos();
            MarkStateFinished(StageState::Entering);
        }
        if (IsStateFinished(StageState::Entering)) {
            if (!parkour) {
                EnterState(StageState::WaveEntering);
                ApplyWaveEnteringState();
            } else if (currWaveIndex() != 0) {
                // A battle that starts on a later wave is offered the event first. On wave index 0
                // the course starts without an offer, its draws seeded for that wave before the
                // runner takes over.
                EnterState(StageState::PrepareEventSelect);
                if (const WaveConf* wave = currWaveConf())
                    ApplyPrepareEventSelectState(*wave, currWaveIndex());
            } else {
                SeedBattle(currWaveIndex());
                EnterState(StageState::EventInProgress);
                if (BackgroundManager* bg = bgManager()) bg->isRun = true;
                ChangeAircraftToActor(false);
            }
        }
    }
    // PrepareSkillSelect, WaitSkillSelect: the reward states.
    if (GetCurrState() == StageState::PrepareSkillSelect) UpdatePrepareSkillSelect();
    if (GetCurrState() == StageState::WaitSkillSelect) UpdateWaitSkillSelect();
    // PrepareEventSelect, WaitEventSelect, TeleportToEvent: the parkour event's offer and portal.
    if (GetCurrState() == StageState::PrepareEventSelect) UpdatePrepareEventSelect();
    if (GetCurrState() == StageState::WaitEventSelect) UpdateWaitEventSelect();
    if (GetCurrState() == StageState::TeleportToEvent) UpdateTeleportToEvent();
    // WaveFinishing: out of the cabin after a surprise kind; then the next step.
    if (GetCurrState() == StageState::WaveFinishing) {
        const WaveConf* wave = currWaveConf();
        PlayerAircraft* fighter = battleData->currPlayer.get();
        // A surprise kind is finished when both the scroll and the fighter's cabin exit have
        // ended, in whichever order they do; the shooting stopped on entry is then switched on
        // again. Other waves are marked finished by FinishNonsurpriseWave.
        if (wave != nullptr && IsSurpriseKind(TypeOf(*wave)) && bgScrollFinished && fighter != nullptr &&
            fighter->IsExitCabinFinished()) {
            fighter->SetShooting(true);
            if (vpController() != nullptr) vpController()->playerTargetPos = fighter->enterTargetPos();
            MarkStateFinished(StageState::WaveFinishing);
        }
        if (IsStateFinished(StageState::WaveFinishing)) WaveFinishingNextStep();
    }
    // WaveEntering: the scroll into the wave has ended.
    if (GetCurrState() == StageState::WaveEntering && IsStateFinished(StageState::WaveEntering))
        StartEnteredWave();
    // WaitRevival: the fighter revived.
    if (GetCurrState() == StageState::WaitRevival && IsStateFinished(StageState::WaitRevival)) {
        // The interrupted wave goes on: CommitWave is not called, so its clock, batches and units
        // are kept.
        SetCurrState(StageState::Normal);
        ApplyNormalState();
    }
    // WaveClearing: every counted air unit is dead.
    if (GetCurrState() == StageState::WaveClearing && IsWaveUnitsCleared()) {
        // The rewards are paid and saved before FinishNonsurpriseWave reads the level-up count.
        // The state is entered before that call too, because the call may mark it finished at
        // once; the next step then follows in the next frame, as the WaveFinishing block lies
        // above.
        HandleWaveCleared();
        EnterState(StageState::WaveFinishing);
        FinishNonsurpriseWave();
    }
    // ItemsCleaning: the field's items pulled in before the portal.
    if (GetCurrState() == StageState::ItemsCleaning) UpdateItemsCleaning();
    // Normal: a reward item's choice held over the event comes first; else the wave end test.
    if (GetCurrState() == StageState::Normal && !OfferHeldRewardItem()) TestWaveEnd();
    // EventInProgress: the runner's course checks.
    if (GetCurrState() == StageState::EventInProgress) UpdateEventCourse();
}

void StageController::ChooseStart() {
    // Picks what comes between the ready flight and Ready. A parkour event on the current wave
    // goes first and leaves no start choice; then come the fighter's own start rewards on normal
    // and tower stages, then the infinite stage's start choice. Whatever is left goes straight to
    // Ready.
    if (battleData->hasWaveParkourEvent()) {
        if (IsGuideStage())
            if (const WaveConf* wave = currWaveConf()) waveInfo.Invoke(*wave);
        GoToReady();
        return;
    }
    const bool firstWave = currWaveIndex() == 0;
    if ((IsNormalStage() || IsTowerStage()) && firstWave) {
        PlayerAircraft* fighter = battleData->currPlayer.get();
        const BattleAttr* attrs = fighter != nullptr ? &BattleExtensions::GetBattleAttr(*fighter) : nullptr;
        // When the fighter has both attributes the multiple choice wins, and the single one is not
        // offered as well.
        if (attrs != nullptr && attrs->readyMcReward) {
            EnterState(StageState::PrepareSkillSelect);
            ApplyPrepareSkillSelectState(RewardSource::ReadyMultiChoose);
        } else if (attrs != nullptr && attrs->readyReward) {
            EnterState(StageState::PrepareSkillSelect);
            ApplyPrepareSkillSelectState(RewardSource::Ready);
        } else {
            GoToReady();
        }
        return;
    }
    // A resumed endless run had its start choice already.
    if (IsInfiniteStage() && firstWave && !battleData->battlingData.IsValid()) {
        EnterState(StageState::PrepareSkillSelect);
        ApplyPrepareSkillSelectState(RewardSource::Ready);
        return;
    }
    GoToReady();
}

void StageController::GoToReady() {
    SetCurrState(StageState::Ready);
    battleEvent.Invoke(2);
    // Cleared last, so a mark from an earlier pass through Ready cannot let the stage run on; it
    // waits for HandleEnterBattleAction.
    MarkStateUnfinished(StageState::Ready);
}

void StageController::WaveFinishingNextStep() {
    // The order of the tests is the rule. The end of a segment or stage comes before pending
    // level-ups, so those of the last wave are not offered here; a level-up comes before the event
    // or the next wave, and UpdateWaitSkillSelect then takes that step instead.
    if (IsInfiniteStage() && IsLastWaveOfSegment()) {
        NextSegment();
        return;
    }
    if (IsLastWave()) {
        FinishStage();
        return;
    }
    if (IsNormalStage() && battleData->waveLevelUpCount > 0) {
        EnterState(StageState::PrepareSkillSelect);
        ApplyPrepareSkillSelectState(RewardSource::Normal);
        return;
    }
    if (!battleData->hasNextWaveParkourEvent() || isEnterBattleEvent) {
        // Used up once the wave is entered, so that the next wave's parkour event is offered
        // again.
        isEnterBattleEvent = false;
        EnterState(StageState::WaveEntering);
        ApplyWaveEnteringState();
        return;
    }
    EnterState(StageState::PrepareEventSelect);
    // The current index still points at the wave just finished, hence the + 1: after wave index 3
    // the event of index 4 is offered.
    if (const WaveConf* next = nextWaveConf()) ApplyPrepareEventSelectState(*next, currWaveIndex() + 1);
}

void StageController::StartEnteredWave() {
    BackgroundManager* bg = bgManager();
    if (bg != nullptr) bg->overriedSpeed = -1.0f;
    // The index moves here, after the scroll, and not when the entry starts. A battle starting at
    // index 0 stays there; after that wave, the entry seeds for index 1 and this line then makes 1
    // the current index. CommitWave has to follow, as it loads the current wave.
    if (!isFirstWave) battleData->NextWave();
    isFirstWave = false;
    CommitWave();
    const WaveConf* wave = currWaveConf();
    const WaveType type = wave != nullptr ? TypeOf(*wave) : WaveType::Normal;
    // The surprise kinds fight no wave and go to their choice instead, and the source given here
    // decides how UpdateWaitSkillSelect leaves it. A missing wave counts as Normal and takes the
    // last branch.
    if (type == WaveType::Surprise) {
        EnterState(StageState::PrepareSkillSelect);
        ApplyPrepareSkillSelectState(RewardSource::Surprise);
    } else if (type == WaveType::Store) {
        EnterState(StageState::PrepareSkillSelect);
        ApplyPrepareSkillSelectState(RewardSource::Store);
    } else if (type == WaveType::SurprisePlus) {
        EnterState(StageState::PrepareSkillSelect);
        ApplyPrepareSkillSelectState(RewardSource::MultiChoose);
    } else {
        if (bg != nullptr) bg->isRun = true;
        if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->SetShooting(true);
        SetCurrState(StageState::Normal);
        if (bg != nullptr) bg->EntranceEvnExit();
        ApplyNormalState();
    }
    battleData->DelayShowEffect();
}

void StageController::TestWaveEnd() {
    // Tested before the wave's end, so a wave that is finished and over its limit in the same
    // frame is lost.
    if (IsWaveOutTimeLimit()) {
        TraceReason("wave time limit reached");
        SetCurrState(StageState::Failed);
        ApplyFailedState(FailedReason::OutTimeLimit);
        return;
    }
    if (!IsWaveFinished()) return;
    BulletManager* bullets = bulletManager();
    BattleUnitManager* units = unitManager();
    const auto clearField = [&] {
        if (bullets != nullptr) bullets->ClearAllBullets(true);
        if (units != nullptr) {
            units->ClearCurrLandUnits();
            units->ClearTrackingTargets();
        }
    };
    const bool nextNotNormal = NextIsNotNormal(nextWaveConf());
    if (IsNormalStage() || IsTowerStage() || IsWorldBossStage()) {
        // Before another Normal wave the field is left alone: bullets and ground units carry over
        // into it. They are cleared ahead of a last, boss or surprise-kind wave change, when there
        // is no fight of the same kind to carry them into.
        if (IsLastWave() || nextNotNormal) clearField();
    } else if (IsInfiniteStage()) {
        const bool lastOfSegment = IsLastWaveOfSegment();
        if (lastOfSegment || nextNotNormal) clearField();
        if (lastOfSegment)
            if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->SetShooting(false);
    }
    // With a countdown the flying units are removed as well, since the clearing state waits for
    // them; with the Clearing way they are already destroyed when this is reached.
    if (currWaveFinishWay() == WaveFinishWay::Countdown) {
        // The countdown ends the wave whatever is still to come: the batches not yet launched are
        // dropped, or the clearing below would wait on a factory that no longer runs.
        if (batchFactory) batchFactory->Clear();
        if (bullets != nullptr) bullets->ClearAllBullets(true);
        if (units != nullptr) {
            units->ClearCurrFlyingUnits();
            units->ClearCurrLandUnits();
            units->ClearTrackingTargets();
        }
    }
    // The clearing state leaves on its own test, not on a mark.
    const WaveFinishWay way = currWaveFinishWay();
    TraceReason(way == WaveFinishWay::Countdown  ? "countdown over"
                : way == WaveFinishWay::Clearing ? "every counted enemy destroyed"
                                                 : "wave over");
    // The clearing block lies above the Normal one in UpdateState, so the wave is settled in the
    // next frame at the earliest.
    SetCurrState(StageState::WaveClearing);
}

// ---------------------------------------------------------------------------------------------------------
// Wave tests

bool StageController::IsWaveFinished() {
    // Not a pure test: it runs the finish delay and takes off one frame's time per call, so it
    // must be called once a frame. A countdown looks at the clock alone, and a way other than
    // Countdown or Clearing is finished at once.
    const WaveFinishWay way = currWaveFinishWay();
    if (way == WaveFinishWay::Countdown) return IsWaveTimeout();
    if (way != WaveFinishWay::Clearing) return true;
    bool finished = false;
    if (IsWaveUnitsDestroy()) {
        if (waveFinishTiming) {
            battleData->waveFinishDelayTimer -= engine::Time::deltaTime();
            if (battleData->waveFinishDelayTimer <= 0.0f) {
                battleData->waveFinishDelayTimer = 0.0f;
                finished = true;
            }
        } else {
            finished = true;
        }
        const WaveConf* wave = currWaveConf();
        // Arms the delay on the first call that finds the units destroyed. With a finishDelay of
        // 0.5 and frames of 0.25, call one sets the timer and returns false, call two leaves 0.25,
        // and call three reaches 0 and returns true. The flag is still set in call three, which
        // keeps this block from arming the delay again.
        if (wave != nullptr && wave->finishDelay > 0.0f && !waveFinishTiming) {
            battleData->waveFinishDelayTimer = wave->finishDelay;
            waveFinishTiming = true;
            finished = false;
        }
    }
    // Drops the flag after the delay has run out, so that the next wave can arm its own.
    if (waveFinishTiming && battleData->waveFinishDelayTimer <= 0.0f) waveFinishTiming = false;
    return finished;
}

bool StageController::IsWaveOutTimeLimit() const {
    const float limit = currWaveTimeLimit();
    // A limit of 0 or less means the wave has none.
    return limit > 0.0f && battleData->waveElapsedTime >= limit;
}

bool StageController::IsWaveTimeout() const { return battleData->waveElapsedTime >= currWaveDuration(); }

namespace {

// The batch factory has launched every counted unit of the wave. A wave that has none to count (no batch
// row, or only uncounted ones) has nothing to wait for: the factory's own test never holds for it, and the
// stage would wait in the wave for ever.
bool AllBatchesLaunched(const BatchFactory* factory) {
    if (factory == nullptr) return true;
    return factory->IsFinished() || factory->unitCountTotal() == 0;
}

}  // namespace

bool StageController::IsWaveUnitsDestroy() const {
    // Until the factory has launched its units an empty field proves nothing: the next batch may
    // still be to come. A unit already in its destruction counts as gone here, which is enough to
    // end the wave; ground units and uncounted ones do not hold it up.
    if (!AllBatchesLaunched(batchFactory.get())) return false;
    return std::none_of(stageCurUnit.begin(), stageCurUnit.end(), [](const engine::Ptr<BattleUnit>& ptr) {
        const BattleUnit* unit = ptr.get();
        return unit != nullptr && !unit->isLandUnit() && !unit->notCounted() && !unit->IsDestroying() &&
               !unit->IsDied();
    });
}

bool StageController::IsWaveUnitsCleared() const {
    // Stricter than IsWaveUnitsDestroy: a unit still in its destruction holds the wave back until
    // it is dead. The looser test ends the fight, and this one lets the wave be settled and the
    // next step begin.
    if (!AllBatchesLaunched(batchFactory.get())) return false;
    return std::none_of(stageCurUnit.begin(), stageCurUnit.end(), [](const engine::Ptr<BattleUnit>& ptr) {
        const BattleUnit* unit = ptr.get();
        return unit != nullptr && !unit->isLandUnit() && !unit->notCounted() && !unit->IsDied();
    });
}

// ---------------------------------------------------------------------------------------------------------
// Wave commit and clearing

void StageController::CommitWave() {
    // Starts the current wave, so the index must already be right. The order counts: the old
    // batches go out before the new ones are added, CommitWaveData fills waveBatchDatas before the
    // loop reads them, and Launch comes when the batches are in. The clock starts again from 0.
    if (batchFactory) batchFactory->Clear();
    battleData->waveElapsedTime = 0.0f;
    if (runData) {
        runData->CommitWaveData();
        if (batchFactory)
            for (const auto& batch : runData->waveBatchDatas) batchFactory->AddBatch(batch);
    }
    if (batchFactory) batchFactory->Launch();
    if (landUnitFactory != nullptr) landUnitFactory->InitWave();
    battleData->OnCommitWave();
    StartWaveReport();
}

void StageController::HandleWaveCleared() {
    if (batchFactory) batchFactory->Clear();
    // True when no Normal wave follows, the same condition under which TestWaveEnd clears the
    // field.
    if (landUnitFactory != nullptr) landUnitFactory->FinishWave(NextIsNotNormal(nextWaveConf()));
    const WaveConf* wave = currWaveConf();
    if (wave != nullptr && baseConfig) {
        // The rewards come from a stream of their own: how the wave was fought (its hits, kills and
        // escapes, each drawing from the wave's stream) does not change what the wave pays, so a battle
        // resumed before this wave is paid what the uninterrupted one is.
        if (!wave->waveRewardIds.empty()) SeedBattle(currWaveIndex(), BattleStream::WaveRewards);
        for (const int32_t groupId : wave->waveRewardIds) {
            // A group or item the tables lack pays nothing; the other rewards are still paid.
            try {
                const BaseConfig::ItemDropPtr drop = baseConfig->GetItemDropConfByGroup(groupId);
                if (!drop) continue;
                // A countMax below countMin is raised to it, so the range is not turned round:
                // countMin 3 with countMax 0 asks for Range(3, 4), and countMin 2 with countMax 5
                // for Range(2, 6).
                const int32_t countMax = std::max(drop->countMin, drop->countMax);
                const int32_t count = engine::Random::Range(drop->countMin, countMax + 1);
                battleData->AcquireItem(Veltrane::Data::ItemUtil::ToItemType(drop->itemId), count, nullptr);
            } catch (const std::exception& e) {
                engine::Debug::LogError(engine::Format(
                    "<color=red>No wave reward of drop group {0}: {1}</color>", groupId, e.what()));
            }
        }
    }
    // Saved after the rewards, so the record includes them, and before the listeners hear that the
    // wave is over.
    battleData->SaveBattlingData(true);
    battleData->OnWaveCleared();
    EndWaveReport(true);
    // The index counts from 0, so the tracking gets it plus one: index 0 is reported as wave 1.
    if (battleData->analytics) battleData->analytics->TrackWaveComplete(currStageId(), currWaveIndex() + 1);
    waveFinished.Invoke(currStageId(), wave != nullptr ? wave->id : 0);
}

// ---------------------------------------------------------------------------------------------------------
// Wave entry and exit

void StageController::ApplyWaveEnteringState() {
    // Called right after WaveEntering is entered. It lifts the pause a reward state may have left,
    // since the scroll and the fighter have to move, and then leaves it to the kind of wave when
    // the state is marked finished.
    if (vpController() != nullptr) vpController()->SetIsSlow(false);
    BackgroundManager* bg = bgManager();
    if (bg != nullptr) bg->isRun = true;
    SetManagersPause(false);
    // The wave's draws start here, from its own stream: a resumed battle enters its first wave as the
    // uninterrupted one enters that wave after the one before.
    SeedBattle(isFirstWave ? currWaveIndex() : currWaveIndex() + 1);
    const WaveConf* entering = isFirstWave ? currWaveConf() : nextWaveConf();
    if (entering == nullptr) {
        // Nothing to scroll into: the wave start finds no wave and the stage settles from there.
        engine::Debug::LogError(
            engine::Format("<color=red>No wave to enter after wave index {0}.</color>", currWaveIndex()));
        enteringWaveTmpl = nullptr;
        MarkStateFinished(StageState::WaveEntering);
        return;
    }
    // A copy held in a member, so the conf stays valid through the entry; the reference below
    // points into it and not at the run data.
    enteringWaveTmpl = std::make_shared<const WaveConf>(*entering);
    const WaveConf& wave = *enteringWaveTmpl;
    if (wave.hasEnv() && bg != nullptr) {
        bg->ResetBossEvnAnimation(wave.envRes);
        bg->SetBossEvnActive(wave.envRes, true);
        bg->SetBossEvnPos(CalcPosByMapTile(0.0f, -5.0f));
        bg->BossEvnEnter();
    }
    const WaveType type = TypeOf(wave);
    if (IsSurpriseKind(type)) {
        if (bg != nullptr) {
            bg->SetSurpriseEvnActive(true);
            bg->SetSurpriseEvnPos(CalcPosByMapTile(0.0f, 15.0f));
        }
        if (weatherHandler) weatherHandler->SetDisplayWeather(false);
        EnterSurpriseWave(wave);
    } else if (type == WaveType::Boss || type == WaveType::FinalBoss) {
        EnterBossWave(wave, type == WaveType::FinalBoss);
    } else {
        // An ordinary wave needs no scroll. When the call came from a block above WaveEntering in
        // UpdateState, StartEnteredWave still runs in this frame, so waves follow each other
        // without a stop.
        MarkStateFinished(StageState::WaveEntering);
    }
}

void StageController::EnterSurpriseWave(const WaveConf& waveTmpl) {
    waveInfo.Invoke(waveTmpl);
    if (PlayerAircraft* fighter = battleData->currPlayer.get()) {
        fighter->SetShooting(false);
        fighter->SetFlyingState(FlyingState::EnterCabin);
    }
    BackgroundManager* bg = bgManager();
    // Without a background no scroll would ever report its end, so the state is marked here;
    // otherwise the stage would wait in WaveEntering.
    if (bg == nullptr) {
        MarkStateFinished(StageState::WaveEntering);
        return;
    }
    bg->isRun = true;
    // The callback fetches the fighter when the scroll ends, not when it starts, as he may have
    // changed by then. It holds this controller by pointer, so the controller must outlive the
    // scroll.
    bg->Scroll(8.0f, 1.5f, 0.8f, 3.0f, 15.0f, [this] {
        if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->overridedSmoothTime = 0.0f;
        MarkStateFinished(StageState::WaveEntering);
    });
}

void StageController::EnterBossWave(const WaveConf& waveTmpl, bool isFinalBoss) {
    waveInfo.Invoke(waveTmpl);
    BackgroundManager* bg = bgManager();
    if (bg == nullptr) {
        MarkStateFinished(StageState::WaveEntering);
        return;
    }
    bg->isRun = true;
    float dist = 15.0f;
    // The final boss's own tile, where there is one, sets the length of the scroll: with the tile
    // at z 40 and the fighter at z 10 it is 30 instead of the usual 15. A missing fighter counts
    // as z 0.
    if (isFinalBoss && bg->UseBossSpecialTile()) {
        bg->isInBossTile = true;
        const PlayerAircraft* fighter = battleData->currPlayer.get();
        const float fighterZ = fighter != nullptr ? fighter->transform()->position().z : 0.0f;
        dist = bg->GetFirstBossTilePosZ() - fighterZ;
    }
    bg->Scroll(8.0f, 1.5f, 0.8f, 0.8f, dist, [this] { MarkStateFinished(StageState::WaveEntering); });
}

void StageController::HandleSurpriseWaveFinish() {
    // Ends a wave that was never fought: the report and the factories CommitWave started are
    // closed, but no wave reward is paid and waveFinished is not sent, unlike in
    // HandleWaveCleared.
    EndWaveReport(true);
    if (batchFactory) batchFactory->Clear();
    if (landUnitFactory != nullptr) landUnitFactory->FinishWave(true);
    if (parkourUnitFactory != nullptr) parkourUnitFactory->FinishWave(true);
}

void StageController::FinishSurpriseWave() {
    if (vpController() != nullptr) vpController()->initEnterBattleFlag = true;
    if (PlayerAircraft* fighter = battleData->currPlayer.get())
        fighter->SetFlyingState(FlyingState::ExitCabin);
    // Set to false before the scroll starts, so its callback has the last word; a leftover true
    // would let UpdateState finish the wave before the cabin is out of view.
    bgScrollFinished = false;
    BackgroundManager* bg = bgManager();
    if (bg == nullptr) {
        bgScrollFinished = true;
        return;
    }
    bg->isRun = true;
    bg->Scroll(8.0f, 1.5f, 0.8f, 0.8f, 18.0f, [this] {
        if (BackgroundManager* map = bgManager()) map->SetSurpriseEvnActive(false);
        bgScrollFinished = true;
    });
}

void StageController::FinishNonsurpriseWave() {
    const bool last = IsLastWave();
    BackgroundManager* bg = bgManager();
    if (!last && bg != nullptr && bg->IsBossEvnActive()) bg->BossEvnExit();
    // With no level-up waiting and a wave still to come, the background keeps its pace and the
    // state is finished at once. Otherwise it slows down first, longer for the last wave, whose
    // fighter also flies home, and the state is marked when it has slowed.
    if (battleData->waveLevelUpCount <= 0 && !last) {
        MarkStateFinished(StageState::WaveFinishing);
        return;
    }
    if (last) {
        if (vpController() != nullptr) vpController()->SetIsSlow(false);
        if (PlayerAircraft* fighter = battleData->currPlayer.get()) {
            fighter->SetMoveSpeedMultiple(0.45f);
            fighter->ReturnVoyage();
        }
    }
    if (bg == nullptr) {
        MarkStateFinished(StageState::WaveFinishing);
        return;
    }
    bg->DecelScroll(0.01f, last ? 1.5f : 0.3f, [this] { MarkStateFinished(StageState::WaveFinishing); });
}

void StageController::ApplyNormalState() {
    // The way back into the fight after a pick-up, a revival or a wave entry: it undoes the
    // stopped background, the managers' pause and the held fire. It touches neither the wave's
    // clock nor its batches, so it may be called in the middle of a wave.
    if (PlayerAircraft* fighter = battleData->currPlayer.get()) {
        fighter->SetState(BattleUnit::State::Normal);
        fighter->SetShooting(true);
    }
    if (BackgroundManager* bg = bgManager()) bg->isRun = true;
    SetManagersPause(false);
}

void StageController::ApplyEnteringState() {
    if (vpController() != nullptr) vpController()->initEnterBattleFlag = true;
    // Starts the flight whose end the Entering block of UpdateState waits for.
    if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->SetFlyingState(FlyingState::Enter);
}

// ---------------------------------------------------------------------------------------------------------
// Settlement

void StageController::FinishStage() {
    // The state is set before settling, and playerVictory is sent last, so its listeners find the
    // battle already settled.
    SetCurrState(StageState::Victory);
    ApplyVictoryState();
    playerVictory.Invoke(currStageId());
}

void StageController::ApplyVictoryState() {
    if (BulletManager* bullets = bulletManager()) {
        bullets->ClearAllBullets(true);
        bullets->SetPause(true);
    }
    const StageMode mode = modelProxy ? modelProxy->levelMode() : StageMode::Normal;
    // Read before settling, which raises it.
    const int32_t topFinished = battleModel ? battleModel->GetTopFinishedStageId(mode) : 0;
    const int32_t stageId = currStageId();
    IBattleAnalytics* analytics = battleData->analytics.get();
    if (analytics != nullptr) analytics->TrackStageFinish(stageId, true, 0);
    // The view is built on the live battle data, so the settlement has to come before
    // FinishBattle.
    if (battleModel) {
        BattleDataSettleView view(*battleData);
        battleModel->SettleBattle(view, true, -1);
    }
    battleData->FinishBattle(true);
    IStageGameController* controller = gameController();
    const StageConfig::ConfPtr conf = currStageConf();
    const bool hidden = conf != nullptr && conf->IsHiddenStage();
    // The next stage is unlocked on the first win alone. With 12 as the top finished stage,
    // winning 13 selects the next one and shows the unlock, while winning 12 again does neither. A
    // hidden stage, or one with no successor, goes straight to the victory view.
    if (StageConfig::IsMainStage(stageId) && !hidden && stageId > topFinished) {
        const StageConfig::ConfPtr next = stageConf ? stageConf->NextStageTemplate(stageId) : nullptr;
        if (next != nullptr) {
            if (battleModel) {
                if (mode == StageMode::Elite)
                    battleModel->SetSelectedEliteStageID(next->id);
                else
                    battleModel->SetSelectedStageID(next->id);
            }
            if (controller != nullptr) {
                const std::string levelView(BattleViewConst::VIEW_LEVEL);
                controller->ShowStageUnlockView(*next, levelView, "");
                controller->ShowRateWindow(stageId, next->id, levelView, "");
            }
        }
    }
    if (battleModel) battleModel->ClearBattlingStage(true);
    if (analytics != nullptr) analytics->TrackStageHeightestWave();
    if (controller != nullptr) controller->ShowBattleVictoryView({});
}

void StageController::ApplyFailedState(FailedReason reason) {
    // Kept before anything reports the loss, so the analytics, the settlement and the failed view all
    // give the one reason.
    battleData->failedReason = reason;
    // The wave's report is closed as lost while the battle data still describe that wave.
    EndWaveReport(false);
    if (BulletManager* bullets = bulletManager()) {
        bullets->ClearAllBullets(true);
        bullets->SetPause(true);
    }
    const int32_t stageId = currStageId();
    IBattleAnalytics* analytics = battleData->analytics.get();
    if (analytics != nullptr) {
        // A world-boss battle always ends with its damage dealt: it is reported as completed.
        if (IsWorldBossStage())
            analytics->TrackStageFinish(stageId, true, 0);
        else
            analytics->TrackStageFinish(stageId, false, static_cast<int32_t>(reason));
    }
    if (battleModel) {
        BattleDataSettleView view(*battleData);
        battleModel->SettleBattle(view, false, -1);
    }
    battleData->FinishBattle(false);
    // Victory leaves the background as it is; a defeat stops it.
    if (BackgroundManager* bg = bgManager()) bg->isRun = false;
    if (battleModel) battleModel->ClearBattlingStage(true);
    if (analytics != nullptr) analytics->TrackStageHeightestWave();
    // A world-boss battle shows its own result window, which is handed the battle data, so the
    // data must stay usable after FinishBattle.
    if (IsWorldBossStage()) {
        if (IStageUIFrame* frame = uiFrame())
            frame->OpenWindowOnLua(std::string(BattleViewConst::TITAN_CHALLENGE_RESULT_VIEW), battleData);
    } else if (IStageGameController* controller = gameController()) {
        controller->ShowBattleFailedView();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Unit events

void StageController::OnBattleEntityHPChanged(BattleUnit* unit, BattleEntity* entity, DamageInfo damageInfo) {
    // Damage to units other than the player's goes into the stage total. A hit on the runner also
    // holds up the background for a moment, as his course scrolls with it.
    if (unit != nullptr && !unit->m_IsPlayer) battleData->RecordStageTotalDamage(damageInfo);
    if (unit != nullptr && unit == battleData->currActor.get())
        if (BackgroundManager* bg = bgManager()) bg->ActorHurtPause();
    onBattleEntityHPChanged.Invoke(unit, entity, damageInfo);
}

void StageController::OnBattleEntityDamageDodged(BattleUnit* unit, BattleEntity* entity, bool isPlayer) {
    onBattleEntityDamageDodged.Invoke(unit, entity, isPlayer);
}

void StageController::OnFuryTimeChanged(BattleUnit* unit, float leftTime) {
    onBattleUnitFuryTimeChanged.Invoke(unit, leftTime);
}

void StageController::OnBattleUnitBeginToDied(BattleUnit* unit) {
    if (unit == nullptr) return;
    // On the parkour course the drop appears at the unit's world position, elsewhere at its place
    // in the battle plane.
    const engine::Vector3 pos = GetCurrState() == StageState::EventInProgress ? unit->transform()->position()
                                                                              : unit->positionInBattlePlane();
    // The drop is handled before the unit is removed, while its id and position can still be read.
    // The fighter's death then fails the stage at once; other air units are counted as kills, and
    // ground units are not.
    HandleDrop(unit->objId(), unit->isLandUnit(), pos);
    if (unit == battleData->currPlayer.get()) {
        TraceReason("fighter destroyed");
        SetCurrState(StageState::Failed);
        ApplyFailedState(FailedReason::PlayerDied);
        if (BattleUnitManager* units = unitManager()) units->RemoveUnit(unit);
        const WaveConf* wave = currWaveConf();
        playerOver.Invoke(currStageId(), wave != nullptr ? wave->id : 0);
    } else if (!unit->isLandUnit()) {
        battleData->AirBattleUnitKilled(unit);
    }
    if (batchFactory) batchFactory->OnBattleUnitKilled(unit);
}

void StageController::OnBattleEntityDestroy(BattleEntity* entity) {
    if (entity == nullptr) return;
    HandleDrop(entity->id, false, entity->positionInBattlePlane());
}

void StageController::OnItemCollided(BattleItem* battleItem) { HandleItemCollided(battleItem); }

void StageController::OnBattleUnitGenerated(int32_t batchIndex, BattleUnit* unit) {
    if (unit == nullptr) return;
    // The index is checked for being negative before it is cast to an unsigned type, where -1
    // would become a huge number. A unit outside the wave's batches shows no info but still gets
    // its sleep handler below.
    if (runData && batchIndex >= 0 && batchIndex < static_cast<int32_t>(runData->waveBatches.size())) {
        const auto& conf = runData->waveBatches[static_cast<size_t>(batchIndex)].batchConf;
        if (conf != nullptr && conf->unitInfoShow) showInfo.Invoke(unit);
    }
    // The cast gives null for another kind of AI and for none, and such a unit reports no sleep to
    // this controller.
    if (auto* ai = dynamic_cast<StandardUnitAI*>(unit->AI()))
        ai->BattleUnitSleep = [this](BattleUnit* sleeping) { OnBattleUnitSleep(sleeping); };
}

void StageController::OnBattleUnitSleep(BattleUnit* unit) {
    // A unit the pool already took back is gone: nothing to forget.
    if (!engine::IsAlive(unit)) return;
    // The unit leaves both the stage's own list and the manager's. Left in the first, a sleeping
    // air unit would still count as an enemy to destroy and keep the wave from ending.
    RemoveUnit(unit);
    if (BattleUnitManager* units = unitManager()) units->RemoveUnit(unit);
}
