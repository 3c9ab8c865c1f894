#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "foundation/Settings.h"

// The login request's body, written in this field order.
struct WXLoginPostData {
    std::string playerID;
    std::string gameID;
    std::string opType;
    int32_t timestamp = 0;
    std::string token;
    std::string code;
    std::string packagename;
};
BOOST_DESCRIBE_STRUCT(WXLoginPostData, (), (playerID, gameID, opType, timestamp, token, code, packagename))

// The WeChat account record the server answers with (WeChat's access-token answer); only the open id is
// used.
struct WXLoginInfo {
    std::string access_token;
    int32_t expires_in = 0;
    std::string refresh_token;
    std::string openid;
    std::string scope;
    std::string unionid;
    int32_t errcode = 0;
    std::string errmsg;
};
BOOST_DESCRIBE_STRUCT(WXLoginInfo, (),
                      (access_token, expires_in, refresh_token, openid, scope, unionid, errcode, errmsg))

// The server's reply form.
template <class T>
struct Response {
    T result;
    std::string response;
    std::string desc;
    BOOST_DESCRIBE_CLASS(Response, (), (result, response, desc), (), ())
};

// The WeChat login: the plug-in's authorisation gives a one-time code, which is posted to the game
// server as "WEIXIN_LOGIN"; the server answers with the account record whose open id goes to the caller.
// One login at a time: a new one replaces the callbacks of the one before. Warnings: 1 the WeChat client
// is not installed, 2 the authorisation or the login request failed, 3 no code or no open id came. The
// code and the reply never reach the log.
class WxSdk : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(WxSdk)
public:
    static constexpr SettingDef AppIdSetting{"wx_app_id", "wx3f9b62d0e7a4c815", true};
    static constexpr const char* kLoginState = "my_state";

    enum Warning : int32_t { NoClient = 1, Failed = 2, NoCode = 3 };

    // The single WxSdk, made on first use on its own object kept across scene loads.
    static WxSdk* GetInstance();

    void WxLogin(const std::string& loginServerUrl, std::function<void(std::string)> loginSuccessCallback,
                 std::function<void(int32_t)> loginWarningCallback);
    // The plug-in's answer, on the main thread.
    void OnAuthResp(int32_t result, int32_t type, const std::string& code);

    // Only an https address, or one on this machine, may carry the code (it is sent unencrypted).
    static bool IsAcceptedLoginUrl(const std::string& url);

    // A plain-JSON POST whose reply is read as Response<T>; `failed` (when given) hears a network error,
    // an error status or an unreadable reply.
    template <class T>
    engine::Routine PostRequest(std::string url, std::string postData, std::function<void(T)> successCallback,
                                std::function<void()> failedCallback);
    // The same as a GET whose reply is read as T itself.
    template <class T>
    engine::Routine GetRequest(std::string url, std::function<void(T)> successCallback,
                               std::function<void()> failedCallback);

    void OnDestroy() override;

    std::string APP_ID;
    std::string GAME_ID;
    std::string _code;
    std::string _LoginServerUrl;
    std::function<void(std::string)> LoginSuccessCallback;
    std::function<void(int32_t)> WarningCallback;

private:
    void GetOpenIdGetRequest();
    void OnOpenIdGetCallBack(const WXLoginInfo& info);
    void Warn(int32_t code);

    static inline engine::Ptr<WxSdk> _instance;
};
