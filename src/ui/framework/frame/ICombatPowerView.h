#pragma once

// A screen that shows the player's combat power; the combat-power controller refreshes it after a change.
class ICombatPowerView {
public:
    virtual ~ICombatPowerView() = default;
    virtual void UpdateCombatPowerDisplay() = 0;
};
