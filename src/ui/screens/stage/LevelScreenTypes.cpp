/*
 * Makes the component classes of the level window, the battle panels and the endless mode known to
 * the engine's component system, so that templates can be built from them. One function does all
 * the work by calling the engine's registry. Engine components get a field reader attached, while
 * the game's own classes are registered as component types. The list view's types come in through
 * their own install call. Nothing is returned or kept here, so the effect lies entirely in the
 * registry.
 */
#include "ui/screens/stage/LevelScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/list/UIListView.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/stage/BattleEquipDetailVC.h"
#include "ui/screens/stage/BattleMenuVC.h"
#include "ui/screens/stage/BattleSceneLoadingVC.h"
#include "ui/screens/stage/BuyActivityCountVC.h"
#include "ui/screens/stage/BuyEnergyVC.h"
#include "ui/screens/stage/BattleRevivalVC.h"
#include "ui/screens/stage/BattleRewardPops.h"
#include "ui/screens/stage/HiddenLevelButton.h"
#include "ui/screens/stage/InfiniteBattleRewardVC.h"
#include "ui/screens/stage/InfiniteBattleShopVC.h"
#include "ui/screens/stage/InfiniteRewardPreviewView.h"
#include "ui/screens/stage/LevelButton.h"
#include "ui/screens/stage/LevelMapView.h"
#include "ui/screens/stage/LevelSelectVC.h"

// The calls are grouped by the window whose templates need them, and an engine component shared by
// several groups is named where it is needed. A component class added to one of these screens gets
// its RegisterComponentType line in that window's group, and an engine component that its template
// starts to use gets an AttachComponentFieldReader line.
void RegisterLevelScreenTypes() {
    // The window's layout sizes its rectangles, its bubble's layout group and fade.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::AttachComponentFieldReader<engine::VerticalLayoutGroup>();
    engine::AttachComponentFieldReader<engine::CanvasGroup>();
    // The card panels lay their cards out in a row, each drawn above the battle window.
    engine::AttachComponentFieldReader<engine::HorizontalLayoutGroup>();
    engine::AttachComponentFieldReader<engine::Canvas>();
    // The window comes with the parts its templates are built from: the map, the stage buttons and
    // points on it, and the hidden stage's button, tips bubble and item entries.
    engine::RegisterComponentType<LevelSelectVC>();
    engine::RegisterComponentType<LevelMapView>();
    engine::RegisterComponentType<LevelButton>();
    engine::RegisterComponentType<LevelPoint>();
    engine::RegisterComponentType<HiddenLevelButton>();
    engine::RegisterComponentType<HiddenLevelTips>();
    engine::RegisterComponentType<HiddenItemInfo>();
    // The purchase windows, the pause menu with its cells, the in-battle equipment detail and the battle
    // loading panel with its map's locations.
    engine::RegisterComponentType<Veltrane::UI::BuyEnergyVC>();
    engine::RegisterComponentType<Veltrane::UI::BuyActivityCountVC>();
    engine::RegisterComponentType<Veltrane::UI::BattleMenuVC>();
    engine::RegisterComponentType<Veltrane::UI::BattleMenuSkillItemView>();
    engine::RegisterComponentType<Veltrane::UI::BattleMenuItemCellView>();
    engine::RegisterComponentType<Veltrane::UI::BattlePauseEquipListItem>();
    engine::RegisterComponentType<Veltrane::UI::BattleEquipDetailVC>();
    engine::RegisterComponentType<Veltrane::UI::BattleSceneLoadingVC>();
    engine::RegisterComponentType<Veltrane::UI::BattleMapLocationNode>();
    // The endless mode's battle shop (its tabs an Ombrel toggle group), equipment pick and milestone
    // preview (a list view).
    Kestrum::UI::InstallListTypes();
    engine::AttachComponentFieldReader<engine::HorizontalLayoutGroup>();
    engine::AttachComponentFieldReader<engine::Toggle>();
    engine::AttachComponentFieldReader<engine::ToggleGroup>();
    // Both toggle classes are looked up by name first and registered only when the registry has no
    // such entry, so a registration made earlier by another screen stays in place. The string has
    // to match the name the class is registered under, or the lookup finds nothing and the class
    // is registered again.
    if (engine::ComponentTypes::Find("UIToggleGroup") == nullptr)
        engine::RegisterComponentType<Ombrel::UIFramework::UIToggleGroup>();
    if (engine::ComponentTypes::Find("UIToggle") == nullptr)
        engine::RegisterComponentType<Ombrel::UIFramework::UIToggle>();
    engine::RegisterComponentType<InfiniteBattleShopVC>();
    engine::RegisterComponentType<BattleShopItemCell>();
    engine::RegisterComponentType<InfiniteBattleRewardVC>();
    engine::RegisterComponentType<InfiniteBattleRewardPart>();
    engine::RegisterComponentType<InfiniteRewardPreviewView>();
    engine::RegisterComponentType<InfiniteRewardPreviewItemView>();
    // The reward pops, the skill choice and the revival window close the list. They are registered
    // without a lookup, like the other classes of the game itself.
    engine::RegisterComponentType<Veltrane::UI::BattleRewardPart>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardPop>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardSurpPop>();
    engine::RegisterComponentType<Veltrane::UI::ChooseSkill>();
    engine::RegisterComponentType<Veltrane::UI::BattleMultiRewardView>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardMorePop>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardListItemView>();
    engine::RegisterComponentType<Veltrane::UI::BattleRevivalVC>();
}
