/*
 * Fills the component type registry with the UI types through one function, RegisterUITypes, so
 * that they can be found by type name. It also holds the component definitions of three types
 * whose headers it includes. A new UI type needs its header included above and a Register line
 * below.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Types registered without a string leave their name to Register; the bases below pass theirs
// explicitly.
void RegisterUITypes() {
    ComponentTypes::Register<RectTransform>();
    ComponentTypes::Register<Canvas>();
    ComponentTypes::Register<CanvasScaler>();
    ComponentTypes::Register<CanvasGroup>();
    ComponentTypes::Register<GraphicRaycaster>();
    ComponentTypes::Register<EventSystem>();
    ComponentTypes::Register<RectMask2D>();
    // Bases are found by name but cannot be added.
    ComponentTypes::Register<UIBehaviour>("UIBehaviour").add = nullptr;
    // The entry returned by Register is the registry's own, so clearing add here changes what
    // later lookups see.
    ComponentTypes::Register<Graphic>("Graphic").add = nullptr;
    ComponentTypes::Register<MaskableGraphic>("MaskableGraphic").add = nullptr;
    // Named explicitly like the bases above, but here add stays as Register set it.
    ComponentTypes::Register<LayoutGroup>("LayoutGroup");
    ComponentTypes::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    ComponentTypes::Register<Image>();
    ComponentTypes::Register<RawImage>();
    ComponentTypes::Register<Text>();
    // Toggle derives from this type, yet its add is not cleared: being a base does not by itself
    // bar a type from being added.
    ComponentTypes::Register<Selectable>();
    ComponentTypes::Register<Button>();
    ComponentTypes::Register<ScrollRect>();
    ComponentTypes::Register<LayoutElement>();
    ComponentTypes::Register<HorizontalLayoutGroup>();
    ComponentTypes::Register<VerticalLayoutGroup>();
    ComponentTypes::Register<GridLayoutGroup>();
    ComponentTypes::Register<Slider>();
    ComponentTypes::Register<EventTrigger>();
    ComponentTypes::Register<CanvasRenderer>();
    ComponentTypes::Register<SkeletonGraphic>();
    ComponentTypes::Register<StyledText>();
    ComponentTypes::Register<StyledTextUI>();
    ComponentTypes::Register<Toggle>();
    ComponentTypes::Register<ToggleGroup>();
    ComponentTypes::Register<Dropdown>();
    ComponentTypes::Register<InputField>();
    ComponentTypes::Register<Scrollbar>();
}

}  // namespace engine

// Placed outside the namespace with qualified names, as Toggle.cpp does for its own two types.
ENGINE_COMPONENT_DEFINE(engine::SkeletonGraphic)
ENGINE_COMPONENT_DEFINE(engine::StyledText)
ENGINE_COMPONENT_DEFINE(engine::StyledTextUI)
