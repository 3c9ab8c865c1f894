#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

// The coin-flying animation's main form, as the developer tools' coin test plays it: copies fly from one
// world position to another (only x and y used); times in seconds.
class ICoinFlyingAnim {
public:
    virtual ~ICoinFlyingAnim() = default;
    virtual void FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to,
                         float scaleFrom, float scaleTo, float duration, float blastDuration,
                         float interval) = 0;
};
