#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RmtServiceFixture.h"
#include "data/ProductServiceRmt.h"

namespace modelstest {
namespace {

namespace bj = boost::json;

// The reference server's own rules for free openings (the client's "by video" flag is only a claim; a
// day's count starts again on the next UTC day) and for the price of openings in a row, against the sample tables: chest 1 (free, 3 a day, 600 s apart),
// chest 2 (30 diamonds, 5 less per opening in a row, never below 20), the daily gifts (300 s apart, any
// gift making every gift wait).
class ChestOpeningRulesTest : public RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        service = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, proxy, common, equip, fighter, gem, daily});
        ProductService::SetInstance(service);
        server.Update([](testsupport::ServerState& s) {
            s.info.timestamp = kNowSec;
            s.players.at(kRmtPlayer).data["chest_infos"] = bj::array{};
            s.players.at(kRmtPlayer).data["daily_gift_infos"] = bj::array{};
        });
        proxy->onEquipChestOpened().AddListener([this](int32_t id, const std::vector<int32_t>&) { opened.push_back(id); });
        proxy->onDailyGiftOpened().AddListener(
            [this](int32_t id, const std::vector<QVConfig::ItemBundle>&) { opened.push_back(100 + id); });
    }
    void TearDown() override {
        service.reset();
        RmtServiceTest::TearDown();
    }
    void SetRecord(const char* book, const char* idKey, int32_t id, int32_t openCount, int32_t lastOpen) {
        server.Update([=](testsupport::ServerState& s) {
            s.players.at(kRmtPlayer).data[book] =
                bj::array{bj::object{{idKey, id}, {"open_count", openCount}, {"last_open_time", lastOpen}}};
        });
    }
    int32_t ServerDiamonds() { return ServerAir().airItemData.Item("item_diamond"); }
    size_t ServerParts() { return ServerAir().airEquipData.owned_equip_comps.value_or(std::vector<RmtUserData::EquipComp>{}).size(); }
    // The server's open count of a chest; -1 without a record.
    int32_t ServerOpenCount(int32_t chestId) {
        const testsupport::ServerState state = server.Snapshot();
        const bj::value& infos = state.players.at(kRmtPlayer).data.at("chest_infos");
        for (const bj::value& info : infos.as_array())
            if (info.as_object().at("chest_id") == chestId) return static_cast<int32_t>(info.as_object().at("open_count").to_number<int64_t>());
        return -1;
    }

    std::shared_ptr<ProductServiceRmt> service;
    std::vector<int32_t> opened;
};

TEST_F(ChestOpeningRulesTest, AFreeChestKeepsItsCoolDownAndDailyCountWhateverTheVideoFlag) {
    struct Case {
        const char* name;
        int32_t openCount, lastOpen;
        bool byRv, granted;
    };
    const std::vector<Case> cases = {
        {"never opened", 0, 0, true, true},
        {"cool-down running, by video", 1, kNowSec - 599, true, false},
        {"cool-down running, no video", 1, kNowSec - 10, false, false},
        {"cool-down just over", 1, kNowSec - 600, true, true},
        {"daily count spent, cool-down over", 3, kNowSec - 5000, true, false},
        {"daily count spent yesterday", 3, kNowSec - 86400, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord("chest_infos", "chest_id", 1, c.openCount, c.lastOpen);
        opened.clear();
        const size_t owned = ServerParts();
        product->OpenChest(1, c.byRv, 0);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(opened, c.granted ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        EXPECT_EQ(ServerParts(), owned + (c.granted ? 1 : 0));
        const bool yesterday = c.lastOpen / 86400 < kNowSec / 86400;
        EXPECT_EQ(ServerOpenCount(1), (yesterday ? 0 : c.openCount) + (c.granted ? 1 : 0));
    }
}

TEST_F(ChestOpeningRulesTest, APricedChestIsChargedDespiteTheVideoFlagAndOnlyItsRunDiscountLowersIt) {
    struct Case {
        bool byRv;
        int32_t inRow, paid;
    };
    // The run is the client's count, held to the two steps a result window can show.
    const std::vector<Case> cases = {{true, 0, 30}, {false, 1, 25}, {false, 2, 20}, {false, 9, 20}, {false, -3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inRow);
        const int32_t before = ServerDiamonds();
        product->OpenChest(2, c.byRv, c.inRow);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(before - ServerDiamonds(), c.paid);
    }
    // Paid openings are not free openings: they neither use up nor wait for the daily count.
    EXPECT_EQ(ServerOpenCount(2), 0);
    EXPECT_TRUE(LocalEqualsServer());
}

// Every chest the shop's offers open, as the server opens it: free chests once until their cool-down,
// key chests for one key each, priced chests for their price less the run's discount, ten chests ten draws.
TEST_F(ChestOpeningRulesTest, EachShopChestOpensByItsWayAndAgainOnlyWhenItsWayAllows) {
    std::vector<std::pair<int32_t, size_t>> draws;  // (chest, what it gave) of each opened event
    auto note = [&draws](int32_t id, size_t n) { draws.emplace_back(id, n); };
    proxy->onEquipChestOpened().AddListener([note](int32_t id, const std::vector<int32_t>& ids) { note(id, ids.size()); });
    proxy->onItemChestOpened().AddListener([note](int32_t id, const std::vector<QVConfig::ItemBundle>& b) { note(id, b.size()); });
    proxy->onFighterChestOpened().AddListener([note](int32_t id, const std::vector<QVConfig::ItemDropBundle>& b) { note(id, b.size()); });
    proxy->onGemChestOpened().AddListener([note](int32_t id, const std::vector<QVConfig::ItemDropBundle>& b) {
        size_t gems = 0;
        for (const auto& bundle : b) gems += static_cast<size_t>(bundle.gemCount);
        note(id, gems);
    });
    struct Case {
        int32_t chest;
        const char* key;    // the key it takes, or none
        int32_t inRow;      // the result window's run count
        int32_t diamonds;   // paid
        size_t got;         // draws shown
        int32_t record;     // the record its free opening counts on; 0: priced
        bool again;         // a second opening at once is granted
    };
    const std::vector<Case> cases = {
        {16, nullptr, 0, 0, 1, 16, false},
        {25, nullptr, 0, 0, 1, 25, false},
        {27, nullptr, 0, 0, 1, 17, false},  // the fighter offer reads the fighter resource chest's record
        {5, nullptr, 0, 900, 10, 0, true},
        {28, nullptr, 0, 450, 10, 0, true},
        {29, nullptr, 0, 200, 1, 0, true},
        {29, nullptr, 1, 180, 1, 0, true},
        {29, nullptr, 2, 160, 1, 0, true},
        {6, nullptr, 1, 45, 1, 0, true},
        {24, nullptr, 1, 90, 4, 0, true},
        {19, "item_chest_key_1", 0, 0, 1, 0, false},
        {20, "item_chest_key_2", 0, 0, 1, 0, false},
        {21, "item_chest_key_3", 0, 0, 1, 0, false},
        {22, "item_chest_key_4", 0, 0, 1, 0, false},
        {30, "item_chest_key_4", 0, 0, 1, 0, false},
        {26, "item_chest_key_5", 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chest " << c.chest << " in a row " << c.inRow);
        server.Update([](testsupport::ServerState& s) { s.players.at(kRmtPlayer).data["chest_infos"] = bj::array{}; });
        if (c.key) HoldItem(c.key, 1);
        draws.clear();
        const int32_t before = ServerDiamonds();
        product->OpenChest(c.chest, c.record != 0, c.inRow);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(draws, (std::vector<std::pair<int32_t, size_t>>{{c.chest, c.got}}));
        EXPECT_EQ(before - ServerDiamonds(), c.diamonds);
        if (c.key) EXPECT_EQ(ServerAir().airItemData.Item(c.key), 0);
        if (c.record != 0) {
            EXPECT_EQ(ServerOpenCount(c.record), 1);
            EXPECT_EQ(product->GetOpenChestRecord(c.record).openTime, kNowSec) << "the offer's record follows";
            if (c.record != c.chest) EXPECT_LE(ServerOpenCount(c.chest), 0);
        }
        EXPECT_TRUE(LocalEqualsServer());

        // At once again, the same way: free chests wait their cool-down and a spent key opens nothing.
        draws.clear();
        const int32_t between = ServerDiamonds();
        product->OpenChest(c.chest, c.record != 0, c.inRow);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(draws.size(), c.again ? 1u : 0u);
        EXPECT_EQ(between - ServerDiamonds(), c.again ? c.diamonds : 0);
    }
}

TEST_F(ChestOpeningRulesTest, OneGiftOpenedMakesEveryGiftWaitTheInterval) {
    struct Case {
        const char* name;
        int32_t lastOpenOfGift1;
        int32_t box;
        bool granted;
    };
    const std::vector<Case> cases = {
        {"another gift inside the interval", kNowSec - 299, 2, false},
        {"the same gift inside the interval", kNowSec - 1, 1, false},
        {"the interval over", kNowSec - 300, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord("daily_gift_infos", "box_id", 1, 1, c.lastOpenOfGift1);
        opened.clear();
        product->OpenDailyGiftBox(c.box, true);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(opened, c.granted ? std::vector<int32_t>{100 + c.box} : std::vector<int32_t>{});
    }
}

}  // namespace
}  // namespace modelstest
