/*
 * Captures one frame of the main camera into a texture, then blurs that picture in place over
 * several frames and fills a UI quad for it. CaptureTexture has to run before ZoomOut, because the
 * blur routine ends early when there is no output texture.
 */
#include "ui/framework/screens/BlurRTGraphic.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/screens/UIQuad.h"

namespace Kestrum::UI {

void BlurRTGraphic::CaptureTexture() {
    blurMaterial = std::make_shared<engine::Material>(m_BlurShader);
    m_CaptureCamera = engine::Ptr<engine::Camera>(engine::Camera::main());
    engine::Camera* cam = m_CaptureCamera.get();
    // Without a camera the size falls back to 0.5625 * 960 = 540 by 960.
    m_TextureSize = {(cam != nullptr ? cam->aspect() : 0.5625f) * 960.0f, 960.0f};
    m_SourceTexture = std::make_shared<engine::RenderTexture>(static_cast<int32_t>(m_TextureSize.x),
                                                              static_cast<int32_t>(m_TextureSize.y), 0,
                                                              engine::RenderTextureFormat::ARGB32);
    m_SourceTexture->Create();
    // Disabled during the capture so that this graphic does not end up in its own picture.
    SetEnabled(false);
    if (cam != nullptr) {
        cam->SetTargetTexture(m_SourceTexture.get());
        engine::RenderTexture::SetActive(m_SourceTexture);
        cam->Render();
        // Detaches the texture again; otherwise the camera would go on rendering into it instead
        // of the screen.
        cam->SetTargetTexture(nullptr);
        engine::RenderTexture::SetActive(nullptr);
    }
    SetEnabled(true);
    // Both members now refer to the same texture, so the blur overwrites the captured picture.
    m_OutputTexture = m_SourceTexture;
    SetMaterialDirty();
}

// Each step is three times the one before and the last equals r / 300. For r = 3 and n = 3 the
// steps are about 0.0011, 0.0033 and 0.01.
float BlurRTGraphic::StepRadius(float r, int32_t k, int32_t n) {
    return r / 300.0f * std::pow(3.0f, static_cast<float>(k)) / std::pow(3.0f, static_cast<float>(n - 1));
}

engine::Routine BlurRTGraphic::AnimBlurIn() {
    co_yield nullptr;
    if (iterations <= 0 || radius <= 0.0f || !m_OutputTexture) co_return;
    auto temp = std::make_shared<engine::RenderTexture>(static_cast<int32_t>(m_TextureSize.x),
                                                        static_cast<int32_t>(m_TextureSize.y), 0,
                                                        engine::RenderTextureFormat::ARGB32);
    const float w = m_TextureSize.x, h = m_TextureSize.y;
    // Evens out the offsets on a non-square texture. At 540 by 960, a fraction of 0.01 becomes
    // 0.0178 of the width and 0.01 of the height, both 9.6 pixels.
    const engine::Vector2 m = w > h ? engine::Vector2{1.0f, w / h} : engine::Vector2{h / w, 1.0f};
    for (int32_t k = 0; k < iterations; ++k) {
        const float step = StepRadius(radius, k, iterations);
        const float angle = static_cast<float>(k) * 0.7853982f / static_cast<float>(iterations);
        const float dx = std::sin(angle) * step, dy = std::cos(angle) * step;
        if (blurMaterial) {
            blurMaterial->SetVector("_Parameter", {dx * m.x, dy * m.y, -dx * m.x, -dy * m.y});
            engine::Graphics::Blit(m_OutputTexture.get(), temp.get(), blurMaterial.get(), 0);
            // The second pass runs at right angles to the first and writes back to the output
            // texture, so each iteration ends with the result in the texture being shown.
            blurMaterial->SetVector("_Parameter", {dy * m.x, -dx * m.y, -dy * m.x, dx * m.y});
            engine::Graphics::Blit(temp.get(), m_OutputTexture.get(), blurMaterial.get(), 0);
        }
        temp->DiscardContents();
        SetMaterialDirty();
        // Spreads the work out to one iteration per frame, so the blur visibly builds up.
        co_yield nullptr;
    }
}

void BlurRTGraphic::ZoomOut(int32_t) { StartCoroutine(AnimBlurIn()); }

void BlurRTGraphic::OnPopulateMesh(engine::Mesh& mesh) const {
    const engine::RectTransform* rt = rectTransform();
    FillUIQuad(mesh, rt != nullptr ? rt->rect() : engine::Rect(), m_UVRect, color());
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::BlurRTGraphic)
