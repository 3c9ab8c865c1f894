/*
 * Gives scripts control over particles, animators, timeline directors, renderers, materials and
 * the camera background. The methods find their target from a root object and a path through
 * LuaLookup, and a missing target makes a setter do nothing and a getter return 0 or null.
 * SetMaterialProperty differs: it takes the material directly and picks the setter from the type
 * of the Lua value. ShareOf<Material>::Find leads from a raw material pointer back to a shared
 * owner. RegisterLuaEffects publishes the methods under CommonUtil names.
 */
#include "lua/lib/LuaEffects.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Vector4.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaLookup.h"
#include "lua/lib/LuaSharedObjects.h"

namespace QVLua {

namespace {

// Runs f on the component of type T at the path, or not at all when there is none. T is named by
// the caller and F is deduced. f runs at most once, which the callers that move an asset out of
// their capture depend on.
template <class T, class F>
void With(engine::Object* root, std::string_view path, F&& f) {
    if (T* c = LuaLookup::GetComponent<T>(root, path)) f(*c);
}

// Shared by both stop functions, which differ just in the stop behaviour they pass.
void StopOf(engine::Object* root, std::string_view path, bool withChildren,
            engine::ParticleSystemStopBehavior how) {
    With<engine::ParticleSystem>(root, path, [&](engine::ParticleSystem& ps) { ps.Stop(withChildren, how); });
}

}  // namespace

void LuaEffects::PlayParticle(engine::Object* root, std::string_view path, bool withChildren) {
    With<engine::ParticleSystem>(root, path, [&](engine::ParticleSystem& ps) { ps.Play(withChildren); });
}

void LuaEffects::StopParticle(engine::Object* root, std::string_view path, bool withChildren) {
    // Ends the emission and lets particles already in the air live out their time;
    // StopAndClearParticle removes those too.
    StopOf(root, path, withChildren, engine::ParticleSystemStopBehavior::StopEmitting);
}

void LuaEffects::StopAndClearParticle(engine::Object* root, std::string_view path, bool withChildren) {
    StopOf(root, path, withChildren, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

// The false case takes the soft stop of StopParticle, so existing particles are not cleared.
void LuaEffects::SetParticlePlay(engine::Object* root, std::string_view path, bool isPlay,
                                 bool withChildren) {
    if (isPlay)
        PlayParticle(root, path, withChildren);
    else
        StopParticle(root, path, withChildren);
}

// Pauses through the simulation speed and not through Play or Stop, so the particles freeze in
// place and go on from there. Resuming writes a speed of 1, whatever the speed was before the
// pause.
void LuaEffects::PauseParticles(engine::Object* root, std::string_view path, bool isPause) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    // Works on the whole subtree, and the true argument takes in inactive objects as well, so a
    // system that is hidden now is already frozen when it is shown.
    for (engine::ParticleSystem* ps : t->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->main().SetSimulationSpeed(isPause ? 0.0f : 1.0f);
}

void LuaEffects::SetParticleStartColor(engine::Object* root, std::string_view path,
                                       const engine::Color& color) {
    With<engine::ParticleSystem>(root, path,
                                 [&](engine::ParticleSystem& ps) { ps.main().SetStartColor(color); });
}

void LuaEffects::SetParticleEmissionRateOverTime(engine::Object* root, std::string_view path, float value) {
    With<engine::ParticleSystem>(root, path,
                                 [&](engine::ParticleSystem& ps) { ps.emission().SetRateOverTime(value); });
}

void LuaEffects::PlayAnimator(engine::Object* root, std::string_view path, std::string_view stateName) {
    // The last argument is the normalized start time: 0 plays the state from its beginning, even
    // if it is already running.
    With<engine::Animator>(root, path, [&](engine::Animator& a) { a.Play(stateName, -1, 0.0f); });
}

// Jumps within the state that is playing now, without the script having to know its name. A
// normalizedTime of 0.5 moves it to the halfway point.
void LuaEffects::PlayAnimatorFrom(engine::Object* root, std::string_view path, float normalizedTime) {
    With<engine::Animator>(root, path, [&](engine::Animator& a) {
        // The state is read from layer 0, so a state that runs on another layer is not the one
        // replayed.
        a.Play(a.GetCurrentAnimatorStateInfo(0).fullPathHash, -1, normalizedTime);
    });
}

void LuaEffects::SetAnimatorTrigger(engine::Object* root, std::string_view path, std::string_view name) {
    With<engine::Animator>(root, path, [&](engine::Animator& a) { a.SetTrigger(name); });
}

void LuaEffects::SetAnimatorBool(engine::Object* root, std::string_view path, std::string_view name,
                                 bool value) {
    With<engine::Animator>(root, path, [&](engine::Animator& a) { a.SetBool(name, value); });
}

void LuaEffects::SetAnimatorInt(engine::Object* root, std::string_view path, std::string_view name,
                                int32_t value) {
    With<engine::Animator>(root, path, [&](engine::Animator& a) { a.SetInteger(name, value); });
}

void LuaEffects::SetAnimatorFloat(engine::Object* root, std::string_view path, std::string_view name,
                                  float value) {
    With<engine::Animator>(root, path, [&](engine::Animator& a) { a.SetFloat(name, value); });
}

// The index counts clips in the controller's list; it has nothing to do with the state that is
// playing. An index out of range, a missing controller and an empty slot all give 0, the same
// answer as a clip of zero length.
float LuaEffects::GetAnimationLength(engine::Object* root, std::string_view path, int32_t index) {
    auto* animator = LuaLookup::GetComponent<engine::Animator>(root, path);
    // Negative indexes are turned away here, before the casts to size_t below would make huge
    // positive numbers of them.
    if (animator == nullptr || animator->runtimeAnimatorController() == nullptr || index < 0) return 0.0f;
    const std::vector<engine::AnimationClip*> clips = animator->runtimeAnimatorController()->animationClips();
    // The range test has to stand left of the subscript, since || stops there when it is true.
    // With 3 clips, index 2 is the last valid one and 3 returns 0.
    if (index >= static_cast<int32_t>(clips.size()) || clips[static_cast<size_t>(index)] == nullptr)
        return 0.0f;
    return clips[static_cast<size_t>(index)]->length();
}

void LuaEffects::SetPlayableAsset(engine::Object* root, std::string_view path,
                                  std::shared_ptr<engine::PlayableAsset> asset) {
    // The lambda captures asset by reference and moves it into the director. Without a director
    // the asset stays in the parameter and is released on return.
    With<engine::PlayableDirector>(
        root, path, [&](engine::PlayableDirector& d) { d.SetPlayableAsset(std::move(asset)); });
}

// Hands the asset to Play, so one call both supplies and starts it, where SetPlayableAsset just
// assigns.
void LuaEffects::PlayPlayableAsset(engine::Object* root, std::string_view path,
                                   std::shared_ptr<engine::PlayableAsset> asset) {
    With<engine::PlayableDirector>(root, path,
                                   [&](engine::PlayableDirector& d) { d.Play(std::move(asset)); });
}

void LuaEffects::SetRendererShadow(engine::Object* root, std::string_view path, bool cast, bool receive,
                                   bool withChildren) {
    // One place for both settings, used for the single renderer and for the subtree. Casting is
    // written as On or Off, so another casting mode set earlier is replaced.
    auto apply = [&](engine::Renderer* r) {
        r->SetShadowCastingMode(cast ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
        r->SetReceiveShadows(receive);
    };
    // Without children a renderer must sit at the path itself. With children the path needs just a
    // transform, and the renderers are collected below it.
    if (!withChildren) {
        if (auto* r = LuaLookup::GetComponent<engine::Renderer>(root, path)) apply(r);
        return;
    }
    if (engine::Transform* t = LuaLookup::GetChild(root, path))
        for (engine::Renderer* r : t->gameObject()->GetComponentsInChildren<engine::Renderer>(false))
            apply(r);
}

// Gives the whole subtree one layer and one order, inactive renderers included because of the true
// argument. Differences in order between the children are lost.
void LuaEffects::SetChildrenRendererSortingOrder(engine::Object* root, std::string_view path,
                                                 std::string_view sortingLayerName, int32_t sortingOrder) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    for (engine::Renderer* r : t->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        r->SetSortingLayerName(std::string(sortingLayerName));
        r->SetSortingOrder(sortingOrder);
    }
}

// Goes through materialShared, while GetMeshSharedMaterial uses sharedMaterialShared; the two are
// separate accessors and should not be swapped. The spelling of the name matches the one bound for
// scripts.
std::shared_ptr<engine::Material> LuaEffects::GetRendererMateiral(engine::Object* root,
                                                                  std::string_view path) {
    auto* r = LuaLookup::GetComponent<engine::Renderer>(root, path);
    return r != nullptr ? r->materialShared() : nullptr;
}

void LuaEffects::SetRendererMaterial(engine::Object* root, std::string_view path,
                                     std::shared_ptr<engine::Material> material) {
    if (auto* r = LuaLookup::GetComponent<engine::Renderer>(root, path)) r->SetMaterial(std::move(material));
}

// Narrower than SetRendererMaterial: it asks for a MeshRenderer, so other kinds of renderer at the
// path are left alone.
void LuaEffects::SetMeshMaterial(engine::Object* root, std::string_view path,
                                 std::shared_ptr<engine::Material> material) {
    if (auto* r = LuaLookup::GetComponent<engine::MeshRenderer>(root, path))
        r->SetMaterial(std::move(material));
}

std::shared_ptr<engine::Material> LuaEffects::GetMeshSharedMaterial(engine::Object* root,
                                                                    std::string_view path) {
    auto* r = LuaLookup::GetComponent<engine::MeshRenderer>(root, path);
    return r != nullptr ? r->sharedMaterialShared() : nullptr;
}

// Tries boxed engine values first (texture, colour, vector), then numbers, and logs an error for
// the rest. Each match returns at once, so reaching the end means that nothing was written.
void LuaEffects::SetMaterialProperty(engine::Material* material, std::string_view key,
                                     const LuaValue& value) {
    if (!engine::IsAlive(material)) return;
    using V = LuaValue::Type;
    if (detail::LuaBox* box = LuaLookup::BoxOf(value)) {
        if (box->isObject) {
            // A boxed object that is not a texture fails this cast and falls through to the error
            // at the end.
            if (auto* texture = dynamic_cast<engine::Texture*>(box->object.get())) {
                // The texture stays with whoever handed it out; the material only shows it.
                material->SetTexture(key, std::shared_ptr<engine::Texture>(texture, [](engine::Texture*) {}));
                return;
            }
        } else if (box->type == &detail::RecordType<engine::Color>()) {
            // The static_cast relies on the comparison just above: the record's type is identified
            // by the address of its RecordType, and this has to name the same type as the cast.
            material->SetColor(key, *static_cast<engine::Color*>(box->record.get()));
            return;
        } else if (box->type == &detail::RecordType<engine::Vector4>()) {
            material->SetVector(key, *static_cast<engine::Vector4*>(box->record.get()));
            return;
        }
    }
    // Numbers without a fraction count as integers even when Lua holds them as floats: 2.0 goes to
    // SetInt as 2, while 0.5 reaches SetFloat below. The setter therefore follows the value and
    // not the declared type of the property.
    if (value.type() == V::Integer ||
        (value.type() == V::Number && std::trunc(value.number()) == value.number())) {
        material->SetInt(key, static_cast<int32_t>(value.number()));
        return;
    }
    if (value.type() == V::Number) {
        material->SetFloat(key, static_cast<float>(value.number()));
        return;
    }
    // Builds the most telling name for the message: "null" for nil, the object or record type for
    // a boxed value, otherwise the Lua type name.
    std::string typeName = value.IsNil() ? std::string("null") : std::string(value.TypeName());
    if (detail::LuaBox* box = LuaLookup::BoxOf(value))
        typeName = box->isObject ? box->objectType : (box->type != nullptr ? box->type->name : typeName);
    engine::Debug::LogError("Invalid value type: " + typeName);
}

void LuaEffects::SetCameraColor(engine::Object* root, std::string_view path, const engine::Color& color) {
    With<engine::Camera>(root, path, [&](engine::Camera& c) { c.SetBackgroundColor(color); });
}

// Finds an existing shared_ptr for a raw material pointer. Wrapping the pointer in a new one would
// create a second owner and a double delete, so a copy of a handle already held is returned. A
// material that neither the skybox nor a renderer holds gives null.
std::shared_ptr<engine::Material> ShareOf<engine::Material>::Find(engine::Material* material) {
    if (!engine::IsAlive(material)) return nullptr;
    // The skybox is one comparison, so it comes before the scan over the renderers and their
    // materials, whose cost grows with the number of loaded renderers.
    if (engine::RenderSettings::skybox() == material) return engine::RenderSettings::skyboxShared();
    for (engine::Renderer* r : engine::FindObjectsOfTypeAll<engine::Renderer>())
        for (const auto& held : r->sharedMaterials())
            if (held.get() == material) return held;
    return nullptr;
}

// The strings are the names that scripts call, so a renamed method keeps working for them as long
// as its string stays the same, "GetRendererMateiral" included.
void RegisterLuaEffects(LuaEnv& env) {
    lua_State* L = env.L();
    using E = LuaEffects;
    BindCommonUtil(L, "PlayParticle", &E::PlayParticle);
    BindCommonUtil(L, "StopParticle", &E::StopParticle);
    BindCommonUtil(L, "StopAndClearParticle", &E::StopAndClearParticle);
    BindCommonUtil(L, "SetParticlePlay", &E::SetParticlePlay);
    BindCommonUtil(L, "PauseParticles", &E::PauseParticles);
    BindCommonUtil(L, "SetParticleStartColor", &E::SetParticleStartColor);
    BindCommonUtil(L, "SetParticleEmissionRateOverTime", &E::SetParticleEmissionRateOverTime);
    BindCommonUtil(L, "PlayAnimator", &E::PlayAnimator);
    BindCommonUtil(L, "PlayAnimatorFrom", &E::PlayAnimatorFrom);
    BindCommonUtil(L, "SetAnimatorTrigger", &E::SetAnimatorTrigger);
    BindCommonUtil(L, "SetAnimatorBool", &E::SetAnimatorBool);
    BindCommonUtil(L, "SetAnimatorInt", &E::SetAnimatorInt);
    BindCommonUtil(L, "SetAnimatorFloat", &E::SetAnimatorFloat);
    BindCommonUtil(L, "GetAnimationLength", &E::GetAnimationLength);
    BindCommonUtil(L, "SetPlayableAsset", &E::SetPlayableAsset);
    BindCommonUtil(L, "PlayPlayableAsset", &E::PlayPlayableAsset);
    BindCommonUtil(L, "SetRendererShadow", &E::SetRendererShadow);
    BindCommonUtil(L, "SetChildrenRendererSortingOrder", &E::SetChildrenRendererSortingOrder);
    BindCommonUtil(L, "GetRendererMateiral", &E::GetRendererMateiral);
    BindCommonUtil(L, "SetRendererMaterial", &E::SetRendererMaterial);
    BindCommonUtil(L, "SetMeshMaterial", &E::SetMeshMaterial);
    BindCommonUtil(L, "GetMeshSharedMaterial", &E::GetMeshSharedMaterial);
    BindCommonUtil(L, "SetMaterialProperty", &E::SetMaterialProperty);
    BindCommonUtil(L, "SetCameraColor", &E::SetCameraColor);
}

}  // namespace QVLua
