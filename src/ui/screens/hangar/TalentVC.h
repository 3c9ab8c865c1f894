#pragma once

// The talent window of the navigation bar: the talent skills with their levels, the number of upgrades
// done and one upgrade button. An upgrade is one talent step; it costs stars, needs a player level and
// raises one skill the talent model draws. A roulette runs over the upgradeable skills before the request
// goes out and stops on the drawn one; the answer opens the result panel. The window also carries the
// tutorial's talent step. Its list entries are drawn by SkillListItemView.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/TalentConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"

class TalentVC : public Ombrel::UIFramework::AWindowControllerT<TalentProperties> {
    ENGINE_COMPONENT_DECLARED(TalentVC)
public:
    using SkillDataPtr = std::shared_ptr<TalentSkillData>;

    // Seconds the roulette spends on each skill it passes.
    static constexpr float kRouletteStepSec = 0.3f;

    // -- editor-set --
    engine::Ptr<Kestrum::UI::UIListView> m_SkillListView;
    engine::Ptr<engine::Text> m_SkillPointText;
    engine::Ptr<engine::Button> m_UpdButton;
    engine::Ptr<engine::Text> m_LvNotEnoughText;
    engine::Ptr<engine::Text> m_CostStarText;
    engine::AnimationCurve m_updAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ptr<engine::GameObject> m_guideArrow;
    std::shared_ptr<engine::Material> m_BtnGrayMaterial;
    engine::Ptr<engine::Button> m_Blocker;
    engine::Ptr<engine::GameObject> skillTips;
    engine::Ptr<engine::Text> skillTipsNameText;
    engine::Ptr<engine::Text> skillTipsAttrvText;
    engine::Ptr<engine::Text> skillTipsDescText;

    // -- run-time state, for tests and tools --
    float updAnimValue = 0.0f;
    bool updAnimating = false;
    std::vector<int32_t> animCompleted;
    bool shouldShowSpecialGuide = false;
    // The roulette's order of the last upgrade, the drawn skill last.
    std::vector<int32_t> rouletteIds;

    void SetSkillPointDisplay();
    void ResetSkillPointList();
    void CheckGuide();
    TalentConfig::DefPtr GetDefTemplate();
    TalentConfig::SkillPtr GetSkillTemplate(int32_t skillID);
    Kestrum::UI::ListItemPtr GetListItemData(int32_t skillID);
    void SetListItemViewHighlight(const Kestrum::UI::ListItemPtr& itemData, bool highlight);
    void DisableAllHighlight();
    void OnTalentDataChanged(int32_t skillId);
    void OnItemDataChanged(int32_t changeFlag);
    void OnTalentSkillUpgraded(int32_t skillId);
    void OnSkillListItemClick(const Kestrum::UI::ListItemPtr& item);
    void OnBlockerClick();
    void OnUpdButtonClick();
    void ShowSpecialGuideArrow();
    static std::string GetAddValueStr(const TalentSkillTemplate& skill, float pointVal);

protected:
    void OnPropertiesSet() override;
    void OnEnable() override;
    void WhileHiding() override;
    void RemoveListeners() override;

private:
    void ListenProxy(bool on);
    void OnRouletteUpdate();
    void OnRouletteComplete(int32_t updID, int32_t costStars);
    bool CanAfford(const TalentConfig::DefPtr& def);

    engine::TweenerPtr roulette_;

    BOOST_DESCRIBE_CLASS(TalentVC, (Ombrel::UIFramework::AWindowControllerT<TalentProperties>),
                         (m_SkillListView, m_SkillPointText, m_UpdButton, m_LvNotEnoughText, m_CostStarText,
                          m_updAnimCurve, m_guideArrow, m_BtnGrayMaterial, m_Blocker, skillTips,
                          skillTipsNameText, skillTipsAttrvText, skillTipsDescText),
                         (), ())
};

// One talent skill of the list: name, background and icon by its star rating, its level ("MAX" at the
// top) and the roulette's highlight box.
class SkillListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(SkillListItemView)
public:
    static constexpr const char* LEVEL_MAX = "MAX";

    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Image> m_BgImage;
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Image> m_BoxImage;

    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;
    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void SetLevelDisplay();
    static std::string GetTalentSkillBg(int32_t rate);
    static std::string GetTalentSkillLockImg(int32_t rate);

    std::shared_ptr<TalentSkillData> skillData() const { return data_; }

private:
    std::shared_ptr<TalentSkillData> data_;

    BOOST_DESCRIBE_CLASS(SkillListItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_NameText, m_BgImage, m_IconImage, m_LevelText, m_BoxImage), (), ())
};
