/*
 * Checks that a slider clamps and rounds its value, reports real changes only, and converts to and
 * from a normalized value. Listeners append to a list, so the tests compare the whole sequence of
 * reports.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "UiFixture.h"

namespace {

using namespace engine;

class SliderTest : public uitest::UiTest {
protected:
    Slider* Make() {
        auto* s = MakeRect("Slider")->gameObject()->AddComponent<Slider>();
        s->onValueChanged().AddListener([this](float v) { seen.push_back(v); });
        return s;
    }
    std::vector<float> seen;
};

TEST_F(SliderTest, ValueIsClampedToTheRangeAndRaisedOnlyWhenItChanges) {
    Slider* s = Make();
    s->SetMaxValue(10.0f);
    s->SetValue(4.5f);
    s->SetValue(4.5f);
    s->SetValue(25.0f);
    s->SetValue(-3.0f);
    // Four calls give three reports: the repeated 4.5 is dropped, 25 is clamped to 10 and -3 to 0.
    EXPECT_EQ(seen, (std::vector<float>{4.5f, 10.0f, 0.0f}));
    s->SetValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(s->value(), 7.0f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
}

TEST_F(SliderTest, WholeNumbersRoundAndARangeChangeReclampsTheValue) {
    Slider* s = Make();
    s->SetMaxValue(10.0f);
    s->SetWholeNumbers(true);
    s->SetValue(3.6f);
    EXPECT_FLOAT_EQ(s->value(), 4.0f);
    // Lowering the maximum pulls the stored 4 down to 2 and reports it like any other change.
    s->SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(s->value(), 2.0f);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 2.0f}));
    s->SetMinValue(2.0f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);  // empty range
}

}  // namespace
