#pragma once

#include "engine/math/Vector2.h"

// Two corners of a rectangle to draw.
struct RectToDrawInfo {
    engine::Vector2 startPoint;
    engine::Vector2 endPoint;

    RectToDrawInfo(const engine::Vector2& start, const engine::Vector2& end)
        : startPoint(start), endPoint(end) {}
};
