/*
 * Takes the stage controller through a parkour event: the offer, the answer, the flight through
 * the portal, the runner's course, the result and the return to the waves. The helpers of the
 * first fixture build on each other, from offering the event through taking it to standing on the
 * course, and each leaves the stage in the state the next one expects. Time moves by ticks, while
 * the background scroll is finished separately and the course tile is handed over before the tick
 * that starts the course. Results are read from the windows the frame has recorded, and calling
 * the result's continue callback leads back to the waves. A second fixture checks the cleaning of
 * the field with real items.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "StageFlowTestSupport.h"
#include "StageSceneTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/core/BattleExtensions.h"
#include "config/BattleRuntimeRecords.h"
#include "config/IBattleAttr.h"
#include "config/ItemType.h"
#include "engine/core/Time.h"
#include "stage/BattleViewConst.h"
#include "stage/StageRunData.h"
#include "support/MapScriptTable.h"

namespace stage_flow_test {
namespace {

using ActorState = ActorObject::ActorState;
using Veltrane::Data::ItemType;

QVConfig::ItemDropBundle Bundle(int32_t itemId, int32_t count) {
    QVConfig::ItemDropBundle b;
    b.itemId = itemId;
    b.itemCount = count;
    return b;
}

// Names the reward by type and leaves the item id at its default; the course's direct rewards are
// given in this form.
QVConfig::ItemDropBundle Typed(ItemType type, int32_t count) {
    QVConfig::ItemDropBundle b;
    b.itemType = static_cast<int32_t>(type);
    b.itemCount = count;
    return b;
}

// A parkour wave that skips `skip` waves when won.
WaveConf EventWave(int32_t id, int32_t skip) {
    WaveConf wave = ParkourWave(id);
    // The skip is counted on top of the event wave itself: an event at index 3 with a skip of 2
    // leads to index 6.
    wave.battleEventConf.skip_wave_count = skip;
    return wave;
}

// The stage controller with a runner and a course tile on the map: the runner's start at z 0, the terminal,
// the stairs and the portal further along.
class StageControllerParkourTest : public StageFlowTest {
protected:
    // The three points lie in the order in which the runner passes them, and the course checks
    // them in that same order.
    static constexpr float kTerminalZ = 30.0f;
    static constexpr float kUpstairsZ = 34.0f;
    static constexpr float kPortalZ = 38.0f;

    void SetUp() override {
        StageFlowTest::SetUp();
        // The offer window gets its properties as a script table made by this host, so it is
        // registered before any test opens the window.
        GameContext::Register<IScriptHost>(scripts);
        runner = engine::GameObject::Create("Runner")->AddComponent<ActorObject>();
        data->currActor = runner;
        engine::GameObject* tileGo = engine::GameObject::Create("Course");
        tile = tileGo->AddComponent<BackgroundTile>();
        tile->isParkourTile = true;
        tile->jumpEndPointList.emplace_back(Point(tileGo, "Start", 0.0f));
        tile->parkourTerminal = Point(tileGo, "Terminal", kTerminalZ);
        tile->upstairsPoint = Point(tileGo, "Upstairs", kUpstairsZ);
        tile->parkourPortal = Point(tileGo, "Portal", kPortalZ);
        // The flight's step as the game authors it.
        engine::Time::SetFixedDeltaTime(0.033f);
    }
    void TearDown() override {
        // The fixed step is global and the course changes it, so it is put back here for the tests
        // that follow.
        engine::Time::SetFixedDeltaTime(0.02f);
        GameContext::Unregister<IScriptHost>();
        StageFlowTest::TearDown();
    }

    static engine::Transform* Point(engine::GameObject* parent, const char* name, float z) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({0.0f, 0.0f, z});
        return go->transform();
    }

    // Waves 1 to 6, the fourth (index 3) with the event; the stage stands at index `at`, the event offered.
    void OfferAt(int32_t at, int32_t skip = 2) {
        // Seven waves, ids 1 to 7, so that index 6 still exists after a skip of 2 from the event
        // at index 3.
        Play(StageType::Normal, {MakeWave(1), MakeWave(2), MakeWave(3), EventWave(4, skip), MakeWave(5),
                                 MakeWave(6), MakeWave(7)});
        AtWave(at);
        ctrl->isFirstWave = false;
        Enter(StageState::PrepareEventSelect);
        ctrl->ApplyPrepareEventSelectState(data->currWaves[3], 3);
    }
    // The offer taken and its wait over; the stage in the state machine's hands.
    void TakeOffer() {
        // The first tick brings the stage to WaitEventSelect. The next 120 are two seconds at 60
        // frames per second, enough for the wait of 1.8 seconds, after which the answer is given
        // directly to the controller.
        Tick();
        Tick(120);
        ctrl->FinishParkourWaveSelect(true);
    }
    // On the course at wave index 3, the runner at its start.
    void OnCourse(int32_t skip = 2) {
        OfferAt(3, skip);
        TakeOffer();
        Tick();
        // A failed ASSERT leaves this helper and not the test that called it.
        ASSERT_EQ(State(), StageState::TeleportToEvent);
        RunScroll();
        // The tile is set between the end of the scroll and the tick that starts the course, since
        // that tick needs it.
        background->curParkourTile = tile;
        Tick();
        ASSERT_EQ(State(), StageState::EventInProgress);
    }
    void RunnerAt(float z) { runner->transform()->SetPosition({0.0f, 0.0f, z}); }
    // Gives the parameters of the first result window, or null when none was opened. The pointer
    // leads into the recorded window and is good as long as that record stays.
    const BattleParkourDoneParam* DoneParam() const {
        for (const auto& w : frame->luaWindows)
            if (w.id == BattleViewConst::VIEW_BATTLE_PARKOUR_DONE)
                return std::any_cast<BattleParkourDoneParam>(&w.properties);
        return nullptr;
    }
    float Suction() const { return BattleExtensions::GetSpecialAttr(*fighter).suctionRange; }

    std::shared_ptr<testsupport::MapScriptHost> scripts = std::make_shared<testsupport::MapScriptHost>();
    ActorObject* runner = nullptr;
    BackgroundTile* tile = nullptr;
};

TEST_F(StageControllerParkourTest, TheOfferAnnouncesTheWaveWaitsThenOpensTheWindowWithItsSkipCount) {
    OfferAt(2, 2);
    EXPECT_EQ(data->currWaveConfWithEvent->id, 4);
    EXPECT_TRUE(items->paused());
    EXPECT_FALSE(unitMgr->isPause());
    Tick();
    EXPECT_EQ(State(), StageState::WaitEventSelect);
    EXPECT_EQ(waveInfos, std::vector<int32_t>{4});
    Tick(60);
    EXPECT_TRUE(frame->luaWindows.empty()) << "the offer waits 1.8 seconds";
    // Set to running on purpose, so that the check below shows that opening the window stops the
    // background.
    background->isRun = true;
    Tick(60);
    ASSERT_EQ(frame->luaWindows.size(), 1u);
    EXPECT_EQ(frame->luaWindows[0].id, BattleViewConst::VIEW_BATTLE_PARKOUR_SELECT);
    const auto* table = std::any_cast<ScriptTablePtr>(&frame->luaWindows[0].properties);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(scripts->made.size(), 1u);
    EXPECT_EQ(table->get(), scripts->made[0].get());
    EXPECT_EQ((*table)->GetInt("skip_wave_count"), 2);
    EXPECT_FALSE(background->isRun);
    EXPECT_EQ(State(), StageState::WaitEventSelect);
}

TEST_F(StageControllerParkourTest, DecliningPlaysTheEventWaveAsANormalWave) {
    // Read before the offer, as the value that must still hold once the event has been declined.
    const float normalSuction = Suction();
    OfferAt(2);
    Tick();
    Tick(120);
    ctrl->FinishParkourWaveSelect(false);
    EXPECT_FALSE(ctrl->isEnterBattleEvent);
    EXPECT_EQ(data->currWaveConfWithEvent, nullptr);
    EXPECT_FLOAT_EQ(Suction(), normalSuction);
    Tick();
    EXPECT_EQ(states,
              (std::vector<std::string>{"WaitEventSelect", "WaveEntering", "Normal", "WaveClearing"}));
    EXPECT_EQ(data->currWaveIndex, 3) << "the event wave is entered as a wave";
    // The record carries the index at which the stage stood when it was asked, 2, and not the
    // index 3 of the event wave.
    EXPECT_EQ(analytics->calls.back(), "TrackBattleEventSelect(10001,2,false)");
    // A late second answer changes nothing.
    ctrl->FinishParkourWaveSelect(true);
    EXPECT_EQ(State(), StageState::WaveClearing);
    EXPECT_FALSE(ctrl->isEnterBattleEvent);
}

TEST_F(StageControllerParkourTest, EnteringPullsTheItemsInAndFliesThroughThePortalToTheRunner) {
    OfferAt(3);
    TakeOffer();
    EXPECT_TRUE(ctrl->isEnterBattleEvent);
    EXPECT_EQ(analytics->calls.back(), "TrackBattleEventSelect(10001,3,true)");
    Tick();
    // No item is left on the field: the portal comes in the same frame.
    EXPECT_EQ(State(), StageState::TeleportToEvent);
    EXPECT_EQ(states, (std::vector<std::string>{"WaitEventSelect", "ItemsCleaning", "TeleportToEvent"}));
    EXPECT_EQ(fighter->flyingState(), FlyingState::EnterPortal);
    EXPECT_TRUE(background->scrollParam.inAccelState);
    EXPECT_FLOAT_EQ(background->scrollParam.maxSpeed, 8.0f);
    Tick(3);
    EXPECT_EQ(State(), StageState::TeleportToEvent) << "until the scroll ends";
    RunScroll();
    EXPECT_TRUE(background->isInParkourTile);
    background->curParkourTile = tile;
    Tick();
    EXPECT_EQ(State(), StageState::EventInProgress);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0167f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::Parkour);
    EXPECT_EQ(fighter->state(), BattleUnit::State::Ready);
    EXPECT_EQ(runner->actorState(), ActorState::Normal);
    EXPECT_FALSE(bulletUpdater->bulletToPlane());
    EXPECT_FALSE(items->paused());
}

TEST_F(StageControllerParkourTest, TheCourseChecksComeInOrderAndTheWonCourseSkipsItsWaves) {
    OnCourse(2);
    struct Step {
        float z;
        ActorState expected;
    };
    // Past the portal at once: only one check per frame, in the course's order.
    for (const Step& s :
         {Step{kPortalZ + 1.0f, ActorState::EnterTerminal}, Step{kPortalZ + 1.0f, ActorState::Upstairs}}) {
        // At z 39 the runner is past all three points, yet each tick handles one of them: first
        // the terminal, then the stairs. The portal, and with it the end of the course, comes with
        // the third tick below.
        RunnerAt(s.z);
        Tick();
        EXPECT_EQ(runner->actorState(), s.expected);
        EXPECT_EQ(State(), StageState::EventInProgress);
    }
    EXPECT_FLOAT_EQ(runner->enterSupplyTargetPos.z, kPortalZ + 1.0f) << "y and z follow the runner";
    // Two separate rewards: this bundle of 7 is listed in the result window, while the 5 stars of
    // the next line are paid into the battle data as the course ends, and their list is emptied.
    data->eventRewardIDBDic.Add(1, Bundle(1001, 7));
    ctrl->runData->parkourRewardIdbs2 = {Typed(ItemType::Star, 5)};
    Tick();
    EXPECT_EQ(State(), StageState::EventFinished);
    EXPECT_EQ(data->ItemCount(ItemType::Star), 5) << "the won course's direct rewards";
    EXPECT_TRUE(ctrl->runData->parkourRewardIdbs2.empty());
    EXPECT_EQ(runner->actorState(), ActorState::EnterPortal);
    EXPECT_TRUE(bulletUpdater->bulletToPlane());
    const BattleParkourDoneParam* done = DoneParam();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isVictory);
    EXPECT_EQ(done->nextWaveIndex, 6);
    ASSERT_EQ(done->parkourRewards.size(), 1u);
    EXPECT_EQ(done->parkourRewards[0].itemCount, 7);

    Tick(5);
    EXPECT_EQ(State(), StageState::EventFinished) << "the result waits for its continue";
    done->onContinueBtnClick(true);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.033f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::Battling);
    EXPECT_EQ(runner->actorState(), ActorState::Ready);
    // Continuing sets the index to the last skipped wave, 3 + 2 = 5, and marks WaveFinishing as
    // finished. The ordinary step to the next wave then makes it 6, as announced in the window.
    EXPECT_EQ(data->currWaveIndex, 5);
    EXPECT_TRUE(data->eventRewardIDBDic.empty());
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaveFinishing));
    Tick();
    EXPECT_EQ(data->currWaveIndex, 6) << "the wave after the skipped ones";
    EXPECT_FALSE(ctrl->isEnterBattleEvent);
}

TEST_F(StageControllerParkourTest, ARunnerRevivalLosesTheCourseWhichReturnsWithoutTheSkip) {
    OnCourse(2);
    ctrl->runData->parkourRewardIdbs2 = {Typed(ItemType::Star, 5)};
    // A revival of the runner counts as losing the course. The skip of 2 is dropped: the index
    // stays at 3 after the continue, and the next tick leads to 4.
    ctrl->OnBattleUnitRevival(runner);
    EXPECT_EQ(State(), StageState::EventFinished);
    EXPECT_EQ(data->ItemCount(ItemType::Star), 0) << "a lost course pays nothing directly";
    EXPECT_EQ(runner->state(), BattleUnit::State::Ready);
    const BattleParkourDoneParam* done = DoneParam();
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->isVictory);
    EXPECT_EQ(done->nextWaveIndex, 4);
    done->onContinueBtnClick(false);
    done->onContinueBtnClick(false);  // a second tap changes nothing
    EXPECT_EQ(data->currWaveIndex, 3);
    Tick();
    EXPECT_EQ(data->currWaveIndex, 4);
}

TEST_F(StageControllerParkourTest, AGuideStageCourseEndsWithoutTheResultWindow) {
    OnCourse();
    // Changed only after the course has begun, so the way there is the ordinary one and the stage
    // id affects just its end.
    data->currStageId = BattleData::kGuideStageId;
    ctrl->OnBattleUnitRevival(runner);
    EXPECT_EQ(State(), StageState::EventFinished);
    EXPECT_EQ(DoneParam(), nullptr);
}

TEST_F(StageControllerParkourTest, TheFlightsOwnFixedStepComesBackAfterTheCourse) {
    // Differs from the fixture's 0.033 and is set before the course begins. It shows that the step
    // found on entering is remembered and put back, not a fixed number.
    engine::Time::SetFixedDeltaTime(0.02f);
    OnCourse();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0167f);
    ctrl->OnBattleUnitRevival(runner);
    DoneParam()->onContinueBtnClick(false);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(StageControllerParkourTest, ARewardItemOnTheCourseIsOfferedOnceTheWavesRunAgain) {
    OnCourse(0);
    data->AcquireItem(ItemType::Reward, 1, nullptr);
    EXPECT_EQ(State(), StageState::EventInProgress);
    // A reward item gained during the event is counted and does not interrupt the course. After
    // the continue, the next tick opens the choice with Drop as its source and brings the count
    // back to 0.
    EXPECT_EQ(ctrl->heldRewardItems, 1);
    ctrl->OnBattleUnitRevival(runner);
    DoneParam()->onContinueBtnClick(false);
    Tick();
    EXPECT_EQ(State(), StageState::PrepareSkillSelect);
    EXPECT_EQ(ctrl->currRewardSource(), RewardSource::Drop);
    EXPECT_EQ(ctrl->heldRewardItems, 0);

    // Outside the event the choice comes at once.
    Enter(StageState::Normal);
    data->AcquireItem(ItemType::Reward, 1, nullptr);
    EXPECT_EQ(State(), StageState::PrepareSkillSelect);
}

TEST_F(StageControllerParkourTest, AStageStartingOnTheCourseSwitchesToTheRunnerWithoutAnOffer) {
    // The event is the very first wave, so there is no wave before it at which it could be
    // offered. One tick from Entering is enough to reach the course, with its own fixed step and
    // no window.
    Play(StageType::Normal, {EventWave(1, 1), MakeWave(2)});
    Enter(StageState::Entering);
    Tick();
    EXPECT_EQ(State(), StageState::EventInProgress);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0167f);
    EXPECT_EQ(runner->actorState(), ActorState::Normal);
    EXPECT_TRUE(frame->luaWindows.empty());
}

// Over the sample content's real items and fighter.
class StageParkourSceneTest : public stage_test::StageSceneTest {};

TEST_F(StageParkourSceneTest, ItemsCleaningWaitsForTheLastItemWithFullSuctionWhichThenReturns) {
    ASSERT_TRUE(stage->CreatePlayerAircraft());
    PlayerAircraft* fighter = data->currPlayer.get();
    const float normal = BattleExtensions::GetSpecialAttr(*fighter).suctionRange;
    BattleItem* item = itemMgr->AddItemUnit(Bundle(1001, 1), QVConfig::ItemDropScene::Normal);
    ASSERT_NE(item, nullptr);
    stage->EnterState(StageState::ItemsCleaning);
    stage->ApplyItemsCleaningState(CleanItemsReason::EnterPortal);
    // The range is raised far beyond the field so that each item is drawn in from wherever it
    // lies.
    EXPECT_FLOAT_EQ(BattleExtensions::GetSpecialAttr(*fighter).suctionRange, 99999.0f);
    EXPECT_FALSE(itemMgr->paused());
    for (int i = 0; i < 3; ++i) stage->UpdateState(kFrame);
    EXPECT_EQ(stage->GetCurrState(), StageState::ItemsCleaning);
    // The item is still on the field after three updates and holds the state. Once it is gone, the
    // next update moves on to the portal and restores the normal suction range.
    itemMgr->RemoveItem(item);
    stage->UpdateState(kFrame);
    EXPECT_EQ(stage->GetCurrState(), StageState::TeleportToEvent);
    EXPECT_FLOAT_EQ(BattleExtensions::GetSpecialAttr(*fighter).suctionRange, normal);
}

}  // namespace
}  // namespace stage_flow_test
