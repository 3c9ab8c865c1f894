/*
 * Clicks a Button3D through the event system and directly, and checks that listeners get its
 * current id only while it is interactable, a state its collider follows. Each listener appends to
 * one list, so the list shows both which clicks counted and their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "stage/Button3D.h"
#include "support/EngineFixture.h"

namespace {

class Button3DTest : public testsupport::EngineTest {
protected:
    // The object stays inactive until _interactable is set, so the button first becomes active
    // with its authored value and with the collider already beside it.
    Button3D* MakeButton(bool interactable) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->SetActive(false);
        collider = go->AddComponent<engine::BoxCollider>();
        auto* button = go->AddComponent<Button3D>();
        button->_interactable = interactable;
        go->SetActive(true);
        button->onClick().AddListener([this](int32_t id) { clicks.push_back(id); });
        return button;
    }

    engine::BoxCollider* collider = nullptr;
    std::vector<int32_t> clicks;
};

TEST_F(Button3DTest, APointerClickReportsTheButtonsId) {
    Button3D* button = MakeButton(true);
    button->SetId(101);
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // One click goes through the event system and one straight to the handler, hence 101 twice.
    EXPECT_TRUE(events->Click(button->gameObject()));
    engine::PointerEventData data(events);
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, (std::vector<int32_t>{101, 101}));
}

TEST_F(Button3DTest, InteractableSwitchesTheColliderAndWithItTheClicks) {
    Button3D* button = MakeButton(false);
    EXPECT_FALSE(collider->enabled()) << "authored off: the collider starts off";
    engine::PointerEventData data(nullptr);
    // Called directly, the click does not depend on the collider, so the empty list shows that the
    // button itself refuses it.
    button->OnPointerClick(data);
    EXPECT_TRUE(clicks.empty());

    button->SetInteractable(true);
    EXPECT_TRUE(collider->enabled());
    button->SetId(7);
    button->OnPointerClick(data);
    button->SetInteractable(false);
    EXPECT_FALSE(button->interactable());
    button->OnPointerClick(data);
    // Three clicks were sent to this button, but only the middle one, made while it was
    // interactable, is recorded.
    EXPECT_EQ(clicks, (std::vector<int32_t>{7}));

    // Without a collider there is nothing to switch: clicks always count.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Button3D>();
    bare->SetId(3);
    bare->onClick().AddListener([this](int32_t id) { clicks.push_back(id); });
    bare->OnPointerClick(data);
    EXPECT_EQ(clicks.back(), 3);
}

}  // namespace
