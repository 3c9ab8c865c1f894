#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/ItemDropBundle.h"

// What the parkour-result view receives.
struct BattleParkourDoneParam {
    bool isVictory = false;
    std::function<void(bool)> onContinueBtnClick;
    int32_t nextWaveIndex = 0;
    std::vector<QVConfig::ItemDropBundle> parkourRewards;
};

// The JSON text an animation event carries; the stage controllers read it by member name.
struct AnimationMessage {
    enum class Type : int32_t {
        SelfDestruct = 2,
        SetMapScrollSpeed = 3,
        ResetMapScrollSpeed = 4,
        SetMapScrollSpeedWithEase = 5,
        ActiveRootTile = 6,
    };

    Type type{};
    bool boolVal1 = false;
    bool boolVal2 = false;
    int32_t intVal1 = 0;
    int32_t intVal2 = 0;
    float floatVal1 = 0.0f;
    float floatVal2 = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimationMessage, (),
                      (type, boolVal1, boolVal2, intVal1, intVal2, floatVal1, floatVal2))
