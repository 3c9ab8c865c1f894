/*
 * Drives the shop's star packs through a pressed button, the real product service and a game
 * server running in the test process. SetUp opens the shop on its star tab over a battle, `run`,
 * that shares the fixture's player models. A test presses a pack, steps until the exchange has
 * been answered, then checks both sides: what the player paid and what the battle received. The
 * service instance, the ad manager and the settings are shared by the whole process, so TearDown
 * resets them for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/BattleStarShopConfig.h"
#include "config/ItemType.h"
#include "data/ProductServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "engine/device/Permission.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/EventLines.h"
#include "platform/GdtPluginStandIn.h"
#include "stage/BattleData.h"
#include "support/BattleDataDoubles.h"
#include "support/ContextDouble.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/screens/stage/InfiniteBattleShopVC.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace {

using Veltrane::Data::ItemType;

// Swallows loading, tips and dialogs. The callbacks it is handed are not run, so a flow that waits
// on one of them would not continue.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// The shop's star packs against the reference game server in this process: the exchange goes out through
// the real product service, the server takes the price, and the answer's goods reach the running battle.
class InfiniteBattleShopServerTest : public modelstest::RmtServiceTest {
protected:
    // An ASSERT that fails here skips the test body, but TearDown still runs. That is why `shop`
    // starts as null and is checked there.
    void SetUp() override {
        RmtServiceTest::SetUp();
        // Built from the same model objects the tests read, so what an answer changes shows up in
        // `common` and `proxy`.
        service = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, proxy, common, equip, fighter, gem, daily});
        ProductService::SetInstance(service);
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterLevelScreenTypes();
        // The battle gets no part factories, so both selectors are set by hand below.
        run = std::make_shared<Veltrane::Data::BattleData>(Veltrane::Data::BattleData::PartFactories{});
        run->currStageType = StageData::StageType::Infinite;
        run->currInfStageConf = GameContext::Retrieve<StageConfig>()->GetInfiniteStageTemplate(80001);
        run->battleEquipSelector = std::make_shared<testsupport::FakeEquipSelector>();
        run->skillSelector = std::make_shared<testsupport::FakeSkillSelector>();
        // The starting stars count in the expected totals: 5 and a pack of 100 make 105, 5 and a
        // pack of 50 make 55.
        run->AddItem(ItemType::BattleStar, 5);

        engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("InfiniteBattleShopView");
        ASSERT_NE(go, nullptr);
        shop = go->GetComponent<InfiniteBattleShopVC>();
        ASSERT_NE(shop, nullptr);
        shop->SetScreenId("InfiniteBattleShopView");
        auto record = std::make_shared<InfiniteBattleShopProperties>();
        record->battleData = run;
        record->battleShopConfig = GameContext::Retrieve<BattleStarShopConfig>();
        record->userDataProxy = proxy;
        // The screen is shown directly, without a frame, which is why its id was set by hand.
        shop->Show(record);
        Step();
        // Pack() searches only the cells now in the shop, so the star tab has to be open before a
        // test starts.
        shop->toggleGroup->Select(3);
        Step();
        ASSERT_EQ(shop->currTab, InfiniteBattleShopTab::Star);
    }
    void TearDown() override {
        // The screen goes first, while the service and the battle it was shown with still exist.
        if (shop != nullptr) engine::Object::DestroyImmediate(shop->gameObject());
        platform::ResetAdManager();
        ProductService::SetInstance(nullptr);
        service.reset();
        run.reset();
        RmtServiceTest::TearDown();
        Settings::Reset();
    }
    // Cells without a star pack are skipped. A miss is recorded as a non-fatal failure and gives
    // null, so the test runs on.
    BattleShopItemCell* Pack(int32_t id) {
        for (const auto& cell : shop->battleShopItemCells)
            if (cell && cell->battleStarShopDef && cell->battleStarShopDef->id == id) return cell.get();
        ADD_FAILURE() << "no pack " << id;
        return nullptr;
    }
    // `mark` is the number of event lines before the action, which keeps earlier events out of the
    // result.
    std::vector<platformtest::Logged> Logged(size_t mark, const std::string& name) {
        std::vector<platformtest::Logged> out;
        for (const auto& l : platformtest::LoggedSince(mark))
            if (l.name == name) out.push_back(l);
        return out;
    }

    std::shared_ptr<ProductServiceRmt> service;
    std::shared_ptr<Veltrane::Data::BattleData> run;
    InfiniteBattleShopVC* shop = nullptr;
    QuietAdHost adHost;
    // Declared after adHost, so it is destroyed first and the registered pointer does not outlive
    // its object.
    testsupport::ContextDouble<IAdGameHost> adHostReg{&adHost};
};

TEST_F(InfiniteBattleShopServerTest, ADiamondPackIsPaidOnTheServerAndItsStarsGoToTheBattle) {
    const int32_t diamonds = common->DiamondCount();
    const size_t mark = platform::EventLog::Lines().size();
    BattleShopItemCell* pack = Pack(46);
    ASSERT_NE(pack, nullptr);
    pack->cellBtn->onClick().Invoke();
    // The price and the goods arrive with the server's answer, so nothing can be compared before
    // the exchange is over.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("EXCHANGE_BATTLING_ITEMS").at("storeItemID"), 46);
    EXPECT_EQ(common->DiamondCount(), diamonds - 20);
    EXPECT_EQ(run->ItemCount(ItemType::BattleStar), 105);
    EXPECT_EQ(common->GetItemCount(static_cast<int32_t>(ItemType::BattleStar)), 0)
        << "the goods are the battle's, not the player's";
    EXPECT_TRUE(pack->isBought);
    EXPECT_FALSE(pack->cellBtn->interactable());
    const auto spends = Logged(mark, "DiamondCost");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(platformtest::PropText(spends[0], "DiamondCostPoint"), R"({"int":9})");
    EXPECT_EQ(platformtest::PropText(spends[0], "CostCount"), R"({"int":20})");
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(InfiniteBattleShopServerTest, AVideoPackIsExchangedAfterTheVideoAndCostsNoDiamonds) {
    // Set before the press, because the press starts the video.
    Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, "reward");
    const int32_t diamonds = common->DiamondCount();
    const size_t mark = platform::EventLog::Lines().size();
    Pack(47)->cellBtn->onClick().Invoke();
    Step(3);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("EXCHANGE_BATTLING_ITEMS").at("storeItemID"), 47);
    EXPECT_EQ(run->ItemCount(ItemType::BattleStar), 55);
    EXPECT_EQ(common->DiamondCount(), diamonds);
    EXPECT_TRUE(Logged(mark, "DiamondCost").empty()) << "nothing was spent";
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
