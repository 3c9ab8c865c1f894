/*
 * Enters each new light in the render world's list and answers light queries by filtering it.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Light::Light() { detail::RegisterWithWorld(this, &detail::RenderWorld::lights); }
Light::~Light() = default;

std::vector<Light*> Light::GetLights(LightType type, int32_t layer) {
    std::vector<Light*> out;
    detail::RenderWorld* w = detail::RenderWorld::Current();
    // With no current world the answer is an empty list.
    if (w == nullptr) return out;
    w->lights.ForEach([&](Light* l) {
        GameObject* go = l->gameObject();
        if (go == nullptr || go->isTemplate() || l->type() != type) return;
        // A negative layer matches every layer; 3 keeps only lights on layer 3.
        if (layer >= 0 && go->layer() != layer) return;
        out.push_back(l);
    });
    return out;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Light)
