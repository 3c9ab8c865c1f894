/*
 * Runs the app's start-up as a chain of small steps, where a step calls the next one directly,
 * from a dialog's close callback or from a coroutine. Start begins it at the real-name gate. The
 * system query's answer is stored in AppData::remoteSysInfo, which the version check, the catalog
 * set-up and the resource update then read, so those steps have to come after it. From the version
 * check on, CheckAndUpdateResources and LoadMainScene run as coroutines, while Update copies the
 * progress collection to the loading bar. PreloaderStartupViews and the UI front reach the running
 * component through inst().
 */
#include "app/startup/AppPreloader.h"

#include <sstream>

#include "app/AAResources.h"
#include "app/standins/StandIns.h"
#include "app/startup/AAHotUpdateManager.h"
#include "app/startup/AppData.h"
#include "app/startup/AppDataPlatformState.h"
#include "app/startup/MVCInitializer.h"
#include "app/startup/ServiceSetting.h"
#include "app/startup/ServiceSettingHubSeam.h"
#include "config/TextLocalizationResolvers.h"
#include "data/IModelProxy.h"
#include "data/UserAttribute.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/GameUtil.h"
#include "foundation/IHostEvents.h"
#include "net/ServiceRequest.h"
#include "platform/PlatformController.h"
#include "platform/QuarnDispatcher.h"
#include "platform/AnalyticsProxy.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/HangarScreenTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"
#include "ui/screens/stage/BattleVC.h"

using Veltrane::Data::AnalyticsProxy;

namespace {

using Tarvolin::PlatformContorller::PlatformController;

// Gives the key itself back while no localization resolver is installed, so a hint asked for early
// still shows a text.
std::string Localized(const std::string& key) {
    return TextLocalizationResolvers::HasGetLocalization() ? TextLocalizationResolvers::GetLocalization(key)
                                                           : key;
}

// A whole number, or 0 for a text that is none.
int64_t ParseWhole(const std::string& text) {
    // The length is tested before the conversion: 18 digits fit an int64_t, whereas std::stoll
    // throws on a number beyond its range.
    if (!AAHotUpdateManager::IsValidVersion(text) || text.size() > 18) return 0;
    return std::stoll(text);
}

std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const size_t start = scheme + 3;
    // The search begins behind the scheme mark; from 0 it would stop at the scheme's own colon.
    size_t end = url.find_first_of(":/?#", start);
    if (end == std::string::npos) end = url.size();
    return url.substr(start, end - start);
}

}  // namespace

AppPreloader* AppPreloader::inst() {
    // The search runs while the cache is empty, so a caller that comes before Awake can still find
    // the component. Callers have to allow for null when there is none.
    if (mInst == nullptr) mInst = engine::FindObjectOfType<AppPreloader>(true);
    return mInst;
}

void AppPreloader::ResetInstance() { mInst = nullptr; }

// Writes the step to the debug log and, when a host listens, passes it on under the Preloader
// stage.
void AppPreloader::Report(const std::string& step) {
    engine::Debug::LogDebug("[preload] " + step);
    if (IHostEvents* host = CurrentHostEvents()) host->OnStartupStep(IHostEvents::Stage::Preloader, step);
}

void AppPreloader::Awake() {
    // The first instance to wake keeps the slot; a later one does not replace it.
    if (mInst == nullptr) mInst = this;
    // The scene carries the views under this object.
    m_PreloadView = gameObject()->GetComponentInChildren<PreloadView>(true);
    m_NetErrorView = gameObject()->GetComponentInChildren<NetErrorView>(true);
    m_CheckVersionView = gameObject()->GetComponentInChildren<CheckVersionView>(true);
    m_AntiIndulgenceView = gameObject()->GetComponentInChildren<AntiIndulgenceView>(true);
#if ARCLANE_DEVELOPER_BUILD
    m_SelectServerView = gameObject()->GetComponentInChildren<SelectServerView>(true);
#endif
    m_LoginToPlatformTipsView = gameObject()->GetComponentInChildren<LoginToPlatformTipsView>(true);
    if (engine::Transform* deferred = transform()->Find("DeferredObject"))
        deferredObject = deferred->gameObject();
    GameContext::Register<IStartupViews>(std::make_shared<PreloaderStartupViews>());
    // This and the next registration happen just when the context has no such entry yet, so an
    // implementation put there earlier stays in force.
    if (!GameContext::Main().Contains<IPlatformAppState>())
        GameContext::Register<IPlatformAppState>(std::make_shared<AppDataPlatformState>());
    if (!GameContext::Main().Contains<IRealNameEndpoint>())
        GameContext::Register<IRealNameEndpoint>(std::make_shared<ServiceSettingRealNameEndpoint>());
}

void AppPreloader::OnDestroy() {
    // Another instance may hold the slot, so it is cleared only by its own holder. The next inst()
    // call then searches the scenes again.
    if (mInst == this) mInst = nullptr;
}

void AppPreloader::Start() {
    engine::Application::SetTargetFrameRate(m_TargetFrameRate);
    // The first scene is loaded: the plug-ins' main-thread dispatcher exists before any of them answers.
    platform::QuarnDispatcher::CheckInstance();
    // The five segment sizes add up to 10, of which the main scene has 2 and the shader warm-up 5.
    // This class advances just the main scene's segment; the UI front gets at the collection
    // through the hook set in RegisterStartupTypes.
    mProgressCollection.RegisterSegment(static_cast<int32_t>(ProgressSegment::MainScene), 2.0f);
    mProgressCollection.RegisterSegment(static_cast<int32_t>(ProgressSegment::UI), 2.0f);
    mProgressCollection.RegisterSegment(static_cast<int32_t>(ProgressSegment::ItemPool), 0.5f);
    mProgressCollection.RegisterSegment(static_cast<int32_t>(ProgressSegment::AudioPool), 0.5f);
    mProgressCollection.RegisterSegment(static_cast<int32_t>(ProgressSegment::ShaderWarmup), 5.0f);
    Report("progress segments registered; the data set-up's first half");
    MVCInitializer::Setup();
    // Fetched after the data set-up and before the gate below reads it. A null proxy is allowed
    // for: the gate then shows its view.
    modelProxy = GameContext::Retrieve<IModelProxy>();
    ShowAntiIndulgenceView([this] { AfterAntiIndulgence(); });
}

void AppPreloader::Update() {
    if (m_PreloadView != nullptr) m_PreloadView->SetProgress(mProgressCollection.GetTotalProgress());
}

// Runs the callback at once when the model says that both the real-name check and the user
// protocol were settled earlier. Otherwise the callback is handed to the view, and the chain rests
// until the view calls it.
void AppPreloader::ShowAntiIndulgenceView(std::function<void()> callback) {
    if (modelProxy && modelProxy->IsAntiIndulgencePassed() && modelProxy->IsConfrimUserProtocol()) {
        Report("real-name check passed before");
        callback();
        return;
    }
    Report("real-name view shown");
    // Set before the view is activated, so that the view finds the callback in place from its
    // first moment.
    m_AntiIndulgenceView->m_OnVerifySuccess = std::move(callback);
    m_AntiIndulgenceView->gameObject()->SetActive(true);
}

// A missing view costs just the hint: it is logged and the start-up goes on.
void AppPreloader::SetHint(const std::string& key) {
    if (m_PreloadView == nullptr) {
        engine::Debug::LogError("preloadView is null");
        return;
    }
    m_PreloadView->SetLoadingHintText(Localized(key));
}

// The analytics pre-initialisation waits for the real-name step. On a login refused earlier,
// LoginToDevicePlatform runs on through AfterLoginPlatform within this call, so the steps behind
// it begin before deferredObject is activated.
void AppPreloader::AfterAntiIndulgence() {
    AnalyticsProxy::PreInit();
    SetHint("check_hot_update");
    LoginToDevicePlatform();
    if (deferredObject != nullptr) deferredObject->SetActive(true);
}

void AppPreloader::LoginToDevicePlatform() {
    // An earlier refusal is remembered in UserAttribute: the player goes on as a tourist and the
    // platform is not asked again.
    if (UserAttribute::IsRefuseLogin()) {
        if (!UserAttribute::IsTourist()) UserAttribute::SetIsTourist(true);
        Report("platform login refused before: a tourist");
        AfterLoginPlatform();
        return;
    }
    PlatformController::Inst().LoginToPlatform([this](int32_t code) { OnPlatformCallback(code); });
}

void AppPreloader::OnPlatformCallback(int32_t code) {
    Report("platform login answered " + std::to_string(code));
    // Codes 0 to 3 let the chain go on at once. The two negative codes below stop it on a tips
    // view: the action for -2 quits the app, the one for -1 continues as after a login.
    if (code >= 0 && code <= 3) {
        AfterLoginPlatform();
    } else if (code == -2) {
        m_LoginToPlatformTipsView->Show(
            "bind_error", "version_exit", [this] { QuitApp(); }, "", nullptr);
    } else if (code == -1) {
        m_LoginToPlatformTipsView->Show(
            "bind_tourist_Android", "version_confirm", [this] { AfterLoginPlatform(); }, "", nullptr);
    }
}

// Enters the chain again behind the login, so the steps from the preload info on are repeated
// after the user id has been rebound.
void AppPreloader::RebindPlatformInfo() {
    PlatformController::Inst().RebindUserId();
    AfterLoginPlatform();
}

void AppPreloader::AfterLoginPlatform() {
    auto* asset = engine::Resources::Load<engine::TextAsset>("PreloadInfo");
    PreloadInfo preloadInfo;
    std::string error;
    // The null test comes first, so text() is not called on a missing asset. A missing or
    // unparseable asset is logged and leaves isTestDevice as it was; the chain goes on either way.
    if (asset == nullptr || !engine::json::TryFromJson(std::string(asset->text()), preloadInfo, &error)) {
        engine::Debug::LogError("preloadInfo is null");
    } else {
        UserAttribute::isTestDevice = preloadInfo.IsTestDevice(UserAttribute::GetDeviceId());
    }
    // The picker is a developer tool: a release build goes straight on.
    if (UserAttribute::isTestDevice && isShowSelectServiceView && developerBuild) {
        ShowSelectServiceView();
        return;
    }
    FetchSysConfig();
}

void AppPreloader::ShowSelectServiceView() {
#if ARCLANE_DEVELOPER_BUILD
    // A view found by Awake or made by an earlier call is used again.
    if (m_SelectServerView == nullptr) {
        // The picker is a developer tool: the first scene does not carry it, so that a release build never
        // names its component; a developer build makes it from its template here.
        if (auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("Startup/SelectServerView")) {
            engine::GameObject* view = engine::Instantiate(tmpl, transform());
            view->SetName("SelectServerView");
            m_SelectServerView = view->GetComponent<SelectServerView>();
        }
    }
    if (m_SelectServerView == nullptr) {
        engine::Debug::LogError("AppPreloader: there is no server picker to show");
        // Without a picker the chain goes on with the server settings as they are, rather than
        // stopping on a view that does not exist.
        FetchSysConfig();
        return;
    }
    Report("developer server picker shown");
    // The picker reads and switches the server table through the game context.
    if (!GameContext::Main().Contains<IServerChoice>())
        GameContext::Register<IServerChoice>(std::make_shared<ServiceSettingServerChoice>());
    // Closing the picker is what resumes the chain, so the callback is set before the view becomes
    // active.
    m_SelectServerView->onClose = [this] { FetchSysConfig(); };
    m_SelectServerView->gameObject()->SetActive(true);
#else
    FetchSysConfig();
#endif
}

void AppPreloader::FetchSysConfig() {
    // Tested before sending, so being offline brings up the dialog at once. A retry comes back
    // here through OnNetErrorViewClose and tests the network afresh.
    if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
        Report("no network");
        ShowNetErrorView(
            "net_error", [this](int32_t code) { OnNetErrorViewClose(code); }, false);
        return;
    }
    Report("system query \"sysconfig\" sent");
    AppData::FetchSysConfig(
        [this](bool ok, const SysRmtData::SysInfoResult& result, const Service::ServiceError& error) {
            // The answer may come after this component was destroyed or replaced. The static
            // inst() is compared with the captured pointer before a member is touched, and a late
            // answer is dropped.
            if (inst() != this) return;
            OnFetchSysConfigCallback(ok, result, error);
        });
}

// Shared by the offline dialog and the failed query: 1 starts the query step again, 2 quits.
void AppPreloader::OnNetErrorViewClose(int32_t code) {
    if (code == 1) FetchSysConfig();
    if (code == 2) QuitApp();
}

bool AppPreloader::IsAcceptedAuditServer(const std::string& url) {
    if (url.starts_with("https://")) return true;
    if (!url.starts_with("http://")) return false;
    const std::string host = HostOf(url);
    std::stringstream hosts(Settings::Get(AuditServerHostsSetting));
    for (std::string listed; std::getline(hosts, listed, ',');) {
        while (!listed.empty() && listed.front() == ' ') listed.erase(listed.begin());
        while (!listed.empty() && listed.back() == ' ') listed.pop_back();
        // Blank entries are skipped, so a URL without a host, for which HostOf gives an empty
        // text, does not match one of them.
        if (!listed.empty() && listed == host) return true;
    }
    return false;
}

std::string AppPreloader::SysQueryFailureReason(const Service::ServiceError& error) {
    using Type = Service::ServiceError::Type;
    // With the message "timeout" a missing answer reads "no answer (timeout)"; an empty message
    // adds no brackets.
    const std::string detail = error.message.empty() ? std::string() : " (" + error.message + ")";
    // The code is a plain number; one that matches none of the named cases lands in the default
    // branch and is printed as it is.
    switch (static_cast<Type>(error.code)) {
        case Type::NetError:
            return "no answer" + detail;
        case Type::UnknowResponse:
            // The reader names the member it stumbled on ("result.version: expected string"); a text that
            // is no reply at all has no member to name.
            if (error.message.starts_with("result")) return "the answer has wrong fields" + detail;
            return "the answer is not parseable" + detail;
        case Type::PostDataError:
            return "the server rejected the request" + detail;
        default:
            return "the server answered with error " + std::to_string(error.code) + detail;
    }
}

// A failure leaves the stored answer untouched and ends on the retry dialog. On success the values
// are stored before the account question and the version check, because the steps behind both read
// them from AppData.
void AppPreloader::OnFetchSysConfigCallback(bool isSuccess, const SysRmtData::SysInfoResult& result,
                                            const Service::ServiceError& error) {
    if (!isSuccess) {
        Report("system query failed: " + SysQueryFailureReason(error));
        ShowNetErrorView(
            "net_error", [this](int32_t code) { OnNetErrorViewClose(code); }, false);
        return;
    }
    Report("system query answered: version \"" + result.version + "\", hot resources \"" +
           result.hot_res_version + "\", content at \"" + result.appConfigPath + "\"");
    AppData::remoteSysInfo = result;
    AppData::setToken(result.token);
    UserAttribute::SetRemoteGroup(result.abtestGroup);
    UserAttribute::configRemotePath = result.appConfigPath;
    // An answer without a player id keeps the one already stored.
    if (!result.uniquePlayerId.empty()) UserAttribute::SetUniquePlayerId(result.uniquePlayerId);
    if (!result.auditServerUrl.empty()) {
        // The audit server takes every later request, token and player id included.
        if (IsAcceptedAuditServer(result.auditServerUrl)) {
            GamePreset::SetAuditServerUrl(result.auditServerUrl);
            engine::Debug::Log("[preload] Requests now go to the audit server \"" + result.auditServerUrl +
                               "\"");
        } else
            engine::Debug::LogWarning(
                "[preload] The audit server \"" + result.auditServerUrl +
                "\" is neither https nor a listed host (setting \"audit_server_hosts\"); ignored");
    }
    // Status 3 holds the chain until the player answers; OnUserInfoOverwriteView then resumes it
    // at the version check.
    if (result.userAccountStatus == 3) {
        Report("account switch to confirm");
        ShowNetErrorView(
            "account_switch_confirm", [this](int32_t code) { OnUserInfoOverwriteView(code); }, false);
        // ShowNetErrorView loads the view with empty button keys, so a second OnLoad gives the
        // buttons their own texts. It has to come after that call, or the empty keys would be the
        // last ones loaded.
        m_NetErrorView->OnLoad("account_switch_confirm", "battle_btn_sure", "battle_btn_cancel", false);
        return;
    }
    CheckClientVersion();
}

void AppPreloader::OnUserInfoOverwriteView(int32_t code) {
    // Code 2 has the platform revert the user id first; the version check follows whatever was
    // chosen.
    if (code == 2) PlatformController::Inst().RevertUserId(true, true);
    CheckClientVersion();
}

bool AppPreloader::NeedUpdateClient() const {
    // An answer without a version asks for no update. Otherwise the prompt needs a comparison
    // result above 0, with the server's version as the first operand.
    if (AppData::remoteSysInfo.version.empty()) return false;
    return Veltrane::GameUtil::CompareVersion(AppData::remoteSysInfo.version,
                                              engine::Application::version()) > 0;
}

void AppPreloader::CheckClientVersion() {
    if (NeedUpdateClient()) {
        Report("newer client " + AppData::remoteSysInfo.version + ": version prompt");
        ShowCheckClientVerView();
        return;
    }
    // The first pass both initialises the catalog and runs the update. The other two callers leave
    // one half out: "later" passes (true, false), a retry passes (false, true).
    StartCoroutine(CheckAndUpdateResources(true, true));
}

void AppPreloader::OnCheckVersionViewClose(int32_t code) {
    if (code == 2) QuitApp();
    // "Later": the catalog is still initialised; only the update is left out.
    if (code == 1) StartCoroutine(CheckAndUpdateResources(true, false));
}

// Goes through catalog initialisation and update in that order, then starts LoadMainScene or stops
// on the failure dialog. Yielding a nested coroutine holds this one until that has finished, so
// the manager's results are read after its work is done.
engine::Routine AppPreloader::CheckAndUpdateResources(bool initAAResources, bool runUpdate) {
    if (initAAResources) {
        Report("asset catalog initialised on \"" + AppData::remoteSysInfo.appConfigPath + "\"");
        co_yield StartCoroutine(AAHotUpdateManager::InitAsync(
            AppData::remoteSysInfo.appConfigPath, [this] { OnDownloadDepBegin(); },
            [this](int64_t got, int64_t total) { OnDownloadDepProgress(got, total); }));
    }
    if (!runUpdate) {
        Report("asset update skipped (later)");
        StartCoroutine(LoadMainScene());
        co_return;
    }
    // An empty hot_res_version means there is nothing to update to; the results below are still
    // copied and the minimum is still looked at.
    if (!AppData::remoteSysInfo.hot_res_version.empty()) {
        Report("asset hot update");
        co_yield StartCoroutine(AAHotUpdateManager::CheckAndUpdateResources());
    }
    // Copied whether or not an update has just run, so the log line and the comparison use the
    // manager's present values.
    UserAttribute::validHotResVersion = AAHotUpdateManager::validHotResVersion;
    UserAttribute::validConfigCode = AAHotUpdateManager::validConfigCode;
    // The versions are compared as whole numbers, not as texts. After a completed download, "9"
    // against a minimum of "10" gives 9 < 10 and the failure dialog, while a comparison of the
    // texts would put "9" above "10". A version or minimum that is no whole number counts as 0.
    const int64_t valid = ParseWhole(UserAttribute::validHotResVersion);
    const int64_t minimum = ParseWhole(AppData::remoteSysInfo.hot_res_min_version);
    Report(std::string("asset update ") +
           (AAHotUpdateManager::downloadDepSucceeded ? "complete" : "not complete") + ": hot resources " +
           (UserAttribute::validHotResVersion.empty() ? "(none)" : UserAttribute::validHotResVersion) +
           ", minimum " + std::to_string(minimum));
    if (AAHotUpdateManager::downloadDepSucceeded && valid < minimum) {
        ShowDownloadDepFailedView();
        co_return;
    }
    // Started without being waited for: this coroutine ends here and the scene load goes on as one
    // of its own.
    StartCoroutine(LoadMainScene());
}

void AppPreloader::ShowDownloadDepFailedView() {
    Report("hot resources below the minimum");
    ShowNetErrorView(
        "res_update_failed", [this](int32_t code) { OnDownloadDepFailedViewClose(code); }, false);
    // As with the account question, the second load replaces the empty button keys; the close
    // action set just before stays.
    m_NetErrorView->OnLoad("res_update_failed", "try_again", "version_exit", false);
}

void AppPreloader::OnDownloadDepFailedViewClose(int32_t code) {
    // The catalog was initialised before this dialog could appear, so a retry repeats just the
    // update and the minimum check.
    if (code == 1) StartCoroutine(CheckAndUpdateResources(false, true));
    if (code == 2) QuitApp();
}

void AppPreloader::OnDownloadDepBegin() {
    Report("downloading the catalog's files");
    SetHint("hot_updating");
    if (m_PreloadView != nullptr) m_PreloadView->SetResLoadingState();
    // OnDownloadDepProgress measures the speed from this moment, so the begin has to be reported
    // before the first progress.
    downloadTimeBegin = engine::Time::realtimeSinceStartup();
}

// Sizes are given in units of 1024 bytes: 512000 of 1024000 bytes becomes 500 and 1000 kb, with a
// fraction of 0.5 for the percent field. The speed is expected in kb already.
std::string AppPreloader::ResProgressText(int64_t downloadedBytes, int64_t totalBytes, float speed) {
    // The lower bound of 0.001 keeps a total of 0 from being a divisor: 0 of 0 bytes gives 0.
    const double fraction =
        static_cast<double>(downloadedBytes) / std::max(static_cast<double>(totalBytes), 0.001);
    return engine::Format("{0:F0}/{1:F0}(kb) {2:P1}   speed {3:F0}kb",
                          static_cast<double>(downloadedBytes) / 1024.0,
                          static_cast<double>(totalBytes) / 1024.0, fraction, static_cast<double>(speed));
}

void AppPreloader::OnDownloadDepProgress(int64_t downloadedBytes, int64_t totalBytes) {
    // Frame times are added up so that the speed is worked out about once a second; in between,
    // the text repeats the last value.
    downloadTimeDelta += engine::Time::unscaledDeltaTime();
    if (downloadTimeDelta >= 1.0f) {
        downloadTimeDelta = 0.0f;
        const float elapsed = engine::Time::realtimeSinceStartup() - downloadTimeBegin;
        // This is the average over the whole download, not over the last second: 3072000 bytes
        // after 4 seconds gives 3000 / 4 = 750 kb per second. The division by 1024 is an integer
        // one and drops the remainder. The test keeps 0 from being the divisor.
        if (elapsed > 0.0f) downloadSpeed = static_cast<float>(downloadedBytes / 1024) / elapsed;
    }
    const double fraction =
        static_cast<double>(downloadedBytes) / std::max(static_cast<double>(totalBytes), 0.001);
    if (m_PreloadView != nullptr) {
        m_PreloadView->SetResProgress(static_cast<float>(fraction));
        m_PreloadView->SetResProgressText(ResProgressText(downloadedBytes, totalBytes, downloadSpeed));
    }
}

// Starts the load and then looks at it once per resume until it is done. Success fills the segment
// and sets mainSceneLoaded_; a failure ends on a dialog that leads to quitting.
engine::Routine AppPreloader::LoadMainScene() {
    AnalyticsProxy::TrackByQuarn("Preload Start");
    SetHint("Main_loading");
    if (m_PreloadView != nullptr) m_PreloadView->SetAppLoadingState();
    // Hands control back once before the load begins, so the new hint and bar state have a chance
    // to be drawn.
    co_yield nullptr;
    Report("main scene \"" + m_MainSceneName + "\" loading");
    // Loading additively keeps the first scene, and with it this component and its dialogs, which
    // PreloaderStartupViews still uses afterwards.
    loadSceneOp = AAResources::LoadSceneAsync(m_MainSceneName, engine::LoadSceneMode::Additive);
    const int32_t segment = static_cast<int32_t>(ProgressSegment::MainScene);
    while (true) {
        // A null operation is treated like a finished one that failed. Testing it first keeps the
        // calls behind it off a null pointer.
        if (!loadSceneOp || loadSceneOp->isDone()) {
            if (!loadSceneOp || loadSceneOp->failed) {
                const std::string why = loadSceneOp ? loadSceneOp->error : std::string("no such scene");
                engine::Debug::LogError("[preload] The main scene \"" + m_MainSceneName +
                                        "\" cannot be loaded: " + why);
                ShowCheatingErrorView("The main scene cannot be loaded");
                co_return;
            }
            mProgressCollection.SetProgress(segment, 1.0f);
            AnalyticsProxy::TrackByQuarn("Preload End");
            mainSceneLoaded_ = true;
            Report("main scene loaded");
            co_return;
        }
        // A load progress of 0.9 counts as a full segment, so 0.45 is passed on as 0.5. The exact
        // 1 is set above once the operation is done.
        mProgressCollection.SetProgress(segment, loadSceneOp->progress() / 0.9f);
        co_yield nullptr;
    }
}

// Sets up the one error view that several steps share. The close action is replaced on every call,
// so a dialog opened over an earlier one takes over its callback. Callers that need their own
// button texts call OnLoad again afterwards.
void AppPreloader::ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> closeAction,
                                    bool notShowRetryBtn) {
    m_NetErrorView->gameObject()->SetActive(true);
    m_NetErrorView->closeAction = std::move(closeAction);
    m_NetErrorView->OnLoad(descKey, "", "", notShowRetryBtn);
}

void AppPreloader::ShowCheatingErrorView(const std::string& content) {
    m_NetErrorView->gameObject()->SetActive(true);
    // The code is ignored: however this dialog is closed, the app quits.
    m_NetErrorView->closeAction = [this](int32_t) { QuitApp(); };
    m_NetErrorView->OnLoadCheating(content);
}

// The force flag and the download address come from the stored system answer, so this belongs
// after a successful query.
void AppPreloader::ShowCheckClientVerView() {
    m_CheckVersionView->gameObject()->SetActive(true);
    m_CheckVersionView->closeAction = [this](int32_t code) { OnCheckVersionViewClose(code); };
    m_CheckVersionView->OnLoad(AppData::remoteSysInfo.forceUpdate, AppData::remoteSysInfo.downloadUrl);
}

void AppPreloader::QuitApp() {
    Report("quit");
    // Every way out of the start-up's dialogs is a start-up that did not finish.
    engine::Application::Quit(1);
}

void AppPreloader::ShowFeedbackBtn() {
    if (m_PreloadView != nullptr) m_PreloadView->ShowFeedbackBtn();
}

// This and the other forwards look the preloader up on each call and hold no pointer to it, so
// they outlive it. Without a preloader they do nothing, and a closeAction passed in is not run.
void PreloaderStartupViews::ShowCheckClientVerView() {
    if (auto* p = AppPreloader::inst()) p->ShowCheckClientVerView();
}
void PreloaderStartupViews::ShowCheatingErrorView(const std::string& content) {
    if (auto* p = AppPreloader::inst()) p->ShowCheatingErrorView(content);
}
void PreloaderStartupViews::ShowNetErrorView(const std::string& descKey,
                                             std::function<void(int32_t)> closeAction, bool notShowRetryBtn) {
    if (auto* p = AppPreloader::inst()) p->ShowNetErrorView(descKey, std::move(closeAction), notShowRetryBtn);
}
void PreloaderStartupViews::QuitApp() {
    if (auto* p = AppPreloader::inst()) p->QuitApp();
}

void RegisterStartupTypes() {
    RegisterStandIns();
    Veltrane::UI::RegisterBattleHudTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    InstallShopScreenTypes();
    InstallHangarScreenTypes();
    engine::RegisterComponentType<AppPreloader>();
    // The UI front's screen preload reports on the start-up loading bar.
    Veltrane::UIManager::startupProgress = []() -> Common::IProgressCollection* {
        // Looked up when the bar is asked for and not at registration, when the component need not
        // exist yet. The UI front gets null while there is no preloader.
        AppPreloader* preloader = AppPreloader::inst();
        return preloader != nullptr ? &preloader->progressCollection() : nullptr;
    };
}

namespace {
// Tests switch the developer build for one run.
const engine::RunScope::Entry developerEntry = engine::RunScope::Value(
    "AppPreloader::developerBuild", AppPreloader::developerBuild, ARCLANE_DEVELOPER_BUILD != 0);
}  // namespace
// The preloader is the run's first scene's.
const engine::RunScope::Entry AppPreloader::runScope_ =
    engine::RunScope::Value("AppPreloader::mInst", AppPreloader::mInst, static_cast<AppPreloader*>(nullptr));

ENGINE_COMPONENT_DEFINE(AppPreloader)
