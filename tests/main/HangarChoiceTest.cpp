// Which fighters the bot exchanges on a hangar visit between battles.
#include <gtest/gtest.h>

#include <vector>

#include "main/HubFlight.h"

namespace {

using arclane::FightersToExchange;
using arclane::HangarFighter;

TEST(HangarChoiceTest, ExchangesEveryFighterNotOwnedWhosePiecesAreHeld) {
    // In each fighter's row the first value is the id that the result lists, the second says
    // whether it is owned, and the last two are the price and the pieces held.
    struct Case {
        const char* what;
        std::vector<HangarFighter> list;
        std::vector<int32_t> exchanged;
    };
    // A price of 0 rules a fighter out even though 0 pieces would cover it. Otherwise holding 50
    // of 50 is enough and 49 is not.
    const std::vector<Case> cases = {
        {"the starting fighter costs nothing and is never bought again",
         {{1, false, 101, 0, 0}, {2, false, 102, 50, 0}},
         {}},
        {"exactly the price", {{1, true, 101, 0, 0}, {2, false, 102, 50, 50}}, {2}},
        {"one piece short", {{2, false, 102, 50, 49}}, {}},
        {"an owned fighter is not bought again", {{2, true, 102, 50, 80}}, {}},
        {"two at once, in the list's order",
         {{4, false, 104, 50, 50}, {2, false, 102, 50, 0}, {3, false, 103, 50, 60}},
         {4, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(FightersToExchange(c.list), c.exchanged) << c.what;
}

}  // namespace
