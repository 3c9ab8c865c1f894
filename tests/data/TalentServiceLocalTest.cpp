/*
 * Upgrades a skill through the model with the local service behind it and checks that level, stars
 * and events have all changed by the time the call returns.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/TalentServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using TalentServiceLocalTest = OfflineServicesTest;

TEST_F(TalentServiceLocalTest, UpgradeRaisesTheSkillAndPaysTheStarsInOrder) {
    const int32_t level = talent->GetTalentSkillLevelValue(1);
    const int32_t stars = common->StarCount();
    // The three listeners share one list, so the comparison covers their order among each other as
    // well.
    std::vector<std::string> raised;
    Listen(local->onTalentDataChanged(),
           [&](int32_t id) { raised.push_back("talent " + std::to_string(id)); });
    Listen(local->onItemDataChanged(), [&](int32_t f) { raised.push_back("item " + std::to_string(f)); });
    Listen(local->onTalentSkillUpgraded(),
           [&](int32_t id) { raised.push_back("upgraded " + std::to_string(id)); });
    talent->UpgradeTalentSkill(1, 30);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(1), level + 1);
    EXPECT_EQ(common->StarCount(), stars - 30);
    EXPECT_EQ(raised, (std::vector<std::string>{"talent 1", "item 1", "upgraded 1"}));
}

}  // namespace
