/*
 * Pins how the typed getters search a list of key and value records: the scan stops at the first
 * equal key, and an absent key gives zero or an empty array.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KeyVariantPair.h"
#include "foundation/ObjTestSupport.h"

namespace {

using namespace foundation_test;

TEST_F(ObjExtensionsTest, KeyVariantLookupsTakeTheFirstMatchOrTheDefault) {
    std::vector<KeyVariantPair> pairs(3);
    pairs[0].key = "a";
    pairs[0].intVal = 1;
    pairs[0].stringVal = "first";
    pairs[1].key = "b";
    pairs[1].intVal = 2;
    pairs[1].boolVal = true;
    // Repeats the key of entry 0 with another value, so a search that kept the last match would
    // return 3 instead of 1.
    pairs[2].key = "a";
    pairs[2].intVal = 3;
    EXPECT_EQ(KeyVariantPairExt::GetIntValue(pairs, "a"), 1);
    EXPECT_EQ(KeyVariantPairExt::GetStringValue(pairs, "a"), "first");
    EXPECT_TRUE(KeyVariantPairExt::GetBoolValue(pairs, "b"));
    EXPECT_EQ(KeyVariantPairExt::GetIntValue(pairs, "c"), 0);
    EXPECT_FLOAT_EQ(KeyVariantPairExt::GetFloatValue(pairs, "c"), 0.0f);
    EXPECT_TRUE(KeyVariantPairExt::GetIntArrayValue(pairs, "c").empty());
}

}  // namespace
