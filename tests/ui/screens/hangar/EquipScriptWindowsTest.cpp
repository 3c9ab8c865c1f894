/*
 * Runs script-backed windows inside a stepped sample frame and checks what they show and what
 * their buttons do. The fixture gives the script client an in-memory script source and a small
 * text table, then the tests open a window, step the frame, read its texts and cells by path, and
 * click its buttons. Script source, text resolver and client are shared static state, so the
 * set-up installs them and the tear-down takes them away again for each test. Both tests also
 * capture the log and fail on errors written while the windows ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/CostDiamondParameter.h"
#include "config/ItemViewInfo.h"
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
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/hangar/HangarScreenTypes.h"

namespace {

using Ombrel::UIFramework::ViewBase;
using QVLua::LuaLookup;

// The compose window's script windows over the sample game's scripts in the program's frame, opened as
// the window opens them (through the scripts' facade), and the diamond confirmation as the common model
// opens it (with its record).
class EquipScriptWindowsTest : public frametest::SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        InstallHangarScreenTypes();
        // The title checks compare against exactly these three texts, so a changed key or text
        // here must be matched in the tests.
        TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
            if (key == "equip_transfer_tab") return "Transfer";
            if (key == "suit_name_1") return "Titan suit";
            if (key == "equip_grade_rule_title") return "Grade rules";
            return "";
        });
        Preload(nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
        QVLua::InstallScriptLibraries();
        // The lambda owns its copy of the script map, so lookups stay valid after SetUp returns.
        // An unknown key gives nullopt rather than an empty script. The source is set before Init
        // so that it is already there when the client starts.
        QVLua::LuaClient::SetScriptSource([scripts = lua_test::SampleScripts()](std::string_view key)
                                              -> std::optional<std::vector<uint8_t>> {
            auto it = scripts.find(std::string(key));
            if (it == scripts.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    void TearDown() override {
        // The client goes first, while its script source is still installed; the base fixture, set
        // up first, is torn down last.
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        lua_test::ForgetScriptModels();
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        SampleFrameTest::TearDown();
    }
    // Null when the object found under this id is not a ViewBase.
    ViewBase* View(const std::string& id) { return dynamic_cast<ViewBase*>(frame->WindowLayer()->Find(id)); }
    std::string Text(const std::string& id, const std::string& path) {
        auto* t = LuaLookup::GetComponent<engine::Text>(View(id), path);
        // The marker keeps a missing text component apart from one whose text is empty.
        return t == nullptr ? std::string("(none)") : t->text();
    }
    int32_t ShownCells(const std::string& id) {
        // Counts direct children by their own active flag, whatever their parents' state. A
        // missing Cells node counts as 0, the same as a list with every cell hidden.
        engine::Transform* cells = LuaLookup::GetChild(View(id), "Cells");
        int32_t shown = 0;
        for (int32_t i = 0; cells != nullptr && i < cells->childCount(); ++i)
            shown += cells->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    void Click(const std::string& id, const std::string& path) {
        auto* button = LuaLookup::GetComponent<engine::Button>(View(id), path);
        // A fatal assertion returns from this helper only, so the calling test carries on after a
        // missing button.
        ASSERT_NE(button, nullptr) << path;
        // Fires the button's event directly, with no pointer input involved.
        button->onClick().Invoke();
    }

    Veltrane::UIManager* front = nullptr;
};

TEST_F(EquipScriptWindowsTest, TheComposeWindowsScriptWindowsShowTheTableTheyWereGiven) {
    engine::LogCapture log;
    QVConfig::ItemViewInfo part;
    part.superiorItemType = Veltrane::Data::SuperiorItemType::Equip;
    part.id = 101;
    part.equipEntityId = 7;
    ASSERT_TRUE(ScreenScripts::Get().OpenWindow(
        "EquipChangeResultView",
        ScriptFields{{"itemViewInfos", std::any(std::vector<QVConfig::ItemViewInfo>{part, part})}}));
    Step(3);
    EXPECT_EQ(Current(), "EquipChangeResultView");
    EXPECT_EQ(Text("EquipChangeResultView", "Title"), "Transfer");
    EXPECT_EQ(ShownCells("EquipChangeResultView"), 2);
    Click("EquipChangeResultView", "CloseButton");
    Step(30);
    EXPECT_NE(Current(), "EquipChangeResultView");

    // std::any keeps the exact type, hence the explicit int32_t. Suit 1 is expected to show the
    // text of suit_name_1, "Titan suit".
    ASSERT_TRUE(ScreenScripts::Get().OpenWindow("EquipSuitShowView", ScriptFields{{"suitId", std::any(int32_t{1})}}));
    Step(3);
    EXPECT_EQ(Text("EquipSuitShowView", "Title"), "Titan suit");
    Click("EquipSuitShowView", "CloseButton");
    Step(30);

    ASSERT_TRUE(ScreenScripts::Get().OpenWindow("EquipUpgradeStageRuleView"));
    Step(3);
    EXPECT_EQ(Text("EquipUpgradeStageRuleView", "Title"), "Grade rules");
    Click("EquipUpgradeStageRuleView", "CloseButton");
    Step(30);
    ASSERT_TRUE(ScreenScripts::Get().OpenWindow("EquipChangeNoticeView"));
    Step(3);
    EXPECT_EQ(Current(), "EquipChangeNoticeView");
    // ADD_FAILURE does not stop the loop, so every captured error is reported.
    for (const std::string& m : log.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

// Only the confirm button pays: cancel and close leave the callback alone.
TEST_F(EquipScriptWindowsTest, TheDiamondConfirmationRunsItsActionOnlyWhenConfirmed) {
    engine::LogCapture log;
    // Declared outside the loop because the callback holds it by reference; it is reset for each
    // button.
    int32_t paid = 0;
    for (const auto& [button, runs] : std::vector<std::pair<std::string, int32_t>>{
             {"CancelButton", 0}, {"CloseButton", 0}, {"ConfirmButton", 1}}) {
        SCOPED_TRACE(button);
        paid = 0;
        QVConfig::CostDiamondParameter parameter;
        parameter.CostDiamondCallback = [&] { ++paid; };
        parameter.type = "EquipChange";
        parameter.costDiamondNum = 50;
        ASSERT_NE(frame->OpenWindowOnLua("CostDiamondCheckView", std::any(parameter)), nullptr);
        Step(3);
        EXPECT_EQ(Current(), "CostDiamondCheckView");
        EXPECT_EQ(Text("CostDiamondCheckView", "Content"), "x50");
        // Checked before the click, so a payment made on opening cannot pass for one made by the
        // button.
        EXPECT_EQ(paid, 0) << "showing pays nothing";
        Click("CostDiamondCheckView", button);
        EXPECT_EQ(paid, runs);
        // All three buttons must close the window, which also lets the next round open the same id
        // afresh.
        Step(30);
        EXPECT_NE(Current(), "CostDiamondCheckView");
    }
    for (const std::string& m : log.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

}  // namespace
