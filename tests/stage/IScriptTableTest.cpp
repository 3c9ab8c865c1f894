/*
 * Checks the helpers that make a script table with one integer field and that call a table's
 * function by name, converting its result to the type asked for. The map-backed doubles record the
 * tables made and the functions called.
 */
#include <gtest/gtest.h>

#include "stage/IScriptTable.h"
#include "support/MapScriptTable.h"

using testsupport::MapScriptHost;
using testsupport::MapScriptTable;

TEST(ScriptTable, HostMakesANewTableWithItsOneIntField) {
    MapScriptHost host;
    const ScriptTablePtr table = NewScriptTableWithInt(&host, "skip_wave_count", 2);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(host.made.size(), 1u);
    EXPECT_EQ(table->GetInt("skip_wave_count"), 2);
    EXPECT_EQ(table->Keys(), std::vector<std::string>{"skip_wave_count"});
    // A null host gives a null table instead of a failure.
    EXPECT_EQ(NewScriptTableWithInt(nullptr, "skip_wave_count", 2), nullptr);
}

TEST(ScriptTable, CallTableFuncPassesTheTableAndConvertsItsFirstResult) {
    MapScriptTable table{{"limit", int64_t{40}}};
    // The function reads limit from the table it is handed, so 40 proves that the table itself was
    // passed.
    table.fields["GetLimit"] =
        MapScriptTable::Func([](IScriptTable& self) -> ScriptValue { return self.GetInt("limit"); });
    table.fields["IsOpen"] = MapScriptTable::Func([](IScriptTable&) -> ScriptValue { return true; });
    table.fields["Ratio"] = MapScriptTable::Func([](IScriptTable&) -> ScriptValue { return 2.75; });
    table.fields["Nothing"] = MapScriptTable::Func([](IScriptTable&) -> ScriptValue { return {}; });

    EXPECT_EQ(CallTableFunc<int64_t>(table, "GetLimit"), 40);
    EXPECT_DOUBLE_EQ(CallTableFunc<double>(table, "GetLimit"), 40.0);
    EXPECT_TRUE(CallTableFunc<bool>(table, "IsOpen"));
    EXPECT_DOUBLE_EQ(CallTableFunc<double>(table, "IsOpen"), 1.0);
    // The fraction is cut off, not rounded: 2.75 gives 2. As a bool it is true, being nonzero.
    EXPECT_EQ(CallTableFunc<int64_t>(table, "Ratio"), 2);
    EXPECT_TRUE(CallTableFunc<bool>(table, "Ratio"));

    // An empty result and a missing function both convert to zero or false.
    EXPECT_EQ(CallTableFunc<int64_t>(table, "Nothing"), 0);
    EXPECT_FALSE(CallTableFunc<bool>(table, "Nothing"));
    EXPECT_DOUBLE_EQ(CallTableFunc<double>(table, "Missing"), 0.0);
    // The call to Missing is recorded too, although the table has no such field.
    EXPECT_EQ(table.calls, (std::vector<std::string>{"GetLimit", "GetLimit", "IsOpen", "IsOpen", "Ratio",
                                                     "Ratio", "Nothing", "Nothing", "Missing"}));
}
