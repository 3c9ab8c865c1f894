/*
 * Builds the setting the gem screen tests share and gives them helpers to open, tap and read the
 * screens. SetUp works upwards from models and server through registered types, the service and
 * the doubles in the game context to the UI frame, and TearDown takes it apart in the opposite
 * direction. When a screen asks for a gem window, the hub double records the call, fills the
 * properties from the context and opens the window in the frame. Windows need frames to open and
 * close, so OpenGroup and Press step two before they return.
 */
#pragma once

// The gem screens made from the program's templates, in the program's own UI frame, over the real models
// against the reference game server (RmtServiceTest: gems g1-g3 of type 1 at rating 1 and g4 of type 2,
// all loose, in the sample's one group of two sockets). The hub is a recorder whose gem openers open the
// windows in the frame as the game controller does; the scripts and the combat-power controller are
// doubles.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "data/GemModel.h"
#include "data/GemServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/EventLines.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ICombatPowerController.h"
#include "ui/framework/frame/IGemScreensHub.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/GemDetailVC.h"
#include "ui/screens/hangar/GemGroupVC.h"
#include "ui/screens/hangar/GemMainPanel.h"
#include "ui/screens/hangar/GemMergeVC.h"
#include "ui/screens/hangar/GemSlot.h"
#include "ui/screens/hangar/HangarScreenTypes.h"

namespace hangartest {

// The game controller's gem openers, opening the windows in the frame with the records it fills.
class GemHubDouble : public testsupport::HubRecorder, public IGemScreensHub {
public:
    // Not owned. It is null until SetUp has built the frame and again after TearDown; while it is
    // null the openers record their call and open nothing.
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    // The call is recorded before the window opens, so calls made during the opening come later in
    // the list. Tests that compare the order of calls depend on this.
    void ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> group) override {
        calls.push_back("ShowGemGroupView");
        auto p = std::make_shared<GemGroupProperties>();
        p->groupEntity = std::move(group);
        p->gemModel = GameContext::TryRetrieve<GemModel>();
        if (frame) frame->OpenWindow("GemGroupView", p);
    }
    void ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gem,
                           std::shared_ptr<GemData::GemGroupEntity> group) override {
        // The text is built before the gem is moved into the properties, because the pointer is
        // empty after the move. A null gem is recorded as none.
        calls.push_back("ShowGemDetailView " + (gem ? gem->uniqueId : std::string("none")));
        auto p = std::make_shared<GemDetailProperties>();
        p->gemEntity = std::move(gem);
        p->gemGroupEntity = std::move(group);
        p->userData = GameContext::TryRetrieve<IModelProxy>();
        if (frame) frame->OpenWindow("GemDetailView", p);
    }
    void ShowGemMergeView() override {
        calls.push_back("ShowGemMergeView");
        auto p = std::make_shared<GemMergeProperties>();
        // Looked up at each call and not stored in the double, so no model is held over from an
        // earlier test.
        p->gemModel = GameContext::TryRetrieve<GemModel>();
        p->userDataProxy = GameContext::TryRetrieve<IModelProxy>();
        if (frame) frame->OpenWindow("GemMergeView", p);
    }
    size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

class PowerControllerDouble : public ICombatPowerController {
public:
    std::vector<ICombatPowerView*> views;
    void Init() override {}
    // A view registered twice is listed once, and the order of first registration is kept.
    void RegisterView(ICombatPowerView* view) override {
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    }
    // Compares pointers; a view that is not listed changes nothing.
    void UnregisterView(ICombatPowerView* view) override { std::erase(views, view); }
};

class GemScreensTest : public modelstest::RmtServiceTest {
protected:
    // A failed ASSERT returns from SetUp early, and gtest still runs TearDown. The null starting
    // values of front and frame let TearDown skip what was not built.
    void SetUp() override {
        // Set ahead of the base setup; its counterpart is Settings::Reset, the last step of
        // TearDown.
        Settings::Set(platform::EventLog::FileSetting.name, "");
        RmtServiceTest::SetUp();
        // The types are registered before the settings asset and the screen templates are loaded
        // further down, since those are made of them.
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        Kestrum::UI::InstallListTypes();
        InstallSmallWidgetTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallHangarScreenTypes();
        AAResources::Install();
        // The service is also installed as the global instance, so TearDown takes it out there
        // before it lets go of its own pointer.
        service = std::make_shared<GemServiceRmt>(gem, proxy, common);
        GemService::SetInstance(service);
        // The lambda captures this, so it is valid only while the fixture lives.
        host->isLuaWindow = [this](const std::string& id) { return scripts.IsScriptWindow(id); };
        // One hub object is registered under two interfaces. Tab changes and window openings
        // therefore land in one list, in the order they happen.
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        gemHubReg = std::make_unique<testsupport::ContextDouble<IGemScreensHub>>(&hub);
        powerReg = std::make_unique<testsupport::ContextDouble<ICombatPowerController>>(&powerViews);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        // Made when none is current and not destroyed in TearDown, so a later test in the same
        // process can find it again.
        if (engine::EventSystem::current() == nullptr)
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
        hub.frame = frame;
    }
    void TearDown() override {
        // The panel is a child of the frame, so it goes first; destroying the frame would take it
        // along and leave this pointer stale.
        if (panelObject != nullptr) engine::Object::DestroyImmediate(panelObject);
        panelObject = nullptr;
        if (frame != nullptr) engine::Object::DestroyImmediate(frame->gameObject());
        frame = nullptr;
        if (front != nullptr) engine::Object::DestroyImmediate(front->gameObject());
        front = nullptr;
        hub.frame = nullptr;
        // The registrations are released after the screens that use the doubles, and before the
        // service and the base's models.
        scriptsReg.reset();
        powerReg.reset();
        gemHubReg.reset();
        hubReg.reset();
        GemService::SetInstance(nullptr);
        service.reset();
        RmtServiceTest::TearDown();
        Settings::Reset();
    }

    // -- the screens --
    std::string Current() const {
        // With no window open the id is an empty string, which tests compare with directly.
        Ombrel::UIFramework::IWindowController* w = frame->CurrentWindows();
        return w == nullptr ? "" : w->ScreenId();
    }
    template <class T>
    T* Window(const std::string& id) const {
        // Null when there is no window layer, when the id is not found, or when the window found
        // is of another type.
        return frame->WindowLayer() ? dynamic_cast<T*>(frame->WindowLayer()->Find(id)) : nullptr;
    }
    GemGroupVC* GroupWindow() const { return Window<GemGroupVC>("GemGroupView"); }
    GemDetailVC* DetailWindow() const { return Window<GemDetailVC>("GemDetailView"); }
    GemMergeVC* MergeWindow() const { return Window<GemMergeVC>("GemMergeView"); }

    // The sample's one group, copied as the gem tab's cell hands it on.
    std::shared_ptr<GemData::GemGroupEntity> Group() const {
        std::vector<const GemData::GemGroupEntity*> groups;
        // The model is read at each call, so a new call is needed to see a change. The result is
        // null when the model has no group.
        gem->GetGemGroupEntities(groups);
        return groups.empty() ? nullptr : std::make_shared<GemData::GemGroupEntity>(*groups.front());
    }
    // Skips the gem tab and calls the hub directly with a fresh copy of the group.
    GemGroupVC* OpenGroup() {
        hub.ShowGemGroupView(Group());
        Step(2);
        return GroupWindow();
    }
    // The gem tab on its own object, made from its template.
    GemMainPanel* MakePanel() {
        // Kept in the fixture for TearDown to destroy. ASSERT cannot be used in a function that
        // returns a value, so a missing template is reported by EXPECT and the caller has to check
        // for null. The panel is not shown yet; tests call OnShow themselves.
        panelObject = Ombrel::UIFramework::UISettings::InstantiateScreen("GemMainPanel");
        EXPECT_NE(panelObject, nullptr);
        if (panelObject == nullptr) return nullptr;
        panelObject->transform()->SetParent(frame->transform(), false);
        return panelObject->GetComponent<GemMainPanel>();
    }

    // A tap at the control by its screen-dump path; the frames it takes to land.
    void Press(const std::string& path) {
        // A refused press is a fatal failure, which in gtest ends this function but not the test
        // that called it. The frames below are then not stepped.
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        ASSERT_TRUE(result.accepted) << result.message;
        Step(2);
    }
    // Loose gems as the group window's grid shows them, by unique id.
    static std::vector<std::string> Ids(const std::vector<GemData::GemEntity>& gems) {
        // The order of the list is kept, so comparisons check order as well as content.
        std::vector<std::string> ids;
        for (const auto& g : gems) ids.push_back(g.uniqueId);
        return ids;
    }
    std::vector<std::string> Sockets() const {
        std::vector<std::string> out;
        for (const auto& socket : Group()->gemSlotEntities)
            out.push_back(socket.gemEntity() ? socket.gemEntity()->uniqueId : "-");
        return out;
    }
    // mark is the number of log lines counted before the action, so entries written earlier are
    // left out.
    std::vector<platformtest::Logged> Logged(size_t mark, const std::string& name) {
        std::vector<platformtest::Logged> out;
        for (const auto& l : platformtest::LoggedSince(mark))
            if (l.name == name) out.push_back(l);
        return out;
    }

    // The doubles are declared ahead of the registrations that point at them. Members are
    // destroyed in reverse order, so the registrations would go first even without the resets in
    // TearDown.
    GemHubDouble hub;
    PowerControllerDouble powerViews;
    testsupport::FakeScreenScripts scripts;
    // Plain pointers to engine objects: TearDown destroys them by hand, as the fixture's
    // destructor does not.
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    engine::GameObject* panelObject = nullptr;
    std::shared_ptr<GemServiceRmt> service;

private:
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IGemScreensHub>> gemHubReg;
    std::unique_ptr<testsupport::ContextDouble<ICombatPowerController>> powerReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
};

}  // namespace hangartest
