#pragma once

// The panel that shows one talent upgrade: the skill, its level before and after and its value before
// and after. Closing it hides the panel and calls back the talent window.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/AttributeLevel.h"
#include "config/TalentConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ScreenInterfaces.h"

class TalentUpgradeProperties : public Ombrel::UIFramework::PanelProperties {
public:
    TalentConfig::SkillPtr skillTmpl;
    // The level rows before (none when the skill was at level 0) and after the upgrade.
    std::shared_ptr<const AttributeLevel> prevLevel;
    std::shared_ptr<const AttributeLevel> currLevel;
    std::function<void()> closeCallback;

    BOOST_DESCRIBE_CLASS(TalentUpgradeProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

class TalentUpgradeVC : public Ombrel::UIFramework::APanelControllerT<TalentUpgradeProperties> {
    ENGINE_COMPONENT_DECLARED(TalentUpgradeVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Text> m_TalentNameText;
    engine::Ptr<engine::Image> m_Bg;
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<engine::Text> m_OldLvText;
    engine::Ptr<engine::Text> m_NewLvText;
    engine::Ptr<engine::Image> m_LvArrowImg;
    engine::Ptr<engine::RectTransform> m_LvChangeBox;
    engine::Ptr<engine::Text> m_ParamNameText;
    engine::Ptr<engine::Text> m_OldParamText;
    engine::Ptr<engine::Text> m_NewParamText;
    engine::Ptr<engine::Image> m_ParamArrowImg;
    engine::Ptr<engine::RectTransform> m_ParamChangeBox;

    void CloseSelf();
    static std::string GetTalentSkillBg(int32_t rate);
    // "+12%" for the equipment enhancement and the emit speed (the value in percent, rounded half to
    // even; the emit speed's sign dropped), "+150" for the others.
    static std::string GetAddValueStr(int32_t talentSkillId, float pointVal);

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(TalentUpgradeVC, (Ombrel::UIFramework::APanelControllerT<TalentUpgradeProperties>),
                         (m_CloseBtn, m_TalentNameText, m_Bg, m_Icon, m_OldLvText, m_NewLvText, m_LvArrowImg,
                          m_LvChangeBox, m_ParamNameText, m_OldParamText, m_NewParamText, m_ParamArrowImg,
                          m_ParamChangeBox),
                         (), ())
};
