#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

namespace Kestrum::UI {

// One quad of a UI graphic: bottom left, top left, top right, bottom right, in one colour, with texture
// coordinates from `uv`; triangles (0, 1, 2) and (2, 3, 0). The mesh is cleared first.
inline void FillUIQuad(engine::Mesh& mesh, const engine::Rect& r, const engine::Rect& uv, const engine::Color& color) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    mesh.Clear();
    mesh.SetVertices({{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}});
    mesh.SetUv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh.SetColors(std::vector<engine::Color>(4, color));
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
}

}  // namespace Kestrum::UI
