#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Material;
}

// The weather of a stage or endless segment, on an object below the battle camera: it makes the weather's
// effect object when a stage or segment starts and shows or hides it as the battle moves between ordinary
// waves, surprise waves and parkour events. A sandstorm is faded through its materials' tint alpha and
// stays active once shown; rain is switched on and off after a delay.
class StageWeatherHandler : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(StageWeatherHandler)
public:
    static constexpr const char* kSandstormRes = "Effect/Sandstorm";
    static constexpr const char* kRainRes = "Effect/FX_Rain";
    static constexpr const char* kTintColor = "_TintColor";

    // Replaces the previous weather by the named one, hidden. A name other than "sandstorm" and "rain"
    // leaves no weather object.
    void Init(const std::string& weather);
    void SetDisplayWeather(bool isDisplay);

    void InitSandstorm();
    void HandleSandstorm(bool isDisplay);
    engine::Routine HandleRain(bool isDisplay);
    // A float tween of the material's tint alpha over `time` seconds, from the current alpha to endValue
    // (or, isFrom, from endValue back to the current alpha); red, green and blue stay as they were.
    // The tween holds on to the material, so a weather object destroyed mid-fade leaves nothing dangling.
    engine::TweenerPtr DoFade(const std::shared_ptr<engine::Material>& colorMat, float endValue, float time,
                              bool isFrom);

    std::string currWeather;
    engine::Ptr<engine::GameObject> currWeatherGo;
    float sandstormOriAlpha = 0.0f;
    std::vector<engine::Ptr<engine::MeshRenderer>> sandRenerer;

    BOOST_DESCRIBE_CLASS(StageWeatherHandler, (engine::MonoBehaviour), (), (), ())
};

// Makes the handler known to scenes and templates by its type name.
void RegisterStageWeatherTypes();
