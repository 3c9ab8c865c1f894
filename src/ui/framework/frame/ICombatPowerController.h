#pragma once

// A screen that shows the player's combat power.
class ICombatPowerView {
public:
    virtual ~ICombatPowerView() = default;
    virtual void UpdateCombatPowerDisplay() = 0;
};

// The hub's combat-power controller as the screens find it in the game context: they register while they
// show the number.
class ICombatPowerController {
public:
    virtual ~ICombatPowerController() = default;
    virtual void Init() = 0;
    // Adding a view twice keeps one entry; removing an absent one does nothing.
    virtual void RegisterView(ICombatPowerView* view) = 0;
    virtual void UnregisterView(ICombatPowerView* view) = 0;
};
