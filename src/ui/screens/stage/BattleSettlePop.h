#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/screens/common/AnimatableComponent.h"
#include "ui/screens/stage/BattleSummaryInfo.h"

class CommonModel;

namespace Veltrane::UI {

// The settlement window after a battle, won or lost: the summary, two rows of what the battle yielded
// (stars and diamonds first, everything else shown second), the return and the restart button. Its clip
// drives the reveal through the animatable component.
class BattleSettlePop : public Ombrel::UIFramework::AWindowControllerT<BattleSettleProperties> {
    ENGINE_COMPONENT_DECLARED(BattleSettlePop)
public:
    engine::Ptr<AnimatableComponent> animatableComp;
    engine::AnimationCurve itemAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ptr<BattleSummaryInfo> summaryPart;
    engine::Ptr<engine::GameObject> baseItemCell;
    engine::Ptr<engine::Transform> itemRoot;
    engine::Ptr<engine::Transform> moduleItemRoot;
    engine::Ptr<engine::Button> returnBtn;
    engine::Ptr<engine::Button> restartBtn;

    std::vector<bool> itemAnimated;
    std::vector<bool> moduleAnimated;
    float oldAnimValueA = 0.0f;
    bool isPopedAchieveReward = false;

    void OnReturnBtnClick();
    void OnRestartBtnClick();
    // Called by the window's animation.
    void ShowRewardItem();
    void ShowModuleItem();
    void OnApplyAnimProperties();
    void OnInTransitionFinished(Ombrel::UIFramework::IUIScreenController* screen);

    // The experience bar's segments from the common model's level history.
    static std::vector<UICommon::ExpSettleItem> CalcExpSettleItems(
        const CommonModel& common, const std::function<OtherConfig::UserLevelPtr(int32_t)>& levels);
    // Which row a reward goes to: 1 the first, 2 the second, 0 not shown.
    static int32_t RowOf(const QVConfig::ItemDropBundle& bundle);

    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    // Whether this opening ran the set-up (a normal showing).
    bool setUp() const { return setUp_; }

private:
    void FillRow(engine::Transform* root, const std::vector<QVConfig::ItemDropBundle>& bundles,
                 std::vector<bool>& flags);
    void Reveal(engine::Transform* root, std::vector<bool>& flags, size_t index);
    void RunExpFill();

    std::shared_ptr<CommonModel> common_;
    bool transitionSubscribed_ = false;
    bool expFillStarted_ = false;
    bool setUp_ = false;

    BOOST_DESCRIBE_CLASS(BattleSettlePop, (Ombrel::UIFramework::AWindowControllerT<BattleSettleProperties>),
                         (animatableComp, itemAnimCurve, summaryPart, baseItemCell, itemRoot, moduleItemRoot,
                          returnBtn, restartBtn),
                         (), ())
};

}  // namespace Veltrane::UI
