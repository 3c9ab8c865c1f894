#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIToggle.h"

namespace Ombrel::UIFramework {

// One main tab of the navigation bar: an icon and a label that take the tab's colours, a lock icon while
// the feature is locked, and a badge that a locked tab never shows.
class MainNavToggle : public UIToggle {
    ENGINE_COMPONENT_DECLARED(MainNavToggle)
public:
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<TextLocalization> m_Text;
    engine::Ptr<engine::Image> m_LockIcon;
    engine::Color m_IconNormalColor = engine::Color::white();
    engine::Color m_IconDisableColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color m_IconSelectedColor = engine::Color::white();
    engine::Ptr<engine::Image> m_BadgeSymbol;
    // Every graphic under the badge, inactive ones too, gathered once when the tab is created.
    std::vector<engine::Ptr<engine::Graphic>> badgeSymbolGraphics;

    void UpdateViewState() override;
    void UpdateToggleLockState(bool locked);
    void SetBadgeSymbolVisible(bool visible);
    // The icon's world position (the guide points at it); zero without an icon.
    engine::Vector3 IconPos() const;

protected:
    void Awake() override;

private:
    BOOST_DESCRIBE_CLASS(MainNavToggle, (UIToggle),
                         (m_Icon, m_Text, m_LockIcon, m_IconNormalColor, m_IconDisableColor,
                          m_IconSelectedColor, m_BadgeSymbol),
                         (), ())
};

}  // namespace Ombrel::UIFramework
