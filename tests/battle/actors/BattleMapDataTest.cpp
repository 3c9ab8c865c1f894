/*
 * Loads the record of the sample map and checks its stored values, and that its lighting survives
 * a trip through the global render settings.
 */
#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "engine/render/RenderSettings.h"

namespace {

using BattleMapDataTest = map_test::MapContentTest;

TEST_F(BattleMapDataTest, TheSampleRecordReadsItsAuthoredValues) {
    BattleMapData* data = BattleMapLoader::LoadMapData("map_sample_01");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 1);
    EXPECT_EQ(data->sceneName, "map_sample_01");
    EXPECT_TRUE(data->fog);
    EXPECT_EQ(data->fogMode, engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(data->fogStartDistance, 20.0f);
}

// The record's authoring aid reads back what the loader wrote.
TEST_F(BattleMapDataTest, LightingFromTheCurrentSceneRoundTrips) {
    BattleMapData* data = BattleMapLoader::LoadMapData("map_sample_01");
    ASSERT_NE(data, nullptr);
    // The record is written to the engine-wide settings here and read back into a fresh record
    // below, so a field dropped in either direction shows up wherever the sample's value differs
    // from the default.
    BattleMapLoader::UpdateRenderSettings(*data);
    BattleMapData copy;
    copy.LightingFromCurrScene();
    EXPECT_EQ(copy.fog, data->fog);
    EXPECT_EQ(copy.fogMode, data->fogMode);
    EXPECT_FLOAT_EQ(copy.fogStartDistance, data->fogStartDistance);
    EXPECT_FLOAT_EQ(copy.fogEndDistance, data->fogEndDistance);
    EXPECT_FLOAT_EQ(copy.reflectionIntensity, data->reflectionIntensity);
    EXPECT_EQ(copy.ambientMode, data->ambientMode);
    EXPECT_EQ(copy.ambientSkyColor, data->ambientSkyColor);
}

}  // namespace
