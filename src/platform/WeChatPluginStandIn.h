#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Settings.h"

namespace platform {

// The maker's WeChat plug-in as a fake Java class on the bridge ("com.myvanta.game.wxsdk.MyWXSDK"):
// getInstance, Init(activity, appId, listener), LoginToWX(appId, state), IsWXAppInstalled, IsRegisted.
// A login is answered through the listener's onAuthResp on a thread of the plug-in's own, with the
// scripted answer; without one it is never answered (the player left the WeChat dialog open). Calls are
// recorded by name only: the app id is a key.
class WeChatPluginStandIn {
public:
    // Whether the WeChat client is on the phone the program stands in for.
    static constexpr SettingDef InstalledSetting{"wechat_standin_installed", "false"};

    struct Answer {
        int32_t result = 0;
        int32_t type = 1;
        std::string code;
    };

    // (Re)defines the class with fresh state: the client installed as given, the answer a successful
    // authorisation with a code of its own per login.
    static void Install(bool installed);
    // The program's form: the client as the setting says.
    static void InstallFromSettings();

    static void SetInstalled(bool installed);
    static void SetAnswer(std::optional<Answer> answer);
    // Calls that reached the plug-in, in order: "getInstance", "Init", "LoginToWX", ...
    static std::vector<std::string> Calls();
    // Waits until every answer thread has posted its answer.
    static void WaitForAnswers();
};

}  // namespace platform
