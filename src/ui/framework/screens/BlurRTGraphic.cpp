#include "ui/framework/screens/BlurRTGraphic.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::UI {

void BlurRTGraphic::CaptureTexture() {
    blurMaterial = std::make_shared<engine::Material>(m_BlurShader);
    m_CaptureCamera = engine::Ptr<engine::Camera>(engine::Camera::main());
    engine::Camera* cam = m_CaptureCamera.get();
    m_TextureSize = {(cam != nullptr ? cam->aspect() : 0.5625f) * 960.0f, 960.0f};
    m_SourceTexture = std::make_shared<engine::RenderTexture>(static_cast<int32_t>(m_TextureSize.x),
                                                              static_cast<int32_t>(m_TextureSize.y), 0,
                                                              engine::RenderTextureFormat::ARGB32);
    m_SourceTexture->Create();
    SetEnabled(false);
    if (cam != nullptr) {
        cam->SetTargetTexture(m_SourceTexture.get());
        engine::RenderTexture::SetActive(m_SourceTexture);
        cam->Render();
        cam->SetTargetTexture(nullptr);
        engine::RenderTexture::SetActive(nullptr);
    }
    SetEnabled(true);
    m_OutputTexture = m_SourceTexture;
    SetMaterialDirty();
}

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
    const engine::Vector2 m = w > h ? engine::Vector2{1.0f, w / h} : engine::Vector2{h / w, 1.0f};
    for (int32_t k = 0; k < iterations; ++k) {
        const float step = StepRadius(radius, k, iterations);
        const float angle = static_cast<float>(k) * 0.7853982f / static_cast<float>(iterations);
        const float dx = std::sin(angle) * step, dy = std::cos(angle) * step;
        if (blurMaterial) {
            blurMaterial->SetVector("_Parameter", {dx * m.x, dy * m.y, -dx * m.x, -dy * m.y});
            engine::Graphics::Blit(m_OutputTexture.get(), temp.get(), blurMaterial.get(), 0);
            blurMaterial->SetVector("_Parameter", {dy * m.x, -dx * m.y, -dy * m.x, dx * m.y});
            engine::Graphics::Blit(temp.get(), m_OutputTexture.get(), blurMaterial.get(), 0);
        }
        temp->DiscardContents();
        SetMaterialDirty();
        co_yield nullptr;
    }
}

void BlurRTGraphic::ZoomOut(int32_t) { StartCoroutine(AnimBlurIn()); }

void BlurRTGraphic::OnPopulateMesh(engine::Mesh& mesh) const {
    mesh.Clear();
    const engine::RectTransform* rt = rectTransform();
    const engine::Rect r = rt != nullptr ? rt->rect() : engine::Rect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = m_UVRect.x, v0 = m_UVRect.y, u1 = m_UVRect.x + m_UVRect.width, v1 = m_UVRect.y + m_UVRect.height;
    mesh.SetVertices({{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}});
    mesh.SetUv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh.SetColors(std::vector<engine::Color>(4, color()));
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
}

}  // namespace Kestrum::UI
