#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// A camera's own sky, in place of the scene's (RenderSettings::skybox).
class Skybox : public Behaviour {
    ENGINE_COMPONENT_DECLARED(Skybox)
public:
    Material* material() const { return m_Material.get(); }
    void SetMaterial(std::shared_ptr<Material> m) { m_Material = std::move(m); }

    std::shared_ptr<Material> m_Material;
    BOOST_DESCRIBE_CLASS(Skybox, (Behaviour), (m_Material), (), ())
};

// Lets a camera draw lens flares; only its switch matters.
class FlareLayer : public Behaviour {
    ENGINE_COMPONENT_DECLARED(FlareLayer)
public:
    BOOST_DESCRIBE_CLASS(FlareLayer, (Behaviour), (), (), ())
};

}  // namespace engine
