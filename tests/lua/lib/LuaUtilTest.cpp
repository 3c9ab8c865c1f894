/*
 * Starts the host on an empty main script and checks LuaUtil's casts, type tests and object
 * lookups against values that a running script environment hands back.
 */
#include "../LuaTestSupport.h"
#include "engine/core/GameObject.h"
#include "lua/lib/LuaUtil.h"

using namespace QVLua;

namespace {

class LuaUtilTest : public lua_test::HostFixture {};

TEST_F(LuaUtilTest, Conversions) {
    // Channels are clamped before they are scaled: 1.5 gives 255 and -1 gives 0, while 0.5 * 255 =
    // 127.5 comes out as 128.
    EXPECT_EQ(LuaUtil::ToColor32(engine::Color(1.5f, 0.5f, -1.0f, 1.0f)), engine::Color32(255, 128, 0, 255));
    EXPECT_FLOAT_EQ(LuaUtil::ToColor(engine::Color32(255, 0, 51, 255)).b, 0.2f);
    SetMain("");
    Start();
    EXPECT_EQ(LuaUtil::EnumToInt(Eval("ItemType.Diamond")), 14);
    EXPECT_THROW(LuaUtil::EnumToInt(Eval("'x'")), LuaCastError);
    EXPECT_TRUE(LuaUtil::IsTypeOf(Eval("ItemDropBundle()"), "QVConfig.ItemDropBundle"));
    EXPECT_FALSE(LuaUtil::IsTypeOf(Eval("ItemDropBundle()"), "ItemDropBundle"));
    EXPECT_FALSE(LuaUtil::IsTypeOf(LuaValue(), "QVConfig.ItemDropBundle"));
    engine::GameObject* go = engine::GameObject::Create("probe");
    LuaClient::Env().SetGlobal("probe", static_cast<engine::Object*>(go));
    EXPECT_TRUE(LuaUtil::CheckGameObjectExist(Eval("probe")));
    LuaClient::Env().SetGlobal("again", static_cast<engine::Object*>(go));
    EXPECT_TRUE(Eval("rawequal(probe, again)").boolean());  // one userdata per object
    engine::Object::DestroyImmediate(go);
    // The global still holds its userdata after the object is destroyed, so the check has to look
    // past a non-nil value.
    EXPECT_FALSE(LuaUtil::CheckGameObjectExist(Eval("probe")));
    EXPECT_THROW(LuaClient::Env().DoString("return probe.name"), LuaException);  // names the type
}

}  // namespace
