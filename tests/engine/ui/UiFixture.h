#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

// A fresh engine on the default portrait screen, with helpers that build UI rects.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

    // A UI rect of `size` centred on its anchors (the engine's default anchors and pivot).
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }
};

inline void ExpectNear(const engine::Vector2& a, const engine::Vector2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace uitest
