#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
};

// How a texture is sampled between its texels.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// An off-screen target. Nothing is drawn into it; its size, format and lifetime are what callers observe.
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default)
        : Texture("RenderTexture", width, height), depth_(depth), format_(format) {}
    static constexpr std::string_view StaticTypeName() { return "RenderTexture"; }
    std::string_view GetTypeName() const override { return "RenderTexture"; }

    int32_t depth() const { return depth_; }
    void SetDepth(int32_t d) { depth_ = d; }
    RenderTextureFormat format() const { return format_; }
    void SetFormat(RenderTextureFormat f) { format_ = f; }
    int32_t antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int32_t a) { antiAliasing_ = a; }
    // Sampling and mipmaps are settings only: nothing is sampled headless.
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    bool autoGenerateMips() const { return autoGenerateMips_; }
    void SetAutoGenerateMips(bool value) { autoGenerateMips_ = value; }
    void SetWidth(int32_t w) { SetSize(w, height()); }
    void SetHeight(int32_t h) { SetSize(width(), h); }

    // Creation only flips a flag: there is no device memory.
    bool Create() {
        created_ = true;
        return true;
    }
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }
    void DiscardContents() {}

    // Temporaries come from a pool keyed by size, depth and format; a released one is answered again to the
    // next request that matches, like the engine's pool.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int32_t width, int32_t height, int32_t depth = 0,
        RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not yet released.
    static int32_t temporaryCount();
    // Drops the pool (test isolation).
    static void ResetPool();

    // The target that drawing goes to (null = the screen).
    static RenderTexture* active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    int32_t depth_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
    int32_t antiAliasing_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    bool autoGenerateMips_ = true;
    bool created_ = false;
};

}  // namespace engine
