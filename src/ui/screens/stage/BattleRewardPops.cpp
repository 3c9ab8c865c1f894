/*
 * Draws skill cards through callbacks in the properties record, shows them, and hands the player's
 * pick back through other callbacks of the same record. Draw fills selectedSkills_, RefreshReward
 * or RefreshCards dresses the pooled card views from PartAt, and a card click comes back through
 * SelectionHandler to SelectedReward. The single-pick pops then arm the confirm button with that
 * card, while the multiple choice gathers picks in slots until enough are made. Rewarded videos
 * can redraw the cards, give all of them or double one; their callbacks hold an engine pointer to
 * the window, which may be gone by then.
 */
#include "ui/screens/stage/BattleRewardPops.h"

#include <algorithm>
#include <utility>

#include "config/GameConst.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "foundation/AudioManager.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "stage/BattleData.h"
#include "stage/StageControllerBase.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/list/ListItem.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace Veltrane::UI {

namespace {

using Veltrane::Data::AnalyticsProxy;

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

void SetShown(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

// The ad button's look follows whether the player owns the no-ads card.
void SetAdLook(engine::Button* button) {
    if (button == nullptr) return;
    if (auto* look = button->gameObject()->GetComponent<RewardAdBtnCtr>())
        look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
}

// The key alone: arguments an earlier showing set go with it.
void SetKey(TextLocalization* text, const std::string& key) {
    if (text == nullptr) return;
    text->isDynamic = false;
    text->SetKeyAndParams(key, true, {});
}

// The title image as the battle stands: the start's sprite, larger, before the first wave; the clear's
// after.
void SetTitleImage(engine::Image* image, int32_t wave, const std::shared_ptr<engine::Sprite>& start,
                   const std::shared_ptr<engine::Sprite>& clear) {
    if (image == nullptr) return;
    const bool atStart = wave <= 0;
    // A sprite that is not set leaves the image as it is, while the scale is applied all the same.
    if (const auto& sprite = atStart ? start : clear) image->SetSprite(sprite);
    const float scale = atStart ? 1.5f : 1.0f;
    image->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void PlaySoundByName(const std::string& name) {
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySingleSound(name, false);
}

}  // namespace

// An icon the atlas lacks leaves the former sprite and size in place. The native size is applied
// after the sprite, since it is taken from it.
void ShowSkillIcon(engine::Image* image, const battleviews::SkillPtr& skill) {
    if (image == nullptr || !skill) return;
    if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, skill->iconRes)) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

// ---------------------------------------------------------------- card

void BattleRewardPart::Set(int32_t id, battleviews::SkillPtr skill, Selected callback) {
    cardId_ = id;
    reward_ = std::move(skill);
    selectedCallback_ = std::move(callback);
    gameObject()->SetActive(true);
    if (reward_) {
        SetKey(rewardName.get(), reward_->name);
        SetKey(rewardDec.get(), reward_->describe);
        ShowSkillIcon(rewardIcon.get(), reward_);
    }
    if (engine::Button* button = rewardBtn.get()) {
        // The view is set again for each refresh, so the former listener has to go or one click
        // would report the card several times.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { OnRewardBtnClick(); });
    }
}

void BattleRewardPart::OnRewardBtnClick() {
    if (selectedCallback_) selectedCallback_(this, cardId_, reward_);
}

void BattleRewardPart::SetHighlight(bool on) {
    isHighlight_ = on;
    for (const auto& obj : highlightObj) SetShown(obj.get(), on);
    // defNameColor is what PartAt read from the fresh card, so switching the highlight off
    // restores the template's colour.
    if (TextLocalization* name = rewardName.get()) name->SetColor(on ? highlightNameColor : defNameColor);
    // The first child is scaled in place of the card itself, whose own scale stays as it was.
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->SetLocalScale(on ? highlightScale : engine::Vector3(1.0f, 1.0f, 1.0f));
}

void BattleRewardPart::SetRecommendSymbolVisible(bool on) { SetShown(recommendSymbol.get(), on); }

// ---------------------------------------------------------------- shared

std::string BattleRewardPopBase::TitleKey(RewardSource source) {
    // There is no default label, so a compiler with switch warnings can point out a new source
    // that has no title; MultiChoose falls to the general one below.
    switch (source) {
        case RewardSource::Normal:
            return "battle_upgrade_lv";
        case RewardSource::Drop:
            return "battle_upgrade_item";
        case RewardSource::Ready:
        case RewardSource::Surprise:
        case RewardSource::ReadyMultiChoose:
            return "battle_upgrade_initial";
        case RewardSource::Store:
            return "infinite_shop_title";
        case RewardSource::MultiChoose:
            break;
    }
    return "battle_reward_title";
}

int32_t BattleRewardPopBase::RecommendedCard(const battleviews::SkillDic& skills, int32_t stageIndex) {
    // Only the first stages guide a new player's pick.
    if (stageIndex < 0 || stageIndex >= 3) return 0;
    // Card id 0 stands for no recommendation, and RefreshReward tests for it. A weight must beat
    // the best so far, starting from 0: weights 0, 4, 4 give the second card, since the later
    // equal one does not replace it.
    int32_t best = 0;
    int32_t bestWeight = 0;
    for (const auto& [cardId, skill] : skills) {
        if (!skill || skill->recommendedWeight <= bestWeight) continue;
        best = cardId;
        bestWeight = skill->recommendedWeight;
    }
    return best;
}

void BattleRewardPopBase::PlaySound(const std::string& name) { PlaySoundByName(name); }

// Grows the pool until place i exists: asked for place 2 with one view made, it makes two more.
// Null means no usable card could be made, and callers stop filling there.
BattleRewardPart* BattleRewardPopBase::PartAt(size_t i) {
    while (rewardSL_.size() < i + 1) {
        if (!rewardPartPrefab || !rewardPartsCont) {
            engine::Debug::LogError(ScreenId() + ": no card template to show the cards with");
            return nullptr;
        }
        engine::GameObject* made = engine::Instantiate(rewardPartPrefab.get(), rewardPartsCont.get());
        auto* part = made != nullptr ? made->GetComponent<BattleRewardPart>() : nullptr;
        if (part == nullptr) {
            engine::Debug::LogError(ScreenId() + ": the card template has no card view");
            // The object made from a wrong template is destroyed, or it would stay in the
            // container as a stray card.
            if (made != nullptr) engine::Object::Destroy(made);
            return nullptr;
        }
        // Read before any highlight recolours the name; later the default colour would be lost.
        if (TextLocalization* name = part->rewardName.get()) part->defNameColor = name->color();
        rewardSL_.emplace_back(part);
    }
    return rewardSL_[i].get();
}

BattleRewardPart::Selected BattleRewardPopBase::SelectionHandler() {
    // Captures the window itself, not a card, so one handler serves all views; the view and card
    // come in as arguments.
    return [this](BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) {
        SelectedReward(view, cardId, std::move(skill));
    };
}

void BattleRewardPopBase::Draw(int32_t count, int32_t reselect) {
    // Cleared first, so a missing callback leaves an empty choice, which the pops answer by
    // offering a confirm without a card.
    selectedSkills_.clear();
    const std::shared_ptr<BattleRewardProperties>& p = Properties();
    if (p->selectBattleSkills) p->selectBattleSkills(count, reselect, selectedSkills_);
}

// selectionOnly redraws the cards after a click and leaves title and surplus views alone; reset
// drops each highlight after a new draw. The highlight belongs to a view, not to a card id, so
// reused views would otherwise keep it on a different card.
void BattleRewardPopBase::RefreshReward(bool selectionOnly, bool reset) {
    const std::shared_ptr<BattleRewardProperties>& p = Properties();
    const int32_t recommended = RecommendedCard(selectedSkills_, p->currStageIndex);
    size_t i = 0;
    for (const auto& [cardId, skill] : selectedSkills_) {
        BattleRewardPart* part = PartAt(i);
        if (part == nullptr) break;
        part->Set(cardId, skill, SelectionHandler());
        part->SetRecommendSymbolVisible(recommended != 0 && cardId == recommended);
        const bool highlighted = !reset && part == highlightRewardPart_.get();
        part->SetHighlight(highlighted);
        if (highlighted && skill) SetKey(rewardDescText.get(), skill->describe);
        ++i;
    }
    if (selectionOnly) return;
    // Views beyond the cards drawn are hidden, not destroyed: after a draw of two with three views
    // made, the third waits for a later draw.
    for (size_t j = i; j < rewardSL_.size(); ++j) SetShown(rewardSL_[j].get(), false);
    if (TextLocalization* title = tileText.get()) {
        title->isDynamic = false;
        const std::string key = TitleKey(p->source);
        // Only this title takes an argument, the level, with 0 when the record has no LEVEL
        // callback.
        if (p->source == RewardSource::Normal)
            title->SetKeyAndParams(key, true, {LocalizationArg(p->LEVEL ? p->LEVEL() : 0)});
        else
            title->SetKeyAndParams(key, true, {});
    }
}

void BattleRewardPopBase::SelectedReward(BattleRewardPart* view, int32_t, battleviews::SkillPtr) {
    if (view == highlightRewardPart_.get()) return;
    // Set before the refresh, which compares each view with it to find the one to light up.
    highlightRewardPart_ = view;
    SetShown(sureRoot.get(), true);
    SetShown(unseletHintRoot.get(), false);
    RefreshReward(true, false);
}

// ---------------------------------------------------------------- pick one

void BattleRewardPop::AddListeners() {
    if (refreshBtn) {
        refreshBtn->onClick().RemoveAllListeners();
        refreshBtn->onClick().AddListener([this] { OnRefreshBtnClick(); });
    }
    // The refresh button waits for the opening animation: OnPropertiesSet hides it and this event
    // brings it up if it is allowed.
    InTransitionFinished().AddListener([this](Ombrel::UIFramework::IUIScreenController*) {
        OnWindowAnimationComplete();
    });
}

void BattleRewardPop::OnPropertiesSet() {
    const std::shared_ptr<BattleRewardProperties>& p = Properties();
    SetTitleImage(animTitleImage.get(), p->currWave, animStartSprite, animClearSprite);
    // Decided once per showing: the button needs battle data, a counter that has reached the
    // threshold and a stage other than kNoRefreshStageId.
    const Veltrane::Data::BattleData* data = p->battleData.get();
    canShowRefreshBtn = data != nullptr && data->showRefreshBtnCount >= GameConst::SHOW_REFRESH_BTN_COUNT &&
                        data->currStageId != kNoRefreshStageId;
    SetShown(sureRoot.get(), false);
    SetShown(refreshBtn.get(), false);
    SetShown(unseletHintRoot.get(), true);
    // A confirm armed in an earlier showing would hand over that showing's card, so it is disarmed
    // until a new pick.
    if (sureBtn) sureBtn->onClick().RemoveAllListeners();
    highlightRewardPart_ = nullptr;
    isRefreshed = false;
    // Three cards are drawn. The second argument is 0 for a first draw and 1 for the redraw after
    // a video.
    Draw(3, 0);
    RefreshReward(false, false);
    if (selectedSkills_.size() == 0) OnSureWithoutCard();
    SetAdLook(refreshBtn.get());
    AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::RefreshSkillReward));
}

// A deck with nothing left to draw still lets the battle go on: the confirm shows at once and takes no
// card.
void BattleRewardPop::OnSureWithoutCard() {
    SetShown(sureRoot.get(), true);
    SetShown(unseletHintRoot.get(), false);
    if (!sureBtn) return;
    sureBtn->onClick().RemoveAllListeners();
    sureBtn->onClick().AddListener([this] {
        sureBtn->onClick().RemoveAllListeners();
        const std::shared_ptr<BattleRewardProperties> p = Properties();
        // Card -1 with a null skill tells the receiver that nothing was taken.
        if (p->selectedReward) p->selectedReward(-1, nullptr);
    });
}

void BattleRewardPop::SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) {
    // The base marks the card; the confirm is then bound afresh to this card, so changing the pick
    // from one card to another leaves only the last one armed.
    BattleRewardPopBase::SelectedReward(view, cardId, skill);
    if (!sureBtn) return;
    sureBtn->onClick().RemoveAllListeners();
    sureBtn->onClick().AddListener([this, cardId, skill] {
        // The pick is handed over once: a second press while the panel goes would take the card again.
        sureBtn->onClick().RemoveAllListeners();
        const std::shared_ptr<BattleRewardProperties> p = Properties();
        if (p->selectedReward && !p->selectedReward(cardId, skill)) PlaySound(rewardSound);
    });
}

void BattleRewardPop::ShowRefreshBtn() { SetShown(refreshBtn.get(), canShowRefreshBtn && !isRefreshed); }

void BattleRewardPop::OnWindowAnimationComplete() { ShowRefreshBtn(); }

void BattleRewardPop::OnRefreshBtnClick() {
    if (!refreshBtn || isRefreshed) return;
    // Locked while the video runs, so one click asks for one video; the callback unlocks it
    // whether or not the video was watched.
    refreshBtn->SetInteractable(false);
    engine::Ptr<BattleRewardPop> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::RefreshSkillReward, [self](bool watched) {
        BattleRewardPop* me = self.get();
        if (me == nullptr) return;
        if (me->refreshBtn) me->refreshBtn->SetInteractable(true);
        if (watched) {
            me->isRefreshed = true;
            me->highlightRewardPart_ = nullptr;
            // The cards picked from are gone: the confirm waits for a pick of the new ones.
            SetShown(me->sureRoot.get(), false);
            SetShown(me->unseletHintRoot.get(), true);
            if (me->sureBtn) me->sureBtn->onClick().RemoveAllListeners();
            me->Draw(3, 1);
            me->RefreshReward(false, true);
            if (me->selectedSkills_.size() == 0) me->OnSureWithoutCard();
            if (Veltrane::Data::BattleData* data = me->Properties()->battleData.get())
                data->showRefreshBtnCount = 0;
        }
        // After a watched video isRefreshed hides the button, so a showing has one redraw; after
        // an unwatched one it stays for another try.
        me->ShowRefreshBtn();
    });
}

// ---------------------------------------------------------------- surprise

void BattleRewardSurpPop::AddListeners() {}

void BattleRewardSurpPop::OnPropertiesSet() {
    SetShown(wantAllBtn.get(), GameConst::IS_SHOW_WANT_ALL_BTN);
    SetAdLook(wantAllBtn.get());
    // The flag is raised when the video for all cards is asked for. If the properties are set
    // again before it is settled, the cards on show and the pick are kept, once, and not drawn
    // anew.
    if (isSkipPropertiesSet) {
        isSkipPropertiesSet = false;
    } else {
        SetShown(sureRoot.get(), false);
        SetShown(unseletHintRoot.get(), true);
        highlightRewardPart_ = nullptr;
        if (sureBtn) sureBtn->onClick().RemoveAllListeners();
        Draw(2, 0);
        RefreshReward(false, false);
    }
    if (wantAllBtn) {
        wantAllBtn->onClick().RemoveAllListeners();
        wantAllBtn->onClick().AddListener([this] { OnWantAllBtnClick(); });
    }
    if (selectedSkills_.size() == 0) {
        // Nothing to pick: the confirm goes on without a card.
        SetShown(sureRoot.get(), true);
        SetShown(unseletHintRoot.get(), false);
        if (sureBtn) {
            sureBtn->onClick().RemoveAllListeners();
            sureBtn->onClick().AddListener([this] {
                sureBtn->onClick().RemoveAllListeners();
                const std::shared_ptr<BattleRewardProperties> p = Properties();
                if (p->selectedReward) p->selectedReward(-1, nullptr);
            });
        }
    }
    AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::SurpAllBattleReward));
}

void BattleRewardSurpPop::SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) {
    BattleRewardPopBase::SelectedReward(view, cardId, skill);
    if (sureBtn) {
        sureBtn->onClick().RemoveAllListeners();
        sureBtn->onClick().AddListener([this, cardId, skill] {
            sureBtn->onClick().RemoveAllListeners();
            // A single pick ends the showing, so the next one must draw its own cards.
            isSkipPropertiesSet = false;
            const std::shared_ptr<BattleRewardProperties> p = Properties();
            if (p->selectedReward) p->selectedReward(cardId, skill);
            PlaySound(singleRewardSound);
        });
    }
    if (wantAllBtn) {
        wantAllBtn->onClick().RemoveAllListeners();
        wantAllBtn->onClick().AddListener([this] { OnWantAllBtnClick(); });
    }
}

void BattleRewardSurpPop::OnWantAllBtnClick() {
    if (!wantAllBtn) return;
    wantAllBtn->SetInteractable(false);
    isSkipPropertiesSet = true;
    engine::Ptr<BattleRewardSurpPop> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::SurpAllBattleReward, [self](bool watched) {
        BattleRewardSurpPop* me = self.get();
        if (me == nullptr) return;
        if (me->wantAllBtn) me->wantAllBtn->SetInteractable(true);
        // Without a full view nothing is given, and the raised flag stays so that a repeated
        // properties set keeps the cards.
        if (!watched) return;
        me->isSkipPropertiesSet = false;
        if (me->sureBtn) me->sureBtn->onClick().RemoveAllListeners();
        const std::shared_ptr<BattleRewardProperties> p = me->Properties();
        // A copy is handed over, so the receiver's dictionary does not change if this window draws
        // again meanwhile.
        const battleviews::SkillDic both = me->selectedSkills_;
        if (p->selectedMultiReward) p->selectedMultiReward(both, me->ScreenId());
        PlaySound(me->doubleRewardSound);
    });
}

// ---------------------------------------------------------------- multiple choice

void BattleMultiRewardView::AddListeners() {
    if (refreshBtn) {
        refreshBtn->onClick().RemoveAllListeners();
        refreshBtn->onClick().AddListener([this] { OnRefreshBtnClick(); });
    }
    if (sureBtn) {
        sureBtn->onClick().RemoveAllListeners();
        sureBtn->onClick().AddListener([this] { OnSureBtnClick(); });
    }
    InTransitionFinished().AddListener([this](Ombrel::UIFramework::IUIScreenController*) {
        OnWindowAnimationComplete();
    });
}

int32_t BattleMultiRewardView::NeededPicks() const {
    // A short deck lowers the target: with three to choose and two cards drawn, two picks are
    // enough, and with no cards none are needed.
    return std::min(chooseSkillCount, static_cast<int32_t>(cardSkillBinders_.size()));
}

void BattleMultiRewardView::OnPropertiesSet() {
    const std::shared_ptr<BattleRewardProperties>& p = Properties();
    SetTitleImage(animTitleImage.get(), p->currWave, animStartSprite, animClearSprite);
    isRefreshed = false;
    canShowRefreshBtn = true;
    SetShown(refreshBtn.get(), false);
    SetAdLook(refreshBtn.get());
    curChooseSkillDic_.clear();
    cardSkillBinders_.clear();
    Draw(totalSkillCount, 0);
    // The binders fix the order of the places on screen, which a refresh keeps while
    // selectedSkills_ is filled with new cards.
    for (const auto& [cardId, skill] : selectedSkills_) cardSkillBinders_.push_back({cardId, skill});
    if (TextLocalization* title = tileText.get()) {
        title->isDynamic = true;
        title->SetText(TextLocalization::FormatLocalization("ui_battle_multi_reward_select",
                                                            {LocalizationArg(chooseSkillCount)}));
    }
    RefreshCards(true);
    for (const auto& slot : chooseSkills)
        if (ChooseSkill* s = slot.get()) {
            s->cardId = 0;
            s->Skill = nullptr;
            ShowSlot(*s);
        }
    UpdateSureBtn();
    AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::RefreshSkillReward));
}

// With reset all views are destroyed and made anew; without it they are reused in place, as after
// a pick. Here the highlight follows the card id in curChooseSkillDic_, not the view, so it
// survives either way.
void BattleMultiRewardView::RefreshCards(bool reset) {
    if (reset) {
        for (const auto& part : rewardSL_)
            if (BattleRewardPart* view = part.get()) engine::Object::DestroyImmediate(view->gameObject());
        rewardSL_.clear();
    }
    for (size_t i = 0; i < cardSkillBinders_.size(); ++i) {
        BattleRewardPart* part = PartAt(i);
        if (part == nullptr) break;
        const CardSkillBinder& binder = cardSkillBinders_[i];
        part->Set(binder.cardId, binder.Skill, SelectionHandler());
        part->SetRecommendSymbolVisible(false);
        part->SetHighlight(curChooseSkillDic_.contains(binder.cardId));
    }
    for (size_t j = cardSkillBinders_.size(); j < rewardSL_.size(); ++j) SetShown(rewardSL_[j].get(), false);
}

void BattleMultiRewardView::SelectedReward(BattleRewardPart*, int32_t cardId, battleviews::SkillPtr skill) {
    if (curChooseSkillDic_.contains(cardId)) {
        // A click on a card already picked takes it back from the slot that holds it.
        for (const auto& slot : chooseSkills)
            if (ChooseSkill* s = slot.get(); s != nullptr && s->cardId == cardId) {
                Unpick(*s);
                break;
            }
    } else {
        for (const auto& slot : chooseSkills) {
            ChooseSkill* s = slot.get();
            // Id 0 marks an empty slot, and the first one is taken, so a gap left by an unpick
            // fills before later slots. When all slots are full the loop ends without a change.
            if (s == nullptr || s->cardId != 0) continue;
            s->cardId = cardId;
            s->Skill = skill;
            curChooseSkillDic_.Add(cardId, skill);
            RefreshCards(false);
            ShowSlot(*s);
            break;
        }
    }
    UpdateSureBtn();
}

void BattleMultiRewardView::ShowSlot(ChooseSkill& slot) {
    const bool filled = slot.cardId != 0 && slot.Skill;
    SetShown(slot.unknownBg.get(), !filled);
    SetShown(slot.icon.get(), filled);
    SetShown(slot.name.get(), filled);
    SetShown(slot.button.get(), filled);
    if (filled) {
        ShowSkillIcon(slot.icon.get(), slot.Skill);
        SetKey(slot.name.get(), slot.Skill->name);
    }
    if (engine::Button* button = slot.button.get()) {
        button->onClick().RemoveAllListeners();
        if (filled) {
            // The slot's address is captured, so the button takes back whatever the slot holds
            // when clicked. This needs the ChooseSkill component to live as long as its button's
            // listener.
            ChooseSkill* at = &slot;
            button->onClick().AddListener([this, at] { Unpick(*at); UpdateSureBtn(); });
        }
    }
}

void BattleMultiRewardView::Unpick(ChooseSkill& slot) {
    // The id is the key to erase, so it goes from the dictionary before the slot is zeroed; the
    // refresh comes last and finds the card no longer picked.
    curChooseSkillDic_.erase(slot.cardId);
    slot.cardId = 0;
    slot.Skill = nullptr;
    ShowSlot(slot);
    RefreshCards(false);
}

void BattleMultiRewardView::UpdateSureBtn() {
    engine::Button* button = sureBtn.get();
    if (button == nullptr) return;
    // Exactly the needed number of picks unlocks the confirm. Ready takes the grey material off
    // again by setting none.
    const bool ready = static_cast<int32_t>(curChooseSkillDic_.size()) == NeededPicks();
    button->SetInteractable(ready);
    if (engine::Graphic* graphic = button->targetGraphic()) graphic->SetMaterial(ready ? nullptr : grayMat);
}

void BattleMultiRewardView::OnSureBtnClick() {
    if (static_cast<int32_t>(curChooseSkillDic_.size()) != NeededPicks()) return;
    const std::shared_ptr<BattleRewardProperties> p = Properties();
    // Copied because the next lines empty the dictionary before the callback gets the picks.
    const battleviews::SkillDic picks = curChooseSkillDic_;
    // Handed over once: the panel takes no other pick until it opens again.
    curChooseSkillDic_.clear();
    cardSkillBinders_.clear();
    if (p->selectedMultiReward) p->selectedMultiReward(picks, ScreenId());
}

void BattleMultiRewardView::ShowRefreshBtn() { SetShown(refreshBtn.get(), canShowRefreshBtn && !isRefreshed); }

void BattleMultiRewardView::OnWindowAnimationComplete() { ShowRefreshBtn(); }

void BattleMultiRewardView::OnRefreshBtnClick() {
    if (!refreshBtn || isRefreshed) return;
    refreshBtn->SetInteractable(false);
    engine::Ptr<BattleMultiRewardView> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::RefreshSkillReward, [self](bool watched) {
        BattleMultiRewardView* me = self.get();
        if (me == nullptr) return;
        if (me->refreshBtn) me->refreshBtn->SetInteractable(true);
        if (watched) {
            me->isRefreshed = true;
            const std::shared_ptr<BattleRewardProperties>& p = me->Properties();
            std::vector<int32_t> picked;
            for (const auto& [cardId, skill] : me->curChooseSkillDic_) picked.push_back(cardId);
            me->selectedSkills_.clear();
            // The new draw asks only for the places not picked, and passes the picked ids as
            // excludes so that they are not drawn again.
            if (p->selectBattleSkillsByExcludes)
                p->selectBattleSkillsByExcludes(me->totalSkillCount - static_cast<int32_t>(picked.size()), 1,
                                                picked, me->selectedSkills_);
            // The picked cards keep their places; every other place takes the next new card, and a place
            // no new card is left for goes.
            auto next = me->selectedSkills_.begin();
            std::vector<CardSkillBinder> binders;
            // With places A, B, C, D, a pick of B and new cards X and Y, the result is X, B, Y: X
            // takes A's place, Y takes C's, and D's goes.
            for (const CardSkillBinder& binder : me->cardSkillBinders_) {
                if (me->curChooseSkillDic_.contains(binder.cardId)) {
                    binders.push_back(binder);
                } else if (next != me->selectedSkills_.end()) {
                    binders.push_back({next->first, next->second});
                    ++next;
                }
            }
            me->cardSkillBinders_ = std::move(binders);
            // The slots need no redraw, as the picks have not changed; the confirm is checked
            // again because fewer places can lower NeededPicks.
            me->RefreshCards(true);
            me->UpdateSureBtn();
            if (Veltrane::Data::BattleData* data = p->battleData.get()) data->showRefreshBtnCount = 0;
        }
        me->ShowRefreshBtn();
    });
}

// ---------------------------------------------------------------- double

void BattleRewardMorePop::AddListeners() {
    if (continueBtn) {
        continueBtn->onClick().RemoveAllListeners();
        continueBtn->onClick().AddListener([this] { OnContinueBtnClick(); });
    }
    if (doubleBtn) {
        doubleBtn->onClick().RemoveAllListeners();
        doubleBtn->onClick().AddListener([this] { OnDoubleBtnClick(); });
    }
}

void BattleRewardMorePop::OnPropertiesSet() {
    const std::shared_ptr<BattleRewardMoreProperties>& p = Properties();
    // A negative card id means there is nothing to double, and then the double button is hidden.
    SetShown(doubleBtn.get(), p->doubleCardId >= 0);
    if (doubleBtn) doubleBtn->SetInteractable(true);
    if (p->DoubleSkill) {
        SetKey(skillName.get(), p->DoubleSkill->name);
        SetKey(skillDec.get(), p->DoubleSkill->describe);
        ShowSkillIcon(skillIcon.get(), p->DoubleSkill);
    }
    AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::DoubleBattleReward));
    SetAdLook(doubleBtn.get());
}

void BattleRewardMorePop::OnContinueBtnClick() {
    const std::shared_ptr<BattleRewardMoreProperties> p = Properties();
    if (p->SkipDoubleReward) p->SkipDoubleReward();
}

void BattleRewardMorePop::OnDoubleBtnClick() {
    if (!doubleBtn) return;
    doubleBtn->SetInteractable(false);
    engine::Ptr<BattleRewardMorePop> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::DoubleBattleReward, [self](bool watched) {
        BattleRewardMorePop* me = self.get();
        if (me == nullptr) return;
        if (me->doubleBtn) me->doubleBtn->SetInteractable(true);
        // An unwatched video only unlocks the button, and the player can try again or continue.
        if (!watched) return;
        PlaySoundByName(me->rewardSound);
        const std::shared_ptr<BattleRewardMoreProperties> p = me->Properties();
        if (p->doubleReward) p->doubleReward(p->doubleCardId, p->DoubleSkill);
    });
}

// ---------------------------------------------------------------- list cell

void BattleRewardListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    // Null unless the record is exactly a SkillPtr, so a cell committed with another type of
    // record keeps its former look.
    const auto* skill = std::any_cast<battleviews::SkillPtr>(&item->CustomObject());
    if (skill == nullptr || !*skill) return;
    if (engine::Text* name = m_NameText.get()) name->SetText(TextLocalization::GetLocalization((*skill)->name));
    ShowSkillIcon(m_IconImage.get(), *skill);
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRewardPart)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRewardPop)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRewardSurpPop)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::ChooseSkill)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleMultiRewardView)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRewardMorePop)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRewardListItemView)
