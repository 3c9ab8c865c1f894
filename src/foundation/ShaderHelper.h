#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/routine/Routine.h"
#include "foundation/ProgressCollection.h"

namespace Common {

class ShaderHelper {
public:
    // The asset label of the shader-variant collections warmed up at start-up.
    static constexpr std::string_view kWarmupLabel = "WarmupShaderVariants";

    // Warms up the labelled collections, one a frame, reporting counter / count on the segment, and ends
    // one frame after the last: n collections take n + 1 frames.
    static engine::Routine WarmUpAsync(IProgressCollection* progress, int32_t segment);
    // A unit quad in the xy plane facing -z.
    static std::shared_ptr<engine::Mesh> CreateMesh();
};

}  // namespace Common
