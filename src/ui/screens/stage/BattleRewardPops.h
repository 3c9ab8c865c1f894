#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/list/UIListItemViewBase.h"

namespace Veltrane::UI {

// One skill card on a reward panel: name, description and icon of the skill, and the button that picks it.
class BattleRewardPart : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleRewardPart)
public:
    using Selected = std::function<void(BattleRewardPart*, int32_t, battleviews::SkillPtr)>;

    engine::Ptr<engine::Image> rewardIcon;
    engine::Ptr<TextLocalization> rewardName;
    engine::Ptr<TextLocalization> rewardDec;
    engine::Ptr<engine::Button> rewardBtn;
    std::vector<engine::Ptr<engine::GameObject>> highlightObj;
    engine::Vector3 highlightScale{1.1f, 1.1f, 1.0f};
    engine::Color highlightNameColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Ptr<engine::GameObject> recommendSymbol;
    // The name's colour as the template has it; the panel takes it when it makes the card.
    engine::Color defNameColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Set(int32_t id, battleviews::SkillPtr skill, Selected callback);
    void SetHighlight(bool on);
    void SetRecommendSymbolVisible(bool on);

    bool isHighlight() const { return isHighlight_; }
    int32_t cardId() const { return cardId_; }
    const battleviews::SkillPtr& reward() const { return reward_; }

private:
    void OnRewardBtnClick();

    bool isHighlight_ = false;
    int32_t cardId_ = 0;
    battleviews::SkillPtr reward_;
    Selected selectedCallback_;

    BOOST_DESCRIBE_CLASS(BattleRewardPart, (engine::MonoBehaviour),
                         (rewardIcon, rewardName, rewardDec, rewardBtn, highlightObj, highlightScale,
                          highlightNameColor, recommendSymbol, defNameColor),
                         (), ())
};

// What the card panels share: the cards made from the card template on demand and kept across
// openings, the highlighted pick with its description, the title by the offer's source and the mark on
// the recommended card of the first stages.
class BattleRewardPopBase : public Ombrel::UIFramework::APanelControllerT<BattleRewardProperties> {
public:
    engine::Ptr<engine::GameObject> rewardPartPrefab;  // kept inactive in the panel
    engine::Ptr<engine::Transform> rewardPartsCont;
    engine::Ptr<TextLocalization> tileText;
    engine::Ptr<engine::GameObject> unseletHintRoot;
    engine::Ptr<engine::GameObject> sureRoot;
    engine::Ptr<TextLocalization> rewardDescText;

    // The title's language key for an offer's source.
    static std::string TitleKey(RewardSource source);
    // The card carrying the recommendation mark: in the first three stages the one of the largest positive
    // weight (the first of equal ones); otherwise none (0).
    static int32_t RecommendedCard(const battleviews::SkillDic& skills, int32_t stageIndex);

    // The card views made so far, in offer order (the ones past the offer are inactive).
    const std::vector<engine::Ptr<BattleRewardPart>>& rewardSL() const { return rewardSL_; }
    const battleviews::SkillDic& selectedSkills() const { return selectedSkills_; }
    BattleRewardPart* highlightRewardPart() const { return highlightRewardPart_.get(); }

protected:
    void RefreshReward(bool selectionOnly, bool reset);
    virtual void SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill);
    // A card view for place i, made from the template when the list is shorter.
    BattleRewardPart* PartAt(size_t i);
    BattleRewardPart::Selected SelectionHandler();
    // The cards drawn afresh into the offer.
    void Draw(int32_t count, int32_t reselect);
    // Plays a sound of the panel by its name; nothing for none.
    static void PlaySound(const std::string& name);

    std::vector<engine::Ptr<BattleRewardPart>> rewardSL_;
    engine::Ptr<BattleRewardPart> highlightRewardPart_;
    battleviews::SkillDic selectedSkills_;

    BOOST_DESCRIBE_CLASS(BattleRewardPopBase, (Ombrel::UIFramework::APanelControllerT<BattleRewardProperties>),
                         (rewardPartPrefab, rewardPartsCont, tileText, unseletHintRoot, sureRoot, rewardDescText),
                         (), ())
};

// The level-up, drop and battle-start choice: one of three cards, with one refresh of the three by
// rewarded video from the battle's third skill panel on. Tools find it by its type.
class BattleRewardPop : public BattleRewardPopBase, public Ombrel::UIFramework::IBattleRewardPop {
    ENGINE_COMPONENT_DECLARED(BattleRewardPop)
public:
    // The stage whose panels never offer the refresh.
    static constexpr int32_t kNoRefreshStageId = 10001;

    engine::Ptr<engine::Button> refreshBtn;
    engine::Ptr<engine::Button> sureBtn;
    engine::Ptr<engine::Image> animTitleImage;
    std::shared_ptr<engine::Sprite> animClearSprite;
    std::shared_ptr<engine::Sprite> animStartSprite;
    std::string rewardSound;

    bool isRefreshed = false;
    bool canShowRefreshBtn = false;

    void OnRefreshBtnClick();
    // The end of the opening animation: the refresh is offered from here on.
    void OnWindowAnimationComplete();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) override;

private:
    void OnSureWithoutCard();
    void ShowRefreshBtn();

    BOOST_DESCRIBE_CLASS(BattleRewardPop, (BattleRewardPopBase),
                         (refreshBtn, sureBtn, animTitleImage, animClearSprite, animStartSprite, rewardSound), (),
                         ())
};

// The surprise wave's choice: one of two cards, or both by rewarded video.
class BattleRewardSurpPop : public BattleRewardPopBase {
    ENGINE_COMPONENT_DECLARED(BattleRewardSurpPop)
public:
    engine::Ptr<engine::Button> wantAllBtn;
    engine::Ptr<engine::Button> sureBtn;
    std::string doubleRewardSound;
    std::string singleRewardSound;

    // The cards on show stay when the panel is shown again while its video runs.
    bool isSkipPropertiesSet = false;

    void OnWantAllBtnClick();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) override;

    BOOST_DESCRIBE_CLASS(BattleRewardSurpPop, (BattleRewardPopBase),
                         (wantAllBtn, sureBtn, doubleRewardSound, singleRewardSound), (), ())
};

// One of the multiple choice's places for a picked card.
class ChooseSkill : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ChooseSkill)
public:
    int32_t id = 0;
    engine::Ptr<engine::GameObject> root;
    engine::Ptr<engine::GameObject> unknownBg;
    engine::Ptr<engine::Button> button;
    engine::Ptr<engine::Image> icon;
    engine::Ptr<TextLocalization> name;

    int32_t cardId = 0;  // 0: empty
    battleviews::SkillPtr Skill;

    BOOST_DESCRIBE_CLASS(ChooseSkill, (engine::MonoBehaviour), (id, root, unknownBg, button, icon, name), (), ())
};

// The multiple choice: three of six cards into three places, with one refresh of the cards not picked by
// rewarded video. Tools find it by its type as they find the pick-one panel: a card then the confirm,
// again, until the places are full and the confirm takes them.
class BattleMultiRewardView : public BattleRewardPopBase, public Ombrel::UIFramework::IBattleRewardPop {
    ENGINE_COMPONENT_DECLARED(BattleMultiRewardView)
public:
    struct CardSkillBinder {
        int32_t cardId = 0;
        battleviews::SkillPtr Skill;
    };

    engine::Ptr<engine::Button> refreshBtn;
    engine::Ptr<engine::Button> sureBtn;
    engine::Ptr<engine::Image> animTitleImage;
    std::shared_ptr<engine::Sprite> animClearSprite;
    std::shared_ptr<engine::Sprite> animStartSprite;
    std::vector<engine::Ptr<ChooseSkill>> chooseSkills;
    std::shared_ptr<engine::Material> grayMat;

    bool isRefreshed = false;
    bool canShowRefreshBtn = true;
    int32_t totalSkillCount = 6;
    int32_t chooseSkillCount = 3;

    void OnRefreshBtnClick();
    void OnSureBtnClick();
    void OnWindowAnimationComplete();

    const battleviews::SkillDic& curChooseSkillDic() const { return curChooseSkillDic_; }
    const std::vector<CardSkillBinder>& cardSkillBinders() const { return cardSkillBinders_; }
    // The picks the confirm waits for: the pick count, or every card offered when fewer were drawn.
    int32_t NeededPicks() const;

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void SelectedReward(BattleRewardPart* view, int32_t cardId, battleviews::SkillPtr skill) override;

private:
    void RefreshCards(bool reset);
    void ShowSlot(ChooseSkill& slot);
    void Unpick(ChooseSkill& slot);
    void UpdateSureBtn();
    void ShowRefreshBtn();

    battleviews::SkillDic curChooseSkillDic_;
    std::vector<CardSkillBinder> cardSkillBinders_;

    BOOST_DESCRIBE_CLASS(BattleMultiRewardView, (BattleRewardPopBase),
                         (refreshBtn, sureBtn, animTitleImage, animClearSprite, animStartSprite, chooseSkills,
                          grayMat, totalSkillCount, chooseSkillCount),
                         (), ())
};

// After a pick: a second card of the picked skill's kind by rewarded video, or go on without it.
class BattleRewardMorePop : public Ombrel::UIFramework::APanelControllerT<BattleRewardMoreProperties> {
    ENGINE_COMPONENT_DECLARED(BattleRewardMorePop)
public:
    engine::Ptr<engine::Image> skillIcon;
    engine::Ptr<TextLocalization> skillName;
    engine::Ptr<TextLocalization> skillDec;
    engine::Ptr<engine::Button> continueBtn;
    engine::Ptr<engine::Button> doubleBtn;
    std::string rewardSound;

    void OnContinueBtnClick();
    void OnDoubleBtnClick();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(BattleRewardMorePop, (Ombrel::UIFramework::APanelControllerT<BattleRewardMoreProperties>),
                         (skillIcon, skillName, skillDec, continueBtn, doubleBtn, rewardSound), (), ())
};

// A list cell showing one skill card by name and icon (the lists of the skills taken).
class BattleRewardListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(BattleRewardListItemView)
public:
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_NameText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(BattleRewardListItemView, (Kestrum::UI::UIListItemViewBase), (m_IconImage, m_NameText),
                         (), ())
};

// The battle-reward atlas sprite of a skill on the image, at its native size; nothing without one.
void ShowSkillIcon(engine::Image* image, const battleviews::SkillPtr& skill);

}  // namespace Veltrane::UI
