#include "app/standins/StubScreens.h"

#include <algorithm>
#include <memory>

#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace Ombrel::UIFramework {

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

void detail::BindClick(engine::Button* button, const Listener& listener) {
    if (button == nullptr) return;
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

void BattleRewardPickStub::AddListeners() {
    detail::BindClick(sureBtn.get(), Listener::Bind<&BattleRewardPickStub::OnSureBtnClick>(this));
}

void BattleRewardPickStub::OnPropertiesSet() {
    StubPanel::OnPropertiesSet();
    cards_.clear();
    picked_.clear();
    const std::shared_ptr<BattleRewardProperties>& p = Properties();
    battleviews::SkillDic offers;
    if (p->selectBattleSkills) p->selectBattleSkills(CardCount(), 0, offers);
    for (const auto& [cardId, skill] : offers) cards_.emplace_back(cardId, skill);
    ShowCards();
}

void BattleRewardPickStub::ShowCards() {
    if (!rewardPartPrefab || !rewardPartsCont) {
        if (!cards_.empty())
            engine::Debug::LogError(ScreenId() + ": no card template to show the cards with");
        return;
    }
    while (cardViews_.size() < cards_.size()) {
        engine::GameObject* view = engine::Instantiate(rewardPartPrefab.get(), rewardPartsCont.get());
        const size_t index = cardViews_.size();
        if (auto* button = view->GetComponent<engine::Button>())
            button->onClick().AddListener([this, index] { OnCardClick(index); });
        cardViews_.emplace_back(view);
    }
    for (size_t i = 0; i < cardViews_.size(); ++i)
        if (engine::GameObject* view = cardViews_[i].get()) view->SetActive(i < cards_.size());
}

void BattleRewardPickStub::OnCardClick(size_t index) {
    if (index >= cards_.size()) return;
    if (PickCount() <= 1) {
        picked_.assign(1, index);
        return;
    }
    const auto at = std::find(picked_.begin(), picked_.end(), index);
    if (at != picked_.end())
        picked_.erase(at);
    else if (static_cast<int32_t>(picked_.size()) < PickCount())
        picked_.push_back(index);
}

void BattleRewardPickStub::OnSureBtnClick() {
    const std::shared_ptr<BattleRewardProperties> p = Properties();
    if (PickCount() <= 1) {
        if (!p->selectedReward) return;
        if (!picked_.empty()) {
            const Card card = cards_[picked_.front()];
            p->selectedReward(card.first, card.second);
        } else if (cards_.empty()) {
            p->selectedReward(-1, nullptr);
        }
        return;
    }
    if (!p->selectedMultiReward) return;
    // A short draw cannot fill every pick: then the cards drawn are all there is to take.
    const size_t needed = std::min(static_cast<size_t>(PickCount()), cards_.size());
    if (picked_.size() != needed) return;
    battleviews::SkillDic picks;
    for (const size_t index : picked_) picks.Add(cards_[index].first, cards_[index].second);
    p->selectedMultiReward(picks, ScreenId());
}

void BattleRewardDoubleViewStub::AddListeners() {
    detail::BindClick(continueBtn.get(),
                      Listener::Bind<&BattleRewardDoubleViewStub::OnContinueBtnClick>(this));
}

void BattleRewardDoubleViewStub::OnContinueBtnClick() {
    const std::shared_ptr<BattleRewardMoreProperties> p = Properties();
    if (p->SkipDoubleReward) p->SkipDoubleReward();
}

void BattleRevivalViewStub::OnPropertiesSet() {
    StubWindow<BattleRevivalProperties>::OnPropertiesSet();
    countdown = kCountdownSec;
}

void BattleRevivalViewStub::Update() {
    if (countdown < 0.0f) return;
    countdown -= engine::Time::unscaledDeltaTime();
    if (countdown >= 0.0f) return;
    const std::shared_ptr<BattleRevivalProperties> p = Properties();
    if (!p) return;
    // The record may go with the close: its answers are taken first.
    const bool extra = p->flag != 0;
    const float hpPct = p->revivalHpPct;
    const auto revive = p->FreeRevivalPlayer;
    const auto giveUp = p->ShowGameOverView;
    this->UI_Close();
    if (extra) {
        if (revive) revive(hpPct);
    } else if (giveUp) {
        giveUp();
    }
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleRevivalViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleRewardPopStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleRewardSurpPopStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleRewardDoubleViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::FighterViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::TalentViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::EquipComposeViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemGroupViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemDetailViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemMergeViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleRewardViewStub)
