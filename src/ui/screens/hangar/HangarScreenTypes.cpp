/*
 * Registers the component classes of the hangar screens with the engine, and a few record types
 * with the Lua side, in one pass that runs once per process. Engine components get a field reader
 * attached, while the game's own classes are registered as component types. The Lua part at the
 * end lets the compose window's records cross to the scripts inside a std::any. It creates no
 * screens and keeps no state beyond the flag that stops a second pass.
 */
#include "ui/screens/hangar/HangarScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/render/Material.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/GridView.h"
#include "ui/screens/hangar/EquipCompPanel.h"
#include "ui/screens/hangar/EquipCompPanelItems.h"
#include "ui/screens/hangar/EquipComposeItems.h"
#include "ui/screens/hangar/EquipComposeVC.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/CostDiamondParameter.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaGameTypes.h"
#include "ui/screens/hangar/EquipDetailVC.h"
#include "ui/screens/hangar/FighterDetailVC.h"
#include "ui/screens/hangar/FighterSelectPanel.h"
#include "ui/screens/hangar/FighterShowVC.h"
#include "ui/screens/hangar/FighterView.h"
#include "ui/screens/hangar/GemDetailVC.h"
#include "ui/screens/hangar/GemGroupVC.h"
#include "ui/screens/hangar/GemMainPanel.h"
#include "ui/screens/hangar/GemMergeVC.h"
#include "ui/screens/hangar/GemSlot.h"
#include "ui/screens/hangar/ModuleDetailVc.h"
#include "ui/screens/hangar/TitanSuitGroup.h"
#include "ui/screens/hangar/QucikUpgradeGradeListItemView.h"
#include "ui/screens/hangar/QuickUpgradeGradeResultVC.h"
#include "ui/screens/hangar/QuickUpgradeGradeVC.h"
#include "ui/screens/hangar/TalentUpgradeVC.h"
#include "ui/screens/hangar/TalentVC.h"

// The flag is set before the work, so a further call returns at once and nothing is registered
// twice.
void InstallHangarScreenTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The templates place and size their controls; the equipment panel sizes its lists' rectangles and the
    // spacers that stand for them.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::AttachComponentFieldReader<engine::LayoutElement>();
    // A new component class of these screens needs its own line in this list, besides the
    // ENGINE_COMPONENT_DECLARED and ENGINE_COMPONENT_DEFINE pair in its own files. The function
    // stands at global scope, so classes of Veltrane::UI are written with their namespace and the
    // global ones, such as EquipDetailVC, without it.
    engine::RegisterComponentType<Veltrane::UI::EquipCompPanel>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompItemView>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompItem>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompDropItem>();
    engine::RegisterComponentType<Veltrane::UI::EquipPanelListItemView>();
    // Including a header registers nothing: ModuleDetailVc.h brings in both the window and its
    // list cell, and each has its own line.
    engine::RegisterComponentType<Veltrane::UI::ModuleDetailVc>();
    engine::RegisterComponentType<Veltrane::UI::ModuleItemView>();
    engine::RegisterComponentType<EquipDetailVC>();
    engine::RegisterComponentType<EquipExtraEffectItemView>();
    engine::RegisterComponentType<DecomposeItemView>();
    engine::RegisterComponentType<TitanSuitGroup>();
    engine::RegisterComponentType<FighterSelectPanel>();
    engine::RegisterComponentType<FighterDetailVC>();
    engine::RegisterComponentType<FighterDetailPreview>();
    engine::RegisterComponentType<FighterExtraItemView>();
    engine::RegisterComponentType<FighterStarExtraItemView>();
    engine::RegisterComponentType<FighterMatItemView>();
    engine::RegisterComponentType<FighterShowVC>();
    engine::RegisterComponentType<FighterPosterVC>();
    engine::RegisterComponentType<GemMainPanel>();
    engine::RegisterComponentType<FighterView>();
    // The merge window's template lists its clip.
    engine::AttachComponentFieldReader<engine::Animation>();
    engine::RegisterComponentType<GemSlot>();
    // The derived slot is listed beside its base because it is a component type of its own, with
    // lockImage, checkImage and maskImage described on top of the base's root, plusImage and
    // frameEffect.
    engine::RegisterComponentType<SelectableGemSlot>();
    engine::RegisterComponentType<GemGroupCell>();
    engine::RegisterComponentType<GemGroupVC>();
    engine::RegisterComponentType<GemDetailVC>();
    engine::RegisterComponentType<GemMergeVC>();
    // The result panel is a component separate from the merge window, which reaches it through its
    // gemMergeDonePanel field, so registering GemMergeVC does not cover it.
    engine::RegisterComponentType<GemMergeDonePanel>();
    engine::RegisterComponentType<TalentVC>();
    engine::RegisterComponentType<SkillListItemView>();
    engine::RegisterComponentType<TalentUpgradeVC>();
    engine::RegisterComponentType<QuickUpgradeGradeVC>();
    engine::RegisterComponentType<QucikUpgradeGradeListItemView>();
    engine::RegisterComponentType<QuickUpgradeGradeResultVC>();
    engine::RegisterComponentType<QuickUpgradeGradeResultItemView>();
    engine::RegisterComponentType<EquipComposeVC>();
    engine::RegisterComponentType<Veltrane::UI::EquipComposeItemCell>();
    engine::RegisterComponentType<Veltrane::UI::EquipComposeItem>();
    engine::RegisterComponentType<Veltrane::UI::EquipComposeListItemView>();
    // The compose window hands the scripts lists of records: the quick upgrade's drops, a transfer's parts.
    QVLua::AddAnyType<std::vector<QVConfig::ItemDropBundle>>();
    // A std::any gives its value back only under the exact type it was stored with, so the two
    // vectors are separate entries; registering one does not serve the other.
    QVLua::AddAnyType<std::vector<QVConfig::ItemViewInfo>>();
    // The diamond confirmation of a paid transfer reads its record by field names.
    QVLua::LuaClient::AddTypeRegistration([](QVLua::LuaEnv& env) {
        // The lambda works on the Lua environment it is handed, since no Lua state is at hand
        // here. It captures nothing, so it may run after this function has returned.
        QVLua::LuaBinding::Record<QVConfig::CostDiamondParameter>(env.L(), "CostDiamondParameter");
    });
    // The record binding above is about reading fields by name, and this entry is about the same
    // type travelling in a std::any. A new record that scripts receive this way and read by field
    // needs both.
    QVLua::AddAnyType<QVConfig::CostDiamondParameter>();
}
