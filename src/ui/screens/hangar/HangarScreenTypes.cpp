#include "ui/screens/hangar/HangarScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/hangar/EquipCompPanel.h"
#include "ui/screens/hangar/EquipCompPanelItems.h"
#include "ui/screens/hangar/ModuleDetailVc.h"

void InstallHangarScreenTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The equipment panel sizes its lists' rectangles and the spacers that stand for them.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::AttachComponentFieldReader<engine::LayoutElement>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompPanel>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompItemView>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompItem>();
    engine::RegisterComponentType<Veltrane::UI::EquipCompDropItem>();
    engine::RegisterComponentType<Veltrane::UI::EquipPanelListItemView>();
    engine::RegisterComponentType<Veltrane::UI::ModuleDetailVc>();
    engine::RegisterComponentType<Veltrane::UI::ModuleItemView>();
}
