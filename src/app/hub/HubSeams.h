#pragma once

// What the hub needs of services that sit above it or are not built yet: the start-up's clock, the
// platform services (analytics, ads, local notifications), the box-transport controller, the hangar's
// preview battle and the scripts' piggy bank. Each is registered in the service locator by whoever
// provides it; the hub skips a call to one that is not registered.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/StageConfig.h"
#include "config/StageData.h"
#include "data/IPiggyBankModel.h"
#include "engine/core/Event.h"

struct BattlingRecord;

namespace PrstData {
class EquipUsedRecord;
}

// The clock of the start-up as the hub reads it.
class IHubClock {
public:
    enum class PauseFlag : int32_t { None = 0, Ad = 1, NativePop = 2 };
    virtual ~IHubClock() = default;
    virtual int32_t NowUtcSec() = 0;
    // Why the app was last paused by a platform pop-up; None for an ordinary pause.
    virtual PauseFlag pauseFlag() = 0;
    // Raised with the number of local days passed.
    virtual engine::Event<int32_t>& onDayChanged() = 0;
    // Raised when a verified time was needed and there was none.
    virtual engine::Event<>& ShowSyncTimeView() = 0;
    // The local seconds since 1970 and the fixed offset they are taken with (local = UTC + offset).
    virtual int32_t NowLocalSec() = 0;
    virtual int32_t UtcOffsetSec() = 0;
    // Whether the server has verified the time.
    virtual bool IsTimeReliable() = 0;
    // Developer console: moves the clock to a local date-time; false for a text that is no date-time.
    virtual bool DebugChangeTime(std::string_view text) = 0;
};

// The platform services the hub reports to and asks.
class IHubPlatform {
public:
    virtual ~IHubPlatform() = default;
    // Analytics.
    virtual void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) = 0;
    virtual void TrackDiamondCost(int32_t costPoint, int32_t amount, const std::string& text) = 0;
    virtual void TrackUserName(const std::string& name) = 0;
    virtual void ReportAppStart() = 0;
    // A rewarded video at an ad point; the callback says whether it was watched to its end.
    virtual void ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) = 0;
    // Local notifications.
    virtual void InitNotifications() = 0;
    virtual void ClearAllNotifications() = 0;
    virtual void RegisterLocalNotifications() = 0;
    virtual void ScheduleAllNotifications() = 0;
};

// The stage controller as the hub drives it: selection, loading from a record or afresh, clearing and
// restarting, and what the hub reads of the running battle. The hub's default is the stage controller's
// single instance (StageControllerHubStage); tests put a double in its place.
class IHubStage {
public:
    virtual ~IHubStage() = default;
    virtual bool IsInfiniteStage() = 0;
    // The current endless definition's id for an endless stage, else the current stage definition's id;
    // 0 without a selection.
    virtual int32_t CurrStageDefId() = 0;
    virtual StageConfig::ConfPtr currStageConf() = 0;
    // Whether the running battle's map settings ask for the camera-culling reset.
    virtual bool MapAsksCullingReset() = 0;
    virtual void SelectStage(StageConfig::ConfPtr stage, StageData::StageType stageType) = 0;
    virtual void SelectStage(StageConfig::InfiniteConfPtr stage) = 0;
    virtual void SetStageResourceLoadFinished(std::function<void()> action) = 0;
    // From the resumable record of an unfinished battle, or afresh with none.
    virtual void LoadStage(const BattlingRecord* record) = 0;
    virtual void ClearStage() = 0;
    virtual void RestartStage() = 0;
    // Settles the selected stage as won without playing it (an activity's sweep of its chosen level).
    virtual void SweepStage(int32_t activityId, int32_t selectedId) = 0;
    virtual void EnableStageCamera() = 0;
    // The drops collected in the running battle, in collection order.
    virtual std::vector<QVConfig::ItemDropBundle> BattleDrops() = 0;
};

// The box-transport mode's controller.
class ITugController {
public:
    virtual ~ITugController() = default;
    virtual void LoadMainScene(std::function<void(bool)> mainSceneLoadFinished) = 0;
    virtual void UnloadMainScene() = 0;
    // Turns the mode's main camera on or off.
    virtual void SetMainCameraEnabled(bool enabled) = 0;
};

// The hangar's preview battle.
class IFighterShowController {
public:
    virtual ~IFighterShowController() = default;
    virtual bool IsInitialized() = 0;
    // Starts its own initialisation; not awaited.
    virtual void Initialize() = 0;
};

// The developer frame-rate and memory overlay (the start-up's developer tools), as the console shows it.
class IFrameRateOverlay {
public:
    virtual ~IFrameRateOverlay() = default;
    virtual void ShowFPS(bool show) = 0;
};

// The start-up's server table as the developer console changes it. A switch stores the choice and wipes
// the device's local data but for the choice itself, since records of one server are not valid on another.
class IHubServerSetting {
public:
    virtual ~IHubServerSetting() = default;
    // Nothing for an id below 0, the id already chosen or an id not in the table.
    virtual void SwitchServiceInfo(int32_t id) = 0;
    // The custom entry, with the address typed; false (nothing switched, the refusal logged) for an address
    // that is no http or https URL with a host.
    virtual bool SwitchToCustomServer(const std::string& serverAddress) = 0;
    virtual std::string ToJson() = 0;
    // Takes the choice back from the text and stores it; an unreadable text changes nothing.
    virtual void FromJsonOverwrite(const std::string& json) = 0;
    // The address the game-server requests go to.
    virtual std::string GetUrl() = 0;
};

// The platform's in-game debug options panel, as the console starts it.
class IDebugOptionsPanel {
public:
    virtual ~IDebugOptionsPanel() = default;
    virtual bool IsRunning() = 0;
    virtual void Start() = 0;
};
