#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

// A maskable graphic drawing one texture (a preview's render texture, or any) as a single quad with
// adjustable texture coordinates.
class QuadGraphic : public engine::MaskableGraphic {
public:
    ENGINE_COMPONENT_DECLARED(QuadGraphic)
public:
    engine::Texture* OverrideTexture() const { return m_OverrideTexture.get(); }
    // Every set marks the graphic dirty, even with an equal value.
    void SetOverrideTexture(std::shared_ptr<engine::Texture> t);
    engine::Rect UVRect() const { return m_UVRect; }
    void SetUVRect(const engine::Rect& r);
    engine::Texture* mainTexture() const override { return m_OverrideTexture.get(); }

    // The quad over the rect in the graphic's colour: bottom left, top left, top right, bottom right,
    // triangles (0, 1, 2) and (2, 3, 0).
    void FillMesh(engine::Mesh& mesh) const;

private:
    std::shared_ptr<engine::Texture> m_OverrideTexture;
    engine::Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(QuadGraphic, (engine::MaskableGraphic), (), (), (m_OverrideTexture, m_UVRect))
};
