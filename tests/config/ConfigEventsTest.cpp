#include <gtest/gtest.h>

#include <vector>

#include "config/ConfigEvents.h"

using namespace Veltrane::BattleCore;

namespace {

// The events hand their records to every handler by reference, in the order the handlers were added.
TEST(ConfigEventsTest, EventsCarryTheirRecordsToEveryHandler) {
    BattleWaveEvent waveInfo;
    std::vector<int32_t> seen;
    waveInfo.AddListener([&](const StageData::WaveConf& wave) { seen.push_back(wave.id); });
    waveInfo.AddListener([&](const StageData::WaveConf& wave) { seen.push_back(wave.unitsLevel); });
    StageData::WaveConf wave;
    wave.id = 3001;
    wave.unitsLevel = 12;
    waveInfo.Invoke(wave);
    EXPECT_EQ(seen, (std::vector<int32_t>{3001, 12}));

    StorePurchaseWithConsumeEvent purchased;
    size_t gained = 0, spent = 0;
    bool ok = false;
    purchased.AddListener([&](int32_t, const std::vector<QVConfig::ItemDropBundle>& g,
                              const std::vector<QVConfig::ItemDropBundle>& s, bool success) {
        gained = g.size();
        spent = s.size();
        ok = success;
    });
    purchased.Invoke(7, std::vector<QVConfig::ItemDropBundle>(2), std::vector<QVConfig::ItemDropBundle>(1), true);
    EXPECT_EQ(gained, 2u);
    EXPECT_EQ(spent, 1u);
    EXPECT_TRUE(ok);
}

}  // namespace
