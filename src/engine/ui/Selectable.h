#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;

// The tint per selection state of a colour-tint transition.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// The sprite per selection state of a sprite-swap transition (the normal state shows the image's own).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    friend bool operator==(const SpriteState&, const SpriteState&) = default;
};

// The animator trigger per selection state of an animation transition.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
    friend bool operator==(const AnimationTriggers&, const AnimationTriggers&) = default;
};

// A control the user can interact with. Its selection state comes from its interactable flag, the
// canvas groups above it and the pointer (inside, pressed) and selection flags that the event system
// sets through its handlers; every change of state runs the transition on the target graphic. A press
// with the primary button selects an interactable control.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ENGINE_COMPONENT_DECLARED(Selectable)
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // Interactable and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const SpriteState& s);
    const AnimationTriggers& animationTriggers() const { return m_AnimationTriggers; }
    void SetAnimationTriggers(const AnimationTriggers& t);

    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* image() const;
    void SetImage(Image* img);

    SelectionState currentSelectionState() const;

    // Pointer and selection facts, set by the event system (and by tests).
    void SetPointerInside(bool inside);
    void SetPointerDown(bool down);
    void SetSelected(bool selected);
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // The trigger the last animation transition fired (empty before any).
    const std::string& lastAnimationTrigger() const { return lastTrigger_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnDidApplyAnimationProperties() override;

    // Shows the state (instant: no fade). Subclasses may show more.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Runs the transition when the state differs from the one last shown.
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers m_AnimationTriggers;
    Ptr<Graphic> m_TargetGraphic;

private:
    void StartColorTween(const Color& target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);
    void TriggerAnimation(const std::string& trigger);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    std::string lastTrigger_;

    BOOST_DESCRIBE_CLASS(Selectable, (UIBehaviour), (),
                         (m_Interactable, m_Transition, m_Colors, m_SpriteState, m_AnimationTriggers,
                          m_TargetGraphic),
                         ())
};

}  // namespace engine
