#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/frame/FrontViews.h"

namespace Veltrane::BattleCore {
class ChangeNavigationByEvent;
}
class PreviewGenerator;

// What the screens' bound records and the navigation bar take from the hub's game controller: its
// settings, its openers for the bar's buttons and tabs, the battle entry and return, and its events.
// The hub's controller registers itself in the game context under this interface while it lives.
class IHubGameController {
public:
    virtual ~IHubGameController() = default;

    // -- settings --
    virtual void SetMusicState(bool on) = 0;
    virtual bool GetMusicState() = 0;
    virtual void SetSoundState(bool on) = 0;
    virtual bool GetSoundState() = 0;
    virtual void SetShakeState(bool on) = 0;
    virtual bool GetShakeState() = 0;
    virtual void SetShowDmgState(bool on) = 0;
    virtual bool GetShowDmgState() = 0;
    virtual void SetLanguage(const std::string& code) = 0;
    virtual std::string GetLanguage() = 0;

    // -- battle entry and return --
    virtual void EnterBattle() = 0;
    virtual void ReturnFromSettleView() = 0;
    virtual void RestartFromSettleView() = 0;

    // -- the navigation bar's and the level window's buttons --
    virtual void HandleStarPlusBtnClick() = 0;
    virtual void HandleDiamondPlusBtnClick() = 0;
    virtual void HandleEnergyPlusBtnClick() = 0;
    virtual void HandleSettingBtnClick() = 0;
    virtual void HandleMailBtnClick() = 0;
    virtual void HandleNavigateTabValueChanged(int32_t index) = 0;
    // Raises the navigation-state event with (info part visible, navigation part visible); true.
    virtual bool ChangeNavigationBarState(bool infoVisible, bool navVisible) = 0;
    virtual void ShowBackdoorView() = 0;
    virtual void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& itemDropBundles,
                                  GetRewardSource getRewardSource) = 0;
    // A tip by language key, formatted with the arguments.
    virtual void ShowTipsText(const std::string& key, const std::vector<std::any>& args) = 0;
    // The settlement's pop-ups, queued behind the trigger screen: the level-up window and the stage-reward
    // window (in its in-battle form when `displayScene` is not 0).
    virtual void ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                                       const std::string& curScreenId) = 0;
    virtual void ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                                       int32_t displayScene) = 0;
    // The 3D fighter preview the result windows show a drawn fighter with; none without a scene for it.
    virtual PreviewGenerator* previewGenerator() const { return nullptr; }

    // -- events --
    virtual Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() = 0;
    virtual Veltrane::BattleCore::EnergyEvent& onEnergyRcvrTimeUpdate() = 0;
    // The UI front's navigation-state event; null while there is no UI front.
    virtual Veltrane::BattleCore::NavigateViewStateEvent* onNavigateViewStateChanged() = 0;
    virtual Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() = 0;
};
