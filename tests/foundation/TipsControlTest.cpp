/*
 * Shows that one touch closes a TipsControl tip together with its panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/TipsControl.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, ATipClosesAtTheFirstTouch) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* tip = GameObject::Create("tip");
    AddConfigured<Common::TipsControl>(tip, [&](auto& c) { c.tipsPanel = panel; });
    // A frame without input comes first, to show that the tip stays open by itself and that the
    // tap is what closes it.
    Step();
    EXPECT_TRUE(tip->activeSelf());
    engine::InputQueue::Tap(0, Vector2(10.0f, 10.0f));
    Step();
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
