#pragma once

// The engine stepped at a fixed frame, as a test needs it: by frames, by seconds, or until what the test
// waits for holds.

#include <functional>

#include "engine/core/Engine.h"

namespace testsupport {

class FrameStepper {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FrameStepper(engine::Engine& engine, float frame = kFrame) : engine_(engine), frame_(frame) {}

    void Frames(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(frame_);
    }
    // The frames nearest to `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / frame_ + 0.5f)); }
    // Steps until `done` holds, at most `maxFrames`; answers whether it held.
    bool Until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
private:
    engine::Engine& engine_;
    float frame_;
};

}  // namespace testsupport
