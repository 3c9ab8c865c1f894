#pragma once

// The screen ids the stage opens, tests and hides. They are the UI frame's registration keys and the
// names of the screens' templates; the UI framework's own id table names the same texts.

#include <string_view>

struct BattleViewConst {
    static constexpr std::string_view BATTLE_REWARD_POP = "BattleRewardView";
    static constexpr std::string_view BATTLE_REWARD_DOUBLE_POP = "BattleRewardDoubleView";
    static constexpr std::string_view BATTLE_REWARD_SURP_POP = "BattleRewardSurpView";
    static constexpr std::string_view BATTLE_MULTI_REWARD_POP = "BattleMultiRewardView";
    static constexpr std::string_view BATTLE_REVIVAL = "BattleRevivalView";
    static constexpr std::string_view INFINITE_BATTLE_REWARD_POP = "InfinityBattleRewardView";
    static constexpr std::string_view VIEW_LEVEL = "LevelView";
    static constexpr std::string_view VIEW_BATTLE_PARKOUR_SELECT = "BattleParkourSelectView";
    static constexpr std::string_view VIEW_BATTLE_PARKOUR_DONE = "BattleParkourDoneView";
    // The world boss's result window, a script window.
    static constexpr std::string_view TITAN_CHALLENGE_RESULT_VIEW = "TitanChallengeResultView";
};
