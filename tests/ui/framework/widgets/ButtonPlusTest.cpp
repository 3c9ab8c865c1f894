/*
 * Checks a button that shows its disabled state by swapping materials and text colours, and that
 * passes its id along with each click. The button gathers its images and texts when it is added,
 * so the tests build the children first. The grey material is loaded through the fixture's asset
 * layer and shared between buttons, which makes the order of reset, registration and first button
 * matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;

class ButtonPlusTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The grey material is kept across buttons, so a test has to forget the one from the test
        // before; otherwise the load count would start at 0 instead of 1 and the buttons would
        // hold an old fixture's material.
        ButtonPlus::ResetGreyMat();
        layer->assets[ButtonPlus::kGreyMaterialPath] = &grey;
    }
    // Owned by the fixture and registered by address; the tests compare that address with what the
    // images carry.
    Material grey;
};

TEST_F(ButtonPlusTest, NonInteractableGreysEveryImageAndDarkensEveryTextUntilInteractableAgain) {
    RectTransform* root = MakeRect("Btn");
    auto* bg = root->gameObject()->AddComponent<Image>();
    RectTransform* icon = MakeRect("Icon", root);
    icon->gameObject()->AddComponent<Image>();
    icon->gameObject()->SetActive(false);  // inactive children are collected too
    auto* label = MakeRect("Label", root)->gameObject()->AddComponent<Text>();
    auto* caption = MakeRect("Caption", root)->gameObject()->AddComponent<Text>();
    label->SetColor(Color(1, 0, 0, 1));
    caption->SetColor(Color(0, 0, 1, 1));
    // Added last on purpose: both lists are checked straight away, without a frame in between.
    auto* b = root->gameObject()->AddComponent<ButtonPlus>();
    ASSERT_EQ(b->images.size(), 2u);
    ASSERT_EQ(b->texts.size(), 2u);
    // A white tint leaves colours unchanged when multiplied, so the grey look comes from the
    // material alone.
    EXPECT_EQ(b->colors().disabledColor, Color::white());
    EXPECT_EQ(layer->loads[ButtonPlus::kGreyMaterialPath], 1);

    b->SetInteractable(false);
    for (const auto& img : b->images) EXPECT_EQ(img->materialShared().get(), &grey);
    EXPECT_EQ(label->color(), b->deactiveBtnTextColor);
    EXPECT_EQ(caption->color(), Color(0.16f, 0.16f, 0.16f, 1.0f));

    b->SetInteractable(true);
    EXPECT_EQ(bg->materialShared(), nullptr);
    // The two labels had different colours, so the button has to remember one per text rather than
    // a common one.
    EXPECT_EQ(label->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(caption->color(), Color(0, 0, 1, 1));

    // A second button shares the material: no second load.
    MakeRect("Other")->gameObject()->AddComponent<ButtonPlus>();
    EXPECT_EQ(layer->loads[ButtonPlus::kGreyMaterialPath], 1);
}

TEST_F(ButtonPlusTest, ClicksCarryTheIdAndPointerDownIsRaisedAfterThePress) {
    auto* b = MakeRect("Btn")->gameObject()->AddComponent<ButtonPlus>();
    b->SetId(7);
    std::vector<int32_t> ids;
    b->onClick2().AddListener([&](int32_t id) { ids.push_back(id); });
    bool pressedWhenRaised = false;
    b->onPointerDown().AddListener([&] { pressedWhenRaised = b->isPointerDown(); });
    b->Click();
    // The listener was added while the id was 7, yet the second click reports 9: the id is read at
    // click time.
    b->SetId(9);
    b->Click();
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 9}));
    PointerEventData d(nullptr);
    b->OnPointerDown(d);
    EXPECT_TRUE(pressedWhenRaised);
    b->changeByInteractive = false;
    b->SetInteractable(false);
    EXPECT_TRUE(b->images.empty());
    b->Click();
    EXPECT_EQ(ids.size(), 2u);  // a disabled button raises nothing
}

}  // namespace
}  // namespace widgettest
