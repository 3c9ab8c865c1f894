/*
 * Turns the outcome of a battle into the settlement window and paces its reveal. OnPropertiesSet
 * does the set-up on a normal showing: it works out the experience segments from the common
 * model's level history, sorts the rewards into two rows of hidden cells, and hooks the clip's
 * component. From then on the clip drives the window: its events and messages reveal cells through
 * Reveal and start the experience fill. Once the opening transition ends, the achievement and
 * level-up views may follow, and the level history, which the set-up and the level-up view both
 * read, is cleared last.
 */
#include "ui/screens/stage/BattleSettlePop.h"

#include <cmath>
#include <exception>
#include <string>

#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/screens/common/ItemFaces.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane::UI {

namespace {

// The item types that RowOf sends to the first row.
constexpr int32_t kStarType = 1;
constexpr int32_t kDiamondType = 14;
// A cell waits hidden at 0.9 of its size and grows to full size in 0.3 seconds when revealed; the
// experience fill takes the same time.
constexpr float kCellStartScale = 0.9f;
constexpr float kRevealSeconds = 0.3f;

using Listener = engine::Button::ButtonClickedEvent::Listener;

// A missing lookup or row gives 0, which the callers store as a segment without length: it gets no
// weight, and nothing is divided by it.
int64_t RequiredExp(const std::function<OtherConfig::UserLevelPtr(int32_t)>& levels, int32_t level) {
    OtherConfig::UserLevelPtr row = levels ? levels(level) : nullptr;
    if (!row) {
        engine::Debug::LogError("[BattleSettlePop] No user level row for level " + std::to_string(level));
        return 0;
    }
    return row->requiredExp;
}

}  // namespace

// Builds one segment for each level from the previous to the current one: the first runs from the
// old experience to the level's end, those between run whole, and the last runs from 0 to the
// present experience. With 50 of 100 at level 3, a level 4 of 200 and now 100 of 400 at level 5,
// the shares are 0.5, 1 and 0.25, their sum is 1.75, and the weights come to about 0.29, 0.57 and
// 0.14.
std::vector<UICommon::ExpSettleItem> BattleSettlePop::CalcExpSettleItems(
    const CommonModel& common, const std::function<OtherConfig::UserLevelPtr(int32_t)>& levels) {
    std::vector<UICommon::ExpSettleItem> items;
    const int32_t prev = common.PrevLevel;
    const int32_t curr = common.CurrLevel();
    // Without a level gained there is a single segment, from the old experience to the new within
    // the current level.
    if (prev >= curr) {
        const int64_t full = RequiredExp(levels, curr);
        items.push_back({curr, 0.0f, common.PrevExpInLevel, common.ExpInLevel(), full});
    } else {
        const int64_t prevFull = RequiredExp(levels, prev);
        items.push_back({prev, 0.0f, common.PrevExpInLevel, prevFull, prevFull});
        for (int32_t level = prev + 1; level < curr; ++level) {
            const int64_t full = RequiredExp(levels, level);
            items.push_back({level, 0.0f, 0, full, full});
        }
        items.push_back({curr, 0.0f, 0, common.ExpInLevel(), RequiredExp(levels, curr)});
    }
    // Each segment's share of what was gained; a segment without a length adds nothing.
    auto share = [](const UICommon::ExpSettleItem& e) {
        return e.fullExp > 0 ? static_cast<float>(e.expTo - e.expFrom) / static_cast<float>(e.fullExp) : 0.0f;
    };
    float sum = 0.0f;
    for (const auto& e : items) sum += share(e);
    // When nothing was gained the weights stay 0 instead of becoming 0 / 0; SetExpProcess then
    // leaves the bar where SetContent put it.
    if (sum == 0.0f) sum = 1.0f;
    for (auto& e : items) e.weight = share(e) / sum;
    return items;
}

// Abstract items are tested before the stars and diamonds, so an abstract one is dropped whatever
// its type. A bundle that is no item goes to the second row, and one whose type cannot be read is
// logged and left out rather than stopping the set-up.
int32_t BattleSettlePop::RowOf(const QVConfig::ItemDropBundle& bundle) {
    if (!bundle.isItem()) return 2;
    int32_t type = 0;
    try {
        type = bundle.safeItemType();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[BattleSettlePop] A reward of no known item type: ") + e.what());
        return 0;
    }
    if (Veltrane::Data::ItemUtil::IsAbstractItem(type)) return 0;
    return type == kStarType || type == kDiamondType ? 1 : 2;
}

void BattleSettlePop::AddListeners() {
    if (engine::Button* b = restartBtn.get())
        b->onClick().AddListener(Listener::Bind<&BattleSettlePop::OnRestartBtnClick>(this));
    // Also bound here: a window brought back from the history or the queue skips the opening's set-up.
    if (engine::Button* b = returnBtn.get())
        b->onClick().AddListener(Listener::Bind<&BattleSettlePop::OnReturnBtnClick>(this));
}

void BattleSettlePop::RemoveListeners() {
    if (engine::Button* b = restartBtn.get())
        b->onClick().RemoveListener(Listener::Bind<&BattleSettlePop::OnRestartBtnClick>(this));
    if (engine::Button* b = returnBtn.get())
        b->onClick().RemoveListener(Listener::Bind<&BattleSettlePop::OnReturnBtnClick>(this));
}

// Runs at each opening, so what is set here has to bear repetition. A window that comes back by
// another way than a normal showing keeps its rows and flags, and setUp_ stays false so that
// OnInTransitionFinished opens no further views for it.
void BattleSettlePop::OnPropertiesSet() {
    setUp_ = false;
    if (showSource() != Ombrel::UIFramework::ShowSource::Normal) return;
    setUp_ = true;
    const std::shared_ptr<BattleSettleProperties>& p = Properties();
    if (!common_) common_ = GameContext::TryRetrieve<CommonModel>();
    isPopedAchieveReward = false;
    expFillStarted_ = false;
    // A guide id already past GUIDE_0 is left alone, so later battles do not set the guide back.
    if (common_ && common_->GuideId() <= GameConst::GUIDE_0) common_->SetGuideId(GameConst::GUIDE_1);
    if (engine::Button* b = returnBtn.get()) {
        // Removing first keeps the click from being bound twice when AddListeners has already
        // bound it; a doubled binding would run the return action twice.
        b->onClick().RemoveListener(Listener::Bind<&BattleSettlePop::OnReturnBtnClick>(this));
        b->onClick().AddListener(Listener::Bind<&BattleSettlePop::OnReturnBtnClick>(this));
    }
    if (summaryPart) {
        std::vector<UICommon::ExpSettleItem> exp;
        if (common_) exp = CalcExpSettleItems(*common_, p->GetUserLevelTemplate);
        summaryPart->SetContent(p->settleItems, exp);
    }
    std::vector<QVConfig::ItemDropBundle> first, second;
    auto sort = [&](const QVConfig::ItemDropBundle& b) {
        switch (RowOf(b)) {
            case 1:
                first.push_back(b);
                break;
            case 2:
                second.push_back(b);
                break;
            default:
                break;
        }
    };
    // Battle drops come before the stage rewards in both rows. Bundles are not merged, so the same
    // item from both sources takes two cells.
    if (p->battleData)
        for (const auto& [key, bundle] : p->battleData->battleIDBDic) sort(bundle);
    if (p->stageRewardItems)
        for (const auto& bundle : *p->stageRewardItems) sort(bundle);
    FillRow(itemRoot.get(), first, itemAnimated);
    FillRow(moduleItemRoot.get(), second, moduleAnimated);
    oldAnimValueA = 0.0f;
    if (AnimatableComponent* anim = animatableComp.get()) {
        // Clearing first leaves one ShowRewardItem binding however often the window opens; it also
        // drops listeners that others put on this event.
        anim->onApplyAnimationProperties.RemoveAllListeners();
        anim->onApplyAnimationProperties.AddListener<&BattleSettlePop::ShowRewardItem>(this);
    }
    // This subscription is never removed, so the flag keeps a second opening from adding another
    // and handling one transition twice.
    if (!transitionSubscribed_) {
        transitionSubscribed_ = true;
        InTransitionFinished().AddListener<&BattleSettlePop::OnInTransitionFinished>(this);
    }
}

// Keeps one flag per cell in child order, since Reveal uses the same index for both. The old cells
// must therefore be gone at once, not at the end of the frame, and a bundle without a face or a
// cell adds neither child nor flag.
void BattleSettlePop::FillRow(engine::Transform* root, const std::vector<QVConfig::ItemDropBundle>& bundles,
                              std::vector<bool>& flags) {
    flags.clear();
    if (root == nullptr) return;
    // Going from the last child down keeps the remaining indices valid while children disappear.
    for (int32_t i = root->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(root->GetChild(i)->gameObject());
    if (!baseItemCell) {
        if (!bundles.empty()) engine::Debug::LogError("[BattleSettlePop] No item cell template", this);
        return;
    }
    for (const QVConfig::ItemDropBundle& bundle : bundles) {
        std::optional<QVConfig::ItemViewInfo> face = TryItemViewInfo(bundle);
        if (!face) continue;
        engine::GameObject* go = engine::Instantiate(baseItemCell.get(), root, false);
        if (go == nullptr) continue;
        if (std::shared_ptr<IScriptCell> cell =
                ScreenScripts::Get().NewCell(ScriptCellKind::Get, go->transform()))
            cell->RefreshWithItemVI(*face);
        go->SetActive(false);
        go->transform()->SetLocalScale(engine::Vector3(kCellStartScale, kCellStartScale, kCellStartScale));
        flags.push_back(false);
    }
}

// The flag lets the clip ask for the same cell on many frames: only the first request activates it
// and starts the scale tween, later ones return before restarting it.
void BattleSettlePop::Reveal(engine::Transform* root, std::vector<bool>& flags, size_t index) {
    if (root == nullptr || index >= flags.size() || flags[index]) return;
    if (static_cast<int32_t>(index) >= root->childCount()) return;
    engine::Transform* cell = root->GetChild(static_cast<int32_t>(index));
    cell->gameObject()->SetActive(true);
    engine::DOScale(cell, 1.0f, kRevealSeconds)->SetEase(itemAnimCurve);
    flags[index] = true;
}

void BattleSettlePop::ShowRewardItem() {
    for (size_t i = 0; i < itemAnimated.size(); ++i) Reveal(itemRoot.get(), itemAnimated, i);
    RunExpFill();
}

void BattleSettlePop::RunExpFill() {
    // Raised on every applied frame of the clip: the fill itself runs once per opening.
    if (expFillStarted_ || !summaryPart) return;
    expFillStarted_ = true;
    // The tween outlives this call, so the value it reads and writes is shared by both functions
    // instead of being a local. The summary is tested at each step because it may be destroyed
    // before the tween ends.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ptr<BattleSummaryInfo> summary = summaryPart;
    engine::Tweens::To([progress] { return *progress; },
                       [progress, summary](float v) {
                           *progress = v;
                           if (summary) summary->SetExpProcess(v);
                       },
                       1.0f, kRevealSeconds)
        ->SetTarget(summaryPart.get());
}

void BattleSettlePop::ShowModuleItem() {
    for (size_t i = 0; i < moduleAnimated.size(); ++i) Reveal(moduleItemRoot.get(), moduleAnimated, i);
}

// Cell i is due when valueA comes within 0.12 of its point, the points being spread evenly from 0
// to 0.8. With five cells they lie at 0, 0.2, 0.4, 0.6 and 0.8, so a valueA of 0.5 reveals the
// third and the fourth. An unchanged valueA skips the row, but the summary is still updated.
void BattleSettlePop::OnApplyAnimProperties() {
    AnimatableComponent* anim = animatableComp.get();
    if (anim == nullptr) return;
    if (anim->valueA != oldAnimValueA) {
        const size_t n = itemAnimated.size();
        for (size_t i = 0; i < n; ++i) {
            // A row of one cell reveals it at 0.
            const float at = n > 1 ? 0.8f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            if (std::abs(anim->valueA - at) < 0.12f) Reveal(itemRoot.get(), itemAnimated, i);
        }
        oldAnimValueA = anim->valueA;
    }
    if (summaryPart) summaryPart->ApplyAnimProperties(*anim);
}

// The level-up view takes its two levels from the history, so the clearing must stay after it;
// clearing also keeps a later transition from announcing the same levels again.
void BattleSettlePop::OnInTransitionFinished(Ombrel::UIFramework::IUIScreenController* screen) {
    if (!setUp_) return;
    const std::shared_ptr<BattleSettleProperties>& p = Properties();
    IHubGameController* hub = GameContext::TryRetrieve<IHubGameController>().get();
    if (GameConst::IS_SHOW_STAGE_REWARD_IN_BATTLE && !isPopedAchieveReward &&
        p->stageType == StageData::StageType::Normal && p->userData && p->userData->HaveGetAchieveReward()) {
        // Set before the hub is looked at, so without a hub the reward view counts as shown for
        // this opening.
        isPopedAchieveReward = true;
        if (hub != nullptr) hub->ShowAchieveRewardView(ScreenId(), ScreenId(), 1);
    }
    if (screen == this && common_ && common_->PrevLevel < common_->CurrLevel() && hub != nullptr)
        hub->ShowPlayerUpgradeView(common_->PrevLevel, common_->CurrLevel(), ScreenId(), ScreenId());
    if (common_) common_->ClearPlayerLevelHistory();
}

void BattleSettlePop::OnReturnBtnClick() {
    const std::shared_ptr<BattleSettleProperties>& p = Properties();
    // A copy, because the script's answer may come after the window and its properties are gone.
    const std::function<void()> ret = p->returnAction;
    const bool wonTower =
        p->stageType == StageData::StageType::Tower && p->battleData && p->battleData->isVictory;
    // A won tower stage returns only when the script reports the level as finished; an answer of
    // false leaves the player here. If the scripts do not take the call, the return happens at
    // once.
    if (wonTower) {
        // The scripts answer once; a window closed meanwhile is not needed for the return.
        if (ScreenScripts::Get().TowerFinishLevel([ret](bool done) {
                if (done && ret) ret();
            }))
            return;
        engine::Debug::LogError(
            "[BattleSettlePop] A won tower stage without the script tower model's "
            "FinishTowerLevel returns at once",
            this);
    }
    if (ret) ret();
}

void BattleSettlePop::OnRestartBtnClick() {
    const std::shared_ptr<BattleSettleProperties>& p = Properties();
    if (p->restartAction) p->restartAction();
}

// Messages are matched by name and their argument is ignored; false tells the caller that the name
// is not handled here. ShowRewardItem is not among them, as it arrives through the component's
// event.
bool BattleSettlePop::ReceiveMessage(std::string_view method, const std::any&) {
    if (method == "ShowModuleItem") {
        ShowModuleItem();
        return true;
    }
    if (method == "OnApplyAnimProperties") {
        OnApplyAnimProperties();
        return true;
    }
    return false;
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleSettlePop)
