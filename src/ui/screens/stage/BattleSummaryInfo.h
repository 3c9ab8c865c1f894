#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

class AnimatableComponent;

namespace Veltrane::UI {

// The settlement's summary: the requirement rows (a text and a slider each) and the player's experience
// bar, filled across the level segments the battle crossed.
class BattleSummaryInfo : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleSummaryInfo)
public:
    std::vector<engine::Ptr<engine::Text>> requirementContentTL;
    std::vector<engine::Ptr<engine::Slider>> requirementS;
    std::vector<engine::Ptr<TextLocalization>> requirementTL;
    engine::Ptr<engine::Text> playerLevelText;
    engine::Ptr<engine::Text> playerExpText;
    engine::Ptr<engine::Slider> playerExpSlider;

    std::vector<UICommon::BattleSettleItem> settleItems;
    std::vector<UICommon::ExpSettleItem> expSettleItems;
    std::string expFmtStr = "{0}/{1}";

    void SetContent(const std::vector<UICommon::BattleSettleItem>& items,
                    const std::vector<UICommon::ExpSettleItem>& expItems);
    // The fill at `value` (0 to 1 over every segment); 0, a value at 1 and a fill of no weight change
    // nothing.
    void SetExpProcess(float value);
    void ApplyAnimProperties(float value) { SetExpProcess(value); }
    // The rows' percentages scaled by the component's valobjX x, y and z, and the fill at its w.
    void ApplyAnimProperties(const AnimatableComponent& values);

    BOOST_DESCRIBE_CLASS(BattleSummaryInfo, (engine::MonoBehaviour),
                         (requirementContentTL, requirementS, requirementTL, playerLevelText, playerExpText,
                          playerExpSlider),
                         (), ())
};

}  // namespace Veltrane::UI
