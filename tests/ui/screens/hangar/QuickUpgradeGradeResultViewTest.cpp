/*
 * Runs the quick grade upgrade's result window from the sample Lua scripts inside the real frame.
 * The fixture puts the script source in place and starts the Lua client; a test then opens the
 * window by name with a Lua table and reads back its title and its active cells. Errors logged on
 * the way are captured: the normal run fails on them, and the run without a table expects one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaTestSupport.h"
#include "lua/lib/LuaLookup.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/SampleFrameFixture.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewBase.h"

namespace hangartest {
namespace {

using Ombrel::UIFramework::ViewBase;
using QVLua::LuaLookup;

// The program's frame over the sample scripts, which serve the quick grade upgrade's result window.
class QuickUpgradeResultScriptTest : public frametest::SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
            return key == "QuickUpgradeGrade_result" ? "Grades raised" : key == "version_confirm" ? "OK" : "";
        });
        Preload(nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
        QVLua::InstallScriptLibraries();
        // The lambda owns its copy of the scripts, so it stays usable after SetUp returns. An
        // unknown key gives nullopt, which differs from a script that is there but empty.
        QVLua::LuaClient::SetScriptSource([scripts = lua_test::SampleScripts()](std::string_view key)
                                              -> std::optional<std::vector<uint8_t>> {
            auto it = scripts.find(std::string(key));
            if (it == scripts.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        });
        // The source is set before the client exists, so whatever Init loads comes from the sample
        // scripts.
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    // The client goes first, while its script source is still in place, and the base fixture goes
    // last.
    void TearDown() override {
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        lua_test::ForgetScriptModels();
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        SampleFrameTest::TearDown();
    }
    ViewBase* Result() {
        return dynamic_cast<ViewBase*>(frame->WindowLayer()->Find("QuickUpgradeGradeResultView"));
    }
    // Counts active children and not all children, so cells that are kept but hidden do not count.
    // A missing "Cells" object also gives 0.
    int ShownCells() {
        engine::Transform* cells = LuaLookup::GetChild(Result(), "Cells");
        int shown = 0;
        for (int32_t i = 0; cells != nullptr && i < cells->childCount(); ++i)
            shown += cells->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }

    Veltrane::UIManager* front = nullptr;
};

// The compose window opens the script window with a table whose "dropItems" it draws as one cell each;
// confirm and close only close it, and a second opening draws its own list.
TEST_F(QuickUpgradeResultScriptTest, TheResultWindowShowsTheDropItemsItWasGiven) {
    engine::LogCapture log;
    const auto open = [&](int count) {
        QVConfig::ItemDropBundle material;
        material.itemType = 14;
        material.itemCount = 3;
        QVLua::LuaTable table = QVLua::LuaClient::luaEnv->NewTable();
        // The list holds count copies of one bundle; a count of 0 still sets "dropItems", to an
        // empty list.
        table.Set("dropItems", QVLua::LuaArg(std::vector<QVConfig::ItemDropBundle>(static_cast<size_t>(count), material)));
        EXPECT_NE(frame->OpenWindowOnLua("QuickUpgradeGradeResultView", table), nullptr);
        Step(3);
    };
    // Two cells come first and none second, so a cell left over from the first opening would make
    // the second count come out above 0.
    for (const auto& [button, count] : std::vector<std::pair<std::string, int>>{{"ConfirmButton", 2}, {"CloseButton", 0}}) {
        SCOPED_TRACE(button);
        open(count);
        ASSERT_NE(Result(), nullptr);
        EXPECT_EQ(Current(), "QuickUpgradeGradeResultView");
        auto* title = LuaLookup::GetComponent<engine::Text>(Result(), "Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Grades raised");
        EXPECT_EQ(ShownCells(), count);
        auto* b = LuaLookup::GetComponent<engine::Button>(Result(), button);
        ASSERT_NE(b, nullptr);
        b->onClick().Invoke();
        // Closing gets 30 steps to finish before the current window is read and the loop opens it
        // again.
        Step(30);
        EXPECT_NE(Current(), "QuickUpgradeGradeResultView");
    }
    // The capture covers both rounds, so one error in either opening or closing fails the test.
    for (const std::string& m : log.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

// Opened without its table, the window says so and nothing fails.
TEST_F(QuickUpgradeResultScriptTest, WithoutItsTableTheResultWindowLogsAndShowsNothing) {
    engine::LogCapture log;
    // An empty std::any stands in for the table. The window must still open, and the complaint is
    // looked for in the log.
    EXPECT_NE(frame->OpenWindowOnLua("QuickUpgradeGradeResultView", std::any()), nullptr);
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[QuickUpgradeGradeResultView] opened without its table"));
}

}  // namespace
}  // namespace hangartest
