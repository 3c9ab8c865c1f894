#pragma once

// The endless mode's pick-one-equipment panel: when an endless battle pauses for an equipment reward
// (not its store wave), the player picks one of a few offered equipment entities and confirms; the battle
// puts it into use and goes on. With nothing offered the confirm shows at once and the battle goes on
// without a new piece.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

// One offered equipment: a toggle of the panel's group, highlighted while selected.
class InfiniteBattleRewardPart : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(InfiniteBattleRewardPart)
public:
    using CompEntity = battleviews::CompEntity;
    using Selected = std::function<void(const CompEntity&)>;

    engine::Ptr<engine::Image> rewardIcon;
    engine::Ptr<engine::Text> rewardName;
    engine::Ptr<engine::Text> rewardDec;
    engine::Ptr<engine::GameObject> equipItemView;
    engine::Vector3 highlightScale = engine::Vector3(1.1f, 1.1f, 1.0f);
    engine::Color highlightNameColor = engine::Color::white();
    engine::Ptr<engine::GameObject> selectedEffect;

    CompEntity equipData;
    Selected selectedCallback;
    engine::Ptr<engine::Toggle> toggle;
    engine::Color defNameColor = engine::Color::white();

    void Init(const CompEntity& entity, engine::Transform* parent, Selected callback);
    void Select();
    void Unselect();
    void OnToggleChanged(bool on);

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(InfiniteBattleRewardPart, (engine::MonoBehaviour),
                         (rewardIcon, rewardName, rewardDec, equipItemView, highlightScale, highlightNameColor,
                          selectedEffect),
                         (), ())
};

class InfiniteBattleRewardVC : public Ombrel::UIFramework::APanelControllerT<InfiniteBattleRewardProperties> {
    ENGINE_COMPONENT_DECLARED(InfiniteBattleRewardVC)
public:
    using CompEntity = battleviews::CompEntity;

    engine::Ptr<InfiniteBattleRewardPart> equipCellPrefab;
    engine::Ptr<engine::Transform> equipCellContent;
    engine::Ptr<engine::Button> sureBtn;

    std::vector<CompEntity> eqiups;
    // Empty (id and component 0) until an offer is selected; confirmed empty, the battle goes on without one.
    CompEntity selectedEquip;

    void OnSelectedEquipCell(const CompEntity& entity);
    void OnClickSureBtn();
    // The hook of the panel's animation event.
    void OnWindowAnimationComplete() {}

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(InfiniteBattleRewardVC,
                         (Ombrel::UIFramework::APanelControllerT<InfiniteBattleRewardProperties>),
                         (equipCellPrefab, equipCellContent, sureBtn), (), ())
};
