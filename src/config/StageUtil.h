#pragma once

#include <cstdint>
#include <string_view>

// The mode of a stage, from its id.
enum class StageMode : int32_t {
    Unknown = 0,
    Normal = 1,
    Hidden = 2,
    Elite = 3,
    Tower = 7,
    Infinite = 8,
    Daily = 9,
};

// The stage id scheme: mode * 10000 + level number. Id 10000 (mode Normal, level 0) is the guide stage.
class StageUtil {
public:
    static constexpr int32_t kGuideStageId = 10000;

    static StageMode GetStageMode(int32_t stageId) {
        // Integer division truncates towards zero, so negative ids land outside 1..9 as well.
        const int32_t q = stageId / 10000;
        constexpr StageMode modes[] = {StageMode::Normal,  StageMode::Hidden,   StageMode::Elite,
                                       StageMode::Unknown, StageMode::Unknown,  StageMode::Unknown,
                                       StageMode::Tower,   StageMode::Infinite, StageMode::Daily};
        return q >= 1 && q <= 9 ? modes[q - 1] : StageMode::Unknown;
    }
    // The remainder keeps the sign of the id.
    static int32_t GetLevelNumber(int32_t stageId) { return stageId % 10000; }
};

// The weather kinds of a stage or segment.
class StageWeather {
public:
    static constexpr std::string_view Normal = "normal";
    static constexpr std::string_view Sandstorm = "sandstorm";
    static constexpr std::string_view Rain = "rain";
};
