#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

namespace Kestrum::UI {

// Shows a snapshot of the main camera and blurs it a step per frame, each step three times wider than the
// one before, alternating a direction and its perpendicular. Headless: the capture is a camera render into
// a render texture and each step two recorded blits.
class BlurRTGraphic : public engine::MaskableGraphic {
public:
    ENGINE_COMPONENT_DECLARED(BlurRTGraphic)
public:
    engine::Shader* blurShader() const { return m_BlurShader; }
    void SetBlurShader(engine::Shader* s) { m_BlurShader = s; }
    void CaptureTexture();
    engine::Routine AnimBlurIn();
    // Starts the blur; the argument is not used.
    void ZoomOut(int32_t iterations);
    engine::Texture* mainTexture() const override { return m_OutputTexture.get(); }
    // One quad over the rect with texture coordinates from the uv rect.
    void OnPopulateMesh(engine::Mesh& mesh) const;

    engine::Camera* captureCamera() const { return m_CaptureCamera.get(); }
    engine::RenderTexture* sourceTexture() const { return m_SourceTexture.get(); }
    engine::Vector2 textureSize() const { return m_TextureSize; }
    engine::Material* BlurMaterial() const { return blurMaterial.get(); }
    // The radius of step k of n (both from the current iterations and radius).
    static float StepRadius(float radius, int32_t k, int32_t iterations);

    engine::Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
    int32_t iterations = 20;
    float radius = 0.8f;

private:
    engine::Ptr<engine::Camera> m_CaptureCamera;
    engine::Shader* m_BlurShader = nullptr;
    std::shared_ptr<engine::RenderTexture> m_SourceTexture;
    std::shared_ptr<engine::RenderTexture> m_OutputTexture;
    engine::Vector2 m_TextureSize{540.0f, 960.0f};
    std::shared_ptr<engine::Material> blurMaterial;

    BOOST_DESCRIBE_CLASS(BlurRTGraphic, (engine::MaskableGraphic), (m_UVRect, iterations, radius), (), ())
};

}  // namespace Kestrum::UI
