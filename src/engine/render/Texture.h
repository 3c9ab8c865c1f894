#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Images carry only what the game reads of them (name and size): nothing is ever drawn.
class Texture : public Object {
public:
    Texture() = default;
    Texture(std::string name, int32_t width, int32_t height)
        : Object(std::move(name)), width_(width), height_(height) {}
    static constexpr std::string_view StaticTypeName() { return "Texture"; }
    std::string_view GetTypeName() const override { return "Texture"; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    void SetSize(int32_t w, int32_t h) {
        width_ = w;
        height_ = h;
    }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// Pixel formats of created textures (the engine's values).
enum class TextureFormat : int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7
};
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture2D : public Texture {
public:
    using Texture::Texture;
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
        : Texture("", width, height), format_(format), mipChain_(mipChain) {}
    static constexpr std::string_view StaticTypeName() { return "Texture2D"; }
    std::string_view GetTypeName() const override { return "Texture2D"; }
    // Raw bytes kept for callers that decode images themselves (encoded form, not pixels).
    std::vector<uint8_t> bytes;

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Decodes a PNG or JPEG image: the texture takes the image's size and keeps the encoded bytes. Bytes
    // that are neither leave the texture as it was and answer false.
    bool LoadImage(std::span<const uint8_t> data);
    // The width and height an encoded PNG or JPEG declares; false for anything else.
    static bool ImageSize(std::span<const uint8_t> data, int32_t& width, int32_t& height);

private:
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

enum class SpriteMeshType : int32_t { FullRect = 0, Tight = 1 };

// A named region of a texture (or of an atlas page).
class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           std::shared_ptr<Texture> texture = nullptr)
        : Object(std::move(name)), rect_(rect), pivot_(pivot), texture_(std::move(texture)) {}
    static constexpr std::string_view StaticTypeName() { return "Sprite"; }
    std::string_view GetTypeName() const override { return "Sprite"; }
    // A sprite over a region of a texture; the pivot is normalised (0.5, 0.5 is the centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, uint32_t extrude = 0,
                                          SpriteMeshType meshType = SpriteMeshType::Tight);
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    uint32_t extrude() const { return extrude_; }
    SpriteMeshType meshType() const { return meshType_; }
    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& textureShared() const { return texture_; }

private:
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_ = 100.0f;
    uint32_t extrude_ = 0;
    SpriteMeshType meshType_ = SpriteMeshType::Tight;
};

// Sprites packed together, found by name.
class SpriteAtlas : public Object {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : Object(std::move(name)) {}
    static constexpr std::string_view StaticTypeName() { return "SpriteAtlas"; }
    std::string_view GetTypeName() const override { return "SpriteAtlas"; }

    void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
    // The sprite of that name, or nullptr. The engine answers a clone named "<name>(Clone)"; callers only
    // read it, so the shared sprite is answered.
    Sprite* GetSprite(std::string_view name) const {
        for (auto& s : sprites_)
            if (s->name() == name) return s.get();
        return nullptr;
    }
    std::shared_ptr<Sprite> GetSpriteShared(std::string_view name) const {
        for (auto& s : sprites_)
            if (s->name() == name) return s;
        return nullptr;
    }
    int32_t spriteCount() const { return static_cast<int32_t>(sprites_.size()); }
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
