/*
 * Checks how toggles and their group agree on what is selected, in single, multiple, required and
 * optional modes, and how locking and copying affect that. A helper builds a group with its
 * toggles and records every change and click, and the tests then tap toggles or call the group
 * directly and compare the records with the selection. The records grow over a whole test, so
 * expected lists hold everything since its start.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/UIToggle.h"

namespace {

using namespace Ombrel::UIFramework;

// Fixture that builds tab groups in code instead of loading a template. Its members describe the
// group made last.
class ToggleTest : public testsupport::EngineTest {
protected:
    // A group of `n` toggles, each with an object shown only while it is selected; started one frame.
    UIToggleGroup* MakeGroup(int n, bool multi, bool required, int32_t defaultSelected = 0) {
        engine::GameObject* go = engine::GameObject::Create("Tabs");
        go->AddComponent<engine::RectTransform>();
        group = go->AddComponent<UIToggleGroup>();
        // These settings are written after the component is added and still take effect, because
        // the group applies its default selection only when it starts, in the Step at the end.
        group->m_AllowMultiselection = multi;
        group->m_RequiredSelection = required;
        group->m_DefaultSelected = defaultSelected;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* t = engine::GameObject::Create("Tab" + std::to_string(i));
            t->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
            auto* image = t->AddComponent<engine::Image>();
            auto* toggle = t->AddComponent<UIToggle>();
            // Both states drive the same image, so selecting a toggle shows as a change of colours
            // on it. The yellow set below marks the selected state, while the mark object appears
            // only in that state.
            toggle->m_Graphic.m_TargetGraphic = image;
            toggle->m_SelectedGraphic.m_TargetGraphic = image;
            engine::GameObject* mark = engine::GameObject::Create("Mark");
            mark->AddComponent<engine::RectTransform>()->SetParent(t->transform(), false);
            toggle->m_SelectedGraphic.m_RequriedActiveObject = true;
            toggle->m_SelectedGraphic.m_ActiveTarget = mark->transform();
            toggle->m_SelectedGraphic.m_Colors.normalColor = engine::Color::yellow();
            // The order of insertion gives each toggle its index in the group, and the toggles
            // vector is filled in step with it.
            group->m_OwnedToggles.emplace_back(toggle);
            toggles.push_back(toggle);
        }
        // The listeners are attached before the first frame, so a notification sent for the
        // default selection would be recorded. The first test depends on this to show that the
        // default is chosen quietly.
        group->onChanged.AddListener([this](int32_t i) { changed.push_back(i); });
        group->onClick.AddListener([this](int32_t i, bool interactable) {
            clicks.push_back(std::to_string(i) + (interactable ? "" : " locked"));
        });
        Step();
        return group;
    }
    void Click(int i) {
        // Calls the click handler directly, without an event system or raycast, so only the
        // toggle's and the group's own rules decide what happens.
        engine::PointerEventData e(nullptr);
        toggles[static_cast<size_t>(i)]->OnPointerClick(e);
    }
    bool MarkShown(int i) const {
        // The mark is the only child MakeGroup gives a toggle, hence child 0.
        return toggles[static_cast<size_t>(i)]->transform()->GetChild(0)->gameObject()->activeSelf();
    }

    UIToggleGroup* group = nullptr;
    std::vector<UIToggle*> toggles;
    std::vector<int32_t> changed;
    // One entry per click: "1" for a usable toggle, "1 locked" for a locked one.
    std::vector<std::string> clicks;
};

TEST_F(ToggleTest, ASingleRequiredGroupSelectsItsDefaultQuietlyAndKeepsOneSelected) {
    MakeGroup(3, false, true, 1);
    EXPECT_EQ(group->selectedIndex(), 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(toggles[1]->selected());
    EXPECT_TRUE(MarkShown(1));
    EXPECT_FALSE(MarkShown(0));
    EXPECT_EQ(toggles[1]->colors().normalColor, engine::Color::yellow());  // the selected state's look
    Click(2);
    EXPECT_EQ(changed, (std::vector<int32_t>{2}));
    EXPECT_FALSE(toggles[1]->selected());
    EXPECT_FALSE(MarkShown(1));
    EXPECT_TRUE(MarkShown(2));
    Click(2);  // the selected tab again: the same index, nothing changes
    // The group reports the index again even though the selection is the same, so listeners must
    // cope with repeats.
    EXPECT_EQ(changed, (std::vector<int32_t>{2, 2}));
    EXPECT_TRUE(toggles[2]->selected());
    // Index 7 is out of range for three toggles. The call is ignored: no third report, and tab 2
    // stays selected.
    group->Select(7);
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(group->selectedToggle(), toggles[2]);
}

TEST_F(ToggleTest, ALockedToggleReportsItsClickAndTheGroupNeverSelectsIt) {
    MakeGroup(3, false, true, 0);
    // Locking makes the toggle non-interactable but does not silence it: the click listener still
    // hears the tap, while the change listener does not.
    toggles[1]->SetToggleLockState(true);
    EXPECT_FALSE(toggles[1]->interactable());
    Click(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"1 locked"}));
    EXPECT_TRUE(changed.empty());
    // A change aimed at it through the group is ignored: the previous tab stays selected.
    group->Select(1);
    EXPECT_EQ(group->selectedIndex(), 0);
    EXPECT_TRUE(toggles[0]->selected());
    EXPECT_FALSE(toggles[1]->selected());
    toggles[1]->SetToggleLockState(false);
    Click(1);
    EXPECT_EQ(group->selectedIndex(), 1);
}

TEST_F(ToggleTest, MultipleAndOptionalSelection) {
    MakeGroup(3, true, true, 0);
    Click(2);
    EXPECT_EQ(group->selectedIndices(), (std::vector<int32_t>{0, 2}));
    // From {0, 2} this tap removes 0 and leaves {2}. The next tap would leave nothing selected, so
    // the group refuses it.
    Click(0);
    Click(2);  // the last one stays: a selection is required
    EXPECT_EQ(group->selectedIndices(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(toggles[2]->selected());

    // Click and MarkShown index this vector, so the first group's toggles have to go before a
    // second group is built, or index 0 would still mean the old tab.
    toggles.clear();
    MakeGroup(2, false, false, 0);
    Click(0);  // not required: the selected tab turns off
    // An empty selection reads as index -1 and a null toggle, which callers of an optional group
    // must expect.
    EXPECT_EQ(group->selectedIndex(), -1);
    EXPECT_EQ(group->selectedToggle(), nullptr);
    Click(1);
    EXPECT_EQ(group->selectedIndex(), 1);
    // A toggle outside a group changes and reports by itself.
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<engine::RectTransform>();
    auto* t = lone->AddComponent<UIToggle>();
    std::vector<bool> states;
    t->onChanged.AddListener([&states](bool on) { states.push_back(on); });
    t->SetSelected(true);
    // Setting the same state twice reports once, unlike a group, which repeats the index when its
    // selected tab is tapped again.
    t->SetSelected(true);
    EXPECT_EQ(states, (std::vector<bool>{true}));
}

// A tab bar copied from a template (every screen's is) switches its own graphics and markers.
TEST_F(ToggleTest, ACopiedToggleShowsItsOwnSelectedMarker) {
    MakeGroup(2, false, true);
    engine::GameObject* copy = engine::Instantiate(group->gameObject());
    auto* copied = copy->GetComponent<UIToggleGroup>();
    ASSERT_NE(copied, nullptr);
    // Gives the copied group its own first frame, so that it starts and applies its default before
    // being examined.
    Step();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* toggle = dynamic_cast<UIToggle*>(copied->ownedToggles()[static_cast<size_t>(i)].get());
        ASSERT_NE(toggle, nullptr);
        // The references inside the copy must point to the copy's own objects. If they still led
        // to the source, selecting a tab in the copy would switch the markers of the original.
        EXPECT_EQ(toggle->selectedGraphicState().activeTarget(), toggle->transform()->GetChild(0));
        EXPECT_EQ(toggle->selectedGraphicState().targetGraphic(), toggle->gameObject()->GetComponent<engine::Image>());
        EXPECT_EQ(toggle->graphicState().targetGraphic(), toggle->gameObject()->GetComponent<engine::Image>());
    }
    copied->Select(1);
    // Child 1 is the copy's second tab and its child 0 is that tab's mark. The copy moves to tab 1
    // while the original stays on its default, tab 0.
    EXPECT_TRUE(copy->transform()->GetChild(1)->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(copy->transform()->GetChild(0)->GetChild(0)->gameObject()->activeSelf());
    // The original keeps its own selection.
    EXPECT_TRUE(MarkShown(0));
}

}  // namespace
