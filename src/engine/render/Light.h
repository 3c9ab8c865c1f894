/*
 * Holds the settings of a light as plain values behind getters and setters, with Boost.Describe
 * metadata so that generic code can list the fields and enumerators by name. Constructing a light
 * is what makes it findable through GetLights; the setters only change the stored value, so a
 * change of type shows up in the next query.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The numbers are written out, so reordering the enumerators does not change their values.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
// Reflection sees only the enumerators listed here, so a new one must be added to its list too.
BOOST_DESCRIBE_ENUM(LightType, Spot, Directional, Point, Area)
BOOST_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)
BOOST_DESCRIBE_ENUM(LightRenderMode, Auto, ForcePixel, ForceVertex)

// A light source. Nothing is lit headless; the values are kept so that scene code (day/night, the map's main
// light) can be observed.
class Light : public Behaviour {
    ENGINE_COMPONENT_DECLARED(Light)
public:
    Light();
    ~Light() override;

    LightType type() const { return m_Type; }
    void SetType(LightType t) { m_Type = t; }
    Color color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    float intensity() const { return m_Intensity; }
    // Stored as given, like the other numeric settings: nothing is clamped here.
    void SetIntensity(float v) { m_Intensity = v; }
    float bounceIntensity() const { return m_BounceIntensity; }
    void SetBounceIntensity(float v) { m_BounceIntensity = v; }
    float range() const { return m_Range; }
    void SetRange(float v) { m_Range = v; }
    float spotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float v) { m_SpotAngle = v; }
    LightShadows shadows() const { return m_Shadows; }
    void SetShadows(LightShadows s) { m_Shadows = s; }
    float shadowStrength() const { return m_ShadowStrength; }
    void SetShadowStrength(float v) { m_ShadowStrength = v; }
    int32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int32_t mask) { m_CullingMask = mask; }
    LightRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(LightRenderMode m) { m_RenderMode = m; }

    // The live lights of the current engine, in creation order (templates and destroyed ones left out).
    static std::vector<Light*> GetLights(LightType type, int32_t layer = -1);

    LightType m_Type = LightType::Point;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_Intensity = 1.0f;
    float m_BounceIntensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    LightShadows m_Shadows = LightShadows::None;
    float m_ShadowStrength = 1.0f;
    // -1 has all 32 bits set, so by default no bit of the mask is excluded.
    int32_t m_CullingMask = -1;
    LightRenderMode m_RenderMode = LightRenderMode::Auto;

    // The second list names the public members. A new field stays unknown to reflection until it
    // is added here, and one that becomes private has to move to the last list.
    BOOST_DESCRIBE_CLASS(Light, (Behaviour),
                         (m_Type, m_Color, m_Intensity, m_BounceIntensity, m_Range, m_SpotAngle, m_Shadows,
                          m_ShadowStrength, m_CullingMask, m_RenderMode),
                         (), ())
};

}  // namespace engine
