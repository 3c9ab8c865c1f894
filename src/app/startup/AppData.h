#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "foundation/ServiceError.h"
#include "net/SysRmtData.h"

// The game's clock and the answers of the two system requests sent outside the request queue. The clock
// gives whole UTC and local seconds since 1970; it runs on the device uptime from a starting point that
// every good server time replaces, so a change of the device clock during a run does not move the game's
// time. Main thread only; all members are static.
class AppData {
public:
    enum class PauseFlag { None = 0, Ad = 1, NativePop = 2 };
    using VerifyTimeCallback = std::function<void(bool, const Service::ServiceError&)>;
    using FetchSysConfigCallback =
        std::function<void(bool, const SysRmtData::SysInfoResult&, const Service::ServiceError&)>;

    static inline int32_t utcOffsetSec = 0;
    static inline int32_t spUtcSec = 0;
    static inline int32_t spUptimeSec = 0;
    static inline int32_t prevUtcSec = 0;
    static inline int32_t nowUtcSec = 0;
    static inline int32_t nowLocalSec = 0;
    static inline float deltaTime = 0.0f;
    static inline bool isTimeReliable = false;
    static inline VerifyTimeCallback verifyTimeCallback;
    static inline FetchSysConfigCallback fetchSysConfigCallback;
    static inline SysRmtData::SysInfoResult remoteSysInfo;
    static inline PauseFlag pauseFlag = PauseFlag::None;

    // Raised when a caller needed a verified time and there is none.
    static engine::Event<>& ShowSyncTimeView();
    // Raised with the number of days when the local date moves forward.
    static engine::Event<int32_t>& onDayChanged();

    // Takes the zone's standard offset, starts the clock on the device's UTC time, asks the server for its
    // time and steps the clock every frame (before the request queue) from then on. Registers the clock as
    // the player data's app data. Offline (askServer false) the clock stays on the device's time.
    static void Init(bool askServer = true);
    static void VerifyTime(VerifyTimeCallback callback);
    // The verified flag; when unverified, first raises ShowSyncTimeView and asks the server again.
    static bool CheckTimeValid();
    static bool IsTimeReliable() { return isTimeReliable; }
    static void FetchSysConfig(FetchSysConfigCallback callback);
    // A unique, rising stamp for one request (the player data's shared stamp source).
    static int32_t GetUtcTimestamp();
    static void setToken(std::string token);
    static const std::string& Token();
    static std::string GetOS() { return "android"; }
    // Developer console: moves the clock to a local date-time and steps at once. False for a text that is
    // no date-time (nothing changes).
    static bool DebugChangeTime(std::string_view text);

    static engine::DateTime UtcNow();
    static engine::DateTime LocalNow();
    static int32_t DateZeroToNowDays();

    // The per-frame step (registered by Init) and the clock step it makes once a second.
    static void OnUpdate();
    static void SetTimeStartingPoint(int32_t utcSec);
    static void SetNowTime();

    // Forgets the clock, the answers and the listeners (tests, a new run).
    static void Reset();

private:
    static SysRmtData::PostData BasePostData(std::string_view opType);
};
