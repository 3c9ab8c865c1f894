#pragma once

// The shop made from the program's template over the sample tables and real models, with the scripts,
// the hub's dialog and the ad host as doubles, and the ad plug-in's stand-in behind the real ad manager.
// The chest table is the test's own, with every chest the offers read, so each state can be set.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "config/BaseConfig.h"
#include "config/OpenChestConfig.h"
#include "config/StoreConfig.h"
#include "data/ModelsFixture.h"
#include "engine/core/Debug.h"
#include "engine/device/Permission.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"
#include "ui/screens/shop/ShopVC.h"

namespace shop_test {

// The hub as the shop reaches it: only the common dialog.
class DialogHub : public ILevelWindowHub {
public:
    struct Dialog {
        std::string content, title;
        std::function<void()> confirm, cancel;
        bool needCancel = false;
    };
    std::vector<Dialog> dialogs;

    void ShowDialogView(const std::string& content, const std::string& title, std::function<void()> confirm,
                        std::function<void()> cancel, bool needCancel, std::vector<QVConfig::ItemViewInfo>) override {
        dialogs.push_back({content, title, std::move(confirm), std::move(cancel), needCancel});
    }
    void CheckAndShowMaxItemWarning(std::function<void()> action) override { action(); }
    void ShowAchieveRewardView(const std::string&, const std::string&, int32_t) override {}
    void OpenDailyGiftView() override {}
    void OpenLuckyLotteryView() override {}
    void OpenSevenDaysLoginView(const std::string&, const std::string&) override {}
    void OpenDailyMissionView() override {}
    void ShowActivityView() override {}
    void ShowFighterPosterView() override {}
    void ShowRankingListView() override {}
    void EnterTugScene() override {}
    void OpenChatView() override {}
};

// The ad manager's wait panel and tips, unseen.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// Every chest the offers read. Keys cost one key item of their own type; the free chests have a ten-minute
// cool-down (the high one a day) and three opens a day.
inline constexpr const char* kChestTable = R"({"array": [
  {"id": 1, "dailyCount": 3, "openCD": 600, "itemConsumed": {"itemType": 14, "itemCount": 0}},
  {"id": 2, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 60}},
  {"id": 3, "dailyCount": 1, "openCD": 86400, "itemConsumed": {"itemType": 14, "itemCount": 0}},
  {"id": 4, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 100}},
  {"id": 5, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 900}},
  {"id": 6, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 50}},
  {"id": 7, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 200}},
  {"id": 16, "dailyCount": 2, "openCD": 600, "itemConsumed": {"itemType": 14, "itemCount": 0}},
  {"id": 17, "dailyCount": 2, "openCD": 600, "itemConsumed": {"itemType": 14, "itemCount": 0}},
  {"id": 18, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 450},
   "itemOriginalconsumption": {"itemType": 14, "itemCount": 500}},
  {"id": 19, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 22, "itemCount": 1}},
  {"id": 20, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 23, "itemCount": 1}},
  {"id": 21, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 24, "itemCount": 1}},
  {"id": 22, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 25, "itemCount": 1}},
  {"id": 24, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 14, "itemCount": 100}},
  {"id": 25, "dailyCount": 2, "openCD": 600, "itemConsumed": {"itemType": 14, "itemCount": 0}},
  {"id": 26, "dailyCount": -1, "openCD": -1, "itemConsumed": {"itemType": 27, "itemCount": 1}}
]})";

class ShopWindowTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        StartModels();
        AdManagerBase::Inst().Init();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        AAResources::Install();
        chests = std::make_shared<Veltrane::Data::OpenChestConfig>();
        chests->FromJson(kChestTable);
        product->chestConfig = chests;
        store = GameContext::Retrieve<Veltrane::Data::StoreConfig>();
        hubReg = std::make_unique<testsupport::ContextDouble<ILevelWindowHub>>(&hub);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        adHostReg = std::make_unique<testsupport::ContextDouble<IAdGameHost>>(&adHost);
    }

    void TearDown() override {
        if (vc != nullptr) engine::Object::DestroyImmediate(vc->gameObject());
        vc = nullptr;
        platform::ResetAdManager();
        Settings::Reset();
        adHostReg.reset();
        scriptsReg.reset();
        hubReg.reset();
        ModelsTest::TearDown();
    }

    std::shared_ptr<ShopViewProperties> Record() {
        auto r = std::make_shared<ShopViewProperties>();
        r->userData = activeProxy;
        r->openChestConfig = chests;
        r->storeConfig = store;
        r->baseConfig = GameContext::Retrieve<BaseConfig>();
        return r;
    }

    // Made from the program's template on first use, then shown with a fresh record, and one frame run.
    ShopVC* Open(Ombrel::UIFramework::ShowSource source = Ombrel::UIFramework::ShowSource::Normal) {
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("ShopView");
            EXPECT_NE(go, nullptr);
            vc = go != nullptr ? go->GetComponent<ShopVC>() : nullptr;
            EXPECT_NE(vc, nullptr);
            if (vc == nullptr) return nullptr;
            vc->SetScreenId("ShopView");
        }
        vc->SetShowSource(source);
        vc->Show(Record());
        Step();
        return vc;
    }
    void Hide() {
        vc->Hide(false);
        Step();
    }

    // The chest record: opens left today and the second of the last free open.
    void SetRecord(int32_t chestId, int32_t remainCount, int32_t openTime) {
        product->SetOpenChestRecord(chestId, remainCount, openTime, 0, false, 0, 0);
    }
    void HoldKeys(int32_t itemType, int32_t count) { common->SetItemCount(itemType, count); }

    // The channel requests so far, as "1008 chest 1 rv 1 n 0" or "1011 41".
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& [key, value] : scripts.products) {
            std::string line = std::to_string(key);
            if (const auto* m = std::any_cast<std::map<std::string, std::any>>(&value)) {
                line += " chest " + std::to_string(std::any_cast<int32_t>(m->at("chestId"))) + " rv " +
                        std::to_string(std::any_cast<bool>(m->at("byRv")) ? 1 : 0) + " n " +
                        std::to_string(std::any_cast<int32_t>(m->at("continuousCount")));
            } else if (const auto* id = std::any_cast<int32_t>(&value)) {
                line += " " + std::to_string(*id);
            }
            out.push_back(line);
        }
        return out;
    }

    // Whether an error line containing `part` was logged since the mark.
    bool LoggedError(const std::string& part) { return log().Contains(engine::LogType::Error, part); }

    std::shared_ptr<Veltrane::Data::OpenChestConfig> chests;
    std::shared_ptr<Veltrane::Data::StoreConfig> store;
    DialogHub hub;
    testsupport::FakeScreenScripts scripts;
    QuietAdHost adHost;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    std::unique_ptr<testsupport::ContextDouble<IAdGameHost>> adHostReg;
    ShopVC* vc = nullptr;
};

}  // namespace shop_test
