#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "foundation/NotificationEvents.h"
#include "foundation/Singleton.h"

class IModelProxy;
class CommonModel;
class BattleModel;
class IBattleData;

// The meeting point of the tutorial: the three events through which screens check, show and hide the guide
// pointer, the guide panel that draws the pointer, and the tutorial step that belongs to the settlement
// (the tutorial equipment reward). The step itself lives in the common model.
class GuideManager : public Singleton<GuideManager> {
public:
    // Asks the listening screens whether a pointer is due now.
    Veltrane::BattleCore::CheckGuide checkGuide;
    // Points at a control: world position and rotation (Euler angles).
    Veltrane::BattleCore::ShowGuideEvent ShowGuide;
    // The pointed-at control was used.
    engine::Event<> HideGuide;

    // The stage of the tutorial reward and what it gives.
    static constexpr int32_t kRewardStageId = 10002;
    static constexpr int32_t kRewardEquipId = 120;

    // Shows the guide panel for the rest of the run, wired to ShowGuide and HideGuide.
    void ShowGuideView();
    // The settlement of a normal battle: the second stage of the tutorial gives its equipment once.
    void HandleGuideForSettleBattle(IBattleData& battleData);

private:
    // Taken from the service locator on first use and kept.
    IModelProxy* ModelProxy();
    CommonModel* Common();
    BattleModel* Battle();

    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<BattleModel> battleModel;
};
