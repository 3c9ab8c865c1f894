#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/StageConfig.h"
#include "data/ModelsFixture.h"
#include "engine/core/DateTime.h"
#include "foundation/GameContext.h"
#include "platform/LocalNotificationService.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/TextLocalization.h"

namespace platformtest {

// What an implementation was asked, in order ("Schedule 3", "CancelAll", "Clear", "Register").
class RecordingNotifications : public Notification::ILocalNotification {
public:
    std::vector<std::string> calls;
    std::vector<Notification::LocalNotificationData> scheduled;

    void ScheduleNotification(const Notification::LocalNotificationData& data) override {
        calls.push_back("Schedule " + std::to_string(data.notificationId));
        scheduled.push_back(data);
    }
    void RegisterForNotifications(std::function<void(int32_t)> callback) override {
        calls.push_back("Register");
        if (callback) callback(1);
    }
    int32_t IsRegisteredForNotifications() override { return 1; }
    void CancelNotification(int32_t id) override { calls.push_back("Cancel " + std::to_string(id)); }
    void CancelAllNotification() override { calls.push_back("CancelAll"); }
    void ClearAllNotification() override { calls.push_back("Clear"); }
    std::string GetOpenSource() override { return {}; }
    void OpenNotificationSettings() override {}
};

// The sample content's models (a new player) on a device clock in UTC+8, the language table replaced by
// "T:<key>", and the scripts' dispatch model held by a fake with no missions.
class NotificationTest : public modelstest::ModelsTest {
protected:
    using Service = Notification::LocalNotificationService;
    static constexpr int32_t kOffsetMinutes = 8 * 60;

    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        deviceClock->SetLocalOffsetMinutes(kOffsetMinutes);
        SetLocalNow(engine::DateTime(2026, 3, 10, 21, 0, 0));
        TextLocalization::SetGetLocalization([](const std::string& key) { return "T:" + key; });
        scripts.models[std::string(IScreenScripts::kDispatchModel)] = {};
        scriptsDouble = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
    }
    void TearDown() override {
        scriptsDouble.reset();
        ModelsTest::TearDown();
    }

    // Sets the device clock to a local date and time.
    void SetLocalNow(const engine::DateTime& local) {
        deviceClock->SetUtcMilliseconds(local.ToUnixTimeMilliseconds() - int64_t{kOffsetMinutes} * 60000);
    }
    // UTC seconds of a local date and time.
    static int32_t UtcSecOf(const engine::DateTime& local) {
        return static_cast<int32_t>(local.ToUnixTimeSeconds() - kOffsetMinutes * 60);
    }
    void FinishFirstStage() {
        PrstData::StageRecord record;
        record.stageID = GameContext::Retrieve<StageConfig>()->GetFirstStageId();
        record.isFinished = true;
        battle->SetStageRecord(record, true);
    }
    // The recording implementation in place of the installed one.
    RecordingNotifications& Record() {
        recorder = std::make_shared<RecordingNotifications>();
        Service::SetLocalNotificationImpl(recorder);
        return *recorder;
    }
    void MarkRegistered() { Service::prstData().androidNativeRegistered = true; }
    const Notification::LocalNotificationData* Planned(int32_t id) const {
        const auto& records = Service::localNotifyDataMaps();
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    }
    std::vector<int32_t> PlannedIds() const {
        std::vector<int32_t> ids;
        for (const auto& [id, data] : Service::localNotifyDataMaps()) ids.push_back(id);
        return ids;
    }

    testsupport::FakeScreenScripts scripts;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsDouble;
    std::shared_ptr<RecordingNotifications> recorder;
};

// A plan as "afterDays hour:minute mode".
inline std::string PlanText(const Notification::NotificationPlanTime& p) {
    return std::to_string(p.afterDays) + " " + std::to_string(p.hour) + ":" + std::to_string(p.minute) + " " +
           std::to_string(static_cast<int32_t>(p.repeatMode));
}

}  // namespace platformtest
