/*
 * Pins the value types that identify battle objects: the id with its text, equality and hash, the
 * node path, and the unit property. In both the id and the property, -1 stands for null. A path is
 * a list of node numbers that may also be absent, and reading outside it is answered with -1 and a
 * logged error.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "battle/core/BattleObjectId.h"
#include "support/EngineFixture.h"

namespace {

TEST(BattleObjectIdTest, TextFormsAndEquality) {
    EXPECT_EQ(BattleObjectId(1, 2, 0, 3).ToString(), "bath.1, unit.2, step.0, enity.3");
    EXPECT_EQ(BattleObjectId::Null(), BattleObjectId(-1, -1, -1, -1));
    EXPECT_FALSE(BattleObjectId(1, 2, 3, 4) == BattleObjectId(1, 2, 3, 5));
}

TEST(BattleObjectIdTest, TheHashWrapsInThirtyTwoBits) {
    struct Case {
        BattleObjectId id;
        int32_t hash;
    };
    // The fields weigh 1000000, 10000, 100 and 1, so {1, 2, 3, 4} gives 1000000 + 20000 + 300 + 4
    // = 1020304. The last case multiplies unsigned because signed overflow is undefined in C++:
    // 3000000000 - 4294967296 = -1294967296.
    const Case cases[] = {
        {{0, 0, 1, 2}, 102},
        {{1, 2, 3, 4}, 1020304},
        {{-1, -1, -1, -1}, -1010101},
        // 3000 * 1000000 passes the 32-bit range and wraps negative.
        {{3000, 0, 0, 0}, static_cast<int32_t>(3000u * 1000000u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleObjectIdComparer::GetHashCode(c.id), c.hash) << c.id.ToString();
    EXPECT_LT(BattleObjectIdComparer::GetHashCode({3000, 0, 0, 0}), 0);
    // The comparer serves as both hash and equality, so the two have to agree: equal ids need
    // equal hashes.
    std::unordered_set<BattleObjectId, BattleObjectIdComparer, BattleObjectIdComparer> set;
    set.insert({1, 2, 3, 4});
    EXPECT_EQ(set.count({1, 2, 3, 4}), 1u);
}

TEST(BattleObjectNodePathTest, PathsGrowPrintAndRefuseDepthsOutside) {
    // Root already holds node 0, while Null holds nothing, so the same Add gives three nodes here
    // and two below.
    EXPECT_EQ(BattleObjectNodePath::Root().Add({5, 6}), (std::vector<int32_t>{0, 5, 6}));
    EXPECT_EQ(BattleObjectNodePath::Null().Add({5, 6}), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(BattleObjectNodePath::Null().ToString(), "path->Null");
    EXPECT_EQ(BattleObjectNodePath(std::vector<int32_t>{}).ToString(), "path->Null");
    EXPECT_EQ(BattleObjectNodePath({0, 5}).ToString(), "path->0->5");
    EXPECT_FALSE(BattleObjectNodePath::Null().IsValid());
    EXPECT_EQ(BattleObjectNodePath::Null().GetValue(), nullptr);
    EXPECT_TRUE(BattleObjectNodePath::Root().IsValid());

    // Created after the checks above, so it counts only the GetNode calls that follow: three miss,
    // and the valid one logs nothing.
    engine::LogCapture log;
    BattleObjectNodePath path({0, 5});
    EXPECT_EQ(path.GetNode(1), 5);
    EXPECT_EQ(path.GetNode(2), -1);
    EXPECT_EQ(path.GetNode(-1), -1);
    EXPECT_EQ(BattleObjectNodePath::Null().GetNode(0), -1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
}

TEST(BattleUnitPropertyTest, NullHasNoTypeOrBranch) {
    const BattleUnitProperty p = BattleUnitProperty::Null();
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.branch, -1);
    EXPECT_FALSE(p.notCounted);
}

}  // namespace
