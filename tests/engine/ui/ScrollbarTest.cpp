/*
 * Drives a scrollbar through its setters and checks the stored value, the size and the reported
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Scrollbar.h"

namespace {

using namespace engine;

class ScrollbarTest : public uitest::UiTest {};

TEST_F(ScrollbarTest, TheValueIsClampedAndSnapsToSteps) {
    auto* s = MakeRect("bar")->gameObject()->AddComponent<Scrollbar>();
    std::vector<float> seen;
    s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(1.7f);
    s->SetValue(0.3f);
    // Setting the steps snaps the current 0.3 to 0.5 and reports it; the size is then clamped
    // without a report.
    s->SetNumberOfSteps(3);  // 0, 0.5, 1
    s->SetSize(2.0f);
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_FLOAT_EQ(s->size(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.3f, 0.5f}));
}

}  // namespace
