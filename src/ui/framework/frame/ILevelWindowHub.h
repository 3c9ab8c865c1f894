#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/ItemViewInfo.h"

// What the level window asks of the hub's game controller beyond IHubGameController: the openers of its
// feature buttons, the bag-full warning before a battle start and the common dialog. The hub's controller
// registers itself in the game context under this interface while it lives.
class ILevelWindowHub {
public:
    virtual ~ILevelWindowHub() = default;

    // Runs the action at once, or after the player confirms the bag-full warning.
    virtual void CheckAndShowMaxItemWarning(std::function<void()> processAction) = 0;
    virtual void ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                                       int32_t displayScene) = 0;
    virtual void OpenDailyGiftView() = 0;
    virtual void OpenLuckyLotteryView() = 0;
    virtual void OpenSevenDaysLoginView(const std::string& triggerScreenId, const std::string& curScreenId) = 0;
    virtual void OpenDailyMissionView() = 0;
    virtual void ShowActivityView() = 0;
    virtual void ShowFighterPosterView() = 0;
    virtual void ShowRankingListView() = 0;
    virtual void EnterTugScene() = 0;
    virtual void OpenChatView() = 0;
    virtual void ShowDialogView(const std::string& content, const std::string& title,
                                std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                                bool needCancel, std::vector<QVConfig::ItemViewInfo> cellList) = 0;
};
