#pragma once

// The hangar's gem tab: the gem group cells, the total attributes of every gem and group, the gem
// system's combat power and the way to the merge window. The hangar window activates it and calls OnShow
// when the tab is chosen.

#include <boost/describe/class.hpp>
#include <memory>

#include "engine/core/Component.h"

class IModelProxy;
namespace Ombrel::UIFramework {
class IUIScreenController;
}

class GemMainPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(GemMainPanel)
public:
    using HostWindow = Ombrel::UIFramework::IUIScreenController;

    void OnShow(std::shared_ptr<IModelProxy> userData, HostWindow* fighterView);

    BOOST_DESCRIBE_CLASS(GemMainPanel, (engine::MonoBehaviour), (), (), ())
};
