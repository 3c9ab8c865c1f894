#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "foundation/NotificationEvents.h"
#include "foundation/Singleton.h"
#include "ui/framework/frame/IGuideManager.h"

class IModelProxy;
class CommonModel;
class BattleModel;
class IBattleData;

// The meeting point of the tutorial: the three events through which screens check, show and hide the guide
// pointer, the guide panel that draws the pointer, and the tutorial step that belongs to the settlement
// (the tutorial equipment reward). The step itself lives in the common model.
class GuideManager : public Singleton<GuideManager>, public IGuideManager {
public:
    // Makes the instance the one the screens find in the game context (IGuideManager); the bootstrap
    // calls it with the hub's other services.
    static void Register();

    // Asks the listening screens whether a pointer is due now.
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return checkGuide_; }
    // Points at a control: world position and rotation (Euler angles).
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return showGuide_; }
    // The pointed-at control was used.
    engine::Event<>& HideGuide() override { return hideGuide_; }

    // The stage of the tutorial reward and what it gives.
    static constexpr int32_t kRewardStageId = 10002;
    static constexpr int32_t kRewardEquipId = 120;

    // Shows the guide panel for the rest of the run, wired to ShowGuide and HideGuide.
    void ShowGuideView() override;
    // The settlement of a normal battle: the second stage of the tutorial gives its equipment once.
    void HandleGuideForSettleBattle(IBattleData& battleData);

private:
    // Taken from the service locator on first use and kept.
    IModelProxy* ModelProxy();
    CommonModel* Common();
    BattleModel* Battle();

    Veltrane::BattleCore::CheckGuide checkGuide_;
    Veltrane::BattleCore::ShowGuideEvent showGuide_;
    engine::Event<> hideGuide_;
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<BattleModel> battleModel;
};
