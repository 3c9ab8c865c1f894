// The pilot on a parkour event, against the real stage controller over the battle's real managers: it
// answers the offer by its policy and continues the result, through the UI frame's script side.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../stage/StageFlowTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundTile.h"
#include "engine/input/Input.h"
#include "pilot/HeadlessPilot.h"
#include "pilot/PilotScriptWindows.h"

namespace stage_flow_test {
namespace {

using ActorState = ActorObject::ActorState;

// Every test starts from a four-wave stage whose second wave carries the parkour event. Offer puts
// the pilot behind the UI frame and brings the stage to that event, Fly runs the frames, and
// normalWaves together with the pilot's screen log shows the outcome.
class HeadlessPilotParkourTest : public StageFlowTest {
protected:
    void SetUp() override {
        StageFlowTest::SetUp();
        runner = engine::GameObject::Create("Runner")->AddComponent<ActorObject>();
        data->currActor = runner;
        engine::GameObject* tileGo = engine::GameObject::Create("Course");
        tile = tileGo->AddComponent<BackgroundTile>();
        tile->isParkourTile = true;
        // The points lie along z at 0, 30, 34 and 38. The winning test later puts the runner at
        // the last three in this order, so a changed distance here must be changed there too.
        for (const auto& [name, z] :
             {std::pair{"Start", 0.0f}, {"Terminal", 30.0f}, {"Up", 34.0f}, {"Portal", 38.0f}}) {
            engine::GameObject* p = engine::GameObject::Create(name);
            p->transform()->SetParent(tileGo->transform(), false);
            p->transform()->SetPosition({0.0f, 0.0f, z});
        }
        tile->jumpEndPointList.emplace_back(tileGo->transform()->Find("Start"));
        tile->parkourTerminal = tileGo->transform()->Find("Terminal");
        tile->upstairsPoint = tileGo->transform()->Find("Up");
        tile->parkourPortal = tileGo->transform()->Find("Portal");
        Play(StageType::Normal, {MakeWave(1), EventWave(), MakeWave(3), MakeWave(4)});
        ctrl->isFirstWave = false;
        // The listener is added after Play, so a wave traced while Play runs is not in
        // normalWaves. The tests rely on this when they read front() as the first wave played
        // after the offer.
        ctrl->onStateTraced.AddListener([this](const StageStateTrace& t) {
            if (t.state == StageState::Normal) normalWaves.push_back(t.waveId);
        });
    }
    void TearDown() override {
        // Offer swapped in the pilot's windows, so the fixture's own frame goes back before the
        // base class tears down.
        GameContext::Replace<IStageUIFrame>(frame);
        StageFlowTest::TearDown();
    }
    static WaveConf EventWave() {
        WaveConf wave = ParkourWave(2);
        // With a skip of one, a won course leads from wave index 1 to index 2, which is wave 3. A
        // lost or declined course leaves wave 2 to be played.
        wave.battleEventConf.skip_wave_count = 1;
        return wave;
    }
    // The pilot behind the UI frame's script side, the stage offering wave 2's course.
    void Offer(bool take) {
        PilotOptions options;
        options.takeParkourEvent = take;
        pilot = std::make_shared<HeadlessPilot>(options);
        pilot->SetStage(ctrl);
        // The windows are registered before WaveFinishing is entered, so that the offer the stage
        // then makes reaches the pilot.
        GameContext::Replace<IStageUIFrame>(std::make_shared<PilotScriptWindows>(pilot));
        Enter(StageState::WaveFinishing);
        ctrl->MarkStateFinished(StageState::WaveFinishing);
    }
    // Frames with the pilot's hand first, as the program runs them.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot->Tick();
            Tick();
        }
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : pilot->screenLog())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<HeadlessPilot> pilot;
    // The wave id of every wave played, in order.
    std::vector<int32_t> normalWaves;
    ActorObject* runner = nullptr;
    BackgroundTile* tile = nullptr;
};

TEST_F(HeadlessPilotParkourTest, TakenTheCourseIsRunAndItsResultContinuedWithTheWaveSkipped) {
    Offer(true);
    Fly(130);
    EXPECT_TRUE(Logged("parkour offer, skipping 1 waves"));
    EXPECT_TRUE(Logged("answer: parkour offer taken"));
    ASSERT_EQ(State(), StageState::TeleportToEvent);
    RunScroll();
    // The test names the current tile itself, and the stage enters the event on the next frame.
    background->curParkourTile = tile;
    Fly(1);
    ASSERT_EQ(State(), StageState::EventInProgress);
    // The test moves the runner, not the pilot. Each point gets its own frame, so the stage sees
    // the terminal, the upstairs point and the portal one after the other.
    for (float z : {30.0f, 34.0f, 38.0f}) {
        runner->transform()->SetPosition({0.0f, 0.0f, z});
        Fly(1);
    }
    EXPECT_EQ(State(), StageState::EventFinished);
    EXPECT_TRUE(Logged("parkour result: won, next wave index 2"));
    Fly(2);
    EXPECT_TRUE(Logged("answer: parkour result continued"));
    ASSERT_FALSE(normalWaves.empty());
    EXPECT_EQ(normalWaves.front(), 3) << "wave 2 was the course's";
}

TEST_F(HeadlessPilotParkourTest, DeclinedTheWaveIsPlayedAsAWave) {
    Offer(false);
    Fly(130);
    EXPECT_TRUE(Logged("answer: parkour offer declined"));
    ASSERT_FALSE(normalWaves.empty());
    EXPECT_EQ(normalWaves.front(), 2) << "the offer's wave";
    // Declining must leave no trace of the course: neither the clean-up before it nor the event
    // itself is entered.
    EXPECT_EQ(std::count(states.begin(), states.end(), "ItemsCleaning"), 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), "EventInProgress"), 0);
}

TEST_F(HeadlessPilotParkourTest, ARunnerThatFailsComesBackWithoutTheSkip) {
    Offer(true);
    Fly(130);
    RunScroll();
    background->curParkourTile = tile;
    Fly(1);
    ASSERT_EQ(State(), StageState::EventInProgress);
    // Reviving the runner during the event is what counts as losing the course, so the next index
    // stays 1.
    ctrl->OnBattleUnitRevival(runner);
    EXPECT_TRUE(Logged("parkour result: lost, next wave index 1"));
    Fly(2);
    EXPECT_TRUE(Logged("answer: parkour result continued"));
    ASSERT_FALSE(normalWaves.empty());
    EXPECT_EQ(normalWaves.front(), 2) << "the course's wave is played after a lost course";
}

}  // namespace
}  // namespace stage_flow_test
