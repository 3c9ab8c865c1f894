#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (or a part of it) drawn in the rect.
class RawImage : public MaskableGraphic {
public:
    ENGINE_COMPONENT_DECLARED(RawImage)
public:
    Texture* texture() const { return m_Texture.get(); }
    const std::shared_ptr<Texture>& textureShared() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> t);
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return m_UVRect; }
    void SetUvRect(const Rect& r);
    Texture* mainTexture() const override { return m_Texture.get(); }
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(RawImage, (MaskableGraphic), (), (), (m_Texture, m_UVRect))
};

}  // namespace engine
