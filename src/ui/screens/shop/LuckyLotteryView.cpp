/*
 * Runs a prize wheel whose result comes from outside: the start button only asks for a draw, and
 * the proxy's reward event sets the cursor going. Update then steps the cursor through fast and
 * slow laps until it stands on the prize, waits a moment, and hands the prize to the reward
 * window. The chance rows loaded on opening link both ends, as a row's position is also its
 * segment on the wheel. A clock message refreshes the countdown and the button, and closing is
 * refused while a spin or its final wait runs.
 */
#include "ui/screens/shop/LuckyLotteryView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/OpenChestConfig.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using D1 = MessageDispatcher::DelBroadcastDelivery1;

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

}  // namespace

std::string LuckyLotteryView::NextTimeFields(int32_t remainSec, std::string& seconds) {
    // Whole minutes with days and hours folded in; a negative rest (the cool-down just over) shows zeros.
    const int32_t left = remainSec > 0 ? remainSec : 0;
    // The seconds go out through the reference and the minutes are returned: 3725 seconds left
    // give 3725 % 60 = 5 and 3725 / 60 = 62.
    seconds = screentexts::PadTwo(left % 60);
    return screentexts::PadTwo(left / 60);
}

std::shared_ptr<ProductModel> LuckyLotteryView::Product() {
    // Looked up on first use and then kept. A failed lookup is not remembered, so the next call
    // tries again, and callers must handle null.
    if (!productModel) productModel = GameContext::TryRetrieve<ProductModel>();
    return productModel;
}

void LuckyLotteryView::AddListeners() {
    if (backBtn) backBtn->onClick().AddListener(Listener::Bind<&LuckyLotteryView::CloseWindow>(this));
    if (startBtn) startBtn->onClick().AddListener(Listener::Bind<&LuckyLotteryView::StartLottery>(this));
}

void LuckyLotteryView::RemoveListeners() {
    Listen(false);
    // The listeners come off the proxy they were added to, which is held here because the
    // properties may name another one by now.
    if (listenedProxy_) {
        listenedProxy_->onLuckyLotteryRewardEvent().RemoveListener<&LuckyLotteryView::OnLuckyLotteryReward>(
            this);
        listenedProxy_->onLuckyLotteryInfosChanged()
            .RemoveListener<&LuckyLotteryView::OnLuckyLotteryInfosChanged>(this);
        listenedProxy_.reset();
    }
    if (alwaysRotateTweener) alwaysRotateTweener->Kill();
    alwaysRotateTweener.reset();
}

void LuckyLotteryView::OnPropertiesSet() {
    Listen(true);
    Product();
    const auto& props = Properties();
    if (props->changeNavigationBarState) props->changeNavigationBarState(true, false);

    // The tween loops without end, so one left from an earlier opening would go on turning the
    // same circle beside the new one.
    if (alwaysRotateTweener) alwaysRotateTweener->Kill();
    alwaysRotateTweener.reset();
    if (smallCircleTrans) {
        smallCircleTrans->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
        alwaysRotateTweener = engine::DOLocalRotate(smallCircleTrans.get(), alwaysRotateEnd, 5.0f,
                                                    engine::RotateMode::FastBeyond360);
        // Constant speed keeps the joint between two loops from showing as a slow-down.
        alwaysRotateTweener->SetEase(engine::Ease::Linear);
        alwaysRotateTweener->SetLoops(-1, engine::LoopType::Restart);
    }
    // A spin running when the window was last hidden ended with it (its reward was shown or dropped then).
    if (!isStartLottery && !finishing()) SetShown(cursorObj.get(), false);

    // One subscription each, on the proxy of this opening.
    if (listenedProxy_) {
        listenedProxy_->onLuckyLotteryRewardEvent().RemoveListener<&LuckyLotteryView::OnLuckyLotteryReward>(
            this);
        listenedProxy_->onLuckyLotteryInfosChanged()
            .RemoveListener<&LuckyLotteryView::OnLuckyLotteryInfosChanged>(this);
    }
    // Kept as a shared pointer so that the later removal reaches this same object, even after the
    // properties change.
    listenedProxy_ = props->userData;
    if (listenedProxy_) {
        listenedProxy_->onLuckyLotteryRewardEvent().AddListener<&LuckyLotteryView::OnLuckyLotteryReward>(
            this);
        listenedProxy_->onLuckyLotteryInfosChanged()
            .AddListener<&LuckyLotteryView::OnLuckyLotteryInfosChanged>(this);
    } else {
        engine::Debug::LogWarning(
            "LuckyLotteryView: opened without the model proxy; a spin would never start.");
    }

    // Loads the chance rows that OnLuckyLotteryReward searches for the prize's segment.
    FillRewards();
    RefreshRemainTimes();
    RefreshStartBtn();
    // Draws the countdown at once instead of leaving old text up until the next clock message.
    RefreshCountDown(CurrentAppData().NowUtcSec());
}

// Stops what OnPropertiesSet starts again on the next opening. The proxy listeners stay on until
// RemoveListeners, or until the next OnPropertiesSet replaces them.
void LuckyLotteryView::WhileHiding() {
    if (alwaysRotateTweener) alwaysRotateTweener->Kill();
    alwaysRotateTweener.reset();
    Listen(false);
}

void LuckyLotteryView::Listen(bool on) {
    const D1 cd = D1::Bind<&LuckyLotteryView::OnLuckyLotteryCDUpdate>(this);
    // Removing first makes a repeated Listen(true) harmless: the handler is still registered once.
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnLuckyLotteryCDUpdate, cd);
    if (on) MessageDispatcher::AddListener1(QVMessage::ProductController::OnLuckyLotteryCDUpdate, cd);
}

void LuckyLotteryView::FillRewards() {
    // Cleared ahead of the early returns, so that a missing table leaves no rows of an earlier
    // opening. A prize then finds no segment, and the spin ends after its laps.
    chestChanceDefList.clear();
    const auto& props = Properties();
    if (!props->openChestChanceConfig) {
        engine::Debug::LogWarning(
            "LuckyLotteryView: opened without the chance table; the segments keep their look.");
        return;
    }
    const auto rows = props->openChestChanceConfig->openChestChanceByChestIDDic.find(kWheelChestId);
    if (rows == props->openChestChanceConfig->openChestChanceByChestIDDic.end()) {
        engine::Debug::LogWarning("LuckyLotteryView: the chance table has no row of chest 8.");
        return;
    }
    props->openChestChanceConfig->GetOpenChestChangeDefList(kWheelChestId, chestChanceDefList);
    // Stops at the shorter list: with 8 faces and 6 rows, the last two faces keep their look. An
    // empty row is skipped without shifting the ones after it, because the index must stay equal
    // to the segment.
    for (size_t i = 0; i < lotteryRewards.size() && i < chestChanceDefList.size(); ++i) {
        const LotteryReward& face = lotteryRewards[i];
        const auto& row = chestChanceDefList[i];
        if (!row) continue;
        if (face.icon && props->baseConfig) {
            // An item the table lacks keeps the segment's icon.
            const auto item = props->baseConfig->itemDic.find(row->itemID);
            if (item != props->baseConfig->itemDic.end() && item->second)
                if (auto sprite =
                        UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, item->second->iconRes))
                    face.icon->SetOverrideSprite(sprite);
        }
        if (face.count) face.count->SetText("x" + std::to_string(row->count));
    }
}

void LuckyLotteryView::RefreshRemainTimes() {
    auto product = Product();
    // Without the product model the text shows 0 draws left.
    const int32_t remain = product ? product->GetLuckyLotteryRecord(kWheelChestId).remainCount : 0;
    screentexts::SetKeyText(remainTimesText.get(), "ui_lucky_remain_times", {LocalizationArg(remain)});
}

void LuckyLotteryView::RefreshStartBtn() {
    if (!startBtn) return;
    auto product = Product();
    const bool available = product && product->HaveCanGetLuckyLottery(kWheelChestId);
    startBtn->SetInteractable(available);
    if (engine::Graphic* graphic = startBtn->targetGraphic()) {
        std::shared_ptr<engine::Material> grey = grayMat;
        // The asset layer owns the shared grey: the image only points at it.
        if (!grey) grey = std::shared_ptr<engine::Material>(std::shared_ptr<void>(), ButtonPlus::greyMat());
        // Null clears the grey that an earlier refresh may have set.
        graphic->SetMaterial(available ? nullptr : grey);
    }
}

void LuckyLotteryView::OnLuckyLotteryCDUpdate(TransArg utcSec) { RefreshCountDown(utcSec.IntVal()); }

// The time is shown only while draws remain but none can be taken yet. It is hidden when a draw is
// ready, and also when none are left, as there is then nothing to count down to.
void LuckyLotteryView::RefreshCountDown(int32_t nowUtcSec) {
    auto product = Product();
    if (!product) return;
    if (product->HaveCanGetLuckyLottery(kWheelChestId)) {
        if (nextTimeText) SetShown(nextTimeText->gameObject(), false);
    } else {
        const PrstData::OpenChestRecord record = product->GetLuckyLotteryRecord(kWheelChestId);
        if (record.remainCount > 0) {
            const auto& chests = Properties()->openChestConfig;
            // A record without a chest id of its own falls back to the wheel's chest for the
            // cool-down length.
            const auto row =
                chests ? chests->GetOpenChestDef(record.chestId > 0 ? record.chestId : kWheelChestId)
                       : nullptr;
            const int32_t openCD = row ? row->openCD : 0;
            std::string seconds;
            // With openTime 1000, openCD 600 and the clock at 1450, 150 seconds are left, shown as
            // 2 minutes and 30 seconds.
            const std::string minutes = NextTimeFields(record.openTime + openCD - nowUtcSec, seconds);
            screentexts::SetKeyText(nextTimeText.get(), "ui_lucky_next_time",
                                    {LocalizationArg(minutes), LocalizationArg(seconds)});
            if (nextTimeText) SetShown(nextTimeText->gameObject(), true);
        } else if (nextTimeText) {
            SetShown(nextTimeText->gameObject(), false);
        }
    }
    // Done on each clock message too, so the button becomes clickable when the cool-down runs out,
    // without a change event from the proxy.
    RefreshStartBtn();
}

// Leaves the countdown text alone; the next clock message brings it up to date.
void LuckyLotteryView::OnLuckyLotteryInfosChanged() {
    RefreshRemainTimes();
    RefreshStartBtn();
}

// Only sends the request. The wheel starts to turn when the proxy reports the prize to
// OnLuckyLotteryReward.
void LuckyLotteryView::StartLottery() {
    // The button is not interactable then; a press that still comes (a stale frame) sends nothing.
    if (isStartLottery || finishing()) return;
    auto product = Product();
    if (!product || !product->HaveCanGetLuckyLottery(kWheelChestId)) return;
    ScreenScripts::Get().PurchaseItem(kWheelChestId);
}

void LuckyLotteryView::CloseWindow() {
    // Leaving now would cut off the spin before Finish has shown the prize.
    if (isStartLottery || finishing()) return;
    const auto& props = Properties();
    if (props->changeNavigationBarState) props->changeNavigationBarState(true, true);
    auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void LuckyLotteryView::OnLuckyLotteryReward(int32_t chestId, int32_t chanceId,
                                            const std::vector<QVConfig::ItemBundle>& bundles) {
    // Another draw's answer while this one still turns would move the stop under the player's eyes.
    if (isStartLottery || finishing()) {
        engine::Debug::LogWarning("LuckyLotteryView: a prize arrived while a spin runs; it is not shown.");
        return;
    }
    SetShown(cursorObj.get(), true);
    isStartLottery = true;
    curDelta = 0.0f;
    // Counts single steps, not laps; StepSpin divides it by kSegments. The cursor's own index is
    // not reset, so a spin goes on from the segment where the last one stopped.
    rotateLoopCount = 0;
    curRewardIndex = -1;
    // Matches on the chance row's id, and the position found is the segment to stop at. If two
    // rows shared the id, the later one would win.
    for (size_t i = 0; i < chestChanceDefList.size(); ++i)
        if (chestChanceDefList[i] && chestChanceDefList[i]->id == chanceId)
            curRewardIndex = static_cast<int32_t>(i);
    if (curRewardIndex < 0 || curRewardIndex >= kSegments ||
        curRewardIndex >= static_cast<int32_t>(lotteryRewards.size()))
        engine::Debug::LogWarning("LuckyLotteryView: prize " + std::to_string(chanceId) +
                                  " has no segment on the wheel; the spin stops after its laps.");
    // Held until Finish takes it. It is stored even when the prize has no segment, since the
    // reward is still shown.
    curRewardItemBundles = bundles;

    // Diamonds are reported bundle by bundle here, and the whole prize is reported once more as
    // item output below.
    for (const QVConfig::ItemBundle& b : bundles)
        if (b.itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Diamond))
            Veltrane::Data::AnalyticsProxy::TrackDiamondOutput(
                static_cast<int32_t>(GameConst::DiamondOutputPoint::LuckyLottery), b.itemCount, "");
    RmtUserData::ItemData record;
    record.FromItemBundlesOverwrite(bundles);
    Veltrane::Data::AnalyticsProxy::TrackItemOutput(
        static_cast<int32_t>(GameConst::ItemOutputPoint::LuckyLottery), record);
    const auto& chests = Properties()->openChestConfig;
    const auto row = chests ? chests->GetOpenChestDef(chestId) : nullptr;
    auto product = Product();
    const int32_t remain = product ? product->GetLuckyLotteryRecord(chestId).remainCount : 0;
    // Reports draws used: a dailyCount of 3 with 1 remaining gives 2.
    Veltrane::Data::AnalyticsProxy::TrackLuckyLottery((row ? row->dailyCount : 0) - remain);
}

void LuckyLotteryView::Update() {
    if (isStartLottery) {
        // The frame that ends the spin only sets the wait; counting it down begins with the next
        // frame.
        StepSpin(engine::Time::deltaTime());
    } else if (finishing()) {
        finishWait_ -= engine::Time::deltaTime();
        if (finishWait_ <= 0.0f) Finish();
    }
}

// Moves the cursor by one segment at most per call and drops any time left over, so a long frame
// slows the spin instead of skipping segments.
void LuckyLotteryView::StepSpin(float deltaTime) {
    if (!isStartLottery) return;
    curDelta += deltaTime;
    // Integer division gives whole laps. If there were 8 segments and 2 fast laps, steps 0 to 15
    // would use the fast delay and step 16 onwards the slow one.
    const int32_t lapsDone = rotateLoopCount / kSegments;
    curRotateDelay = lapsDone < fastLoopCount ? fastRotateDelay : slowRotateDelay;
    if (curDelta >= curRotateDelay) {
        curRotateIndex = (curRotateIndex + 1) % kSegments;
        if (cursorObj && curRotateIndex < static_cast<int32_t>(rotateAngles.size()))
            cursorObj->transform()->SetLocalEulerAngles(
                engine::Vector3(0.0f, 0.0f, rotateAngles[curRotateIndex]));
        curDelta = 0.0f;
        rotateLoopCount += 1;
    }
    // The laps are a minimum. After them the cursor keeps stepping until it reaches the prize,
    // which takes up to kSegments - 1 further steps.
    if (rotateLoopCount / kSegments < fastLoopCount + slowLoopCount) return;
    // A prize without a segment stops where the laps end: the reward is shown all the same.
    const bool onPrize = curRotateIndex == curRewardIndex;
    const bool noSegment = curRewardIndex < 0 || curRewardIndex >= kSegments;
    if (!onPrize && !noSegment) return;
    isStartLottery = false;
    // Lets the cursor rest on the prize for finishDelay seconds before Update calls Finish.
    finishWait_ = finishDelay;
}

void LuckyLotteryView::Finish() {
    finishWait_ = -1.0f;
    if (!curRewardItemBundles) return;
    // The prize is taken out and the member emptied before the window is asked for, so the same
    // prize can't be shown twice.
    const std::vector<QVConfig::ItemBundle> bundles = std::move(*curRewardItemBundles);
    curRewardItemBundles.reset();
    const auto& props = Properties();
    if (!props->ShowRewardWindow) {
        engine::Debug::LogWarning("LuckyLotteryView: no reward window to show the prize in.");
        return;
    }
    // Each bundle keeps its kind and count; the item id comes from the base table when it names the kind
    // (an unknown kind still shows, by its type).
    std::vector<QVConfig::ItemDropBundle> shown;
    for (const QVConfig::ItemBundle& b : bundles) {
        QVConfig::ItemDropBundle d;
        d.itemType = b.itemType;
        d.itemCount = b.itemCount;
        // A negative id from the table, such as -1, is stored as 0.
        if (props->baseConfig) d.itemId = std::max(props->baseConfig->ToItemId(b.itemType), 0);
        shown.push_back(d);
    }
    // The whole prize goes over in one call, so several bundles share one reward window.
    props->ShowRewardWindow(shown, GetRewardSource::LuckLottery);
}

ENGINE_COMPONENT_DEFINE(LuckyLotteryView)
