/*
 * Opens the reward panels of a battle over a small deck, presses their controls by path and checks
 * what reaches the stage. A panel is opened by name with a record saying where the reward comes
 * from; its cards are drawn from `deck`, and opening or refreshing a panel draws further on in it.
 * What a panel hands on is read as lines of text in `stage`, and the draws as lines in
 * `deck.draws`. A press gives an empty string when it went through. `Video` sets how the next
 * video ends and `AwaitVideo` must follow the press before its outcome is read. The last test
 * stands apart and feeds a list cell directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameConst.h"
#include "stage/StageControllerBase.h"
#include "ui/framework/list/ListItem.h"
#include "RewardPopFixture.h"

namespace {

using rewardpoptest::RewardPopTest;
using Veltrane::UI::BattleMultiRewardView;
using Veltrane::UI::BattleRewardMorePop;
using Veltrane::UI::BattleRewardPop;
using Veltrane::UI::BattleRewardSurpPop;
using Strings = std::vector<std::string>;

TEST_F(RewardPopTest, EachSourceOpensItsPanelWithItsCardsAndTitle) {
    struct Case {
        RewardSource source;
        const char* key;
        // The title's expected arguments, already as text; the level-up title alone has one.
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {RewardSource::Normal, "battle_upgrade_lv", {"7"}},
        {RewardSource::Drop, "battle_upgrade_item", {}},
        {RewardSource::Ready, "battle_upgrade_initial", {}},
        {RewardSource::Store, "infinite_shop_title", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The deck is filled again because an earlier case has drawn from it; without this the
        // next panel would not start at skill_1.
        deck.Fill({0, 0, 0, 0, 0, 0});
        auto* pop = Open<BattleRewardPop>("BattleRewardView", Record(c.source));
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Cards(*pop), (Strings{"skill_1", "skill_2", "skill_3"}));
        EXPECT_EQ(pop->tileText->key, c.key);
        Strings args;
        // Each argument is formatted to text first, so that a number and a string can be compared
        // in the same list.
        for (const auto& a : pop->tileText->aP) args.push_back(engine::Format("{0}", std::vector{a.ToFormatArg()}));
        EXPECT_EQ(args, c.args);
        // The next case opens the same panel name, so this one has to be closed first.
        frame->HidePanel("BattleRewardView");
    }
    // These sources are not opened in the loop above, so their titles are asked of the static
    // function directly.
    EXPECT_EQ(Veltrane::UI::BattleRewardPopBase::TitleKey(RewardSource::Surprise), "battle_upgrade_initial");
    EXPECT_EQ(Veltrane::UI::BattleRewardPopBase::TitleKey(RewardSource::ReadyMultiChoose), "battle_upgrade_initial");
    EXPECT_EQ(Veltrane::UI::BattleRewardPopBase::TitleKey(RewardSource::MultiChoose), "battle_reward_title");
    // A bare number cast to the source type gets the same title as the multiple choice.
    EXPECT_EQ(Veltrane::UI::BattleRewardPopBase::TitleKey(static_cast<RewardSource>(9)), "battle_reward_title");

    // No refill is needed here: the last case filled six cards and drew three, which leaves enough
    // for the two of this panel. The six of the multiple choice below would not be covered, hence
    // the refill before it.
    auto* surp = Open<BattleRewardSurpPop>("BattleRewardSurpView", Record(RewardSource::Surprise));
    ASSERT_NE(surp, nullptr);
    EXPECT_EQ(Cards(*surp).size(), 2u);
    deck.Fill({0, 0, 0, 0, 0, 0});
    auto* multi = Open<BattleMultiRewardView>("BattleMultiRewardView", Record(RewardSource::MultiChoose));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(Cards(*multi).size(), 6u);
    // The 3 is the number of cards the player has to pick, not the six on offer.
    EXPECT_EQ(multi->tileText->text(), "ui_battle_multi_reward_select(3)");
}

TEST_F(RewardPopTest, ThePickOneHandsTheHighlightedCardOnOnceBySure) {
    auto* pop = Open<BattleRewardPop>("BattleRewardView", Record(RewardSource::Normal));
    ASSERT_NE(pop, nullptr);
    // A press that is refused gives a non-empty answer, and the hint to pick a card stays up.
    EXPECT_NE(Press("BattleRewardView/SureRoot/SureBtn"), "") << "no confirm before a pick";
    EXPECT_TRUE(Active(pop->unseletHintRoot->transform()));
    // Cards are pressed by their place counted from 0, so place 1 is skill_2.
    ASSERT_EQ(PressCard(*pop, 1), "");
    EXPECT_TRUE(pop->rewardSL()[1]->isHighlight());
    EXPECT_EQ(pop->rewardDescText->key, "skill_desc_2");
    EXPECT_FALSE(Active(pop->unseletHintRoot->transform()));
    // A second pick replaces the first: the highlight moves from place 1 to place 2 and is never
    // on both.
    ASSERT_EQ(PressCard(*pop, 2), "");
    EXPECT_FALSE(pop->rewardSL()[1]->isHighlight());
    EXPECT_TRUE(pop->rewardSL()[2]->isHighlight());
    ASSERT_EQ(Press("BattleRewardView/SureRoot/SureBtn"), "");
    // The second press still goes through as a press, but the stage's list below holds one line,
    // so the card is handed on once.
    EXPECT_EQ(Press("BattleRewardView/SureRoot/SureBtn"), "");
    EXPECT_EQ(stage, (Strings{"take card 3 skill_3"}));

    // A deck with nothing left: the confirm goes on without a card, so the battle is not held.
    deck.Fill({});
    stage.clear();
    Open<BattleRewardPop>("BattleRewardView", Record(RewardSource::Normal));
    ASSERT_EQ(Press("BattleRewardView/SureRoot/SureBtn"), "");
    // The id -1 stands for no card and comes without a skill name.
    EXPECT_EQ(stage, (Strings{"take card -1"}));
}

TEST_F(RewardPopTest, TheRefreshIsOfferedFromTheThirdPanelOnOutsideTheFirstStage) {
    struct Case {
        int32_t panelsShown;
        int32_t stageId;
        bool offered;
    };
    // Two panels are one too few and three are enough; the last case has enough panels but is
    // refused for its stage.
    const Case cases[] = {{2, 1002, false}, {3, 1002, true}, {5, 1002, true}, {3, 10001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panelsShown) + " panels in stage " + std::to_string(c.stageId));
        // Both values are set before the panel opens, since the button is checked straight after
        // the opening.
        battle->showRefreshBtnCount = c.panelsShown;
        battle->currStageId = c.stageId;
        auto* pop = Open<BattleRewardPop>("BattleRewardView", Record(RewardSource::Normal));
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Active(pop->refreshBtn.get()), c.offered);
        frame->HidePanel("BattleRewardView");
    }
}

TEST_F(RewardPopTest, ARefreshByVideoDrawsAgainOnceAndAFailedOneLeavesTheOffer) {
    battle->showRefreshBtnCount = GameConst::SHOW_REFRESH_BTN_COUNT;
    auto* pop = Open<BattleRewardPop>("BattleRewardView", Record(RewardSource::Normal));
    ASSERT_NE(pop, nullptr);
    // A card is picked before the refresh so that the end of the test can show that the pick does
    // not outlive its offer.
    ASSERT_EQ(PressCard(*pop, 0), "");

    Video("fail");
    ASSERT_EQ(Press("BattleRewardView/RefreshBtn"), "");
    AwaitVideo();
    // After a failed video the cards, the button and the count are as before, so the player can
    // try again.
    EXPECT_EQ(Cards(*pop), (Strings{"skill_1", "skill_2", "skill_3"}));
    EXPECT_TRUE(Active(pop->refreshBtn.get()));
    EXPECT_TRUE(pop->refreshBtn->interactable());
    EXPECT_EQ(battle->showRefreshBtnCount, GameConst::SHOW_REFRESH_BTN_COUNT);

    Video("reward");
    ASSERT_EQ(Press("BattleRewardView/RefreshBtn"), "");
    AwaitVideo();
    EXPECT_EQ(Cards(*pop), (Strings{"skill_4", "skill_5", "skill_6"}));
    // One draw comes from the opening and one from the rewarded video; the failed video has added
    // none. The second is marked as a reselect.
    EXPECT_EQ(deck.draws, (Strings{"draw 3 reselect 0", "draw 3 reselect 1"}));
    // The count starts again from zero, so the refresh has to be earned anew by later panels.
    EXPECT_EQ(battle->showRefreshBtnCount, 0);
    EXPECT_FALSE(Active(pop->refreshBtn.get())) << "one refresh a panel";
    // The card picked before is gone with its offer: the confirm waits for a new pick.
    EXPECT_FALSE(Active(pop->sureRoot->transform()));
    ASSERT_EQ(PressCard(*pop, 2), "");
    ASSERT_EQ(Press("BattleRewardView/SureRoot/SureBtn"), "");
    EXPECT_EQ(stage, (Strings{"take card 6 skill_6"}));
}

TEST_F(RewardPopTest, TheFirstStagesMarkTheCardOfTheLargestWeight) {
    struct Case {
        const char* what;
        int32_t stageIndex;
        std::vector<int32_t> weights;
        int marked;  // -1: none
    };
    // With weights 5, 9 and 2 the card at place 1 is marked. With 3, 8 and 8 the tie stays with
    // the earlier one, place 1 again. Weights of zero mark nothing, and the stage at index 3 marks
    // nothing even with the weights of the first case.
    const Case cases[] = {
        {"largest", 0, {5, 9, 2}, 1},
        {"equal weights: the first", 2, {3, 8, 8}, 1},
        {"no positive weight", 1, {0, 0, 0}, -1},
        {"a later stage", 3, {5, 9, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deck.Fill(c.weights);
        auto* pop = Open<BattleRewardPop>("BattleRewardView", Record(RewardSource::Normal, c.stageIndex));
        ASSERT_NE(pop, nullptr);
        // The three symbols are checked one by one, so a second mark beside the right one would
        // fail too.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pop->rewardSL()[i]->recommendSymbol->activeSelf(), i == c.marked) << "card " << i;
        frame->HidePanel("BattleRewardView");
    }
}

TEST_F(RewardPopTest, TheMultipleChoiceTakesExactlyThreeAndUnpicksAPickedCard) {
    auto* multi = Open<BattleMultiRewardView>("BattleMultiRewardView", Record(RewardSource::MultiChoose));
    ASSERT_NE(multi, nullptr);
    // Places 0, 2 and 4 are cards 1, 3 and 5; they fill the three chosen places in that order,
    // which makes the confirm usable.
    for (size_t n : {0, 2, 4}) ASSERT_EQ(PressCard(*multi, n), "");
    EXPECT_TRUE(multi->sureBtn->interactable());
    ASSERT_EQ(PressCard(*multi, 5), "");
    EXPECT_EQ(multi->curChooseSkillDic().size(), 3u) << "a fourth card is ignored";
    EXPECT_FALSE(multi->rewardSL()[5]->isHighlight());

    // The picked card pressed again empties its place; the place's own button does the same.
    ASSERT_EQ(PressCard(*multi, 2), "");
    EXPECT_FALSE(multi->sureBtn->interactable());
    // Card 3 held the second chosen place. An id of 0 means empty, and the places beside it do not
    // move up.
    EXPECT_EQ(multi->chooseSkills[1]->cardId, 0);
    EXPECT_NE(Press("BattleMultiRewardView/SureRoot/SureBtn"), "");
    ASSERT_EQ(PressCard(*multi, 1), "");
    EXPECT_EQ(multi->chooseSkills[1]->cardId, 2) << "the first empty place takes it";
    // The slots are numbered from 1 in the path, so Slot1 is `chooseSkills[0]`, which holds card
    // 1.
    ASSERT_EQ(Press("BattleMultiRewardView/Slots/Slot1/SlotBtn"), "");
    EXPECT_EQ(multi->chooseSkills[0]->cardId, 0);
    EXPECT_FALSE(multi->rewardSL()[0]->isHighlight());
    ASSERT_EQ(PressCard(*multi, 3), "");
    EXPECT_TRUE(stage.empty());
    ASSERT_EQ(Press("BattleMultiRewardView/SureRoot/SureBtn"), "");
    // The cards go out in the order they were picked, not in the order of the places. Picked were
    // 1, 3 and 5; 3 left and 2 came, then 1 left and 4 came, which gives 5, 2, 4, while the places
    // read 4, 2, 5.
    EXPECT_EQ(stage, (Strings{"take cards 5 2 4 closing BattleMultiRewardView"}));
}

TEST_F(RewardPopTest, AMultipleChoiceRefreshKeepsThePicksInTheirPlaces) {
    auto* multi = Open<BattleMultiRewardView>("BattleMultiRewardView", Record(RewardSource::MultiChoose));
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(PressCard(*multi, 1), "");
    ASSERT_EQ(PressCard(*multi, 4), "");
    // Any count but zero would do here; it lets the reset to zero be seen below.
    battle->showRefreshBtnCount = 4;
    Video("reward");
    ASSERT_EQ(Press("BattleMultiRewardView/RefreshBtn"), "");
    AwaitVideo();
    // Six cards less two kept picks makes a draw of four, and the kept ids 2 and 5 are excluded so
    // that they cannot be offered twice.
    EXPECT_EQ(deck.draws.back(), "draw 4 reselect 1 not 2 not 5");
    // The new cards 7 to 10 fill places 0, 2, 3 and 5 around the kept ones.
    EXPECT_EQ(Cards(*multi), (Strings{"skill_7", "skill_2", "skill_8", "skill_9", "skill_5", "skill_10"}));
    EXPECT_TRUE(multi->rewardSL()[1]->isHighlight());
    EXPECT_TRUE(multi->rewardSL()[4]->isHighlight());
    EXPECT_EQ(battle->showRefreshBtnCount, 0);
    EXPECT_FALSE(Active(multi->refreshBtn.get()));
    // The two kept picks still count, so one more card completes the three.
    ASSERT_EQ(PressCard(*multi, 0), "");
    ASSERT_EQ(Press("BattleMultiRewardView/SureRoot/SureBtn"), "");
    EXPECT_EQ(stage, (Strings{"take cards 2 5 7 closing BattleMultiRewardView"}));

    // A deck too short for the places takes every card it drew.
    deck.Fill({0, 0});
    stage.clear();
    multi = Open<BattleMultiRewardView>("BattleMultiRewardView", Record(RewardSource::MultiChoose));
    ASSERT_EQ(PressCard(*multi, 0), "");
    // With two cards on offer both are needed; one pick does not open the confirm.
    EXPECT_FALSE(multi->sureBtn->interactable());
    ASSERT_EQ(PressCard(*multi, 1), "");
    ASSERT_EQ(Press("BattleMultiRewardView/SureRoot/SureBtn"), "");
    EXPECT_EQ(stage, (Strings{"take cards 1 2 closing BattleMultiRewardView"}));
}

TEST_F(RewardPopTest, TheSurpriseTakesOneBySureOrBothByVideo) {
    auto* surp = Open<BattleRewardSurpPop>("BattleRewardSurpView", Record(RewardSource::Surprise));
    ASSERT_NE(surp, nullptr);
    // One card is highlighted before the video to show that the video's reward is both cards,
    // whatever was picked.
    ASSERT_EQ(PressCard(*surp, 1), "");
    Video("fail");
    ASSERT_EQ(Press("BattleRewardSurpView/WantAllBtn"), "");
    AwaitVideo();
    EXPECT_TRUE(stage.empty());
    EXPECT_TRUE(surp->wantAllBtn->interactable());
    Video("reward");
    ASSERT_EQ(Press("BattleRewardSurpView/WantAllBtn"), "");
    AwaitVideo();
    EXPECT_EQ(stage, (Strings{"take cards 1 2 closing BattleRewardSurpView"}));

    stage.clear();
    surp = Open<BattleRewardSurpPop>("BattleRewardSurpView", Record(RewardSource::Surprise));
    // Cards 1 and 2 went to the first panel, so the card at place 0 is now skill_3. One card by
    // confirm is reported as a single take, without a panel to close.
    ASSERT_EQ(PressCard(*surp, 0), "");
    ASSERT_EQ(Press("BattleRewardSurpView/SureRoot/SureBtn"), "");
    EXPECT_EQ(stage, (Strings{"take card 3 skill_3"}));
}

TEST_F(RewardPopTest, TheDoublePanelDoublesByVideoOrContinues) {
    // This panel has its own kind of record, so it is built here; its two callbacks write to
    // `stage` like those of the other panels.
    auto record = [this](int32_t cardId) {
        auto p = std::make_shared<BattleRewardMoreProperties>();
        p->doubleCardId = cardId;
        p->DoubleSkill = deck.skills[0];
        p->doubleReward = [this](int32_t id, battleviews::SkillPtr skill) {
            stage.push_back("double card " + std::to_string(id) + " " + skill->name);
        };
        p->SkipDoubleReward = [this] { stage.push_back("skip"); };
        return p;
    };
    // An id of -1 means there is nothing to double: the button is hidden, and continuing is what
    // remains.
    auto* pop = Open<BattleRewardMorePop>("BattleRewardDoubleView", record(-1));
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(Active(pop->doubleBtn.get()));
    EXPECT_EQ(pop->skillName->key, "skill_1");
    ASSERT_EQ(Press("BattleRewardDoubleView/ContinueBtn"), "");
    EXPECT_EQ(stage, (Strings{"skip"}));

    stage.clear();
    Open<BattleRewardMorePop>("BattleRewardDoubleView", record(4));
    Video("fail");
    ASSERT_EQ(Press("BattleRewardDoubleView/DoubleBtn"), "");
    AwaitVideo();
    EXPECT_TRUE(stage.empty());
    Video("reward");
    ASSERT_EQ(Press("BattleRewardDoubleView/DoubleBtn"), "") << "usable again after the failed video";
    AwaitVideo();
    // The id 4 comes from the record and the name from its skill, the deck's first; the two are
    // passed on side by side.
    EXPECT_EQ(stage, (Strings{"double card 4 skill_1"}));
}

}  // namespace

namespace {

// The list cell of a skill taken: a skill item shows its name's text and icon; anything else leaves it.
TEST_F(RewardPopTest, TheListCellShowsASkillItemAndLeavesOtherItems) {
    // The resolver makes a translated name differ from its key, so the check below shows that the
    // key was looked up.
    TextLocalizationResolvers::SetGetLocalization([](const std::string& key) { return "text of " + key; });
    engine::GameObject* go = engine::GameObject::Create("Cell");
    auto* cell = go->AddComponent<Veltrane::UI::BattleRewardListItemView>();
    cell->m_NameText = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    cell->m_NameText->SetText("before");
    auto skill = std::make_shared<BattlingSkill>();
    skill->name = "card_name";
    skill->iconRes = "card_icon_atk";
    auto other = std::make_shared<Kestrum::UI::ListItem>(1);
    other->SetCustomObject(std::string("no skill"));
    cell->OnCommitData(other);
    EXPECT_EQ(cell->m_NameText->text(), "before");
    auto item = std::make_shared<Kestrum::UI::ListItem>(2);
    item->SetCustomObject(battleviews::SkillPtr(skill));
    cell->OnCommitData(item);
    EXPECT_EQ(cell->m_NameText->text(), "text of card_name");
    // The name's object is not a child of the cell and has to be destroyed on its own. It goes
    // first because it is reached through the cell.
    engine::Object::DestroyImmediate(cell->m_NameText->gameObject());
    engine::Object::DestroyImmediate(go);
}

}  // namespace
