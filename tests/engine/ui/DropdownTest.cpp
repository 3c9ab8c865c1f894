/*
 * Checks that a dropdown's value is clamped to its options, that the caption follows, and that
 * listeners hear real changes only.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class DropdownTest : public uitest::UiTest {};

TEST_F(DropdownTest, TheValueStaysInsideTheOptionsAndTheCaptionShowsIt) {
    auto* d = MakeRect("dd")->gameObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("caption")->gameObject()->AddComponent<Text>();
    d->SetCaptionText(caption);
    std::vector<int32_t> seen;
    d->onValueChanged().AddListener([&](int32_t v) { seen.push_back(v); });
    d->SetValue(3);  // no options: stays 0
    d->AddOptions(std::vector<std::string>{"red", "green", "blue"});
    EXPECT_EQ(caption->text(), "red");
    d->SetValue(2);
    d->SetValue(9);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text(), "blue");
    d->SetValue(-1);
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text(), "");
    // SetValue(9) clamps to 2, which is already the value, so it is silent; SetValue(-1) clamps to
    // 0 and is reported. Adding the options and clearing them at value 0 report nothing.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 0}));
}

}  // namespace
