#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/BattleSettlePop.h"

namespace Veltrane::UI {

// The settlement of a lost battle ("BattleFailedView"): a title, and the wave (normal stages) or the
// level (endless and world-boss stages) reached; a tower stage shows that the stage is over.
class BattleFailedPop : public BattleSettlePop {
    ENGINE_COMPONENT_DECLARED(BattleFailedPop)
public:
    engine::Ptr<engine::GameObject> waveObj;
    engine::Ptr<TextLocalization> waveInfo;
    engine::Ptr<engine::GameObject> levelObj;
    engine::Ptr<engine::Text> levelInfo;
    engine::Ptr<engine::GameObject> stageOverObj;
    engine::Ptr<TextLocalization> title;

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(BattleFailedPop, (BattleSettlePop),
                         (waveObj, waveInfo, levelObj, levelInfo, stageOverObj, title), (), ())
};

}  // namespace Veltrane::UI
