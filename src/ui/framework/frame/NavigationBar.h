#pragma once

#include <cstdint>

#include "engine/core/Event.h"

// The bottom navigation bar of the hub. Its tabs are declared ahead of the bar's panel, since the game
// controller's navigation event carries them.
class NavigationBar {
public:
    // The tab index in the bar's toggle group.
    enum class ToggleType : int32_t { Shop = 0, Equip = 1, Level = 2, Talent = 3, Guild = 4 };
};

namespace Veltrane::BattleCore {

// Selects a tab of the navigation bar.
class ChangeNavigationByEvent : public engine::Event<NavigationBar::ToggleType> {};

}  // namespace Veltrane::BattleCore
