#pragma once

// The equipment panel inside the hangar window of the program's own frame, over the sample tables and
// the real models: the hub, the tutorial guide and the scripts are doubles, and the equipment detail
// window (built elsewhere) is a recorder registered under its screen id.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "data/DomainServices.h"
#include "data/ModelsFixture.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "support/ScreenHarness.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IEquipPanelHub.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/EquipCompPanel.h"
#include "ui/screens/hangar/HangarScreenTypes.h"

namespace hangartest {

// The equipment detail window as the panel opens it: it only keeps the record it was shown with.
class EquipDetailRecorder : public Ombrel::UIFramework::AWindowControllerT<EquipDetailProperties> {
    ENGINE_COMPONENT_DECLARED(EquipDetailRecorder)
    BOOST_DESCRIBE_CLASS(EquipDetailRecorder, (Ombrel::UIFramework::AWindowControllerT<EquipDetailProperties>), (),
                         (), ())
};

// The hub as the panel reaches it.
class PanelHubDouble : public testsupport::HubRecorder, public IEquipPanelHub {
public:
    PreviewGenerator* equipPanelPreview() override { return nullptr; }
    void HandleEquipComposeBtnClick() override { calls.push_back("compose"); }
};

// The tutorial's pointer events, as lines.
class GuideDouble : public IGuideManager {
public:
    std::vector<std::string> lines;
    Veltrane::BattleCore::CheckGuide check;
    Veltrane::BattleCore::ShowGuideEvent show;
    engine::Event<> hide;
    GuideDouble() {
        show.AddListener(Veltrane::BattleCore::ShowGuideEvent::Listener::FromLambda(
            this, [this](engine::Vector3, engine::Vector3 euler) {
                lines.push_back("show " + std::to_string(static_cast<int>(euler.z)));
            }));
        hide.AddListener(engine::Event<>::Listener::FromLambda(this, [this] { lines.push_back("hide"); }));
    }
    void ShowGuideView() override {}
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return check; }
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return show; }
    engine::Event<>& HideGuide() override { return hide; }
};

// The equip requests the equipment model sends.
class RecordingEquipService : public EquipService {
public:
    std::vector<std::string> uses;
    void UseEquip(bool use, int32_t placeId, int32_t compEntityId) override {
        uses.push_back((use ? "use " : "take off ") + std::to_string(placeId) + " " + std::to_string(compEntityId));
    }
};

class EquipPanelTest : public modelstest::ModelsTest {
protected:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using Panel = Veltrane::UI::EquipCompPanel;
    static constexpr const char* kPanel = "FighterView/EquipCompPanel/";

    void SetUp() override {
        ModelsTest::SetUp();
        service = std::make_shared<RecordingEquipService>();
        EquipService::SetInstance(service);
        StartModels();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        engine::RegisterComponentType<EquipDetailRecorder>();
        AAResources::Install();
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        panelHubReg = std::make_unique<testsupport::ContextDouble<IEquipPanelHub>>(&hub);
        guideReg = std::make_unique<testsupport::ContextDouble<IGuideManager>>(&guide);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
        shown.Attach(frame);
        engine::GameObject* detail = engine::GameObject::Create("EquipDetailView");
        detail->AddComponent<engine::RectTransform>();
        frame->RegisterScreen("EquipDetailView", detail->AddComponent<EquipDetailRecorder>(), detail->transform());
        detail->SetActive(false);
    }

    void TearDown() override {
        shown.Detach();
        scriptsReg.reset();
        guideReg.reset();
        panelHubReg.reset();
        hubReg.reset();
        EquipService::SetInstance(nullptr);
        ModelsTest::TearDown();
    }

    // A part of that kind acquired (owned, not in use); its entity id.
    int32_t Acquire(int32_t compId, int32_t lv = 1, int32_t gr = 1) {
        const CompEntity made = equip->GenerateEquipEntity(compId, lv, gr);
        equip->AcquireEquipEntity(made);
        return made.id;
    }

    // The hangar window opened on first use (it shows its equipment tab), then the panel shown again.
    Panel* Show() {
        if (panel == nullptr) {
            frame->OpenWindow("FighterView", std::make_shared<FighterViewProperties>());
            Step();
            host = frame->WindowLayer()->Find("FighterView");
            EXPECT_NE(host, nullptr);
            engine::Transform* nested =
                host != nullptr ? host->ScreenObject()->transform()->Find("EquipCompPanel") : nullptr;
            EXPECT_NE(nested, nullptr);
            panel = nested != nullptr ? nested->gameObject()->GetComponent<Panel>() : nullptr;
            EXPECT_NE(panel, nullptr);
            Step(2);
            return panel;
        }
        panel->OnShow(activeProxy, host);
        Step(2);
        return panel;
    }

    // Frames for that much time, as the hub's frames run.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Ombrel::UIFramework::ScreenDump::PressResult Press(const std::string& path) {
        // The tap goes through the input queue: the event system delivers it on the next frame.
        auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, kPanel + path);
        if (result.accepted) Step(3);
        return result;
    }
    // The control at `path` below the panel as the dump shows it; none when the dump lacks it.
    std::optional<Ombrel::UIFramework::ControlEntry> Control(const std::string& path) const {
        for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame))
            for (const auto& c : screen.controls)
                if (c.path == kPanel + path) return c;
        return std::nullopt;
    }

    // The entity ids of the equipment list, top first.
    std::vector<int32_t> ListedIds() const {
        std::vector<int32_t> ids;
        Kestrum::UI::UIListView* list = panel->m_EquipListView.get();
        for (int32_t i = 0; i < list->ItemCount(); ++i)
            ids.push_back(list->GetItem(i)->CustomObjectAs<QVConfig::ItemViewInfo>().equipEntityId);
        return ids;
    }

    // The script cell of the place with that id.
    testsupport::FakeScriptCell* PlaceCell(int32_t placeId) const {
        for (size_t i = 0; i < panel->placeItemCells.size(); ++i)
            if (panel->placeItemCells[i].id == placeId)
                return dynamic_cast<testsupport::FakeScriptCell*>(panel->placeCell(i));
        return nullptr;
    }

    // The detail window closes, as it does after asking for a place; the hangar comes back.
    void CloseDetail() {
        frame->CloseWindow("EquipDetailView");
        Step(10);
    }

    int32_t DetailShows() const {
        int32_t n = 0;
        for (const auto& line : shown.log) n += line == "show EquipDetailView" ? 1 : 0;
        return n;
    }
    const EquipDetailProperties* LastDetail() const {
        const auto* s = shown.Last("EquipDetailView");
        return s != nullptr ? dynamic_cast<const EquipDetailProperties*>(s->properties.get()) : nullptr;
    }

    std::shared_ptr<RecordingEquipService> service;
    PanelHubDouble hub;
    GuideDouble guide;
    testsupport::FakeScreenScripts scripts;
    testsupport::FrameRecorder shown;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IEquipPanelHub>> panelHubReg;
    std::unique_ptr<testsupport::ContextDouble<IGuideManager>> guideReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    Ombrel::UIFramework::IWindowController* host = nullptr;
    Panel* panel = nullptr;
};

}  // namespace hangartest
