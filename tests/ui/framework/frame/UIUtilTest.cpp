/*
 * Checks the text UIUtil formats and the objects it builds under a parent transform. The plain
 * test only compares returned strings. UIUtilObjectsTest creates GameObjects on the engine
 * fixture, calls a helper and reads children, components and positions back. UIUtilCellsTest puts
 * Lua constructors behind the cell helpers and learns from two script counters, made and
 * refreshed, how often the scripts were reached.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "lua/LuaTestSupport.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/UIUtil.h"

namespace {

TEST(UIUtilTest, AbbreviationAtEachUnitsEdgesAndBelowZero) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // Digits past the first decimal are cut, not rounded: 1550 gives 1.5K, and 999999 gives 999.9K
    // instead of spilling over to 1000.0K. Negative values are cut toward zero in the same way.
    // The smallest int64_t has no positive counterpart in its type, so code that negated it first
    // would overflow on the last row.
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0K"},
        {1099, "1.0K"},
        {1550, "1.5K"},
        {1999, "1.9K"},
        {999999, "999.9K"},
        {1000000, "1.0M"},
        {2345678, "2.3M"},
        {1000000000, "1.0B"},
        {1000000000000, "1.0T"},
        {-999, "-999"},
        {-1550, "-1.5K"},
        {-2345678, "-2.3M"},
        {std::numeric_limits<int64_t>::min(), "-9223372.0T"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtil::AbbreviateNumber(c.n), c.text) << c.n;
    // The colour tag wraps only the first number and changes once that number reaches the second:
    // 2 of 5 and 5 of 5 get different colours.
    EXPECT_EQ(UIUtil::DisplayRequireCount(2, 5), "<color=#EF382C>2</color>/5");
    EXPECT_EQ(UIUtil::DisplayRequireCount(5, 5), "<color=#03ff6b>5</color>/5");
    EXPECT_EQ(UIUtil::GetFighterStarSprite(1), "common_star_img1");
    // The number in the sprite name is not the argument: 4 gives img6 and 9 gives img2.
    EXPECT_EQ(UIUtil::GetFighterStarSprite(4), "common_star_img6");
    EXPECT_EQ(UIUtil::GetFighterStarSprite(9), "common_star_img2");
}

class UIUtilObjectsTest : public testsupport::EngineTest {
protected:
    // Makes an object with a RectTransform, added before any parenting. Without a parent the
    // object stays at the top level, which the templates and the "Alone" case rely on.
    static engine::GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        return go;
    }
    // Counts direct children by their own active flag. Next to childCount(), which includes hidden
    // children, it tells a hidden child from a removed one.
    static int Active(engine::Transform* parent) {
        int n = 0;
        for (int32_t i = 0; i < parent->childCount(); ++i)
            n += parent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(UIUtilObjectsTest, CountedChildrenAndStars) {
    engine::GameObject* parent = Ui("Row");
    engine::GameObject* templ = Ui("Item");
    UIUtil::DisplayItems(parent->transform(), templ, 3);
    EXPECT_EQ(parent->transform()->childCount(), 3);
    // Asking for fewer items hides the surplus instead of destroying it: three children remain and
    // one is active.
    UIUtil::DisplayItems(parent->transform(), templ, 1);
    EXPECT_EQ(parent->transform()->childCount(), 3);
    EXPECT_EQ(Active(parent->transform()), 1);

    // A rating above the maximum of 6 shows 6 stars, the first two red.
    engine::GameObject* stars = Ui("Stars");
    auto* starImage = Ui("Star")->AddComponent<engine::Image>();
    UIUtil::DisplayRatingItems(stars->transform(), starImage, 8);
    EXPECT_EQ(stars->transform()->childCount(), 6);
    EXPECT_EQ(Active(stars->transform()), 6);
    // A fighter rating of the maximum is all tier-1 stars; one more is one tier-2 star.
    engine::GameObject* fighter = Ui("Fighter");
    UIUtil::DisplayFighterRating(fighter->transform(), starImage, 5);
    EXPECT_EQ(Active(fighter->transform()), 5);
    // The five stars of the previous call stay as children and four of them are hidden, which is
    // why the active count drops from 5 to 1.
    UIUtil::DisplayFighterRating(fighter->transform(), starImage, 6);
    EXPECT_EQ(Active(fighter->transform()), 1);
    // CreateStars adds to what is there, hidden stars included: 5 + 2 = 7 children.
    UIUtil::CreateStars(fighter->transform(), templ, 2);
    EXPECT_EQ(fighter->transform()->childCount(), 7);
}

TEST_F(UIUtilObjectsTest, RootCanvasAndBlocker) {
    engine::GameObject* root = Ui("Root");
    auto* rootCanvas = root->AddComponent<engine::Canvas>();
    engine::GameObject* dropdown = Ui("Dropdown", root->transform());
    auto* dropCanvas = dropdown->AddComponent<engine::Canvas>();
    dropCanvas->SetOverrideSorting(true);
    dropCanvas->SetSortingOrder(30);
    engine::GameObject* leaf = Ui("Leaf", dropdown->transform());
    // The search does not stop at the nearest canvas: the leaf sits under dropCanvas, yet the
    // outer one is returned.
    EXPECT_EQ(UIUtil::GetRootCanvas(leaf), rootCanvas);
    EXPECT_EQ(UIUtil::GetRootCanvas(Ui("Alone")), nullptr);
    engine::Button* blocker = UIUtil::CreateBlocker(rootCanvas, dropCanvas, leaf->transform());
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->gameObject()->name(), "Blocker");
    EXPECT_EQ(blocker->transform()->parent(), root->transform());
    auto* canvas = blocker->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->overrideSorting());
    // One below the dropdown's order of 30, so the blocker sorts beneath the dropdown.
    EXPECT_EQ(canvas->sortingOrder(), 29);
    EXPECT_NE(blocker->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(blocker->GetComponent<engine::Image>()->color().a, 0.0f);
    auto* rt = dynamic_cast<engine::RectTransform*>(blocker->transform());
    EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
    // Without cameras a world point is its screen point, and a root rect's local point that point.
    engine::GameObject* target = Ui("Target");
    EXPECT_EQ(UIUtil::WorldToUILocalPoint(nullptr, nullptr, {12, 34, 5},
                                          dynamic_cast<engine::RectTransform*>(target->transform())),
              engine::Vector3(12, 34, 0));
}

TEST_F(UIUtilObjectsTest, TheHintFadesInMovesAndHidesItself) {
    engine::GameObject* hint = Ui("Hint");
    auto* group = hint->AddComponent<engine::CanvasGroup>();
    hint->SetActive(false);
    // The hint starts at the target minus the offset, 0 - 50 = -50, and has arrived after 20
    // frames. The further 60 frames bring the total to about 1.33 seconds, past 0.2 + 1.0, by
    // which time it has faded and switched itself off.
    UIUtil::ShowSimpleHint(group, {0, 0, 0}, {0, 50, 0}, 0.2f, 1.0f);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(hint->transform()->localPosition(), engine::Vector3(0, -50, 0));
    Step(20);  // a third of a second: in place and visible
    EXPECT_EQ(hint->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Step(60);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace

namespace {

// The script cells of reward and preview rows, made by script constructors held in memory.
class UIUtilCellsTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // made counts constructor calls, including those that return nil, while refreshed counts
        // only cells that received data. The difference between the two shows how many cells were
        // refused.
        SetMain(R"(
            made, refreshed = 0, 0
            local Cell = {}
            Cell.__index = Cell
            function Cell:RefreshWithItemVI(info) refreshed = refreshed + 1 end
            BaseItemCell = { new = function(root, _, flag) made = made + 1 return setmetatable({}, Cell) end }
            -- Every second reward cell is not made.
            BaseItemCellGet = { new = function(root, _, flag)
                made = made + 1
                if made % 2 == 0 then return nil end
                return setmetatable({}, Cell)
            end })");
        Start();
    }
    int64_t Global(const char* name) { return Eval(name).integer(); }
    static engine::GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        return go;
    }
};

TEST_F(UIUtilCellsTest, RewardRowsRebuildAndPreviewRowsKeepTheirCells) {
    engine::GameObject* row = Ui("Rewards");
    engine::GameObject* templ = Ui("Cell");
    // This child stands for an earlier display; a rebuild that kept it would leave four children
    // instead of three.
    Ui("Old", row->transform());
    std::vector<QVConfig::ItemDropBundle> bundles(3);
    UIUtil::DisplayBattleReward(row->transform(), templ, bundles);
    EXPECT_EQ(row->transform()->childCount(), 3);  // the old child went, every bundle got an object
    EXPECT_EQ(Global("made"), 3);
    EXPECT_EQ(Global("refreshed"), 2);  // the cell the scripts did not make stays without data

    engine::GameObject* previews = Ui("Previews");
    std::vector<QVConfig::ItemViewInfo> five(5), three(3);
    UIUtil::DisplayObjPreviewIcon(previews->transform(), templ, &five);
    EXPECT_EQ(previews->transform()->childCount(), 5);
    // The counter already includes the reward cells, so the check compares against this reading
    // and not against a fixed number.
    const int64_t madeBefore = Global("made");
    UIUtil::DisplayObjPreviewIcon(previews->transform(), templ, &three);
    EXPECT_EQ(previews->transform()->childCount(), 3);
    EXPECT_EQ(Global("made"), madeBefore);  // the first three keep their cells
    EXPECT_EQ(UIUtil::objPreviewLuaTableDic[previews->transform()].size(), 3u);
    // A null list leaves the row as it is, with its three children. The cast gives the bare null a
    // list type.
    UIUtil::DisplayObjPreviewIcon(previews->transform(), templ,
                                  static_cast<std::vector<QVConfig::ItemViewInfo>*>(nullptr));
    EXPECT_EQ(previews->transform()->childCount(), 3);
    // The dictionary is static and keyed by transforms of this test, so its entries would
    // otherwise outlast the objects they belong to.
    UIUtil::objPreviewLuaTableDic.clear();
}

}  // namespace
