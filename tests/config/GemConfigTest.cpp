/*
 * Parses gem and gem group tables from JSON text into one GemConfig several times, then checks
 * lookups, the errors logged for misses, and a static highest level that outlives a reparse. The
 * log checks depend on order: the successful lookups must come before the misses that write
 * errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/GemConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "support/main/RunScopeCheck.h"

using GemTable = testsupport::RunScopeTest;

TEST_F(GemTable, LevelsLookupsAndTheHighestRating) {
    engine::LogCapture log(true);
    QVConfig::GemConfig gems;
    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 901}, {"id": 2, "type": 1, "level": 905},
                                {"id": 3, "type": 2, "level": 903, "cmbAttrDefs": [{"id": 9, "valueType": 3, "value": 50}]}]})",
                  R"({"array": [{"id": 1, "slotIds": [1, 2], "rewardLevels": [2, 4]}]})");
    EXPECT_EQ(QVConfig::GemConfig::maxRating, 905);
    // This table tops out at 904, so the static maximum keeps 905, while the group dictionary is
    // replaced and ends up empty.
    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 904}]})", R"({"array": []})");
    EXPECT_EQ(QVConfig::GemConfig::maxRating, 905);
    EXPECT_TRUE(gems.gemGoupDefDic.empty());

    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 1}, {"id": 2, "type": 1, "level": 2},
                                {"id": 3, "type": 2, "level": 1, "cmbAttrDefs": [{"id": 9, "valueType": 3, "value": 50}]}]})",
                  R"({"array": [{"id": 1, "slotIds": [1, 2], "rewardLevels": [2, 4]}]})");
    // The arguments are type, then level: type 2 at level 1 is gem 3, although gem 1 has level 1
    // too.
    EXPECT_EQ(gems.GetGemDef(2, 1)->id, 3);
    EXPECT_FLOAT_EQ(gems.GetGemDefById(3)->cmbAttrDefs.at(0).value, 50.0f);
    EXPECT_EQ(gems.gemGoupDefDic.at(1)->slotIds.size(),
              static_cast<size_t>(QVConfig::GemConfig::GROUP_SLOT_COUNT));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "gemdef"));
    // A miss returns null and logs an error; it does not throw.
    EXPECT_FALSE(gems.GetGemDefById(99));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No gemdef Id:99"));
    EXPECT_FALSE(gems.GetGemDef(5, 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Not find gemdef gemType:5 level:1"));
    // Duplicate ids do throw, so a bad table stops the parse.
    EXPECT_THROW(gems.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})", R"({"array": []})"),
                 engine::ArgumentException);
}
