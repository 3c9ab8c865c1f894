// The stage's state machine and waves: the start choice, several transitions in one frame, the wave end
// tests (clearing with delay, countdown, time limit), surprise and boss entries with their scrolls, the
// step after a finished wave, victory and failure, and the unit events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFlowTestSupport.h"
#include "battle/core/BattleItem.h"
#include "config/BaseConfig.h"
#include "config/ItemType.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"

namespace stage_flow_test {
namespace {

using State = BattleUnit::State;
using Strings = std::vector<std::string>;

class StageControllerStatesTest : public StageFlowTest {};

// ---- the start ----

struct StartCase {
    const char* name;
    StageType type;
    bool parkourFirstWave;
    bool readyReward;
    bool readyMcReward;
    bool resumedRecord;
    StageState expected;
    RewardSource source;  // read only when a choice opens
};

TEST_F(StageControllerStatesTest, StartChoosesTheFirstStopByStageAndFighter) {
    const StartCase cases[] = {
        {"plain normal stage", StageType::Normal, false, false, false, false, StageState::Ready,
         RewardSource::Normal},
        {"ready reward", StageType::Normal, false, true, false, false, StageState::WaitSkillSelect,
         RewardSource::Ready},
        {"multi choice wins", StageType::Tower, false, true, true, false, StageState::WaitSkillSelect,
         RewardSource::ReadyMultiChoose},
        {"parkour first wave skips the reward", StageType::Normal, true, true, false, false,
         StageState::Ready, RewardSource::Normal},
        {"new endless run", StageType::Infinite, false, false, false, false, StageState::WaitSkillSelect,
         RewardSource::Ready},
        {"resumed endless run", StageType::Infinite, false, false, false, true, StageState::Ready,
         RewardSource::Normal},
        {"world boss", StageType::WorldBoss, false, true, false, false, StageState::Ready,
         RewardSource::Normal},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.type, {c.parkourFirstWave ? ParkourWave(1) : MakeWave(1), MakeWave(2)});
        BattleAttr ready;
        ready.readyReward = c.readyReward;
        ready.readyMcReward = c.readyMcReward;
        fighter->battleAttrColl().Add(&ready, 77);
        data->battlingData.stageId = c.resumedRecord ? 10001 : 0;
        battleEvents.clear();
        Enter(StageState::Start);
        ctrl->MarkStateFinished(StageState::Start);
        ctrl->UpdateState(kFrame);
        EXPECT_EQ(State(), c.expected);
        EXPECT_TRUE(ctrl->isFirstWave);
        if (c.expected == StageState::Ready) {
            EXPECT_EQ(battleEvents, std::vector<int32_t>{2});
            EXPECT_FALSE(ctrl->IsStateFinished(StageState::Ready));
        } else {
            EXPECT_EQ(ctrl->currRewardSource(), c.source);
        }
        fighter->battleAttrColl().ClearAttrsBySource(77);
    }
}

TEST_F(StageControllerStatesTest, StartWaitsForTheReadyFlight) {
    Play(StageType::Normal, {MakeWave(1)});
    Enter(StageState::Start);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(State(), StageState::Start);
    fighter->SetFlyingState(FlyingState::Ready);
    Fly(static_cast<int>(fighter->enterParam.readyDuration * 60.0f) + 5);
    EXPECT_EQ(State(), StageState::Ready);
}

TEST_F(StageControllerStatesTest, GuideStageWithParkourStartAnnouncesItsWave) {
    Play(StageType::Normal, {ParkourWave(7)}, BattleData::kGuideStageId);
    Enter(StageState::Start);
    ctrl->MarkStateFinished(StageState::Start);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(waveInfos, std::vector<int32_t>{7});
    EXPECT_EQ(State(), StageState::Ready);
}

TEST_F(StageControllerStatesTest, LoadAndSegmentMarksMoveOn) {
    Play(StageType::Infinite, {MakeWave(1), MakeWave(2)});
    int loaded = 0;
    ctrl->StageResourceLoadFinished = [&] { ++loaded; };
    Enter(StageState::Load);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(loaded, 0);
    ctrl->MarkStateFinished(StageState::Load);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(states, Strings{"Start"});

    // A loaded segment starts after one frame and enters its first wave.
    ctrl->isFirstWave = true;
    Enter(StageState::LoadSegment);
    ctrl->MarkStateFinished(StageState::LoadSegment);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, Strings{"StartSegment"});
    Step(2);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states[1], "WaveEntering");
}

TEST_F(StageControllerStatesTest, FrameRunsTheWaveClockOnlyInNormalAndNeverWhilePaused) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    // A wave that is still launching its one unit.
    auto batch = std::make_shared<StandardBatchData>();
    batch->unitCount = 1;
    batch->generateTime = 100.0f;
    ctrl->batchFactory->AddBatch(batch);
    ctrl->batchFactory->Launch();
    Enter(StageState::Normal);
    Step();
    ctrl->Update();
    EXPECT_FLOAT_EQ(data->waveElapsedTime, kFrame);
    ctrl->SetPause(true);
    Step();
    ctrl->Update();
    EXPECT_FLOAT_EQ(data->waveElapsedTime, kFrame);
    ctrl->SetPause(false);
    engine::Time::SetTimeScale(1.0f);
    Enter(StageState::WaitSkillSelect);
    Step();
    ctrl->Update();
    EXPECT_FLOAT_EQ(data->waveElapsedTime, kFrame);
}

// ---- several transitions in one frame ----

TEST_F(StageControllerStatesTest, ParkourFirstWaveGoesFromReadyToTheCourseInOneFrame) {
    Play(StageType::Normal, {ParkourWave(1), MakeWave(2)});
    data->hasParkourEvent = true;
    Enter(StageState::Ready);
    ctrl->HandleEnterBattleAction();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, (Strings{"Entering", "EventInProgress"}));
    EXPECT_EQ(battleEvents, std::vector<int32_t>{0});
    EXPECT_TRUE(background->isRun);
    ASSERT_NE(data->currWaveConfWithEvent, nullptr);
    EXPECT_EQ(data->currWaveConfWithEvent->id, 1);
    // No wave was entered: nothing committed, the index stays.
    EXPECT_EQ(data->currWaveIndex, 0);
}

TEST_F(StageControllerStatesTest, ReadyWithoutParkourFliesTheFighterIn) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Enter(StageState::Ready);
    ctrl->HandleEnterBattleAction();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, Strings{"Entering"});
    EXPECT_EQ(fighter->flyingState(), FlyingState::Enter);
}

TEST_F(StageControllerStatesTest, NormalWaveEntryStartsTheWaveAndTestsItsEndInTheSameFrame) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Enter(StageState::WaveEntering);
    ctrl->isFirstWave = true;
    ctrl->ApplyWaveEnteringState();
    ctrl->UpdateState(kFrame);
    // Entered, started (no unit to wait for: the empty wave counts as cleared) and ended in one frame.
    EXPECT_EQ(states, (Strings{"Normal", "WaveClearing"}));
    EXPECT_EQ(data->currWaveIndex, 0);
    EXPECT_FALSE(ctrl->isFirstWave);
    EXPECT_EQ(background->overriedSpeed, -1.0f);
}

TEST_F(StageControllerStatesTest, OnlyLaterWaveEntriesAdvanceTheIndex) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2), MakeWave(3)});
    ctrl->isFirstWave = false;
    Enter(StageState::WaveEntering);
    ctrl->ApplyWaveEnteringState();
    EXPECT_EQ(ctrl->enteringWaveTmpl->id, 2);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(data->currWaveIndex, 1);
}

// A battle resumed at a wave and one that played the waves before it enter that wave alike: the wave's
// draws come from the run's seed, the stage and the wave alone, whatever was drawn before.
TEST_F(StageControllerStatesTest, EveryWaveEntryDrawsFromItsOwnStreamOfTheRunsSeed) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2), MakeWave(3)});
    struct Entry {
        int32_t seed;
        int32_t drawsBefore;
        bool firstWave;  // true: the battle's first entry (a resumed battle's stored wave)
        int32_t at;
    };
    auto drawsOfEntering = [this](Entry e) {
        engine::Random::InitRun(e.seed);
        for (int32_t i = 0; i < e.drawsBefore; ++i) engine::Random::Next();
        AtWave(e.at);
        ctrl->isFirstWave = e.firstWave;
        Enter(StageState::WaveEntering);
        ctrl->ApplyWaveEnteringState();
        std::vector<uint32_t> draws(4);
        for (uint32_t& d : draws) d = engine::Random::Next();
        return draws;
    };
    const std::vector<uint32_t> resumedAtWave1 = drawsOfEntering({77, 0, true, 1});
    EXPECT_EQ(drawsOfEntering({77, 500, false, 0}), resumedAtWave1) << "wave 0 played, wave 1 entered";
    EXPECT_EQ(drawsOfEntering({77, 3, true, 1}), resumedAtWave1);
    EXPECT_NE(drawsOfEntering({77, 0, false, 1}), resumedAtWave1) << "wave 2";
    EXPECT_NE(drawsOfEntering({78, 0, true, 1}), resumedAtWave1) << "another run's seed";
    engine::Random::InitState(
        StageControllerBase::BattleSeed(77, 10001, 1, StageControllerBase::BattleStream::Wave));
    EXPECT_EQ(engine::Random::Next(), resumedAtWave1.front());
}

// ---- the wave end tests ----

TEST_F(StageControllerStatesTest, ClearingWaveWaitsForItsCountedAirUnitsAndTheDelay) {
    WaveConf wave = MakeWave(1);
    wave.finishDelay = 2.0f;
    Play(StageType::Normal, {wave, MakeWave(2)});
    auto* enemy = WaveUnit("Enemy", State::Normal);
    WaveUnit("Turret", State::Normal, true);
    WaveUnit("Escort", State::Normal, false, true);
    Enter(StageState::Normal);
    Tick(30);
    EXPECT_EQ(State(), StageState::Normal);
    enemy->SetState(State::Destroying);
    // Ground and uncounted units never hold the wave open; the delay runs about 2 seconds.
    Tick(115);
    EXPECT_EQ(State(), StageState::Normal);
    Tick(10);
    EXPECT_EQ(State(), StageState::WaveClearing);
    EXPECT_FALSE(ctrl->waveFinishTiming);
    // Clearing leaves only once the destroying unit is dead.
    Tick(3);
    EXPECT_EQ(State(), StageState::WaveClearing);
    enemy->SetState(State::Died);
    Tick();
    EXPECT_EQ(states.back(), "WaveFinishing");
    EXPECT_EQ(finishedWaves, std::vector<int32_t>{1});
}

TEST_F(StageControllerStatesTest, CountdownWaveEndsAtItsDurationWhateverIsAlive) {
    WaveConf wave = MakeWave(1);
    wave.finishWay = StageData::WaveFinishWay::Countdown;
    wave.duration = 1.0f;
    Play(StageType::Normal, {wave, MakeWave(2)});
    auto* enemy = WaveUnit("Enemy", State::Normal);
    unitMgr->AddUnit(enemy);
    Enter(StageState::Normal);
    data->waveElapsedTime = 0.5f;
    Tick();
    EXPECT_EQ(State(), StageState::Normal);
    data->waveElapsedTime = 1.0f;
    Tick();
    EXPECT_EQ(State(), StageState::WaveClearing);
    EXPECT_TRUE(enemy->forceDestroying());
}

// Makes the batches' units as the wave's counted air units; a unit cleared by force dies on its next step.
class WaveUnitCreator : public IBattleUnitCreator {
public:
    std::function<BattleUnit*()> make;
    BattleUnit* CreateUnit(const BattleObjectId&, const BattleObjectNodePath&, const std::string&, int32_t,
                           const BattleUnitProperty&) override {
        return make();
    }
    BattleUnit* CreateUnit(const BattleObjectId&, const std::string&, int32_t,
                           const BattleUnitProperty&) override {
        return make();
    }
    BattleUnit* CreateLandUnit(const BattleObjectId&, const std::string&, int32_t,
                               const BattleUnitProperty&) override {
        return nullptr;
    }
};

// How each end condition ends a wave whose batches launch over 1.5 s (units at 0, 0.5, 1 and 1.5 s), on
// frames of 1/64 s; the wave's clock runs from frame 1, and its end test sees the clock of the frame before.
TEST_F(StageControllerStatesTest, WaveEndsByItsConditionAtTheFrameItIsMet) {
    using WaveFinishWay = StageData::WaveFinishWay;
    struct Case {
        const char* name;
        WaveFinishWay way;
        float duration;
        float timeLimit;
        float generateTime;  // of the batch's first unit
        int killAtFrame;     // every unit of the wave is killed in this frame's step; 0: none is
        const char* end;     // the state the wave ends in
        const char* reason;  // the trace's reason for the wave's end
        int endFrame;        // the frame the wave ends (cleared, or failed)
        int launched;        // the units launched by then (and never more)
    };
    const Case cases[] = {
        // All four launched by 1.5 s (frame 97), killed at frame 120: clearing sees it that frame and
        // the wave is cleared on the next.
        {"kill all", WaveFinishWay::Clearing, 0.0f, 0.0f, 0.0f, 120, "WaveFinishing",
         "every counted enemy destroyed", 121, 4},
        // A countdown of 0.25 s ends before the first unit at 0.5 s: nothing is launched after it.
        {"countdown before the launching", WaveFinishWay::Countdown, 0.25f, 0.0f, 0.5f, 0, "WaveFinishing",
         "countdown over", 18, 0},
        // 1 s into the launching: three launched and alive, the last one dropped; the three are cleared
        // by force and the wave ends once they are dead.
        {"countdown during the launching", WaveFinishWay::Countdown, 1.0f, 0.0f, 0.0f, 0, "WaveFinishing",
         "countdown over", 66, 3},
        {"countdown after the launching", WaveFinishWay::Countdown, 2.0f, 0.0f, 0.0f, 0, "WaveFinishing",
         "countdown over", 130, 4},
        // Killing every unit early does not end a countdown wave before its time.
        {"countdown with all killed early", WaveFinishWay::Countdown, 2.0f, 0.0f, 0.0f, 100, "WaveFinishing",
         "countdown over", 130, 4},
        // The time limit is met in the frame the countdown ends: the stage fails.
        {"time limit in the finishing frame", WaveFinishWay::Countdown, 1.0f, 1.0f, 0.0f, 0, "Failed",
         "wave time limit reached", 65, 3},
    };
    constexpr float kDt = 1.0f / 64.0f;
    std::string endReason;
    ctrl->onStateTraced.AddListener([&endReason](const StageStateTrace& t) {
        if (t.from == StageState::Normal) endReason = t.reason;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveConf wave = MakeWave(1);
        wave.finishWay = c.way;
        wave.duration = c.duration;
        wave.timeLimit = c.timeLimit;
        Play(StageType::Normal, {wave, MakeWave(2)});
        finishedWaves.clear();
        int launched = 0;
        int frame = 0;
        WaveUnitCreator creator;
        creator.make = [&]() -> BattleUnit* {
            ++launched;
            auto* unit = WaveUnit("Enemy" + std::to_string(launched), State::Normal);
            unitMgr->AddUnit(unit);
            // Killed in its step, as a hit kills it; the manager then tells the stage the unit is gone.
            unit->onStep = [unit, &frame, &c] {
                if (unit->forceDestroying() || (c.killAtFrame > 0 && frame >= c.killAtFrame))
                    unit->SetState(State::Died);
            };
            return unit;
        };
        ctrl->stageCurUnit.clear();
        ctrl->batchFactory->Clear();
        ctrl->batchFactory->Init(ctrl, &creator);
        unitMgr->Init(nullptr, ctrl);
        auto batch = std::make_shared<StandardBatchData>();
        batch->unitName = "Enemy";
        batch->unitCount = 4;
        batch->generateTime = c.generateTime;
        batch->generateInterval = 0.5f;
        ctrl->batchFactory->AddBatch(batch);
        ctrl->batchFactory->Launch();
        data->waveElapsedTime = 0.0f;
        Enter(StageState::Normal);
        endReason.clear();
        int endFrame = 0;
        for (int f = 1; f <= 400 && endFrame == 0; ++f) {
            frame = f;
            Step(1, kDt);
            ctrl->Update();
            if (State() != StageState::Normal && State() != StageState::WaveClearing) endFrame = f;
        }
        EXPECT_EQ(StageStateName(State()), c.end);
        EXPECT_EQ(endFrame, c.endFrame);
        EXPECT_EQ(launched, c.launched);
        EXPECT_EQ(endReason, c.reason);
        EXPECT_EQ(finishedWaves,
                  std::string(c.end) == "WaveFinishing" ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        for (const auto& unit : ctrl->stageCurUnit) unitMgr->RemoveUnit(unit.get());
        unitMgr->Init(&events, &stage);
        ctrl->batchFactory->Clear();
        ctrl->batchFactory->Init(nullptr, nullptr);
    }
}

TEST_F(StageControllerStatesTest, TimeLimitFailsTheStageEvenWhenTheWaveFinishesInTheSameFrame) {
    WaveConf wave = MakeWave(1);
    wave.timeLimit = 10.0f;
    Play(StageType::Normal, {wave, MakeWave(2)});
    Enter(StageState::Normal);
    data->waveElapsedTime = 10.0f;
    Tick();
    EXPECT_EQ(states, Strings{"Failed"});
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::OutTimeLimit);
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_EQ(battleModel->clearCalls, std::vector<bool>{true});
    EXPECT_EQ(game->Count("ShowBattleFailedView"), 1);
    EXPECT_EQ(analytics->calls, (Strings{"TrackStageFinish(10001,false,2)", "TrackStageHeightestWave()"}));
    EXPECT_FALSE(background->isRun);
    EXPECT_TRUE(bulletMgr->isPause());
}

TEST_F(StageControllerStatesTest, WaveClearedPaysItsRewardsSavesAndReports) {
    Play(StageType::Normal, {MakeWave(4), MakeWave(5)});
    ctrl->isFirstWave = false;
    Enter(StageState::WaveClearing);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(finishedWaves, std::vector<int32_t>{4});
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    EXPECT_EQ(battleModel->savedRecords[0].waveIndex, 0);
    EXPECT_EQ(analytics->calls, Strings{"TrackWaveComplete(10001,1)"});
    // Not the last wave and no level-up pending: the finishing is marked at once, and the next frame the
    // next wave comes in.
    EXPECT_EQ(states, Strings{"WaveFinishing"});
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, (Strings{"WaveFinishing", "WaveEntering", "Normal", "WaveClearing"}));
    EXPECT_EQ(data->currWaveIndex, 1);
}

// What a cleared wave pays depends on the run's seed, the stage and the wave, not on how its fight drew.
TEST_F(StageControllerStatesTest, AClearedWavePaysFromItsOwnStreamWhateverTheFightDrew) {
    auto base = std::make_shared<BaseConfig>();
    auto drop = std::make_shared<QVConfig::ItemDropConf>();
    drop->id = 71;
    drop->itemId = 1001;
    drop->countMin = 1;
    drop->countMax = 100000;
    drop->dropWeight = 1;
    base->itemDropDic.insert_or_assign(71, drop);
    auto group = std::make_shared<QVConfig::ItemDropConfGroup>();
    group->id = 70;
    group->dropProb = 1.0f;
    group->DropID = std::vector<int32_t>{71};
    base->itemDropGroupDic.insert_or_assign(70, group);
    auto star = std::make_shared<QVConfig::ItemDef>();
    star->id = 1001;
    star->type = static_cast<int32_t>(Veltrane::Data::ItemType::Star);
    base->itemDic.insert_or_assign(1001, star);
    ctrl->baseConfig = base;
    GameContext::Register<BaseConfig>(base);
    struct Unregister {
        ~Unregister() { GameContext::Unregister<BaseConfig>(); }
    } unregister;
    WaveConf rewarded = MakeWave(4);
    rewarded.waveRewardIds = {70};
    Play(StageType::Normal, {rewarded, rewarded, MakeWave(5)});
    auto paid = [this](int32_t seed, int32_t drawsInTheFight, int32_t at) {
        data->battleIDBDic.clear();
        engine::Random::InitRun(seed);
        for (int32_t i = 0; i < drawsInTheFight; ++i) engine::Random::Next();
        AtWave(at);
        Enter(StageState::WaveClearing);
        ctrl->UpdateState(kFrame);
        return data->ItemCount(Veltrane::Data::ItemType::Star);
    };
    const int32_t first = paid(77, 0, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(paid(77, 1, 0), first);
    EXPECT_EQ(paid(77, 731, 0), first);
    EXPECT_NE(paid(77, 0, 1), first) << "the next wave";
    EXPECT_NE(paid(78, 0, 0), first) << "another run's seed";
}

// A wave's report counts from its commit to its end: kills, counted enemies that left alive, damage dealt
// and taken, pick-ups, and the fighter's HP and level at the end; a wave the stage is lost in reports once.
TEST_F(StageControllerStatesTest, EachWaveEndReportsWhatTheWaveCameTo) {
    Play(StageType::Normal, {MakeWave(4), MakeWave(5)});
    std::vector<std::string> reports;
    ctrl->onWaveReported.AddListener([&](const StageWaveReport& r) { reports.push_back(r.ToString()); });
    // What the battle counted before the wave is not the wave's.
    data->enemyKilled = 7;
    fighter->totalTakenDamage = 50;
    DamageInfo hit;
    hit.value = 25;
    auto* earlier = WaveUnit("Earlier", State::Normal);
    ctrl->OnBattleEntityHPChanged(earlier, PartOf(earlier), hit);
    ctrl->RemoveUnit(earlier);
    ctrl->CommitWave();

    auto* killed = WaveUnit("Killed", State::Normal);
    auto* away = WaveUnit("Away", State::Normal);
    auto* ground = WaveUnit("Ground", State::Normal, true);
    auto* uncounted = WaveUnit("Escort", State::Normal, false, true);
    hit.value = 40;
    ctrl->OnBattleEntityHPChanged(killed, PartOf(killed), hit);
    ctrl->OnBattleEntityHPChanged(fighter, PartOf(fighter), hit);  // the fighter's own is not dealt
    ctrl->OnBattleUnitBeginToDied(killed);
    killed->SetState(State::Died);
    for (BattleUnit* unit : {static_cast<BattleUnit*>(killed), static_cast<BattleUnit*>(away),
                             static_cast<BattleUnit*>(ground), static_cast<BattleUnit*>(uncounted)})
        ctrl->RemoveUnit(unit);
    fighter->totalTakenDamage += 30;
    auto* item = engine::GameObject::Create("Star")->AddComponent<BattleItem>();
    auto def = std::make_shared<QVConfig::ItemDef>();
    def->type = static_cast<int32_t>(Veltrane::Data::ItemType::Star);
    def->value = 1;
    item->itemDef = def;
    item->count = 2;
    ctrl->HandleItemCollided(item);
    fighter->SetHP(fighter->hpMAX() - 30);
    const std::string end = engine::Format("HP {0} of {1}, 1 pick-ups, level {2}", fighter->hp(),
                                           fighter->hpMAX(), data->currLevel());
    ctrl->isFirstWave = false;
    Enter(StageState::WaveClearing);
    ctrl->UpdateState(kFrame);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "wave 1 (id 4) cleared: 1 kills, 1 escaped, damage dealt 40, taken 30, " + end);

    // The next wave is lost: its report comes with the loss, and only once.
    AtWave(1);
    ctrl->CommitWave();
    ctrl->SetStageFailed();
    ctrl->SetStageFailed();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].substr(0, 36), "wave 2 (id 5) lost: 0 kills, 0 escap");
}

// ---- entries with their scrolls ----

TEST_F(StageControllerStatesTest, SurpriseKindsScrollInThenOfferTheirChoice) {
    const struct {
        WaveType type;
        RewardSource source;
    } cases[] = {{WaveType::Surprise, RewardSource::Surprise},
                 {WaveType::Store, RewardSource::Store},
                 {WaveType::SurprisePlus, RewardSource::MultiChoose}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        game->Reset();
        waveInfos.clear();
        Play(StageType::Normal, {MakeWave(1), MakeWave(2, c.type), MakeWave(3)});
        fighter->SetShooting(true);
        ctrl->isFirstWave = false;
        Enter(StageState::WaveEntering);
        ctrl->ApplyWaveEnteringState();
        EXPECT_EQ(waveInfos, std::vector<int32_t>{2});
        EXPECT_EQ(fighter->flyingState(), FlyingState::EnterCabin);
        EXPECT_FLOAT_EQ(background->scrollParam.targetDist, AccelDistance(8.0f, 0.8f, 3.0f, 15.0f));
        ctrl->UpdateState(kFrame);
        EXPECT_EQ(State(), StageState::WaveEntering);
        RunScroll();
        ctrl->UpdateState(kFrame);
        ctrl->UpdateState(kFrame);
        EXPECT_EQ(states, (Strings{"PrepareSkillSelect", "WaitSkillSelect"}));
        EXPECT_EQ(ctrl->currRewardSource(), c.source);
        EXPECT_EQ(game->calls,
                  Strings{engine::Format("ShowBattleSkillView {0}", static_cast<int32_t>(c.source))});
        EXPECT_EQ(data->currWaveIndex, 1);
    }
}

TEST_F(StageControllerStatesTest, BossWaveScrollsFifteenBeforeItStarts) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2, WaveType::Boss)});
    ctrl->isFirstWave = false;
    Enter(StageState::WaveEntering);
    ctrl->ApplyWaveEnteringState();
    EXPECT_EQ(waveInfos, std::vector<int32_t>{2});
    EXPECT_FLOAT_EQ(background->scrollParam.targetDist, AccelDistance(8.0f, 0.8f, 0.8f, 15.0f));
    RunScroll();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states.front(), "Normal");
    EXPECT_EQ(data->currWaveIndex, 1);
}

// ---- after a finished wave ----

struct NextCase {
    const char* name;
    StageType type;
    int32_t waveIndex;
    int32_t levelUps;
    bool nextHasEvent;
    bool enterEvent;
    const char* expected;
};

TEST_F(StageControllerStatesTest, FinishedWaveGoesOnByStageAndWave) {
    const NextCase cases[] = {
        {"next wave", StageType::Normal, 0, 0, false, false, "WaveEntering"},
        {"level-up first", StageType::Normal, 0, 1, false, false, "PrepareSkillSelect"},
        {"tower has no level-up choice", StageType::Tower, 0, 1, false, false, "WaveEntering"},
        {"event offered", StageType::Normal, 0, 0, true, false, "PrepareEventSelect"},
        {"event already chosen", StageType::Normal, 0, 0, true, true, "WaveEntering"},
        {"last wave", StageType::Normal, 2, 0, false, false, "Victory"},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.type, {MakeWave(1), c.nextHasEvent ? ParkourWave(2) : MakeWave(2), MakeWave(3)}, 90001);
        AtWave(c.waveIndex);
        data->waveLevelUpCount = c.levelUps;
        ctrl->isEnterBattleEvent = c.enterEvent;
        Enter(StageState::WaveFinishing);
        ctrl->MarkStateFinished(StageState::WaveFinishing);
        ctrl->UpdateState(kFrame);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.front(), c.expected);
        EXPECT_FALSE(ctrl->isEnterBattleEvent && std::string(c.expected) == "WaveEntering");
    }
}

TEST_F(StageControllerStatesTest, LastWaveDeceleratesAndSendsTheFighterHome) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    AtWave(1);
    Enter(StageState::WaveFinishing);
    ctrl->FinishNonsurpriseWave();
    EXPECT_FALSE(ctrl->IsStateFinished(StageState::WaveFinishing));
    EXPECT_FLOAT_EQ(fighter->moveSpeedMultiple(), 0.45f);
    EXPECT_TRUE(background->scrollParam.inDecelState);
    EXPECT_FLOAT_EQ(background->scrollParam.decelDuration, 1.5f);
    RunScroll();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, Strings{"Victory"});
    EXPECT_EQ(victories, std::vector<int32_t>{10001});
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_EQ(game->Count("ShowBattleVictoryView"), 1);
    EXPECT_EQ(analytics->calls, (Strings{"TrackStageFinish(10001,true,0)", "TrackStageHeightestWave()"}));
}

TEST_F(StageControllerStatesTest, FirstWinOfAMainStageSelectsAndUnlocksTheNext) {
    auto stages = std::make_shared<StageConfig>();
    auto won = std::make_shared<StageData::Conf>();
    won->id = 10001;
    auto next = std::make_shared<StageData::Conf>();
    next->id = 10002;
    next->prevID = 10001;
    stages->stageDic.insert_or_assign(won->id, won);
    stages->stageDic.insert_or_assign(next->id, next);
    ctrl->stageConf = stages;
    Play(StageType::Normal, {MakeWave(1)});
    data->currStageConf = won;
    ctrl->FinishStage();
    EXPECT_EQ(battleModel->selectedStageId, 10002);
    EXPECT_EQ(game->calls, (Strings{"ShowStageUnlockView 10002 LevelView ",
                                    "ShowRateWindow 10001 10002 LevelView ", "ShowBattleVictoryView 0"}));
    // In the elite mode the elite selection moves instead.
    game->Reset();
    modelProxy->mode = StageMode::Elite;
    ctrl->FinishStage();
    EXPECT_EQ(battleModel->selectedEliteStageId, 10002);
}

TEST_F(StageControllerStatesTest, SurpriseWaveFinishesOnceTheFighterLeftTheCabin) {
    Play(StageType::Normal, {MakeWave(1, WaveType::Store), MakeWave(2)});
    Enter(StageState::WaveFinishing);
    ctrl->FinishSurpriseWave();
    EXPECT_FALSE(ctrl->bgScrollFinished);
    EXPECT_FLOAT_EQ(background->scrollParam.targetDist, AccelDistance(8.0f, 0.8f, 0.8f, 18.0f));
    RunScroll();
    EXPECT_TRUE(ctrl->bgScrollFinished);
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(State(), StageState::WaveFinishing);  // the fighter is still in the cabin
    Fly(140);
    EXPECT_TRUE(fighter->IsExitCabinFinished());
    EXPECT_EQ(states.front(), "WaveEntering");
}

// ---- unit events ----

TEST_F(StageControllerStatesTest, FighterDeathFailsTheStageWherever) {
    Play(StageType::Normal, {MakeWave(6), MakeWave(7)});
    Enter(StageState::WaveFinishing);
    ctrl->OnBattleUnitBeginToDied(fighter);
    EXPECT_EQ(states, Strings{"Failed"});
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::PlayerDied);
    EXPECT_EQ(overs, std::vector<int32_t>{6});
    EXPECT_EQ(game->Count("ShowBattleFailedView"), 1);
}

// Each cause of a loss gives one reason: the analytics send it, and the battle holds it already when the
// loss is settled and its view opens.
TEST_F(StageControllerStatesTest, FailureReasonFollowsItsCause) {
    using Reason = BattleData::FailedReason;
    const struct {
        const char* name;
        Reason reason;
        const char* traced;
    } cases[] = {{"the fighter's death", Reason::PlayerDied, "fighter destroyed"},
                 {"the time limit", Reason::OutTimeLimit, "wave time limit reached"},
                 {"given up", Reason::ForceExit, "given up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WaveConf wave = MakeWave(1);
        wave.timeLimit = 5.0f;
        Play(StageType::Normal, {wave, MakeWave(2)});
        // The reason a previous loss left must not be the one read.
        data->failedReason = c.reason == Reason::PlayerDied ? Reason::ForceExit : Reason::PlayerDied;
        analytics->calls.clear();
        std::vector<Reason> seenByView;
        game->onFailedView = [&] { seenByView.push_back(data->failedReason); };
        Enter(StageState::Normal);
        switch (c.reason) {
            case Reason::PlayerDied:
                ctrl->OnBattleUnitBeginToDied(fighter);
                break;
            case Reason::OutTimeLimit:
                data->waveElapsedTime = 5.0f;
                Tick();
                break;
            case Reason::ForceExit:
                ctrl->SetStageFailed();
                break;
        }
        EXPECT_EQ(data->failedReason, c.reason);
        EXPECT_EQ(seenByView, std::vector<Reason>{c.reason});
        EXPECT_EQ(ctrl->lastTrace().state, StageState::Failed);
        EXPECT_EQ(ctrl->lastTrace().reason, c.traced);
        ASSERT_FALSE(analytics->calls.empty());
        EXPECT_EQ(analytics->calls.front(),
                  engine::Format("TrackStageFinish(10001,false,{0})", static_cast<int32_t>(c.reason)));
        game->onFailedView = nullptr;
    }
}

TEST_F(StageControllerStatesTest, WorldBossFailureOpensTheResultScriptWindow) {
    Play(StageType::WorldBoss, {MakeWave(1)});
    ctrl->SetCurrState(StageState::Failed);
    ctrl->ApplyFailedState(BattleData::FailedReason::PlayerDied);
    EXPECT_EQ(analytics->calls.front(), "TrackStageFinish(10001,true,0)");
    EXPECT_EQ(game->Count("ShowBattleFailedView"), 0);
    ExpectFrameCalls("OpenWindowOnLua TitanChallengeResultView", 1);
}

TEST_F(StageControllerStatesTest, EnemyDamageCountsAndIsForwarded) {
    Play(StageType::Normal, {MakeWave(1)});
    auto* enemy = WaveUnit("Enemy", State::Normal);
    int heard = 0;
    ctrl->onBattleEntityHPChanged.AddListener([&](BattleUnit*, BattleEntity*, DamageInfo) { ++heard; });
    DamageInfo hit;
    hit.value = 40;
    ctrl->OnBattleEntityHPChanged(enemy, PartOf(enemy), hit);
    ctrl->OnBattleEntityHPChanged(fighter, PartOf(fighter), hit);
    EXPECT_EQ(data->GetStageTotalDamage(), 40);
    EXPECT_EQ(heard, 2);
}

TEST_F(StageControllerStatesTest, SleepingUnitLeavesTheStageList) {
    Play(StageType::Normal, {MakeWave(1)});
    auto* enemy = WaveUnit("Enemy", State::Normal);
    unitMgr->AddUnit(enemy);
    ctrl->OnBattleUnitSleep(enemy);
    EXPECT_TRUE(ctrl->stageCurUnit.empty());
    EXPECT_FALSE(unitMgr->Contains(enemy));
}

}  // namespace
}  // namespace stage_flow_test
