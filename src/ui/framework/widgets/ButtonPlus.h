#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

// A button that greys its images (the shared grey material) and darkens its texts when it is not
// interactable, and raises a second click event carrying its id.
class ButtonPlus : public engine::Button {
public:
    ENGINE_COMPONENT_DECLARED(ButtonPlus)
public:
    class ButtonClickedEventWithId : public engine::UIEvent<int32_t> {};

    static constexpr const char* kGreyMaterialPath = "UIMaterial/UIGray";

    int32_t id() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    ButtonClickedEventWithId& onClick2() { return m_OnClick2; }
    engine::UIEvent<>& onPointerDown() { return m_OnPointerDown; }

    void SetBtnDisplay(bool interactive);
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // The grey material, loaded once for every button (null when the asset is missing).
    static engine::Material* greyMat();
    // Forgets the loaded material (a new asset layer in tests).
    static void ResetGreyMat();

    std::vector<engine::Ptr<engine::Image>> images;
    std::vector<engine::Ptr<engine::Text>> texts;
    std::vector<engine::Color> activeBtnTextColors;
    engine::Color deactiveBtnTextColor{0.16f, 0.16f, 0.16f, 1.0f};
    bool changeByInteractive = true;

protected:
    void Awake() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    int32_t m_Id = 0;
    ButtonClickedEventWithId m_OnClick2;
    engine::UIEvent<> m_OnPointerDown;
    bool lastInteractableState = true;

    BOOST_DESCRIBE_CLASS(ButtonPlus, (engine::Button), (images, texts, deactiveBtnTextColor, changeByInteractive),
                         (), (m_Id, m_OnClick2, m_OnPointerDown))
};
