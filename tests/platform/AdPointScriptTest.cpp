/*
 * Starts a Lua client on an empty main script and checks that scripts see the AdPoint values once
 * InstallAdScriptTypes has run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "lua/LuaClient.h"
#include "platform/AdPoint.h"
#include "support/EngineFixture.h"

namespace {

class AdPointScriptTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(AdPointScriptTest, TheScriptsNameEveryAdPointByItsValue) {
    platform::InstallAdScriptTypes();
    QVLua::LuaClient::SetScriptSource([](std::string_view key) -> std::optional<std::vector<uint8_t>> {
        if (key != "LuaScripts/Main") return std::nullopt;
        const std::string main = "function Main() end";
        return std::vector<uint8_t>(main.begin(), main.end());
    });
    engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
    QVLua::LuaClient::Instance()->Init();
    // Packs four values into one number, two digits each: 23 for Int_TakeoffEquip, 3 for Revival,
    // 1 for FreeEnergy and 0 for None give 23000000 + 30000 + 100 + 0 = 23030100.
    auto r = QVLua::LuaClient::Env().DoString(
        "return AdPoint.None + AdPoint.FreeEnergy * 100 + AdPoint.Revival * 10000 + AdPoint.Int_TakeoffEquip * 1000000",
        "test");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().integer(), 23030100);
}

}  // namespace
