#include <gtest/gtest.h>

#include <vector>

#include "ui/framework/frame/NavigationBar.h"

namespace {

TEST(NavigationBarTest, TheNavigationEventCarriesItsTab) {
    Veltrane::BattleCore::ChangeNavigationByEvent event;
    std::vector<NavigationBar::ToggleType> heard;
    event.Invoke(NavigationBar::ToggleType::Shop);  // nobody listens yet: nothing happens
    event.AddListener([&](NavigationBar::ToggleType tab) { heard.push_back(tab); });
    event.Invoke(NavigationBar::ToggleType::Talent);
    event.Invoke(NavigationBar::ToggleType::Guild);
    EXPECT_EQ(heard, (std::vector<NavigationBar::ToggleType>{NavigationBar::ToggleType::Talent,
                                                             NavigationBar::ToggleType::Guild}));
    EXPECT_EQ(static_cast<int32_t>(NavigationBar::ToggleType::Shop), 0);
    EXPECT_EQ(static_cast<int32_t>(NavigationBar::ToggleType::Level), 2);
    EXPECT_EQ(static_cast<int32_t>(NavigationBar::ToggleType::Guild), 4);
}

}  // namespace
