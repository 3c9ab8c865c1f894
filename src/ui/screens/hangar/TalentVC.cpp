/*
 * Runs the talent window: the skill list, the tips, the upgrade button with its roulette, and the
 * tutorial hints. A press picks the skill first, then a tween moves a highlight through the
 * upgradeable skills and ends on the picked one, and only then is the upgrade requested. The
 * model's change event brings the new level back, refreshes the entries and opens the result
 * panel, whose closing may show the guide arrow. Window and entry views share one data object per
 * skill: the window changes it and then notifies, and the view redraws from it.
 */
#include "ui/screens/hangar/TalentVC.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "foundation/GameContext.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/TalentUpgradeVC.h"

ENGINE_COMPONENT_DEFINE(TalentVC)
ENGINE_COMPONENT_DEFINE(SkillListItemView)

namespace {

using Kestrum::UI::ListItemPtr;

using screenobjects::Model;

using screenobjects::SetShown;
bool Shown(const engine::Ptr<engine::GameObject>& p) { return p && p->activeSelf(); }

// Gives null for a null item and for one that carries another type, so callers need a single
// check. The returned pointer shares the entry's data, so changes made through it are seen by the
// view.
TalentVC::SkillDataPtr SkillDataOf(const ListItemPtr& item) {
    if (!item) return nullptr;
    if (const auto* data = std::any_cast<TalentVC::SkillDataPtr>(&item->CustomObject())) return *data;
    return nullptr;
}

void ShowGuideAt(engine::Component* target) {
    auto guide = GameContext::TryRetrieve<IGuideManager>();
    if (guide && target != nullptr) guide->ShowGuide().Invoke(target->transform()->position(), engine::Vector3::zero());
}
void HideGuide() {
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

std::shared_ptr<TalentConfig> Config() { return Model<TalentConfig>(); }

}  // namespace

// ---- opening ----

void TalentVC::OnPropertiesSet() {
    SetShown(skillTips, false);
    // ResetSkillPointList draws this again, but it returns early without a list view; this call
    // covers that case.
    SetSkillPointDisplay();
    ResetSkillPointList();
    ListenProxy(true);
    if (Kestrum::UI::UIListView* list = m_SkillListView.get()) {
        // The window can be opened repeatedly, so the listener is removed before it is added; a
        // click is then handled once.
        list->onItemPointerClick.RemoveListener<&TalentVC::OnSkillListItemClick>(this);
        list->onItemPointerClick.AddListener<&TalentVC::OnSkillListItemClick>(this);
    }
    if (engine::Button* blocker = m_Blocker.get()) {
        blocker->onClick().RemoveAllListeners();
        blocker->onClick().AddListener<&TalentVC::OnBlockerClick>(this);
    }
    if (engine::Button* upd = m_UpdButton.get()) {
        upd->onClick().RemoveAllListeners();
        upd->onClick().AddListener<&TalentVC::OnUpdButtonClick>(this);
    }
}

void TalentVC::ListenProxy(bool on) {
    // The proxy from the record goes before the shared one, for adding and for removing alike.
    std::shared_ptr<IModelProxy> proxy = Properties()->userData;
    if (!proxy) proxy = Model<IModelProxy>();
    if (!proxy) return;
    // Removal comes first in both modes, so calling this twice with true still leaves one listener
    // per event.
    proxy->onTalentDataChanged().RemoveListener<&TalentVC::OnTalentDataChanged>(this);
    proxy->onItemDataChanged().RemoveListener<&TalentVC::OnItemDataChanged>(this);
    proxy->onTalentSkillUpgraded().RemoveListener<&TalentVC::OnTalentSkillUpgraded>(this);
    if (!on) return;
    proxy->onTalentDataChanged().AddListener<&TalentVC::OnTalentDataChanged>(this);
    proxy->onItemDataChanged().AddListener<&TalentVC::OnItemDataChanged>(this);
    proxy->onTalentSkillUpgraded().AddListener<&TalentVC::OnTalentSkillUpgraded>(this);
}

void TalentVC::RemoveListeners() {
    // The tween's callbacks capture this window, so a running roulette is stopped before the
    // handle is dropped.
    if (roulette_) roulette_->Kill();
    roulette_.reset();
    ListenProxy(false);
}

void TalentVC::OnEnable() {
    if (showing()) CheckGuide();
}

void TalentVC::WhileHiding() {
    const auto common = Model<CommonModel>();
    // The guide is hidden only at the step this window shows it for; a guide of another step is
    // left alone.
    if (common && common->GuideId() == GameConst::GUIDE_2) HideGuide();
}

// ---- display ----

TalentConfig::DefPtr TalentVC::GetDefTemplate() {
    const auto talents = Model<TalentModel>();
    if (!talents) return nullptr;
    const int32_t step = talents->GetCurrTalentSkillId();
    // A dictionary in the record is final: a step missing from it gives null, and the config is
    // not asked. The config serves only when the record has no dictionary.
    if (const auto* defs = Properties()->talentDefDic) {
        const auto it = defs->find(step);
        return it != defs->end() ? it->second : nullptr;
    }
    const auto config = Config();
    return config ? config->GetTalentDefTemplate(step) : nullptr;
}

TalentConfig::SkillPtr TalentVC::GetSkillTemplate(int32_t skillID) {
    // Same precedence as in GetDefTemplate. Null is an ordinary answer here, and
    // OnTalentDataChanged relies on it for ids that name no skill.
    if (const auto* skills = Properties()->talentSkillDic) {
        const auto it = skills->find(skillID);
        return it != skills->end() ? it->second : nullptr;
    }
    const auto config = Config();
    return config ? config->GetTalentSkillTemplate(skillID) : nullptr;
}

void TalentVC::SetSkillPointDisplay() {
    const auto talents = Model<TalentModel>();
    const auto common = Model<CommonModel>();
    if (!talents || !common) return;
    screentexts::SetKeyText(m_SkillPointText.get(), "Talent_upgrades_number",
                            {LocalizationArg(talents->GetUpgradeSkillCount())});
    const TalentConfig::DefPtr def = GetDefTemplate();
    // Without a definition for the current step there is no price and no level to name, so both
    // the button and the level hint are hidden.
    if (!def) {
        SetShown(m_UpdButton, false);
        SetShown(m_LvNotEnoughText, false);
        return;
    }
    // With a needed level of 5, a player at level 4 sees the hint and no button, while one at
    // level 5 sees the button. If the cost is 100 and the player has 80 stars, the button still
    // shows "x100" but is drawn gray.
    if (common->CurrLevel() >= def->levelNeed) {
        screentexts::SetDynamicText(m_CostStarText.get(), "x" + std::to_string(def->costStars));
        SetShown(m_UpdButton, true);
        SetShown(m_LvNotEnoughText, false);
        // The gray is only a look: the button still takes presses, and OnUpdButtonClick checks the
        // stars itself. With enough stars the gray material is taken off again.
        if (engine::Button* upd = m_UpdButton.get())
            if (engine::Graphic* graphic = upd->targetGraphic())
                graphic->SetMaterial(common->StarCount() < def->costStars ? m_BtnGrayMaterial : nullptr);
        return;
    }
    SetShown(m_UpdButton, false);
    screentexts::SetKeyText(m_LvNotEnoughText.get(), "Talent_level_not_enough", {LocalizationArg(def->levelNeed)});
    SetShown(m_LvNotEnoughText, true);
}

void TalentVC::ResetSkillPointList() {
    Kestrum::UI::UIListView* list = m_SkillListView.get();
    const auto talents = Model<TalentModel>();
    if (list == nullptr || !talents) return;
    list->Init();
    list->RemoveAllItems();
    std::vector<TalentConfig::SkillPtr> skills;
    if (const auto* dic = Properties()->talentSkillDic) {
        for (const auto& [id, skill] : *dic)
            if (skill) skills.push_back(skill);
    } else if (const auto config = Config()) {
        for (const auto& [id, skill] : config->talentSkillDic)
            if (skill) skills.push_back(skill);
    }
    // Null skills were left out above, so the comparison can dereference both sides. Skills with
    // the same site keep the order of the dictionary.
    std::stable_sort(skills.begin(), skills.end(),
                     [](const TalentConfig::SkillPtr& a, const TalentConfig::SkillPtr& b) { return a->site < b->site; });
    for (const TalentConfig::SkillPtr& skill : skills) {
        auto data = std::make_shared<TalentSkillData>();
        data->template_ = skill;
        data->highlight = false;
        data->levelValue = talents->GetTalentSkillLevelValue(skill->id);
        // The payload must be a SkillDataPtr, since SkillDataOf casts to exactly that type. A
        // pointer to another type would make the entry invisible to clicks, highlights and level
        // updates.
        list->AddItem(std::to_string(skill->id), SkillDataPtr(data), true);
    }
    SetSkillPointDisplay();
}

ListItemPtr TalentVC::GetListItemData(int32_t skillID) {
    Kestrum::UI::UIListView* list = m_SkillListView.get();
    if (list == nullptr) return nullptr;
    // Searches the items one by one for the skill id. Null means the skill is not listed, which
    // SetListItemViewHighlight accepts.
    for (int32_t i = 0; i < list->ItemCount(); ++i) {
        ListItemPtr item = list->GetItem(i);
        const SkillDataPtr data = SkillDataOf(item);
        if (data && data->template_ && data->template_->id == skillID) return item;
    }
    return nullptr;
}

void TalentVC::SetListItemViewHighlight(const ListItemPtr& itemData, bool highlight) {
    const SkillDataPtr data = SkillDataOf(itemData);
    if (!data) return;
    const bool old = data->highlight;
    // The data is changed before the notification, because the view reads the flag from the shared
    // data and not from the value passed along.
    data->highlight = highlight;
    itemData->NotifyPropertyChanged("highlight", std::any(highlight), std::any(old));
}

void TalentVC::DisableAllHighlight() {
    Kestrum::UI::UIListView* list = m_SkillListView.get();
    if (list == nullptr) return;
    for (int32_t i = 0; i < list->ItemCount(); ++i) SetListItemViewHighlight(list->GetItem(i), false);
}

std::string TalentVC::GetAddValueStr(const TalentSkillTemplate& skill, float pointVal) {
    return TalentUpgradeVC::GetAddValueStr(skill.id, pointVal);
}

// ---- skill tips ----

void TalentVC::OnSkillListItemClick(const ListItemPtr& item) {
    const SkillDataPtr data = SkillDataOf(item);
    if (!data || !data->template_) return;
    const TalentSkillTemplate& skill = *data->template_;
    SetShown(skillTips, true);
    screentexts::SetKeyText(skillTipsNameText.get(), skill.name);
    screentexts::SetKeyText(skillTipsDescText.get(), skill.desc);
    // Stays 0 when the skill has no level row or no point key, so the tips still show a value.
    float value = 0.0f;
    if (const auto talents = Model<TalentModel>())
        if (const auto row = talents->GetTalentSkillLevel(skill.id); row && !skill.pointKeys.empty())
            value = AttributeExt::GetPointValue(*row, skill.pointKeys.front());
    screentexts::SetDynamicText(skillTipsAttrvText.get(), GetAddValueStr(skill, value));
    engine::GameObject* tips = skillTips.get();
    Kestrum::UI::UIListView* list = m_SkillListView.get();
    Kestrum::UI::UIListItemViewBase* view = list != nullptr ? list->ItemToView(*item) : nullptr;
    // The tips and the clicked entry may sit under different parents, so the entry's world
    // position is converted into the space of the tips' parent. Without a view for the item, the
    // tips keep their last position.
    if (tips != nullptr && view != nullptr)
        if (engine::Transform* parent = tips->transform()->parent())
            tips->transform()->SetLocalPosition(parent->InverseTransformPoint(view->transform()->position()));
}

void TalentVC::OnBlockerClick() { SetShown(skillTips, false); }

// ---- upgrade roulette ----

bool TalentVC::CanAfford(const TalentConfig::DefPtr& def) {
    const auto common = Model<CommonModel>();
    // Both limits are inclusive: 100 stars pay a cost of 100. A null definition gives false, so
    // callers can pass the result of GetDefTemplate unchecked.
    return def && common && def->levelNeed <= common->CurrLevel() && def->costStars <= common->StarCount();
}

void TalentVC::OnUpdButtonClick() {
    if (Shown(m_guideArrow)) m_guideArrow->SetActive(false);
    const auto common = Model<CommonModel>();
    // The tutorial's talent step is done by the press itself, also when the upgrade is then refused.
    if (common && common->GuideId() == GameConst::GUIDE_2) {
        common->SetGuideId(GameConst::GUIDE_3);
        HideGuide();
    }
    SetShown(skillTips, false);
    const TalentConfig::DefPtr nextDef = GetDefTemplate();
    const auto talents = Model<TalentModel>();
    // While a roulette runs, further presses end here; OnRouletteComplete lowers the flag again.
    if (updAnimating || !nextDef || !common || !talents) return;
    if (common->StarCount() < nextDef->costStars) return;
    // The outcome is fixed before the animation starts; the roulette only leads up to it. An id of
    // 0 means there is nothing to upgrade.
    const int32_t updID = talents->GetNextUpgradeableTalentSkillId();
    if (updID == 0) return;
    DisableAllHighlight();
    std::vector<int32_t> ids;
    talents->GetUpgradeableTalentSkillIds(ids);
    // The picked skill is moved to the end so that the highlight stops on it. Ids 3, 7, 9 with 7
    // picked become 3, 9, 7.
    ids.erase(std::remove(ids.begin(), ids.end(), updID), ids.end());
    ids.push_back(updID);
    rouletteIds = ids;
    updAnimating = true;
    updAnimValue = 0.0f;
    animCompleted.clear();
    const int32_t costStars = nextDef->costStars;
    if (roulette_) roulette_->Kill();
    // The value runs from 0 to 1, and the duration grows with the number of skills: three skills
    // take three steps of kRouletteStepSec.
    roulette_ = engine::Tweens::To([this] { return updAnimValue; }, [this](float v) { updAnimValue = v; }, 1.0f,
                                   static_cast<float>(ids.size()) * kRouletteStepSec);
    // The skill id and the cost are captured by value, so the request uses what was valid at the
    // press, even if the model changes during the animation.
    roulette_->SetEase(m_updAnimCurve)
        .SetTarget(gameObject())
        .OnUpdate([this] { OnRouletteUpdate(); })
        .OnComplete([this, updID, costStars] { OnRouletteComplete(updID, costStars); });
}

void TalentVC::OnRouletteUpdate() {
    const auto count = static_cast<int32_t>(rouletteIds.size());
    if (count == 0) return;
    // Turns progress into a list position: with 3 skills, 0.5 gives 1.5 and so position 1. The cap
    // at 0.99 keeps the end inside the list, as 1.0 would give position 3, while 0.99 gives 2.97
    // and so position 2.
    const auto i = static_cast<int32_t>(std::floor(std::min(0.99f, updAnimValue) * static_cast<float>(count)));
    if (i < 0 || i >= count) return;
    // Many updates fall within one step. A position already handled is skipped, so its highlight
    // is switched on only once per roulette.
    if (std::find(animCompleted.begin(), animCompleted.end(), i) != animCompleted.end()) return;
    animCompleted.push_back(i);
    SetListItemViewHighlight(GetListItemData(rouletteIds[static_cast<size_t>(i)]), true);
    // The last skill has no successor to switch it off, so the picked one stays lit until
    // DisableAllHighlight runs.
    if (i > 0) SetListItemViewHighlight(GetListItemData(rouletteIds[static_cast<size_t>(i - 1)]), false);
}

void TalentVC::OnRouletteComplete(int32_t updID, int32_t costStars) {
    // The tween has finished, so the handle is dropped before the request; a later press then has
    // no old tween to kill.
    roulette_.reset();
    if (const auto talents = Model<TalentModel>()) talents->UpgradeTalentSkill(updID, costStars);
    updAnimating = false;
}

// ---- upgrade result ----

void TalentVC::OnTalentDataChanged(int32_t skillId) {
    const auto talents = Model<TalentModel>();
    const auto config = Config();
    if (!talents) return;
    // The model already holds the new level here, so the state before the upgrade is the row one
    // below it.
    const int32_t level = talents->GetTalentSkillLevelValue(skillId);
    std::shared_ptr<const AttributeLevel> prev, curr;
    if (config) {
        // At level 4 the rows 3 and 4 are compared. At level 1 there is no earlier row to ask for;
        // the previous row stays null and the panel shows the old level as "0".
        if (level - 1 > 0) prev = config->GetTalentSkillAttrLevel(skillId, level - 1);
        curr = config->GetTalentSkillAttrLevel(skillId, level);
    }
    if (Kestrum::UI::UIListView* list = m_SkillListView.get())
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            const ListItemPtr item = list->GetItem(i);
            const SkillDataPtr data = SkillDataOf(item);
            if (!data || !data->template_) continue;
            const int32_t old = data->levelValue;
            // All entries are read again, not just the named skill, because a whole reload also
            // arrives here. The data is set before the notification, as the view draws the level
            // from it.
            data->levelValue = talents->GetTalentSkillLevelValue(data->template_->id);
            item->NotifyPropertyChanged("level", std::any(data->levelValue), std::any(old));
        }
    // A whole reload of the talents (skill 0) names no skill and shows no result.
    const TalentConfig::SkillPtr skill = GetSkillTemplate(skillId);
    // Returning here also leaves the highlights untouched, so a reload in the middle of a roulette
    // does not switch off its current skill.
    if (!skill) return;
    if (!curr) {
        engine::Debug::LogError(engine::Format("[TalentVC] Talent {0} has no row for level {1}", skillId, level));
    } else {
        auto props = std::make_shared<TalentUpgradeProperties>();
        props->skillTmpl = skill;
        props->prevLevel = prev;
        props->currLevel = curr;
        ViewConst::BindForPanel(*props);
        // Shown over the window that opens it.
        props->priority = Ombrel::UIFramework::PanelPriority::Prioritary;
        // The panel may outlive the window.
        props->closeCallback = [self = engine::Ptr<TalentVC>(this)] {
            if (TalentVC* vc = self.get()) vc->ShowSpecialGuideArrow();
        };
        if (Veltrane::UIManager* ui = Veltrane::UIManager::main(); ui != nullptr && ui->frame() != nullptr)
            ui->frame()->ShowPanel(std::string(ViewConst::VIEW_TALENT_UPGRADE), props);
        else if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
            frame->ShowPanel(std::string(ViewConst::VIEW_TALENT_UPGRADE), props);
    }
    // Ends the highlight the roulette left on the picked skill, also when the level row was
    // missing and no panel was shown.
    DisableAllHighlight();
}

void TalentVC::OnItemDataChanged(int32_t changeFlag) {
    // The flag is a bit mask, so a change that covers stars among other items still counts. Stars
    // affect only the button's look, so the list is not rebuilt.
    if ((changeFlag & ItemChangeFlag::Star) != 0) SetSkillPointDisplay();
}

void TalentVC::OnTalentSkillUpgraded(int32_t skillId) {
    const auto talents = Model<TalentModel>();
    Veltrane::Data::AnalyticsProxy::TrackTalent(skillId, talents ? talents->GetTalentSkillLevelValue(skillId) : 0);
    Veltrane::Data::FirebaseProxy::AnalyticsTalentUpgrade();
}

// ---- tutorial ----

void TalentVC::CheckGuide() {
    const auto common = Model<CommonModel>();
    if (!common || common->GuideId() != GameConst::GUIDE_2) return;
    // The guide is held back until the upgrade can be paid, since it would otherwise point at a
    // button that is hidden or gray.
    if (!CanAfford(GetDefTemplate())) return;
    ShowGuideAt(m_UpdButton.get());
    // Arms ShowSpecialGuideArrow, which runs when the result panel of an upgrade closes.
    shouldShowSpecialGuide = true;
}

void TalentVC::ShowSpecialGuideArrow() {
    if (!GameConst::SHOW_SECOND_TALENT_GUIDE) return;
    if (shouldShowSpecialGuide) {
        // The arrow invites a second upgrade, so it needs the next step to be affordable. If it is
        // not, the flag stays set and the next closing of a result panel tries again.
        if (CanAfford(GetDefTemplate())) {
            SetShown(m_guideArrow, true);
            shouldShowSpecialGuide = false;
        }
        return;
    }
    // With nothing armed, an arrow left from before is taken away.
    if (Shown(m_guideArrow)) m_guideArrow->SetActive(false);
}

// ---- skill entry ----

std::string SkillListItemView::GetTalentSkillBg(int32_t rate) { return TalentUpgradeVC::GetTalentSkillBg(rate); }

std::string SkillListItemView::GetTalentSkillLockImg(int32_t rate) {
    // Same range as the backgrounds: rating 3 gives "Talent_skill_lock3", and a rating outside 1
    // to 3 gives an empty name.
    if (rate < 1 || rate > 3) return "";
    return "Talent_skill_lock" + std::to_string(rate);
}

void SkillListItemView::OnCommitData(const ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    data_ = SkillDataOf(item);
    if (!data_ || !data_->template_) return;
    SetLevelDisplay();
    if (engine::Text* name = m_NameText.get()) {
        screentexts::SetKeyText(name, data_->template_->name);
        name->gameObject()->SetActive(true);
    }
    if (engine::Image* bg = m_BgImage.get())
        bg->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_TALENT, GetTalentSkillBg(data_->template_->starRating)));
    // A pooled view takes over another entry: its box follows the entry it now shows.
    if (engine::Image* box = m_BoxImage.get()) box->SetEnabled(data_->highlight);
}

void SkillListItemView::SetLevelDisplay() {
    if (!data_ || !data_->template_) return;
    const TalentSkillTemplate& skill = *data_->template_;
    // With a maximum of 10, level 9 is shown as "9", and level 10 or above as LEVEL_MAX.
    screentexts::SetDynamicText(m_LevelText.get(),
                                data_->levelValue < skill.levelMax() ? std::to_string(data_->levelValue) : LEVEL_MAX);
    if (engine::Image* icon = m_IconImage.get()) {
        // A skill at level 0 shows the lock picture of its star rating in place of its own icon.
        // The size is set again afterwards because the two sprites may differ in size.
        icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_TALENT,
                                            data_->levelValue != 0 ? skill.iconRes : GetTalentSkillLockImg(skill.starRating)));
        icon->SetNativeSize();
    }
}

void SkillListItemView::OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                              const std::any& oldValue) {
    UIListItemViewBase::OnDataPropertyChanged(key, newValue, oldValue);
    // The keys must match those sent by SetListItemViewHighlight and OnTalentDataChanged; an
    // unknown key changes nothing here. The new state is read from the shared data, so the sender
    // has to update that first.
    if (key == "highlight") {
        if (engine::Image* box = m_BoxImage.get()) box->SetEnabled(data_ && data_->highlight);
    } else if (key == "level") {
        SetLevelDisplay();
    }
}
