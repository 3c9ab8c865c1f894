/*
 * Opens the collect window and the flight panel with reward bundles and checks which rewards fly,
 * where to, in how many copies, and when the screen cleans up. The collect window takes its
 * targets from the registered CommonModel, whereas the panel receives them with each flight event.
 * Both hand their flights to a CoinFlyingAnim, whose groups the tests read right after opening or
 * invoking. Frames are then stepped until the last copy has arrived, which closes the window or
 * empties the panel.
 */
#include "ui/screens/common/CollectAnimVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CommonModel.h"
#include "engine/core/GameObject.h"
#include "support/ItemBundles.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/FlyAnimPanelView.h"

namespace {

using testsupport::Equip;
using testsupport::Item;
// A reward with a fighter and no item set: it gets a cell but no flight, which makes it the
// counterexample in the tests below.
QVConfig::ItemDropBundle Fighter(int32_t fighterId) {
    QVConfig::ItemDropBundle b;
    b.fighterId = fighterId;
    b.fighterLv = 1;
    b.fighterStar = 1;
    return b;
}

class CollectAnimTest : public testsupport::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on missing
        // tables.
        ASSERT_TRUE(LoadSampleTables());
        common = std::make_shared<CommonModel>();
        common->posNavEquipBtn = engine::Vector3(-200, -600, 0);
        common->posNavStarIcon = engine::Vector3(150, 700, 0);
        // The double is given a raw pointer, so common must outlive it. TearDown drops the
        // registration before the harness goes down, and the member order destroys the double
        // first as well.
        registeredCommon = std::make_unique<testsupport::ContextDouble<CommonModel>>(common.get());
    }
    void TearDown() override {
        registeredCommon.reset();
        ScreenHarness::TearDown();
    }
    CollectAnimVC* OpenCollect(std::vector<QVConfig::ItemDropBundle> bundles) {
        auto p = std::make_shared<CollectAnimProperties>();
        p->itemDropBundles = std::move(bundles);
        frame->OpenWindow("CollectAnimView", p);
        return Window<CollectAnimVC>("CollectAnimView");
    }
    // Adds up the quantity each group was started with, not the copies still flying, so the result
    // does not shrink while copies arrive.
    static size_t CopiesTo(const CoinFlyingAnim& anim, engine::Vector2 to) {
        size_t n = 0;
        for (const auto& g : anim.groups())
            if (g.to == to) n += static_cast<size_t>(g.quantity);
        return n;
    }

    std::shared_ptr<CommonModel> common;
    // The UI front's flight event; it outlives the panel, as the front's does.
    Veltrane::BattleCore::FlyAnimEvent flight;
    std::unique_ptr<testsupport::ContextDouble<CommonModel>> registeredCommon;
};

TEST_F(CollectAnimTest, EquipmentFliesOnceToTheEquipmentTabItemsTwentyTimesToTheStarsOthersOnlyShow) {
    CollectAnimVC* window = OpenCollect({Equip(101), Item(1001, 50), Item(1003, 5), Fighter(2)});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->itemViewInfos().size(), 4u);
    EXPECT_EQ(window->equipCells().size(), 1u);
    EXPECT_EQ(window->itemCells().size(), 2u);
    // One script cell per face, drawn with it.
    ASSERT_EQ(scripts.cells.size(), 4u);
    for (const auto& cell : scripts.cells) {
        EXPECT_EQ(cell->kind, ScriptCellKind::Base);
        ASSERT_NE(cell->Shown(), nullptr);
    }
    EXPECT_EQ(scripts.cells[1]->Shown()->id, 1001);
    CoinFlyingAnim& anim = *window->coinFlyingAnim;
    // One group for the equipment and one for each of the two items; the fighter adds none.
    EXPECT_EQ(anim.groups().size(), 3u);
    EXPECT_EQ(CopiesTo(anim, engine::Vector2(-200, -600)), 1u);
    // Two items * 20 copies = 40, whatever their counts of 50 and 5.
    EXPECT_EQ(CopiesTo(anim, engine::Vector2(150, 700)), 40u);
    // The flown cells are hidden; the fighter's stays shown.
    EXPECT_FALSE(window->equipCells()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(window->itemCells()[0]->gameObject()->activeSelf());
    // Cells follow the order of the bundles, so index 3 is the fighter's.
    EXPECT_TRUE(window->cellRoot->GetChild(3)->gameObject()->activeSelf());
}

TEST_F(CollectAnimTest, TheWindowClosesWhenItsFlightEndsOrOnTheNextFrameWhenNothingFlies) {
    OpenCollect({Item(1001, 5)});
    EXPECT_EQ(CurrentWindow(), "CollectAnimView");
    // Half a second falls within the flight, so the window must still be open; the wait below then
    // allows up to 120 frames for it to close by itself.
    StepSeconds(0.5f);
    EXPECT_EQ(CurrentWindow(), "CollectAnimView");
    EXPECT_TRUE(StepUntil([&] { return CurrentWindow() != "CollectAnimView"; }, 120));
    EXPECT_EQ(shown.log.back(), "close CollectAnimView");

    // Reopened with nothing that flies (a fighter, a bundle the tables do not know): one frame, then closed.
    CollectAnimVC* window = OpenCollect({Fighter(2), Item(999999, 1)});
    // Two bundles but one face: the unknown item is logged and skipped, and the fighter is still
    // shown.
    EXPECT_EQ(window->itemViewInfos().size(), 1u);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "No item face for a reward (item 999999"));
    // The cells of the last opening are gone.
    Step();
    EXPECT_EQ(window->cellRoot->childCount(), 1);
    EXPECT_NE(CurrentWindow(), "CollectAnimView");
    // The log spans both openings, so two entries mean one close for each.
    EXPECT_EQ(std::count(shown.log.begin(), shown.log.end(), "close CollectAnimView"), 2);
}

TEST_F(CollectAnimTest, TheFlightPanelFliesStarsOtherItemsAndEquipmentAndClearsAfterwards) {
    auto p = std::make_shared<FlyAnimPanelViewProperties>();
    // The panel gets the event by pointer, so the event has to live as long as the panel may
    // listen to it.
    p->OnFlyAnim = &flight;
    frame->ShowPanel("FlyAnimPanelView", p);
    auto* panel = dynamic_cast<FlyAnimPanelView*>(frame->PanelLayer()->GetScreen("FlyAnimPanelView"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(flight.Count(), 1u);
    // Shown again: still one listener.
    frame->ShowPanel("FlyAnimPanelView", p);
    EXPECT_EQ(flight.Count(), 1u);

    const engine::Vector3 star(10, 900, 0), equip(-300, -900, 0);
    flight.Invoke({Item(1001, 30), Item(1003, 2), Equip(101), Fighter(2)}, star, equip);
    ASSERT_EQ(panel->cellRoot->childCount(), 4);
    auto* anim = panel->flyRoot->GetComponent<CoinFlyingAnim>();
    ASSERT_EQ(anim->groups().size(), 3u);
    // The groups follow the bundles: 30 stars fly as 20 copies, the other item, though its count
    // is 2, as one. The fighter comes last and makes no fourth group.
    EXPECT_EQ(anim->groups()[0].quantity, 20);
    EXPECT_EQ(anim->groups()[0].to, engine::Vector2(10, 900));
    EXPECT_FLOAT_EQ(anim->groups()[0].duration, 1.0f);
    EXPECT_EQ(anim->groups()[1].quantity, 1);
    EXPECT_FLOAT_EQ(anim->groups()[1].duration, 1.5f);
    EXPECT_EQ(anim->groups()[2].to, engine::Vector2(-300, -900));
    // The equipment's flight time is checked as a range of 1 to 2 seconds, not as one value.
    EXPECT_GE(anim->groups()[2].duration, 1.0f);
    EXPECT_LE(anim->groups()[2].duration, 2.0f);
    // Faces are drawn without their counts.
    for (const auto& cell : scripts.cells) EXPECT_FALSE(cell->Shown()->isShowCount);
    // The fighter's cell stays until every copy has arrived, then every cell goes.
    StepSeconds(1.0f);
    // The second group's copy needs 1.5 s for its flight alone, so after 1 s all four cells must
    // still be there.
    EXPECT_EQ(panel->cellRoot->childCount(), 4);
    EXPECT_TRUE(StepUntil([&] { return panel->cellRoot->childCount() == 0; }, 240));
}

}  // namespace
