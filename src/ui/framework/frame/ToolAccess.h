#pragma once

// What the developer tools (the auto-play bot) may do to screens that otherwise only the player drives.
// The screens offer it here, so a tool never reaches into a screen's own members.

namespace Ombrel::UIFramework {

// A window whose start a tool may call as the player's tap would: the battle window, whose start plays
// its start effect and then starts the battle.
class IToolStartableWindow {
public:
    virtual ~IToolStartableWindow() = default;
    virtual void EnterBattle() = 0;
};

// The pick-one skill-card panel of a battle, which a tool finds by this type and then presses by the
// names of its buttons: a card ("BattleRewardPrefab(Clone)") and the confirm button ("SureBtn").
class IBattleRewardPop {
public:
    virtual ~IBattleRewardPop() = default;
};

}  // namespace Ombrel::UIFramework
