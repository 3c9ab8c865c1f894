#include "ui/screens/hangar/HangarScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/screens/hangar/EquipDetailVC.h"
#include "ui/screens/hangar/TitanSuitGroup.h"

void InstallHangarScreenTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The windows' templates place and size their controls.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::RegisterComponentType<EquipDetailVC>();
    engine::RegisterComponentType<EquipExtraEffectItemView>();
    engine::RegisterComponentType<DecomposeItemView>();
    engine::RegisterComponentType<TitanSuitGroup>();
}
