// The stage controller's entry and set-up: the instance swap, stage selection, the fighter and the runner,
// clearing and restarting with the listeners the clearing keeps, and the screens' hand-over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "StageSceneTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/FlyingAttitudeManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/PositionHolder.h"
#include "config/IBattleAttr.h"
#include "engine/core/Random.h"
#include "stage/BatchFactory.h"
#include "stage/BattleScreenBinding.h"
#include "stage/LandUnitFactory.h"
#include "stage/ParkourUnitFactory.h"
#include "support/BattleDataDoubles.h"

namespace {

using stage_test::StageSceneTest;

// Adds nothing to the shared fixture and just gives these tests a suite name of their own. The
// controller, camera, viewport, data and models they use come from StageSceneTest, so a test that
// destroys or replaces the controller assigns the new one to stage before it ends.
class StageEntryTest : public StageSceneTest {};

TEST_F(StageEntryTest, ASecondControllerClearsTheFirstAndTakesTheInstance) {
    EXPECT_EQ(StageController::Instance(), stage);
    // Held through engine::Ptr, which reads as null once the object is destroyed. A raw pointer
    // would keep its old value and could not show that the first controller's object is gone.
    engine::Ptr<engine::GameObject> firstGo = stage->gameObject();
    stage->SetCurrState(StageState::Normal);
    // Gives the first controller a finished state to lose. Without this mark the check after the
    // swap would hold even if nothing had been cleared.
    stage->MarkStateFinished(StageState::Normal);
    auto* second = engine::GameObject::Create("[Stage2]")->AddComponent<StageController>();
    EXPECT_EQ(StageController::Instance(), second);
    // stage still points at the first controller here. It is read before the next Step, because
    // the first controller's object no longer exists after that frame.
    EXPECT_FALSE(stage->IsStateFinished(StageState::Normal));
    Step();
    EXPECT_EQ(firstGo.get(), nullptr);
    // The rest of the fixture runs on the new controller.
    stage = second;
}

TEST_F(StageEntryTest, TheUnitAIsReadTheRunningControllersCameraAndBattleArea) {
    IRunningStageController* running = RunningStage::ins();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->stageCamera(), camera);
    ASSERT_NE(running->vpController(), nullptr);
    stage->InitBattleViewport();
    EXPECT_EQ(running->vpController()->CalcPlayerPosLimit(2.0f), viewport->CalcPlayerPosLimit(2.0f));
    // The two pairs start from different values, 0 and 1, so the comparisons below fail if neither
    // call writes its out parameters.
    float top = 0.0f, down = 0.0f, vpTop = 1.0f, vpDown = 1.0f;
    running->vpController()->GetBattleTopDownLimit(top, down);
    viewport->GetBattleTopDownLimit(vpTop, vpDown);
    EXPECT_EQ(top, vpTop);
    EXPECT_EQ(down, vpDown);
    // DestroyImmediate takes effect inside the call, so the running controller is expected to be
    // null at once, with no Step in between.
    engine::Object::DestroyImmediate(stage->gameObject());
    EXPECT_EQ(RunningStage::ins(), nullptr);
    stage = engine::GameObject::Create("[Stage2]")->AddComponent<StageController>();
}

// Scenery that holds a screen point keeps to the running stage's camera, and to the main one once the
// stage is gone.
TEST_F(StageEntryTest, PositionHoldersTakeTheRunningStagesCameraUntilTheStageGoes) {
    camera->gameObject()->SetTag("Untagged");  // the battle's camera is the scene's main one otherwise
    engine::GameObject* mainGo = engine::GameObject::Create("Main");
    mainGo->SetTag("MainCamera");
    engine::Camera* mainCam = mainGo->AddComponent<engine::Camera>();
    ASSERT_NE(camera, mainCam);
    // Makes a new holder at each call, so each check sees which camera a holder picks up in the
    // scene as it is at that moment. What happens to the holder made earlier is not looked at.
    auto holder = [] { return engine::GameObject::Create("Holder")->AddComponent<PositionHolder>(); };
    EXPECT_EQ(holder()->battleCam.get(), camera);
    engine::Object::DestroyImmediate(stage->gameObject());
    EXPECT_EQ(holder()->battleCam.get(), mainCam);
    stage = engine::GameObject::Create("[Stage2]")->AddComponent<StageController>();
}

// Both invocations reach the listener during the call itself, in order and with their value
// unchanged, so no Step is needed between raising the viewport's event and reading the list.
TEST_F(StageEntryTest, TheViewportsSlowMotionIsForwardedAsPlayerRunaway) {
    std::vector<bool> heard;
    stage->playerRunaway.AddListener([&](bool slow) { heard.push_back(slow); });
    viewport->onTimescaleStateChanged.Invoke(true);
    viewport->onTimescaleStateChanged.Invoke(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Comparing shared pointers compares identity, so the controller has to hold the very
// configuration object it was given, not an equal copy. Selecting an InfiniteConf goes through
// another overload, which takes no stage type and turns IsInfiniteStage true.
TEST_F(StageEntryTest, SelectingStoresTheConfigurationAndType) {
    auto conf = std::make_shared<StageData::Conf>();
    conf->id = 1002;
    stage->SelectStage(conf, StageData::StageType::Tower);
    EXPECT_EQ(stage->currStageConf(), conf);
    EXPECT_EQ(stage->currStageType(), StageData::StageType::Tower);
    auto endless = std::make_shared<StageData::InfiniteConf>();
    stage->SelectStage(endless);
    EXPECT_EQ(stage->currInfStageConf(), endless);
    EXPECT_TRUE(stage->IsInfiniteStage());
}

TEST_F(StageEntryTest, TheFighterIsMadeFromTheModelsUnitAndPresented) {
    std::vector<BattleUnit*> shown;
    stage->showInfo.AddListener([&](BattleUnit* u) { shown.push_back(u); });
    ASSERT_TRUE(stage->CreatePlayerAircraft());
    PlayerAircraft* fighter = data->currPlayer.get();
    ASSERT_NE(fighter, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test. It accepts a
    // name with something appended to the unit name.
    EXPECT_EQ(fighter->gameObject()->name().rfind("Fighter_2", 0), 0u);
    EXPECT_TRUE(stage->playerInited);
    EXPECT_EQ(viewport->player.get(), fighter);
    // The emitting updater is given the fighter's current entity, while the viewport and the
    // battle data hold the unit itself.
    EXPECT_EQ(emittingUpdater->player, fighter->curEntity());
    ASSERT_NE(stage->flyAttitudeMgr, nullptr);
    // One attitude manager serves both the fighter and the runner through two different
    // interfaces. The cast selects the interface that this unit stores, so that the same kind of
    // pointer is compared.
    EXPECT_EQ(fighter->flyingAttitudeMgr, static_cast<IFlyingAttitudeManager*>(stage->flyAttitudeMgr.get()));
    EXPECT_EQ(shown, (std::vector<BattleUnit*>{fighter}));
    EXPECT_EQ(stage->player(), fighter);

    // A name with no unit behind it makes a second creation return false and log the name, so a
    // caller has to test the result before it uses the fighter.
    fighterModel->unitName = "NoSuchFighter";
    EXPECT_FALSE(stage->CreatePlayerAircraft());
    EXPECT_TRUE(log().Contains("<color=red>Empty unit:NoSuchFighter</color>"));
}

TEST_F(StageEntryTest, TheRunnerIsMadeInvincibleHiddenAndPresented) {
    std::vector<BattleUnit*> shown;
    stage->showInfo.AddListener([&](BattleUnit* u) { shown.push_back(u); });
    ASSERT_TRUE(stage->CreateActor());
    ActorObject* runner = data->currActor.get();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(stage->actorInited);
    // The runner is created and announced through showInfo while its object is inactive, so being
    // presented does not mean being visible.
    EXPECT_FALSE(runner->gameObject()->activeSelf());
    EXPECT_EQ(viewport->actorObject.get(), runner);
    EXPECT_EQ(runner->flyingAttitudeMgr, static_cast<IActorAttitudeManager*>(stage->flyAttitudeMgr.get()));
    // The 999999 values sit in the last attribute set filed under Inherent. The emptiness check
    // has to come first and has to stop the test, since back() on an empty vector is undefined.
    std::vector<const BattleAttr*> sets;
    runner->battleAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::Inherent), sets);
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back()->dHpMAX(), 999999);
    EXPECT_EQ(sets.back()->dAtk(), 999999);
    EXPECT_EQ(shown, (std::vector<BattleUnit*>{runner}));

    actorModel->unitName = "";
    EXPECT_FALSE(stage->CreateActor());
}

// Clearing splits the events in two. The listeners of battleInit, waveFinished, the HP change, the
// dodge and the fury time survive into the next stage, while the other seven events checked here
// are emptied. Code that listens to one of those seven has to add its listener again after a
// clear.
TEST_F(StageEntryTest, ClearingDropsMostListenersButKeepsTheStageLevelOnes) {
    int heard = 0;
    // The parameter pack lets one lambda listen to events with different argument lists.
    auto count = [&heard](auto&&...) { ++heard; };
    stage->battleInit.AddListener(count);
    stage->waveFinished.AddListener(count);
    stage->onBattleEntityHPChanged.AddListener(count);
    stage->onBattleEntityDamageDodged.AddListener(count);
    stage->onBattleUnitFuryTimeChanged.AddListener(count);
    stage->battleEvent.AddListener(count);
    stage->playerRunaway.AddListener(count);
    stage->playerReward.AddListener(count);
    stage->waveInfo.AddListener(count);
    stage->showInfo.AddListener(count);
    stage->playerOver.AddListener(count);
    stage->playerVictory.AddListener(count);
    // Both flags are raised by hand so that reading false after the clear shows a reset and not
    // just their starting value.
    stage->playerInited = true;
    stage->isEnterBattleEvent = true;
    stage->ClearStage();
    EXPECT_EQ(stage->GetCurrState(), StageState::Clear);
    EXPECT_FALSE(stage->playerInited);
    EXPECT_FALSE(stage->isEnterBattleEvent);
    EXPECT_EQ(stage->battleInit.Count(), 1u);
    EXPECT_EQ(stage->waveFinished.Count(), 1u);
    EXPECT_EQ(stage->onBattleEntityHPChanged.Count(), 1u);
    EXPECT_EQ(stage->onBattleEntityDamageDodged.Count(), 1u);
    EXPECT_EQ(stage->onBattleUnitFuryTimeChanged.Count(), 1u);
    EXPECT_EQ(stage->battleEvent.Count(), 0u);
    EXPECT_EQ(stage->playerRunaway.Count(), 0u);
    EXPECT_EQ(stage->playerReward.Count(), 0u);
    EXPECT_EQ(stage->waveInfo.Count(), 0u);
    EXPECT_EQ(stage->showInfo.Count(), 0u);
    EXPECT_EQ(stage->playerOver.Count(), 0u);
    EXPECT_EQ(stage->playerVictory.Count(), 0u);
}

// InitStageData and ClearStage work as a pair: set-up adds the listeners and clearing takes them
// off. Repeating the pair must leave a count of 1, because a count of 2 would handle a generated
// unit or a passing guide twice.
TEST_F(StageEntryTest, TheStageDataSetUpListensForOneStageAtATime) {
    stage->InitStageData();
    ASSERT_NE(stage->batchFactory, nullptr);
    EXPECT_EQ(stage->batchFactory->onUnitGenerated.Count(), 1u);
    EXPECT_EQ(bgMgr->onGuideMoveOutOfScreen.Count(), 1u);
    ASSERT_NE(stage->landUnitFactory, nullptr);
    ASSERT_NE(stage->parkourUnitFactory, nullptr);
    EXPECT_EQ(stage->landUnitFactory->onLaunchUnit.Count(), 1u);
    std::vector<BattleUnit*> shown;
    stage->showInfo.AddListener([&](BattleUnit* u) { shown.push_back(u); });
    // A null unit is enough here, as the listener just stores the pointer. The two launches, one
    // from each factory, must arrive as two showInfo calls.
    stage->landUnitFactory->onLaunchUnit.Invoke(nullptr);
    stage->parkourUnitFactory->onLaunchUnit.Invoke(nullptr);
    EXPECT_EQ(shown.size(), 2u);
    stage->ClearStage();
    EXPECT_EQ(stage->batchFactory->onUnitGenerated.Count(), 0u);
    EXPECT_EQ(bgMgr->onGuideMoveOutOfScreen.Count(), 0u);
    stage->InitStageData();
    EXPECT_EQ(stage->batchFactory->onUnitGenerated.Count(), 1u);
    EXPECT_EQ(stage->landUnitFactory->onLaunchUnit.Count(), 1u);
}

// The restart goes through its states inside the call and stops in Start, with no Load in between.
// Start being recorded after Clear also shows that the trace listener outlives the clearing.
TEST_F(StageEntryTest, RestartingClearsThenWaitsInStart) {
    std::vector<StageState> states;
    stage->onStateTraced.AddListener([&](const StageStateTrace& t) { states.push_back(t.state); });
    stage->SetCurrState(StageState::Failed);
    stage->RestartStage();
    EXPECT_EQ(states, (std::vector<StageState>{StageState::Failed, StageState::Clear, StageState::Start}));
}

// The binding carries the addresses of the controller's own events, so a listener added through it
// sits on the controller itself. For the actions, SetPause and SelectStage are called and their
// effect is read back from the controller, while the remaining ones are just checked to be set.
TEST_F(StageEntryTest, TheScreensGetTheControllersEventsAndActions) {
    BattleScreenBinding binding = stage->ScreenBinding();
    EXPECT_EQ(binding.battleEvent, &stage->battleEvent);
    EXPECT_EQ(binding.playerRunaway, &stage->playerRunaway);
    EXPECT_EQ(binding.waveInfo, &stage->waveInfo);
    EXPECT_EQ(binding.showInfo, &stage->showInfo);
    EXPECT_EQ(binding.onBattleEntityHPChanged, &stage->onBattleEntityHPChanged);
    EXPECT_EQ(binding.onBattleEntityDamageDodged, &stage->onBattleEntityDamageDodged);
    EXPECT_EQ(binding.onBattleUnitFuryTimeChanged, &stage->onBattleUnitFuryTimeChanged);
    EXPECT_EQ(binding.battleManager, stage);
    EXPECT_EQ(binding.battleData, data);
    EXPECT_EQ(binding.battleCamera, camera);
    binding.SetPause(true);
    EXPECT_TRUE(stage->IsPaused());
    auto conf = std::make_shared<StageData::Conf>();
    binding.SelectStage(conf, StageData::StageType::Normal);
    EXPECT_EQ(stage->currStageConf(), conf);
    // These three are listed by pointer, which requires them to share one type and avoids copying
    // them. The actions in the next check are joined with && instead, which works for differing
    // signatures but does not tell which one was empty.
    for (const auto* action :
         {&binding.HandleEnterBattleAction, &binding.SkipDoubleSkillReward, &binding.FinishBattleShop})
        EXPECT_TRUE(static_cast<bool>(*action));
    EXPECT_TRUE(binding.CameraShake && binding.ReleaseUltimateSkill && binding.ReleaseActiveSkill &&
                binding.SetStageFailed && binding.RevivalPlayer && binding.DiamondRevivalPlayer &&
                binding.FinishSkillReward && binding.FinishDoubleSkillReward &&
                binding.FinishMultiSkillReward && binding.FinishEquipReward);
}

}  // namespace

#include "support/StageScreenDoubles.h"

namespace {

// Runs loads, starts and segment changes frame by frame on stage tables prepared in SetUp. The
// usual order is to select and load, step until Load is marked finished, and then step on until
// the start routine raises battleInit.
class StageLoadTest : public StageSceneTest {
protected:
    static constexpr const char* kSampleMap = "map_sample_01";

    // The base set-up has to run first, since it provides the stages tables read here. Each entry
    // is copied before it is changed and then put into the table, so the configuration object it
    // came from stays as it was.
    void SetUp() override {
        StageSceneTest::SetUp();
        // Every stage flies the sample map; a guide stage and a stage without a parkour event beside the
        // fixture's tables.
        auto normal = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
        normal->mapSceneName = kSampleMap;
        stages->stageDic.insert_or_assign(normal->id, normal);
        auto endless = std::make_shared<StageData::InfiniteConf>(*stages->GetInfiniteStageTemplate(80001));
        // An endless stage names its map per segment, so each segment has to be pointed at the
        // sample map, not just the configuration as a whole.
        for (StageData::Segment& segment : endless->segments) segment.mapSceneName = kSampleMap;
        stages->infiniteStageDic.insert_or_assign(endless->id, endless);
        // Copied after 10001 was replaced above, so this stage already carries the sample map.
        // Moving it before that step would bring back the original map name; the same holds for
        // the plain stage below.
        auto guide = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
        guide->id = BattleData::kGuideStageId;
        stages->stageDic.insert_or_assign(guide->id, guide);
        auto plain = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
        plain->id = 10002;
        // With waves 1 and 2 the stage has no parkour event, so starting 10002 makes no runner.
        // The start routine's test relies on this difference from 10001.
        plain->waveId = std::vector<int32_t>{1, 2};
        stages->stageDic.insert_or_assign(plain->id, plain);
    }
    // Returns with the stage in the Load state and the work still to do. The steps run over the
    // following frames, so a test has to step before it looks at their results.
    void Load(int32_t stageId) {
        stage->SelectStage(stages->GetStageTemplate(stageId), StageData::StageType::Normal);
        stage->LoadStage(nullptr);
    }
    // Takes the text between the first and second comma of each recorded call. In
    // "TrackStageLoading(7,pool,0)" the first comma is at 19, so a is 20; the next comma is at 24,
    // and the 4 characters from 20 give "pool". Without a second comma the rest of the line would
    // be taken.
    std::vector<std::string> LoadingSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : AnalyticsOf("TrackStageLoading(")) {
            const size_t a = line.find(',') + 1;
            steps.push_back(line.substr(a, line.find(',', a) - a));
        }
        return steps;
    }
    // Frames from the finished load to battleInit: the state machine starts the start routine itself.
    int StartFrames() {
        bool started = false;
        stage->battleInit.AddListener([&](int32_t) { started = true; });
        int frames = 0;
        // The cap of 30 keeps a start that never comes from hanging the test, and 30 is then the
        // result. A battleInit raised during the third Step gives 3.
        while (!started && frames < 30) {
            Step();
            ++frames;
        }
        return frames;
    }
};

// Selecting and loading just enters the state; the finished mark comes later, after the five
// steps. The comparison covers their order as well as their presence, so swapping two of them
// fails.
TEST_F(StageLoadTest, LoadingRunsItsStepsOverFramesAndMarksLoad) {
    Load(10001);
    EXPECT_EQ(stage->GetCurrState(), StageState::Load);
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    EXPECT_EQ(LoadingSteps(), (std::vector<std::string>{"pool", "eventScene", "map", "music", "env"}));
    EXPECT_EQ(gameController->Count("PreLoadSound 3"), 1);
    EXPECT_EQ(bgMgr->stageCamera.get(), camera);
}

// However long the start-up before it took, a battle's trace counts frames and time from its entry, its
// shot timer's totals start from 0, and its set-up draws (the endless segments) come from the run's seed.
TEST_F(StageLoadTest, ABattleIsClockedAndSeededFromItsEntry) {
    std::vector<std::string> lines;
    stage->onStateTraced.AddListener([&](const StageStateTrace& t) { lines.push_back(t.ToString()); });
    engine::Random::InitRun(41);
    // Enters the endless stage after a given number of frames and as many random draws, which
    // disturbs both the clock and the generator beforehand. Two entries with different
    // disturbances must then look the same.
    auto enter = [&](int framesBefore) {
        Step(framesBefore);
        for (int i = 0; i < framesBefore; ++i) engine::Random::Next();
        lines.clear();
        stage->SelectStage(stages->GetInfiniteStageTemplate(80001));
        stage->LoadStage(nullptr);
        // The segments and the generator's state are taken before the next Step, so they reflect
        // just the draws made by the entry itself and not those of later loading frames.
        const std::vector<int32_t> segments = data->currInfSegmentIds;
        const engine::Random::State drawn = engine::Random::state();
        EXPECT_TRUE(StepUntilFinished(StageState::Load));
        Step(3);
        EXPECT_LT(timer->totalFrameCount(), 60.0f) << "counted from the entry";
        // Copied before ClearStage, which enters another state and so adds a line to the trace.
        std::vector<std::string> trace = lines;
        stage->ClearStage();
        return std::make_tuple(trace, segments, drawn);
    };
    const auto first = enter(7);
    // With 95 frames beforehand, a timer that counted from the start-up would already be past the
    // limit of 60. The 7 frames of the first entry could not show that.
    const auto second = enter(95);
    ASSERT_FALSE(std::get<0>(first).empty());
    EXPECT_EQ(std::get<0>(first).front().rfind("frame 0 time 0.000 state Load wave 0 id ", 0), 0u);
    // (The second load finds the stage's resources loaded, so only its entry is compared.)
    EXPECT_EQ(std::get<0>(second).front(), std::get<0>(first).front());
    EXPECT_EQ(std::get<1>(second), std::get<1>(first));
    EXPECT_EQ(std::get<2>(second), std::get<2>(first));
}

// The list is compared as a whole, so eventScene has to be absent and the other four steps have to
// keep their order.
TEST_F(StageLoadTest, AGuideStageSkipsTheEventScenes) {
    Load(BattleData::kGuideStageId);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    EXPECT_EQ(LoadingSteps(), (std::vector<std::string>{"pool", "map", "music", "env"}));
}

TEST_F(StageLoadTest, TheStartRoutineBuildsTheBattleAndAnnouncesIt) {
    Load(10002);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    std::vector<int32_t> events;
    // The listeners go on after the load and before the next frame, because the start routine
    // raises these events while StartFrames is stepping.
    stage->battleEvent.AddListener([&](int32_t e) { events.push_back(e); });
    std::vector<int32_t> inits;
    stage->battleInit.AddListener([&](int32_t id) { inits.push_back(id); });
    const int plainFrames = StartFrames();
    EXPECT_EQ(inits, (std::vector<int32_t>{10002}));
    EXPECT_EQ(events, (std::vector<int32_t>{1}));
    EXPECT_FALSE(unitMgr->isPause());
    ASSERT_NE(data->currPlayer.get(), nullptr);
    EXPECT_EQ(data->currPlayer->flyingState(), FlyingState::Ready);
    EXPECT_FALSE(stage->actorInited);
    EXPECT_EQ(modelProxy->enterNormalStageCount, 1);
    EXPECT_EQ(AnalyticsOf("TrackStageBegin(10002)").size(), 1u);
    ASSERT_EQ(gameController->Count("ShowBattleView"), 1);
    EXPECT_EQ(gameController->Count("PlaySound 3"), 1);
    EXPECT_NE(stage->batchFactory, nullptr);

    // A stage with a parkour event also makes the runner, one frame later.
    stage->ClearStage();
    Load(10001);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    const int parkourFrames = StartFrames();
    // The comparison is relative, so it holds whatever the plain start takes: 5 frames there would
    // require 6 here. If both starts ran into the cap, 30 against 30 would fail it.
    EXPECT_EQ(parkourFrames, plainFrames + 1);
    EXPECT_TRUE(stage->actorInited);
    ASSERT_NE(data->currActor.get(), nullptr);
    EXPECT_EQ(data->currActor->GetCurState(), BattleUnit::State::Ready);
}

// The load itself completes here, and the failure follows within the next ten frames. The stage
// ends as a forced exit and shows the failed view, but nothing is settled and no clear call
// reaches the battle model, which is what leaves the stored record alone.
TEST_F(StageLoadTest, AMissingFighterEndsTheLoadAsFailedAndKeepsTheStoredRecord) {
    fighterModel->unitName = "NoSuchFighter";
    Load(10002);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    Step(10);
    EXPECT_EQ(stage->GetCurrState(), StageState::Failed);
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::ForceExit);
    EXPECT_EQ(gameController->Count("ShowBattleFailedView"), 1);
    EXPECT_EQ(battleModel->settleCount, 0);
    EXPECT_TRUE(battleModel->clearCalls.empty());
    EXPECT_TRUE(log().Contains("<color=red>Stage 10002 cannot be flown"));
}

TEST_F(StageLoadTest, AMapThatCannotBeFlownEndsTheLoadAsFailed) {
    auto broken = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10002));
    broken->mapSceneName = "no_such_map";
    // Load looks the stage up by its id, so the broken copy has to replace 10002 in the table to
    // be used.
    stages->stageDic.insert_or_assign(broken->id, broken);
    bgMgr->mapLoadFailed = true;
    Load(10002);
    // A fixed number of frames is stepped, since Load is never marked finished when the map fails.
    // Waiting for that mark, as the missing fighter's test does, could not succeed here.
    Step(30);
    EXPECT_EQ(stage->GetCurrState(), StageState::Failed);
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::ForceExit);
    EXPECT_EQ(gameController->Count("ShowBattleFailedView"), 1);
    EXPECT_EQ(battleModel->settleCount, 0);
    EXPECT_TRUE(battleModel->clearCalls.empty());
}

TEST_F(StageLoadTest, ASegmentChangeGoesOnANextFrameWithoutALoadingPanel) {
    stage->SelectStage(stages->GetInfiniteStageTemplate(80001));
    stage->LoadStage(nullptr);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    // Drops the calls recorded during the first load, so that the first entry read below belongs
    // to the segment change.
    gameController->Reset();
    const int32_t segmentBefore = data->currInfSegmentId;
    stage->NextSegment();
    // The new state and the new segment id are in place as soon as NextSegment returns; the
    // loading of the segment is what takes further frames.
    EXPECT_EQ(stage->GetCurrState(), StageState::LoadSegment);
    EXPECT_NE(data->currInfSegmentId, segmentBefore);
    EXPECT_EQ(gameController->calls.front(), "ActiveCameraCulling 0");
    EXPECT_TRUE(unitMgr->isPause());
    ASSERT_TRUE(StepUntilFinished(StageState::LoadSegment, 120));
}

TEST_F(StageLoadTest, ASegmentChangeWaitsForTheLoadingPanelsAnimation) {
    auto loading = std::make_shared<testsupport::RecordingSceneLoading>();
    // Registered before the segment change, which looks for a loading panel and goes straight on
    // when there is none, as in the test above.
    GameContext::Register<IBattleSceneLoading>(loading);
    stage->SelectStage(stages->GetInfiniteStageTemplate(80001));
    stage->LoadStage(nullptr);
    ASSERT_TRUE(StepUntilFinished(StageState::Load));
    stage->NextSegment();
    EXPECT_EQ(loading->shownData, data);
    // Ten frames without the panel's completion must not finish the segment. It is CompleteShow
    // that lets the change go on, not the passing of time.
    Step(10);
    EXPECT_FALSE(stage->IsStateFinished(StageState::LoadSegment));
    loading->CompleteShow();
    EXPECT_TRUE(StepUntilFinished(StageState::LoadSegment, 120));
    EXPECT_EQ(*loading->log, (testsupport::ScreenLog{"ShowBattleSceneLoading", "HideBattleSceneLoading"}));
    // The registration belongs to GameContext and not to the fixture, so it is taken back here.
    // Otherwise a later test in the same process could find this panel and wait for its animation.
    GameContext::Unregister<IBattleSceneLoading>();
}

// A sweep needs a selected stage but no load: the settlement, the view and the analytics call are
// all there when SweepStage returns. The first argument reaches the view and the second the
// analytics.
TEST_F(StageLoadTest, ASweepSettlesAsWonAndShowsItsView) {
    stage->SelectStage(stages->GetStageTemplate(10001), StageData::StageType::Normal);
    stage->SweepStage(5, 77);
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_EQ(gameController->Count("ShowSweepView 5"), 1);
    EXPECT_EQ(AnalyticsOf("TrackSweepActivity(77,0)").size(), 1u);
}

}  // namespace
