/*
 * Registers the three developer tool components with the engine and returns their names in the
 * same order; unless ARCLANE_DEVELOPER_BUILD is defined and non-zero, nothing here is compiled.
 */
#include "ui/screens/shop/DeveloperToolTypes.h"

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include "engine/assets/ComponentFields.h"
#include "ui/screens/shop/BackdoorVC.h"
#include "ui/screens/shop/SelectServerView.h"
#include "ui/screens/shop/ServiceRequestTestView.h"

std::vector<std::string> devtools_detail::RegisterDeveloperToolTypes() {
    engine::RegisterComponentType<BackdoorVC>();
    engine::RegisterComponentType<SelectServerView>();
    engine::RegisterComponentType<ServiceRequestTestView>();
    return {"BackdoorVC", "SelectServerView", "ServiceRequestTestView"};
}

#endif
