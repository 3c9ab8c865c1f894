/*
 * Drives the sample scripts' product controller with messages, as the game's windows would, and
 * checks the whole way round. A message goes over the dispatcher's channel to the Lua controller,
 * which calls the product service; the service sends a request to the reference server, and the
 * answer updates the player's data and may open a result window. The tests look at the recorded
 * requests, at the models, and at the Lua list Shown, which the window doubles fill. Each message
 * is stepped until idle before anything is checked.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "config/DailyGiftConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/ItemUtil.h"
#include "data/ProductServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"

namespace {

namespace bj = boost::json;
using QVLua::LuaClient;
using QVLua::LuaValue;

// The sample scripts' controller of the channel "ProductController" over the sample models in front of
// the reference game server. The result windows are doubles set up by the test: each constructor of a
// window record gives back its table marked with its kind, and the frame double notes each window it
// opens (then holding it open) and each Redisplay of an open one in `Shown`.
constexpr const char* kDoubles = R"(
Shown = {}
local open = {}
local Window = {}
Window.__index = Window
function Window:Redisplay(chest, got) table.insert(Shown, { id = self.id, redisplay = chest, got = got }) end
TestFrame = {}
function TestFrame:OpenWindow(id, record)
    table.insert(Shown, { id = id, record = record })
    open[id] = setmetatable({ id = id }, Window)
end
function TestFrame:GetWindow(id) return open[id] end
function CloseTestWindow(id) open[id] = nil end
for _, kind in ipairs({ "GetItemsProperties", "GetEquipProperties", "GetItemTenProperties", "GetEquipTenProperties" }) do
    _G[kind] = function(t) t.kind = kind return t end
end
ProductController.Frame = function() return TestFrame end
)";

class ProductControllerTest : public modelstest::RmtServiceTest {
protected:
    // The order is fixed by what each step needs: the service and the player's state come first,
    // then the script source, then Init, which asks for the scripts. The doubles run last because
    // they assign to ProductController, which exists only once the scripts have run.
    void SetUp() override {
        RmtServiceTest::SetUp();
        service = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, proxy, common, equip, fighter, gem, daily});
        ProductService::SetInstance(service);
        // The clock is set to a known second and the chest and gift records are emptied, so
        // cool-downs and daily counts start from nothing and tests can place their own times
        // relative to kNowSec.
        server.Update([](testsupport::ServerState& s) {
            s.info.timestamp = modelstest::kNowSec;
            s.players.at(kRmtPlayer).data["chest_infos"] = bj::array{};
            s.players.at(kRmtPlayer).data["daily_gift_infos"] = bj::array{};
        });
        QVLua::InstallScriptLibraries();
        scripts = lua_test::SampleScripts();
        // The lambda reads the member map through this, so it must be withdrawn before the fixture
        // is destroyed. An unknown key gives nullopt, which is distinct from a script with no
        // text.
        LuaClient::SetScriptSource([this](std::string_view key) -> std::optional<std::vector<uint8_t>> {
            auto it = scripts.find(std::string(key));
            if (it == scripts.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        });
        host = engine::GameObject::Create("LuaClient");
        host->AddComponent<LuaClient>();
        LuaClient::Instance()->Init();
        LuaClient::Env().DoString(kDoubles, "doubles");
    }
    // The client goes first, as it is the one that asks the script source for modules; then the
    // source that points at this object is cleared, and the locator is emptied so the next test
    // registers its models afresh.
    void TearDown() override {
        LuaClient::Dispose();
        LuaClient::SetScriptSource(nullptr);
        lua_test::ForgetScriptModels();
        service.reset();
        RmtServiceTest::TearDown();
    }

    // Steps until the answer has been handled, so callers can check results on the next line. The
    // ASSERT leaves only this helper: if it fails, the test body still continues, with the failure
    // recorded.
    void Send(int32_t key, std::any value) {
        MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController), key, std::move(value));
        ASSERT_TRUE(StepUntilIdle());
    }
    // The request is a map with text keys whose values are int32_t, bool and int32_t inside
    // std::any. The parameter types matter, since std::any keeps exactly the type it is given.
    void OpenChest(int32_t chestId, bool byRv = false, int32_t continuousCount = 0) {
        Send(QVMessage::ProductController::OpenChest,
             std::map<std::string, std::any>{{"chestId", std::any(chestId)},
                                             {"byRv", std::any(byRv)},
                                             {"continuousCount", std::any(continuousCount)}});
    }
    // A script expression as text ("nil" for nil).
    std::string Text(const std::string& expr) {
        // The conversion happens in Lua, so nil, numbers and texts all arrive as a string and can
        // be compared alike. "?" means that no string came back, which is different from "nil".
        auto r = LuaClient::Env().DoString("return tostring(" + expr + ")", "test");
        return !r.empty() && r.front().type() == LuaValue::Type::String ? r.front().string() : "?";
    }
    int32_t ShownCount() { return std::stoi(Text("#Shown")); }
    // Counts over everything the server has recorded in this test, not just since the last
    // message, so later checks compare with an earlier count or expect a running total.
    int32_t Requests(const std::string& opType) {
        int32_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == opType ? 1 : 0;
        return n;
    }
    // Replaces the whole chest list with this one record, so a record set earlier for another
    // chest is gone afterwards.
    void SetChestRecord(int32_t chestId, int32_t openCount, int32_t lastOpen) {
        server.Update([=](testsupport::ServerState& s) {
            s.players.at(kRmtPlayer).data["chest_infos"] = bj::array{
                bj::object{{"chest_id", chestId}, {"open_count", openCount}, {"last_open_time", lastOpen}}};
        });
    }

    std::shared_ptr<ProductServiceRmt> service;
    std::map<std::string, std::string> scripts;
    engine::GameObject* host = nullptr;
};

// The fighters tab's buy pieces (1016 with the fighter id): the exchange for the pieces the fighter's row
// asks goes to the server and the fighter joins the player's; an id the tables lack, or no id, sends nothing.
TEST_F(ProductControllerTest, BuyPiecesExchangesTheFighterForItsPieces) {
    Send(QVMessage::ProductController::ExchangeFighter, std::any(int32_t{99}));
    // Fighter 2 exists and is bought below, so what is refused here is the type: the id comes as
    // text instead of an integer.
    Send(QVMessage::ProductController::ExchangeFighter, std::any(std::string("2")));
    EXPECT_EQ(Requests("EXCHANGE_FIGHTER"), 0);
    // Taken before the purchase so the price shows as a difference. Item 102 holds the pieces for
    // fighter 2, and 50 of them are spent.
    const int32_t pieces = common->GetItemCount(102);
    Send(QVMessage::ProductController::ExchangeFighter, std::any(int32_t{2}));
    EXPECT_EQ(Requests("EXCHANGE_FIGHTER"), 1);
    EXPECT_EQ(LastBody("EXCHANGE_FIGHTER").at("fighter_id"), 2);
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(common->GetItemCount(102), pieces - 50);
    EXPECT_TRUE(LocalEqualsServer());
}

// Sends one opening for each shape of result and checks the window's id, the kind of record passed
// to it, the field that names the chest and the field that holds what was won.
TEST_F(ProductControllerTest, EachOpenedChestShowsInItsResultWindow) {
    struct Case {
        int32_t chest;
        std::string screen, kind, chestField, gotField;
    };
    const std::vector<Case> cases = {
        {1, "GetEquipView", "GetEquipProperties", "openChestType", "gotComp"},           // free, after a video
        {6, "GetItemsChestView", "GetItemsProperties", "openChestId", "itemViewInfo"},   // one item
        {18, "Get10ItemView", "GetItemTenProperties", "openChestId", "itemViewInfos"},   // ten items
        {7, "Get10ItemView", "GetItemTenProperties", "openChestId", "itemViewInfos"},    // two fighter draws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chest);
        // Closing the window is as important as clearing the list. Chests 18 and 7 share
        // Get10ItemView; if it stayed open, the second would be redisplayed and its entry would
        // have no record to check.
        LuaClient::Env().DoString("Shown = {} CloseTestWindow('" + c.screen + "')", "test");
        // Chest 1 is the only one here opened by way of the video, so the flag is derived from the
        // chest id.
        OpenChest(c.chest, c.chest == 1);
        EXPECT_EQ(LastBody("OPEN_BOX").at("chest_id"), c.chest);
        ASSERT_EQ(ShownCount(), 1);
        EXPECT_EQ(Text("Shown[1].id"), c.screen);
        EXPECT_EQ(Text("Shown[1].record.kind"), c.kind);
        EXPECT_EQ(Text("Shown[1].record." + c.chestField), std::to_string(c.chest));
        EXPECT_NE(Text("Shown[1].record." + c.gotField), "nil");
    }
    // The part shown is the one the player now owns; the ten draws list each draw.
    EXPECT_EQ(Text("#Shown[1].record.itemViewInfos"), "2");
}

// Each chest a shop offer opens (the button's key, free and diamond ways, and the ten offers), from the
// request to the window the answer opens.
TEST_F(ProductControllerTest, EveryShopOfferChestOpensItsResultWindow) {
    struct Case {
        int32_t chest;
        const char* key;  // held for the key chests
        bool byRv;
        std::string screen, chestField, gotField;
        int32_t shown;  // entries of a list window; 0 for a single one
    };
    // All cases share one player, and cool-downs and counts are recorded by chest. Each chest id
    // appears once, so no case is blocked by the opening of an earlier one; a repeated id could be
    // refused.
    const std::vector<Case> cases = {
        {1, nullptr, true, "GetEquipView", "openChestType", "gotComp", 0},
        {2, nullptr, false, "GetEquipView", "openChestType", "gotComp", 0},
        {19, "item_chest_key_1", false, "GetEquipView", "openChestType", "gotComp", 0},
        {3, nullptr, false, "GetEquipView", "openChestType", "gotComp", 0},
        {4, nullptr, false, "GetEquipView", "openChestType", "gotComp", 0},
        {20, "item_chest_key_2", false, "GetEquipView", "openChestType", "gotComp", 0},
        {5, nullptr, false, "GetEquipTenView", "openChestType", "gotComps", 10},
        {16, nullptr, true, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {6, nullptr, false, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {21, "item_chest_key_3", false, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {27, nullptr, true, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {29, nullptr, false, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {30, "item_chest_key_4", false, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {28, nullptr, false, "Get10ItemView", "openChestId", "itemViewInfos", 10},
        {25, nullptr, true, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
        {26, "item_chest_key_5", false, "GetItemsChestView", "openChestId", "itemViewInfo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chest);
        // Exactly one key is given, so the count of 0 checked at the end of the case shows that
        // the opening used it up.
        if (c.key) HoldItem(c.key, 1);
        LuaClient::Env().DoString("Shown = {} CloseTestWindow('" + c.screen + "')", "test");
        OpenChest(c.chest, c.byRv);
        EXPECT_EQ(LastBody("OPEN_BOX").at("chest_id"), c.chest);
        ASSERT_EQ(ShownCount(), 1);
        EXPECT_EQ(Text("Shown[1].id"), c.screen);
        EXPECT_EQ(Text("Shown[1].record." + c.chestField), std::to_string(c.chest));
        // For the ten offers the exact number of entries is checked, so nine or eleven would fail.
        // A single result has no length to compare, and it is enough that the field is set.
        if (c.shown > 0)
            EXPECT_EQ(Text("#Shown[1].record." + c.gotField), std::to_string(c.shown));
        else
            EXPECT_NE(Text("Shown[1].record." + c.gotField), "nil");
        if (c.key) EXPECT_EQ(common->GetItemCount(Veltrane::Data::ItemUtil::KeyToIntType(c.key)), 0) << "the key is spent";
    }
}

// Covers both ways to open again while the result window is still up: through the function that
// the equipment record carries, and through a second message for the item window.
TEST_F(ProductControllerTest, ARepeatShowsInTheOpenWindowAndTheWindowsReopenOpensAgain) {
    OpenChest(1, true);
    ASSERT_EQ(ShownCount(), 1);
    // The id arrives as text and is turned back into a number to find the part among the player's
    // own, so the window is shown to hold the very part that was granted and not just one of the
    // same kind.
    const std::string partId = Text("Shown[1].record.gotComp.id");
    EXPECT_NE(equip->GetOwnedEquipEntity(std::stoi(partId)), nullptr);
    EXPECT_EQ(Text("Shown[1].record.gotComp.compId"), std::to_string(equip->GetOwnedEquipEntity(std::stoi(partId))->compId));

    // The equipment window's again button calls the record's reopening: chest 2 at the next price.
    const int32_t diamonds = common->DiamondCount();
    // This runs Lua directly and not through Send, so the test has to step until idle itself
    // before the answer can be seen.
    LuaClient::Env().DoString("Shown[1].record.OpenChest(2, false, 1)", "test");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("OPEN_BOX").at("cont_open_count"), 1);
    EXPECT_EQ(diamonds - common->DiamondCount(), 25);
    // The window from the first opening was never closed, so the second entry comes from
    // Redisplay. It has the fields redisplay and got, and no record.
    ASSERT_EQ(ShownCount(), 2);
    EXPECT_EQ(Text("Shown[2].id"), "GetEquipView");
    EXPECT_EQ(Text("Shown[2].redisplay"), "2");
    EXPECT_NE(Text("Shown[2].got.id"), partId) << "the new part";

    // The item window's again button sends 1008 itself.
    OpenChest(6);
    // The first message for chest 6 finds no item window and opens one (entry 3); this one finds
    // it open and redisplays it (entry 4).
    OpenChest(6, false, 1);
    ASSERT_EQ(ShownCount(), 4);
    EXPECT_EQ(Text("Shown[3].id"), "GetItemsChestView");
    EXPECT_EQ(Text("Shown[4].id .. ' ' .. Shown[4].redisplay"), "GetItemsChestView 6");
    EXPECT_NE(Text("Shown[4].got"), "nil");
}

// Each case prepares a state in which the server says no, then checks that the request went out
// and that no window followed.
TEST_F(ProductControllerTest, ARefusedOpeningOpensNoWindow) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int32_t chest;
        bool byRv;
    };
    // The cases run in order on one player and leave their state behind. SetChestRecord for chest
    // 3 also removes the cool-down of chest 1, and the diamonds stay at 10 until they are reset
    // after the loop.
    const std::vector<Case> cases = {
        {"free chest cooling down", [&] { SetChestRecord(1, 1, modelstest::kNowSec - 10); }, 1, true},
        {"daily count spent", [&] { SetChestRecord(3, 1, 0); }, 3, false},
        {"diamonds short", [&] {
             server.Update([](testsupport::ServerState& s) {
                 s.players.at(kRmtPlayer).data["airItemData"].as_object()["item_diamond"] = 10;
             });
         }, 6, false},
        {"no such chest", [] {}, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Drops the refusal recorded by the case before, so each opening starts with an empty
        // history of failed requests.
        RemoteService::ClearFailedRequestHistory();
        LuaClient::Env().DoString("Shown = {}", "test");
        const int32_t sent = Requests("OPEN_BOX");
        OpenChest(c.chest, c.byRv);
        // The request is still sent, even for chest 99, so the refusal comes from the server and
        // not from a check in the script. Comparing with the earlier count is needed because
        // requests add up over the cases.
        EXPECT_EQ(Requests("OPEN_BOX"), sent + 1);
        EXPECT_EQ(ShownCount(), 0);
    }
    // Once allowed, the same chests show once each: a refusal leaves nothing behind.
    server.Update([](testsupport::ServerState& s) {
        // Clears the count and cool-down records; together with the refilled diamonds this undoes
        // all that the cases prepared. Chests 1 and 6 were both refused above, so anything still
        // waiting from then would appear as an extra entry beyond the two expected.
        s.players.at(kRmtPlayer).data["chest_infos"] = bj::array{};
        s.players.at(kRmtPlayer).data["airItemData"].as_object()["item_diamond"] = 5000;
    });
    OpenChest(1, true);
    OpenChest(6);
    ASSERT_EQ(ShownCount(), 2);
    EXPECT_EQ(Text("Shown[1].id .. ' ' .. Shown[2].id"), "GetEquipView GetItemsChestView");
}

TEST_F(ProductControllerTest, StoreItemsAndDailyGiftsGoToTheService) {
    const int32_t stars = common->StarCount();
    // Store item 41 is a star pack.
    Send(QVMessage::ProductController::PurchaseItem, std::any(int32_t{41}));
    EXPECT_EQ(LastBody("EXCHANGE_ITEMS").at("storeItemID"), 41);
    EXPECT_GT(common->StarCount(), stars);
    // The script keeps its own count by store item, and it has reached 1 once the exchange was
    // answered.
    EXPECT_EQ(Text("ProductController.exchanges[41]"), "1");

    Send(QVMessage::ProductController::PurchaseItem, std::any(int32_t{8}));
    // The total stays at the 1 from item 41, so id 8 took another path although it came with the
    // same message.
    EXPECT_EQ(Requests("EXCHANGE_ITEMS"), 1) << "the wheel's spin is not a store item";

    // The gift window sends the template itself, after the video.
    const DailyGiftConfig::GiftPtr gift = GameContext::Retrieve<DailyGiftConfig>()->GetGiftTemplate(2);
    ASSERT_TRUE(gift);
    // The pointer is dereferenced, so the message carries the template as a value and not as a
    // shared pointer.
    Send(QVMessage::ProductController::OpenDailyGiftBox, std::any(*gift));
    EXPECT_EQ(LastBody("OPEN_DAILY_BOX").at("box_id"), 2);
    EXPECT_EQ(LastBody("OPEN_DAILY_BOX").at("open_by_rv"), 1);
    EXPECT_EQ(product->GetDailyGiftOpenCount(2), 1);
    EXPECT_EQ(Text("ProductController.gifts[2]"), "1");
    // Inside the shared cool-down the server refuses the next gift: nothing counted.
    Send(QVMessage::ProductController::OpenDailyGiftBox, std::any(*GameContext::Retrieve<DailyGiftConfig>()->GetGiftTemplate(1)));
    // Gift 1 was never opened itself; it is refused because gift 2 was opened just before. The
    // script's entry is nil and not 0, so the refused attempt did not even create a count.
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 0);
    EXPECT_EQ(Text("ProductController.gifts[1]"), "nil");
    // Neither store items nor gifts use the chest result windows, so the list is still empty after
    // all four messages.
    EXPECT_EQ(ShownCount(), 0);
}

TEST_F(ProductControllerTest, TheWheelsSpinIsDrawnByTheServerAndAnsweredThroughTheProxysEvents) {
    // The server's lottery records are emptied while the local model is given one for chest 8 with
    // 5 spins left, so the 4 found later shows that one spin was taken.
    server.Update([](testsupport::ServerState& s) { s.players.at(kRmtPlayer).data["lucky_lottery_infos"] = bj::array{}; });
    product->SetLuckyLotteryRecord(8, 5, 0, false);
    std::vector<int32_t> prizes;
    int32_t infos = 0;
    // Keeps the chance id of each prize, so the number of entries is also the number of spins that
    // were answered with a prize.
    proxy->onLuckyLotteryRewardEvent().AddListener(
        [&](int32_t chest, int32_t chance, const std::vector<QVConfig::ItemBundle>& got) {
            EXPECT_EQ(chest, 8);
            EXPECT_EQ(got.size(), 1u);
            prizes.push_back(chance);
        });
    proxy->onLuckyLotteryInfosChanged().AddListener([&] { ++infos; });

    Send(QVMessage::ProductController::PurchaseItem, std::any(int32_t{8}));
    EXPECT_EQ(LastBody("GET_LUCKY_LOTTERY").at("chest_id"), 8);
    // An assert and not an expectation, because the next line reads the first prize.
    ASSERT_EQ(prizes.size(), 1u);
    // The id drawn is looked up in the chance table and must belong to chest 8, which holds
    // whichever prize the server draws.
    const auto row = GameContext::Retrieve<Veltrane::Data::OpenChestChanceConfig>()->GetOpenChestChanceDef(prizes[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->chestID, 8);
    EXPECT_GE(infos, 1);
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, 4);
    EXPECT_FALSE(product->HaveCanGetLuckyLottery(8)) << "cooling down";
    EXPECT_EQ(Requests("EXCHANGE_ITEMS"), 0);

    // Within the cool-down the server refuses the next spin: no prize, the record as it was.
    Send(QVMessage::ProductController::PurchaseItem, std::any(int32_t{8}));
    // The second spin does reach the server, hence 2 requests, but the prize list and the 4
    // remaining spins stay as they were after the first.
    EXPECT_EQ(Requests("GET_LUCKY_LOTTERY"), 2);
    EXPECT_EQ(prizes.size(), 1u);
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, 4);
}

TEST_F(ProductControllerTest, TheTickIsRelayedAsTheFourCountDowns) {
    std::vector<int32_t> heard;
    // The delegates are kept because RemoveListener1 is given the same ones again at the end.
    std::vector<MessageDispatcher::DelBroadcastDelivery1> listeners;
    for (int32_t id : {QVMessage::ProductController::OnDailyGiftCDUpdate, QVMessage::ProductController::OnChestCDUpdate,
                       QVMessage::ProductController::OnLuckyLotteryCDUpdate,
                       QVMessage::ProductController::OnAdsCardDurationUpdate}) {
        // All four listeners write to one list, so it shows how many broadcasts arrived in total
        // and with what value.
        listeners.push_back(MessageDispatcher::DelBroadcastDelivery1::FromLambda(
            &heard, [&heard](TransArg a) { heard.push_back(a.intVal); }));
        MessageDispatcher::AddListener1(id, listeners.back());
    }
    Send(QVMessage::ProductController::OnTick, std::any(int32_t{1234}));
    // Exactly four values means each broadcast was heard once; a tick relayed twice or left out
    // would change the length.
    EXPECT_EQ(heard, (std::vector<int32_t>{1234, 1234, 1234, 1234}));
    // The listeners refer to local variables, so they must be removed before the test returns. The
    // index follows the ids, so this list has to keep the same order as the one used for adding.
    int32_t i = 0;
    for (int32_t id : {QVMessage::ProductController::OnDailyGiftCDUpdate, QVMessage::ProductController::OnChestCDUpdate,
                       QVMessage::ProductController::OnLuckyLotteryCDUpdate,
                       QVMessage::ProductController::OnAdsCardDurationUpdate})
        MessageDispatcher::RemoveListener1(id, listeners[i++]);
}

}  // namespace
