/*
 * Checks the walk over the fields of Boost.Describe structs: names as a compile-time list, a visit
 * to each member, and a lookup by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Fields.h"

namespace {

struct Base {
    int32_t id = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Base, (), (id, name))

struct Row : Base {
    float weight = 1.5f;
};
BOOST_DESCRIBE_STRUCT(Row, (Base), (weight))

using engine::json::FieldNames;
using engine::json::ForEachField;
using engine::json::VisitField;

TEST(Fields, NamesFollowDeclarationWithBasesFirst) {
    constexpr auto names = FieldNames<Row>();
    static_assert(names.size() == 3);
    EXPECT_EQ(names[0], "id");
    EXPECT_EQ(names[1], "name");
    EXPECT_EQ(names[2], "weight");
}

TEST(Fields, ForEachFieldHandsOutTheMembersThemselves) {
    Row row;
    std::vector<std::string> seen;
    ForEachField(row, [&](std::string_view name, auto& member) {
        seen.emplace_back(name);
        using M = std::remove_cvref_t<decltype(member)>;
        // The callback is compiled for each member type; this test limits the write to id.
        if constexpr (std::is_same_v<M, int32_t>) member = 7;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"id", "name", "weight"}));
    EXPECT_EQ(row.id, 7);

    const Row& view = row;
    ForEachField(view, [&](std::string_view, auto& member) {
        // Checked at compile time: a const record must hand out const members.
        static_assert(std::is_const_v<std::remove_reference_t<decltype(member)>>);
    });
}

TEST(Fields, VisitFieldFindsByNameAndReportsMissingOnes) {
    Row row;
    bool found = VisitField(row, "name", [](auto& member) {
        // Needed to compile: a string literal cannot be assigned to the int32_t or float members
        // this callback is also built for.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, std::string>) member = "gate";
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(row.name, "gate");
    // The callback must not run when no name matches.
    EXPECT_FALSE(VisitField(row, "Name", [](auto&) { FAIL() << "names are case-sensitive"; }));
}

}  // namespace
