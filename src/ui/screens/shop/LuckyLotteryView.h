#pragma once

// The lucky wheel: six prize segments, a few free spins a day with a cool-down between spins. The start
// button asks the script controller for a spin; the scripts draw the prize, update the player's record and
// answer through the model proxy's reward event. The window then runs a cursor round the segments, fast
// for some laps and slow for at least some more, stops on the prize's segment and opens the rewards-got
// window half a second later.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/ItemBundle.h"
#include "config/OpenChestChanceConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class ProductModel;

class LuckyLotteryView : public Ombrel::UIFramework::AWindowControllerT<LuckyLotteryProperties> {
    ENGINE_COMPONENT_DECLARED(LuckyLotteryView)
public:
    static constexpr int32_t kWheelChestId = 8;
    static constexpr int32_t kSegments = 6;

    // One prize segment's face.
    struct LotteryReward {
        int32_t index = 0;
        engine::Ptr<engine::Image> icon;
        engine::Ptr<engine::Text> count;
        void RemapTargets(const engine::ObjectRemap& map) {
            map.Remap(icon);
            map.Remap(count);
        }
    };

    // -- settings --
    float fastRotateDelay = 0.2f;
    float slowRotateDelay = 0.5f;
    int32_t fastLoopCount = 4;
    int32_t slowLoopCount = 3;
    // The cursor's z rotation on each segment.
    std::vector<float> rotateAngles{0.0f, -60.0f, -120.0f, 180.0f, 120.0f, 60.0f};
    engine::Vector3 alwaysRotateEnd{0.0f, 0.0f, 360.0f};
    // The wait between the stop and the rewards-got window.
    float finishDelay = 0.5f;

    // -- controls --
    engine::Ptr<engine::GameObject> cursorObj;
    std::vector<LotteryReward> lotteryRewards;
    engine::Ptr<engine::Transform> smallCircleTrans;
    engine::Ptr<engine::Text> nextTimeText;
    engine::Ptr<engine::Text> remainTimesText;
    engine::Ptr<engine::Button> startBtn;
    engine::Ptr<engine::Button> backBtn;
    // The disabled start button's look; the buttons' shared grey when the template sets none.
    std::shared_ptr<engine::Material> grayMat;

    // -- state --
    bool isStartLottery = false;
    float curDelta = 0.0f;
    float curRotateDelay = 0.0f;
    int32_t rotateLoopCount = 0;
    // Kept from one spin to the next: the next spin starts where the cursor stopped.
    int32_t curRotateIndex = 0;
    int32_t curRewardIndex = -1;
    std::vector<Veltrane::Data::OpenChestChanceConfig::ChancePtr> chestChanceDefList;
    std::optional<std::vector<QVConfig::ItemBundle>> curRewardItemBundles;
    engine::TweenerPtr alwaysRotateTweener;

    // The cool-down text's two fields: whole minutes (not capped at an hour) and seconds.
    static std::string NextTimeFields(int32_t remainSec, std::string& seconds);

    // The start button.
    void StartLottery();
    // The back button: ignored while a spin runs or its reward is still to be shown.
    void CloseWindow();
    // The reward event: the spin starts.
    void OnLuckyLotteryReward(int32_t chestId, int32_t chanceId,
                              const std::vector<QVConfig::ItemBundle>& bundles);
    void OnLuckyLotteryInfosChanged();
    // The scripts' once-a-second wheel tick, and the refresh of a show.
    void OnLuckyLotteryCDUpdate(TransArg utcSec);
    void RefreshCountDown(int32_t nowUtcSec);
    // One frame of the spin.
    void StepSpin(float deltaTime);
    // Whether the window waits for the reward window to open after a stop.
    bool finishing() const { return finishWait_ >= 0.0f; }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void WhileHiding() override;
    void Update() override;

private:
    void FillRewards();
    void RefreshRemainTimes();
    void RefreshStartBtn();
    void Listen(bool on);
    void Finish();
    std::shared_ptr<ProductModel> Product();

    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<IModelProxy> listenedProxy_;
    float finishWait_ = -1.0f;

    BOOST_DESCRIBE_CLASS(LuckyLotteryView, (Ombrel::UIFramework::AWindowControllerT<LuckyLotteryProperties>),
                         (fastRotateDelay, slowRotateDelay, fastLoopCount, slowLoopCount, rotateAngles,
                          alwaysRotateEnd, finishDelay, cursorObj, lotteryRewards, smallCircleTrans,
                          nextTimeText, remainTimesText, startBtn, backBtn, grayMat),
                         (), ())
};
BOOST_DESCRIBE_STRUCT(LuckyLotteryView::LotteryReward, (), (index, icon, count))
