#include "ui/screens/hangar/GemMainPanel.h"

ENGINE_COMPONENT_DEFINE(GemMainPanel)

void GemMainPanel::OnShow(std::shared_ptr<IModelProxy> /*userData*/, HostWindow* /*fighterView*/) {}
