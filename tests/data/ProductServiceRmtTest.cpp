/*
 * Opens chests, gift boxes and shop offers through the product model and checks that the player's
 * data ends up equal on the device and on the reference server. A command goes out as a request,
 * and its answer changes the models and raises events on the proxy. Listeners turn those events
 * into short texts in order of arrival, which the tests then compare. StepUntilIdle has to run the
 * waiting requests before a result can be checked. The analytics calls serve as a second trace,
 * used where a cost or the source of a fighter matters.
 */
#include <gtest/gtest.h>

#include "RmtServiceFixture.h"
#include "data/ProductServiceRmt.h"
#include "data/RmtRequest.h"

namespace modelstest {
namespace {

using QVConfig::ItemDropBundle;

// The shop commands against the reference game server.
class ProductServiceRmtTest : public RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        service = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, proxy, common, equip, fighter, gem, daily});
        // ProductService is reached through one shared instance, so the service must be installed
        // here before a test sends its first command.
        ProductService::SetInstance(service);
        proxy->onChestInfosChanged().AddListener([this] { events.push_back("chest infos"); });
        proxy->onEquipChestOpened().AddListener([this](int32_t id, const std::vector<int32_t>& ids) {
            events.push_back("equipment chest " + std::to_string(id) + " x" + std::to_string(ids.size()));
        });
        proxy->onItemChestOpened().AddListener(
            [this](int32_t id, const std::vector<QVConfig::ItemBundle>& b) {
                events.push_back("item chest " + std::to_string(id) + " x" + std::to_string(b.size()));
            });
        // Builds one listener per kind of chest. The listener keeps only the pointer to the kind,
        // which stays valid because string literals live as long as the program.
        auto opened = [this](const char* kind) {
            return [this, kind](int32_t id, const std::vector<ItemDropBundle>& b) {
                events.push_back(std::string(kind) + " chest " + std::to_string(id) + " x" +
                                 std::to_string(b.size()));
                // Holds the latest gem, fighter or mixed opening only; equipment and item chests
                // leave it as it was.
                bundles = b;
            };
        };
        proxy->onGemChestOpened().AddListener(opened("gem"));
        proxy->onFighterChestOpened().AddListener(opened("fighter"));
        proxy->onMixChestOpened().AddListener(opened("mixed"));
    }
    void TearDown() override {
        // The fixture lets go of its reference before the base class takes down the models the
        // service was built from.
        service.reset();
        RmtServiceTest::TearDown();
    }

    std::shared_ptr<ProductServiceRmt> service;
    std::vector<std::string> events;
    std::vector<ItemDropBundle> bundles;
};

TEST_F(ProductServiceRmtTest, EveryKindOfChestRaisesItsEventAndMatchesTheServer) {
    struct Case {
        int32_t chest;
        std::string event;
        std::string diamondCost;  // the analytics line, empty when the chest has no cost point
    };
    // The event texts are matched as prefixes. Where a case leaves out the "x" part, as for gem
    // chest 24, the number of bundles is left open; "item chest 18 x10" pins it.
    const std::vector<Case> cases = {
        {4, "equipment chest 4", ""},
        {6, "item chest 6 x1", "diamond cost 7 50 "},
        {18, "item chest 18 x10", "diamond cost 10 450 "},
        {24, "gem chest 24", "diamond cost 11 100 "},
        {7, "fighter chest 7 x2", "diamond cost 8 200 "},
        {34, "mixed chest 34 x4", "diamond cost 14 150 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chest);
        // Both traces start empty for each chest, so events[0] and events[1] belong to this
        // opening and an earlier cost line can't satisfy the check.
        events.clear();
        analytics->calls.clear();
        product->OpenChest(c.chest, false, 0);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(LastBody("OPEN_BOX").at("chest_id"), c.chest);
        // An assertion, because the next lines index the first two events. More than two are
        // allowed.
        ASSERT_GE(events.size(), 2u);
        // The chest infos are announced before the opening itself, so a listener of the opening
        // already finds them updated.
        EXPECT_EQ(events[0], "chest infos");
        // rfind with position 0 looks only at the start of the text, which makes it a prefix test.
        EXPECT_EQ(events[1].rfind(c.event, 0), 0u) << events[1];
        if (!c.diamondCost.empty()) {
            EXPECT_NE(std::find(analytics->calls.begin(), analytics->calls.end(), c.diamondCost),
                      analytics->calls.end());
        }
        EXPECT_TRUE(LocalEqualsServer());
        EXPECT_EQ(service->PendingCount(), 0u);
    }
}

TEST_F(ProductServiceRmtTest, ChestBundlesFollowTheDrawnKinds) {
    // Gems: one bundle per definition, counts adding up to the draws.
    product->OpenChest(24, false, 0);
    ASSERT_TRUE(StepUntilIdle());
    int32_t gems = 0;
    std::set<int32_t> defs;
    // Four gems may come as two bundles of 2 or as four of 1. The set drops repeated ids, so it is
    // smaller than the bundle list if a definition was split over two bundles.
    for (const ItemDropBundle& b : bundles) {
        gems += b.gemCount;
        defs.insert(b.gemId);
    }
    EXPECT_EQ(gems, 4);
    EXPECT_EQ(defs.size(), bundles.size()) << "one bundle per definition";

    // Fighters: the first fighter 2 comes whole, a second one as its pieces, marked as a fighter.
    for (int32_t i = 0; i < 4; ++i) {
        product->OpenChest(7, false, 0);
        ASSERT_TRUE(StepUntilIdle());
        // Three shapes are accepted: the whole fighter, pieces whose raw fields still name fighter
        // 2, or plain pieces of item 1007 with no raw type.
        for (const ItemDropBundle& b : bundles) {
            const bool whole = b.fighterId == 2;
            const bool converted = b.rawSuperiorType == 3 && b.rawFighterId == 2;
            const bool piecesOfOne = b.itemId == 1007 && b.rawSuperiorType == 0;
            EXPECT_TRUE(whole || converted || piecesOfOne) << b.itemId << " " << b.fighterId;
        }
    }
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    // The last number of the line tells where the fighter came from: 4 for a chest here, 3 for an
    // exchange in the store test.
    EXPECT_NE(std::find(analytics->calls.begin(), analytics->calls.end(), "fighter 2 from 4"),
              analytics->calls.end());
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(ProductServiceRmtTest, DailyBoxesAndTheLotteryKeepTheServersCounts) {
    std::vector<std::string> opened;
    proxy->onDailyGiftOpened().AddListener([&](int32_t id, const std::vector<QVConfig::ItemBundle>& b) {
        opened.push_back("box " + std::to_string(id) + " x" + std::to_string(b.size()));
    });
    proxy->onLuckyLotteryRewardEvent().AddListener(
        [&](int32_t id, int32_t chance, const std::vector<QVConfig::ItemBundle>& b) {
            // The chance is reduced to its row by integer division, so a chance of 80 to 89 gives
            // row 8.
            opened.push_back("lottery " + std::to_string(id) + " row " + std::to_string(chance / 10) + " x" +
                             std::to_string(b.size()));
        });
    // Four commands are issued before the requests are stepped once. The events must still arrive
    // in the order of the calls, the box first and the lottery second.
    product->GetDailyBoxInfo();
    product->OpenDailyGiftBox(1, false);
    product->StartLuckyLottery(8);
    product->GetChestInfo();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("box 1 x", 0), 0u);
    EXPECT_EQ(opened[1], "lottery 8 row 8 x1");
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 1);
    EXPECT_GT(product->LastDailyGiftTime(), 0);
    // Lottery 8 allows five plays, so one play leaves 4.
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, 4);
    // Chest 1 was not opened, so its full count of 3 stands. Daily box 1 has the same number but a
    // count of its own.
    EXPECT_EQ(product->GetOpenChestRecord(1).remainCount, 3) << "the chest infos' sync";
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(ProductServiceRmtTest, StoreAndFighterExchanges) {
    std::vector<std::string> purchases;
    proxy->onStorePurchaseWithConsumeFinish().AddListener(
        [&](int32_t id, const std::vector<ItemDropBundle>& cost, const std::vector<ItemDropBundle>& got,
            bool ok) {
            // front() needs both lists to be non-empty; the offers used here have a cost and
            // goods.
            purchases.push_back("store " + std::to_string(id) + " cost " +
                                std::to_string(cost.front().itemCount) + " got " +
                                std::to_string(got.front().itemCount) + (ok ? " ok" : ""));
        });
    const int32_t stars = common->StarCount();
    product->ExchangeStoreItems(41);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(purchases, std::vector<std::string>{"store 41 cost 50 got 1000 ok"});
    EXPECT_EQ(common->StarCount(), stars + 1000);
    EXPECT_EQ(common->DiamondCount(), 4950);
    EXPECT_TRUE(LocalEqualsServer());

    // The endless-mode shop: the event comes before the cost is taken; the goods stay with the battle.
    Seed(R"({"airItemData": {"item_battle_star": 100}})");
    // Reads the battle stars from inside each event, which shows when the cost of 30 is taken: 100
    // are still there at the item event and 70 at the purchase event.
    std::vector<int32_t> battleStarsAtEvents;
    proxy->onItemDataChanged().AddListener(
        [&](int32_t) { battleStarsAtEvents.push_back(common->GetItemCount(4)); });
    proxy->onBattingStorePurchaseFinish().AddListener(
        [&](int32_t, const std::vector<ItemDropBundle>&, const std::vector<ItemDropBundle>&, bool) {
            battleStarsAtEvents.push_back(common->GetItemCount(4));
        });
    product->ExchangeBattingStoreItems(40);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("EXCHANGE_BATTLING_ITEMS").at("requestVer"), 0);
    EXPECT_EQ(battleStarsAtEvents, (std::vector<int32_t>{100, 70}))
        << "the item event, then the purchase event";
    EXPECT_EQ(common->GetItemCount(4), 70);
    EXPECT_TRUE(LocalEqualsServer());

    product->ExchangeFighter(2, {});
    ASSERT_TRUE(StepUntilIdle());
    // Kept under a name so that the object outlives the loop below, whatever LastBody returns.
    const boost::json::object exchangeBody = LastBody("EXCHANGE_FIGHTER");
    for (const auto& member : exchangeBody.at("exchange_consume").as_object()) {
        if (member.value().is_int64()) {
            EXPECT_EQ(member.value(), 0) << "the price is the server's: " << member.key();
        }
    }
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(common->GetItemCount(102), 150);
    EXPECT_NE(std::find(analytics->calls.begin(), analytics->calls.end(), "fighter 2 from 3"),
              analytics->calls.end());
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(ProductServiceRmtTest, RefusedOpeningsChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        // Tells whether the opening must be remembered as a failed request. An answer with
        // collected_result 0 arrives properly and just grants nothing, so that case expects false.
        bool failed = true;
    };
    const std::vector<Case> cases = {
        {"the daily count used up (1001)",
         [&] {
             // Marks chest 3 as opened once already, so the server itself turns the next opening
             // down.
             server.Update([](auto& s) {
                 s.players.at(kRmtPlayer).data["chest_infos"] =
                     boost::json::array{boost::json::object{{"chest_id", 3}, {"open_count", 1}}};
             });
         }},
        {"HTTP 500", [&] { server.Answer(testsupport::ServerAnswer::HttpStatus(500)); }},
        {"dropped connection", [&] { server.Answer(testsupport::ServerAnswer::Drop()); }},
        {"malformed body", [&] { server.Answer(testsupport::ServerAnswer::Body("garbage")); }},
        {"collected_result 0", [&] { AnswerWith("OPEN_BOX", R"({"collected_result":0})"); }, false},
    };
    server.Update([](auto& s) { s.players.at(kRmtPlayer).data["chest_infos"] = boost::json::array{}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The failure history is shared by all requests. Without this the last case, which expects
        // no failure, would see those of the cases before it.
        RemoteService::ClearFailedRequestHistory();
        events.clear();
        // The three stored texts are joined so that one comparison covers them; a refusal must
        // leave them the same to the byte.
        const std::string before = Stored("core") + Stored("equip") + Stored("running");
        product->OpenChest(3, true, 0);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Stored("core") + Stored("equip") + Stored("running"), before);
        // A refused request must also leave the queue, or it would hold up or repeat with later
        // ones.
        EXPECT_EQ(service->PendingCount(), 0u);
        EXPECT_TRUE(LocalEqualsServer());
        EXPECT_EQ(RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag), c.failed);
    }
}

TEST_F(ProductServiceRmtTest, AnAnswerForAChestTheTableLacksAppliesWithoutAnEvent) {
    AnswerWith("OPEN_BOX",
               R"({"collected_result":1,"collected_info":{"chest_id":99,"open_count":2,"last_open_time":5},
                "current_items":{"item_star":777,"item_pieces":[]}})");
    // The kind of a chest comes from the table, so chest 99 has no opening event to raise. Its
    // infos and the 777 stars are still taken over.
    product->OpenChest(99, false, 0);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(events, std::vector<std::string>{"chest infos"});
    EXPECT_EQ(common->StarCount(), 777);
    // A later answer that carries no items keeps them instead of emptying them.
    AnswerWith("OPEN_BOX", R"({"collected_result":1,"collected_info":{"chest_id":6,"open_count":1}})");
    product->OpenChest(6, false, 0);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(common->StarCount(), 777);
}

}  // namespace
}  // namespace modelstest
