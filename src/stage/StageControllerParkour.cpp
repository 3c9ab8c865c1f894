// The parkour event of a wave: the offer and the player's choice, the pull-in of the field's items, the
// portal, the switch from the fighter to the runner and back, the runner's course checks, the result and
// the return to the waves; and the reward items picked up meanwhile, whose choice waits for the course.

#include <exception>
#include <memory>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/FlyingAttitudeManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BulletUpdater.h"
#include "config/BattleRuntimeRecords.h"
#include "config/IBattleAttr.h"
#include "config/ItemType.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleViewConst.h"
#include "stage/IStageUIFrame.h"
#include "stage/MemoryScriptTable.h"
#include "stage/ParkourUnitFactory.h"
#include "stage/StageController.h"
#include "stage/StageRunData.h"
#include "stage/StageWeatherHandler.h"

namespace {

// The portal's place on the map, screen-relative, and the scroll that carries the fighter through it.
constexpr float kPortalTileOffsetZ = 11.0f;
// These values go to Scroll in EnterPortal in the order top speed, acceleration, lowest speed,
// deceleration and distance.
constexpr float kPortalScrollMaxSpeed = 8.0f;
constexpr float kPortalScrollAccel = 3.0f;
constexpr float kPortalScrollMinSpeed = 0.8f;
constexpr float kPortalScrollDecel = 1.5f;
// Equal to the portal's tile offset above but a constant of its own, so moving the portal does not
// lengthen the scroll by itself.
constexpr float kPortalScrollDist = 11.0f;

constexpr const char* kSkipWaveCountKey = "skip_wave_count";

// The script host registered by the Lua side; until it lands the stage keeps its tables in memory, so the
// window still gets the same fields.
IScriptHost& ScriptHost() {
    // Static, so the returned reference stays valid after the call and every offer without a
    // registered host shares one set of tables.
    static MemoryScriptHost memoryHost;
    // The lookup is repeated on each call, so a host registered between two offers serves the
    // later one. An entry that yields a null host falls through to the memory tables.
    if (GameContext::Main().Contains<IScriptHost>())
        if (auto host = GameContext::Retrieve<IScriptHost>()) return *host;
    return memoryHost;
}

// The configuration holds the type as a plain number, hence the cast; a number outside the enum
// simply counts as no parkour.
bool IsParkourEvent(const StageData::BattleEventConf& conf) {
    return conf.type == static_cast<int32_t>(StageData::EventType::Parkour);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The offer

void StageController::ApplyPrepareEventSelectState(const WaveConf& waveConfWithEvent, int32_t waveIndex) {
    // The offer starts the offered wave, played or run as a course: its draws come from its own stream.
    SeedBattle(waveIndex);
    // A copy, so the offer outlives the caller's reference. The window, the portal's arrival and
    // the course read it later, and declining the offer resets it to null.
    battleData->currWaveConfWithEvent = std::make_shared<const WaveConf>(waveConfWithEvent);
    if (BulletManager* bullets = bulletManager()) bullets->ClearAllBullets(true);
    SetManagersPause(true);
    // Comes after the general pause so that this call has the last word on the units: they keep
    // running while the offer is prepared, and the other managers wait.
    if (BattleUnitManager* units = unitManager()) units->SetPause(false);
}

void StageController::UpdatePrepareEventSelect() {
    // The preparation is done in its first pass.
    MarkStateFinished(StageState::PrepareEventSelect);
    if (!IsStateFinished(StageState::PrepareEventSelect)) return;
    // The state is entered before its work starts because the routine checks for exactly this
    // state after its delay, and because entering clears the finished mark that an accepted offer
    // sets later.
    EnterState(StageState::WaitEventSelect);
    ApplyWaitEventSelectState();
}

void StageController::ApplyWaitEventSelectState() { StartCoroutine(WaitEventSelectRoutine()); }

// Announces the offered wave first, then waits, then stops the map and opens the choice window.
// The announcement therefore gets the whole delay on screen before the question appears.
engine::Routine StageController::WaitEventSelectRoutine() {
    if (battleData->currWaveConfWithEvent) waveInfo.Invoke(*battleData->currWaveConfWithEvent);
    co_yield engine::WaitForSeconds{kEventSelectDelay};
    // The offer belongs to the state it was made in: a stage cleared or failed meanwhile asks nothing.
    if (GetCurrState() != StageState::WaitEventSelect) co_return;
    // Stopped only after the state check, so a routine that outlived its offer does not halt the
    // map for whatever state came next.
    if (BackgroundManager* bg = bgManager()) bg->isRun = false;
    eventSelectTable =
        NewScriptTableWithInt(&ScriptHost(), kSkipWaveCountKey, battleData->currEventConf().skip_wave_count);
    if (IStageUIFrame* frame = uiFrame())
        frame->OpenWindowOnLua(std::string(BattleViewConst::VIEW_BATTLE_PARKOUR_SELECT), eventSelectTable);
}

// The two answers take different paths. Accepting only sets the finished mark, and
// UpdateWaitEventSelect makes the move on a following update; declining enters the ordinary wave
// at once, inside this call.
void StageController::FinishParkourWaveSelect(bool isEnterParkour) {
    // Only the open offer is answered: a second tap, or one after the stage moved on, changes nothing.
    if (GetCurrState() != StageState::WaitEventSelect) {
        engine::Debug::LogWarning(engine::Format("The parkour offer was answered in state {0}; ignored.",
                                                 StageStateName(GetCurrState())));
        return;
    }
    isEnterBattleEvent = isEnterParkour;
    if (isEnterParkour) {
        MarkStateFinished(StageState::WaitEventSelect);
    } else {
        // Dropped before the wave is entered, so the entering step no longer finds an event
        // configuration and plays the wave as a normal one.
        battleData->currWaveConfWithEvent = nullptr;
        EnterState(StageState::WaveEntering);
        ApplyWaveEnteringState();
    }
    if (IBattleAnalytics* a = analytics())
        a->TrackBattleEventSelect(currStageId(), currWaveIndex(), isEnterParkour);
}

void StageController::UpdateWaitEventSelect() {
    // Only an accepted offer passes here, since declining has already left the state without
    // setting the mark.
    if (!IsStateFinished(StageState::WaitEventSelect)) return;
    if (BattleViewportController* vp = vpController()) vp->SetIsSlow(false);
    if (BattleUnitManager* units = unitManager()) {
        units->ClearCurrLandUnits();
        units->ClearTrackingTargets();
    }
    EnterState(StageState::ItemsCleaning);
    ApplyItemsCleaningState(CleanItemsReason::EnterPortal);
}

// ---------------------------------------------------------------------------------------------------------
// Items cleaning and the portal

void StageController::ApplyItemsCleaningState(CleanItemsReason reason) {
    // Stored first because UpdateItemsCleaning reads it to decide whether the portal follows.
    SetCleanItemsReason(reason);
    if (ItemManager* items = itemManager()) {
        // The general pause from the offer is still on at this point. The item manager is released
        // alone so that the items can travel to the player while the rest stays still.
        items->SetPause(false);
        items->CollectAllItemsFast();
    }
    // Tagged with its own source, so FinishItemsCleaningState can take off exactly this bonus and
    // leave special attributes from other sources in place.
    if (PlayerAircraft* fighter = battleData->currPlayer.get())
        BattleExtensions::AddSpecialAttr(*fighter, &cleanItemsSpecialAttr,
                                         static_cast<int32_t>(AttrSource::CleanItems));
}

void StageController::FinishItemsCleaningState() {
    if (PlayerAircraft* fighter = battleData->currPlayer.get())
        BattleExtensions::ClearSpecialAttrsBySource(*fighter, static_cast<int32_t>(AttrSource::CleanItems));
}

void StageController::UpdateItemsCleaning() {
    const ItemManager* items = itemManager();
    // A missing item manager counts as an empty field, so the stage cannot wait forever for items
    // nobody holds. The mark makes the clean-up run once, and an empty field passes through both
    // blocks in a single update.
    if (!IsStateFinished(StageState::ItemsCleaning) && (items == nullptr || items->itemCount() == 0)) {
        FinishItemsCleaningState();
        MarkStateFinished(StageState::ItemsCleaning);
    }
    if (IsStateFinished(StageState::ItemsCleaning) && cleanItemsReason() == CleanItemsReason::EnterPortal) {
        // Must precede EnterPortal: entering clears the state's finished mark, and without a
        // background manager EnterPortal sets that mark before it returns. In the reverse order
        // the mark would be wiped and the teleport would never end.
        EnterState(StageState::TeleportToEvent);
        EnterPortal();
    }
}

// Puts the portal ahead of the fighter and scrolls the map towards it. The scene is swapped for
// the course in the callback handed to the scroll, not in this method's own body.
void StageController::EnterPortal() {
    BackgroundManager* bg = bgManager();
    PlayerAircraft* fighter = battleData->currPlayer.get();
    if (bg != nullptr) {
        const float y = fighter != nullptr ? fighter->transform()->position().y : 0.0f;
        bg->SetPortalEvnPosition(y, CalcPosByMapTile(0.0f, kPortalTileOffsetZ));
        bg->SetPortalEvnActive(true);
    }
    if (fighter != nullptr) fighter->SetFlyingState(FlyingState::EnterPortal);
    // Handed to the scroll to be run at its end, so it captures only the controller and looks up
    // the managers, fighter's map and runner afresh instead of keeping this method's pointers.
    auto arrived = [this] {
        BackgroundManager* map = bgManager();
        BattleViewportController* vp = vpController();
        if (vp != nullptr) vp->initEnterBattleFlag = true;
        if (map != nullptr) {
            map->SetPortalEvnActive(false);
            // The event's configuration, not the plain wave's, chooses the tiles; it is still set
            // because the offer was accepted.
            const WaveConf* eventWave = battleData->currWaveConfWithEvent.get();
            map->SetInParkourTile(true, eventWave);
        }
        if (vp != nullptr) vp->ToParkourState();
        if (ActorObject* runner = battleData->currActor.get())
            if (vp != nullptr) runner->SetInitPos(vp->GetParkourInitPosition());
        if (map != nullptr) map->InitTiles(0.0f, 0.0f);
        // Arrival only sets the mark. The switch from fighter to runner waits for
        // UpdateTeleportToEvent, so it happens in the stage's own update and not inside the
        // scroll's callback.
        MarkStateFinished(StageState::TeleportToEvent);
    };
    // With no map to scroll there is no travel: the arrival runs at once and the event still goes
    // on.
    if (bg == nullptr) {
        arrived();
        return;
    }
    // The offer's routine stopped the map, so it has to be set running again for the scroll.
    bg->isRun = true;
    bg->Scroll(kPortalScrollMaxSpeed, kPortalScrollAccel, kPortalScrollMinSpeed, kPortalScrollDecel,
               kPortalScrollDist, std::move(arrived));
}

void StageController::UpdateTeleportToEvent() {
    if (!IsStateFinished(StageState::TeleportToEvent)) return;
    // Entered before the switch, so whatever asks IsParkourState during the set-up below already
    // gets true.
    EnterState(StageState::EventInProgress);
    ChangeAircraftToActor(true);
}

// ---------------------------------------------------------------------------------------------------------
// Fighter to runner and back

void StageController::ChangeAircraftToActor(bool reinitViewport) {
    // The flight's step is the scene's own: restoring a fixed number instead would change how often the
    // fighter's hits are tested for the rest of the battle.
    if (engine::Time::fixedDeltaTime() != kParkourFixedStep) flightFixedStep = engine::Time::fixedDeltaTime();
    // The flight's step is remembered only when it differs from the course's. A second call during
    // the course therefore cannot overwrite the remembered value with the course's own step, and
    // ChangeActorToAircraft still restores the right one.
    engine::Time::SetFixedDeltaTime(kParkourFixedStep);
    BackgroundManager* bg = bgManager();
    BattleViewportController* vp = vpController();
    PlayerAircraft* fighter = battleData->currPlayer.get();
    ActorObject* runner = battleData->currActor.get();
    if (bg != nullptr) bg->overriedSpeed = -1.0f;
    if (parkourUnitFactory != nullptr) parkourUnitFactory->InitWave();
    if (fighter != nullptr) {
        fighter->SetState(BattleUnit::State::Ready);
        fighter->SetShooting(false);
        fighter->SetFlyingState(FlyingState::Parkour);
    }
    if (runner != nullptr) runner->SetState(BattleUnit::State::Normal);
    HideWeather();
    if (bg != nullptr && runner != nullptr) bg->SetCurParkourSceneBGDis(runner->transform()->position().z);

    // Laying out the course, with the runner's start and the items, is tied to the flag; without
    // it only the fighter and runner change roles and positions stay as they are.
    if (reinitViewport && bg != nullptr) {
        const engine::Vector3 start = bg->ParkourTileStartPos();
        if (runner != nullptr) runner->SetPosition(start, true);
        if (vp != nullptr) {
            // Target and captured position get the same point as the runner, so the viewport keeps
            // no distance left over from the flight.
            vp->actorTargetPos = start;
            vp->capturedActorPos = start;
        }
        if (BackgroundTile* tile = bg->curParkourTile.get()) {
            // Has to run before the loop: the places, bundles and reward place read below are the
            // run data's results of this distribution.
            runData->DistributeParkourItems(tile->itemPlaces);
            if (ItemManager* items = itemManager()) {
                const auto& places = runData->parkourItemPlaces;
                const auto& bundles = runData->parkourIdbs;
                // Bounded by both lists, which may differ in length: with 5 places and 3 bundles,
                // places 0 to 2 are filled and the last two stay empty. A null place is skipped
                // together with its bundle, which does not move on to the next place.
                for (size_t i = 0; i < places.size() && i < bundles.size(); ++i)
                    if (BattleItemPlace* place = places[i].get())
                        items->Place(bundles[i], place->transform(), place->m_ArrangementParam);
                if (BattleItemPlace* reward = runData->parkourRewardItemPlace.get())
                    items->Place(runData->parkourRewardIdbs, reward->transform(), reward->m_ArrangementParam);
            }
        } else {
            engine::Debug::LogError("<color=red>The parkour course has no tile: no items are laid.</color>");
        }
    }

    // Ends the pause that began with the offer, after the runner and items are in position, so
    // nothing moves on a half-built course.
    SetManagersPause(false);
    // ApplyParkourEventFinishedState sets this back to true when the course ends.
    if (BulletUpdater* updater = mBulletUpdater()) updater->SetBulletToPlane(false);
    if (flyAttitudeMgr != nullptr) flyAttitudeMgr->SetPlayerAndActorState(false, true);
    if (runner != nullptr) runner->SetActorState(ActorObject::ActorState::Normal);

    if (bg != nullptr && bg->tileRoot) debugMapStartPos = bg->tileRoot->position();
    if (runner != nullptr) debugActorStartPos = runner->transform()->position();
}

// Undoes ChangeAircraftToActor: step, flying state, tiles, viewport, attitude and weather return
// to the flight. FinishParkour calls it before leaving the result state.
void StageController::ChangeActorToAircraft() {
    engine::Time::SetFixedDeltaTime(flightFixedStep);
    BackgroundManager* bg = bgManager();
    BattleViewportController* vp = vpController();
    if (PlayerAircraft* fighter = battleData->currPlayer.get())
        fighter->SetFlyingState(FlyingState::Battling);
    // FinishParkour skips waves only after this call, so the configuration passed here is still
    // that of the wave whose event was run.
    if (bg != nullptr) bg->SetInParkourTile(false, currWaveConf());
    if (vp != nullptr) vp->ToFlyState();
    // Placed after ToFlyState so that the tiles are laid from the flight view's lower edge.
    if (bg != nullptr && vp != nullptr) bg->InitTiles(vp->tileViewBtm.z, TileViewSize());
    if (flyAttitudeMgr != nullptr) flyAttitudeMgr->SetPlayerAndActorState(true, false);
    if (ActorObject* runner = battleData->currActor.get())
        runner->SetActorState(ActorObject::ActorState::Ready);
    if (weatherHandler) weatherHandler->SetDisplayWeather(true);
}

// ---------------------------------------------------------------------------------------------------------
// The course

void StageController::UpdateEventCourse() {
    if (!IsParkourEvent(battleData->currEventConf())) return;
    ActorObject* runner = battleData->currActor.get();
    const BackgroundManager* bg = bgManager();
    if (runner == nullptr || bg == nullptr) return;
    using ActorState = ActorObject::ActorState;
    const float z = runner->transform()->position().z;
    // At most one step is taken per update. With the terminal at z 100, the stairs at 110 and the
    // portal at 120, a runner already at 125 still passes through EnterTerminal and Upstairs on
    // two updates and finishes on the third.
    if (runner->actorState() == ActorState::Normal) {
        const engine::Vector3 terminal = bg->ParkourTerminalPos();
        if (z >= terminal.z) {
            // Set before the state change, so the runner has its target when it starts the
            // terminal stage.
            runner->enterSupplyTargetPos = terminal;
            runner->SetActorState(ActorState::EnterTerminal);
        }
    } else if (runner->actorState() == ActorState::EnterTerminal) {
        if (z >= bg->UpstairsPos().z) runner->SetActorState(ActorState::Upstairs);
    } else if (runner->actorState() == ActorState::Upstairs) {
        if (z >= bg->ParkourPortalPos().z) {
            // FinishParkour accepts the continue action only in this state, so it is entered
            // before the result window can open.
            EnterState(StageState::EventFinished);
            ApplyParkourEventFinishedState(true);
        }
    }
}

void StageController::ApplyParkourEventFinishedState(bool isVictory) {
    if (isVictory) {
        for (const QVConfig::ItemDropBundle& bundle : runData->parkourRewardIdbs2) {
            // A reward whose item the tables lack is skipped; the others are still paid.
            try {
                battleData->AcquireItem(static_cast<Veltrane::Data::ItemType>(bundle.safeItemType()),
                                        bundle.itemCount, nullptr);
            } catch (const std::exception& e) {
                engine::Debug::LogError(engine::Format(
                    "<color=red>Parkour reward of item {0} not paid: {1}</color>", bundle.itemId, e.what()));
            }
        }
    }
    // Follows the payout because the loop above reads its rewards from the same run data.
    runData->ClearParkourData();
    if (BackgroundManager* bg = bgManager()) bg->isRun = false;
    if (BattleUnitManager* units = unitManager()) units->RemoveCurrLandUnits();
    if (BulletManager* bullets = bulletManager()) bullets->ClearAllBullets(false);
    if (ItemManager* items = itemManager()) items->RemoveAllItems();
    if (BulletUpdater* updater = mBulletUpdater()) updater->SetBulletToPlane(true);
    if (ActorObject* runner = battleData->currActor.get())
        runner->SetActorState(ActorObject::ActorState::EnterPortal);
    // The guide stage ends through its guide aircraft, without a result.
    if (IsGuideStage()) return;

    BattleParkourDoneParam param;
    param.isVictory = isVictory;
    // A lost course skips nothing. From wave index 4 with a skip count of 2, victory shows 4 + 2 +
    // 1 = 7 as the next wave and defeat shows 4 + 0 + 1 = 5.
    const int32_t skip = isVictory ? battleData->currEventConf().skip_wave_count : 0;
    param.nextWaveIndex = currWaveIndex() + skip + 1;
    // Read while the result is built; FinishParkour empties the dictionary only once the player
    // continues.
    for (const auto& [key, bundle] : battleData->GetEventRewardIDBDic())
        param.parkourRewards.push_back(bundle);
    // The window hands the result back through this call, and the stage stays in EventFinished
    // until it comes.
    param.onContinueBtnClick = [this](bool victory) { FinishParkour(victory); };
    if (IStageUIFrame* frame = uiFrame())
        frame->OpenWindowOnLua(std::string(BattleViewConst::VIEW_BATTLE_PARKOUR_DONE), std::move(param));
}

void StageController::FinishParkour(bool isVictory) {
    // The continue action counts once, for the result on show.
    if (GetCurrState() != StageState::EventFinished) {
        engine::Debug::LogWarning(engine::Format("The parkour result was continued in state {0}; ignored.",
                                                 StageStateName(GetCurrState())));
        return;
    }
    ChangeActorToAircraft();
    BattleViewportController* vp = vpController();
    if (PlayerAircraft* fighter = battleData->currPlayer.get())
        if (vp != nullptr) vp->playerTargetPos = fighter->enterTargetPos();
    // Adds only the skipped waves; the one further step counted in the result's next index is not
    // made here.
    if (isVictory) battleData->SkipWaveIndex(battleData->currEventConf().skip_wave_count);
    // Set directly and marked finished straight away: the wave has nothing left to wind down, so
    // the wave-finishing state is already complete when it is next looked at.
    SetCurrState(StageState::WaveFinishing);
    MarkStateFinished(StageState::WaveFinishing);
    if (BackgroundManager* bg = bgManager()) bg->isRun = true;
    battleData->ClearEventRewardIDBDic();
}

// ---------------------------------------------------------------------------------------------------------
// Reward items during the event

bool StageController::IsInParkourEvent() const {
    // Covers the stretch from the accepted offer to the shown result. WaitEventSelect is not part
    // of it, so a reward item acquired while the offer is open leads to its choice at once.
    switch (GetCurrState()) {
        case StageState::ItemsCleaning:
        case StageState::TeleportToEvent:
        case StageState::EventInProgress:
        case StageState::EventFinished:
            return true;
        default:
            return false;
    }
}

void StageController::OnRewardItemAcquired() {
    // Offered at once, the choice would end in the plain battle state and abandon the course mid-run.
    if (IsInParkourEvent()) {
        // Only the number is kept, not the item: three reward items picked up on the course become
        // three separate choices later.
        ++heldRewardItems;
        return;
    }
    AcquireSkillRewardItem();
}

// Opens at most one held choice per call and returns whether it did. Outside the Normal state the
// count is left untouched, so held choices wait instead of being lost.
bool StageController::OfferHeldRewardItem() {
    if (heldRewardItems <= 0 || GetCurrState() != StageState::Normal) return false;
    // Counted down before the choice opens, so a call arriving from within it cannot offer the
    // same item again.
    --heldRewardItems;
    AcquireSkillRewardItem();
    return true;
}
