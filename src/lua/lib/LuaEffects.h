#pragma once

// CommonUtil's visual effects: particle systems, animators, renderers (shadows, sorting, materials),
// material properties by key and a camera's background colour. Objects are found by the lookup rule
// (LuaLookup); a missing object or component makes every function do nothing or answer its default.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PlayableDirector.h"
#include "lua/LuaValue.h"

namespace QVLua {

class LuaEnv;

class LuaEffects {
public:
    static void PlayParticle(engine::Object* root, std::string_view path, bool withChildren);
    // Stops emitting; particles already emitted live out.
    static void StopParticle(engine::Object* root, std::string_view path, bool withChildren);
    static void StopAndClearParticle(engine::Object* root, std::string_view path, bool withChildren);
    static void SetParticlePlay(engine::Object* root, std::string_view path, bool isPlay, bool withChildren);
    // Every particle system on the object and below it, inactive ones included: speed 0 when pausing, exactly
    // 1 when resuming.
    static void PauseParticles(engine::Object* root, std::string_view path, bool isPause);
    static void SetParticleStartColor(engine::Object* root, std::string_view path,
                                      const engine::Color& color);
    static void SetParticleEmissionRateOverTime(engine::Object* root, std::string_view path, float value);

    // Plays the named state from its start.
    static void PlayAnimator(engine::Object* root, std::string_view path, std::string_view stateName);
    // Restarts the state layer 0 is in at normalizedTime.
    static void PlayAnimatorFrom(engine::Object* root, std::string_view path, float normalizedTime);
    static void SetAnimatorTrigger(engine::Object* root, std::string_view path, std::string_view name);
    static void SetAnimatorBool(engine::Object* root, std::string_view path, std::string_view name,
                                bool value);
    static void SetAnimatorInt(engine::Object* root, std::string_view path, std::string_view name,
                               int32_t value);
    static void SetAnimatorFloat(engine::Object* root, std::string_view path, std::string_view name,
                                 float value);
    // Seconds of the index-th clip of the animator's controller; 0 for a negative or too large index.
    static float GetAnimationLength(engine::Object* root, std::string_view path, int32_t index);
    // The playable director on the object found gets the asset (kept while the director holds it), without
    // playing it / and plays it from its start.
    static void SetPlayableAsset(engine::Object* root, std::string_view path,
                                 std::shared_ptr<engine::PlayableAsset> asset);
    static void PlayPlayableAsset(engine::Object* root, std::string_view path,
                                  std::shared_ptr<engine::PlayableAsset> asset);

    static void SetRendererShadow(engine::Object* root, std::string_view path, bool cast, bool receive,
                                  bool withChildren);
    static void SetChildrenRendererSortingOrder(engine::Object* root, std::string_view path,
                                                std::string_view sortingLayerName, int32_t sortingOrder);
    // Materials cross to and from the scripts with their shares (LuaSharedObjects.h).
    // The renderer's own material (the per-renderer copy).
    static std::shared_ptr<engine::Material> GetRendererMateiral(engine::Object* root, std::string_view path);
    static void SetRendererMaterial(engine::Object* root, std::string_view path,
                                    std::shared_ptr<engine::Material> material);
    static void SetMeshMaterial(engine::Object* root, std::string_view path,
                                std::shared_ptr<engine::Material> material);
    static std::shared_ptr<engine::Material> GetMeshSharedMaterial(engine::Object* root,
                                                                   std::string_view path);
    // By the value's kind: a texture, an integral number (int), another number (float), a colour or a 4D
    // vector; anything else, nil included, logs "Invalid value type: " and its type name and sets nothing.
    static void SetMaterialProperty(engine::Material* material, std::string_view key, const LuaValue& value);
    static void SetCameraColor(engine::Object* root, std::string_view path, const engine::Color& color);
};

void RegisterLuaEffects(LuaEnv& env);

}  // namespace QVLua
