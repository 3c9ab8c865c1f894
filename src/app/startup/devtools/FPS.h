#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// A plain frame-rate label: every half second the local time, the frames per second and the
// milliseconds per frame, coloured by the rate, drawn near the top of the screen.
class FPS : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(FPS)
public:
    static constexpr int32_t kFontSize = 40;

    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0.0f;
    int32_t i_Frames = 0;
    float fps = 0.0f;
    std::string time;
    std::string htmlColorTag;
    std::string m_FPS;

    // "<color=#00ff00>" from 50 frames per second, "<color=yellow>" from 30, else "<color=red>".
    static std::string ColorTag(float fps);

    BOOST_DESCRIBE_CLASS(FPS, (engine::MonoBehaviour), (f_UpdateInterval), (), ())

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
};
