#include "app/standins/StandInsGroups.h"

#include "app/standins/PopupStubVC.h"
#include "engine/assets/ComponentFields.h"

void standins_detail::RegisterHubWindowStandIns() {
    using namespace Ombrel::UIFramework;
    engine::RegisterComponentType<PopupStubVC>();
}
