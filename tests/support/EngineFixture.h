#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace testsupport {

// A fresh engine per test, stepped at a fixed 1/60 s, with the console captured and muted.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        log_ = std::make_unique<engine::LogCapture>(true);
        engine_ = std::make_unique<engine::Engine>();
    }
    // The engine's end clears the run's state (the clock, the application's settings, the singletons).
    void TearDown() override {
        engine_.reset();
        log_.reset();
    }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine_->Step(dt);
    }
    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& log() { return *log_; }

private:
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
