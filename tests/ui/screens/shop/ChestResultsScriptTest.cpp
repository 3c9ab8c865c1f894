/*
 * Checks that Lua scripts can open the chest result windows, update them and receive their repeat
 * requests. The fixture builds a script host with a minimal main script and registers a small
 * chest price table where the windows look for it. Each test runs Lua chunks that reach the frame
 * through the UI manager, then inspects the same windows from C++. Changes therefore go in through
 * the scripts and are read back from the window's properties, its texts or the recorded script
 * products.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/OpenChestConfig.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/shop/ChestResults.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// The result windows as the scripts open and update them, over a script host of its own.
class ChestResultsScriptTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallShopScreenTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        // Scripts get their frame from this manager through GetFrame, so it has to point at the
        // harness's frame before the first chunk runs.
        front->uiFrame = frame;
        // What the windows take from the game context when the scripts leave it out.
        auto chests = std::make_shared<Veltrane::Data::OpenChestConfig>();
        // Two chests with different prices make it visible which row a window used: 100 less 10
        // for a repeat of chest 4, and 60 less 5 for a repeat of chest 6.
        chests->FromJson(R"({"array": [
            {"id": 4, "itemConsumed": {"itemType": 14, "itemCount": 100},
             "contOpenItemDiscount": {"itemType": 14, "itemCount": 10}},
            {"id": 6, "itemConsumed": {"itemType": 14, "itemCount": 60},
             "contOpenItemDiscount": {"itemType": 14, "itemCount": 5}}]})");
        registeredChests =
            std::make_unique<testsupport::ContextDouble<Veltrane::Data::OpenChestConfig>>(chests.get());
        // The registration above holds only a raw pointer, so this member keeps the table alive
        // until TearDown has withdrawn it.
        chests_ = chests;
        QVLua::InstallScriptLibraries();
        // Serves a single script with an empty Main and reports every other key as not found, so
        // the tests do not depend on the game's script files. It is installed before Init so that
        // the client has it from the start.
        QVLua::LuaClient::SetScriptSource([](std::string_view key) -> std::optional<std::vector<uint8_t>> {
            if (key != "LuaScripts/Main") return std::nullopt;
            const std::string main = "function Main() end";
            return std::vector<uint8_t>(main.begin(), main.end());
        });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    void TearDown() override {
        // The client goes before its script source and the price table, so nothing it could still
        // use is withdrawn while it exists.
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        registeredChests.reset();
        ScreenHarness::TearDown();
    }
    std::vector<QVLua::LuaValue> Run(const std::string& chunk) {
        // Puts a local named frame in front of every chunk. Locals end with their chunk, so a
        // later Run has to fetch its window again.
        auto r = QVLua::LuaClient::Env().DoString(
            "local frame = Veltrane.UIManager.main():GetFrame()\n" + chunk, "test");
        // Lets a frame pass before returning, so that callers see the windows after the script's
        // change has been processed.
        Step();
        return r;
    }

    Veltrane::UIManager* front = nullptr;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chests_;
    std::unique_ptr<testsupport::ContextDouble<Veltrane::Data::OpenChestConfig>> registeredChests;
};

TEST_F(ChestResultsScriptTest, TheScriptsOpenTheChestWindowAndRedisplayItsRepeat) {
    Run(R"(
        frame:OpenWindow("GetItemsChestView", GetItemsProperties({
            openChestId = OpenChestId.FreeEquipModule, itemViewInfo = ItemViewInfo({ id = 1003, count = 5 }) }))
    )");
    auto* window = Window<GetItemsChestView>("GetItemsChestView");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Properties()->itemViewInfo.count, 5);
    EXPECT_EQ(window->repeat().continuousLotteryCount, 0);
    // No repeat has been made yet, so the full price of chest 6 is shown.
    EXPECT_EQ(window->parts.plainPriceText->text(), "60");

    // Redisplay updates the window that is already open, which is why the C++ pointer from above
    // remains usable. It counts one repeat, and the price falls from 60 to 60 - 5 = 55.
    auto r = Run(R"(
        local w = frame:GetWindow("GetItemsChestView")
        w:Redisplay(OpenChestId.FreeEquipModule, ItemViewInfo({ id = 1001, count = 7 }))
        return frame:GetWindow("GetEquipView") == nil
    )");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].boolean());
    EXPECT_EQ(window->repeat().continuousLotteryCount, 1);
    EXPECT_EQ(window->Properties()->itemViewInfo.id, 1001);
    EXPECT_EQ(window->parts.plainPriceText->text(), "55");

    // A closed window is no longer there to update.
    frame->CloseWindow("GetItemsChestView");
    Step();
    r = Run(R"(return frame:GetWindow("GetItemsChestView") == nil)");
    EXPECT_TRUE(r[0].boolean());
}

TEST_F(ChestResultsScriptTest, TheEquipmentWindowTakesAPartAndSendsItsRepeatToTheScripts) {
    Run(R"(
        frame:OpenWindow("GetEquipView", GetEquipProperties({
            openChestType = OpenChestId.FreeHighEquip, gotComp = EquipData.CompEntity({ id = 7, compId = 101, lv = 2 }) }))
    )");
    auto* window = Window<GetEquipVC>("GetEquipView");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Properties()->gotComp.lv, 2);
    // Pressed once before the update and once after it, so two products are recorded and the
    // second must carry the new count.
    window->parts.againBtn->onClick().Invoke();
    // This time the part is a plain Lua table and not a CompEntity; Redisplay accepts both forms.
    Run(R"(
        frame:GetWindow("GetEquipView"):Redisplay(OpenChestId.FreeHighEquip, { id = 8, compId = 201 })
    )");
    EXPECT_EQ(window->Properties()->gotComp.id, 8);
    EXPECT_EQ(window->repeat().continuousLotteryCount, 1);
    window->parts.againBtn->onClick().Invoke();
    ASSERT_EQ(scripts.products.size(), 2u);
    // The payload is a map of std::any values. any_cast needs the exact stored type, so a number
    // stored as anything but int32_t would throw here.
    const auto& second = std::any_cast<const std::map<std::string, std::any>&>(scripts.products[1].second);
    EXPECT_EQ(scripts.products[1].first, 1008);
    EXPECT_EQ(std::any_cast<int32_t>(second.at("chestId")), 4);
    EXPECT_EQ(std::any_cast<int32_t>(second.at("continuousCount")), 1);

    // The call goes by the window's own type: another window refuses it.
    auto r = Run(R"(
        frame:OpenWindow("GetEquipTenView", GetEquipTenProperties({
            gotComps = { EquipData.CompEntity({ id = 1, compId = 101 }), EquipData.CompEntity({ id = 2, compId = 201 }) } }))
        local ok, err = pcall(function() frame:GetWindow("GetEquipTenView"):Redisplay(3, { id = 9 }) end)
        return ok, tostring(err)
    )");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].boolean());
    EXPECT_NE(r[1].string().find("no chest result window"), std::string::npos) << r[1].string();
    auto* ten = Window<GetEquipTenVC>("GetEquipTenView");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->Properties()->gotComps.size(), 2u);
}

TEST_F(ChestResultsScriptTest, TheTenDrawOpensWithTheScriptsList) {
    Run(R"(
        frame:OpenWindow("Get10ItemView", GetItemTenProperties({
            openChestId = OpenChestId.DiamondMixBox10,
            itemViewInfos = { ItemViewInfo({ id = 1001 }), ItemViewInfo({ id = 1003 }) } }))
    )");
    auto* window = Window<GetItemTenVC>("Get10ItemView");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->listView->ItemCount(), 2);
    // The script passed only the chest and the items, so baseConfig was filled in on the way to
    // the window.
    EXPECT_TRUE(window->Properties()->baseConfig != nullptr);
}

}  // namespace
