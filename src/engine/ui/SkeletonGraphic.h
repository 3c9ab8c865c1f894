#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Stand-in for the UI graphic of a skeletal 2D animation package: what the game sets on it is its tint
// (the graphic's colour), whether the animation is frozen, and the animation it plays. Frozen, the pose
// stops advancing; Update counts the frames a live skeleton would have advanced, which is what callers see.
class SkeletonGraphic : public MaskableGraphic {
public:
    ENGINE_COMPONENT_DECLARED(SkeletonGraphic)
public:
    bool freeze() const { return m_Freeze; }
    void SetFreeze(bool on) { m_Freeze = on; }
    const std::string& startingAnimation() const { return m_StartingAnimation; }
    void SetStartingAnimation(std::string name) { m_StartingAnimation = std::move(name); }
    bool startingLoop() const { return m_StartingLoop; }
    void SetStartingLoop(bool on) { m_StartingLoop = on; }
    // Frames the pose advanced (none while frozen).
    int32_t advancedFrames() const { return advancedFrames_; }

protected:
    void Update() override {
        if (!m_Freeze) ++advancedFrames_;
    }

private:
    bool m_Freeze = false;
    std::string m_StartingAnimation;
    bool m_StartingLoop = true;
    int32_t advancedFrames_ = 0;

    BOOST_DESCRIBE_CLASS(SkeletonGraphic, (MaskableGraphic), (), (),
                         (m_Freeze, m_StartingAnimation, m_StartingLoop))
};

}  // namespace engine
