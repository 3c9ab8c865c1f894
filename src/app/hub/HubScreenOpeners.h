#pragma once

// The hub's screen openers: each makes the screen's properties record, lets the screen binder fill it
// (ViewConst::Bind for windows, ViewConst::BindForPanel for panels) where the screen takes bound values,
// then sets the values of the occasion over them and opens the screen by its id through the UI frame (as
// a window, a panel or a script window). A few forward tips, dialogs and the loading panel to the UI front.
// The game controller owns one and answers its openers through it. Openers do not check their arguments:
// a null entity reaches the screen as it is. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "foundation/NotificationEvents.h"
#include "stage/IBattleSkillSelector.h"
#include "ui/framework/frame/FrontViews.h"

enum class RewardSource : int32_t;
namespace UnitData {
struct FighterEntity;
}
namespace GemData {
class GemEntity;
class GemGroupEntity;
}  // namespace GemData
namespace Ombrel::UIFramework {
class UIFrame;
}
namespace Veltrane {
class UIManager;
}

class HubScreenOpeners {
public:
    using SkillPtr = IBattleSkillSelector::SkillPtr;

    // What the openers hand over of the hub itself; the game controller sets them once. Unset ones stay
    // unset in the records.
    std::function<bool()> showVideoByFreeEnergy;
    std::function<void()> diamondBuyEnergy;
    Veltrane::BattleCore::EnergyEvent* onEnergyRcvrTimeUpdate = nullptr;
    std::function<int32_t()> getEnergyRcvrRemaining;
    // The developer console's command runner; unset until the console exists.
    std::function<bool(const std::string&)> executeBackdoorCmd;
    std::function<void()> exitGame;
    // Raises the hub's navigation-state event with (info part visible, navigation part visible).
    std::function<bool(bool, bool)> changeNavigationBarState;
    // The frame and the UI front; by default the UI front's own.
    std::function<Ombrel::UIFramework::UIFrame*()> frame;
    std::function<Veltrane::UIManager*()> front;

    // ---- navigation and hub windows ----
    void OpenNavigate();
    void HandleNavigateTabValueChanged(int32_t index);
    void HandleStarPlusBtnClick() {}
    void HandleDiamondPlusBtnClick() {}
    void HandleEnergyPlusBtnClick();
    void HandleSettingBtnClick();
    void HandleMailBtnClick();
    void HandleEquipComposeBtnClick();
    void HandleFighterUpgradeBtnClick(int32_t selectedFid);
    void OpenDailyGiftView();
    void OpenLuckyLotteryView();
    void OpenDailyMissionView();
    void ShowActivityView();
    void ShowBuyActivityCountView(int32_t activityId);
    void OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& fighterEntity,
                                std::function<void()> confirmAction);
    void OpenChatView();
    void ShowRankingListView();
    void ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity);
    void ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gemEntity,
                           std::shared_ptr<GemData::GemGroupEntity> groupEntity);
    void ShowGemMergeView();
    void ShowBackdoorView();
    void OpenExitGameView(bool isForce);

    // ---- battle screens ----
    void ShowBattleView();
    void ShowBattleSkillView(RewardSource source);
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill);
    void ShowBattleEquipView();
    void ShowBattleShopView();
    void ShowBattleRevivalView(int32_t flag, float revivalHpPct);
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems);
    void ShowBattleFailedView();
    void ShowBattleEquipDetailWindow(const QVConfig::EquipData::CompEntity& compEntity);

    // ---- reward windows ----
    // An owned fighter among the bundles (the first such) is turned into its pieces; the duplicate-fighter
    // window then comes first and its close button opens the reward window.
    void ShowRewardWindow(std::vector<QVConfig::ItemDropBundle> itemDropBundles,
                          GetRewardSource getRewardSource);
    void ShowRewardWindow(const QVConfig::ItemDropBundle& itemDropBundle, GetRewardSource getRewardSource);
    void ShowRewardWindow(const std::vector<QVConfig::ItemBundle>& itemBundles,
                          GetRewardSource getRewardSource);
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& itemViewInfos,
                                     GetRewardSource getRewardSource);

    // ---- forwards to the UI front ----
    void ShowTipsText(const std::string& key);
    void ShowTipsText(const std::string& key, const std::vector<std::any>& args);
    void ShowNotEnoughTipsByItemType(int32_t itemType);
    void ShowCombatPowerView(int32_t startPower, int32_t increasePower);
    void ShowDialogView(const DialogViewParamDef& def);
    void ShowDialogView(const std::string& content, const std::string& title,
                        std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                        bool needCancel, std::vector<QVConfig::ItemViewInfo> cellList);
    void ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction);
    void HideLoading();

private:
    Ombrel::UIFramework::UIFrame* Frame() const;
    Veltrane::UIManager* Front() const;
    // A fresh record of the type, bound when the screen takes bound values.
    template <class T>
    std::shared_ptr<T> BoundWindowRecord() const;
    template <class T>
    std::shared_ptr<T> BoundPanelRecord() const;
    void OpenWindow(std::string_view id, std::shared_ptr<Ombrel::UIFramework::IWindowProperties> properties);
    void ShowPanel(std::string_view id, std::shared_ptr<Ombrel::UIFramework::IPanelProperties> properties);
    void OpenGetRewardWindow(std::shared_ptr<GetRewardProperties> properties);
};
