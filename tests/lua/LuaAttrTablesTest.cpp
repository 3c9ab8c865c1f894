/*
 * Converts Lua tables into game records and passes records to scripts and back. One test evaluates
 * table literals, converts them through LuaAttrTables and compares fields, then repeats the
 * conversion from inside a script. The other hands an ItemViewInfo to a script function, first by
 * value and then through a shared_ptr, to see whose object changes. Both set the main script
 * before Start.
 */
#include "LuaTestSupport.h"
#include "config/ItemViewInfo.h"
#include "lua/LuaAttrTables.h"

using namespace QVLua;

namespace {

class LuaAttrTablesTest : public lua_test::HostFixture {};

TEST_F(LuaAttrTablesTest, SetsFromScriptTables) {
    SetMain("");
    Start();
    auto battle = LuaAttrTables::BattleAttrFromLuaTable(
        Eval("{def = 5, hpMAX = 1000, dodgeProb = 0.5, godMode = true}").table());
    EXPECT_EQ(battle.def, 5);
    EXPECT_EQ(battle.hpMAX, 1000);
    EXPECT_FLOAT_EQ(battle.dodgeProb, 0.5f);
    EXPECT_TRUE(battle.godMode);  // a field name the binding fills
    auto emit = LuaAttrTables::EmitAttrFromLuaTable(Eval("{firingIntRate = 0.25, bulletNum = 3}").table());
    EXPECT_FLOAT_EQ(emit.firingIntRate, 0.25f);
    EXPECT_EQ(emit.bulletNum, 3);
    // A string in a numeric field must raise rather than leave the field at its default.
    EXPECT_THROW(LuaAttrTables::BattleAttrFromLuaTable(Eval("{atk = 'x'}").table()), LuaCastError);
    // From the scripts, with the accessor names on the set they get back.
    auto r = LuaClient::Env().DoString(
        "local a = BattleAttr.FromLuaTable({atk = 7}) a.dDef = 3 BattleAttrBase.SetFromLuaTable(a, {crit = "
        "0.5}) "
        "return a.atk, a.def, a.dCrit, EmitAttr.FromLuaTable({bulletWayNum = 2}).bulletWayNum");
    EXPECT_EQ(r[0].integer(), 7);
    EXPECT_EQ(r[1].integer(), 3);
    EXPECT_DOUBLE_EQ(r[2].number(), 0.5);
    EXPECT_EQ(r[3].integer(), 2);
}

TEST_F(LuaAttrTablesTest, RecordsCrossAsCopiesOrByReference) {
    SetMain("function Touch(v) v.count = v.count + 1 return v end");
    Start();
    QVConfig::ItemViewInfo info;
    info.count = 1;
    auto back = LuaClient::CallLua<QVConfig::ItemViewInfo>("Touch", {info});
    EXPECT_EQ(info.count, 1);  // a copy went over
    EXPECT_EQ(back.count, 2);
    auto shared = std::make_shared<QVConfig::ItemViewInfo>();
    LuaClient::CallLua("Touch", {shared});
    EXPECT_EQ(shared->count, 1);  // by reference
    // Touch reads v.count, and Lua cannot index the number 5, so the script's own error comes back
    // as LuaException.
    EXPECT_THROW(LuaClient::CallLua("Touch", {5}), LuaException);
}

}  // namespace
