#pragma once

#include <cstdint>
#include <memory>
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

class Texture2D : public Texture {
public:
    using Texture::Texture;
    static constexpr std::string_view StaticTypeName() { return "Texture2D"; }
    std::string_view GetTypeName() const override { return "Texture2D"; }
    // Raw bytes kept for callers that decode images themselves (encoded form, not pixels).
    std::vector<uint8_t> bytes;
};

// A named region of a texture (or of an atlas page).
class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           std::shared_ptr<Texture> texture = nullptr)
        : Object(std::move(name)), rect_(rect), pivot_(pivot), texture_(std::move(texture)) {}
    static constexpr std::string_view StaticTypeName() { return "Sprite"; }
    std::string_view GetTypeName() const override { return "Sprite"; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& textureShared() const { return texture_; }

private:
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    std::shared_ptr<Texture> texture_;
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
