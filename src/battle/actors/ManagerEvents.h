#pragma once

#include "engine/core/Event.h"

// The events without arguments that the map manager raises.
class ManagerEvents {
public:
    // The current map tile changed.
    using TileChangedEvent = engine::Event<>;
    // The guide object has left the screen.
    using GuideMoveOutOfScreen = engine::Event<>;
};
