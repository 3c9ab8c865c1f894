#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Kestrum::UI {

// A maskable graphic that draws one sprite as a plain (unsliced) quad, optionally keeping its aspect;
// subclasses say which sprite is active.
class AbstractSimpleImage : public engine::MaskableGraphic {
public:
    engine::Texture* mainTexture() const override;
    // Without a sprite, the graphic's plain rectangle.
    virtual void OnPopulateMesh(engine::Mesh& mesh) const;
    void SetNativeSize() override;
    virtual engine::Sprite* activeSprite() const = 0;

    float pixelsPerUnit() const;
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);
    // (left, bottom, right, top) of the drawn quad.
    engine::Vector4 GetDrawingDimensions(bool shouldPreserveAspect) const;
    void GenerateSimpleSprite(engine::Mesh& mesh, bool preserveAspect) const;
    // The engine's plain white texture.
    static engine::Texture* whiteTexture();

protected:
    bool m_PreserveAspect = false;

    BOOST_DESCRIBE_CLASS(AbstractSimpleImage, (engine::MaskableGraphic), (), (m_PreserveAspect), ())
};

}  // namespace Kestrum::UI
