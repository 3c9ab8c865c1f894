/*
 * Drives the pilot without a running battle and checks what it does through recorded calls, its
 * logs and the engine's touch state. In most tests a view or event is handed to the pilot, Tick
 * lets it act, and the binding's list of calls shows the answer. Where flight matters, SetEyes
 * supplies two functions, one telling whether the fighter is flying and one returning what the
 * screen shows. They read local variables by reference, so a test changes the pilot's world by
 * changing a local between ticks. A binding must outlive the pilot bound to it, because it hands
 * out pointers into itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "foundation/NotificationEvents.h"
#include "pilot/HeadlessPilot.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "stage/StageControllerBase.h"
#include "support/BattleDataDoubles.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using testsupport::FakeSkillSelector;

namespace {

// A binding whose actions only write what they were called with, as the stage controller's would act.
struct RecordingBinding {
    // The binding made from this struct points at this event, and its actions capture this. The
    // struct therefore has to stay in place while a pilot is bound, which is why the tests declare
    // it before the pilot.
    Veltrane::BattleCore::IntEvent battleEvent;
    std::vector<std::string> calls;
    // Read when the diamond action is called, not when the binding is made, so a test may set it
    // at any time before the Tick.
    bool diamondsSucceed = false;
    std::unique_ptr<BattleData> data = std::make_unique<BattleData>(BattleData::PartFactories{});
    std::shared_ptr<FakeSkillSelector> skills = std::make_shared<FakeSkillSelector>();

    RecordingBinding() {
        data->skillSelector = skills;
        // The deck holds ids 101 to 108 for kinds 1 to 8. Every id begins with 10, which lets a
        // test recognise a card from this deck without knowing which one was picked.
        for (int32_t id = 1; id <= 8; ++id) {
            auto skill = std::make_shared<BattlingSkill>();
            skill->kindId = id;
            skills->deck.push_back({100 + id, skill});
        }
    }

    BattleScreenBinding Make() {
        BattleScreenBinding b;
        b.battleEvent = &battleEvent;
        b.battleData = data.get();
        b.HandleEnterBattleAction = [this] { calls.push_back("enter"); };
        b.RevivalPlayer = [this](float pct) {
            // The share is logged as a whole percentage, so 0.5 becomes "revive 50". The cast cuts
            // off any fraction, so pick values that come out exact.
            calls.push_back("revive " + std::to_string(static_cast<int>(pct * 100)));
            return true;
        };
        b.DiamondRevivalPlayer = [this] {
            calls.push_back("diamonds");
            return diamondsSucceed;
        };
        b.SetStageFailed = [this] {
            calls.push_back("failed");
            return true;
        };
        b.FinishSkillReward = [this](int32_t id, IBattleSkillSelector::SkillPtr) {
            calls.push_back("card " + std::to_string(id));
            return false;
        };
        b.FinishMultiSkillReward = [this](const IBattleSkillSelector::SkillDic& picked,
                                          const std::string& panel) {
            calls.push_back("multi " + std::to_string(picked.size()) + " " + panel);
        };
        b.FinishDoubleSkillReward = [this](int32_t id, IBattleSkillSelector::SkillPtr) {
            calls.push_back("double " + std::to_string(id));
        };
        b.FinishBattleShop = [this] { calls.push_back("shop closed"); };
        b.ReleaseUltimateSkill = [this](UltimateSkillData*) { calls.push_back("ultimate"); };
        // As the fighter does: a released skill runs.
        b.ReleaseActiveSkill = [this](InternalSkillData* skill) {
            calls.push_back("active " + std::to_string(skill->uniqueId));
            skill->isReleasing = true;
        };
        return b;
    }
};

class HeadlessPilotTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(HeadlessPilotTest, ScreensAreAnsweredAFrameLaterByTheMatchingAction) {
    RecordingBinding rec;
    HeadlessPilot pilot;
    pilot.Bind(rec.Make());

    // Event 1 gets no answer and event 2 becomes "enter". That is why six inputs lead to five
    // calls below.
    rec.battleEvent.Invoke(1);
    rec.battleEvent.Invoke(2);
    pilot.ShowBattleSkillView(RewardSource::Normal);
    pilot.ShowBattleSkillView(RewardSource::MultiChoose);
    pilot.ShowBattleSkillDoubleView(105, nullptr);
    pilot.ShowBattleShopView();
    EXPECT_TRUE(rec.calls.empty()) << "nothing is answered before the next frame";
    // The count has already moved here, while the answers still wait for the Tick.
    EXPECT_EQ(rec.data->showRefreshBtnCount, 2);

    pilot.Tick();
    ASSERT_EQ(rec.calls.size(), 5u);
    EXPECT_EQ(rec.calls[0], "enter");
    // rfind with position 0 is a test for how the text starts. The pick among the eight cards is
    // left open, and only its coming from the deck is fixed.
    EXPECT_EQ(rec.calls[1].rfind("card 10", 0), 0u) << rec.calls[1];
    EXPECT_EQ(rec.calls[2], "multi 3 BattleMultiRewardView");
    EXPECT_EQ(rec.calls[3], "double 105");
    EXPECT_EQ(rec.calls[4], "shop closed");
}

TEST_F(HeadlessPilotTest, RevivalFollowsTheStatedPolicy) {
    struct Case {
        const char* name;
        bool free;
        RevivalPolicy policy;
        bool diamondsSucceed;
        std::vector<std::string> calls;
    };
    // In each policy the first value says whether a free revival is accepted and the second how
    // many diamond tries the pilot has. With {true, 0} and no free revival the diamonds are not
    // even asked for, although they would have worked, and the only call is "failed".
    const std::vector<Case> cases = {
        {"free revival taken", true, {true, 1}, false, {"revive 50"}},
        {"free refused by policy, diamonds work", true, {false, 1}, true, {"diamonds"}},
        {"diamonds refused, then gives up", false, {true, 1}, false, {"diamonds", "failed"}},
        {"no tries left gives up", false, {true, 0}, true, {"failed"}},
    };
    for (const Case& c : cases) {
        // A new recorder and a new pilot for each case keep calls and used-up tries from carrying
        // over to the next one.
        RecordingBinding rec;
        rec.diamondsSucceed = c.diamondsSucceed;
        HeadlessPilot pilot(PilotOptions{1, c.policy});
        pilot.Bind(rec.Make());
        pilot.ShowBattleRevivalView(c.free, 0.5f);
        pilot.Tick();
        EXPECT_EQ(rec.calls, c.calls) << c.name;
    }
    // The diamond tries are per pilot: a second death after one diamond revival gives up.
    RecordingBinding rec;
    rec.diamondsSucceed = true;
    HeadlessPilot pilot(PilotOptions{1, RevivalPolicy{true, 1}});
    pilot.Bind(rec.Make());
    pilot.ShowBattleRevivalView(false, 0.5f);
    pilot.Tick();
    pilot.ShowBattleRevivalView(false, 0.5f);
    pilot.Tick();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"diamonds", "failed"}));
    // Only the revival that succeeded is counted. Giving up adds nothing.
    EXPECT_EQ(pilot.revivalsTaken(), 1);
}

TEST_F(HeadlessPilotTest, ARebindDropsTheOldStagesEventsAndSettlementIsRecorded) {
    RecordingBinding first, second;
    HeadlessPilot pilot;
    pilot.Bind(first.Make());
    pilot.Bind(second.Make());
    // The second Bind has to take the pilot's listener off the first event. Otherwise the Invoke
    // on the old stage's event below would queue an answer as well.
    EXPECT_EQ(first.battleEvent.Count(), 0u);
    first.battleEvent.Invoke(2);
    second.battleEvent.Invoke(2);
    pilot.Tick();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"enter"}));

    EXPECT_FALSE(pilot.settled());
    // Settlement is recorded as soon as the view is shown, with no Tick in between. A later view
    // replaces the result, so the victory view turns the earlier defeat into a win.
    pilot.ShowBattleFailedView();
    EXPECT_TRUE(pilot.settled());
    EXPECT_FALSE(pilot.victory());
    pilot.ShowBattleVictoryView({});
    EXPECT_TRUE(pilot.victory());
}

TEST_F(HeadlessPilotTest, TheUltimateIsReleasedOnlyWithFullPowerWhileFlying) {
    RecordingBinding rec;
    HeadlessPilot pilot(PilotOptions{1, {}, 1, 3});
    bool flying = false;
    // The first function captures flying by reference, so each assignment below takes effect at
    // the next Tick.
    pilot.SetEyes({[&] { return flying; }, [] { return PilotView{}; }});
    pilot.Bind(rec.Make());
    auto attrs = std::make_unique<testsupport::RecordingUserAttrsData>(nullptr);
    attrs->ultimate = std::make_unique<UltimateSkillData>();
    // The raw pointer is taken before attrs is moved into the battle data. The move hands over
    // ownership but leaves the object where it is, so the pointer stays good for the changes
    // below.
    UltimateSkillData* ultimate = attrs->ultimate.get();
    rec.data->usedAttrsData = std::move(attrs);
    // 9 of 10 points is short of the limit, and 10 of 10 is enough. Each condition is first tried
    // without the other, so neither can set off the release alone.
    ultimate->powerPoint = 9.0f;
    ultimate->def.pointLimit = 10;
    pilot.Tick();
    EXPECT_TRUE(rec.calls.empty()) << "not flying";
    flying = true;
    pilot.Tick();
    EXPECT_TRUE(rec.calls.empty()) << "power short of the limit";
    flying = false;
    ultimate->powerPoint = 10.0f;
    pilot.Tick();
    EXPECT_TRUE(rec.calls.empty());
    flying = true;
    // The recorder spends no power, so the ultimate still looks ready at the second Tick. A single
    // call shows that the pilot waits before it tries again.
    pilot.Tick();
    pilot.Tick();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"ultimate"})) << "a refused release is retried later";
}

TEST_F(HeadlessPilotTest, AnActiveSkillIsPressedOnlyOnceItsCoolDownIsFullWhileFlying) {
    RecordingBinding rec;
    HeadlessPilot pilot(PilotOptions{1, {}, 1, 3});
    bool flying = false;
    pilot.SetEyes({[&] { return flying; }, [] { return PilotView{}; }});
    pilot.Bind(rec.Make());
    auto* fighter = engine::GameObject::Create("Fighter")->AddComponent<PlayerAircraft>();
    rec.data->currPlayer = fighter;
    struct Case {
        SkillTrigger trigger;
        bool enabled;
        float cd, cdElapsed;
    };
    // 1 ready, 2 still cooling, 3 not a pressed skill, 4 switched off, 5 without a cool-down.
    const Case cases[] = {{SkillTrigger::Active, true, 10, 10},
                          {SkillTrigger::Active, true, 10, 4},
                          {SkillTrigger::BattleStart, true, 0, 0},
                          {SkillTrigger::Active, false, 10, 10},
                          {SkillTrigger::Active, true, 0, 0}};
    // Sized once and not grown afterwards, because the fighter is given pointers to the elements
    // and a reallocation would leave them dangling.
    std::vector<InternalSkillData> skills(std::size(cases));
    for (size_t i = 0; i < skills.size(); ++i) {
        skills[i].uniqueId = static_cast<int32_t>(i) + 1;
        skills[i].trigger = cases[i].trigger;
        skills[i].enabled = cases[i].enabled;
        skills[i].cd = cases[i].cd;
        skills[i].cdElapsed = cases[i].cdElapsed;
        fighter->AddActiveSkill(&skills[i]);
    }
    pilot.Tick();
    EXPECT_TRUE(rec.calls.empty()) << "not flying";
    flying = true;
    pilot.Tick();
    // Skill 1 has 10 of 10 seconds elapsed, and skill 5 has a cool-down of zero, which counts as
    // full. Skill 2 has only 4 of 10, skill 3 has another trigger and skill 4 is disabled.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"active 1", "active 5"}));
    pilot.Tick();
    EXPECT_EQ(rec.calls.size(), 2u) << "a running skill is not pressed again";
    // Index 1 is the skill with id 2. Skills 1 and 5 are still marked as releasing by the
    // recorder, so only this one can be pressed now.
    skills[1].cdElapsed = 10;
    pilot.Tick();
    EXPECT_EQ(rec.calls.back(), "active 2");
}

TEST_F(HeadlessPilotTest, TheTouchLogHoldsOnePressThenOnlyHoldsAndMoves) {
    auto run = [this](uint64_t seed) {
        PilotOptions options;
        options.seed = seed;
        HeadlessPilot pilot(options);
        // Both eye functions read this counter, so it is the scenario's clock: flying starts at
        // tick 3, the enemy drifts 10 units to the right per tick, and a bullet shows up on every
        // seventh tick.
        int32_t tick = 0;
        pilot.SetEyes({[&] { return tick >= 3; },
                       [&] {
                           PilotView view;
                           view.screen = Vector2(720.0f, 1280.0f);
                           view.hasFighter = true;
                           view.fighter = Vector2(360.0f, 280.0f);
                           view.enemies = {{100.0f + 10.0f * static_cast<float>(tick), 1000.0f}};
                           if (tick % 7 == 0) view.bullets = {{360.0f, 300.0f}};
                           return view;
                       }});
        for (tick = 0; tick < 40; ++tick) {
            pilot.Tick();
            Step();
            if (tick >= 4) {
                // The finger came down once and stays down: the engine shows the one touch every frame.
                EXPECT_EQ(engine::Input::touchCount(), 1) << "tick " << tick;
            }
        }
        // The log is returned as a copy, since the pilot that owns it ends with this call.
        return pilot.touchLog();
    };
    const std::vector<PilotTouch> log = run(5);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, PilotTouchKind::Press);
    int32_t moves = 0;
    for (size_t i = 1; i < log.size(); ++i) {
        EXPECT_NE(log[i].kind, PilotTouchKind::Press) << "entry " << i;
        moves += log[i].kind == PilotTouchKind::Move;
    }
    EXPECT_GT(moves, 0);
    // Of the 40 ticks, 0 to 2 are not flown. Ticks 3 to 39 give one entry each, which makes 37.
    EXPECT_EQ(log.size(), 37u) << "one entry per frame from the press on";

    // The same seed over the same scenario must give the same touches, entry by entry, so that a
    // flight can be repeated.
    const std::vector<PilotTouch> again = run(5);
    ASSERT_EQ(again.size(), log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(again[i].kind, log[i].kind);
        EXPECT_EQ(again[i].position, log[i].position);
    }
}

// The fighter's own side firing beside it (pets, a copy) is noted once per battle each, from what the
// screen shows; the fighter's own bullets are not a wingman's.
TEST_F(HeadlessPilotTest, WingmenFiringBesideTheFighterAreNotedOncePerBattle) {
    HeadlessPilot pilot;
    int32_t tick = 0;
    pilot.SetEyes({[&] { return tick >= 1; },
                   [&] {
                       PilotView view;
                       view.screen = Vector2(720.0f, 1280.0f);
                       view.hasFighter = true;
                       view.fighter = Vector2(360.0f, 280.0f);
                       // Once a name appears it is reported on every later frame, so one line per
                       // name shows that the pilot remembers whom it has noted.
                       if (tick >= 3) view.wingmenFiring = {"pet_hornet"};
                       if (tick >= 5) view.wingmenFiring.push_back("player04_1");
                       return view;
                   }});
    auto noted = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : pilot.screenLog())
            if (line.find("fire from") != std::string::npos)
                lines.push_back(line.substr(line.find("fire from")));
        return lines;
    };
    for (tick = 0; tick < 10; ++tick) {
        pilot.Tick();
        Step();
    }
    const std::vector<std::string> expected = {"fire from pet_hornet beside the fighter",
                                               "fire from player04_1 beside the fighter"};
    EXPECT_EQ(noted(), expected);
    // A new battle is watched anew.
    pilot.EnterBattle();
    // Starting at tick 5 means both wingmen fire from the first frame. The log is kept across
    // battles, so two old lines and two new ones make four.
    for (tick = 5; tick < 8; ++tick) {
        pilot.Tick();
        Step();
    }
    EXPECT_EQ(noted().size(), 4u);
}

TEST_F(HeadlessPilotTest, APilotThatOutlivesItsStageLeavesTheGoneStagesEventsAlone) {
    engine::GameObject* go = engine::GameObject::Create("Stage");
    StageController* stage = go->AddComponent<StageController>();
    auto pilot = std::make_unique<HeadlessPilot>();
    pilot->SetStage(stage);
    pilot->ShowBattleView();
    ASSERT_TRUE(pilot->bound());
    EXPECT_EQ(stage->battleEvent.Count(), 1u);
    // Leaves an answer queued for a stage that is destroyed before the next Tick can give it.
    stage->battleEvent.Invoke(2);

    // DestroyImmediate removes the stage on the spot, and its event goes with it. The Tick that
    // follows must notice this before it uses the binding.
    engine::Object::DestroyImmediate(go);
    pilot->Tick();
    EXPECT_FALSE(pilot->bound());
    EXPECT_EQ(pilot->stage(), nullptr);
    EXPECT_EQ(pilot->screenLog().back().find("answer"), std::string::npos) << "the queued answer was dropped";
    // Destroying the pilot here, with the stage already gone, also covers its destructor, which
    // must not try to unsubscribe from the vanished event.
    pilot.reset();
}
