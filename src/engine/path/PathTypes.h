#pragma once

#include <cstdint>

namespace engine {

// What a query past either end of a path does with the distance: Loop wraps it round to the start,
// Reverse runs back and forth along the path (ping-pong), Stop clamps it to the ends.
enum class EndOfPathInstruction : int32_t { Loop = 0, Reverse = 1, Stop = 2 };

// The space a path is drawn in. Flat paths keep their points in the plane (xy: z = 0, xz: y = 0) and
// orient themselves in it; xyz paths are free and orient by a frame that does not twist along the way.
enum class PathSpace : int32_t { xyz = 0, xy = 1, xz = 2 };

}  // namespace engine
