/*
 * Runs Lua snippets against the platform account types to show that scripts reach the same
 * controller as the C++ code. Script callbacks store their arguments in Lua globals, which Text
 * reads back as strings, while the C++ side checks PlatformController::Inst directly. The
 * controller and the social platform are process-wide, so the fixture clears them after the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserAttribute.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "lua/LuaTestSupport.h"
#include "platform/IOSController.h"
#include "platform/PlatformScriptTypes.h"
#include "platform/SocialPlatform.h"
#include "platform/WeChatPluginStandIn.h"

namespace platform_test {
namespace {

using QVLua::LuaClient;
using Tarvolin::PlatformContorller::IOSController;
using Tarvolin::PlatformContorller::PlatformController;

// The script host over an empty Main, with the account types offered, and nothing stored.
class PlatformScriptTypesTest : public lua_test::HostFixture {
protected:
    // The types are offered after the host is set up but before Start, so they are there when the
    // scripts begin to run.
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        HostFixture::SetUp();
        platform::InstallPlatformScriptTypes();
        SetMain("");
        Start();
    }
    // The script host goes down first, while the controller and the social platform its scripts
    // used are still in place.
    void TearDown() override {
        HostFixture::TearDown();
        GameContext::Unregister<platform::ISocialPlatform>();
        PlatformController::SetInst(nullptr);
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
    }
    // The conversion happens in Lua, so an unset global reads as "nil" and the number 1 as "1".
    std::string Text(const std::string& expr) { return Eval("tostring(" + expr + ")").string(); }
};

TEST_F(PlatformScriptTypesTest, ScriptsDriveTheControllerInPlaceAndTheWeChatLogin) {
    platform::WeChatPluginStandIn::Install(false);
    // login, got and warned are left without "local" on purpose, as a later Text call runs in
    // another chunk and could not see locals. The warning is expected without running a frame.
    LuaClient::Env().DoString(R"(
        local P = Tarvolin.PlatformContorller.PlatformController
        P.Inst:SetWxOpenId("wx-script")
        P.Inst:LoginToPlatform(function(code) login = code end)
        WxData.GetWxOpenId(function(id) got = id end, function(code) warned = code end)
    )",
                              "test");
    EXPECT_EQ(PlatformController::Inst().GetWxOpenId(), "wx-script");
    EXPECT_EQ(Text("Tarvolin.PlatformContorller.PlatformController.Inst:GetPlatformName()"), "Quillon");
    EXPECT_EQ(Text("login"), "1") << "a ready open id is the same account";
    EXPECT_EQ(Text("warned"), "1") << "no WeChat client";
    EXPECT_EQ(Text("got"), "nil");

    // A Game Center controller put in place is the one the scripts reach, with its own static.
    auto social = std::make_shared<platform::ScriptedSocialPlatform>();
    social->authSuccess = false;
    // Registered before the login, whose refused sign-in is expected to give -1 and set the static
    // flag read below.
    GameContext::Register<platform::ISocialPlatform>(social);
    PlatformController::SetInst(std::make_shared<IOSController>());
    LuaClient::Env().DoString(
        "Tarvolin.PlatformContorller.PlatformController.Inst:LoginToPlatform(function(code) login = code end)",
        "test");
    EXPECT_EQ(Text("login"), "-1");
    EXPECT_EQ(Text("Tarvolin.PlatformContorller.PlatformController.Inst:GetPlatformName()"), "GameCenter");
    EXPECT_EQ(Text("Tarvolin.PlatformContorller.IOSController.IsRefuseAtPresent"), "true");
}

}  // namespace
}  // namespace platform_test
