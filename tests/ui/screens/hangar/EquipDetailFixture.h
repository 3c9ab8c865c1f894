#pragma once

// The equipment detail window made from the program's template over the sample tables and real models,
// with the hub, the tutorial guide, the scripts and the suit tables as doubles. What the window asked of
// the hub and of the equipment service is recorded in order.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "config/ConfigSeams.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"
#include "data/IEquipSuitModel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/hangar/EquipDetailVC.h"
#include "ui/screens/hangar/HangarScreenTypes.h"
#include "ui/screens/hangar/TitanSuitGroup.h"

namespace hangartest {

// The hub as the window reaches it: tips (HubRecorder) and the common dialog, whose last confirm a test
// may press.
class DetailHubDouble : public testsupport::HubRecorder, public ILevelWindowHub {
public:
    std::string dialogTitle;
    std::function<void()> dialogConfirm;
    std::vector<QVConfig::ItemViewInfo> dialogCells;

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
    void ShowDialogView(const std::string& content, const std::string& title, std::function<void()> confirm,
                        std::function<void()> cancel, bool needCancel,
                        std::vector<QVConfig::ItemViewInfo> cells) override {
        calls.push_back("dialog '" + content + "' " + title + (cancel ? " cancel-action" : "") +
                        (needCancel ? " with-cancel" : ""));
        dialogTitle = title;
        dialogConfirm = std::move(confirm);
        dialogCells = std::move(cells);
    }
};

// The tutorial pointer: each show and hide is a line.
class DetailGuideDouble : public IGuideManager {
public:
    std::vector<std::string> calls;
    std::vector<engine::Vector3> shownAt;
    DetailGuideDouble() {
        show_.AddListener([this](engine::Vector3 at, engine::Vector3) {
            calls.push_back("show");
            shownAt.push_back(at);
        });
        hide_.AddListener([this] { calls.push_back("hide"); });
    }
    void ShowGuideView() override {}
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return check_; }
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return show_; }
    engine::Event<>& HideGuide() override { return hide_; }

private:
    Veltrane::BattleCore::CheckGuide check_;
    Veltrane::BattleCore::ShowGuideEvent show_;
    engine::Event<> hide_;
};

// The equipment service: what the model forwards, as lines.
class DetailEquipService : public EquipService {
public:
    std::vector<std::string> calls;
    static std::string Ids(const std::vector<int32_t>& ids) {
        std::string s;
        for (int32_t id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
        return s;
    }
    void UpgradeEquipComp(int32_t id, bool inGuide, bool toTop) override {
        calls.push_back("upgrade " + std::to_string(id) + (inGuide ? " in-guide" : "") + (toTop ? " to-top" : ""));
    }
    void DecomposeEquipComp(const std::vector<int32_t>& ids) override { calls.push_back("decompose " + Ids(ids)); }
    void RollbackGradeEquipComp(const std::vector<int32_t>& ids) override { calls.push_back("restore " + Ids(ids)); }
    void UseEquip(bool use, int32_t placeId, int32_t id) override {
        calls.push_back(std::string(use ? "equip " : "take off ") + std::to_string(id) + " at " + std::to_string(placeId));
    }
};

// One suit over the sample's main gun, assistant gun, missile and drone 401, with its three- and
// five-piece skills of the sample's fighter skills.
class SuitTablesDouble : public IEquipSuitConfig, public IEquipSuitModel {
public:
    int32_t usedPieces = 0;
    SuitPtr suit = [] {
        auto def = std::make_shared<UnitData::EquipSuitDef>();
        def->id = 1;
        def->nameKey = "suit_name_1";
        def->suit3 = 9101;
        def->suit5 = 9102;
        return def;
    }();
    SuitPtr GetSuit(int32_t id) const override { return id == 1 ? suit : nullptr; }
    SuitPtr GetBelongedSuitByFighter(int32_t fighterId) const override { return fighterId == 1 ? suit : nullptr; }
    SuitPtr GetBelongedSuitByEquipComp(int32_t compId) const override {
        return compId == 101 || compId == 201 || compId == 301 || compId == 401 ? suit : nullptr;
    }
    int32_t GetBelongedSuit(int32_t, const std::vector<int32_t>&, int32_t) const override { return 0; }
    int32_t GetUsedSuitCompCount(int32_t suitId) override { return suitId == 1 ? usedPieces : 0; }
};

// The doubles and the window, for a fixture that has its models running.
struct DetailRig {
    DetailHubDouble hub;
    DetailGuideDouble guide;
    testsupport::FakeScreenScripts scripts;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<ILevelWindowHub>> lobbyReg;
    std::unique_ptr<testsupport::ContextDouble<IGuideManager>> guideReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    EquipDetailVC* vc = nullptr;
    engine::GameObject* root = nullptr;  // a canvas with a pointer raycaster, as the frame's layers are
    std::function<void(int)> step;       // the fixture's frames
    std::vector<std::string> closes;  // each close request of the window
    std::vector<std::string> panel;   // the opener's two requests

    // The types the template names and the doubles; before the models start.
    void Install() {
        Settings::Set(platform::EventLog::FileSetting.name, "");
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        Kestrum::UI::InstallListTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        AAResources::Install();
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        lobbyReg = std::make_unique<testsupport::ContextDouble<ILevelWindowHub>>(&hub);
        guideReg = std::make_unique<testsupport::ContextDouble<IGuideManager>>(&guide);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
    }

    void Remove() {
        if (vc != nullptr) engine::Object::DestroyImmediate(vc->gameObject());
        vc = nullptr;
        if (root != nullptr) engine::Object::DestroyImmediate(root);
        root = nullptr;
        scriptsReg.reset();
        guideReg.reset();
        lobbyReg.reset();
        hubReg.reset();
    }

    std::shared_ptr<EquipDetailProperties> Record(int32_t entityId) {
        auto r = std::make_shared<EquipDetailProperties>();
        r->compEntityId = entityId;
        r->WaitChangeEquip = [this](const QVConfig::EquipData::CompEntity& part) {
            panel.push_back("choose place for " + std::to_string(part.id));
        };
        r->ScrollToTop = [this] { panel.push_back("scroll to top"); };
        return r;
    }

    // Made from the program's template on first use, then shown with a fresh record.
    EquipDetailVC* Show(std::shared_ptr<EquipDetailProperties> record) {
        if (root == nullptr) {
            root = engine::GameObject::Create("UIRoot");
            root->AddComponent<engine::RectTransform>();
            root->AddComponent<engine::Canvas>();
            root->AddComponent<engine::GraphicRaycaster>();
            if (engine::EventSystem::current() == nullptr)
                engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        }
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("EquipDetailView");
            EXPECT_NE(go, nullptr);
            if (go != nullptr) {
                go->SetName("EquipDetailView");
                go->transform()->SetParent(root->transform(), false);
            }
            vc = go != nullptr ? go->GetComponent<EquipDetailVC>() : nullptr;
            EXPECT_NE(vc, nullptr);
            if (vc == nullptr) return nullptr;
            vc->SetScreenId("EquipDetailView");
            vc->CloseRequest().AddListener([this](auto*) { closes.push_back("close"); });
        }
        vc->Show(record);
        return vc;
    }

    // The text of a control under the window, by path.
    std::string TextAt(const std::string& path) const {
        engine::Transform* t = vc->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        auto* text = t != nullptr ? t->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string();
    }
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = vc->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // A tap at the control's centre by the path the screen dump shows, then the frames it takes to land.
    void Press(const std::string& path) const {
        ASSERT_NE(root, nullptr);
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*root, "EquipDetailView/" + path);
        ASSERT_TRUE(result.accepted) << result.message;
        if (step) step(2);
    }
};

}  // namespace hangartest
