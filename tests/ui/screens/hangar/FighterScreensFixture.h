/*
 * Builds the data services, the context registrations and the UI frame afresh for each test, then
 * gives it helpers to open a screen, press a control and read what shows. A test seeds a player,
 * calls ShowPanel, acts through Press or the panel's own methods, and checks the list rows, the
 * screen dump or the lines the hub recorded. ShowPanel has to run before ListedIds, because it
 * sets the panel pointer both share. TearDown takes the registrations and the service instances
 * away before the base class ends its own setup.
 */
#pragma once

// The fighter screens of the program's own frame over the sample tables and the real models, in front of
// the reference game server: the fighters tab made from its template inside the hangar window, the upgrade
// and show windows from their screen ids. The hub (its openers, preview and preview battle) and the scripts
// are doubles; the fighter service is the real one, so a request goes out and its answer comes back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "config/ItemViewInfo.h"
#include "data/DomainServices.h"
#include "data/FighterServiceRmt.h"
#include "data/ProductServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "support/ScreenHarness.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/FighterView.h"
#include "ui/screens/hangar/FighterDetailVC.h"
#include "ui/screens/hangar/FighterSelectPanel.h"
#include "ui/screens/hangar/FighterShowVC.h"
#include "ui/screens/hangar/HangarScreenTypes.h"

namespace hangartest {

// The hub as the fighter screens reach it: each opener is a line; the reset dialog's confirm is kept for
// the test to press; the preview battle is the test's.
class FighterHubDouble : public testsupport::HubRecorder, public IFighterPanelHub, public ILevelWindowHub {
public:
    std::function<void()> resetConfirm;
    // Null unless a test sets it; fighterShow() hands it out as it stands, and the double does not
    // own it.
    FighterShowController* show = nullptr;

    PreviewGenerator* fighterPreview() override { return nullptr; }
    FighterShowController* fighterShow() override { return show; }
    void HandleFighterUpgradeBtnClick(int32_t fid) override {
        calls.push_back("upgrade window " + std::to_string(fid));
    }
    void OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& entity,
                                std::function<void()> confirm) override {
        // A null entity, or one without a definition, is recorded as id 0 instead of being
        // dereferenced, so "reset dialog 1" also proves that a real fighter was passed.
        calls.push_back("reset dialog " + std::to_string(entity && entity->def ? entity->def->id : 0));
        // A second dialog replaces the confirm of the first. Nothing is run here: the reset goes
        // on when the test calls resetConfirm.
        resetConfirm = std::move(confirm);
    }
    // Runs the action at once with no warning in between, so whatever the caller put behind this
    // check happens within the same call.
    void CheckAndShowMaxItemWarning(std::function<void()> action) override { action(); }
    void ShowAchieveRewardView(const std::string&, const std::string&, int32_t) override {}
    void OpenDailyGiftView() override {}
    void OpenLuckyLotteryView() override {}
    void OpenSevenDaysLoginView(const std::string&, const std::string&) override {}
    void OpenDailyMissionView() override { calls.push_back("daily missions"); }
    void ShowActivityView() override {}
    void ShowFighterPosterView() override {}
    void ShowRankingListView() override {}
    void EnterTugScene() override {}
    void OpenChatView() override {}
    void ShowDialogView(const std::string&, const std::string&, std::function<void()>, std::function<void()>,
                        bool, std::vector<QVConfig::ItemViewInfo>) override {}
};

class FighterScreensTest : public modelstest::RmtServiceTest {
protected:
    static constexpr const char* kPanel = "FighterView/FighterSelectPanel/";

    // The order matters: the base class comes first because the services take its models, and the
    // hub and script doubles are registered before the frame is created, so that screens can find
    // them from their first use. An ASSERT that fails here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        RmtServiceTest::SetUp();
        Settings::Set(platform::EventLog::FileSetting.name, "");
        service = std::make_shared<FighterServiceRmt>(fighter, proxy, common);
        FighterService::SetInstance(service);
        products = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, proxy, common, equip, fighter, gem, daily});
        ProductService::SetInstance(products);
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        Kestrum::UI::InstallListTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        AAResources::Install();
        // One hub object stands behind three interfaces, so calls made through any of them end up
        // in the same `calls` list, in the order they were made.
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        fighterHubReg = std::make_unique<testsupport::ContextDouble<IFighterPanelHub>>(&hub);
        lobbyReg = std::make_unique<testsupport::ContextDouble<ILevelWindowHub>>(&hub);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings =
            engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
    }
    // Registrations go in the reverse of the order they were made. The static service instances
    // are cleared before the fixture drops its own pointers, so no service over this test's models
    // is left for the next one. Resetting a pointer that SetUp never reached does nothing.
    void TearDown() override {
        scriptsReg.reset();
        lobbyReg.reset();
        fighterHubReg.reset();
        hubReg.reset();
        FighterService::SetInstance(nullptr);
        ProductService::SetInstance(nullptr);
        service.reset();
        products.reset();
        RmtServiceTest::TearDown();
        Settings::Reset();
    }

    // A player whose fighter 1 is in use at `level` and `star` with the pieces and stars given.
    static std::string Player(int32_t level, int32_t star, int32_t pieces1, int32_t pieces2,
                              int32_t stars = 100000, const std::string& moreFighters = "") {
        // `moreFighters` is pasted straight after fighter 1's closing brace, so it must start with
        // a comma and hold whole records; the default empty text leaves fighter 1 alone in the
        // array. Player(2, 7, 0, 12) gives fighter 1 at level 2 and star 7, no pieces of fighter
        // 1, 12 of fighter 2 and 100000 stars.
        return R"({"airItemData": {"item_star": )" + std::to_string(stars) + R"(, "item_fighter_piece1": )" +
               std::to_string(pieces1) + R"(, "item_fighter_piece2": )" + std::to_string(pieces2) + R"(},
                  "airCoreData": {"curr_level": 5, "fighter_id": 1,
                                  "fighter_records": [{"id": 1, "level": )" +
               std::to_string(level) + R"(, "star": )" + std::to_string(star) +
               R"(, "star_progress": 0.0, "energy": 0, "next_energy_recover_time": 0})" + moreFighters +
               "]}}";
    }

    // The hangar window opened on first use and its fighter tab chosen, then the tab shown again.
    FighterSelectPanel* ShowPanel() {
        // The window is opened once per test and the panel kept. Later calls just activate the
        // panel and run OnShow again, which is how a test that seeds new data in a loop gets it
        // drawn.
        if (panel == nullptr) {
            frame->OpenWindow("FighterView", std::make_shared<FighterViewProperties>());
            Step();
            auto* host = dynamic_cast<FighterView*>(frame->WindowLayer()->Find("FighterView"));
            // EXPECT with an explicit return, because ASSERT cannot be used in a function that
            // returns a value. Callers get null on failure.
            EXPECT_NE(host, nullptr);
            if (host == nullptr) return nullptr;
            host->OnToggleChanged(FighterView::Fighters);
            panel = host->fighterSelectPanel();
            EXPECT_NE(panel, nullptr);
            if (panel == nullptr) return nullptr;
        }
        panel->gameObject()->SetActive(true);
        panel->OnShow(proxy);
        Step(2);
        return panel;
    }

    // Returns null when no such window is found or it has another type, so the caller has to check
    // the result.
    FighterDetailVC* ShowDetail(int32_t fighterId) {
        auto props = std::make_shared<FighterDetailProperties>();
        props->fighterId = fighterId;
        frame->OpenWindow("FighterDetailView", props);
        Step(2);
        return dynamic_cast<FighterDetailVC*>(frame->WindowLayer()->Find("FighterDetailView"));
    }

    // A tap at the control's centre by the path the screen dump shows, then the frames it takes to land.
    void Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(result.accepted) << path << ": " << result.message;
        Step(3);
    }
    // Whether the dump lists the control at `path` as showing.
    bool Listed(const std::string& path) const {
        // The first control with this path decides. False means either hidden or not in the dump
        // at all, so a mistyped path would satisfy an EXPECT_FALSE.
        for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame))
            for (const auto& c : screen.controls)
                if (c.path == path) return c.active;
        return false;
    }

    // The fighter ids of the list, top first.
    std::vector<int32_t> ListedIds() const {
        std::vector<int32_t> ids;
        Kestrum::UI::UIListView* list = panel->m_FighterListView.get();
        // Positions in the result are the list's own item indexes, so an id found at position 2
        // can be clicked through GetItem(2).
        for (int32_t i = 0; i < list->ItemCount(); ++i)
            ids.push_back(list->GetItem(i)->CustomObjectAs<QVConfig::ItemViewInfo>().id);
        return ids;
    }

    // Looks at the whole parent chain: an object switched on under an inactive parent counts as
    // not shown, and so does null.
    static bool Shown(const engine::Component* c) {
        return c != nullptr && c->gameObject()->activeInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Ptr<T>& p) {
        return Shown(static_cast<const engine::Component*>(p.get()));
    }
    // A GameObject is not a Component, so the template's cast would not compile for it; as a
    // non-template, this overload wins for that pointer type.
    static bool Shown(const engine::Ptr<engine::GameObject>& p) { return p && p->activeInHierarchy(); }

    std::shared_ptr<FighterServiceRmt> service;
    std::shared_ptr<ProductServiceRmt> products;
    // The hub and the scripts are declared before the registrations that point to them. Members
    // are destroyed in reverse order, so the doubles outlive those registrations even if TearDown
    // did not reset them.
    FighterHubDouble hub;
    testsupport::FakeScreenScripts scripts;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IFighterPanelHub>> fighterHubReg;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> lobbyReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    // Null until ShowPanel succeeds; like `front` and `frame` it is a plain pointer that the
    // fixture never deletes.
    FighterSelectPanel* panel = nullptr;
};

}  // namespace hangartest
