/*
 * Draws the activity hall, with its entries, countdowns and difficulty drop-down, and the list
 * rows and tips window beside it. Each time properties arrive, OnPropertiesSet moves the event
 * listeners to them, binds the buttons if that is still to do and redraws everything. Later the
 * proxy's change event redraws the entries in full, while the countdown event redraws just the
 * times. Entry buttons carry a group id, from which the handlers find the group and pass its first
 * activity's id to the actions in the properties. The entries share one drop-down, so its state
 * lives in the window and CloseDropdown takes it down.
 */
#include "ui/screens/shop/ActivityVC.h"

#include <algorithm>
#include <any>
#include <string>

#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;

// A null target is skipped in these helpers, so callers can pass optional prefab parts without
// testing them.
void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

// The asset layer owns the shared grey: the image only points at it.
std::shared_ptr<engine::Material> GreyOr(const std::shared_ptr<engine::Material>& own) {
    // A shared_ptr built on an empty owner counts nothing and deletes nothing, so the shared grey
    // has to outlive the images that point at it.
    return own ? own : std::shared_ptr<engine::Material>(std::shared_ptr<void>(), ButtonPlus::greyMat());
}

void SetButtonMaterial(engine::Button* button, const std::shared_ptr<engine::Material>& material) {
    if (button == nullptr) return;
    if (engine::Graphic* graphic = button->targetGraphic()) graphic->SetMaterial(material);
}

// Gives null for a missing cell or path. SetShown accepts that, so a lookup can be handed straight
// on to it.
engine::GameObject* Child(engine::GameObject* cell, const std::string& path) {
    if (cell == nullptr) return nullptr;
    engine::Transform* t = cell->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- difficulty item

void ActivityDiffLevelItemView::Awake() {
    UIListItemViewBase::Awake();
    // The label colours must be read before OnCommitData can paint the locked colour over them, or
    // an open row could not get them back.
    if (m_TitleText) titleColor_ = m_TitleText->color();
    if (m_DescText) descColor_ = m_DescText->color();
}

void ActivityDiffLevelItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    screentexts::SetKeyText(m_TitleText.get(), item->Caption());
    screentexts::SetKeyText(m_DescText.get(), item->Content());
    const bool open = item->Interactable();
    // Both cases set a colour, so a view that is given another item does not keep the locked look
    // of the last one.
    if (m_TitleText) m_TitleText->SetColor(open ? titleColor_ : m_LockedColor);
    if (m_DescText) m_DescText->SetColor(open ? descColor_ : m_LockedColor);
}

void ActivityDiffLevelItemView::OnItemSelect() { SetShown(m_highlightImage.get(), true); }
void ActivityDiffLevelItemView::OnItemDeselect() { SetShown(m_highlightImage.get(), false); }

// ---------------------------------------------------------------- ranking row

void RankListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The row
    // data may therefore be held by value or by shared_ptr, and anything else leaves the row as it
    // was.
    const auto* data = std::any_cast<CustomData>(&item->CustomObject());
    const auto* shared = std::any_cast<std::shared_ptr<CustomData>>(&item->CustomObject());
    const CustomData* row = data != nullptr ? data : (shared != nullptr ? shared->get() : nullptr);
    if (row == nullptr) return;
    Display(item->IntTag(), *row);
}

void RankListItemView::Display(int32_t index, const CustomData& data) {
    // The index counts from zero. Index 0 shows the top background, the first sprite and no
    // number; index 5 with four sprites shows the other background, sprite 3 and the text "6".
    const bool top = index >= 0 && index < 3;
    SetShown(m_Top3BG.get(), top);
    SetShown(m_OtherBG.get(), !top);
    if (!m_RankSprite.empty() && m_RankImg) {
        // A short sprite list gives the top rows the last sprite too.
        const size_t pick = top ? std::min<size_t>(static_cast<size_t>(index), m_RankSprite.size() - 1)
                                : m_RankSprite.size() - 1;
        // If the atlas has no such sprite, the image keeps the one it has.
        if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, m_RankSprite[pick]))
            m_RankImg->SetSprite(sprite);
    }
    SetText(m_RankText.get(), top ? std::string() : std::to_string(index + 1));
    screentexts::SetKeyText(m_IDText.get(), "rank_id", {LocalizationArg(data.id)});
    screentexts::SetKeyText(m_LvText.get(), "rank_lv", {LocalizationArg(data.lv)});
    SetText(m_PowerText.get(), std::to_string(data.power));
}

// ---------------------------------------------------------------- hall

ActivityVC::Counts ActivityVC::CountsOf(const ActivityData::Def& first, IModelProxy* proxy) {
    // Bought entries are part of enterCount, so they are taken off to get the free ones used. With
    // a free limit of 3, 4 entries and 1 purchase, 4 - 1 = 3 free entries are used and 0 are left.
    // Without a record the whole free limit is left.
    Counts counts;
    int32_t freeUsed = 0;
    if (proxy != nullptr)
        if (const auto record = proxy->GetActivityRecord(first.id)) {
            freeUsed = record->enterCount - record->purchasedCount;
            counts.bought = record->purchasedCount;
        }
    counts.freeLeft = first.countFreeLimit - freeUsed;
    return counts;
}

LocalizationArgs ActivityVC::CountDownArgs(engine::TimeSpan left) {
    // A moment already past counts as zero, so no negative time is shown. Days are folded into the
    // hours: 2 days and 3 hours give 2 * 24 + 3 = 51.
    if (left.ticks < 0) left = engine::TimeSpan{0};
    const int64_t hours = static_cast<int64_t>(left.Days()) * 24 + left.Hours();
    return {LocalizationArg(screentexts::PadTwo(hours)), LocalizationArg(screentexts::PadTwo(left.Minutes())),
            LocalizationArg(screentexts::PadTwo(left.Seconds()))};
}

// These handlers capture nothing and read no properties, so they work the same whatever the window
// was opened with.
void ActivityVC::AddListeners() {
    // The script windows open with nothing; a cell without its button gets no listener.
    if (auto* enter = Child(dispatchEntryCell.get(), "EnterBtn"))
        if (auto* button = enter->GetComponent<engine::Button>())
            button->onClick().AddListener(
                [] { ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_DISPATCH)); });
    if (auto* enter = Child(towerEntryCell.get(), "EnterBtn"))
        if (auto* button = enter->GetComponent<engine::Button>())
            button->onClick().AddListener(
                [] { ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_TOWER)); });
}

void ActivityVC::RemoveListeners() {
    Subscribe(false);
    // An open drop-down is closed as unchanged, so its run-time blocker goes too and no level is
    // selected while the window is taken down.
    if (blockerButton != nullptr) CloseDropdown(false, 0);
}

// Listeners are removed from the remembered proxy and event, not from those in Properties(), which
// may already be different ones. Since removal comes before adding, calling this with true again
// still leaves one listener on each.
void ActivityVC::Subscribe(bool on) {
    if (listenedProxy_)
        listenedProxy_->onActivityInfosChanged().RemoveListener<&ActivityVC::OnActivityInfosChanged>(this);
    if (listenedCD_ != nullptr) listenedCD_->RemoveListener<&ActivityVC::OnActivityCDUpdate>(this);
    listenedProxy_.reset();
    listenedCD_ = nullptr;
    if (!on) return;
    const auto& props = Properties();
    listenedProxy_ = props->userData;
    listenedCD_ = props->onActivityCDUpdate;
    if (listenedProxy_)
        listenedProxy_->onActivityInfosChanged().AddListener<&ActivityVC::OnActivityInfosChanged>(this);
    if (listenedCD_ != nullptr) listenedCD_->AddListener<&ActivityVC::OnActivityCDUpdate>(this);
}

void ActivityVC::OnPropertiesSet() {
    // Models are looked up just while the field is still empty, so one that was not registered at
    // an earlier showing can be picked up now.
    if (!battleModel) battleModel = GameContext::TryRetrieve<BattleModel>();
    if (!powerModel) powerModel = GameContext::TryRetrieve<CombatPowerModel>();
    if (rootCanvas == nullptr) rootCanvas = UIUtil::GetRootCanvas(gameObject());
    const auto& props = Properties();
    if (!props->activityConfig) engine::Debug::LogWarning("ActivityView: opened without the activity table.");
    // CloseWindow makes the counterpart call with (true, true); the two have to stay paired.
    if (props->changeNavigationBarState) props->changeNavigationBarState(true, false);
    // The listeners stay while the window is hidden; a new show takes the record's and holds each once.
    Subscribe(true);
    // Binding once is enough even when the properties are replaced, because the handlers read
    // Properties() at the time of the click.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        if (CloseBtn) CloseBtn->onClick().AddListener(Listener::Bind<&ActivityVC::CloseWindow>(this));
        for (const auto& view : m_ItemViews) {
            // The enter button decides for the whole entry: without it none of the entry's other
            // buttons is bound either.
            if (!view || !view->enterButton) continue;
            auto bind = [&](ButtonPlus* button, auto handler) {
                if (button == nullptr) return;
                // The id set here comes back as the argument of onClick2, which lets one method
                // serve the same button of all entries.
                button->SetId(view->id);
                button->onClick2().AddListener([this, handler](int32_t id) { (this->*handler)(id); });
            };
            bind(view->enterButton.get(), &ActivityVC::OnEnterClick);
            bind(view->rewardPreviewButton.get(), &ActivityVC::OnRewardPreviewClick);
            bind(view->diffLevelBtn.get(), &ActivityVC::OnDiffLevelClick);
            bind(view->sweepButton.get(), &ActivityVC::OnSweepClick);
        }
    }
    if (m_DiffLevelListView && !listInited_) {
        // The result of Init is kept, so a list that failed to initialise is tried again at the
        // next showing.
        listInited_ = m_DiffLevelListView->Init();
        if (m_DiffLevelDropdown) m_DiffLevelDropdown->gameObject()->SetActive(false);
    }
    RefreshAllItems();
    RefreshEntryCells();
}

ActivityConfig::GroupPtr ActivityVC::GroupOf(int32_t groupId) {
    const auto& config = Properties()->activityConfig;
    // Null also means that the window was opened without the activity table, so callers must test
    // the group before using it.
    return config ? config->GetGroupDef(groupId) : nullptr;
}

ActivityItemView* ActivityVC::EntryOf(int32_t groupId) const {
    for (const auto& view : m_ItemViews)
        if (view && view->id == groupId) return view.get();
    return nullptr;
}

bool ActivityVC::IsUnlocked(const ActivityData::Def& def) const {
    // An unlockStage of 0 or less means no condition. With a condition but no battle model, the
    // activity counts as locked.
    return def.unlockStage <= 0 || (battleModel && battleModel->IsStageFinishedByIndex(def.unlockStage));
}

void ActivityVC::RefreshAllItems() {
    for (const auto& view : m_ItemViews)
        if (view) RefreshItem(*view);
    RefreshCountDowns();
}

void ActivityVC::RefreshItem(ActivityItemView& view) {
    // The button is reset first because the used-up case below greys and disables it; without this
    // an entry that has become available again would stay grey.
    if (view.enterButton) {
        view.enterButton->SetInteractable(true);
        SetButtonMaterial(view.enterButton.get(), nullptr);
    }
    const ActivityConfig::GroupPtr group = GroupOf(view.id);
    // The code below dereferences the first activity, so a group without one is hidden and left
    // alone.
    if (!group || group->activityDefs.empty() || !group->activityDefs.front()) {
        SetShown(view.cont.get(), false);
        return;
    }
    SetShown(view.cont.get(), true);
    const ActivityData::Def& first = *group->activityDefs.front();
    const auto& props = Properties();
    screentexts::SetKeyText(view.nameText.get(), first.name);
    screentexts::SetKeyText(view.descText.get(), first.desc);

    // Name, counts, price and rewards come from the group's first activity; the selected
    // difficulty affects just what DisplayDifficulty fills in.
    if (group->activityCount() > 1) {
        SetShown(view.diffLevelBtn.get(), true);
        const int32_t selected =
            props->userData ? props->userData->GetActivitySelectedLevel(group->id) : first.id;
        // A stored level that is no longer in the group gives a negative index, and the first
        // difficulty is shown instead.
        const int32_t at = group->ActivityIndexOf(selected);
        DisplayDifficulty(view, at >= 0 ? *(*group)[at] : first);
    } else {
        SetShown(view.diffLevelBtn.get(), false);
        // One difficulty still shows its power and sweep state.
        DisplayDifficulty(view, first);
    }

    const Counts counts = CountsOf(first, props->userData.get());
    SetShown(view.redPoint.get(), counts.freeLeft > 0);
    const bool canBuy = first.countPurchaseLimit - counts.bought > 0;
    bool showPurchase = false;
    // Four cases, tested in this order. Take 2 free entries and 1 purchase allowed: after 1 entry
    // freeLeft is 1 and the price or the plain enter text shows; after 2 entries freeLeft is 0 and
    // 1 - 0 > 0, so the purchase text shows; after 3 entries with 1 bought freeLeft is 0 and 1 - 1
    // = 0, so the button turns grey.
    if (counts.freeLeft <= 0 && !canBuy) {
        if (view.enterButton) {
            SetButtonMaterial(view.enterButton.get(), GreyOr(grayMat));
            view.enterButton->SetInteractable(false);
        }
        SetShown(view.enterText.get(), false);
        SetShown(view.enterConsumeGroup.get(), true);
    } else if (counts.freeLeft <= 0) {
        SetShown(view.enterText.get(), false);
        SetShown(view.enterConsumeGroup.get(), false);
        // Showing the purchase text is put off to the block below, which also hides it in the
        // other three cases.
        showPurchase = true;
    } else if (!first.enterConsume.empty() && first.enterConsume.front().itemCount != 0) {
        // The label has room for one price, so the first consume item is shown; a count of 0 is
        // treated as free entry.
        screentexts::SetKeyText(view.enterConsumeText.get(), "energy_consume",
                                {LocalizationArg(first.enterConsume.front().itemCount)});
        SetShown(view.enterConsumeGroup.get(), true);
        SetShown(view.enterText.get(), false);
    } else {
        SetShown(view.enterConsumeGroup.get(), false);
        SetShown(view.enterText.get(), true);
    }
    if (view.purchaseCountText) {
        SetShown(view.purchaseCountText.get(), showPurchase);
        screentexts::SetKeyText(view.purchaseCountText.get(), "activity_purchase_count");
    }
    screentexts::SetKeyText(view.remainCountText.get(), "activity_remain_count",
                            {LocalizationArg(counts.freeLeft)});
    screentexts::SetKeyText(view.rewardTitleText.get(), "activity_reward_title");
    if (view.rewardCont)
        UIUtil::DisplayObjPreviewIcon(view.rewardCont.get(), m_RewardItemPrefab.get(), &first.rewardPreview);
}

// Fills the parts of an entry that depend on the chosen difficulty. RefreshItem calls it on a full
// redraw, CloseDropdown right after a new choice.
void ActivityVC::DisplayDifficulty(ActivityItemView& view, const ActivityData::Def& selected) {
    screentexts::SetKeyText(view.diffTitleText.get(), selected.diffTitle);
    screentexts::SetKeyText(view.diffDescText.get(), selected.diffDesc);
    const auto& props = Properties();
    if (view.recommendPowerView && props->stageConfig) {
        // A missing daily stage is the stage table's to report; the power then stays as it was.
        try {
            if (const auto stage = props->stageConfig->GetDailyStageTemplate(selected.stageId)) {
                const int64_t power = stage->recommendCombatPower;
                // Without the power model, rank 2 is used in place of a computed one.
                view.recommendPowerView->SetPower(power, powerModel ? powerModel->GetDisplayRank(power) : 2);
            }
        } catch (const std::exception& e) {
            // The exception stops here so that the sweep button below is still brought up to date.
            engine::Debug::LogError(std::string("ActivityView: ") + e.what());
        }
    }
    if (!view.sweepButton) return;
    if (GameConst::IS_SHOW_SWEEP_BUTTON) {
        SetShown(view.sweepButton.get(), true);
        // The record belongs to the selected difficulty, not to the group's first one: sweeping
        // needs at least one completion of that very difficulty. Without a proxy or a record the
        // button stays disabled.
        const auto record = props->userData ? props->userData->GetActivityRecord(selected.id) : std::nullopt;
        const bool done = record && record->completeCount > 0;
        view.sweepButton->SetInteractable(done);
    } else {
        SetShown(view.sweepButton.get(), false);
        // With the sweep button hidden, the enter button gets its own size for standing alone.
        if (view.enterButton)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(view.enterButton->transform()))
                rect->SetSizeDelta(kEnterSizeWithoutSweep);
    }
}

void ActivityVC::RefreshCountDowns() {
    for (const auto& view : m_ItemViews)
        if (view) RefreshCountDown(*view);
}

// The first case that applies wins: unreliable clock, activity switched off, open but locked,
// open, not open yet. Each one sets the notice and both time texts it needs, or hides the notice,
// so nothing from an earlier state stays visible.
void ActivityVC::RefreshCountDown(ActivityItemView& view) {
    const ActivityConfig::GroupPtr group = GroupOf(view.id);
    if (!group || group->activityDefs.empty() || !group->activityDefs.front()) return;
    const ActivityData::Def& first = *group->activityDefs.front();
    IAppData& clock = CurrentAppData();
    // This test has to come first, because both countdowns further down are differences from the
    // local clock.
    if (!clock.IsTimeReliable()) {
        SetShown(view.unopenCont.get(), true);
        SetText(view.closeTimeText.get(), "");
        screentexts::SetKeyText(view.openTimeText.get(), "timesync_failed");
        return;
    }
    if (!first.isOn) {
        SetShown(view.unopenCont.get(), true);
        SetText(view.closeTimeText.get(), "");
        SetText(view.openTimeText.get(), "");
        return;
    }
    const auto& proxy = Properties()->userData;
    const ActivityData::State state = proxy ? proxy->GetActivityState(first.id) : ActivityData::State{};
    const engine::DateTime now = clock.LocalNow();
    if (state.inOpenTime) {
        bool anyUnlocked = false;
        // One unlocked difficulty is enough to open the entry. If all are locked, the notice names
        // the stage of the first activity.
        for (const auto& def : group->activityDefs)
            if (def && IsUnlocked(*def)) {
                anyUnlocked = true;
                break;
            }
        if (!anyUnlocked) {
            SetShown(view.unopenCont.get(), true);
            SetText(view.closeTimeText.get(), "");
            screentexts::SetKeyText(view.openTimeText.get(), "activity_stage_unlock",
                                    {LocalizationArg(first.unlockStage)});
            return;
        }
        SetShown(view.unopenCont.get(), false);
        // When closeTime has passed but the state still says open, CountDownArgs shows zero until
        // the state changes.
        screentexts::SetKeyText(view.closeTimeText.get(), "activity_remain_time",
                                CountDownArgs(state.closeTime - now));
        return;
    }
    SetShown(view.unopenCont.get(), true);
    SetText(view.closeTimeText.get(), "");
    screentexts::SetKeyText(view.openTimeText.get(), "activity_open_time",
                            CountDownArgs(state.openTime - now));
}

void ActivityVC::RefreshEntryCells() {
    auto refresh = [this](engine::GameObject* cell, int32_t openStage, bool redDot) {
        if (cell == nullptr) return;
        const auto& proxy = Properties()->userData;
        // Without a proxy the cell counts as locked, which also keeps its red dot off.
        const bool open = proxy && proxy->IsStageLevelFinished(openStage);
        // A locked cell stays in view behind its notice, which names the stage that opens it and takes
        // the taps its button would get.
        SetShown(cell, true);
        if (engine::GameObject* unopen = Child(cell, "UnopenCont")) {
            SetShown(unopen, !open);
            if (engine::GameObject* text = Child(unopen, "OpenTimeText"))
                screentexts::SetKeyText(text->GetComponent<engine::Text>(), "activity_stage_unlock",
                                        {LocalizationArg(openStage)});
        }
        SetShown(Child(cell, "RedPoint"), open && redDot);
    };
    refresh(dispatchEntryCell.get(), GameConst::DISPATCH_MISSION_OPEN,
            ScreenScripts::Get().DispatchShowRedDot());
    // The answer can be absent, as it is without the power model; value_or below reads that as no
    // red dot.
    const auto towerDot = powerModel
                              ? ScreenScripts::Get().TowerHaveEnterableLevel(powerModel->GetTotalPower())
                              : std::optional<bool>();
    refresh(towerEntryCell.get(), GameConst::TOWER_OPEN, towerDot.value_or(false));
}

// The event's argument is ignored and the times of all entries are redrawn; counts and buttons are
// left to OnActivityInfosChanged.
void ActivityVC::OnActivityCDUpdate(int32_t) { RefreshCountDowns(); }

void ActivityVC::OnActivityInfosChanged() { RefreshAllItems(); }

void ActivityVC::OnEnterClick(int32_t groupId) {
    const ActivityConfig::GroupPtr group = GroupOf(groupId);
    if (!group || group->activityDefs.empty()) return;
    const auto& action = Properties()->enterButtonClickAction;
    // The id handed over is the first activity's, whatever difficulty is selected; that choice is
    // kept by the proxy. The flag tells entering (false) from sweeping (true, in OnSweepClick).
    if (action) action(group->activityDefs.front()->id, false);
}

void ActivityVC::OnSweepClick(int32_t groupId) {
    const ActivityConfig::GroupPtr group = GroupOf(groupId);
    if (!group || group->activityDefs.empty()) return;
    const auto& props = Properties();
    if (props->enterButtonClickAction) props->enterButtonClickAction(group->activityDefs.front()->id, true);
    // The sweep may have filled the piggy bank: its information is asked again, the answer unused.
    if (props->userData && !props->userData->PiggyBankLocked())
        ScreenScripts::Get().GetPiggyBankInfo([](bool) {});
}

void ActivityVC::OnRewardPreviewClick(int32_t groupId) {
    const ActivityConfig::GroupPtr group = GroupOf(groupId);
    if (!group || group->activityDefs.empty()) return;
    const auto& action = Properties()->rewardPreviewButtonClickAction;
    if (action) action(group->activityDefs.front()->id);
}

void ActivityVC::OnDiffLevelClick(int32_t groupId) {
    // The one drop-down may still be open for another entry. Closing it first drops its items,
    // click listener and blocker, so none of them doubles up below.
    CloseDropdown(false, 0);
    const ActivityConfig::GroupPtr group = GroupOf(groupId);
    ActivityItemView* entry = EntryOf(groupId);
    if (!group || group->activityDefs.empty() || entry == nullptr || !m_DiffLevelDropdown ||
        !m_DiffLevelListView)
        return;
    // A tap on the blocker closes the list without a choice. If no blocker could be made the list
    // still opens, and picking an item or closing the window takes it down.
    blockerButton = UIUtil::CreateBlocker(rootCanvas, m_DiffLevelDropdown.get(), transform());
    if (blockerButton != nullptr)
        blockerButton->onClick().AddListener([this] { CloseDropdown(false, 0); });
    else
        engine::Debug::LogWarning("ActivityView: no root canvas for the drop-down's blocker.");

    engine::GameObject* dropdown = m_DiffLevelDropdown->gameObject();
    // The parent is set before the anchors because anchors and anchored position are relative to
    // it. Passing false keeps the local values, not the place on screen.
    if (entry->diffLevelDdAnchor) dropdown->transform()->SetParent(entry->diffLevelDdAnchor.get(), false);
    dropdown->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(dropdown->transform())) {
        // Anchors and pivot at the top centre make the list hang down, starting 89 units above the
        // parent's top edge.
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 89.0f});
        // Opening downwards would run off the bottom of the screen: it opens upwards instead.
        if (rootCanvas != nullptr)
            if (auto* rootRect = dynamic_cast<engine::RectTransform*>(rootCanvas->transform())) {
                const auto corners = rect->GetWorldCorners();
                // The corner is brought into the root canvas's own space, whose origin is taken to
                // be the centre. With a height of 1000 the lower edge is at -500, so a bottom at
                // -560 flips the list and one at -480 does not.
                const float bottom = rootRect->InverseTransformPoint(corners[0]).y;
                if (bottom < -rootRect->rect().height / 2.0f) {
                    rect->SetAnchorMin({0.5f, 0.0f});
                    rect->SetAnchorMax({0.5f, 0.0f});
                    rect->SetPivot({0.5f, 0.0f});
                    // Now the list's bottom edge is tied to the parent's, 64 units below it, and
                    // the list grows upwards.
                    rect->SetAnchoredPosition({0.0f, -64.0f});
                }
            }
    }

    // Kept for CloseDropdown, which is told the chosen activity but not which entry the list was
    // opened for.
    dropdownGroupId = groupId;
    dropdownFirstActivId = group->activityDefs.front()->id;
    for (const auto& def : group->activityDefs) {
        if (!def) continue;
        // The activity id travels as the item's tag text, which OnDropdownItemClick turns back
        // into a number. Locked difficulties are listed as well, but not interactable.
        m_DiffLevelListView->AddItem(def->diffTitle, def->diffDesc, std::to_string(def->id),
                                     IsUnlocked(*def));
    }
    const auto& proxy = Properties()->userData;
    const int32_t selected = proxy ? proxy->GetActivitySelectedLevel(groupId) : dropdownFirstActivId;
    const int32_t at = group->ActivityIndexOf(selected);
    // Falls back to the first row when the stored level is not in the group.
    m_DiffLevelListView->SelectItem(at >= 0 ? at : 0);
    // Added at each opening, since CloseDropdown removes it again.
    m_DiffLevelListView->onItemPointerClick.AddListener<&ActivityVC::OnDropdownItemClick>(this);
}

void ActivityVC::OnDropdownItemClick(const Kestrum::UI::ListItemPtr& item) {
    // A tap on a locked difficulty is ignored and leaves the list open.
    if (!item || !item->Interactable()) return;
    int32_t id = 0;
    try {
        // std::stoi throws when the text does not start with a number or the number is out of
        // range; either way the list closes with the selection unchanged.
        id = std::stoi(item->Tag());
    } catch (const std::exception&) {
        engine::Debug::LogError("ActivityView: a difficulty without its activity id: " + item->Tag());
        CloseDropdown(false, 0);
        return;
    }
    // The id was read beforehand because closing removes all items from the list. The redraw
    // follows once the proxy has been told the new level.
    CloseDropdown(true, id);
    RefreshAllItems();
}

// Can be called at any time, open or not. Items, listener and blocker are cleared in every case;
// the new level is stored only when `changed` is true and the list really was open.
void ActivityVC::CloseDropdown(bool changed, int32_t activityId) {
    // Has to be worked out first, as the lines below hide the drop-down and clear the blocker that
    // it looks at.
    const bool wasOpen =
        blockerButton != nullptr || (m_DiffLevelDropdown && m_DiffLevelDropdown->gameObject()->activeSelf());
    if (m_DiffLevelListView) {
        m_DiffLevelListView->onItemPointerClick.RemoveListener<&ActivityVC::OnDropdownItemClick>(this);
        m_DiffLevelListView->RemoveAllItems();
    }
    if (m_DiffLevelDropdown) m_DiffLevelDropdown->gameObject()->SetActive(false);
    if (blockerButton != nullptr) {
        // Gone at once for the taps of this frame; the object itself goes at the frame's end.
        blockerButton->gameObject()->SetActive(false);
        engine::Object::Destroy(blockerButton->gameObject());
    }
    // Cleared because the object is being destroyed; a later call would otherwise touch it again.
    blockerButton = nullptr;
    if (!wasOpen || !changed) return;
    const auto& proxy = Properties()->userData;
    if (proxy) proxy->SelectActivityLevel(dropdownFirstActivId, activityId);
    const ActivityConfig::GroupPtr group = GroupOf(dropdownGroupId);
    ActivityItemView* entry = EntryOf(dropdownGroupId);
    // Without the group, or with an id it does not hold, the index is -1 and the entry's display
    // is left alone.
    const int32_t at = group ? group->ActivityIndexOf(activityId) : -1;
    if (entry != nullptr && at >= 0) DisplayDifficulty(*entry, *(*group)[at]);
}

void ActivityVC::CloseWindow() {
    // The list goes first, so its blocker does not outlast the window it was opened from.
    CloseDropdown(false, 0);
    auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    // The frame closes the window by its screen id; UI_Close is the way out when the window has no
    // UIFrame above it.
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
    const auto& props = Properties();
    if (props->changeNavigationBarState) props->changeNavigationBarState(true, true);
}

// ---------------------------------------------------------------- tips

void ActivityTipsVC::OnPropertiesSet() {
    // Properties can be set again at a later showing, and binding twice would make one tap close
    // the window twice.
    if (bound_) return;
    bound_ = true;
    if (closeBtn) closeBtn->onClick().AddListener(Listener::Bind<&ActivityTipsVC::CloseWindow>(this));
    // This button has the same handler as the close button: here it does nothing beyond closing
    // the tips.
    if (goBtn) goBtn->onClick().AddListener(Listener::Bind<&ActivityTipsVC::CloseWindow>(this));
}

void ActivityTipsVC::CloseWindow() {
    // Same two ways out as in the hall, but with no drop-down or navigation bar to put back.
    auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

ENGINE_COMPONENT_DEFINE(ActivityItemView)
ENGINE_COMPONENT_DEFINE(ActivityDiffLevelItemView)
ENGINE_COMPONENT_DEFINE(RankListItemView)
ENGINE_COMPONENT_DEFINE(ActivityVC)
ENGINE_COMPONENT_DEFINE(ActivityTipsVC)
