#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Material;
class RenderTexture;
class Texture;

// One recorded copy between textures. The pointers only identify the objects (they may be gone since);
// the names are what they were called at the time. A null destination is the screen.
struct BlitCall {
    const Texture* source = nullptr;
    const RenderTexture* dest = nullptr;
    const Material* material = nullptr;
    int32_t pass = -1;
    std::string sourceName;
    std::string destName;
    std::string materialName;
};

// Drawing calls made by image effects. Nothing is drawn headless; each call is recorded (per engine) so that
// tests can see what an effect did.
class Graphics {
public:
    static void Blit(const Texture* source, RenderTexture* dest);
    static void Blit(const Texture* source, RenderTexture* dest, const Material* mat, int32_t pass = -1);
    // To the active render target.
    static void Blit(const Texture* source, const Material* mat, int32_t pass = -1);
    static std::vector<BlitCall> blitCalls();
    static void ClearBlitCalls();
};

}  // namespace engine
