/*
 * Checks a map that enumerates in insertion order while still finding entries by key. The tests
 * mix insertion, assignment, erasure, copies and moves, then compare the key order and look keys
 * up again, since order and lookup must stay in step after each change. Failed additions and
 * lookups must leave the map as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace engine {
namespace {

// Collects the keys by iterating, so the tests check the iterators and not only keys().
template <class K, class V>
std::vector<K> KeysOf(const OrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, EnumeratesInInsertionOrder) {
    OrderedMap<int32_t, std::string> map;
    for (int32_t key : {30, 10, 20, 5}) map[key] = std::to_string(key);
    EXPECT_EQ(KeysOf(map), (std::vector<int32_t>{30, 10, 20, 5}));
    EXPECT_EQ(map.keys(), (std::vector<int32_t>{30, 10, 20, 5}));
    EXPECT_EQ(map.values(), (std::vector<std::string>{"30", "10", "20", "5"}));
}

TEST(OrderedMap, EraseKeepsOrderAndReinsertGoesLast) {
    OrderedMap<std::string, int32_t> map;
    map.Add("a", 1);
    map.Add("b", 2);
    map.Add("c", 3);
    map.Add("d", 4);
    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("missing"), 0u);
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d"}));
    // An erased key has lost its old place, so adding it again puts it last.
    map["b"] = 20;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d", "b"}));
    // Assigning an existing key keeps its place.
    map.insert_or_assign(std::string("a"), 10);
    map["c"] = 30;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(map.at("a"), 10);
    EXPECT_EQ(map.at("b"), 20);

    // Erasing by iterator while walking.
    for (auto it = map.begin(); it != map.end();) it = it->second >= 20 ? map.erase(it) : std::next(it);
    // The values were a=10, c=30, d=4 and b=20, so the walk erased c and b.
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "d"}));
}

TEST(OrderedMap, AddTryAddAndLookups) {
    OrderedMap<std::string, int32_t> map;
    EXPECT_TRUE(map.TryAdd("x", 1));
    EXPECT_FALSE(map.TryAdd("x", 2));
    EXPECT_EQ(map.at("x"), 1);
    try {
        map.Add("x", 3);
        FAIL() << "Add of a present key must throw";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added.");
    }
    EXPECT_THROW(map.at("y"), KeyNotFoundException);
    // as_const picks the const overload, whose exception must also be catchable as
    // std::out_of_range.
    EXPECT_THROW(std::as_const(map).at("y"), std::out_of_range);
    EXPECT_TRUE(map.contains("x"));
    EXPECT_FALSE(map.contains("y"));
    EXPECT_EQ(map.find("y"), map.end());
    int32_t value = 0;
    EXPECT_TRUE(map.TryGetValue("x", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(map.TryGetValue("y", value));

    // emplace and try_emplace leave a present key alone.
    EXPECT_FALSE(map.emplace("x", 9).second);
    EXPECT_TRUE(map.emplace("z", 26).second);
    EXPECT_FALSE(map.try_emplace("z", 0).second);
    EXPECT_EQ(map.at("z"), 26);
    // Only x and z are present: the failed lookups of y inserted nothing.
    EXPECT_EQ(map.size(), 2u);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("x"));
}

TEST(OrderedMap, InitializerListRejectsDuplicates) {
    const OrderedMap<int32_t, int32_t> map = {{2, 20}, {1, 10}};
    EXPECT_EQ(map.keys(), (std::vector<int32_t>{2, 1}));
    // The lambda keeps the commas of the type and the braces out of the macro's arguments, where
    // they would split the expression.
    auto duplicate = [] { return OrderedMap<int32_t, int32_t>{{1, 1}, {1, 2}}; };
    EXPECT_THROW(duplicate(), ArgumentException);
}

TEST(OrderedMap, CopiesAndMovesKeepOrderAndIndex) {
    OrderedMap<std::string, int32_t> map;
    // The right side is evaluated before operator[] inserts the key, so the values are k3=0, k1=1
    // and k2=2.
    for (const char* key : {"k3", "k1", "k2"}) map[key] = static_cast<int32_t>(map.size());
    OrderedMap<std::string, int32_t> copy = map;
    copy.erase("k1");
    copy["k9"] = 9;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"k3", "k1", "k2"}));  // the original is untouched
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"k3", "k2", "k9"}));
    EXPECT_EQ(copy.at("k2"), 2);

    OrderedMap<std::string, int32_t> moved = std::move(copy);
    EXPECT_EQ(moved.at("k9"), 9);
    // Erasing by key after the move shows that lookup works on the moved entries and not just
    // iteration.
    moved.erase("k3");
    EXPECT_EQ(KeysOf(moved), (std::vector<std::string>{"k2", "k9"}));

    // Assignment replaces the old content, so k1, which only the old map held, must be gone.
    map = moved;
    EXPECT_EQ(map, moved);
    EXPECT_FALSE(map.contains("k1"));
}

TEST(OrderedMap, ReferencesSurviveOtherInsertions) {
    OrderedMap<int32_t, std::unique_ptr<int32_t>> map;
    map[1] = std::make_unique<int32_t>(100);
    std::unique_ptr<int32_t>& first = map[1];
    for (int32_t i = 2; i < 200; ++i) map[i] = std::make_unique<int32_t>(i);
    // The reference was taken before 198 further insertions; code may hold on to one while the map
    // grows.
    EXPECT_EQ(&first, &map[1]);
    EXPECT_EQ(*first, 100);
}

}  // namespace
}  // namespace engine
