/*
 * Fills the component type table with the rendering components and expands the component
 * definition macro for four of them. RegisterRenderTypes passes each concrete class as a template
 * argument and adds one hand-built entry for Renderer.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlayableDirector.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

void RegisterRenderTypes() {
    // The test is a dynamic_cast, so this entry matches a component of any class derived from
    // Renderer, such as one found under its own name below. The entry's other fields after the
    // name are null.
    ComponentTypes::Put(ComponentTypes::Entry{
        "Renderer", nullptr, [](const Component* c) { return dynamic_cast<const Renderer*>(c) != nullptr; },
        nullptr});
    ComponentTypes::Register<MeshFilter>();
    ComponentTypes::Register<MeshRenderer>();
    ComponentTypes::Register<SkinnedMeshRenderer>();
    ComponentTypes::Register<SpriteRenderer>();
    ComponentTypes::Register<ParticleSystem>();
    ComponentTypes::Register<ParticleSystemRenderer>();
    ComponentTypes::Register<LineRenderer>();
    ComponentTypes::Register<TrailRenderer>();
    ComponentTypes::Register<Animation>();
    ComponentTypes::Register<Animator>();
    ComponentTypes::Register<Light>();
    ComponentTypes::Register<Skybox>();
    ComponentTypes::Register<FlareLayer>();
    ComponentTypes::Register<TextMesh>();
    ComponentTypes::Register<PlayableDirector>();
    ComponentTypes::Register<VideoPlayer>();
}

}  // namespace engine

// PlayableDirector is registered above too, but its macro is expanded in its own source file.
ENGINE_COMPONENT_DEFINE(engine::Skybox)
ENGINE_COMPONENT_DEFINE(engine::FlareLayer)
ENGINE_COMPONENT_DEFINE(engine::TextMesh)
ENGINE_COMPONENT_DEFINE(engine::VideoPlayer)
