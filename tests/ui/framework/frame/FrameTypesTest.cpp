/*
 * Drives the frame, the list and the widgets from Lua and checks the outcome on the native
 * objects. Each test makes its own LuaEnv, registers the script types it needs, hands native
 * objects over as globals and then runs short scripts against them. Returned values come back as a
 * list in the order of the script's return statement.
 */
#include <gtest/gtest.h>

#include "lua/LuaEnv.h"
#include "lua/LuaException.h"
#include "ui/framework/frame/FrameFixture.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/CountingNumber.h"
#include "ui/framework/widgets/WidgetTypes.h"

namespace frametest {
namespace {

TEST_F(FrameTest, ScriptsDriveTheFrameAndListErrorsBecomeScriptErrors) {
    QVLua::LuaEnv env;
    RegisterFrameScriptTypes(env);
    Kestrum::UI::RegisterListScriptTypes(env);
    AddWindow("A");
    // The last argument makes P a popup; closing it further down brings A back as the current
    // window.
    AddWindow("P", WindowPriority::ForceForeground, true);
    env.SetGlobal("frame", QVLua::LuaArg(frame));
    env.DoString("frame:OpenWindow('A'); frame:OpenWindow('P')");
    EXPECT_EQ(Current(), "P");
    auto popup = env.DoString("return frame:GetWindowIsPopup('P'), frame:GetPreviousWindowId()");
    ASSERT_EQ(popup.size(), 2u);
    // The backdrop is reached through a chain of getters, so each layer on the way has to be
    // usable from a script too.
    env.DoString("frame:CloseWindow('P'); frame:GetWindowLayer():GetPriorityParaLayer():ForceDarkenBG(true)");
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(backdrop->activeSelf());

    auto* listGo = Child("List", root);
    auto* templ = Child("Row", root);
    auto* view = templ->AddComponent<Kestrum::UI::UIListItemViewStandard>();
    templ->SetActive(false);
    auto* list = listGo->AddComponent<Kestrum::UI::UIListView>();
    list->m_ItemTemplate = view;
    env.SetGlobal("list", QVLua::LuaArg(list));
    env.DoString("list:Init(); list:AddItemCaption('one'); list:SelectItemAt(0)");
    EXPECT_EQ(list->SelectedIndex(), 0);
    // The list holds one item, so index 5 is out of range. The native error has to arrive as a
    // LuaException with its message intact, and the list must keep its item.
    try {
        env.DoString("list:RemoveItemAt(5)");
        ADD_FAILURE() << "no script error";
    } catch (const QVLua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
    EXPECT_EQ(list->ItemCount(), 1);
}

TEST_F(FrameTest, ScriptsReachTheWidgetsTogglesAndUtilities) {
    QVLua::LuaEnv env;
    RegisterFrameScriptTypes(env);
    RegisterWidgetScriptTypes(env);
    // 1550 is 1.55 thousand and is shown as 1.5K, not 1.6K. Having 1 of 2 is too few, so the 1 is
    // wrapped in a colour tag while the 2 stays plain.
    auto r = env.DoString(
        "return UIUtil.AbbreviateNumber(1550), UIUtil.DisplayRequireCount(1, 2), ChangeType.Easeout");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].string(), "1.5K");
    EXPECT_EQ(r[1].string(), "<color=#EF382C>1</color>/2");
    EXPECT_EQ(r[2].integer(), 2);

    auto* counterGo = Child("Counter", root);
    counterGo->AddComponent<engine::Text>();
    auto* counter = counterGo->AddComponent<CountingNumber>();
    auto* tabsGo = Child("Tabs", root);
    auto* group = tabsGo->AddComponent<UIToggleGroup>();
    // The order of adding gives the index, so Select(1) means T1.
    for (const char* name : {"T0", "T1"})
        group->m_OwnedToggles.emplace_back(Child(name, tabsGo)->AddComponent<UIToggle>());
    Step();
    env.SetGlobal("counter", QVLua::LuaArg(counter));
    env.SetGlobal("tabs", QVLua::LuaArg(group));
    env.DoString("counter:SetFormat('{0} pts'); counter:ChangeTo(120, 0, false); tabs:Select(1)");
    EXPECT_EQ(group->selectedIndex(), 1);
    // The selection is checked straight after the script, the counter's text only after another
    // step.
    Step();
    EXPECT_EQ(counterGo->GetComponent<engine::Text>()->text(), "120 pts");
}

}  // namespace
}  // namespace frametest
