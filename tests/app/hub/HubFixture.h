/*
 * Declares the doubles and the fixture that the hub tests share. A test sets the public fields of
 * the stage, clock and platform doubles to choose their answers, and reads their string lists to
 * see what was asked of them. Callbacks for a finished load or video are stored and not run, so
 * the test decides when, and with what result, the work ends. The fixture ties these doubles to a
 * real controller and UI frame and logs the screens and tips that come up.
 */
#pragma once

// The hub over the sample content's tables and the player's models (with the model proxy's server calls
// recorded), the program's own UI frame from the sample content, and doubles for the stage controller,
// the clock and the platform services. InitHub() runs the controller's InitAsync to its end.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hub/HubSeams.h"
#include "data/ModelsFixture.h"
#include "stage/BattlingRecord.h"
#include "support/HostEventsDouble.h"
#include "ui/framework/frame/ScreenController.h"

class GameController;
struct DialogViewParamDef;
namespace Ombrel::UIFramework {
class UIFrame;
class ViewBase;
}  // namespace Ombrel::UIFramework
namespace Veltrane {
class UIManager;
}

namespace hub_test {

// A window and a panel that take any record of their kind and keep the last one.
class LastRecordWindow : public Ombrel::UIFramework::AWindowController {
public:
    // Shares ownership of the record, so a test can still cast it to its concrete type after the
    // window has closed. Null until the first properties are set.
    std::shared_ptr<Ombrel::UIFramework::WindowProperties> last;

protected:
    void OnPropertiesSet() override { last = Properties(); }
};
class LastRecordPanel : public Ombrel::UIFramework::APanelController {
public:
    std::shared_ptr<Ombrel::UIFramework::PanelProperties> last;

protected:
    void OnPropertiesSet() override { last = Properties(); }
};

// What the hub asked of the stage controller, one line a call.
class StageDouble : public IHubStage {
public:
    std::vector<std::string> calls;
    // These fields answer the hub's queries. A test may set them by hand, but either SelectStage
    // overload overwrites infinite, defId and conf, so the hub reads back the stage it selected
    // last.
    bool infinite = false;
    int32_t defId = 0;
    StageConfig::ConfPtr conf;
    bool cullingReset = false;
    std::vector<QVConfig::ItemDropBundle> drops;
    // Nothing in this class calls it: a test ends the load by invoking it.
    std::function<void()> loadFinished;
    // A copy, so it stays readable after the caller's record is gone. A later load without a
    // record leaves the earlier copy in place.
    std::optional<BattlingRecord> loadedRecord;

    bool IsInfiniteStage() override { return infinite; }
    int32_t CurrStageDefId() override { return defId; }
    StageConfig::ConfPtr currStageConf() override { return conf; }
    bool MapAsksCullingReset() override { return cullingReset; }
    // A null stage is accepted and stored as id 0. Stage 5 with a type of value 1 is logged as
    // "select 5 type 1".
    void SelectStage(StageConfig::ConfPtr stage, StageData::StageType type) override {
        calls.push_back("select " + std::to_string(stage ? stage->id : 0) + " type " +
                        std::to_string(static_cast<int32_t>(type)));
        conf = stage;
        defId = stage ? stage->id : 0;
        infinite = false;
    }
    // Clears conf, so after an endless selection currStageConf() answers null while
    // CurrStageDefId() still gives the id.
    void SelectStage(StageConfig::InfiniteConfPtr stage) override {
        calls.push_back("select endless " + std::to_string(stage ? stage->id : 0));
        conf = nullptr;
        defId = stage ? stage->id : 0;
        infinite = true;
    }
    void SetStageResourceLoadFinished(std::function<void()> action) override {
        loadFinished = std::move(action);
    }
    // A null record means a plain load, logged as "load"; a record with stageId 3 is logged as
    // "load from record 3".
    void LoadStage(const BattlingRecord* record) override {
        calls.push_back(record ? "load from record " + std::to_string(record->stageId) : "load");
        if (record) loadedRecord = *record;
    }
    void ClearStage() override { calls.push_back("clear"); }
    void RestartStage() override { calls.push_back("restart"); }
    void SweepStage(int32_t activityId, int32_t selectedId) override {
        calls.push_back("sweep " + std::to_string(activityId) + " " + std::to_string(selectedId));
    }
    void EnableStageCamera() override { calls.push_back("camera on"); }
    std::vector<QVConfig::ItemDropBundle> BattleDrops() override { return drops; }
};

class ClockDouble : public IHubClock {
public:
    // Starts at the time constant of the models' fixture, and stands still until a test changes
    // it.
    int32_t now = modelstest::kNowSec;
    PauseFlag flag = PauseFlag::None;
    engine::Event<int32_t> dayChanged;
    engine::Event<> syncTime;
    int32_t NowUtcSec() override { return now; }
    PauseFlag pauseFlag() override { return flag; }
    engine::Event<int32_t>& onDayChanged() override { return dayChanged; }
    engine::Event<>& ShowSyncTimeView() override { return syncTime; }
    // Seconds between UTC and local time: with 3600, NowLocalSec() answers now + 3600 while
    // NowUtcSec() is unchanged.
    int32_t offset = 0;
    bool reliable = true;
    std::vector<std::string> changedTo;
    int32_t NowLocalSec() override { return now + offset; }
    int32_t UtcOffsetSec() override { return offset; }
    bool IsTimeReliable() override { return reliable; }
    // Reports success for any text and keeps it, but leaves now as it was.
    bool DebugChangeTime(std::string_view text) override {
        changedTo.emplace_back(text);
        return true;
    }
};

class PlatformDouble : public IHubPlatform {
public:
    std::vector<std::string> calls;
    // The completion callback of the latest video. A test plays the end of the video by calling it
    // with true or false; another request replaces it.
    std::function<void(bool)> video;
    // Only the fact of the call is logged; the records are dropped, so a test cannot check them
    // here.
    void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>&) override {
        calls.push_back("used equip");
    }
    void TrackDiamondCost(int32_t point, int32_t amount, const std::string&) override {
        calls.push_back("diamond cost " + std::to_string(point) + " " + std::to_string(amount));
    }
    void TrackUserName(const std::string& name) override { calls.push_back("user " + name); }
    void ReportAppStart() override { calls.push_back("app start"); }
    void ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) override {
        calls.push_back("video " + std::to_string(adPoint));
        video = std::move(onFinished);
    }
    void InitNotifications() override { calls.push_back("notifications init"); }
    void ClearAllNotifications() override { calls.push_back("notifications clear"); }
    void RegisterLocalNotifications() override { calls.push_back("notifications register"); }
    void ScheduleAllNotifications() override { calls.push_back("notifications schedule"); }
};

// The battle service with the entry requests recorded.
class EnteringBattleService : public modelstest::RecordingBattleService {
public:
    std::vector<int32_t> entered;
    // Set: the entry is answered within the call, as the offline services answer.
    std::function<void(int32_t)> answerAtOnce;
    // The id is stored before the answer runs, so code reached from answerAtOnce already finds
    // this request in the list.
    void EnterBattle(int32_t stageId) override {
        entered.push_back(stageId);
        if (answerAtOnce) answerAtOnce(stageId);
    }
};

// SetUp() leaves the hub created but not initialised, so a test that needs it running calls
// InitHub() first.
class HubTest : public modelstest::ModelsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void InitHub();
    // The last dialog opened, or null.
    const DialogViewParamDef* Dialog() const;
    // The screens shown since the last call.
    std::vector<std::string> TakeScreens() {
        std::vector<std::string> taken;
        // The swap hands over the log and empties it in one go, so the next call returns only
        // newer lines. Closings are among them, as "close " and the id.
        taken.swap(screens);
        return taken;
    }

    testsupport::HostEventsRegistration host;
    std::shared_ptr<EnteringBattleService> enterService;
    // Plain pointers to engine objects that the fixture does not delete; they are null until
    // SetUp() has made them.
    Ombrel::UIFramework::UIFrame* frame = nullptr;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::ViewBase* dialog = nullptr;
    std::shared_ptr<StageDouble> stage;
    std::shared_ptr<ClockDouble> clock;
    std::shared_ptr<PlatformDouble> platform;
    GameController* hub = nullptr;
    std::vector<std::string> screens;
    std::vector<std::string> tips;
};

}  // namespace hub_test
