#pragma once

// One equipment suit as the hangar windows show it: the suit's name with its pieces in use, the
// three-piece and five-piece skills (icon, name, a line that turns green once active) and a small detail
// pop-up for either skill.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "config/SkillBase.h"
#include "config/UnitData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class TitanSuitGroup : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TitanSuitGroup)
public:
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;

    // `isUsed`: whether the shown part or fighter is the one in use (only then the title counts pieces).
    void SetSuitGroupData(const UnitData::EquipSuitDef& def, bool isUsed);
    void On3SuitBtnClick();
    void On5SuitBtnClick();
    void OnSuitDetailCloseBtnClick();

    // -- run-time state, for tests and tools --
    SkillPtr suit3Skill;
    SkillPtr suit5Skill;
    engine::Color activeSkillColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color inactiveSkillColor{96.0f / 255.0f, 100.0f / 255.0f, 106.0f / 255.0f, 1.0f};

    // -- editor-set --
    engine::Ptr<engine::Text> m_SuitTitleText;
    engine::Ptr<engine::Button> m_3SuitBtn;
    engine::Ptr<engine::Button> m_5SuitBtn;
    engine::Ptr<engine::Image> m_SuitImg1;
    engine::Ptr<engine::Text> m_SuitName1;
    engine::Ptr<engine::Text> m_SuitDesc1;
    engine::Ptr<engine::Image> m_SuitImg2;
    engine::Ptr<engine::Text> m_SuitName2;
    engine::Ptr<engine::Text> m_SuitDesc2;
    engine::Ptr<engine::GameObject> m_SuitDetailObj;
    engine::Ptr<engine::Button> m_SuitDetailCloseBtn;
    engine::Ptr<engine::Image> m_SuitDetailImg;
    engine::Ptr<engine::Text> m_SuitDetailName;
    engine::Ptr<engine::Text> m_SuitDetailDesc;
    engine::Ptr<engine::GameObject> m_SuitDetailArrow1;
    engine::Ptr<engine::GameObject> m_SuitDetailArrow2;

protected:
    void Start() override;

private:
    void SetSkillLine(const SkillPtr& skill, engine::Image* img, engine::Text* name, engine::Text* desc,
                      int32_t pieces, int32_t usedCount);
    void SetSuitDetailInfo(const BattleExtraSkill& skill, int32_t activeCount);

    BOOST_DESCRIBE_CLASS(TitanSuitGroup, (engine::MonoBehaviour),
                         (m_SuitTitleText, m_3SuitBtn, m_5SuitBtn, m_SuitImg1, m_SuitName1, m_SuitDesc1,
                          m_SuitImg2, m_SuitName2, m_SuitDesc2, m_SuitDetailObj, m_SuitDetailCloseBtn,
                          m_SuitDetailImg, m_SuitDetailName, m_SuitDetailDesc, m_SuitDetailArrow1,
                          m_SuitDetailArrow2),
                         (), ())
};
