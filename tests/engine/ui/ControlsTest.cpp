/*
 * Checks the basic controls without pointer input: presses are made by calling the button, and
 * states are set directly on it. A shared helper builds a button with an image and a counting
 * listener, and the tests then follow one change to its visible result, be it a click count, a
 * tint or a sprite. Further tests cover image fill and native size, text measuring in fixed
 * metrics, and the lookup of component types by name.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

class ControlsTest : public uitest::UiTest {
protected:
    // Builds an object with Image and Button and leaves the image in image_. The Image is added
    // before the Button, and nothing here assigns a target graphic: the tint test expects the
    // button to have found this image itself. A given parent is applied before the Button is
    // added.
    Button* MakeButton(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("button");
        go->AddComponent<RectTransform>();
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        image_ = go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        b->onClick().AddListener([this] { ++clicks_; });
        return b;
    }
    // The image of the button made last; a second MakeButton call overwrites it. The object in the
    // scene owns it, not the fixture.
    Image* image_ = nullptr;
    // Shared by the listeners of the buttons made in one test, so a table has to reset it for
    // every row.
    int clicks_ = 0;
};

// An authored click target: answers the "OnBtnClick" message.
class ClickReceiver : public MonoBehaviour {
    ENGINE_COMPONENT(ClickReceiver)
public:
    int calls = 0;
    // Answers false for other names, so that the sender can tell a handled message from an unknown
    // one.
    bool ReceiveMessage(std::string_view method, const std::any&) override {
        if (method != "OnBtnClick") return false;
        ++calls;
        return true;
    }
};

struct ClickCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool active;
    bool enabled;
    // Clicks expected from a single activation; the test activates twice and so compares with
    // double this number.
    int clicks;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenUsable) {
    const std::vector<ClickCase> cases = {
        {"usable", true, true, true, true, 1},
        {"not interactable", false, true, true, true, 0},
        {"group not interactable", true, false, true, true, 0},
        {"inactive", true, true, false, true, 0},
        {"disabled", true, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_ = 0;
        GameObject* panel = GameObject::Create("panel");
        panel->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
        Button* b = MakeButton(panel);
        b->SetInteractable(c.interactable);
        b->SetEnabled(c.enabled);
        b->gameObject()->SetActive(c.active);
        b->Click();
        b->Press();
        // Click and Press must obey the same conditions: a usable button counts both, giving 2,
        // and one failed condition stops both, giving 0.
        EXPECT_EQ(clicks_, 2 * c.clicks);
        Object::DestroyImmediate(panel);
    }
}

TEST_F(ControlsTest, RemoveAllListenersKeepsTheAuthoredOnes) {
    Button* b = MakeButton();
    auto* receiver = b->gameObject()->AddComponent<ClickReceiver>();
    b->onClick().AddPersistentListener(receiver, "OnBtnClick");
    b->Press();
    b->onClick().RemoveAllListeners();
    b->Press();
    // The first press reaches both listeners, the second only the authored one, so the code
    // listener ends at 1 and the receiver at 2.
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(receiver->calls, 2);

    // A copy keeps the authored listener, pointed at the copy's own receiver, and none of the code ones.
    GameObject* copy = Instantiate(b->gameObject());
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_EQ(copyButton->onClick().GetPersistentEventCount(), 1);
    // The target must be remapped while copying; a copy that still pointed at the original's
    // receiver would send its clicks to the wrong object.
    EXPECT_EQ(copyButton->onClick().GetPersistentTarget(0), copy->GetComponent<ClickReceiver>());
    EXPECT_EQ(copyButton->onClick().ListenerCount(), 0u);
}

TEST_F(ControlsTest, ColorTintFollowsTheSelectionState) {
    Button* b = MakeButton();
    ColorBlock colors;
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    b->SetColors(colors);
    EXPECT_EQ(b->targetGraphic(), image_);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
    // The tint is read right after each change without a Step, so canvasRendererColor has to
    // answer the new state's colour at once. The normal colour was left at its default, white.
    EXPECT_EQ(image_->canvasRendererColor(), Color::white());
    b->SetPointerInside(true);
    EXPECT_EQ(image_->canvasRendererColor(), colors.highlightedColor);
    b->SetPointerDown(true);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image_->canvasRendererColor(), colors.pressedColor);
    b->SetPointerDown(false);
    // The pointer is up again but still inside; the disabled state has to win over the highlighted
    // one.
    b->SetInteractable(false);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image_->canvasRendererColor(), colors.disabledColor);
    // The graphic's own colour is never touched.
    EXPECT_EQ(image_->color(), Color::white());
}

TEST_F(ControlsTest, SpriteSwapAndAnimationTransitions) {
    Button* b = MakeButton();
    auto pressed = std::make_shared<Sprite>("pressed", Rect(0, 0, 10, 10));
    SpriteState sprites;
    sprites.pressedSprite = pressed;
    b->SetSpriteState(sprites);
    b->SetTransition(Selectable::Transition::SpriteSwap);
    b->SetPointerDown(true);
    EXPECT_EQ(image_->activeSprite(), pressed.get());
    b->SetPointerDown(false);
    // The image was given no sprite of its own, so undoing the swap leaves nothing to show.
    EXPECT_EQ(image_->activeSprite(), nullptr);

    b->gameObject()->AddComponent<Animator>();
    b->SetTransition(Selectable::Transition::Animation);
    b->SetInteractable(false);
    // Under this transition a state change is passed on as a named trigger rather than as a colour
    // or a sprite.
    EXPECT_EQ(b->lastAnimationTrigger(), "Disabled");
}

TEST_F(ControlsTest, ImageKeepsItsFillWithinRangeAndKnowsItsNativeSize) {
    auto* image = GameObject::Create("image")->AddComponent<Image>();
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    image->SetSprite(std::make_shared<Sprite>("icon", Rect(0, 0, 64, 32)));
    image->SetNativeSize();
    ExpectNear(image->rectTransform()->sizeDelta(), {64, 32});
    // The preferred width comes from the sprite's rect, 64 by 32, just as the native size does.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64);

    auto* raw = GameObject::Create("raw")->AddComponent<RawImage>();
    raw->SetTexture(std::make_shared<Texture2D>("tex", 256, 128));
    raw->SetUvRect(Rect(0, 0, 0.5f, 0.5f));
    raw->SetNativeSize();
    // Native size counts only the part of the texture shown: half of 256 by half of 128 gives 128
    // by 64.
    ExpectNear(raw->rectTransform()->sizeDelta(), {128, 64});
}

struct MeasureCase {
    const char* name;
    std::string text;
    bool richText;
    float width;  // rect width for wrapping
    // The width of the longest line before wrapping, so it may exceed the rect's width; only the
    // height shows the wrap.
    float preferredWidth;
    float preferredHeight;
};

TEST_F(ControlsTest, TextMeasuresWithFixedMetrics) {
    // fontSize 10: characters 6 wide, lines 12 high.
    const std::vector<MeasureCase> cases = {
        {"one line", "hello", true, 1000, 30, 12},
        {"two lines", "ab\nabcd", true, 1000, 24, 24},
        {"rich text tags", "<b>hi</b> <color=#ff0000>you</color>", true, 1000, 36, 12},
        {"tags shown without rich text", "<b>hi</b>", false, 1000, 54, 12},
        {"wrapped at spaces", "aaa bbb ccc", true, 45, 66, 24},
        {"long word broken", "abcdefghij", true, 30, 60, 24},
        {"multi-byte characters", "\xe4\xbd\xa0\xe5\xa5\xbd", true, 1000, 12, 12},
        {"empty", "", true, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* text = GameObject::Create("text")->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetSupportRichText(c.richText);
        text->rectTransform()->SetSizeDelta({c.width, 100});
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(text->preferredHeight(), c.preferredHeight);
    }
}

TEST_F(ControlsTest, TypesAreRegisteredByName) {
    // The names must be registered before the lookups below can find them.
    RegisterUITypes();
    GameObject* go = GameObject::Create("ui");
    Component* c = ComponentTypes::Add(go, "Image");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<Image*>(c), nullptr);
    // The object was created with no mention of a RectTransform; adding the Image by name has to
    // bring one along.
    EXPECT_NE(dynamic_cast<RectTransform*>(go->transform()), nullptr);
    EXPECT_TRUE(ComponentTypes::IsInstanceOf(c, "Graphic"));
    ASSERT_NE(ComponentTypes::Find("Graphic"), nullptr);
    // Graphic is known by name so that IsInstanceOf can be asked about it, but it has no add
    // function and so cannot be put on an object by name.
    EXPECT_FALSE(ComponentTypes::Find("Graphic")->add);
    for (const char* name : {"Canvas", "CanvasScaler", "CanvasGroup", "RawImage", "Text", "Button",
                             "ScrollRect", "GridLayoutGroup", "HorizontalLayoutGroup", "VerticalLayoutGroup",
                             "LayoutElement", "Toggle", "ToggleGroup", "Dropdown", "InputField", "Scrollbar"})
        EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace
