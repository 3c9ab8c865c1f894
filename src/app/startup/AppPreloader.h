#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/startup/ServiceSetting.h"
#include "engine/core/Component.h"
#include "engine/core/RunScope.h"
#include "engine/core/Scene.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ServiceError.h"
#include "foundation/Settings.h"
#include "net/ServiceSeams.h"
#include "net/SysRmtData.h"
#include "ui/screens/shop/AntiIndulgenceView.h"
#include "ui/screens/shop/PreloadView.h"
#include "ui/screens/shop/SelectServerView.h"
#include "ui/screens/shop/StartupDialogs.h"

class IModelProxy;

#ifndef ARCLANE_DEVELOPER_BUILD
#define ARCLANE_DEVELOPER_BUILD 0
#endif

// The single component of the first scene. From the app's start until the main scene is loaded it runs
// the start-up chain: progress bar and data set-up, the real-name gate, the platform login, the developer
// server pick, the system query, the client version check, the asset hot update and the additive load of
// the main scene. Each step goes on to the next or stops on one of the first scene's views, which it keeps
// for the rest of the run (the game-server client's error routing shows its dialogs through it).
class AppPreloader : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AppPreloader)
public:
    enum class ProgressSegment : int32_t {
        MainScene = 1,
        UI = 2,
        ItemPool = 3,
        AudioPool = 4,
        ShaderWarmup = 5
    };

    // Hosts an audit server may name without https (a comma-separated list).
    static constexpr SettingDef AuditServerHostsSetting{"audit_server_hosts", "127.0.0.1"};

    int32_t m_TargetFrameRate = 60;
    std::string m_MainSceneName = "Start";
    bool isShowSelectServiceView = true;
    BOOST_DESCRIBE_CLASS(AppPreloader, (engine::MonoBehaviour),
                         (m_TargetFrameRate, m_MainSceneName, isShowSelectServiceView), (), ())

    // Activated once the real-name step has passed (the scene's child "DeferredObject", when it has one).
    engine::GameObject* deferredObject = nullptr;

    // Whether the developer tools (the server picker) are built in; a build option, changeable by tests.
    static inline bool developerBuild = ARCLANE_DEVELOPER_BUILD != 0;

    // The cached instance, else the first one in the loaded scenes; never made.
    static AppPreloader* inst();

    void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> closeAction,
                          bool notShowRetryBtn);
    void ShowCheatingErrorView(const std::string& content);
    void ShowCheckClientVerView();
    void QuitApp();
    void ShowFeedbackBtn();
    void RebindPlatformInfo();

    PreloadView* preloadView() const { return m_PreloadView; }
    NetErrorView* netErrorView() const { return m_NetErrorView; }
    CheckVersionView* checkVersionView() const { return m_CheckVersionView; }
    AntiIndulgenceView* antiIndulgenceView() const { return m_AntiIndulgenceView; }
#if ARCLANE_DEVELOPER_BUILD
    SelectServerView* selectServerView() const { return m_SelectServerView; }
#endif
    LoginToPlatformTipsView* loginToPlatformTipsView() const { return m_LoginToPlatformTipsView; }
    Common::IProgressCollection& progressCollection() { return mProgressCollection; }

    // The chain reached the loaded main scene.
    bool mainSceneLoaded() const { return mainSceneLoaded_; }
    float downloadSpeed = 0.0f;

    // The resource bar's text for a download state.
    static std::string ResProgressText(int64_t downloadedBytes, int64_t totalBytes, float speed);
    // Whether an audit server address from the system query may be taken.
    static bool IsAcceptedAuditServer(const std::string& url);
    // Forgets the cached instance (tests).
    static void ResetInstance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The chain's steps, public for the views' callbacks and tests.
    void AfterAntiIndulgence();
    void AfterLoginPlatform();
    void FetchSysConfig();
    void CheckClientVersion();
    bool NeedUpdateClient() const;
    void OnPlatformCallback(int32_t code);
    void OnNetErrorViewClose(int32_t code);
    void OnUserInfoOverwriteView(int32_t code);
    void OnCheckVersionViewClose(int32_t code);
    void OnDownloadDepFailedViewClose(int32_t code);
    void OnDownloadDepBegin();
    void OnDownloadDepProgress(int64_t downloadedBytes, int64_t totalBytes);

    // Why the system query failed, for the start-up's log: no answer, an answer that does not parse, one
    // whose members are of the wrong kind, or the server's own refusal.
    static std::string SysQueryFailureReason(const Service::ServiceError& error);

private:
    void Report(const std::string& step);
    void ShowAntiIndulgenceView(std::function<void()> callback);
    void LoginToDevicePlatform();
    void ShowSelectServiceView();
    void OnFetchSysConfigCallback(bool isSuccess, const SysRmtData::SysInfoResult& result,
                                  const Service::ServiceError& error);
    void ShowDownloadDepFailedView();
    engine::Routine CheckAndUpdateResources(bool initAAResources, bool runUpdate);
    engine::Routine LoadMainScene();
    void SetHint(const std::string& key);

    PreloadView* m_PreloadView = nullptr;
    NetErrorView* m_NetErrorView = nullptr;
    CheckVersionView* m_CheckVersionView = nullptr;
    AntiIndulgenceView* m_AntiIndulgenceView = nullptr;
#if ARCLANE_DEVELOPER_BUILD
    SelectServerView* m_SelectServerView = nullptr;
#endif
    LoginToPlatformTipsView* m_LoginToPlatformTipsView = nullptr;
    Common::ProgressCollection mProgressCollection;
    std::shared_ptr<engine::SceneLoadOperation> loadSceneOp;
    float downloadTimeBegin = 0.0f;
    float downloadTimeDelta = 0.0f;
    std::shared_ptr<IModelProxy> modelProxy;
    bool mainSceneLoaded_ = false;
    static inline AppPreloader* mInst = nullptr;
    static const engine::RunScope::Entry runScope_;
};

// The preloader as the game-server client's start-up views.
class PreloaderStartupViews : public IStartupViews {
public:
    void ShowCheckClientVerView() override;
    void ShowCheatingErrorView(const std::string& content) override;
    void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> closeAction,
                          bool notShowRetryBtn) override;
    void QuitApp() override;
};

// The real-name view's address: the server settings' verification endpoint.
class ServiceSettingRealNameEndpoint : public IRealNameEndpoint {
public:
    std::string RealNameAuthUrl() override { return ServiceSetting::GetRealNameAuthUrl(); }
};

void RegisterStartupTypes();
