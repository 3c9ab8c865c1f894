#pragma once

namespace engine {

// Registers the rendering components by type name (templates, scenes and scripts add them by name):
// MeshFilter, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, ParticleSystem, ParticleSystemRenderer,
// LineRenderer, TrailRenderer, Animation, Animator, Light, Skybox, FlareLayer, and "Renderer" for searches.
void RegisterRenderTypes();

}  // namespace engine
