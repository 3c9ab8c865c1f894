#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader is only a name here; every property the game sets on a material is kept.
class Shader : public Object {
public:
    Shader() = default;
    explicit Shader(std::string name) : Object(std::move(name)) {}
    static constexpr std::string_view StaticTypeName() { return "Shader"; }
    std::string_view GetTypeName() const override { return "Shader"; }
    // Whether this device can run the shader; a test may say it cannot.
    bool isSupported() const { return supported_; }
    void SetSupported(bool supported) { supported_ = supported; }
    // Shaders are made on first use by name and live for the whole run.
    static Shader* Find(std::string_view name);
    static int32_t PropertyToID(std::string_view name);
    // Global keywords ("WATER_SIMPLE", ...).
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Shader warm-up: counted so that loading screens can be checked.
    static void WarmupAllShaders();
    static int32_t warmupCount();

private:
    bool supported_ = true;
};

// A set of shader variants to compile ahead of use. Nothing compiles headless; warming up is counted.
class ShaderVariantCollection : public Object {
public:
    ShaderVariantCollection() = default;
    explicit ShaderVariantCollection(std::string name) : Object(std::move(name)) {}
    static constexpr std::string_view StaticTypeName() { return "ShaderVariantCollection"; }
    std::string_view GetTypeName() const override { return "ShaderVariantCollection"; }

    std::vector<std::string> variants;
    int32_t variantCount() const { return static_cast<int32_t>(variants.size()); }
    bool isWarmedUp() const { return warmUps_ > 0; }
    int32_t warmUpCount() const { return warmUps_; }
    void WarmUp() { ++warmUps_; }

private:
    int32_t warmUps_ = 0;
};

// Named material values. Reading a value never set answers the default, as the engine does.
class Material : public Object {
public:
    Material();
    explicit Material(Shader* shader);
    Material(const Material& other);  // a copy: same values, new object (named like the original)
    static constexpr std::string_view StaticTypeName() { return "Material"; }
    std::string_view GetTypeName() const override { return "Material"; }

    Shader* shader() const { return shader_; }
    void SetShader(Shader* s) { shader_ = s; }
    int32_t renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int32_t q) { renderQueue_ = q; }

    bool HasProperty(std::string_view name) const;
    // Declares a property (templates list the properties their shader has).
    void DeclareProperty(std::string name) { declared_.insert(std::move(name)); }

    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int32_t v) { SetFloat(name, static_cast<float>(v)); }
    int32_t GetInt(std::string_view name) const { return static_cast<int32_t>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& v);
    Vector4 GetVector(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& m);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    Texture* GetTexture(std::string_view name) const;
    // The same texture with shared ownership (null when unset), for holders that keep it.
    std::shared_ptr<Texture> GetTextureShared(std::string_view name) const {
        auto it = textures_.find(name);
        return it != textures_.end() ? it->second : nullptr;
    }
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // "_Color" and "_MainTex" shortcuts.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

    void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const {
        return keywords_.count(std::string(keyword)) != 0;
    }
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    void SetOverrideTag(std::string_view tag, std::string_view value) {
        tags_[std::string(tag)] = std::string(value);
    }
    std::string GetTag(std::string_view tag, bool searchFallbacks = false,
                       std::string_view defaultValue = {}) const;

    void CopyPropertiesFromMaterial(const Material& other);

private:
    Shader* shader_ = nullptr;
    int32_t renderQueue_ = 2000;
    std::set<std::string, std::less<>> declared_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, Vector2, std::less<>> scales_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string, std::less<>> tags_;
};

// Per-renderer overrides that leave the shared material alone.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& v) { vectors_[std::string(name)] = v; }
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        textures_[std::string(name)] = std::move(t);
    }
    Texture* GetTexture(std::string_view name) const;
    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty();
    }
    void Clear() {
        floats_.clear();
        colors_.clear();
        vectors_.clear();
        textures_.clear();
    }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
