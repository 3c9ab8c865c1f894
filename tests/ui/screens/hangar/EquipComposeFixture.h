#pragma once

// The equipment compose window in the program's own frame over the sample tables and the real models; the
// hub and the scripts are doubles, the equipment service records what the model forwards, and the quick
// upgrade's proposal window (built elsewhere) is a recorder registered under its screen id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "config/EquipConfig.h"
#include "data/DomainServices.h"
#include "data/ModelsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/EquipComposeItems.h"
#include "ui/screens/hangar/EquipComposeVC.h"
#include "ui/screens/hangar/HangarScreenTypes.h"

namespace hangartest {

// The quick upgrade's proposal window as the compose window opens it: it keeps the record it got.
class QuickUpgradeGradeRecorder : public Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeProperties> {
    ENGINE_COMPONENT_DECLARED(QuickUpgradeGradeRecorder)
    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeRecorder,
                         (Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeProperties>), (), (), ())
};

// The requests the equipment model forwards, as lines.
class ComposeEquipService : public EquipService {
public:
    std::vector<std::string> calls;
    static std::string Ids(const std::vector<int32_t>& ids) {
        std::string s;
        for (int32_t id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
        return s;
    }
    void UpgradeGradeEquipComp(const std::vector<int32_t>& ids, const std::vector<PrstData::PieceRecord>& mats) override {
        std::string line = "grade " + Ids(ids);
        for (const auto& m : mats)
            line += " mat " + std::to_string(m.pieceType) + ":" + std::to_string(m.id) + "x" + std::to_string(m.count);
        calls.push_back(line);
    }
    void QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& upgrades) override {
        std::string line = "quick";
        for (const auto& u : upgrades) line += " [" + Ids(u.equip_ids) + "]";
        calls.push_back(line);
    }
    void ChangeEquip(int32_t main, int32_t assistant, bool isFree) override {
        calls.push_back("transfer " + std::to_string(main) + " " + std::to_string(assistant) + (isFree ? " free" : " paid"));
    }
    void GetChangeEquipNum() override { calls.push_back("transfer count"); }
};

class EquipComposeTest : public modelstest::ModelsTest {
protected:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using ItemViewInfo = QVConfig::ItemViewInfo;
    static constexpr const char* kWindow = "EquipComposeView/";

    void SetUp() override {
        ModelsTest::SetUp();
        Settings::Set(platform::EventLog::FileSetting.name, "");
        service = std::make_shared<ComposeEquipService>();
        EquipService::SetInstance(service);
        StartModels();
        // A clean stock: each test gives the parts it needs.
        equip->ReplaceAllUsedEquipEntities({});
        equip->ReplaceAllOwnedEquipEntities({});
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        engine::RegisterComponentType<QuickUpgradeGradeRecorder>();
        AAResources::Install();
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
        shown.Attach(frame);
        engine::GameObject* quick = engine::GameObject::Create("QuickUpgradeGradeView");
        quick->AddComponent<engine::RectTransform>();
        frame->RegisterScreen("QuickUpgradeGradeView", quick->AddComponent<QuickUpgradeGradeRecorder>(),
                              quick->transform());
        quick->SetActive(false);
    }

    void TearDown() override {
        shown.Detach();
        scriptsReg.reset();
        hubReg.reset();
        EquipService::SetInstance(nullptr);
        ModelsTest::TearDown();
        Settings::Reset();
    }

    // An owned part; its entity id.
    int32_t Acquire(int32_t compId, int32_t lv = 1, int32_t gr = 1) {
        const CompEntity made = equip->GenerateEquipEntity(compId, lv, gr);
        equip->AcquireEquipEntity(made);
        return made.id;
    }
    void GiveMaterial(int32_t id, int32_t count) { common->AddPieceCount(PrstData::ItemPieceType::Equip, id, count); }

    // A grade row of the loaded tables, for a test to reshape (the tables load again for every test).
    QVConfig::EquipData::EquipGrade& GradeRow(int32_t group, int32_t grade) {
        auto equips = GameContext::Retrieve<Veltrane::Data::EquipConfig>();
        auto row = equips->GetGradeDef(group, grade);
        EXPECT_TRUE(row);
        return const_cast<QVConfig::EquipData::EquipGrade&>(*row);
    }

    // The window opened as the equipment panel's compose button opens it, on the tab it remembers.
    EquipComposeVC* Open() {
        frame->OpenWindow("EquipComposeView", std::make_shared<EquipComposeProperties>());
        Step(2);
        if (vc == nullptr) {
            auto* screen = frame->WindowLayer()->Find("EquipComposeView");
            EXPECT_NE(screen, nullptr);
            vc = screen != nullptr ? dynamic_cast<EquipComposeVC*>(screen) : nullptr;
            EXPECT_NE(vc, nullptr);
        }
        return vc;
    }

    Ombrel::UIFramework::ScreenDump::PressResult Press(const std::string& path) {
        auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, kWindow + path);
        if (result.accepted) Step(3);
        return result;
    }

    // Frames for that much time, as the hub's frames run.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Kestrum::UI::UIListView* List() const { return vc->m_EquipListView.get(); }
    // A click on the list's entry at that index, as the list reports it.
    void ClickEntry(int32_t index) {
        Kestrum::UI::ListItemPtr item = List()->GetItem(index);
        ASSERT_TRUE(item) << index;
        List()->onItemPointerClick.Invoke(item);
    }
    // The index of the entry of that part; -1 when it is not listed.
    int32_t IndexOfPart(int32_t entityId) const {
        const auto infos = vc->ListedInfos();
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].isEquip() && infos[i].equipEntityId == entityId) return static_cast<int32_t>(i);
        return -1;
    }
    int32_t IndexOfMaterial(int32_t id) const {
        const auto infos = vc->ListedInfos();
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].isEquipMaterial() && infos[i].id == id) return static_cast<int32_t>(i);
        return -1;
    }
    void ClickPart(int32_t entityId) {
        const int32_t index = IndexOfPart(entityId);
        ASSERT_GE(index, 0) << "part " << entityId << " is not listed";
        ClickEntry(index);
    }
    // Entries as lines: "p<entity id>" or "m<material id>", with the flags that are set:
    // s<selected> l(ocked) r(ed dot).
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (ItemViewInfo info : vc->ListedInfos()) {
            std::string line = info.isEquip() ? "p" + std::to_string(info.equipEntityId) : "m" + std::to_string(info.id);
            if (info.GetCustomParam("selected") > 0) line += " s" + std::to_string(info.GetCustomParam("selected"));
            if (info.GetCustomParam("locked") > 0) line += " l";
            if (info.GetCustomParam("showRedDot") > 0) line += " r";
            out.push_back(line);
        }
        return out;
    }
    // The places in use as lines: the placed part ("p<id>") or material ("m<id>x<count>"), else "-".
    std::vector<std::string> Places() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < vc->readyEntityCount && i < static_cast<int32_t>(vc->m_UncomposePlaceViews.size()); ++i) {
            const auto* cell = vc->m_UncomposePlaceViews[static_cast<size_t>(i)].get();
            if (cell == nullptr || !cell->IsFilled)
                out.push_back("-");
            else if (cell->m_EntityIV.isEquip())
                out.push_back("p" + std::to_string(cell->m_EntityIV.equipEntityId));
            else
                out.push_back("m" + std::to_string(cell->m_EntityIV.id) + "x" + std::to_string(cell->m_EntityIV.count));
        }
        return out;
    }
    // The script windows opened, by id.
    std::vector<std::string> ScriptWindows() const {
        std::vector<std::string> ids;
        for (const auto& [id, fields] : scripts.openedWindows) ids.push_back(id);
        return ids;
    }

    std::shared_ptr<ComposeEquipService> service;
    testsupport::HubRecorder hub;
    testsupport::FakeScreenScripts scripts;
    testsupport::FrameRecorder shown;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    EquipComposeVC* vc = nullptr;
};

}  // namespace hangartest
