/*
 * Runs the start-up as a chain of coroutines driven by NextStep: framework and data, then UI and
 * base resources, then the login, then the hand-over to the game controller. initStep_ holds the
 * step under way, and each step calls NextStep as its last act once it has succeeded. The login is
 * the one step that waits for an event, so its chain goes on from OnLoginResponse. A set-up that
 * fails goes to FailStep, which stores its name and thereby stops the chain for good. The loading
 * screen may be absent throughout, so it is looked up and tested at each use.
 */
#include "app/startup/AppMain.h"

#include "app/hub/GameController.h"
#include "app/startup/AppData.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/MVCInitializer.h"
#include "config/TextLocalizationResolvers.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "data/ServiceSet.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"
#include "foundation/IHostEvents.h"
#include "platform/AdManager.h"
#include "platform/QuarnDispatcher.h"
#include "platform/AnalyticsProxy.h"
#include "stage/StageController.h"
#include "stage/TugController.h"
#include "ui/framework/frame/UIManager.h"

using Veltrane::Data::AnalyticsProxy;

namespace {

// Until a localization resolver is set, the key itself is shown as the text.
std::string Localized(const std::string& key) {
    return TextLocalizationResolvers::HasGetLocalization() ? TextLocalizationResolvers::GetLocalization(key)
                                                           : key;
}

void SetLoadingHint(const std::string& key) {
    AppPreloader* preloader = AppPreloader::inst();
    if (preloader == nullptr || preloader->preloadView() == nullptr) return;
    preloader->preloadView()->SetLoadingHintText(Localized(key));
}

}  // namespace

void AppMain::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    inst_ = this;
}

namespace {
// A host that drives the start-up itself turns the bootstrap off for its run only.
const engine::RunScope::Entry bootstrapEntry =
    engine::RunScope::Value("AppMain::runsBootstrap", AppMain::runsBootstrap, true);
}  // namespace

void AppMain::OnDestroy() {
    // The listener is bound to this object, so it must be gone before the object is. The flag
    // tells whether a login answer is still awaited.
    if (listeningLogin_ && modelProxy)
        modelProxy->onLoginResponsed().RemoveListener<&AppMain::OnLoginResponse>(this);
    listeningLogin_ = false;
    // Only the current instance clears the pointer; if another one has taken it over in Awake,
    // that one stays reachable.
    if (inst_ == this) inst_ = nullptr;
}

void AppMain::Start() {
    // Awake has run by now, so an idle bootstrap is still kept across scenes and found through
    // inst().
    if (!runsBootstrap) return;
    engine::Debug::LogDebug("^^App start time:" + engine::DateTime::Now().ToString("HH:mm:ss.fff"));
    AnalyticsProxy::TrackByQuarn("AppMain Start");
    NextStep();
}

void AppMain::OnU8SDKInited() { SetLoadingHint("LoginU8SDK"); }

void AppMain::Report(const std::string& step) {
    if (IHostEvents* host = CurrentHostEvents()) host->OnStartupStep(IHostEvents::Stage::Bootstrap, step);
}

void AppMain::NextStep() {
    // After a failure the chain stays stopped, whoever calls.
    if (!failedStep_.empty()) return;
    // The switch is on the step just finished, and initStep_ moves on before the next one starts.
    // When InitFramework ends, for example, initStep_ is FrameworkInit, so it becomes
    // ResourcesInit and InitResources starts.
    switch (initStep_) {
        case InitStep::None:
        case InitStep::U8SDKInit:
            initStep_ = InitStep::FrameworkInit;
            StartCoroutine(InitFramework());
            break;
        case InitStep::FrameworkInit:
            initStep_ = InitStep::ResourcesInit;
            StartCoroutine(InitResources());
            break;
        case InitStep::ResourcesInit:
            initStep_ = InitStep::UserLogin;
            UserLogin();
            break;
        case InitStep::UserLogin:
            // initStep_ stays at UserLogin because no later value exists. Another call in this
            // state would start the hand-over again, so this must be reached once, after a
            // successful login.
            StartCoroutine(AfterLoginResponse());
            break;
    }
}

void AppMain::FailStep(const std::string& step, const std::string& why) {
    // Set before anything else, so that NextStep already refuses to go on while the failure is
    // being reported.
    failedStep_ = step;
    engine::Debug::LogError("[AppMain] the " + step + " set-up failed: " + why);
    Report("failed: " + step);
    // Nothing later can stand without this step: the player is told and the app ends, rather than waiting
    // on the loading screen for ever.
    if (AppPreloader* preloader = AppPreloader::inst()) {
        preloader->ShowNetErrorView(
            "init_failed_tips",
            [](int32_t) {
                if (AppPreloader* p = AppPreloader::inst()) p->QuitApp();
            },
            true);
    } else {
        // Without a loading screen there is nowhere to show the dialog, so the app ends at once
        // with exit code 1.
        engine::Application::Quit(1);
    }
}

engine::Routine AppMain::InitFramework() {
    Report("framework");
    // Offline there is no server to ask the time.
    AppData::Init(!ServiceSet::IsOffline());
    Report("clock");
    stopwatch_.Start();
    co_yield StartCoroutine(MVCInitializer::Init());
    stopwatch_.Stop();
    MVCInitializer* mvc = MVCInitializer::impl();
    // The end of the coroutine does not mean success: the outcome has to be read from
    // initFinished, and the reason from failedStep and failure.
    if (mvc == nullptr || !mvc->initFinished) {
        FailStep("framework", mvc == nullptr ? std::string("the data set-up was never made")
                                             : mvc->failedStep + ": " + mvc->failure);
        co_return;
    }
    engine::Debug::LogDebug("^^Init data elapsed ms:" + std::to_string(stopwatch_.ElapsedMilliseconds()));
    StageController* stage = StageController::Instance();
    if (stage == nullptr) {
        FailStep("framework", "no stage controller in the loaded scenes");
        co_return;
    }
    stage->InitFramework();
    TugController::Instance()->InitFramework();
    modelProxy = GameContext::Retrieve<IModelProxy>();
    // These two models are optional. When one is null, OnLoginResponse leaves out its tracking and
    // the start-up goes on.
    actorModel = GameContext::Main().Contains<IActorModel>() ? GameContext::Retrieve<IActorModel>() : nullptr;
    equipModel = GameContext::Main().Contains<EquipModel>() ? GameContext::Retrieve<EquipModel>() : nullptr;
    co_yield nullptr;

    // The offline start comes here without the first scene: the plug-ins' answers need the dispatcher.
    platform::QuarnDispatcher::CheckInstance();
    AdManagerBase::Inst().Init();
    AnalyticsProxy::Init();
    AnalyticsProxy::TrackByQuarn("Complete_Framework_Init");
    AnalyticsProxy::TrackWithTime("Complete_Framework_Init", stopwatch_.ElapsedMilliseconds());
    // Started without co_yield, so the binding runs alongside and the start-up does not wait for
    // it.
    StartCoroutine(AnalyticsProxy::BindUserId());
    if (AppPreloader* preloader = AppPreloader::inst()) preloader->ShowFeedbackBtn();
    co_yield nullptr;
    // Must stay last, since it starts the next step.
    NextStep();
}

engine::Routine AppMain::InitResources() {
    Report("resources");
    stopwatch_.Start();
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    if (front == nullptr) {
        stopwatch_.Stop();
        FailStep("UI", "no UI manager in the main scene");
        co_return;
    }
    co_yield StartCoroutine(front->InitAsync());
    stopwatch_.Stop();
    // As with the data set-up, InitAsync can end without having finished, so the flag decides.
    if (!front->initFinished()) {
        FailStep("UI", front->failedStep().empty() ? std::string("an unknown step") : front->failedStep());
        co_return;
    }
    engine::Debug::LogDebug("^^Init UI elapsed ms:" + std::to_string(stopwatch_.ElapsedMilliseconds()));
    AnalyticsProxy::TrackWithTime("Complete_UIFrame", stopwatch_.ElapsedMilliseconds());
    stopwatch_.Start();
    AppPreloader* preloader = AppPreloader::inst();
    // Loading progress goes to the loading screen's collection; when there is no such screen, a
    // null pointer is passed on.
    Common::IProgressCollection* progress = preloader != nullptr ? &preloader->progressCollection() : nullptr;
    if (StageController* stage = StageController::Instance())
        co_yield StartCoroutine(stage->InitBaseResources(progress));
    stopwatch_.Stop();
    engine::Debug::LogDebug("^^Init base resources elapsed ms:" +
                            std::to_string(stopwatch_.ElapsedMilliseconds()));
    AnalyticsProxy::TrackWithTime("Complete_InitBaseResources", stopwatch_.ElapsedMilliseconds());
    NextStep();
}

void AppMain::UserLogin() {
    Report("login");
    SetLoadingHint("login_tips");
    if (!modelProxy) {
        FailStep("login", "no model proxy to hear the login on");
        return;
    }
    // The listener is added before the request is sent, so an early answer is not missed. The flag
    // keeps a repeated call from adding it twice, which would handle one answer two times.
    if (!listeningLogin_) modelProxy->onLoginResponsed().AddListener<&AppMain::OnLoginResponse>(this);
    listeningLogin_ = true;
    auto common =
        GameContext::Main().Contains<CommonModel>() ? GameContext::Retrieve<CommonModel>() : nullptr;
    if (common == nullptr) {
        FailStep("login", "no common model to log in with");
        return;
    }
    common->UserLogin(false);
}

void AppMain::OnLoginResponse(int32_t sendId, bool success, const Service::ServiceError& error) {
    (void)sendId;
    (void)error;
    // One answer ends the listening, so a later login answer elsewhere in the game cannot drive
    // the chain again. A retry through UserLogin adds the listener anew.
    if (modelProxy) modelProxy->onLoginResponsed().RemoveListener<&AppMain::OnLoginResponse>(this);
    listeningLogin_ = false;
    // A refused login is not a FailStep: failedStep_ stays empty, so a retry that succeeds can
    // still move the chain on.
    if (!success) {
        Report("login failed");
        if (AppPreloader* preloader = AppPreloader::inst()) {
            preloader->ShowNetErrorView(
                "login_failed_tips",
                [this](int32_t code) {
                    // Code 1 from the dialog tries the login again; other codes quit the app.
                    if (code == 1) {
                        UserLogin();
                    } else if (AppPreloader* p = AppPreloader::inst()) {
                        p->QuitApp();
                    }
                },
                false);
        }
        return;
    }
    AnalyticsProxy::TrackLastLoginTime();
    if (equipModel) AnalyticsProxy::TrackUsedEquip(equipModel->GetUsedEquipRecord());
    // GetActorAttributes fills the four variables through references; their zeros are only
    // starting values.
    if (actorModel) {
        const int32_t aid = actorModel->GetUsedActorId();
        int32_t star = 0, level = 0;
        float starProgress = 0.0f, levelProgress = 0.0f;
        actorModel->GetActorAttributes(aid, star, starProgress, level, levelProgress);
        AnalyticsProxy::TrackUsedActor(aid, star, starProgress, level, levelProgress);
    }
    NextStep();
}

engine::Routine AppMain::AfterLoginResponse() {
    Report("hub");
    GameController* controller = GameController::Instance();
    co_yield StartCoroutine(controller->InitAsync());
    // A player reading the age tips on the loading screen finishes first.
    while (true) {
        // Looked up afresh in every frame, because the loading screen may go away while the loop
        // waits; a missing view ends the wait as well.
        AppPreloader* preloader = AppPreloader::inst();
        PreloadView* view = preloader != nullptr ? preloader->preloadView() : nullptr;
        if (view == nullptr || !view->isShownAgeTips) break;
        co_yield nullptr;
    }
    controller->StartGame();
    // Set before the report, so a host that hears "started" already finds gameStarted() true.
    gameStarted_ = true;
    Report("started");
}

void RegisterAppMainType() { engine::RegisterComponentType<AppMain>(); }

ENGINE_COMPONENT_DEFINE(AppMain)
