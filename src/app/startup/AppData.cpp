/*
 * Keeps the game's time as a starting point in UTC seconds plus the device uptime passed since,
 * and sends two system requests whose answers go to stored callbacks. Init takes the starting
 * point from the device, and VerifyTime replaces it when the server answers with a positive time.
 * OnUpdate works out the current seconds about once a second, so readers get the value of the last
 * step, not of the exact moment. The state is static and outlives a run unless Reset clears it.
 */
#include "app/startup/AppData.h"

#include <memory>

#include "data/DataSeams.h"
#include "data/PostDataExt.h"
#include "data/RequestTimestamp.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "foundation/GameContext.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/IHostEvents.h"
#include "foundation/NativeDeviceInfo.h"
#include "foundation/TimeUtil.h"
#include "net/ServiceRequest.h"

namespace {

// The string is made on first use, so it can be reached during static initialisation as well;
// setToken, Token and Reset all work on this one copy.
std::string& TokenText() {
    static std::string token;
    return token;
}

engine::DateTime FromSeconds(int32_t sec, engine::DateTimeKind kind) {
    // The seconds are widened to 64 bits before the multiplication, because the tick count of a
    // present-day date is far beyond 32 bits.
    return engine::DateTime(
        engine::DateTime::UnixEpochTicks + int64_t{sec} * engine::TimeSpan::TicksPerSecond, kind);
}

// The clock as the player records read it.
class AppDataClock : public IAppData {
public:
    std::string Token() override { return AppData::Token(); }
    int32_t NowUtcSec() override { return AppData::nowUtcSec; }
    int32_t NowLocalSec() override { return AppData::nowLocalSec; }
    engine::DateTime LocalNow() override { return AppData::LocalNow(); }
    int32_t DateZeroToNowDays() override { return AppData::DateZeroToNowDays(); }
    // Integer division drops part hours towards zero: an offset of 19800 seconds (5.5 hours) gives
    // 5, and -12600 gives -3.
    int32_t LocalTimeZoneBaseOffsetHours() override { return AppData::utcOffsetSec / 3600; }
    bool IsTimeReliable() override { return AppData::isTimeReliable; }
};

// The host hears every answer of the clock check, whoever asked for it.
void ClockChecked(bool ok, const Service::ServiceError& error) {
    if (IHostEvents* host = CurrentHostEvents()) host->OnClockChecked(ok, error);
}
}  // namespace

engine::Event<>& AppData::ShowSyncTimeView() {
    static engine::Event<> event;
    return event;
}

engine::Event<int32_t>& AppData::onDayChanged() {
    static engine::Event<int32_t> event;
    return event;
}

void AppData::Init(bool askServer) {
    // The offset has to be known first, because SetTimeStartingPoint already adds it to get the
    // local seconds.
    utcOffsetSec = engine::SystemInfo::StandardUtcOffsetSeconds();
    SetTimeStartingPoint(TimeUtil::GetUtcDtSec());
    GameContext::Register<IAppData>(std::make_shared<AppDataClock>());
    if (askServer) VerifyTime(nullptr);
    // Priority 0: the clock steps before the request queue (priority 1) sends anything.
    GlobalEventDetector::AddOnUpdate(GlobalEventDetector::Action(&AppData::OnUpdate), 0);
}

void AppData::SetTimeStartingPoint(int32_t utcSec) {
    // spUtcSec and spUptimeSec are one pair, the time and the uptime at the same moment, and must
    // be changed together. prevUtcSec is set equal to nowUtcSec, so the jump from device time to
    // server time raises no day change.
    spUtcSec = utcSec;
    spUptimeSec = NativeDeviceInfo::GetUptimeInseconds();
    prevUtcSec = nowUtcSec = utcSec;
    nowLocalSec = nowUtcSec + utcOffsetSec;
}

void AppData::OnUpdate() {
    deltaTime += engine::Time::unscaledDeltaTime();
    if (deltaTime < 1.0f) return;
    // The rest above one second is dropped: frames of 0.4 s add up to 0.4, 0.8 and 1.2, then a
    // step is made and the count restarts at 0. The clock does not drift from this, since
    // SetNowTime reads the uptime and not this sum.
    deltaTime = 0.0f;
    SetNowTime();
}

void AppData::SetNowTime() {
    prevUtcSec = nowUtcSec;
    // With a starting point of 1000 taken at uptime 50, an uptime of 80 gives 1000 + (80 - 50) =
    // 1030.
    nowUtcSec = spUtcSec + (NativeDeviceInfo::GetUptimeInseconds() - spUptimeSec);
    nowLocalSec = nowUtcSec + utcOffsetSec;
    // Compares the new local time with the previous one, both made with the current offset.
    // nowLocalSec must be updated before this, as LocalNow reads it. A difference of zero or less
    // raises nothing.
    const int32_t days =
        TimeUtil::DiffDays(LocalNow(), FromSeconds(prevUtcSec + utcOffsetSec, engine::DateTimeKind::Local));
    if (days > 0) onDayChanged().Invoke(days);
}

SysRmtData::PostData AppData::BasePostData(std::string_view opType) {
    SysRmtData::PostData post;
    post.opType = std::string(opType);
    post.version = engine::Application::version();
    post.os = GetOS();
    post.channelID = UserAttribute::CHANNEL_ID;
    post.bundleID = engine::Application::identifier();
    return post;
}

void AppData::VerifyTime(VerifyTimeCallback callback) {
    // There is one slot for the callback: a later call, also one with nullptr, replaces it for the
    // answers still to come.
    verifyTimeCallback = std::move(callback);
    SysRmtData::PostData post = BasePostData(SysRmtData::OP_GET_TIME);
    const std::string body = PostDataExt::Build(post);
    ServiceRequest::Send<SysRmtData::TimeResult>(
        body,
        [](int32_t, const SysRmtData::TimeResult& result) {
            if (result.timestamp > 0) {
                // The clock and the flag are set before anyone is told, so the callback and the
                // host already read the server's time as reliable.
                SetTimeStartingPoint(result.timestamp);
                isTimeReliable = true;
                if (verifyTimeCallback) verifyTimeCallback(true, Service::ServiceError());
                ClockChecked(true, Service::ServiceError());
                return;
            }
            // A time of 0 or less is no time: the check failed, whatever the exchange says.
            engine::Debug::LogWarning("AppData: the server time " + std::to_string(result.timestamp) +
                                      " is not positive; the clock keeps the device time");
            // The exchange itself succeeded, so there is no error to pass on and one is made here
            // for the callback and the host.
            const Service::ServiceError noTime(Service::ServiceError::Type::UnknowResponse, "", "");
            if (verifyTimeCallback) verifyTimeCallback(false, noTime);
            ClockChecked(false, noTime);
        },
        [](int32_t, const Service::ServiceError& error) {
            if (verifyTimeCallback) verifyTimeCallback(false, error);
            ClockChecked(false, error);
        });
}

bool AppData::CheckTimeValid() {
    if (!isTimeReliable) {
        ShowSyncTimeView().Invoke();
        VerifyTime(nullptr);
    }
    // The flag is read again after the request. Unless the answer has come by then, the caller
    // gets false and has to ask again later.
    return isTimeReliable;
}

void AppData::FetchSysConfig(FetchSysConfigCallback callback) {
    fetchSysConfigCallback = std::move(callback);
    SysRmtData::PostData post = BasePostData(SysRmtData::OP_SYSCONFIG);
    post.gameCenterUserId = UserAttribute::GameCenterUserId();
    post.gameCenterLegacyId = UserAttribute::GameCenterLegacyId();
    post.googlePlayGameUserId = UserAttribute::GooglePlayGameUserId();
    post.googlePlayGameUserName = UserAttribute::GooglePlayGameUserName();
    post.googlePlayGameEmail = UserAttribute::GooglePlayGameEmail();
    post.appleUserId = UserAttribute::AppleUserId();
    post.appleUserName = UserAttribute::AppleUserName();
    post.appleEmail = UserAttribute::AppleEmail();
    post.isTourist = UserAttribute::IsTourist();
    // The body is made from post here, so a field set after this line would not be sent.
    const std::string body = PostDataExt::Build(post);
    ServiceRequest::Send<SysRmtData::SysInfoResult>(
        body,
        [](int32_t, const SysRmtData::SysInfoResult& result) {
            // The answer goes only to the callback; remoteSysInfo is not touched here.
            if (fetchSysConfigCallback) fetchSysConfigCallback(true, result, Service::ServiceError());
        },
        [](int32_t, const Service::ServiceError& error) {
            if (fetchSysConfigCallback) fetchSysConfigCallback(false, SysRmtData::SysInfoResult(), error);
        });
}

int32_t AppData::GetUtcTimestamp() { return RequestTimestamp::Shared().Next(); }

void AppData::setToken(std::string token) { TokenText() = std::move(token); }
const std::string& AppData::Token() { return TokenText(); }

bool AppData::DebugChangeTime(std::string_view text) {
    engine::DateTime local;
    if (!engine::DateTime::TryParse(text, local)) {
        engine::Debug::LogWarning("AppData: \"" + std::string(text) + "\" is no date-time");
        return false;
    }
    // The text is a local time while the starting point is UTC, so the offset is taken off: 08:00
    // with an offset of 28800 seconds becomes 00:00 UTC.
    spUtcSec = TimeUtil::DateTimeToSec(local) - utcOffsetSec;
    spUptimeSec = NativeDeviceInfo::GetUptimeInseconds();
    // SetNowTime keeps the old time in prevUtcSec, so a move to a later day raises onDayChanged at
    // once, which SetTimeStartingPoint would not do.
    SetNowTime();
    return true;
}

engine::DateTime AppData::UtcNow() { return FromSeconds(nowUtcSec, engine::DateTimeKind::Utc); }
engine::DateTime AppData::LocalNow() { return FromSeconds(nowLocalSec, engine::DateTimeKind::Local); }

int32_t AppData::DateZeroToNowDays() {
    // The division drops the time of day, so 23:59 and 00:01 of the next local day give numbers
    // that are one apart.
    return static_cast<int32_t>(LocalNow().Ticks() / engine::TimeSpan::TicksPerDay);
}

namespace {
// The run's clock readings, token and listeners; the next run synchronises its own.
const engine::RunScope::Entry appDataEntry("AppData", &AppData::Reset, [] {
    return AppData::utcOffsetSec != 0 || AppData::spUtcSec != 0 || AppData::spUptimeSec != 0 ||
           AppData::prevUtcSec != 0 || AppData::nowUtcSec != 0 || AppData::nowLocalSec != 0 ||
           AppData::deltaTime != 0.0f || AppData::isTimeReliable || AppData::fetchSysConfigCallback ||
           AppData::pauseFlag != AppData::PauseFlag::None || !TokenText().empty() ||
           AppData::ShowSyncTimeView().Count() > 0 || AppData::onDayChanged().Count() > 0;
});
}  // namespace

void AppData::Reset() {
    utcOffsetSec = spUtcSec = spUptimeSec = prevUtcSec = nowUtcSec = nowLocalSec = 0;
    deltaTime = 0.0f;
    isTimeReliable = false;
    verifyTimeCallback = nullptr;
    fetchSysConfigCallback = nullptr;
    remoteSysInfo = SysRmtData::SysInfoResult();
    pauseFlag = PauseFlag::None;
    TokenText().clear();
    ShowSyncTimeView().RemoveAllListeners();
    onDayChanged().RemoveAllListeners();
}
