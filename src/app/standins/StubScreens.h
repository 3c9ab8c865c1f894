#pragma once

// Stand-ins for the game's screens whose own controllers are not built yet; each goes when its screen
// lands. Each takes the properties record its real screen takes (so the frame refuses a wrong one alike),
// counts its openings, closes on its close button and, where the hub's flow goes through it, wires the
// buttons the real screen has to the bound actions. Their templates lie under "UIPrefabs/Views/" + screen
// id and name the buttons as the real screens do. The screens that replace them:
//   stage and battle: BattleRevivalViewStub
//     the revival offer; BattleRewardPopStub,
//     BattleRewardSurpPopStub, BattleRewardViewStub (the multi-card pick) and BattleRewardDoubleViewStub
//     the skill-card reward pops;
//   hangar: FighterViewStub the hangar window;
//     EquipComposeViewStub the equipment compose window; TalentViewStub the talent window;
//     GemGroupViewStub, GemDetailViewStub and GemMergeViewStub the gem group, gem detail and gem merge
//     windows;
//   shop, rewards and system:

#include <boost/describe/class.hpp>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ToolAccess.h"

namespace Ombrel::UIFramework {

namespace detail {
// Adds the listener once, also when the template's button is bound again.
void BindClick(engine::Button* button, const engine::Button::ButtonClickedEvent::Listener& listener);
}  // namespace detail

// A stand-in window: its record, an opening count and a close button.
template <class TProps>
class StubWindow : public AWindowControllerT<TProps> {
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    int32_t openings = 0;

    void OnCloseBtnClick() { this->UI_Close(); }

protected:
    void AddListeners() override {
        detail::BindClick(
            m_CloseBtn.get(),
            engine::Button::ButtonClickedEvent::Listener::Bind<&StubWindow::OnCloseBtnClick>(this));
    }
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubWindow, (AWindowControllerT<TProps>), (m_CloseBtn, openings), (), ())
};

// A stand-in panel: its record and an opening count.
template <class TProps>
class StubPanel : public APanelControllerT<TProps> {
public:
    int32_t openings = 0;

protected:
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubPanel, (APanelControllerT<TProps>), (openings), (), ())
};

#define ARCLANE_STUB_SCREEN(Name, Base, Props)                \
    class Name : public Base<Props> {                         \
        ENGINE_COMPONENT_DECLARED(Name)                       \
        BOOST_DESCRIBE_CLASS(Name, (Base<Props>), (), (), ()) \
    };

ARCLANE_STUB_SCREEN(FighterViewStub, StubWindow, FighterViewProperties)
ARCLANE_STUB_SCREEN(TalentViewStub, StubWindow, TalentProperties)
ARCLANE_STUB_SCREEN(EquipComposeViewStub, StubWindow, EquipComposeProperties)
ARCLANE_STUB_SCREEN(GemGroupViewStub, StubWindow, GemGroupProperties)
ARCLANE_STUB_SCREEN(GemDetailViewStub, StubWindow, GemDetailProperties)
ARCLANE_STUB_SCREEN(GemMergeViewStub, StubWindow, GemMergeProperties)

#undef ARCLANE_STUB_SCREEN

// The revival offer: its countdown resolves the offer by itself, as the real window's does, so a battle
// no one answers still ends: an extra revival is taken, an ordinary offer is declined and the stage lost.
class BattleRevivalViewStub : public StubWindow<BattleRevivalProperties> {
    ENGINE_COMPONENT_DECLARED(BattleRevivalViewStub)
public:
    static constexpr float kCountdownSec = 5.0f;
    // Unscaled seconds left; below 0 when no offer is waiting.
    float countdown = -1.0f;

protected:
    void OnPropertiesSet() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(BattleRevivalViewStub, (StubWindow<BattleRevivalProperties>), (countdown), (), ())
};

// A skill-card panel that offers cards to pick from. Each opening draws its cards (selectBattleSkills)
// and shows each on a "BattleRewardPrefab(Clone)" button made from its card template (the made buttons are
// kept for later openings). A panel that takes one card: a card's press picks it, "SureBtn" hands the pick
// to the stage (selectedReward). A panel that takes several: a card's press picks it while picks are left
// and unpicks it when picked; "SureBtn" hands the picks over together (selectedMultiReward) once all are
// taken, or every card when fewer were drawn. The stage hides the panel. Before the picks "SureBtn" does
// nothing, except when there was no card to draw: then it takes none, so that the battle goes on.
class BattleRewardPickStub : public StubPanel<BattleRewardProperties> {
public:
    using Card = std::pair<int32_t, battleviews::SkillPtr>;

    engine::Ptr<engine::GameObject> rewardPartPrefab;  // kept inactive
    engine::Ptr<engine::Transform> rewardPartsCont;
    engine::Ptr<engine::Button> sureBtn;

    void OnCardClick(size_t index);
    void OnSureBtnClick();
    // The cards on offer in the order shown, and the places of the picked ones in the order picked.
    const std::vector<Card>& cards() const { return cards_; }
    const std::vector<size_t>& pickedIndices() const { return picked_; }
    // The place of the first pick (-1: none yet).
    int32_t pickedIndex() const { return picked_.empty() ? -1 : static_cast<int32_t>(picked_.front()); }

protected:
    // How many cards an opening draws, and how many of them the panel takes.
    virtual int32_t CardCount() const = 0;
    virtual int32_t PickCount() const { return 1; }
    void AddListeners() override;
    void OnPropertiesSet() override;

private:
    void ShowCards();

    std::vector<Card> cards_;
    std::vector<engine::Ptr<engine::GameObject>> cardViews_;
    std::vector<size_t> picked_;

    BOOST_DESCRIBE_CLASS(BattleRewardPickStub, (StubPanel<BattleRewardProperties>),
                         (rewardPartPrefab, rewardPartsCont, sureBtn), (), ())
};

// The level-up, drop and battle-start choice: one of three cards. Tools find it by its type.
class BattleRewardPopStub : public BattleRewardPickStub, public IBattleRewardPop {
    ENGINE_COMPONENT_DECLARED(BattleRewardPopStub)

protected:
    int32_t CardCount() const override { return 3; }

    BOOST_DESCRIBE_CLASS(BattleRewardPopStub, (BattleRewardPickStub), (), (), ())
};

// The surprise wave's choice: one of two cards.
class BattleRewardSurpPopStub : public BattleRewardPickStub {
    ENGINE_COMPONENT_DECLARED(BattleRewardSurpPopStub)

protected:
    int32_t CardCount() const override { return 2; }

    BOOST_DESCRIBE_CLASS(BattleRewardSurpPopStub, (BattleRewardPickStub), (), (), ())
};

// The surprise-plus and multi-pick start choice: three of six cards, taken together. Tools find it by its
// type, as the pick-one panel.
class BattleRewardViewStub : public BattleRewardPickStub, public IBattleRewardPop {
    ENGINE_COMPONENT_DECLARED(BattleRewardViewStub)

protected:
    int32_t CardCount() const override { return 6; }
    int32_t PickCount() const override { return 3; }

    BOOST_DESCRIBE_CLASS(BattleRewardViewStub, (BattleRewardPickStub), (), (), ())
};

// The doubled-card offer: "ContinueBtn" declines it (the doubling itself needs a rewarded video), and the
// stage hides the panel.
class BattleRewardDoubleViewStub : public StubPanel<BattleRewardMoreProperties> {
    ENGINE_COMPONENT_DECLARED(BattleRewardDoubleViewStub)
public:
    engine::Ptr<engine::Button> continueBtn;

    void OnContinueBtnClick();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(BattleRewardDoubleViewStub, (StubPanel<BattleRewardMoreProperties>), (continueBtn),
                         (), ())
};

}  // namespace Ombrel::UIFramework
