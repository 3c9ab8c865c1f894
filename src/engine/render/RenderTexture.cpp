/*
 * Pools temporary render targets in the current engine's GraphicsState and stores the active
 * target beside them. GetTemporary reuses a free match or adds an entry, and ReleaseTemporary
 * marks it free without shrinking the pool.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderState.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth,
                                                           RenderTextureFormat format) {
    auto& pool = detail::CurrentGraphics().temporaries;
    for (auto& p : pool) {
        const RenderTexture& t = *p.texture;
        // All four values must match exactly; a larger free texture does not serve a smaller
        // request.
        if (!p.inUse && t.width() == width && t.height() == height && t.depth() == depth &&
            t.format() == format) {
            p.inUse = true;
            return p.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    // The number is the pool size plus one: a 256 by 128 request on an empty pool gives
    // "TempBuffer 1 256x128".
    texture->SetName("TempBuffer " + std::to_string(pool.size() + 1) + " " + std::to_string(width) + "x" +
                     std::to_string(height));
    texture->Create();
    pool.push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    for (auto& p : detail::CurrentGraphics().temporaries)
        if (p.texture == texture) p.inUse = false;
}

int32_t RenderTexture::temporaryCount() {
    int32_t n = 0;
    for (auto& p : detail::CurrentGraphics().temporaries)
        if (p.inUse) ++n;
    return n;
}

void RenderTexture::ResetPool() {
    auto& g = detail::CurrentGraphics();
    // Textures still held by callers live on through their own references, but releasing them
    // afterwards finds no entry and does nothing.
    g.temporaries.clear();
    g.active.reset();
}

RenderTexture* RenderTexture::active() { return detail::CurrentGraphics().active.get(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    detail::CurrentGraphics().active = std::move(texture);
}

}  // namespace engine
