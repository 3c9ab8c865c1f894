#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TalentFixture.h"
#include "config/GameConst.h"
#include "platform/EventLines.h"
#include "ui/framework/TextLocalization.h"

namespace hangartest {
namespace {

TEST(TalentValueText, PercentSkillsRoundHalfToEvenAndTheOthersShowTheirValue) {
    struct Case {
        int32_t skill;
        float value;
        const char* text;
    };
    for (const Case& c : {Case{8, 0.125f, "+12%"}, Case{8, 0.135f, "+14%"}, Case{8, 0.1f, "+10%"},
                          Case{4, -0.05f, "+5%"}, Case{4, 0.05f, "+5%"}, Case{1, 150.0f, "+150"},
                          Case{2, 1.5f, "+1.5"}, Case{3, 0.0f, "+0"}}) {
        SCOPED_TRACE(testing::Message() << c.skill << " " << c.value);
        EXPECT_EQ(TalentUpgradeVC::GetAddValueStr(c.skill, c.value), c.text);
    }
}

TEST(TalentArtwork, StarRatingsOutsideOneToThreeNameNoSprite) {
    EXPECT_EQ(SkillListItemView::GetTalentSkillBg(2), "Talent_skill_bg2");
    EXPECT_EQ(SkillListItemView::GetTalentSkillLockImg(3), "Talent_skill_lock3");
    for (int32_t rate : {0, 4, -1}) {
        EXPECT_EQ(SkillListItemView::GetTalentSkillBg(rate), "");
        EXPECT_EQ(SkillListItemView::GetTalentSkillLockImg(rate), "");
        EXPECT_EQ(TalentUpgradeVC::GetTalentSkillBg(rate), "");
    }
}

const TextLocalization* TalentLoc(const engine::Ptr<engine::Text>& t) { return dynamic_cast<const TextLocalization*>(t.get()); }

// Skill 1 at its top level shows "MAX", skill 2 never raised its lock; the list runs by the skills' sites.
TEST_F(TalentScreensTest, TheListShowsEachSkillsLevelIconAndBackgroundInSiteOrder) {
    Talents(2, {{1, 3}, {8, 1}}, 5, 1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Listed(vc), (std::vector<Shown>{{1, "MAX", "talent_icon_hp", "Talent_skill_bg1", false},
                                              {2, "0", "Talent_skill_lock1", "Talent_skill_bg1", false},
                                              {8, "1", "talent_icon_equip_enhance", "Talent_skill_bg2", false}}));
    ASSERT_NE(TalentLoc(vc->m_SkillPointText), nullptr);
    EXPECT_EQ(TalentLoc(vc->m_SkillPointText)->key, "Talent_upgrades_number");
    EXPECT_EQ(TalentLoc(vc->m_SkillPointText)->aP, (LocalizationArgs{LocalizationArg(2)}));
    EXPECT_FALSE(Active(vc->skillTips));
}

// The button by the current step: its price, greyed while the stars are short, hidden below the step's
// player level (with the level it needs) and with the last step done.
TEST_F(TalentScreensTest, TheButtonFollowsTheStepsLevelAndPrice) {
    struct Case {
        int32_t upgrades, level, stars;
        bool button, levelText, grey;
        std::string cost;
    };
    for (const Case& c : {Case{0, 1, 100, true, false, false, "x100"}, Case{0, 1, 99, true, false, true, "x100"},
                          Case{1, 2, 5000, false, true, false, ""}, Case{1, 3, 5000, true, false, false, "x300"},
                          Case{3, 9, 5000, false, false, false, ""}}) {
        SCOPED_TRACE(testing::Message() << c.upgrades << " upgrades, level " << c.level << ", " << c.stars);
        Talents(c.upgrades, {}, c.level, c.stars);
        TalentVC* vc = Open();
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(Active(vc->m_UpdButton), c.button);
        EXPECT_EQ(Active(vc->m_LvNotEnoughText), c.levelText);
        if (c.button) {
            EXPECT_EQ(vc->m_CostStarText->text(), c.cost);
            EXPECT_EQ(vc->m_UpdButton->targetGraphic()->materialShared() != nullptr, c.grey);
        }
        if (c.levelText) {
            EXPECT_EQ(TalentLoc(vc->m_LvNotEnoughText)->key, "Talent_level_not_enough");
            EXPECT_EQ(TalentLoc(vc->m_LvNotEnoughText)->aP, (LocalizationArgs{LocalizationArg(3)}));
        }
        frame->CloseAllWindows(false);
        Step();
    }
}

// With one skill left to raise the roulette lights only it, for 0.3 s, and then asks the server.
TEST_F(TalentScreensTest, WithOneUpgradeableSkillTheRouletteLightsItAloneForOneStep) {
    Talents(0, {{1, 3}, {8, 2}}, 1, 1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Press("TalentView/UpdButton");
    EXPECT_EQ(vc->rouletteIds, std::vector<int32_t>{2});
    EXPECT_TRUE(vc->updAnimating);
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 0u) << "the roulette spends nothing";
    std::vector<std::vector<int32_t>> litInTurn;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        const std::vector<int32_t> lit = Lit(vc);
        if (!lit.empty() && (litInTurn.empty() || litInTurn.back() != lit)) litInTurn.push_back(lit);
        Step();
    }
    EXPECT_EQ(litInTurn, (std::vector<std::vector<int32_t>>{{2}}));
    EXPECT_FALSE(vc->updAnimating);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 1u);
    EXPECT_EQ(LastBody("UPGRADE_SKILL").at("upgrade_skill_id"), 2);
}

// Every upgradeable skill takes its turn, the drawn one last; each lit entry goes dark when the next
// lights, and the request waits until the roulette has run its count x 0.3 s.
TEST_F(TalentScreensTest, TheRouletteWalksTheUpgradeableSkillsAndStopsOnTheDrawnOne) {
    Talents(0, {{1, 1}}, 1, 1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    std::vector<std::vector<int32_t>> litInTurn;
    Press("TalentView/UpdButton");
    ASSERT_EQ(vc->rouletteIds.size(), 3u) << "skills 1, 2 and 8 are below their tops";
    EXPECT_EQ(vc->rouletteIds.back(), 2) << "step 1 lets only skill 2 rise while skill 1 is at its limit";
    for (int frame = 0; frame < 53; ++frame) {
        const std::vector<int32_t> lit = Lit(vc);
        if (!lit.empty() && (litInTurn.empty() || litInTurn.back() != lit)) litInTurn.push_back(lit);
        Step();
    }
    EXPECT_TRUE(vc->updAnimating) << "0.9 s are not over";
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 0u);
    Step(2);
    EXPECT_FALSE(vc->updAnimating);
    std::vector<std::vector<int32_t>> expected;
    for (int32_t id : vc->rouletteIds) expected.push_back({id});
    EXPECT_EQ(litInTurn, expected);
    EXPECT_EQ(vc->animCompleted, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 1u);
}

// Short of stars, a second press while the roulette runs, and no skill left to draw: nothing starts and
// nothing goes out.
TEST_F(TalentScreensTest, RefusedPressesStartNothing) {
    struct Case {
        const char* name;
        int32_t upgrades, stars;
        std::vector<std::pair<int32_t, int32_t>> levels;
        int presses;
        size_t requests;
    };
    for (const Case& c : {Case{"short of stars", 0, 99, {}, 1, 0}, Case{"pressed twice", 0, 1000, {}, 2, 1},
                          Case{"nothing to draw", 0, 1000, {{1, 1}, {2, 1}}, 1, 0}}) {
        SCOPED_TRACE(c.name);
        Talents(c.upgrades, c.levels, 1, c.stars);
        const size_t before = Requests("UPGRADE_SKILL");
        TalentVC* vc = Open();
        ASSERT_NE(vc, nullptr);
        for (int i = 0; i < c.presses; ++i) Press("TalentView/UpdButton");
        Step(60);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(Requests("UPGRADE_SKILL") - before, c.requests);
        EXPECT_FALSE(vc->updAnimating);
        frame->CloseAllWindows(false);
        frame->HidePanel("TalentUpgradeView");
        Step(2);
    }
}

// The tutorial's talent step: the pointer shows on opening when the upgrade is affordable, and the press
// moves the step on even when the upgrade is then refused for its stars.
TEST_F(TalentScreensTest, TheGuideStepMovesOnThePressEvenWhenRefused) {
    Talents(0, {}, 1, 1000);
    common->SetGuideId(GameConst::GUIDE_2);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(guide.calls, std::vector<std::string>{"show"});
    EXPECT_TRUE(vc->shouldShowSpecialGuide);
    frame->CloseAllWindows(false);
    Step();
    EXPECT_EQ(guide.calls, (std::vector<std::string>{"show", "hide"})) << "hiding at the step hides the pointer";

    guide.calls.clear();
    Talents(0, {}, 1, 10);
    common->SetGuideId(GameConst::GUIDE_2);
    vc = Open();
    EXPECT_TRUE(guide.calls.empty()) << "no pointer at an upgrade the player cannot pay";
    Press("TalentView/UpdButton");
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_3);
    EXPECT_EQ(guide.calls, std::vector<std::string>{"hide"});
    EXPECT_FALSE(vc->updAnimating);
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 0u);
}

// Tapping a skill shows its tips at the entry with the value of its current level; the blocker hides it.
TEST_F(TalentScreensTest, ASkillsTipsShowItsCurrentValue) {
    Talents(1, {{8, 1}}, 5, 1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    vc->OnSkillListItemClick(vc->GetListItemData(8));
    EXPECT_TRUE(Active(vc->skillTips));
    EXPECT_EQ(TalentLoc(vc->skillTipsNameText)->key, "talent_equip_enhance_name");
    EXPECT_EQ(TalentLoc(vc->skillTipsDescText)->key, "talent_equip_enhance_desc");
    EXPECT_EQ(vc->skillTipsAttrvText->text(), "+10%");
    vc->OnSkillListItemClick(vc->GetListItemData(2));
    EXPECT_EQ(vc->skillTipsAttrvText->text(), "+0") << "a skill never raised has no value";
    Press("TalentView/SkillTips/Blocker");
    EXPECT_FALSE(Active(vc->skillTips));
}

// Against the server: the roulette runs, one skill rises, the answer refreshes the list and the stars,
// opens the result panel with the levels and values before and after, and reports the upgrade.
TEST_F(TalentScreensTest, AnUpgradeAgainstTheServerShowsItsResultAndReportsIt) {
    Talents(1, {{1, 1}, {2, 1}}, 3, 1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    const size_t mark = platform::EventLog::Lines().size();
    std::vector<int32_t> starFlags;
    proxy->onItemDataChanged().AddListener([&](int32_t flag) { starFlags.push_back(flag); });
    Press("TalentView/UpdButton");
    const int32_t drawn = vc->rouletteIds.back();
    Step(90);
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    EXPECT_EQ(talent->GetUpgradeSkillCount(), 2);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(drawn), drawn == 8 ? 1 : 2);
    EXPECT_EQ(common->StarCount(), 700);
    EXPECT_EQ(starFlags, std::vector<int32_t>{1});
    EXPECT_TRUE(Lit(vc).empty()) << "the result puts the highlights out";
    for (const Shown& s : Listed(vc))
        if (s.id == drawn) {
            EXPECT_EQ(s.level, drawn == 1 ? "2" : drawn == 2 ? "MAX" : "1");
        }
    EXPECT_FALSE(Active(vc->m_UpdButton)) << "step 3 needs level 5";

    TalentUpgradeVC* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::string oldLv = drawn == 8 ? "0" : "1";
    const std::string newLv = drawn == 8 ? "1" : "2";
    EXPECT_EQ(panel->m_OldLvText->text(), oldLv);
    EXPECT_EQ(panel->m_NewLvText->text(), newLv);
    const std::vector<std::string> values = drawn == 1   ? std::vector<std::string>{"+50", "+110"}
                                            : drawn == 2 ? std::vector<std::string>{"+5", "+11"}
                                                         : std::vector<std::string>{"+0%", "+10%"};
    EXPECT_EQ(panel->m_OldParamText->text(), values[0]);
    EXPECT_EQ(panel->m_NewParamText->text(), values[1]);
    EXPECT_EQ(TalentLoc(panel->m_TalentNameText)->key, talent->talentConfig->GetTalentSkillTemplate(drawn)->name);

    std::vector<platformtest::Logged> reported;
    for (const auto& l : platformtest::LoggedSince(mark))
        if (l.name == "TalentUpgrade") reported.push_back(l);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].PropsText(), R"({"skillId":{"int":)" + std::to_string(drawn) + R"(},"level":{"int":)" +
                                           newLv + "}}");
    EXPECT_TRUE(LocalEqualsServer());

    Press("TalentUpgradeView/CloseBtn");
    EXPECT_EQ(Panel(), nullptr);
}

// A refused upgrade raises nothing: the drawn skill stays lit, the levels and stars stay, no panel opens.
TEST_F(TalentScreensTest, ARefusedUpgradeLeavesTheWindowAsItWas) {
    Talents(0, {}, 1, 1000);
    // The server holds fewer stars than the client believes.
    Seed(R"({"airItemData": {"item_star": 10}})");
    common->SetStarCount(1000);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Press("TalentView/UpdButton");
    const int32_t drawn = vc->rouletteIds.back();
    Step(60);
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    EXPECT_EQ(Requests("UPGRADE_SKILL"), 1u);
    EXPECT_EQ(talent->GetUpgradeSkillCount(), 0);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(drawn), 0);
    EXPECT_EQ(Lit(vc), std::vector<int32_t>{drawn});
    EXPECT_EQ(Panel(), nullptr);
    for (const Shown& s : Listed(vc)) {
        EXPECT_EQ(s.level, "0");
    }
}

// The panel's close hands back to the window, which points at the button again when the second guide is
// on and the next step is affordable.
TEST_F(TalentScreensTest, ClosingTheResultPointsAtTheButtonAgainWhenTheSecondGuideIsOn) {
    const bool was = GameConst::SHOW_SECOND_TALENT_GUIDE;
    GameConst::SHOW_SECOND_TALENT_GUIDE = true;
    Talents(0, {}, 5, 5000);
    common->SetGuideId(GameConst::GUIDE_2);
    TalentVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Press("TalentView/UpdButton");
    Step(120);
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Active(vc->m_guideArrow));
    Press("TalentUpgradeView/CloseBtn");
    EXPECT_TRUE(Active(vc->m_guideArrow));
    EXPECT_FALSE(vc->shouldShowSpecialGuide);
    Press("TalentView/UpdButton");
    EXPECT_FALSE(Active(vc->m_guideArrow)) << "the next press takes the arrow away";
    GameConst::SHOW_SECOND_TALENT_GUIDE = was;
}

}  // namespace
}  // namespace hangartest
