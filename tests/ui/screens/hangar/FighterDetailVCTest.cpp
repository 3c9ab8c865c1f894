#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterScreensFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/EventLines.h"
#include "stage/FighterShowController.h"

namespace hangartest {
namespace {

constexpr const char* kDetail = "FighterDetailView/";

// Fighter 1's rows: level 1 costs 200 stars, level 2 500, level 3 is the top and needs star 1; its star
// rows (0, 1, 1 at half progress, 2) cost 10, 20 and 30 of its pieces, star 2 is the top.
TEST_F(FighterScreensTest, TheLevelUpgradesRefusalsComeInOrder) {
    struct Case {
        const char* what;
        int32_t level, star, pieces, stars;
        std::string tip;  // empty: the upgrade goes out
    };
    const std::vector<Case> cases = {
        {"top level, even with nothing to pay", 3, 1, 0, 0, "fighter_maxlv"},
        {"the next level needs star 1, even with enough to pay", 2, 0, 0, 100000,
         "fighter_lv_requiredstar 1"},
        {"too few stars to pay", 1, 0, 0, 100, "Equip_material_insufficient"},
        {"everything in order", 1, 0, 0, 100000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seed(Player(c.level, c.star, c.pieces, 0, c.stars));
        hub.tips.clear();
        const size_t sent = Requests("UPGRADE_FIGHTER_LEVEL");
        ASSERT_NE(ShowDetail(1), nullptr);
        Press(std::string(kDetail) + "UpgradeBtns/UpgradeBtn");
        ASSERT_TRUE(StepUntilIdle());
        if (c.tip.empty()) {
            EXPECT_TRUE(hub.tips.empty());
            EXPECT_EQ(Requests("UPGRADE_FIGHTER_LEVEL"), sent + 1);
            EXPECT_EQ(LastBody("UPGRADE_FIGHTER_LEVEL").at("isUpMaxLv"), false);
        } else {
            EXPECT_EQ(hub.tips, std::vector<std::string>{c.tip});
            EXPECT_EQ(Requests("UPGRADE_FIGHTER_LEVEL"), sent);
        }
        frame->CloseWindow("FighterDetailView");
        Step(10);
    }
}

TEST_F(FighterScreensTest, TheStarUpgradesRefusalsComeInOrder) {
    struct Case {
        const char* what;
        int32_t star, pieces;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"top star", 2, 100, "fighter_star_maxlv"},
        {"too few pieces", 0, 5, "fighter_ascend_not_enough"},
        {"enough pieces", 0, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seed(Player(1, c.star, c.pieces, 0));
        hub.tips.clear();
        const size_t sent = Requests("UPGRADE_FIGHTER_STAR");
        FighterDetailVC* vc = ShowDetail(1);
        ASSERT_NE(vc, nullptr);
        Press(std::string(kDetail) + "TabBar/StarTab");
        ASSERT_EQ(vc->viewState, FighterDetailVC::ViewState::Star);
        Press(std::string(kDetail) + "UpgradeBtns/UpgradeBtn");
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(hub.tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        EXPECT_EQ(Requests("UPGRADE_FIGHTER_STAR"), sent + (c.tip.empty() ? 1 : 0));
        frame->CloseWindow("FighterDetailView");
        Step(10);
    }
}

// At the top level the level text is the bare level, the materials are hidden and the max label shows.
TEST_F(FighterScreensTest, AtTheTopLevelTheLevelIsBareAndTheMaxLabelShows) {
    Seed(Player(3, 1, 0, 0));
    FighterDetailVC* vc = ShowDetail(1);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->nextAttrLevel, nullptr);
    EXPECT_EQ(vc->m_LevelText->text(), "3");
    EXPECT_TRUE(Listed(std::string(kDetail) + "Info/MaxLabel"));
    EXPECT_FALSE(Listed(std::string(kDetail) + "BottomBlock/MatText"));
}

// The star tab hides the quick upgrade; a press that still reaches it there sends and shows nothing.
TEST_F(FighterScreensTest, QuickUpgradeInTheStarTabDoesNothing) {
    Seed(Player(1, 0, 100, 0));
    FighterDetailVC* vc = ShowDetail(1);
    ASSERT_NE(vc, nullptr);
    EXPECT_TRUE(Listed(std::string(kDetail) + "UpgradeBtns/QuickUpgradeBtn"));
    Press(std::string(kDetail) + "TabBar/StarTab");
    EXPECT_FALSE(Listed(std::string(kDetail) + "UpgradeBtns/QuickUpgradeBtn"));
    vc->OnQuickUpgradeBtnClick();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(hub.tips.empty());
    EXPECT_EQ(Requests("UPGRADE_FIGHTER_LEVEL"), 0u);
    // A star-0 fighter still shows one star image in the star tab.
    int32_t shown = 0;
    for (const auto& image : vc->m_StarImgs) shown += image->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// Against the reference game server: a level and a star raised by the buttons, each answer refreshing the
// window and reported; the quick upgrade sends its flag.
TEST_F(FighterScreensTest, LevelAndStarGoUpThroughTheServerAndTheAnswersRefreshAndReport) {
    Seed(Player(1, 0, 100, 0));
    FighterDetailVC* vc = ShowDetail(1);
    ASSERT_NE(vc, nullptr);
    ASSERT_NE(vc->currAttrLevel, nullptr);
    const size_t mark = platform::EventLog::Lines().size();

    // Fighter 1's level extras unlock at levels 2 and 1: one cell locked until the level-up.
    const auto cells = [&] {
        std::vector<FighterExtraItemView*> drawn;
        for (auto* cell : vc->m_ExtraListView->gameObject()->GetComponentsInChildren<FighterExtraItemView>())
            if (cell->Data()) drawn.push_back(cell);
        return drawn;
    };
    const auto lockedCells = [&] {
        int32_t locked = 0;
        for (auto* cell : cells()) locked += cell->m_Background->color() == cell->m_LockedColor ? 1 : 0;
        return locked;
    };
    EXPECT_EQ(cells().size(), 2u);
    EXPECT_EQ(lockedCells(), 1);

    Press(std::string(kDetail) + "UpgradeBtns/UpgradeBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(fighter->GetFighterEntity(1)->level, 2);
    EXPECT_EQ(vc->currAttrLevel->levelValue, 2) << "the answer refreshed the rows";
    EXPECT_EQ(proxy->UpgradeFighterCount(), 1);
    EXPECT_EQ(lockedCells(), 0) << "the cells were told of the unlock";

    Press(std::string(kDetail) + "TabBar/StarTab");
    Press(std::string(kDetail) + "UpgradeBtns/UpgradeBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(fighter->GetFighterEntity(1)->star, 1);
    EXPECT_EQ(vc->currStarAttrLevel->levelValue, 1);
    EXPECT_EQ(vc->m_LevelText->text(), "3") << "the new star's cap, with no next star row raising it";

    std::vector<std::string> reports;
    for (const auto& l : platformtest::LoggedSince(mark))
        if (l.name == "FighterAttrLevelUp" || l.name == "FighterStarLevelUp")
            reports.push_back(l.name + " " + l.PropsText());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("FighterAttrLevelUp"), std::string::npos);
    EXPECT_NE(reports[0].find(R"("attrLevelValue":{"int":2})"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find(R"("starLevelValue":{"int":1})"), std::string::npos) << reports[1];

    // Level 2 to 3 needs star 1, which the fighter now has: the quick upgrade goes out with its flag.
    Press(std::string(kDetail) + "TabBar/LevelTab");
    Press(std::string(kDetail) + "UpgradeBtns/QuickUpgradeBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("UPGRADE_FIGHTER_LEVEL").at("isUpMaxLv"), true);
    EXPECT_EQ(fighter->GetFighterEntity(1)->level, 3);
    EXPECT_TRUE(LocalEqualsServer());
}

// The show window over a preview battle of the test's: the image takes the battle's texture, made once and
// kept whatever size the image has later; a fighter without an entity starts no show.
TEST_F(FighterScreensTest, TheShowWindowReusesTheFirstTextureAndStartsNoShowWithoutAFighter) {
    engine::GameObject* go = engine::GameObject::Create("PreviewBattle");
    auto* show = go->AddComponent<FighterShowController>();
    show->isInitialized = true;
    hub.show = show;
    const auto open = [this](int32_t id) {
        auto props = std::make_shared<FighterShowProperties>();
        props->fighterId = id;
        frame->OpenWindow("FighterShowView", props);
        Step(2);
        return dynamic_cast<FighterShowVC*>(frame->WindowLayer()->Find("FighterShowView"));
    };
    FighterShowVC* vc = open(77);
    ASSERT_NE(vc, nullptr);
    EXPECT_FALSE(vc->showing());
    ASSERT_NE(show->renderTexture(), nullptr);
    engine::RenderTexture* first = show->renderTexture();
    EXPECT_EQ(first->width(), 720);
    EXPECT_EQ(first->height(), 540);
    EXPECT_EQ(vc->m_ShowImage->texture(), first);
    Press("FighterShowView/CloseBtn");
    Step(10);

    dynamic_cast<engine::RectTransform*>(vc->m_ShowImage->transform())
        ->SetSizeDelta(engine::Vector2(300, 200));
    vc = open(77);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(show->renderTexture(), first);
    EXPECT_EQ(vc->m_ShowImage->texture(), first);
    EXPECT_EQ(first->width(), 720);
    frame->CloseWindow("FighterShowView");
    Step(10);
    hub.show = nullptr;
    engine::Object::DestroyImmediate(go);
}

// The read-only window shows a fighter the player does not own in its default state: its level of its
// table's top level, its default power; its close button closes it.
TEST_F(FighterScreensTest, ThePreviewShowsTheDefaultStateOfAFighterNotOwned) {
    auto props = std::make_shared<FighterDetailPreviewProperties>();
    props->fighterId = 2;
    frame->OpenWindow("FighterDetailPreview", props);
    Step(2);
    auto* vc = dynamic_cast<FighterDetailPreview*>(frame->WindowLayer()->Find("FighterDetailPreview"));
    ASSERT_NE(vc, nullptr);
    ASSERT_TRUE(vc->currFighterEntity);
    EXPECT_FALSE(vc->currFighterEntity->owned);
    auto* level = dynamic_cast<TextLocalization*>(vc->m_LevelText.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->key, "level_format");
    EXPECT_EQ(level->aP, (LocalizationArgs{"1", "3"}));
    EXPECT_EQ(vc->m_PowerText->text(), std::to_string(power->GetDefaultFighterPower(2)));
    Press("FighterDetailPreview/CloseBtn");
    Step(10);
    EXPECT_FALSE(Listed("FighterDetailPreview/CloseBtn"));
}

TEST_F(FighterScreensTest, ThePostersJumpClosesItAndOpensTheDailyMissions) {
    frame->OpenWindow("FighterPosterView", std::make_shared<FighterPosterVCProperties>());
    Step(2);
    ASSERT_TRUE(Listed("FighterPosterView/JumpBtn"));
    Press("FighterPosterView/JumpBtn");
    Step(10);
    EXPECT_EQ(hub.calls.back(), "daily missions");
    EXPECT_FALSE(Listed("FighterPosterView/JumpBtn"));
}

}  // namespace
}  // namespace hangartest
