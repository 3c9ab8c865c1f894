/*
 * Stores shaders, property ids and global keywords in one registry shared by the whole process,
 * and material values in maps keyed by property name. Getters go through a lookup that answers a
 * default for a missing name and adds no entry. Materials point at registry shaders without owning
 * them but share ownership of their textures.
 */
#include "engine/render/Material.h"

#include <functional>
#include <mutex>

namespace engine {

namespace {
// The transparent comparator std::less<> lets these containers be searched with a string_view
// without building a std::string.
struct ShaderRegistry {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int32_t, std::less<>> ids;
    std::set<std::string, std::less<>> keywords;
    int32_t warmups = 0;
};
ShaderRegistry& shaders() {
    // Built on first use, so code running during static initialisation can already call it.
    static ShaderRegistry r;
    return r;
}
// V is deduced from the fallback and is also the return type, so pass a fallback of the map's
// value type. The result is a copy.
template <class M, class V>
V Lookup(const M& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

Shader* Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& r = shaders();
    auto it = r.shaders.find(name);
    if (it != r.shaders.end()) return it->second.get();
    // An unknown name creates a shader instead of failing, so only an empty name gives null. The
    // registry owns the shader through a unique_ptr, which keeps the returned pointer valid as the
    // map grows.
    auto s = std::make_unique<Shader>(std::string(name));
    Shader* raw = s.get();
    r.shaders.emplace(std::string(name), std::move(s));
    return raw;
}

int32_t Shader::PropertyToID(std::string_view name) {
    auto& r = shaders();
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    // Ids count up from 1: the first name gets 1, the second 2. Entries are never erased, so an id
    // is not reused and 0 is never handed out.
    int32_t id = static_cast<int32_t>(r.ids.size()) + 1;
    r.ids.emplace(std::string(name), id);
    return id;
}

void Shader::EnableKeyword(std::string_view keyword) {
    // Scripts switch keywords on every frame: one already on costs no new string.
    auto& k = shaders().keywords;
    if (k.find(keyword) == k.end()) k.insert(std::string(keyword));
}
void Shader::DisableKeyword(std::string_view keyword) {
    auto& k = shaders().keywords;
    auto it = k.find(keyword);
    if (it != k.end()) k.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) { return shaders().keywords.count(keyword) != 0; }
void Shader::WarmupAllShaders() { ++shaders().warmups; }
int32_t Shader::warmupCount() { return shaders().warmups; }

Material::Material() : Object("New Material"), shader_(Shader::Find("Standard")) {}
Material::Material(Shader* shader)
    : Object(shader != nullptr ? shader->name() : "New Material"), shader_(shader) {}
// Each member is copied by hand: a new one must be added here or copies will silently start with
// its default. Textures are shared with the original, while the value maps are independent
// afterwards.
Material::Material(const Material& other)
    : Object(other),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      declared_(other.declared_),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      matrices_(other.matrices_),
      textures_(other.textures_),
      offsets_(other.offsets_),
      scales_(other.scales_),
      keywords_(other.keywords_),
      tags_(other.tags_) {}

// True for a declared name even when no value was set. Offsets and scales do not count, so setting
// only a texture offset does not make the property exist.
bool Material::HasProperty(std::string_view name) const {
    return declared_.count(name) != 0 || floats_.count(name) != 0 || colors_.count(name) != 0 ||
           vectors_.count(name) != 0 || textures_.count(name) != 0 || matrices_.count(name) != 0;
}

// Each kind of value has its own map, so a float and a colour under the same name do not overwrite
// each other.
void Material::SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
float Material::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
void Material::SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
Color Material::GetColor(std::string_view name) const { return Lookup(colors_, name, Color(0, 0, 0, 0)); }
void Material::SetVector(std::string_view name, const Vector4& v) { vectors_[std::string(name)] = v; }
Vector4 Material::GetVector(std::string_view name) const { return Lookup(vectors_, name, Vector4()); }
void Material::SetMatrix(std::string_view name, const Matrix4x4& m) { matrices_[std::string(name)] = m; }
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    return Lookup(matrices_, name, Matrix4x4::identity());
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    textures_[std::string(name)] = std::move(t);
}
// The caller gets a plain pointer and no ownership: replacing the texture here may destroy it.
// Null means either unset or set to null.
Texture* Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    offsets_[std::string(name)] = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const { return Lookup(offsets_, name, Vector2()); }
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    scales_[std::string(name)] = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    // An unset scale is (1, 1), which leaves texture coordinates unchanged, whereas an unset
    // offset is Vector2().
    return Lookup(scales_, name, Vector2(1, 1));
}

std::string Material::GetTag(std::string_view tag, bool, std::string_view defaultValue) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string(defaultValue) : it->second;
}

// Replaces whole maps instead of merging, so values that only this material had are lost. The
// shader, render queue, declared names and tags stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
    offsets_ = other.offsets_;
    scales_ = other.scales_;
    keywords_ = other.keywords_;
}

// A missing override reads as 0, the same as one set to 0; the block does not look at any
// material.
float MaterialPropertyBlock::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return Lookup(colors_, name, Color(0, 0, 0, 0));
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return Lookup(vectors_, name, Vector4());
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
