#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigEvents.h"
#include "engine/core/Component.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "foundation/NotificationEvents.h"
#include "foundation/ProgressCollection.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UISettings.h"

namespace Veltrane {

// The start-up loading screen as the UI front writes to it.
class IPreloadView {
public:
    virtual ~IPreloadView() = default;
    virtual void SetLoadingHintText(const std::string& text) = 0;
};

// The one scene component through which game code reaches the screens: it builds the UI frame at
// start-up, lets the script window manager initialise, keeps the three permanent panels (tips, combat
// power, flying reward icons) and opens the loading, network-wait, dialog and reward screens.
class UIManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(UIManager)
public:
    // The progress segment of the start-up that the screens' preload reports on.
    static constexpr int32_t kScreensProgressSegment = 2;

    // The instance: the last one created.
    static UIManager* main() { return main_.get(); }

    engine::Ptr<engine::Transform> m_UiRoot;
    engine::Ptr<Ombrel::UIFramework::UISettings> defaultUISettings;
    engine::Ptr<Ombrel::UIFramework::UIFrame> uiFrame;

    BattleCore::NavigateViewStateEvent onNavigateViewStateChanged;
    BattleCore::StringEvent onShowTips;
    BattleCore::StringFormatEvent onShowTipsByArgs;
    BattleCore::StringEvent onShowTipsContent;
    BattleCore::CombatPowerChangeEvent onCombatPowerChange;
    BattleCore::FlyAnimEvent onFlyAnim;

    // -- what the start-up registers --
    // The start-up preloader's progress collection (none: the preload reports nowhere).
    static inline std::function<Common::IProgressCollection*()> startupProgress;

    Ombrel::UIFramework::UIFrame* frame() const { return uiFrame.get(); }
    // The start-up loading screen: the cached one, else the first in the loaded scenes; none without.
    IPreloadView* preloadView();

    // Builds the frame and its screens and prepares the permanent panels, over frames. A failing step
    // logs its name and ends the routine with initFailed set.
    engine::Routine InitAsync();
    bool initFinished() const { return initFinished_; }
    bool initFailed() const { return !failedStep_.empty(); }
    const std::string& failedStep() const { return failedStep_; }

    void InitLuaViewManger();
    void PrepareTipsTextView();
    void PrepareCombatPowerView();
    void PrepareFlyAnimPanelView();

    void ShowTipsText(const std::string& key);
    void ShowTipsText(const std::string& key, const std::vector<std::any>& args);
    void ShowTipsTextContent(const std::string& text);
    void ShowNotEnoughTipsByItemType(int32_t itemType);
    void ShowServiceErrorTips(int32_t errorCode);
    void ShowServiceErrorTipsByString(const std::string& text);
    void ShowCombatPowerView(int32_t startPower, int32_t increase);
    void ShowFlyAnimPanelView(const std::vector<QVConfig::ItemDropBundle>& rewards,
                              engine::Vector3 starTarget, engine::Vector3 equipTarget);
    void SetWaitNetRespView(bool visible);
    void ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction);
    void HideLoading();
    void ShowBattleSceneLoading(std::shared_ptr<Veltrane::Data::BattleData> battleData,
                                Common::IProgressCollection* progress, std::function<void()> onComplete);
    void HideBattleSceneLoading();
    void ShowPreloadingMsg(const std::string& key);
    void ShowDialogView(const std::string& content, const std::string& title, std::function<void()> confirm,
                        std::function<void()> cancel, bool needCancel,
                        std::vector<QVConfig::ItemViewInfo> cellList);
    void ShowDialogView(const DialogViewParamDef& param);
    void ShowRewardWindowArray(std::vector<QVConfig::ItemDropBundle> rewards,
                               std::function<void()> closeAction, GetRewardSource source);
    void ShowRewardWindowSingle(const QVConfig::ItemDropBundle& reward, std::function<void()> closeAction);

protected:
    void Awake() override;

private:
    void Fail(const std::string& step, const std::string& reason);
    void ShowPanel(std::string_view id, std::shared_ptr<Ombrel::UIFramework::IPanelProperties> properties);
    void HidePanel(std::string_view id);
    engine::Routine RunNextFrame(std::function<void()> action);

    static inline engine::Ptr<UIManager> main_;
    static const engine::RunScope::Entry runScope_;
    engine::Ptr<engine::Component> mPreloadViewObject;
    IPreloadView* mPreloadView = nullptr;
    bool initFinished_ = false;
    std::string failedStep_;

    BOOST_DESCRIBE_CLASS(UIManager, (engine::MonoBehaviour), (m_UiRoot), (), ())
};

}  // namespace Veltrane
