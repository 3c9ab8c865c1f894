/*
 * Checks a toggle alone and in a group: which changes are reported, how the check graphic follows
 * the state, and how a group holds its members to one that is on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

class ToggleTest : public uitest::UiTest {
protected:
    Toggle* Make(const std::string& name, ToggleGroup* group = nullptr) {
        auto* t = MakeRect(name)->gameObject()->AddComponent<Toggle>();
        // The sign is the new state, so "a+" means that a went on.
        t->onValueChanged().AddListener([this, name](bool on) { seen.push_back(name + (on ? "+" : "-")); });
        // Joins the group after the listener is attached, so a change caused by joining would be
        // recorded too.
        if (group != nullptr) t->SetGroup(group);
        return t;
    }
    std::vector<std::string> seen;
};

TEST_F(ToggleTest, ValueChangesAreRaisedAndShownByTheCheckGraphic) {
    Toggle* t = Make("a");
    auto* check = MakeRect("check")->gameObject()->AddComponent<Image>();
    t->SetGraphic(check);
    EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 0.0f);
    t->SetIsOn(true);
    t->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 1.0f);
    t->SetIsOnWithoutNotify(false);
    EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 0.0f);
    t->SetInteractable(false);
    t->InternalToggle();  // a click on a control that takes no input
    EXPECT_FALSE(t->isOn());
    t->SetInteractable(true);
    t->InternalToggle();
    // The repeated set, the silent switch-off and the blocked click add nothing; the last click
    // gives the second "a+".
    EXPECT_EQ(seen, (std::vector<std::string>{"a+", "a+"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndLeavingItFreesTheToggle) {
    auto* group = MakeRect("group")->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = Make("a", group);
    Toggle* b = Make("b", group);
    a->SetIsOn(true);
    // Switching b on turns a off first, so "a-" is recorded before "b+".
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the last one on stays on without switch-off
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    group->SetAllowSwitchOff(true);
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    a->SetIsOn(true);
    b->SetGroup(nullptr);
    // b is outside the group now, so a stays on.
    b->SetIsOn(true);
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(b->group(), nullptr);
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{a});
    EXPECT_EQ(seen, (std::vector<std::string>{"a+", "a-", "b+", "b-", "a+", "b+"}));
}

}  // namespace
