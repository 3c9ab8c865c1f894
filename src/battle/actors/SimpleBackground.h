#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/MeshRenderer.h"

// The backdrop of the hangar's preview battle: one textured quad whose texture scrolls toward the player,
// and the distance scrolled so far, which the preview hands to its unit and effect managers in place of a
// map's mileage. Stepped by the preview battle once a frame.
class SimpleBackground : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SimpleBackground)
public:
    static constexpr const char* TEX_OFFSET_PROPERTY = "_MainTex";
    // World units of scroll per texture unit, as the quad is laid out.
    static constexpr float kTexUnitsPerWorldUnit = 0.03125f * 5.0f;

    // Authored.
    float m_Speed = 0.8f;
    engine::Ptr<engine::MeshRenderer> m_MeshRenderer;

    float mileage = 0.0f;

    float speed() const { return m_Speed; }
    // The texture follows the new speed at once.
    void SetSpeed(float value);
    float texSpeed() const { return m_TexSpeed; }
    // The speed the backdrop was authored with, which an animation event's reset goes back to.
    float authoredSpeed() const { return authoredSpeed_; }
    const engine::Vector2& offset() const { return m_offset; }

    // Only while enabled: the mileage grows and the texture offset moves down, wrapped into 0..1.
    void UpdateState(float deltaTime);
    void HidFloor();

    BOOST_DESCRIBE_CLASS(SimpleBackground, (engine::MonoBehaviour), (m_Speed, m_MeshRenderer), (), ())

protected:
    void Awake() override;

private:
    float m_TexSpeed = 0.8f * kTexUnitsPerWorldUnit;
    engine::Vector2 m_offset;
    float authoredSpeed_ = 0.8f;
};
