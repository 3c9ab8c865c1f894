#include <gtest/gtest.h>

#include "lua/LuaEnv.h"
#include "lua/LuaException.h"
#include "ui/framework/frame/FrameFixture.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/list/UIListView.h"

namespace frametest {
namespace {

TEST_F(FrameTest, ScriptsDriveTheFrameAndListErrorsBecomeScriptErrors) {
    QVLua::LuaEnv env;
    RegisterFrameScriptTypes(env);
    Kestrum::UI::RegisterListScriptTypes(env);
    AddWindow("A");
    AddWindow("P", WindowPriority::ForceForeground, true);
    env.SetGlobal("frame", QVLua::LuaArg(frame));
    env.DoString("frame:OpenWindow('A'); frame:OpenWindow('P')");
    EXPECT_EQ(Current(), "P");
    auto popup = env.DoString("return frame:GetWindowIsPopup('P'), frame:GetPreviousWindowId()");
    ASSERT_EQ(popup.size(), 2u);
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
    try {
        env.DoString("list:RemoveItemAt(5)");
        ADD_FAILURE() << "no script error";
    } catch (const QVLua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
    EXPECT_EQ(list->ItemCount(), 1);
}

}  // namespace
}  // namespace frametest
