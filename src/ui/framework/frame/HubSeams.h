/*
 * Lets screens call the hub's controllers through pure virtual interfaces, without needing the
 * concrete classes. Requests go in as plain calls, while later changes come back through events
 * returned by reference.
 */
#pragma once
// placeholder until the hub's interfaces land
#include <cstdint>
#include <string>
#include <vector>
#include "config/ItemDropBundle.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/NavigationBar.h"
class IHubGameController {
public:
    virtual ~IHubGameController() = default;
    // Each getter and setter pair of switches fits hubviews::GetSwitch and SetSwitch, the callback
    // types SettingProperties holds.
    virtual bool GetMusicState() = 0;
    virtual void SetMusicState(bool) = 0;
    virtual bool GetSoundState() = 0;
    virtual void SetSoundState(bool) = 0;
    virtual bool GetShakeState() = 0;
    virtual void SetShakeState(bool) = 0;
    virtual bool GetShowDmgState() = 0;
    virtual void SetShowDmgState(bool) = 0;
    virtual std::string GetLanguage() = 0;
    virtual void SetLanguage(const std::string&) = 0;
    virtual void ShowBackdoorView() = 0;
    virtual void ReturnFromSettleView() = 0;
    virtual void RestartFromSettleView() = 0;
    virtual void EnterBattle() = 0;
    // Arguments follow hubviews::ChangeNavigationBarState: (true, false) asks for the info bar
    // without the navigation tabs.
    virtual bool ChangeNavigationBarState(bool, bool) = 0;
    // The drops come by const reference, so an implementation that needs them after returning must
    // copy them.
    virtual void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>&, GetRewardSource) = 0;
    virtual void HandleStarPlusBtnClick() = 0;
    virtual void HandleDiamondPlusBtnClick() = 0;
    virtual void HandleEnergyPlusBtnClick() = 0;
    virtual void HandleSettingBtnClick() = 0;
    virtual void HandleMailBtnClick() = 0;
    virtual void HandleNavigateTabValueChanged(int32_t) = 0;
    // A reference can't be null, so an implementation must own an event that outlives its
    // listeners' use.
    virtual Veltrane::BattleCore::IntEvent& onEnergyRcvrTimeUpdate() = 0;
    virtual Veltrane::BattleCore::NavigateViewStateEvent& onNavigateViewStateChanged() = 0;
    virtual Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() = 0;
    virtual Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() = 0;
};
class IHubActivityController {
public:
    virtual ~IHubActivityController() = default;
    virtual Veltrane::BattleCore::IntEvent& onActivityCDUpdate() = 0;
    // Activity id first, then the sweep flag, as in
    // ActivityViewProperties::enterButtonClickAction.
    virtual void HandleActivityEnterButtonClick(int32_t, bool) = 0;
    virtual void HandleActivityRewardPreviewButtonClick(int32_t) = 0;
};
class IHubGuideManager {
public:
    virtual ~IHubGuideManager() = default;
    virtual Veltrane::BattleCore::CheckGuide& checkGuide() = 0;
};
