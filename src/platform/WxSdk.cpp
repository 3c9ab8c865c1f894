/*
 * Runs a WeChat login from the plug-in's dialog to the player's open id. WxLogin stores the
 * callbacks and server address and starts the plug-in; the answer comes back through the
 * dispatcher to OnAuthResp, which posts the received code to the login server. OnOpenIdGetCallBack
 * then hands the open id to the success callback, while failures go to Warn with NoClient, NoCode
 * or Failed. Callbacks, address and code are members, so one login is tracked at a time and a new
 * one replaces the last one's data.
 */
#include "platform/WxSdk.h"

#include <exception>
#include <type_traits>

#include "config/GameConst.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/web/WebRequest.h"
#include "platform/UrlRules.h"
#include "platform/WXPlugin.h"

ENGINE_COMPONENT_DEFINE(WxSdk)

namespace {

// Forwards the plug-in's answer to the WxSdk that asked, while it exists.
class WxSdkLoginListener : public WXPlugin::IWXLoginListener {
public:
    explicit WxSdkLoginListener(WxSdk* sdk) : sdk_(sdk) {}
    void onAuthResp(int32_t result, int32_t type, const std::string& code) override {
        if (WxSdk* sdk = sdk_.get()) sdk->OnAuthResp(result, type, code);
    }

private:
    engine::Ptr<WxSdk> sdk_;
};

}  // namespace

WxSdk* WxSdk::GetInstance() {
    // The app and game ids are read only when the component is made; a changed setting takes
    // effect with the next instance.
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("WxSdk");
        engine::Object::DontDestroyOnLoad(go);
        _instance = go->AddComponent<WxSdk>();
        _instance->APP_ID = Settings::Get(AppIdSetting);
        _instance->GAME_ID = GameConst::ARC_LANE_ID();
    }
    return _instance.get();
}

void WxSdk::OnDestroy() {
    // Only the current instance clears the pointer, so that GetInstance can make a new one
    // afterwards.
    if (_instance.get() == this) _instance = nullptr;
}

bool WxSdk::IsAcceptedLoginUrl(const std::string& url) { return platform::IsHttpsOrLoopbackUrl(url); }

void WxSdk::Warn(int32_t code) {
    if (WarningCallback) WarningCallback(code);
}

void WxSdk::WxLogin(const std::string& loginServerUrl, std::function<void(std::string)> loginSuccessCallback,
                    std::function<void(int32_t)> loginWarningCallback) {
    LoginSuccessCallback = std::move(loginSuccessCallback);
    WarningCallback = std::move(loginWarningCallback);
    _LoginServerUrl = loginServerUrl;
    // The plug-in's answer reaches the main thread through the dispatcher.
    WXPlugin::QuarnDispatcher::Instance();
    // Stays false if either plug-in call throws, so an unreachable plug-in and a missing client
    // both end in the NoClient warning.
    bool installed = false;
    try {
        WXPlugin::SDK::Init(APP_ID, std::make_shared<WxSdkLoginListener>(this));
        installed = WXPlugin::SDK::IsWXAppInstalled();
    } catch (const std::exception& e) {
        // No plug-in in this build: as good as no WeChat client.
        engine::Debug::Log(std::string("WxLogin the WeChat plug-in cannot be reached: ") + e.what());
    }
    if (!installed) {
        engine::Debug::Log("WxLogin  NO_WX");
        Warn(NoClient);
        return;
    }
    engine::Debug::Log("WxLogin  HAS_WX");
    // The client is known to be present here, so an exception is reported as Failed and not as
    // NoClient.
    try {
        WXPlugin::SDK::LoginToWX(APP_ID, kLoginState);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("WxLogin the WeChat login could not start: ") + e.what());
        Warn(Failed);
    }
}

void WxSdk::OnAuthResp(int32_t result, int32_t type, const std::string& code) {
    // Cleared before any check, so a refused or failed answer cannot leave the code of an earlier
    // login behind.
    _code = "";
    if (result != WXPlugin::BaseResp::ERR_OK) {
        engine::Debug::Log("Quarn Auth OnResp Error, Error code: " + std::to_string(result) +
                           ", type: " + std::to_string(type));
        Warn(Failed);
        return;
    }
    // The code is a credential: only whether one came is told.
    engine::Debug::Log("Quarn Auth OnResp result: 0, type: " + std::to_string(type) +
                       ", code: " + (code.empty() ? "(none)" : "(given)"));
    // Answers to other command types are not login results, so they end here without calling
    // either callback.
    if (type != WXPlugin::BaseResp::COMMAND_SENDAUTH) return;
    _code = code;
    GetOpenIdGetRequest();
}

void WxSdk::GetOpenIdGetRequest() {
    engine::Debug::Log(std::string("Quarn GetOpenIdGetRequest _code：") + (_code.empty() ? "(none)" : "(given)"));
    if (_code.empty()) {
        Warn(NoCode);
        return;
    }
    // Checked just before sending, so the dialog may already have been shown when the address is
    // refused. An https address with a host passes, while plain http passes only for a loopback
    // host.
    if (!IsAcceptedLoginUrl(_LoginServerUrl)) {
        engine::Debug::LogWarning("Quarn the login server is neither https nor on this machine; the code is not sent");
        Warn(Failed);
        return;
    }
    WXLoginPostData data;
    data.gameID = GAME_ID;
    data.opType = "WEIXIN_LOGIN";
    data.code = _code;
    data.packagename = engine::Application::identifier();
    // The request runs as a coroutine of this component, and both lambdas use `this`, so they must
    // not be called after the component is gone. Network errors, error statuses and unreadable
    // replies all arrive in the second one as Failed.
    StartCoroutine(PostRequest<WXLoginInfo>(
        _LoginServerUrl, engine::json::ToJson(data), [this](WXLoginInfo info) { OnOpenIdGetCallBack(info); },
        [this] { Warn(Failed); }));
}

void WxSdk::OnOpenIdGetCallBack(const WXLoginInfo& info) {
    // A readable reply can still lack an open id; it is reported with the same NoCode as a missing
    // authorisation code.
    if (info.openid.empty()) {
        engine::Debug::Log("Quarn OnOpenIdGetCallBack openid：(none)");
        Warn(NoCode);
        return;
    }
    engine::Debug::Log("Quarn OnOpenIdGetCallBack openid：(given)");
    if (LoginSuccessCallback) LoginSuccessCallback(info.openid);
}

namespace {

// One exchange of the login: the request made, sent and its reply read as Reply, whose T goes to
// `success`. A request that cannot be made, a network error or an error status is logged under `what`
// with the request's error text; an unreadable reply only as such (it may carry the account record).
template <class Reply, class T>
engine::Routine Exchange(std::function<std::shared_ptr<engine::WebRequest>()> make, std::string what,
                         std::function<void(T)> success, std::function<void()> failed) {
    // The parameters are taken by value because a coroutine's frame keeps its own copies;
    // references could dangle once it has yielded. The build error is kept in a string since the
    // exception is gone when it is logged below.
    std::shared_ptr<engine::WebRequest> request;
    std::string buildError;
    try {
        // Building the request happens inside the routine, so an exception from it goes through
        // the same failure path as a network error instead of reaching the caller.
        request = make();
    } catch (const std::exception& e) {
        buildError = e.what();
        request.reset();
    }
    // Suspends until the exchange is over; when no request could be made this is skipped and the
    // next check reports the failure.
    if (request) co_yield request->SendWebRequest();
    if (request == nullptr || request->result() != engine::WebRequestResult::Success) {
        engine::Debug::LogError(what + (request != nullptr ? request->error() : buildError));
        if (failed) failed();
        co_return;
    }
    Reply reply;
    if (!engine::json::TryFromJson(request->downloadText(), reply)) {
        engine::Debug::LogError("the reply of the login server is unreadable");
        if (failed) failed();
        co_return;
    }
    // The reply is parsed even without a success callback, so an unreadable one is still logged
    // and reported as failed.
    if (!success) co_return;
    // When Reply is T the whole document is the value, as in GetRequest; otherwise the value sits
    // in the envelope's `result`, as in PostRequest. The branch is chosen at compile time because
    // a plain T need not have a `result` member.
    if constexpr (std::is_same_v<Reply, T>)
        success(reply);
    else
        success(reply.result);
}

}  // namespace

template <class T>
engine::Routine WxSdk::PostRequest(std::string url, std::string postData, std::function<void(T)> successCallback,
                                   std::function<void()> failedCallback) {
    // Not a coroutine itself: it returns the routine of Exchange, and the lambda copies the
    // address and body so they last until the request is built.
    return Exchange<Response<T>, T>(
        [url, postData] {
            auto request = engine::WebRequest::Post(url, postData, "application/json");
            request->SetRequestHeader("Content-Type", "application/json");
            return request;
        },
        "Post发起网络请求失败：", std::move(successCallback), std::move(failedCallback));
}

template <class T>
engine::Routine WxSdk::GetRequest(std::string url, std::function<void(T)> successCallback,
                                  std::function<void()> failedCallback) {
    return Exchange<T, T>([url] { return engine::WebRequest::Get(url); }, "Get发起网络请求失败：",
                          std::move(successCallback), std::move(failedCallback));
}

// The template bodies are visible only in this source file, so each type used elsewhere needs its
// own explicit instantiation here; otherwise the link fails.
template engine::Routine WxSdk::PostRequest<WXLoginInfo>(std::string, std::string, std::function<void(WXLoginInfo)>,
                                                         std::function<void()>);
template engine::Routine WxSdk::GetRequest<WXLoginInfo>(std::string, std::function<void(WXLoginInfo)>,
                                                        std::function<void()>);
