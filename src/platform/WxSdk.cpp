#include "platform/WxSdk.h"

#include <exception>

#include "config/GameConst.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/web/WebRequest.h"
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

std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const size_t start = scheme + 3;
    if (start < url.size() && url[start] == '[') {
        const size_t close = url.find(']', start);
        return close == std::string::npos ? std::string() : url.substr(start, close - start + 1);
    }
    size_t end = url.find_first_of(":/?#", start);
    if (end == std::string::npos) end = url.size();
    return url.substr(start, end - start);
}

}  // namespace

WxSdk* WxSdk::GetInstance() {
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
    if (_instance.get() == this) _instance = nullptr;
}

bool WxSdk::IsAcceptedLoginUrl(const std::string& url) {
    if (url.starts_with("https://")) return !HostOf(url).empty();
    if (!url.starts_with("http://")) return false;
    const std::string host = HostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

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
    try {
        WXPlugin::SDK::LoginToWX(APP_ID, kLoginState);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("WxLogin the WeChat login could not start: ") + e.what());
        Warn(Failed);
    }
}

void WxSdk::OnAuthResp(int32_t result, int32_t type, const std::string& code) {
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
    StartCoroutine(PostRequest<WXLoginInfo>(
        _LoginServerUrl, engine::json::ToJson(data), [this](WXLoginInfo info) { OnOpenIdGetCallBack(info); },
        [this] { Warn(Failed); }));
}

void WxSdk::OnOpenIdGetCallBack(const WXLoginInfo& info) {
    if (info.openid.empty()) {
        engine::Debug::Log("Quarn OnOpenIdGetCallBack openid：(none)");
        Warn(NoCode);
        return;
    }
    engine::Debug::Log("Quarn OnOpenIdGetCallBack openid：(given)");
    if (LoginSuccessCallback) LoginSuccessCallback(info.openid);
}

namespace {

// Sends the request and hands back its reply text, or logs the failure under `what` and answers none.
bool Finished(const engine::WebRequest* request, const std::string& buildError, const char* what) {
    if (request != nullptr && request->result() == engine::WebRequestResult::Success) return true;
    engine::Debug::LogError(std::string(what) + (request != nullptr ? request->error() : buildError));
    return false;
}

}  // namespace

template <class T>
engine::Routine WxSdk::PostRequest(std::string url, std::string postData, std::function<void(T)> successCallback,
                                   std::function<void()> failedCallback) {
    std::shared_ptr<engine::WebRequest> request;
    std::string buildError;
    try {
        request = engine::WebRequest::Post(url, postData, "application/json");
        request->SetRequestHeader("Content-Type", "application/json");
    } catch (const std::exception& e) {
        buildError = e.what();
        request.reset();
    }
    if (request) co_yield request->SendWebRequest();
    if (!Finished(request.get(), buildError, "Post发起网络请求失败：")) {
        if (failedCallback) failedCallback();
        co_return;
    }
    Response<T> reply;
    std::string error;
    if (!engine::json::TryFromJson(request->downloadText(), reply, &error)) {
        // The reply itself may carry the account record: only that it is unreadable is told.
        engine::Debug::LogError("Post: the reply is unreadable");
        if (failedCallback) failedCallback();
        co_return;
    }
    if (successCallback) successCallback(reply.result);
}

template <class T>
engine::Routine WxSdk::GetRequest(std::string url, std::function<void(T)> successCallback,
                                  std::function<void()> failedCallback) {
    std::shared_ptr<engine::WebRequest> request;
    std::string buildError;
    try {
        request = engine::WebRequest::Get(url);
    } catch (const std::exception& e) {
        buildError = e.what();
        request.reset();
    }
    if (request) co_yield request->SendWebRequest();
    if (!Finished(request.get(), buildError, "Get发起网络请求失败：")) {
        if (failedCallback) failedCallback();
        co_return;
    }
    T reply;
    std::string error;
    if (!engine::json::TryFromJson(request->downloadText(), reply, &error)) {
        engine::Debug::LogError("Get: the reply is unreadable");
        if (failedCallback) failedCallback();
        co_return;
    }
    if (successCallback) successCallback(reply);
}

template engine::Routine WxSdk::PostRequest<WXLoginInfo>(std::string, std::string, std::function<void(WXLoginInfo)>,
                                                         std::function<void()>);
template engine::Routine WxSdk::GetRequest<WXLoginInfo>(std::string, std::function<void(WXLoginInfo)>,
                                                        std::function<void()>);
