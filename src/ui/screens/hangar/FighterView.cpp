/*
 * Switches the hangar's four tabs and keeps their locks and badges current. A tab change arrives
 * from the toggle group, is remembered, turns one panel on and the others off, and passes the
 * current model proxy to the chosen panel's OnShow. Locks are read from the proxy and badges from
 * the separate models, again on each relevant hub or proxy event. AddListeners must run before a
 * panel can be refreshed, since it looks up the panel components and builds the script panel. The
 * tutorial step ends when the equipment tab opens.
 */
#include "ui/screens/hangar/FighterView.h"

#include <any>
#include <string>
#include <vector>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "foundation/GameContext.h"
#include "foundation/NotificationEvents.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaTraits.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"

ENGINE_COMPONENT_DEFINE(FighterView)

namespace {

using Ombrel::UIFramework::TabNavToggle;
using Ombrel::UIFramework::UIToggleGroup;
using Veltrane::BattleCore::ViewBadgeFlag;

using screenobjects::Model;

// The badge bits the hangar's tabs show: compose, fighters, gems and pilots. A part that can be upgraded
// (bit 1) alone is the equipment panel's own business.
constexpr int32_t kHangarBadgeBits =
    ViewBadgeFlag::EquipCompose | ViewBadgeFlag::Fighter | ViewBadgeFlag::Gem;
constexpr int32_t kActorBadgeBit = ViewBadgeFlag::Actor;
// Progress that can open a tab: a stage finished, a fighter gained.
constexpr int32_t kLockChangeBits = CoreDataChangeFlag::StageProcess | CoreDataChangeFlag::NewFighter;

// The pilot panel's OnShow hands the window to the scripts; the scripts hold it as the engine object it
// is.
void LetWindowCrossToScripts() {
    // The static's initializer runs once per process, however many windows are created, so the
    // conversion is registered a single time. It is keyed by the exact type FighterView*, and the
    // any passed to the scripts must hold that pointer type, not a base class pointer.
    static const bool added = [] {
        QVLua::AddAnyConversion(typeid(FighterView*), [](const std::any& a) {
            return QVLua::LuaArg(std::any_cast<FighterView*>(a));
        });
        return true;
    }();
    (void)added;
}

// Where the tutorial pointer stands on a tab: the graphic of its selected state, else the tab itself.
engine::Vector3 PointerPosition(TabNavToggle& tab) {
    auto& selected = tab.selectedGraphicState();
    if (engine::Transform* target = selected.activeTarget()) return target->position();
    if (engine::Graphic* graphic = selected.targetGraphic()) return graphic->transform()->position();
    return tab.transform()->position();
}

}  // namespace

// ---- set-up ----

void FighterView::AddListeners() {
    if (UIToggleGroup* group = navToggleGroup.get()) {
        // Each listener is removed before it is added, so running this again on the same group or
        // hub does not make one event call the handler twice.
        group->onChanged.RemoveListener<&FighterView::OnToggleChanged>(this);
        group->onChanged.AddListener<&FighterView::OnToggleChanged>(this);
        group->onClick.RemoveListener<&FighterView::OnToggleClick>(this);
        group->onClick.AddListener<&FighterView::OnToggleClick>(this);
    }
    if (auto hub = Model<IHubGameController>()) {
        hub->onViewBadgeStageChanged().RemoveListener<&FighterView::OnViewBadgeStageChanged>(this);
        hub->onViewBadgeStageChanged().AddListener<&FighterView::OnViewBadgeStageChanged>(this);
    }
    ListenProxy(true);
    // Looked up once and kept; a panel object that is not set leaves a null pointer, and
    // OnToggleChanged then skips that panel's OnShow.
    m_EquipCompPanel =
        m_EquipmentsPanel ? m_EquipmentsPanel->GetComponent<Veltrane::UI::EquipCompPanel>() : nullptr;
    m_FighterSelectPanel = m_FightersPanel ? m_FightersPanel->GetComponent<FighterSelectPanel>() : nullptr;
    m_GemMainPanel = m_GemsPanel ? m_GemsPanel->GetComponent<GemMainPanel>() : nullptr;
    // Without the scripts' panel the pilot tab stays empty; the scripts' facade reports the absence once.
    LetWindowCrossToScripts();
    // The script panel is built on the transform of the pilot panel's object, so without that
    // object no script panel is created.
    if (engine::GameObject* actors = m_ActorsPanel.get())
        m_ActorSelectPanel =
            ScreenScripts::Get().NewObject(kActorSelectPanel, {std::any(actors->transform())});
}

void FighterView::RemoveListeners() {
    if (UIToggleGroup* group = navToggleGroup.get()) {
        group->onChanged.RemoveListener<&FighterView::OnToggleChanged>(this);
        group->onClick.RemoveListener<&FighterView::OnToggleClick>(this);
    }
    if (auto hub = Model<IHubGameController>())
        hub->onViewBadgeStageChanged().RemoveListener<&FighterView::OnViewBadgeStageChanged>(this);
    ListenProxy(false);
}

// Detaches from the stored proxy, not from the one registered now. If proxy A was stored and B has
// replaced it, asking the context would return B and leave the handler on A. Passing true
// therefore moves the listener from A to B, and passing false clears the stored pointer.
void FighterView::ListenProxy(bool on) {
    if (listenedProxy_)
        listenedProxy_->onCoreDataChanged().RemoveListener<&FighterView::OnCoreDataChanged>(this);
    listenedProxy_ = on ? Model<IModelProxy>() : nullptr;
    if (listenedProxy_)
        listenedProxy_->onCoreDataChanged().AddListener<&FighterView::OnCoreDataChanged>(this);
}

void FighterView::OnPropertiesSet() {
    // The proxy in use now: a new sign-in may have replaced the one of the window's first showing.
    if (listenedProxy_ != Model<IModelProxy>()) ListenProxy(true);
    // The bar shows the tab the window opens on (the one the player left, while this object lives).
    if (UIToggleGroup* group = navToggleGroup.get();
        group != nullptr && group->selectedIndex() != m_LastOpenPanelIndex)
        group->HandleToggleChange(m_LastOpenPanelIndex, false);
    // Called directly because the bar is left alone when it already stands on this tab; the panel
    // still has to be shown and refreshed on each opening.
    OnToggleChanged(m_LastOpenPanelIndex);
    // Brings locks and badges up to date for changes that came while the window was not listening.
    OnViewBadgeStageChanged(ViewBadgeFlag::All);
}

void FighterView::OnEnable() {
    AWindowControllerT<FighterViewProperties>::OnEnable();
    // Covers an enable while the window already counts as showing; otherwise no guide check starts
    // here.
    if (showing()) StartCoroutine(CheckGuide());
}

// ---- tabs ----

void FighterView::OnToggleChanged(int32_t index) {
    // Stored before the panel is shown, so the next OnPropertiesSet opens the window on this tab
    // again, and CheckGuide can tell which tab is open.
    m_LastOpenPanelIndex = index;
    // Fetched at each change rather than kept, so a panel gets the proxy registered at that
    // moment.
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    switch (index) {
        case Fighters:
            ShowOnly(m_FightersPanel);
            if (FighterSelectPanel* panel = m_FighterSelectPanel.get()) panel->OnShow(proxy);
            return;
        case Gems:
            ShowOnly(m_GemsPanel);
            if (GemMainPanel* panel = m_GemMainPanel.get()) panel->OnShow(proxy, this);
            return;
        case Actors:
            ShowOnly(m_ActorsPanel);
            // `this` is a FighterView* here, which matches the type registered in
            // LetWindowCrossToScripts.
            if (m_ActorSelectPanel) m_ActorSelectPanel->Call("OnShow", {std::any(proxy), std::any(this)});
            return;
        case Equipments:
            // Opening the equipment tab completes the step CheckGuide points at. The id moves from
            // GUIDE_5 to GUIDE_6 even when there is no guide manager, and a later opening finds
            // GUIDE_6 and skips this block.
            if (auto common = Model<CommonModel>(); common && common->GuideId() == GameConst::GUIDE_5) {
                common->SetGuideId(GameConst::GUIDE_6);
                if (auto guide = Model<IGuideManager>()) guide->HideGuide().Invoke();
            }
            // Equipment shares its panel code with the default, so an index outside the enum, such
            // as 7, shows the equipment panel.
            [[fallthrough]];
        default:
            ShowOnly(m_EquipmentsPanel);
            if (Veltrane::UI::EquipCompPanel* panel = m_EquipCompPanel.get()) panel->OnShow(proxy, this);
            return;
    }
}

// Compares object pointers, so the argument should be one of the four members. Panels that are not
// set are skipped, and passing an unset pointer turns off all the others.
void FighterView::ShowOnly(const engine::Ptr<engine::GameObject>& shown) {
    for (const engine::Ptr<engine::GameObject>* panel :
         {&m_EquipmentsPanel, &m_FightersPanel, &m_GemsPanel, &m_ActorsPanel})
        if (engine::GameObject* go = panel->get()) go->SetActive(panel->get() == shown.get());
}

void FighterView::OnToggleClick(int32_t index, bool isInteractable) {
    // Only a click on a tab that can't be used gets the tip with its stage; a usable tab is
    // handled through OnToggleChanged.
    if (isInteractable) return;
    if (auto hub = Model<IHubGameController>())
        hub->ShowTipsText("Main_StartgameLimited", {std::any(GetToggleUnlockStage(index))});
}

// Supplies the number for the tip only. Whether a tab is locked is decided by TabLocked, which
// asks the proxy, so changing a stage here does not open or close a tab.
int32_t FighterView::GetToggleUnlockStage(int32_t i) {
    switch (i) {
        case Equipments:
            return GameConst::EQUIP_UNLOCK_STAGE;
        case Fighters:
            return GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE;
        case Gems:
            return GameConst::GEM_UNLOCK_STAGE;
        case Actors:
            return GameConst::ACTOR_UNLOCK_STAGE;
        default:
            return kUnknownTabUnlockStage;
    }
}

TabNavToggle* FighterView::GetNavToggle(int32_t index) const {
    const UIToggleGroup* group = navToggleGroup.get();
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    if (group == nullptr || index < 0 || index >= static_cast<int32_t>(group->ownedToggles().size()))
        return nullptr;
    return dynamic_cast<TabNavToggle*>(group->ownedToggles()[static_cast<size_t>(index)].get());
}

// ---- locks and badges ----

bool FighterView::TabLocked(IModelProxy& proxy, int32_t index) const {
    switch (index) {
        case Equipments:
            return proxy.EquipNavToggleLocked();
        case Fighters:
            return proxy.FighterNavToggleLocked();
        case Gems:
            return proxy.GemSystemLocked();
        case Actors:
            return proxy.ActorNavToggleLocked();
        default:
            return false;
    }
}

// A model that is not registered gives no badge rather than an error.
bool FighterView::TabBadge(int32_t index) const {
    switch (index) {
        case Equipments: {
            auto equip = Model<EquipModel>();
            // Either reason is enough: a part that can be upgraded or parts that can be merged.
            return equip && (equip->HaveUpgradeableEquipComp() || equip->HaveCanMergeEquipComp());
        }
        case Fighters: {
            auto fighters = Model<FighterModel>();
            return fighters && fighters->HaveUpgradableEntity();
        }
        case Gems: {
            auto gems = Model<GemModel>();
            return gems && gems->CheckRedDot();
        }
        case Actors: {
            auto actors = Model<IActorModel>();
            // Asks about the actor in use only; another one that could be upgraded does not light
            // the badge.
            return actors && actors->IsUpgradableEntity(actors->GetUsedActorId());
        }
        default:
            return false;
    }
}

void FighterView::OnViewBadgeStageChanged(int32_t flag) {
    // Flags without a hangar or pilot bit are ignored. One matching bit is enough to refresh all
    // four tabs, because the badges are worked out again from the models and not taken from the
    // flag.
    if ((flag & kHangarBadgeBits) == 0 && (flag & kActorBadgeBit) == 0) return;
    UpdateNavToggleLockState();
    for (int32_t i = Equipments; i <= Actors; ++i)
        if (TabNavToggle* tab = GetNavToggle(i)) tab->SetBadgeSymbolVisible(TabBadge(i));
}

void FighterView::UpdateNavToggleLockState() {
    const UIToggleGroup* group = navToggleGroup.get();
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    if (group == nullptr || !proxy) return;
    // A toggle's position in the group is read as its Tab value, so the order set in the editor
    // has to be equipment, fighters, gems, pilots.
    const auto& toggles = group->ownedToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (Ombrel::UIFramework::UIToggleBase* toggle = toggles[i].get())
            toggle->SetToggleLockState(TabLocked(*proxy, static_cast<int32_t>(i)));
}

void FighterView::OnCoreDataChanged(int32_t changeFlag) {
    // Refreshes locks only; badges wait for the hub's own event.
    if ((changeFlag & kLockChangeBits) != 0) UpdateNavToggleLockState();
}

// ---- tutorial ----

engine::Routine FighterView::CheckGuide() {
    // The conditions are read after the wait, because the window may have been hidden or another
    // tab chosen by the end of the frame.
    co_yield engine::WaitForEndOfFrame{};
    auto common = Model<CommonModel>();
    // With the equipment tab already open there is nothing to point to, since the step asks the
    // player to go there.
    if (!showing() || !common || common->GuideId() != GameConst::GUIDE_5 ||
        m_LastOpenPanelIndex == Equipments)
        co_return;
    TabNavToggle* equipTab = GetNavToggle(Equipments);
    auto guide = Model<IGuideManager>();
    if (equipTab == nullptr || !guide) co_return;
    // The position is taken once, at this moment; the pointer is hidden again from OnToggleChanged
    // when the equipment tab opens.
    guide->ShowGuide().Invoke(PointerPosition(*equipTab), engine::Vector3(0.0f, 0.0f, 180.0f));
}
