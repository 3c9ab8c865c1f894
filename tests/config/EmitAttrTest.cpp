#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/EmitAttr.h"
#include "engine/json/JsonRecord.h"

TEST(EmitAttrTemplate, ChoiceComparesIndexWithPriority) {
    auto set = [](int32_t idx, int32_t prio) {
        EmitAttr e;
        e.bulletPrefabIdx = idx;
        e.bulletPrefabIdxPrio = prio;
        return e;
    };
    struct Case {
        std::vector<EmitAttr> added;
        int32_t idx, prio;
    };
    const std::vector<Case> cases = {
        {{set(3, 1)}, 3, 1},
        {{set(3, 1), set(5, 2)}, 3, 1},  // 3 is not below 2
        {{set(3, 1), set(5, 4)}, 5, 4},
        {{set(7, 0)}, 0, 0},  // priority 0 never changes a cleared total
    };
    for (const Case& c : cases) {
        EmitAttr total;
        for (const EmitAttr& e : c.added) total.Add(&e);
        EXPECT_EQ(total.bulletPrefabIdx, c.idx);
        EXPECT_EQ(total.bulletPrefabIdxPrio, c.prio);
    }
    // Removing any set whose priority reaches the current index resets the choice, whoever made it.
    EmitAttr total;
    const EmitAttr chosen = set(3, 4);
    const EmitAttr other = set(1, 3);
    total.Add(&chosen);
    total.Subtract(&other);
    EXPECT_EQ(total.bulletPrefabIdx, 0);
    EXPECT_EQ(total.bulletPrefabIdxPrio, 0);
}
