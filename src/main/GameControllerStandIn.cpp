/*
 * Supplies the parts of a game controller that a run without a display needs: a one-second tick,
 * error views that end the run, and a first login that is waited for. The tick broadcasts the time
 * and watches for a change of the local day. The error views ask the application to quit, and the
 * login loop looks for that request on each pass, so an error view shown during the login also
 * ends the wait.
 */
#include "main/GameControllerStandIn.h"

#include <chrono>
#include <memory>

#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/NotificationEvents.h"
#include "foundation/QVMessage.h"
#include "foundation/TransArg.h"
#include "net/RemoteService.h"
#include "net/ServiceSeams.h"

namespace arclane {

namespace {

constexpr int32_t kSecondsPerDay = 86400;
// The exit code of a run ended by a game-server error view.
constexpr int32_t kServerErrorExit = 3;

// Each view comes down to End, which prints the reason and asks the application to quit; no input
// is awaited.
class HeadlessErrorViews : public IStartupViews, public IExitGameView {
public:
    explicit HeadlessErrorViews(std::function<void(const std::string&)> print) : print_(std::move(print)) {}

    void ShowCheckClientVerView() override { End("the version prompt: client_version_low"); }
    void ShowCheatingErrorView(const std::string& content) override {
        End("the closed-account view: " + content);
    }
    // The close action and the flag stay unnamed because nobody answers the view, so the action is
    // never called.
    void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)>, bool) override {
        End("the error view: " + descKey);
    }
    void QuitApp() override { End("quit"); }
    void OpenExitGameView(bool isForce) override {
        End(std::string("the exit-game panel") + (isForce ? " (forced): token_error" : ""));
    }

private:
    void End(const std::string& what) {
        print_(what + "; the run ends");
        engine::Application::Quit(kServerErrorExit);
    }
    std::function<void(const std::string&)> print_;
};

}  // namespace

void OneSecondTick::Update() {
    // Unscaled time keeps the tick going at its pace when the game's time scale is slowed or
    // stopped.
    gathered_ += engine::Time::unscaledDeltaTime();
    if (gathered_ < 1.0f) return;
    // Set to zero and not reduced by one: after 1.25 seconds the extra 0.25 is dropped, and a
    // single frame of 3 seconds gives one tick.
    gathered_ = 0.0f;
    ++ticks_;
    IAppData& clock = CurrentAppData();
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(clock.NowUtcSec()));
    // Whole division turns local seconds into a day number: 86399 gives day 0 and 86400 gives day
    // 1, so it changes at local midnight.
    const int32_t day = clock.NowLocalSec() / kSecondsPerDay;
    // localDay_ starts at -1, so the first tick only records the day. The test is for a different
    // day, so a clock set back across midnight refreshes too.
    if (localDay_ >= 0 && day != localDay_)
        if (auto common = FindSeam<CommonModel>()) common->GetInfosForNewDay();
    localDay_ = day;
}

void InstallHeadlessErrorViews(std::function<void(const std::string&)> print) {
    // One object serves both interfaces, and the two registrations share its ownership. The
    // earlier ones are taken out first so that these replace them.
    auto views = std::make_shared<HeadlessErrorViews>(std::move(print));
    GameContext::Unregister<IStartupViews>();
    GameContext::Unregister<IExitGameView>();
    GameContext::Register<IStartupViews>(std::static_pointer_cast<IStartupViews>(views));
    GameContext::Register<IExitGameView>(std::static_pointer_cast<IExitGameView>(views));
}

LoginReport RunFirstLogin(CommonModel& commonModel, const std::function<bool()>& stepFrame, double seconds) {
    auto proxy = FindSeam<IModelProxy>();
    // Without a model proxy no login is sent, and the report comes back with answered still false.
    if (!proxy) return {};
    // Shared with the listener: a late answer (a 103 after the run moved on) finds it still there.
    auto report = std::make_shared<LoginReport>();
    Veltrane::BattleCore::ServiceEvent::Listener listener = [report](int32_t, bool success,
                                                                     const Service::ServiceError& error) {
        // Only the first answer is kept; a later one cannot overwrite the result.
        if (report->answered) return;
        report->answered = true;
        report->success = success;
        report->code = error.code;
        if (!success) report->key = RemoteService::ErrorLangkey(error);
    };
    // Attached before UserLogin, so an answer that arrives within that call is not missed.
    proxy->onLoginResponsed().AddListener(listener);
    commonModel.UserLogin(false);
    // The limit is real time on a steady clock, whatever game time the frames cover. With 0
    // seconds no frame is stepped, and only an answer given inside UserLogin is reported.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!report->answered && !engine::Application::quitRequested() &&
           std::chrono::steady_clock::now() < deadline)
        if (!stepFrame()) break;
    return *report;
}

}  // namespace arclane
