/*
 * Brings up the UI frame and gives game code one place from which to open panels and windows.
 * InitAsync runs the start-up over several frames, from loading the settings through building the
 * frame and its screens to the script side's ViewManager.Init and the permanent panels; a step
 * that fails is recorded through Fail and ends the routine. The permanent panels receive pointers
 * to the manager's events, so later tips, combat power and flying reward calls just invoke an
 * event. Loading screens, dialogs and rewards go through the frame on each call instead, and log
 * an error when there is none.
 */
#include "ui/framework/frame/UIManager.h"

#include <exception>

#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"
#include "foundation/IHostEvents.h"
#include "lua/LuaClient.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IPopScreenController.h"

namespace {
// What the start-up registered for one run (the failure hook is the host's).
const engine::RunScope::Entry progressEntry =
    engine::RunScope::Hook("UIManager::startupProgress", Veltrane::UIManager::startupProgress);
}  // namespace

namespace Veltrane {

using Ombrel::UIFramework::UIFrame;
using Ombrel::UIFramework::UISettings;

void UIManager::Awake() { main_ = this; }

// The view is kept twice: as the interface to call and as a component pointer that tells whether
// the object still exists. Once the object is gone the next call searches again, and the raw
// interface pointer is not handed out without that check.
IPreloadView* UIManager::preloadView() {
    if (!mPreloadViewObject) {
        mPreloadView = nullptr;
        for (IPreloadView* view : engine::FindObjectsOfType<IPreloadView>(true)) {
            mPreloadView = view;
            mPreloadViewObject = dynamic_cast<engine::Component*>(view);
            break;
        }
    }
    return mPreloadViewObject ? mPreloadView : nullptr;
}

// The step name must not be empty, because initFailed() tests just that. It is stored before the
// host is told, so a host that asks the manager from its callback already sees the failure.
void UIManager::Fail(const std::string& step, const std::string& reason) {
    failedStep_ = step;
    engine::Debug::LogError("[UIManager] Start-up step \"" + step + "\" failed: " + reason);
    if (IHostEvents* host = CurrentHostEvents())
        host->OnStartupFailed(IHostEvents::Stage::UIFront, step, reason);
}

// Both results are reset first, so a second run starts afresh. Wait for either initFinished() or
// initFailed(): when the settings asset cannot be loaded, for example, failedStep() becomes
// "settings" and initFinished() stays false.
engine::Routine UIManager::InitAsync() {
    initFinished_ = false;
    failedStep_.clear();
    auto* settings = engine::AssetCatalog::LoadAsset<UISettings>("UIPrefabs/UISettings");
    if (settings == nullptr) {
        Fail("settings", "no frame settings \"UIPrefabs/UISettings\"");
        co_return;
    }
    defaultUISettings = settings;

    UIFrame* created = settings->CreateUIInstance(m_UiRoot.get());
    if (created == nullptr) {
        Fail("frame", "the frame settings made no frame");
        co_return;
    }
    // Stored before the screens are made, so that the check after the wait can notice that the
    // frame is gone; the local raw pointer could not tell.
    uiFrame = created;

    // The pop-up queue is the hub's; without one its step is skipped with a log line.
    if (std::shared_ptr<IPopScreenController> popups = GameContext::TryRetrieve<IPopScreenController>()) {
        try {
            popups->Init();
        } catch (const std::exception& e) {
            Fail("pop-up queue", e.what());
            co_return;
        }
    } else {
        engine::Debug::Log("[UIManager] No pop-up queue registered; its start is skipped");
    }

    // An unset hook and a hook that returns null both leave progress null, which
    // InstantiateScreens accepts.
    Common::IProgressCollection* progress = startupProgress ? startupProgress() : nullptr;
    co_yield settings->InstantiateScreens(created, progress, kScreensProgressSegment);
    if (!uiFrame) {
        Fail("screens", "the frame went away while its screens were made");
        co_return;
    }

    // The exception is caught here so that the log and the host learn which step broke, rather
    // than the exception leaving the step unnamed.
    try {
        InitLuaViewManger();
    } catch (const std::exception& e) {
        Fail("ViewManager.Init", e.what());
        co_return;
    }

    co_yield nullptr;

    try {
        PrepareTipsTextView();
        PrepareCombatPowerView();
        PrepareFlyAnimPanelView();
    } catch (const std::exception& e) {
        Fail("permanent panels", e.what());
        co_return;
    }
    initFinished_ = true;
}

// The host gets the first chance to make the call; the Lua client steps in when there is no host
// or the host returns false.
void UIManager::InitLuaViewManger() {
    IHostEvents* host = CurrentHostEvents();
    if (host == nullptr || !host->CallLua("ViewManager.Init")) QVLua::LuaClient::CallLua("ViewManager.Init");
}

void UIManager::ShowPanel(std::string_view id,
                          std::shared_ptr<Ombrel::UIFramework::IPanelProperties> properties) {
    UIFrame* f = frame();
    if (f == nullptr) {
        engine::Debug::LogError("[UIManager] No UI frame to show " + std::string(id));
        return;
    }
    f->ShowPanel(std::string(id), properties);
}

void UIManager::HidePanel(std::string_view id) {
    UIFrame* f = frame();
    if (f == nullptr) {
        engine::Debug::LogError("[UIManager] No UI frame to hide " + std::string(id));
        return;
    }
    f->HidePanel(std::string(id));
}

// The panel gets the addresses of events that are members of this manager, so the manager has to
// outlive the panel's use of them. Showing the panel once is enough: the ShowTipsText calls then
// go out through the events.
void UIManager::PrepareTipsTextView() {
    auto p = std::make_shared<TipsTextProperties>();
    p->ShowTipsAction = &onShowTips;
    p->ShowTipsActionByArgs = &onShowTipsByArgs;
    p->ShowTipsContentAction = &onShowTipsContent;
    ShowPanel(ViewConst::VIEW_TIPSTEXT, p);
}

void UIManager::PrepareCombatPowerView() {
    auto p = std::make_shared<CombatPowerChangeProperties>();
    p->OnCombatPowerChange = &onCombatPowerChange;
    ShowPanel(ViewConst::VIEW_COMBAT_POWER_CHANGE, p);
}

void UIManager::PrepareFlyAnimPanelView() {
    auto p = std::make_shared<FlyAnimPanelViewProperties>();
    p->OnFlyAnim = &onFlyAnim;
    ShowPanel(ViewConst::VIEW_FLY_ANIM, p);
}

void UIManager::ShowTipsText(const std::string& key) { onShowTips.Invoke(key); }

void UIManager::ShowTipsText(const std::string& key, const std::vector<std::any>& args) {
    onShowTipsByArgs.Invoke(key, args);
}

void UIManager::ShowTipsTextContent(const std::string& text) { onShowTipsContent.Invoke(text); }

void UIManager::ShowNotEnoughTipsByItemType(int32_t itemType) {
    using Veltrane::Data::ItemType;
    if (Veltrane::Data::ItemUtil::IsMaterial(itemType))
        ShowTipsText("Lack_Material");
    else if (itemType == static_cast<int32_t>(ItemType::Diamond))
        ShowTipsText("diamond_not_enough");
    else if (itemType == static_cast<int32_t>(ItemType::BattleStar))
        ShowTipsText("battle_star_not_enough");
    else
        ShowTipsText("");
}

// The code is ignored: each error shows the same text.
void UIManager::ShowServiceErrorTips(int32_t /*errorCode*/) { ShowTipsText("service_error"); }

void UIManager::ShowServiceErrorTipsByString(const std::string& text) { onShowTips.Invoke(text); }

void UIManager::ShowCombatPowerView(int32_t startPower, int32_t increase) {
    onCombatPowerChange.Invoke(startPower, increase);
}

void UIManager::ShowFlyAnimPanelView(const std::vector<QVConfig::ItemDropBundle>& rewards,
                                     engine::Vector3 starTarget, engine::Vector3 equipTarget) {
    onFlyAnim.Invoke(rewards, starTarget, equipTarget);
}

// Calls are not counted: after two calls with true, a single false already asks for the panel to
// be hidden.
void UIManager::SetWaitNetRespView(bool visible) {
    if (visible)
        ShowPanel(ViewConst::VIEW_WAITNETRESPONS, std::make_shared<WaitNetResponsProperties>());
    else
        HidePanel(ViewConst::VIEW_WAITNETRESPONS);
}

void UIManager::ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction) {
    auto p = std::make_shared<LoadingProperties>();
    p->m_CloseType = closeType;
    p->m_CloseAction = std::move(closeAction);
    // The callback may run after this manager is gone; the Ptr then tests false and nothing
    // happens, where a captured this would dangle.
    engine::Ptr<UIManager> self(this);
    p->m_CloseLoadingPage = [self] {
        if (self) self->HideLoading();
    };
    ShowPanel(ViewConst::VIEW_LOADING, p);
}

void UIManager::HideLoading() { HidePanel(ViewConst::VIEW_LOADING); }

void UIManager::ShowBattleSceneLoading(std::shared_ptr<Veltrane::Data::BattleData> battleData,
                                       Common::IProgressCollection* progress,
                                       std::function<void()> onComplete) {
    auto p = std::make_shared<BattleSceneLoadingProperties>();
    p->battleData = std::move(battleData);
    p->progressCollection = progress;
    // Copied, not moved, since the fallback below may still need it.
    p->onAnimationComplete = onComplete;
    ShowPanel(ViewConst::BATTLE_SCENE_LOADING_VIEW, p);
    // Without the panel nobody would end the loading animation: the battle goes on a frame later.
    UIFrame* f = frame();
    // Tested after the attempt to show: with no frame, or with the screen not registered, the
    // coroutine runs the callback instead. An empty callback starts nothing, as calling it would
    // throw.
    if ((f == nullptr || !f->IsScreenRegistered(std::string(ViewConst::BATTLE_SCENE_LOADING_VIEW))) &&
        onComplete)
        StartCoroutine(RunNextFrame(std::move(onComplete)));
}

// The action is taken by value so that it lives in the coroutine's own state; a reference could
// point to a dead object once the first yield has returned to the caller.
engine::Routine UIManager::RunNextFrame(std::function<void()> action) {
    co_yield nullptr;
    action();
}

void UIManager::HideBattleSceneLoading() { HidePanel(ViewConst::BATTLE_SCENE_LOADING_VIEW); }

// Without a loading screen the text is dropped silently.
void UIManager::ShowPreloadingMsg(const std::string& key) {
    const std::string text = TextLocalization::GetLocalization(key);
    if (IPreloadView* view = preloadView()) view->SetLoadingHintText(text);
}

void UIManager::ShowDialogView(const std::string& content, const std::string& title,
                               std::function<void()> confirm, std::function<void()> cancel, bool needCancel,
                               std::vector<QVConfig::ItemViewInfo> cellList) {
    DialogViewParamDef param;
    param.content = content;
    param.title = title;
    param.confirmCallback = std::move(confirm);
    param.cancelCallback = std::move(cancel);
    param.needCancel = needCancel;
    param.cellList = std::move(cellList);
    ShowDialogView(param);
}

void UIManager::ShowDialogView(const DialogViewParamDef& param) {
    UIFrame* f = frame();
    if (f == nullptr) {
        engine::Debug::LogError("[UIManager] No UI frame to open DialogView");
        return;
    }
    f->OpenWindowOnLua(std::string(ViewConst::VIEW_DIALOG), param);
}

void UIManager::ShowRewardWindowArray(std::vector<QVConfig::ItemDropBundle> rewards,
                                      std::function<void()> closeAction, GetRewardSource source) {
    UIFrame* f = frame();
    if (f == nullptr) {
        engine::Debug::LogError("[UIManager] No UI frame to open GetRewardView");
        return;
    }
    auto p = std::make_shared<GetRewardProperties>();
    p->itemDropBundles = std::move(rewards);
    p->closeCallback = std::move(closeAction);
    p->getRewardSource = source;
    f->OpenWindow(std::string(ViewConst::VIEW_GETREWARD), p);
}

// Wraps the reward in a list of one and goes the same way as the array form, with the source given
// as Unknown.
void UIManager::ShowRewardWindowSingle(const QVConfig::ItemDropBundle& reward,
                                       std::function<void()> closeAction) {
    ShowRewardWindowArray({reward}, std::move(closeAction), GetRewardSource::Unknown);
}

}  // namespace Veltrane

// The UI front is the run's.
const engine::RunScope::Entry Veltrane::UIManager::runScope_ =
    engine::RunScope::Value("UIManager::main_", Veltrane::UIManager::main_);

ENGINE_COMPONENT_DEFINE(Veltrane::UIManager)
