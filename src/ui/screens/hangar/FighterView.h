#pragma once

// The hangar: a full-screen window with a bar of four tabs, each showing one panel of the same window
// (equipment, fighter list, gems, and the scripts' pilot panel). The window only switches the panels,
// keeps the tabs' locks and badges current and carries the equipment tutorial's first step; the panels do
// the rest. The navigation bar's second tab opens it.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/TabNavToggle.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/screens/hangar/EquipCompPanel.h"
#include "ui/screens/hangar/FighterSelectPanel.h"
#include "ui/screens/hangar/GemMainPanel.h"

class IModelProxy;
class IScriptObject;

class FighterView : public Ombrel::UIFramework::AWindowControllerT<FighterViewProperties> {
    ENGINE_COMPONENT_DECLARED(FighterView)
public:
    enum Tab : int32_t { Equipments = 0, Fighters = 1, Gems = 2, Actors = 3 };
    // The stage a tab outside the bar would ask for.
    static constexpr int32_t kUnknownTabUnlockStage = 99;
    // The pilot panel's script constructor.
    static constexpr const char* kActorSelectPanel = "ActorSelectPanel.new";

    // -- editor-set --
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> navToggleGroup;
    engine::Ptr<engine::GameObject> m_EquipmentsPanel;
    engine::Ptr<engine::GameObject> m_FightersPanel;
    engine::Ptr<engine::GameObject> m_GemsPanel;
    engine::Ptr<engine::GameObject> m_ActorsPanel;

    // -- the tab bar's and the hub's events --
    void OnToggleChanged(int32_t index);
    void OnToggleClick(int32_t index, bool isInteractable);
    void OnViewBadgeStageChanged(int32_t flag);
    void OnCoreDataChanged(int32_t changeFlag);
    void UpdateNavToggleLockState();

    // The stage that opens tab `i`, as its refusal names it.
    static int32_t GetToggleUnlockStage(int32_t i);
    // The owned toggle at `index` as a tab; none when it is another kind of toggle or there is none.
    Ombrel::UIFramework::TabNavToggle* GetNavToggle(int32_t index) const;

    // -- state, for tests and tools --
    int32_t lastOpenPanelIndex() const { return m_LastOpenPanelIndex; }
    Veltrane::UI::EquipCompPanel* equipCompPanel() const { return m_EquipCompPanel.get(); }
    FighterSelectPanel* fighterSelectPanel() const { return m_FighterSelectPanel.get(); }
    GemMainPanel* gemMainPanel() const { return m_GemMainPanel.get(); }
    IScriptObject* actorSelectPanel() const { return m_ActorSelectPanel.get(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    void ShowOnly(const engine::Ptr<engine::GameObject>& shown);
    // Whether tab `index` is locked now, and whether its badge shows.
    bool TabLocked(IModelProxy& proxy, int32_t index) const;
    bool TabBadge(int32_t index) const;
    void ListenProxy(bool on);
    engine::Routine CheckGuide();

    int32_t m_LastOpenPanelIndex = 0;
    engine::Ptr<Veltrane::UI::EquipCompPanel> m_EquipCompPanel;
    engine::Ptr<FighterSelectPanel> m_FighterSelectPanel;
    engine::Ptr<GemMainPanel> m_GemMainPanel;
    std::shared_ptr<IScriptObject> m_ActorSelectPanel;
    // The proxy whose change event the window listens to, so it can stop listening to that one.
    std::shared_ptr<IModelProxy> listenedProxy_;

    BOOST_DESCRIBE_CLASS(FighterView, (Ombrel::UIFramework::AWindowControllerT<FighterViewProperties>),
                         (navToggleGroup, m_EquipmentsPanel, m_FightersPanel, m_GemsPanel, m_ActorsPanel), (),
                         ())
};
