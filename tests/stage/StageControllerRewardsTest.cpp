// The stage's stops for the player's choices and the actions the battle screens are handed: each reward
// source and its panel, the double offer, the multi-card order, the revival rules by stage kind, the
// diamond decision, the forced failure, the skill releases and the enter-battle action.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageFlowTestSupport.h"
#include "battle/actors/UltimateSkillData.h"
#include "stage/BattleViewConst.h"

namespace stage_flow_test {
namespace {

using State = BattleUnit::State;
using Strings = std::vector<std::string>;

// Fills in just the two numbers these tests read. The id is what the rewards list shows once a
// card is applied, and the kind links the cards of one skill kind, as with the 9 shared by the
// double-offer cards.
std::shared_ptr<BattlingSkill> Card(int32_t id, int32_t kindId) {
    auto skill = std::make_shared<BattlingSkill>();
    skill->id = id;
    skill->kindId = kindId;
    return skill;
}

class StageControllerRewardsTest : public StageFlowTest {
protected:
    // The choice is open: the panel of the source is shown and the stage waits.
    void Offer(RewardSource source) {
        // Enters the preparation and marks it finished by hand, so that a level-up source does not
        // have to sit out its pause and one update is enough to reach the wait.
        Enter(StageState::PrepareSkillSelect);
        ctrl->ApplyPrepareSkillSelectState(source);
        ctrl->MarkStateFinished(StageState::PrepareSkillSelect);
        ctrl->UpdateState(kFrame);
        // A failed ASSERT returns from this helper alone, so the calling test still runs on.
        ASSERT_EQ(State(), StageState::WaitSkillSelect);
        // Drops the states passed on the way in, so that a test reads the first state after its
        // choice with states.front().
        states.clear();
    }
};

// ---- entering a choice ----

TEST_F(StageControllerRewardsTest, PrepareStopsTheBattleButTheUnits) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    // Set to running first, so that the false expected below can come from the preparation and not
    // from the starting value.
    background->isRun = true;
    Enter(StageState::PrepareSkillSelect);
    ctrl->ApplyPrepareSkillSelectState(RewardSource::Drop);
    EXPECT_FALSE(background->isRun);
    EXPECT_TRUE(bulletMgr->isPause());
    EXPECT_TRUE(effectMgr->isPause());
    EXPECT_TRUE(items->paused());
    EXPECT_FALSE(unitMgr->isPause());
    EXPECT_EQ(ctrl->currRewardSource(), RewardSource::Drop);
    // A drop does not wait for the level-up pause.
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(State(), StageState::WaitSkillSelect);
}

TEST_F(StageControllerRewardsTest, LevelUpChoiceWaitsItsPauseInRealTime) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    ctrl->prepareSkillDur = 0.5f;
    // With the time scale at zero the scaled clock stands still, so just the unscaled time can
    // carry the pause to its end.
    engine::Time::SetTimeScale(0.0f);
    Enter(StageState::PrepareSkillSelect);
    ctrl->ApplyPrepareSkillSelectState(RewardSource::Normal);
    // At about 60 frames a second, 20 frames are 0.33 s and still inside the 0.5 s pause. The 12
    // after them bring it to 0.53 s, past its end.
    Tick(20);
    EXPECT_EQ(State(), StageState::PrepareSkillSelect);
    Tick(12);
    EXPECT_EQ(State(), StageState::WaitSkillSelect);
    // The timer stands at the duration itself, although more time than that has gone by.
    EXPECT_FLOAT_EQ(ctrl->prepareSkillTimer, 0.5f);
}

struct PanelCase {
    const char* name;
    StageType type;
    RewardSource source;
    const char* call;  // the game controller's call, none when the choice ends at once
    // Battle records expected to be saved by the time the panel is up; among these cases the
    // endless store alone has one.
    size_t saves;
};

TEST_F(StageControllerRewardsTest, ChoiceShowsThePanelOfStageAndSource) {
    const PanelCase cases[] = {
        {"normal stage level-up", StageType::Normal, RewardSource::Normal, "ShowBattleSkillView", 0},
        {"tower surprise", StageType::Tower, RewardSource::Surprise, "ShowBattleSkillView", 0},
        {"endless store", StageType::Infinite, RewardSource::Store, "ShowBattleShopView", 1},
        {"endless level-up", StageType::Infinite, RewardSource::Normal, "ShowBattleEquipView", 0},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call log and the saved records outlast a case, and without clearing them the counts
        // below would add up over the cases.
        game->Reset();
        battleModel->savedRecords.clear();
        Play(c.type, {MakeWave(1), MakeWave(2)});
        Enter(StageState::PrepareSkillSelect);
        ctrl->ApplyPrepareSkillSelectState(c.source);
        ctrl->MarkStateFinished(StageState::PrepareSkillSelect);
        // Runs the preparation's own update instead of UpdateState, which can pass through several
        // states in one frame.
        ctrl->UpdatePrepareSkillSelect();
        EXPECT_EQ(State(), StageState::WaitSkillSelect);
        if (c.call != nullptr)
            EXPECT_EQ(game->Count(c.call), 1);
        else
            EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitSkillSelect));
        EXPECT_EQ(battleModel->savedRecords.size(), c.saves);
    }
}

// ---- after the choice ----

TEST_F(StageControllerRewardsTest, EndOfChoiceGoesOnBySource) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});

    Offer(RewardSource::Drop);
    ctrl->FinishBattleShop();
    ctrl->UpdateState(kFrame);
    // Only the first state is compared: these waves have no units, an empty wave counts as
    // cleared, and the same frame can therefore run on past Normal.
    EXPECT_EQ(states.front(), "Normal");
    // Reads as an implication: if the stage is still in Normal, the background has to be running
    // again. Once the frame has moved past Normal, this asks nothing.
    EXPECT_FALSE(background->isRun == false && State() == StageState::Normal);

    Offer(RewardSource::Ready);
    // Clears the events of the earlier steps, so that the list below holds just what the end of
    // the Ready choice sends.
    battleEvents.clear();
    ctrl->FinishBattleShop();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, Strings{"Ready"});
    EXPECT_EQ(battleEvents, std::vector<int32_t>{2});

    // With one level-up counted, the end of the choice opens another choice before the next wave;
    // with the count at 0, as further down, the same source leads on to WaveEntering.
    data->waveLevelUpCount = 1;
    Offer(RewardSource::Normal);
    ctrl->FinishBattleShop();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states.front(), "PrepareSkillSelect");

    data->waveLevelUpCount = 0;
    Offer(RewardSource::Normal);
    ctrl->FinishBattleShop();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states.front(), "WaveEntering");
}

// The choice belongs to a surprise wave, so its end finishes that wave instead of returning to the
// fight. The stage stays in WaveFinishing after this update because the background scroll has just
// begun and the fighter is still on its way out of the cabin.
TEST_F(StageControllerRewardsTest, SurpriseChoiceEndsTheWaveThroughTheCabin) {
    Play(StageType::Normal, {MakeWave(1, WaveType::SurprisePlus), MakeWave(2)});
    Offer(RewardSource::MultiChoose);
    ctrl->FinishBattleShop();
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states, Strings{"WaveFinishing"});
    EXPECT_EQ(fighter->flyingState(), FlyingState::ExitCabin);
    EXPECT_FALSE(ctrl->bgScrollFinished);
    EXPECT_TRUE(background->isRun);
    EXPECT_FALSE(bulletMgr->isPause());
    EXPECT_EQ(battleModel->savedRecords.size(), 1u);
}

// The equipment pick hides itself through the stage and the battle goes on; an offer of nothing is
// confirmed empty and puts nothing into use.
TEST_F(StageControllerRewardsTest, TheEquipmentPickGoesOnWithOrWithoutAPiece) {
    struct Case {
        const char* name;
        // Zero stands for an offer of nothing; the component id below is then zero as well, and
        // the selector must not be called.
        int32_t entityId;
        std::vector<std::string> selectorCalls;
    };
    const Case cases[] = {{"a piece picked", 7, {"UseEquipEntity(7)"}}, {"nothing offered", 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        // The selector writes into a vector that lives for one pass of the loop. It is therefore
        // taken out of the battle data at the end of the pass, before the vector is gone.
        data->battleEquipSelector = std::make_shared<testsupport::FakeEquipSelector>(&calls);
        Play(StageType::Infinite, {MakeWave(1), MakeWave(2)}, 80001);
        Offer(RewardSource::Drop);
        OpenPanel(BattleViewConst::INFINITE_BATTLE_REWARD_POP);
        QVConfig::EquipData::CompEntity entity;
        entity.id = c.entityId;
        entity.compId = c.entityId == 0 ? 0 : 101;
        ctrl->FinishEquipReward(entity);
        EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitSkillSelect));
        EXPECT_EQ(calls, c.selectorCalls);
        ExpectFrameCalls("HidePanel " + std::string(BattleViewConst::INFINITE_BATTLE_REWARD_POP), 1);
        // Empties the log, so that the next case again finds exactly one hide call.
        frame->ownLog.clear();
        data->battleEquipSelector.reset();
    }
}

// ---- skill cards and the double offer ----

TEST_F(StageControllerRewardsTest, EveryThirdCardOffersTheDoubleUnlessTakenInASurprise) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    // The threshold is a static value shared by the tests. With 3, the cards taken below bring the
    // count to 1, 2 and 3, and the third one opens the double offer.
    GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT = 3;
    auto selector = std::make_shared<testsupport::FakeSkillSelector>(nullptr);
    // The second card of kind 9 that the double can offer: card 5, carrying skill 50. The view is
    // opened with the card number, while the rewards list gets the skill number.
    selector->deck = {{5, Card(50, 9)}};
    data->skillSelector = selector;
    // Each card is taken from an open panel, which the stage hides.
    const auto take = [&](int32_t cardId, int32_t skillId) {
        OpenPanel(BattleViewConst::BATTLE_REWARD_POP);
        return ctrl->FinishSkillReward(cardId, Card(skillId, 9));
    };

    Offer(RewardSource::Normal);
    EXPECT_FALSE(take(1, 10));
    EXPECT_FALSE(take(2, 11));
    EXPECT_TRUE(take(3, 12));
    EXPECT_EQ(game->Count("ShowBattleSkillDoubleView 5"), 1);
    ExpectFrameCalls("HidePanel BattleRewardView", 3);
    // Skipping keeps the count: the next card offers again; taking the double resets it.
    ctrl->SkipDoubleSkillReward();
    EXPECT_EQ(data->showDoubleBtnCount, 3);
    EXPECT_TRUE(take(4, 13));
    ctrl->FinishDoubleSkillReward(5, Card(50, 9));
    EXPECT_EQ(data->showDoubleBtnCount, 0);
    // The skipped double left nothing behind: 13 follows 12 directly, and 50 comes from the double
    // that was taken.
    EXPECT_EQ(rewards, (std::vector<int32_t>{10, 11, 12, 13, 50}));
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitSkillSelect));

    // Surprise cards count but never offer.
    Offer(RewardSource::Surprise);
    // Starts above the threshold of 3, so the count alone would be enough for an offer and the
    // refusal must come from the surprise source. The card still raises it from 5 to 6.
    data->showDoubleBtnCount = 5;
    EXPECT_FALSE(take(6, 14));
    EXPECT_EQ(data->showDoubleBtnCount, 6);
}

TEST_F(StageControllerRewardsTest, NoSecondCardOfTheKindEndsTheChoice) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    // Makes the very first card due for a double, while the selector below has no card in its
    // deck. The choice then has to end at once, or the stage would wait for a view that does not
    // open.
    GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT = 1;
    data->skillSelector = std::make_shared<testsupport::FakeSkillSelector>(nullptr);
    Offer(RewardSource::Normal);
    EXPECT_FALSE(ctrl->FinishSkillReward(1, Card(10, 9)));
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitSkillSelect));
    // The static value outlives the test, so it is put back to the 3 that the test above works
    // with.
    GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT = 3;
}

TEST_F(StageControllerRewardsTest, MultiCardsApplyInAscendingSkillId) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Offer(RewardSource::MultiChoose);
    StageController::SkillDic picks;
    // The skill ids 30, 10 and 20 run against the keys 1, 2 and 3, so applying the picks in key
    // order or in the order of insertion would give 30, 10, 20 and fail.
    picks.insert_or_assign(1, Card(30, 1));
    picks.insert_or_assign(2, Card(10, 2));
    picks.insert_or_assign(3, Card(20, 3));
    ctrl->FinishMultiSkillReward(picks, "BattleMultiRewardView");
    EXPECT_EQ(rewards, (std::vector<int32_t>{10, 20, 30}));
    ExpectFrameCalls("HidePanel BattleMultiRewardView", 1);
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitSkillSelect));
}

// ---- revival ----

struct RevivalCase {
    const char* name;
    StageType type;
    // Extra revivals granted through the fighter's special attributes; they are used up before the
    // standard one.
    int32_t extra;
    // Revivals already taken. A normal stage with one extra offers the extra at 0, the standard
    // one at 1.
    int32_t used;
    // Share of HP an extra revival gives back; with 0 the view is offered full HP, as the tower
    // case shows.
    float extraHpP;
    bool offered;
    // True when the revival offered is an extra one; the view receives it as 1 or 0.
    bool flag;
    // Compared just when a revival is offered, so the refused cases leave it at 0.
    float hpPct;
};

TEST_F(StageControllerRewardsTest, RevivalFollowsTheStageKindAndTheCounts) {
    const RevivalCase cases[] = {
        {"standard revival", StageType::Normal, 0, 0, 0.0f, true, false, 1.0f},
        {"standard one used", StageType::Normal, 0, 1, 0.0f, false, false, 0.0f},
        {"extra revival first", StageType::Normal, 1, 0, 0.4f, true, true, 0.4f},
        {"standard after the extra", StageType::Normal, 1, 1, 0.4f, true, false, 1.0f},
        {"tower without extras", StageType::Tower, 0, 0, 0.0f, false, false, 0.0f},
        {"tower extra at full HP", StageType::Tower, 1, 0, 0.0f, true, true, 1.0f},
        {"world boss never", StageType::WorldBoss, 2, 0, 0.5f, false, false, 0.0f},
    };
    for (const RevivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        battleModel->clearCalls.clear();
        Play(c.type, {MakeWave(1), MakeWave(2)});
        SpecialAttr special;
        special.extraRevivalCount = c.extra;
        special.extraRevivalHpP = c.extraHpP;
        fighter->specialAttrColl().Add(&special, 77);
        fighter->revivalCount = c.used;
        // A refused case leaves the fighter in Destroying, so the state is set back before the
        // next one.
        fighter->SetState(State::Normal);
        Enter(StageState::Normal);
        ctrl->OnBattleUnitRevival(fighter);
        if (c.offered) {
            EXPECT_EQ(State(), StageState::WaitRevival);
            EXPECT_EQ(game->calls,
                      Strings{engine::Format("ShowBattleRevivalView {0} {1}", c.flag ? 1 : 0, c.hpPct)});
            EXPECT_EQ(battleModel->clearCalls, std::vector<bool>{true});
            EXPECT_FALSE(background->isRun);
        } else {
            EXPECT_EQ(State(), StageState::Normal);
            EXPECT_EQ(fighter->state(), State::Destroying);
            EXPECT_TRUE(game->calls.empty());
        }
        // Removes the grant by the source number it was added with, so that it cannot count in the
        // next case.
        fighter->specialAttrColl().ClearAttrsBySource(77);
    }
}

TEST_F(StageControllerRewardsTest, RevivalReturnsToTheWave) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Enter(StageState::WaitRevival);
    EXPECT_TRUE(ctrl->RevivalPlayer(0.5f));
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(states.front(), "Normal");
    EXPECT_EQ(analytics->calls.front(), "TrackRevive(10001)");
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
}

TEST_F(StageControllerRewardsTest, DiamondRevivalNeedsTheFullCostSpent) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    GameConst::REVIVAL_COST_DIAMOND = 20;
    Enter(StageState::WaitRevival);

    // Two counts matter: commonModel holds what the player is seen to have, and battleModel is
    // what the spend draws on. Both start one short of the cost of 20.
    commonModel->diamonds = battleModel->diamonds = 19;
    EXPECT_FALSE(ctrl->DiamondRevivalPlayer());
    EXPECT_EQ(game->Count("ShowTipsText diamond_not_enough"), 1);
    EXPECT_FALSE(ctrl->IsStateFinished(StageState::WaitRevival));

    // The held count says enough but the spend is refused: still no revival.
    commonModel->diamonds = 20;
    EXPECT_FALSE(ctrl->DiamondRevivalPlayer());
    EXPECT_EQ(game->Count("ShowTipsText diamond_not_enough"), 2);
    EXPECT_FALSE(ctrl->IsStateFinished(StageState::WaitRevival));

    battleModel->diamonds = 20;
    EXPECT_TRUE(ctrl->DiamondRevivalPlayer());
    EXPECT_EQ(battleModel->diamonds, 0);
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::WaitRevival));
    // Comparing the whole list also shows that the two refused tries reported nothing, and that
    // the cost is reported before the revival.
    EXPECT_EQ(analytics->calls, (Strings{"TrackDiamondCost(4,20,)", "TrackRevive(10001)"}));
}

TEST_F(StageControllerRewardsTest, GivingUpFailsTheStageAsForcedExit) {
    Play(StageType::Normal, {MakeWave(1)});
    Enter(StageState::WaitRevival);
    // The loss takes effect inside the call, with no update needed. The 3 in the report is the
    // number of the ForceExit reason.
    EXPECT_TRUE(ctrl->SetStageFailed());
    EXPECT_EQ(states, Strings{"Failed"});
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::ForceExit);
    EXPECT_EQ(analytics->calls.front(), "TrackStageFinish(10001,false,3)");
}

TEST_F(StageControllerRewardsTest, RewardItemOpensADropChoice) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Enter(StageState::Normal);
    ctrl->AcquireSkillRewardItem();
    // The item changes the state at once; moving on to the wait is left to the next update.
    EXPECT_EQ(states, Strings{"PrepareSkillSelect"});
    EXPECT_EQ(ctrl->currRewardSource(), RewardSource::Drop);
}

// ---- skills and the start control ----

TEST_F(StageControllerRewardsTest, UltimateNeedsFullPowerAndTheFighterConsent) {
    Play(StageType::Normal, {MakeWave(1)});
    UltimateSkillData skill;
    skill.def.id = UltimateSkillId::MegaBomb;
    skill.powerPoint = 99.0f;
    // An unusual time scale, so that a release that touched it would show in the check at the end.
    engine::Time::SetTimeScale(0.3f);
    ctrl->ReleaseUltimateSkill(&skill);
    EXPECT_FLOAT_EQ(skill.powerPoint, 99.0f);
    // Full power, but the fighter has no bomb part to release it with: nothing changes.
    skill.powerPoint = 100.0f;
    // The second half means something only if the fighter really refuses, so the test stops here
    // should it be able to release.
    ASSERT_FALSE(fighter->CanReleaseUltimateSkill(skill));
    ctrl->ReleaseUltimateSkill(&skill);
    EXPECT_FLOAT_EQ(skill.powerPoint, 100.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_FALSE(fighter->isUltimateSkillReleasing());
}

TEST_F(StageControllerRewardsTest, EnterBattleActionEndsReady) {
    Play(StageType::Normal, {MakeWave(1), MakeWave(2)});
    Enter(StageState::Ready);
    // Ready does not end by itself as frames pass. The action merely marks it finished, and a
    // later update makes the move.
    ctrl->UpdateState(kFrame);
    EXPECT_EQ(State(), StageState::Ready);
    ctrl->HandleEnterBattleAction();
    EXPECT_TRUE(ctrl->IsStateFinished(StageState::Ready));
}

TEST_F(StageControllerRewardsTest, GuideStageEndGoesToTheFirstStage) {
    // The table's first row is the guide stage, the second the campaign's first.
    auto stages = std::make_shared<StageConfig>();
    auto guide = std::make_shared<StageData::Conf>();
    guide->id = BattleData::kGuideStageId;
    auto first = std::make_shared<StageData::Conf>();
    first->id = 10001;
    stages->stageDic.insert_or_assign(guide->id, guide);
    stages->stageDic.insert_or_assign(first->id, first);
    ctrl->stageConf = stages;
    Play(StageType::Normal, {MakeWave(1)}, BattleData::kGuideStageId);
    Enter(StageState::Normal);
    ctrl->FinishGuideStage();
    EXPECT_EQ(analytics->calls, Strings{"TrackGuideStagePassed(10000)"});
    // The call reports the guide stage as passed but does not change the state yet; the clearing
    // and the entry into stage 10001 follow within the next two frames.
    EXPECT_TRUE(states.empty());
    Step(2);
    EXPECT_EQ(states, Strings{"Clear"});
    EXPECT_TRUE(bulletMgr->isPause());
    EXPECT_EQ(battleModel->clearCalls, std::vector<bool>{true});
    EXPECT_EQ(battleModel->selectedStageId, 10001);
    ExpectFrameCalls("OpenWindow LevelView", 1);
    // Stops the test on a null configuration before the next line reads through it.
    ASSERT_NE(data->currStageConf, nullptr);
    EXPECT_EQ(data->currStageConf->id, 10001);
    EXPECT_EQ(data->currStageType, StageType::Normal);
    EXPECT_EQ(game->Count("EnterBattle"), 1);
}

}  // namespace
}  // namespace stage_flow_test
