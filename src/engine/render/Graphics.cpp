/*
 * Turns blits into BlitCall records on the current engine's list; the shorter overloads supply the
 * missing arguments and end in the four-argument one, which does the recording.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/RenderState.h"

namespace engine {

void Graphics::Blit(const Texture* source, RenderTexture* dest) { Blit(source, dest, nullptr, -1); }

void Graphics::Blit(const Texture* source, RenderTexture* dest, const Material* mat, int32_t pass) {
    BlitCall call;
    call.source = source;
    call.dest = dest;
    call.material = mat;
    call.pass = pass;
    // A null argument leaves its name empty.
    if (source != nullptr) call.sourceName = source->name();
    if (dest != nullptr) call.destName = dest->name();
    if (mat != nullptr) call.materialName = mat->name();
    detail::CurrentGraphics().blits.push_back(std::move(call));
}

// The active target is read at the time of the call.
void Graphics::Blit(const Texture* source, const Material* mat, int32_t pass) {
    Blit(source, RenderTexture::active(), mat, pass);
}

// Returns a copy, so later blits or a clear do not change it.
std::vector<BlitCall> Graphics::blitCalls() { return detail::CurrentGraphics().blits; }

void Graphics::ClearBlitCalls() { detail::CurrentGraphics().blits.clear(); }

}  // namespace engine
