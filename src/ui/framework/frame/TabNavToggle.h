#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/GameObject.h"
#include "ui/framework/frame/UIToggle.h"

namespace Ombrel::UIFramework {

// The plain tab of the tab rows inside screens: an object for each lock state and a badge object.
class TabNavToggle : public UIToggle {
    ENGINE_COMPONENT_DECLARED(TabNavToggle)
public:
    engine::Ptr<engine::GameObject> m_LockObj;
    engine::Ptr<engine::GameObject> m_UnlockObj;
    engine::Ptr<engine::GameObject> m_BadgeSymbol;

    void UpdateViewState() override;
    void UpdateToggleLockState(bool locked);
    void SetBadgeSymbolVisible(bool visible);

private:
    BOOST_DESCRIBE_CLASS(TabNavToggle, (UIToggle), (m_LockObj, m_UnlockObj, m_BadgeSymbol), (), ())
};

}  // namespace Ombrel::UIFramework
