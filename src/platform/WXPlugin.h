#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"
#include "platform/QuarnDispatcher.h"

// The bridge to the maker's Android WeChat plug-in.
namespace WXPlugin {

struct BaseResp {
    enum ErrCode : int32_t {
        ERR_OK = 0,
        ERR_COMM = -1,
        ERR_USER_CANCEL = -2,
        ERR_SENT_FAILED = -3,
        ERR_AUTH_DENIED = -4,
        ERR_UNSUPPORT = -5,
        ERR_BAN = -6,
    };
    // The command types of the WeChat SDK's answers; only these two matter to the login.
    enum CommandCode : int32_t {
        COMMAND_UNKNOWN = 0,
        COMMAND_SENDAUTH = 1,
    };
};

// The game side of the plug-in's login listener.
class IWXLoginListener {
public:
    virtual ~IWXLoginListener() = default;
    virtual void onAuthResp(int32_t result, int32_t type, const std::string& code) = 0;
};

// The Java listener handed to the plug-in. The plug-in calls it on a thread of its own, so it only
// posts the answer to the main-thread dispatcher, which calls the game-side listener in a later frame.
class WXLoginListener : public engine::AndroidJavaProxy {
public:
    static constexpr const char* kInterface = "com.myvanta.game.wxsdk.IWXLoginListener";

    explicit WXLoginListener(std::shared_ptr<IWXLoginListener> listener);
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

private:
    std::shared_ptr<IWXLoginListener> listener_;
};

// The plug-in's calls. The activity, the plug-in's class and its object are read once per run and kept.
class SDK {
public:
    static constexpr const char* kPluginClass = "com.myvanta.game.wxsdk.MyWXSDK";

    static void Init(const std::string& appId, std::shared_ptr<IWXLoginListener> listener);
    static void LoginToWX(const std::string& appId, const std::string& state);
    static bool IsWXAppInstalled();
    static bool IsRegisted();

    static engine::AndroidJavaObject GetActivity();
    static engine::AndroidJavaObject GetSDK();
};

}  // namespace WXPlugin
