/*
 * Exercises typed reads from a string-keyed table and the host that hands out new ones. A missing
 * key or a value of another kind gives zero, an empty string or null instead of an error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "stage/MemoryScriptTable.h"

TEST(MemoryScriptTable, FieldsReadByKindAndMissingOrMistypedReadEmpty) {
    auto inner = std::make_shared<MemoryScriptTable>(MemoryScriptTable{{"boxId", int64_t{7}}});
    MemoryScriptTable table{
        {"count", int64_t{3}}, {"speed", 1.5}, {"name", std::string("tug")}, {"mission", inner}};

    EXPECT_EQ(table.GetInt("count"), 3);
    // An integer also reads as a float: the stored 3 comes back as 3.0.
    EXPECT_DOUBLE_EQ(table.GetFloat("count"), 3.0);
    EXPECT_DOUBLE_EQ(table.GetFloat("speed"), 1.5);
    EXPECT_EQ(table.GetString("name"), "tug");
    ASSERT_NE(table.GetTable("mission"), nullptr);
    EXPECT_EQ(table.GetTable("mission")->GetInt("boxId"), 7);
    // Keys come back sorted, not in the order they were given above.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"count", "mission", "name", "speed"}));

    EXPECT_EQ(table.GetInt("absent"), 0);
    EXPECT_EQ(table.GetInt("name"), 0);
    EXPECT_EQ(table.GetString("count"), "");
    EXPECT_EQ(table.GetTable("count"), nullptr);
    EXPECT_FALSE(table.ContainsKey("absent"));
}

TEST(MemoryScriptTable, TheHostMakesEmptyTables) {
    MemoryScriptHost host;
    const ScriptTablePtr a = host.NewTable();
    const ScriptTablePtr b = host.NewTable();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->Keys().empty());
}
