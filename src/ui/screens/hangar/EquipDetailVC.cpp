/*
 * Draws one equipment part from a private copy of its record and turns button presses into calls
 * on the equipment model. OnPropertiesSet runs for each opening: it copies the record, draws it,
 * attaches the model and button handlers, and refreshes the top buttons and effect list. Presses
 * do not edit the copy; OnEquipDataChanged fetches the record again and redraws. Drawing fills
 * levelInRating, levelMaxInRating, currAttrLevel and nextAttrLevel, which the button looks, the
 * costs and the upgrade checks then read, so drawing must come first. Two coroutines run beside
 * this: the delayed close after equipping and the tutorial pointer.
 */
#include "ui/screens/hangar/EquipDetailVC.h"

#include <any>
#include <exception>
#include <string>
#include <utility>

#include "config/BaseConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemDef.h"
#include "config/ItemUtil.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/EquipModel.h"
#include "data/IModelProxy.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/hangar/TitanSuitGroup.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

constexpr float kCloseAfterEquipSec = 0.3f;
// {0} is the label, {1} the current value and {2} the gain in green, so 120 with a gain of 15
// reads "label: 120(+15)".
constexpr const char* kIncreaseFormat = "{0}: {1}(<color=#66DD47>+{2}</color>)";
constexpr const char* kPlainFormat = "{0}: {1}";

using screenobjects::Model;

// Overload for raw GameObject pointers. Calls that pass a component's Ptr resolve to the overload
// imported from screenobjects below.
void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

using screenobjects::SetShown;

// A label filled at run time: a localised label keeps the text instead of its template key.
void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

// A label that shows a language key: the screen dump reads the key.
void SetKeyText(TextLocalization* label, const std::string& key) {
    if (label == nullptr) return;
    label->isDynamic = false;
    label->SetKey(key, true);
    // Without a localisation lookup the key itself becomes the visible text.
    if (!TextLocalization::HasGetLocalization()) label->SetText(key);
}

// Removes every listener of the button and adds the window's handler.
template <auto Method>
void Replace(engine::Button* button, EquipDetailVC* vc) {
    if (button == nullptr) return;
    // Handlers from any source go, so repeated openings do not stack this window's handler on the
    // button.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<Method>(vc));
}

// Removes only the window's own handler before adding it.
template <auto Method>
void Rewire(engine::Button* button, EquipDetailVC* vc) {
    if (button == nullptr) return;
    // One listener value serves both calls. The removal relies on Bind giving an equal listener
    // for the same method and window on every opening; listeners added by others stay.
    const ButtonListener listener = ButtonListener::Bind<Method>(vc);
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

// The hub is preferred and the UI manager is the fallback. With neither present the tip is dropped
// silently. The key goes on untranslated, unlike the title in ShowDialog.
void Tip(const std::string& key, std::vector<std::any> args = {}) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, args);
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, args);
}

// Only one branch runs, so confirm and cells are moved at most once. With no hub and no UI manager
// no dialog opens and confirm is never called.
void ShowDialog(const std::string& titleKey, std::function<void()> confirm,
                std::vector<QVConfig::ItemViewInfo> cells) {
    const std::string title = TextLocalization::GetLocalization(titleKey);
    if (auto hub = GameContext::TryRetrieve<ILevelWindowHub>())
        hub->ShowDialogView("", title, std::move(confirm), nullptr, true, std::move(cells));
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowDialogView("", title, std::move(confirm), nullptr, true, std::move(cells));
}

void PointGuideAt(engine::Component* target) {
    auto guide = GameContext::TryRetrieve<IGuideManager>();
    if (guide && target != nullptr) guide->ShowGuide().Invoke(target->transform()->position(), engine::Vector3::zero());
}

void HideGuidePointer() {
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

// The look of a top button: greyed with the shared disabled sprite, or its own.
void SetTopBtnLook(engine::Button* button, bool enabled, const engine::Color& on, const engine::Color& off) {
    if (button == nullptr) return;
    button->SetInteractable(enabled);
    // A null override brings the image's own sprite back, so the normal sprite need not be
    // remembered.
    if (auto* image = button->GetComponent<engine::Image>())
        image->SetOverrideSprite(enabled ? nullptr
                                         : UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, "tzsx_img2"));
    // The label is found by the child name "Text"; under another name it keeps its colour while
    // the button still changes state.
    if (engine::Transform* child = button->transform()->Find("Text"))
        if (auto* text = child->GetComponent<engine::Text>()) text->SetColor(enabled ? on : off);
}

// The item row of an item type; none (and a log line) when the table has no row of that type.
std::shared_ptr<const QVConfig::ItemDef> ItemDefOfType(int32_t itemType) {
    const auto baseConfig = GameContext::TryRetrieve<BaseConfig>();
    // A missing config is mapped to -1, so it ends in the same log line as an unknown type, and a
    // non-negative id proves that baseConfig can be dereferenced.
    const int32_t id = baseConfig ? baseConfig->ToItemId(itemType) : -1;
    if (id >= 0) return baseConfig->GetItemDef(id);
    engine::Debug::LogError(engine::Format("[EquipDetailVC] No item row of type {0}", itemType));
    return nullptr;
}

}  // namespace

// ---- set-up ----

void EquipDetailVC::AddListeners() {
    if (engine::GameObject* hint = m_HintGroup.get()) {
        hintOrigPos = hint->transform()->localPosition();
        hint->SetActive(false);
    }
    // The cell is built here and reused by each DrawInfo. Without a host object baseItemCell stays
    // null, which DrawInfo checks for.
    if (engine::GameObject* cell = m_EquipItemCell.get())
        baseItemCell = ScreenScripts::Get().NewCell(ScriptCellKind::Base, cell->transform());
}

void EquipDetailVC::RemoveListeners() {
    // Handlers go first, then the coroutines, so neither a model event nor a pending delayed close
    // runs on the window afterwards.
    ListenProxy(false);
    StopAllCoroutines();
}

void EquipDetailVC::ListenProxy(bool on) {
    const auto proxy = Model<IModelProxy>();
    if (!proxy) return;
    // All four are removed before adding, which makes repeated calls harmless. WhileHiding
    // detaches only the first, so a second opening would otherwise register the other three twice,
    // and one upgrade would add 2 to the upgrade count and be tracked twice.
    proxy->onEquipDataChanged().RemoveListener<&EquipDetailVC::OnEquipDataChanged>(this);
    proxy->onEquipUpgraded().RemoveListener<&EquipDetailVC::OnEquipUpgraded>(this);
    proxy->onEquipRollbackGrade().RemoveListener<&EquipDetailVC::OnEquipRollback>(this);
    proxy->onEquipPreRollbackGrade().RemoveListener<&EquipDetailVC::OnEquipPreRollback>(this);
    if (!on) return;
    proxy->onEquipDataChanged().AddListener<&EquipDetailVC::OnEquipDataChanged>(this);
    proxy->onEquipUpgraded().AddListener<&EquipDetailVC::OnEquipUpgraded>(this);
    proxy->onEquipRollbackGrade().AddListener<&EquipDetailVC::OnEquipRollback>(this);
    proxy->onEquipPreRollbackGrade().AddListener<&EquipDetailVC::OnEquipPreRollback>(this);
}

bool EquipDetailVC::IsPreview() { return Properties()->isSuitPreview; }

void EquipDetailVC::OnPropertiesSet() {
    // Numbers this opening, so that AfterEquipped can tell whether its press belongs to the window
    // as now shown.
    ++openings_;
    const std::shared_ptr<EquipDetailProperties>& p = Properties();
    const auto equip = Model<EquipModel>();
    // Cleared first, so a failed lookup cannot leave the previous opening's part on show.
    currEntity.reset();
    if (equip) {
        // A preview looks up a default record by component id, while an owned part is looked up by
        // its own entity id. The two ids are not interchangeable.
        const CompEntity* entity = p->isSuitPreview ? equip->GetDefaultEntity(p->previewSuitCompId)
                                                    : equip->GetOwnedEquipEntity(p->compEntityId);
        // Copies the record, so the window can go on showing it when the model no longer has the
        // part.
        if (entity != nullptr) currEntity = *entity;
    }
    // Set-up goes on without a part so that the buttons, the close button among them, are still
    // wired. The methods that need the part test currEntity themselves.
    if (!currEntity) {
        engine::Debug::LogError(engine::Format("[EquipDetailVC] No equipment part {0} to show",
                                               p->isSuitPreview ? p->previewSuitCompId : p->compEntityId));
    }
    UpdateWindowStatus();
    UpdateInfoDisplay();
    if (currEntity && currEntity->suitDef && m_SuitGroup.get() != nullptr && equip)
        m_SuitGroup->SetSuitGroupData(*currEntity->suitDef, equip->IsUsedEquipEntity(*currEntity));

    ListenProxy(true);
    Replace<&EquipDetailVC::OnEquipBtnClick>(m_EquipBtn.get(), this);
    Replace<&EquipDetailVC::OnUpdBtnClick>(m_UpdBtn.get(), this);
    Replace<&EquipDetailVC::OnQuickUpdBtnClick>(m_QuickUpdBtn.get(), this);
    Replace<&EquipDetailVC::OnCloseBtnClick>(m_CloseBtn.get(), this);
    Rewire<&EquipDetailVC::OnDecomposeBtnClick>(m_DecomposeButton.get(), this);
    Rewire<&EquipDetailVC::OnRestoreBtnClick>(m_GradeRestoreBtn.get(), this);
    Rewire<&EquipDetailVC::OnSuitDetailBtnClick>(m_SuitDetailBtn.get(), this);

    // The guide check has two entry points: here for an object already active and shown from
    // history, and OnEnable for one enabled while showing.
    if (gameObject()->activeInHierarchy() && showSource() == Ombrel::UIFramework::ShowSource::History)
        StartCoroutine(CheckGuide());
    // Must follow UpdateInfoDisplay, because the decompose button is judged by the levelInRating
    // computed there.
    RefreshTopBtns();
    SetupExtraEffectList();
}

void EquipDetailVC::OnEnable() {
    if (!showing()) return;
    if (engine::Button* equipBtn = m_EquipBtn.get()) ObjExtensions::ResetAnimtorTriggers(equipBtn);
    if (engine::Animation* anim = m_UpdAnim.get()) ObjExtensions::SetToBeginSimple(anim);
    StartCoroutine(CheckGuide());
}

void EquipDetailVC::WhileHiding() {
    // Only the data-changed handler is detached here. The upgrade and rollback handlers stay, so a
    // rollback confirmed as the window closes can still be tracked; RemoveListeners takes them
    // off.
    if (const auto proxy = Model<IModelProxy>())
        proxy->onEquipDataChanged().RemoveListener<&EquipDetailVC::OnEquipDataChanged>(this);
    if (const auto common = Model<CommonModel>()) {
        const int32_t step = common->GuideId();
        // These are the two steps at which CheckGuide places the pointer, so at other steps the
        // pointer is left alone.
        if (step == GameConst::GUIDE_7 || step == GameConst::GUIDE_9) HideGuidePointer();
    }
}

void EquipDetailVC::UpdateWindowStatus() {
    const bool preview = IsPreview();
    // currEntity must be set before this runs; with no part the suit sections are hidden as for a
    // part without a suit.
    const bool suit = currEntity && currEntity->suitDef != nullptr;
    SetShown(m_SuitLine.get(), suit);
    SetShown(m_SuitGroup, suit);
    SetShown(m_MatLine.get(), !preview);
    SetShown(m_MatGroup.get(), !preview);
    SetShown(m_DecomposeButton, !preview);
    SetShown(m_GradeRestoreBtn, !preview);
    SetShown(m_SuitDetailBtn, !preview && suit);
}

// ---- display ----

bool EquipDetailVC::InGuideUpgradeSteps() const {
    const auto common = GameContext::TryRetrieve<CommonModel>();
    const int32_t step = common ? common->GuideId() : 0;
    // The range is half open: GUIDE_8 is inside and GUIDE_10 is outside. A missing model counts as
    // step 0.
    return step >= GameConst::GUIDE_8 && step < GameConst::GUIDE_10;
}

std::vector<QVConfig::ItemBundle> EquipDetailVC::GetConsumeItems() const {
    if (!currAttrLevel) return {};
    // Works on a copy, because the level row is shared and constant and must keep its real prices.
    std::vector<QVConfig::ItemBundle> items = currAttrLevel->updConsumeItems;
    if (InGuideUpgradeSteps())
        for (QVConfig::ItemBundle& item : items) item.itemCount = 0;
    return items;
}

void EquipDetailVC::UpdateInfoDisplay() {
    if (!currEntity) return;
    try {
        DrawInfo();
    } catch (const std::exception& e) {
        // A record beyond the tables shows no rows (and so no upgrade) rather than taking the window down.
        const CompEntity& part = *currEntity;
        engine::Debug::LogError(engine::Format("[EquipDetailVC] Part {0} (component {1}, grade {2}, level {3}): {4}",
                                               part.id, part.compId, part.gr, part.lv, e.what()));
        currAttrLevel = nullptr;
        nextAttrLevel = nullptr;
        // Equal levels make the test in UpdateStartBtnDisplay fail, for example 7 < 7, so both
        // upgrade buttons look disabled and CheckUpgrade stops at its first refusal.
        levelMaxInRating = levelInRating;
        UpdateStartBtnDisplay();
    }
}

// Needs a set currEntity, which UpdateInfoDisplay checks. It may throw part-way when the tables
// lack the part's data; the caller catches that and resets the level state.
void EquipDetailVC::DrawInfo() {
    const CompEntity& part = *currEntity;
    const auto common = Model<CommonModel>();
    const auto equip = Model<EquipModel>();

    // Fills both level fields through its out parameters; the level label, the choice of next
    // level and the button looks below depend on them.
    EquipExtensions::GetLvInGrade(part, levelInRating, levelMaxInRating);

    curItemViewInfo = ItemUtil::EquipToItemViewInfo(part, 1);
    curItemViewInfo.SetAllSymbolParamFalse();
    if (baseItemCell) baseItemCell->RefreshWithItemVI(curItemViewInfo);

    SetText(m_NameText.get(), TextLocalization::GetLocalization(EquipExtensions::GetName(part)));
    SetText(m_DescText.get(), TextLocalization::GetLocalization(EquipExtensions::GetDesc(part)));
    if (TextLocalization* levelInfo = m_AttrLevelInfoText.get()) {
        levelInfo->SetDynamic({std::to_string(levelInRating), std::to_string(levelMaxInRating)});
        // Without a localisation lookup the label's key is used as the format string, with the two
        // levels as its arguments.
        if (!TextLocalization::HasGetLocalization())
            levelInfo->SetText(engine::Format(levelInfo->key, levelInRating, levelMaxInRating));
    }

    currAttrLevel = EquipExtensions::GetAttrLevel(part);
    const bool atGradeTop = levelInRating >= levelMaxInRating;
    // At level 10 of 10 the next row comes from the next grade and inGradeStep is false; at 4 of
    // 10 it is the following level and inGradeStep is true. A null row means nothing follows. The
    // texts below show a gain only when inGradeStep is true.
    nextAttrLevel = atGradeTop ? EquipExtensions::GetNextGradeAttrLevel(part, levelInRating)
                               : EquipExtensions::GetNextAttrLevel(part);
    const bool inGradeStep = nextAttrLevel && !atGradeTop;

    // Power.
    const std::string powerLabel = TextLocalization::GetLocalization("combatpower");
    if (const auto power = Model<CombatPowerModel>()) {
        const int64_t p = power->GetEquipPower(part);
        if (inGradeStep) {
            // The next level's power is asked for only inside the grade. With 500 now and 530 next
            // the text shows 500 and +30.
            const int64_t q = power->GetEquipNextLevelPower(part);
            SetText(m_PowerInfoText.get(), engine::Format(kIncreaseFormat, powerLabel, p, q - p));
        } else {
            SetText(m_PowerInfoText.get(), engine::Format(kPlainFormat, powerLabel, p));
        }
    }

    // Main attribute.
    const QVConfig::EquipData::CompDef* def = part.ownerDef.get();
    if (def != nullptr) {
        const float k = def->showCoefficient;
        // Only the first point key and name are shown, even when the component defines several.
        const std::string pointKey = def->pointKeys.empty() ? std::string() : def->pointKeys.front();
        const std::string pointName = def->pointNames.empty() ? std::string() : def->pointNames.front();
        const float v = currAttrLevel ? AttributeExt::GetPointValue(*currAttrLevel, pointKey) : 0.0f;
        const float w = nextAttrLevel ? AttributeExt::GetPointValue(*nextAttrLevel, pointKey) : 0.0f;
        // These two skills change only the label to damage. The icon below is still picked by
        // pointName, and a name matching neither case keeps the sprite already set.
        const bool damage =
            def->ultimateSkillId == UltimateSkillId::Laser || def->ultimateSkillId == UltimateSkillId::MegaBomb;
        const std::string label = TextLocalization::GetLocalization(damage ? "Equip_damage" : pointName);
        if (engine::Image* icon = m_AttrPointValueIcon.get()) {
            if (pointName == "Equip_HP")
                icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_COMMON, "common_sx_icon3"));
            else if (pointName == "Equip_attack")
                icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_COMMON, "common_sx_icon2"));
        }
        const int32_t shown = engine::Mathf::FloorToInt(k * v);
        std::string attrText;
        // Three cases: no next row uses the "full" text, a step inside the grade shows the gain,
        // and a grade top with a further grade shows the plain value.
        if (!nextAttrLevel)
            attrText = TextLocalization::FormatLocalization("Attribute_point_full", {label, shown});
        else if (inGradeStep)
            attrText = engine::Format(kIncreaseFormat, label, shown, engine::Mathf::FloorToInt(k * w - k * v));
        else
            attrText = engine::Format(kPlainFormat, label, shown);
        SetText(m_AttrPointValueText.get(), attrText);
    }
    SetShown(m_AttrPointValueText2, false);
    SetShown(m_AttrPointValueText3, false);

    // Costs.
    const std::vector<QVConfig::ItemBundle> consume = GetConsumeItems();
    for (const QVConfig::ItemBundle& item : consume) {
        // Only module entries feed this line. All of them write to the same image and text, so
        // with several the last one stays visible.
        if (!ItemUtil::IsEquipModule(item.itemType)) continue;
        const auto itemDef = ItemDefOfType(item.itemType);
        if (!itemDef) continue;
        if (engine::Image* img = m_UpgradeModuleImg.get())
            img->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, itemDef->iconRes));
        // The arguments are the name, the owned count and the needed count, in that order; a
        // missing common model counts as 0 owned.
        SetText(m_UpgradeConsumeMatText.get(),
                TextLocalization::FormatLocalization(
                    "upgrade_module", {TextLocalization::GetLocalization(itemDef->nameKey),
                                       common ? common->GetItemCount(item.itemType) : 0, item.itemCount}));
    }

    SetKeyText(m_EquipBtnText.get(), equip && equip->IsUsedEquipEntity(part) ? "button_Unequip" : "button_Equip");
    // Takes the first cost entry whatever its type: a first count of 200 gives "x200" and an empty
    // cost list gives "x0".
    SetText(m_UpdUpdConsumeValueText.get(), engine::Format("x{0}", consume.empty() ? 0 : consume.front().itemCount));
    UpdateStartBtnDisplay();
}

void EquipDetailVC::UpdateStartBtnDisplay() {
    const auto common = Model<CommonModel>();
    const std::vector<QVConfig::ItemBundle> consume = GetConsumeItems();
    // Looks at cost and grade level, not at the player's level. A button can therefore look
    // enabled while CheckUpgrade still refuses the press with the player-level tip.
    upgradeBtnsLookEnabled_ = common && common->CheckItems(consume) && levelInRating < levelMaxInRating;
    if (ButtonPlus* b = m_UpdBtn.get()) b->SetBtnDisplay(upgradeBtnsLookEnabled_);
    if (ButtonPlus* b = m_QuickUpdBtn.get()) b->SetBtnDisplay(upgradeBtnsLookEnabled_);
}

void EquipDetailVC::RefreshDecomposeBtn() {
    // Disabled exactly when the part is at level 1 of its grade; from level 2 on it can be
    // pressed.
    SetTopBtnLook(m_DecomposeButton.get(), levelInRating != 1, topBtnTextColor, topBtnTextDisableColor);
}

void EquipDetailVC::RefreshTopBtns() {
    RefreshDecomposeBtn();
    std::shared_ptr<const QVConfig::EquipData::EquipGrade> grade;
    try {
        // GetGradeDef may throw for a grade beyond the tables. The null grade that results greys
        // the restore button, as does a grade that does not allow rollback.
        if (currEntity) grade = EquipExtensions::GetGradeDef(*currEntity);
    } catch (const std::exception&) {
        grade = nullptr;  // logged with the rows above; nothing to restore
    }
    SetTopBtnLook(m_GradeRestoreBtn.get(), grade && grade->canRollback, topBtnTextColor, topBtnTextDisableColor);
    SetShown(m_SuitDetailBtn, !IsPreview() && currEntity && currEntity->suitDef != nullptr);
}

void EquipDetailVC::SetupExtraEffectList() {
    const QVConfig::EquipData::CompDef* def = currEntity ? currEntity->ownerDef.get() : nullptr;
    if (def == nullptr || def->extraAttrs.empty()) {
        SetShown(m_MidContent.get(), false);
        return;
    }
    // Shown again explicitly, because an earlier part without effects may have hidden the section.
    SetShown(m_MidContent.get(), true);
    Kestrum::UI::UIListView* list = m_ExtraEffectListView.get();
    if (list == nullptr) return;
    list->Init();
    // Lines of the previously shown part are dropped, otherwise each opening would append to them.
    list->RemoveAllItems();
    for (size_t i = 0; i < def->extraAttrs.size(); ++i) {
        const auto& attr = def->extraAttrs[i];
        EquipExtraEffectData data;
        // An effect unlocked at grade 5 is locked for a part of grade 4 and enabled from grade 5
        // on.
        data.enable = currEntity->gr >= attr.unlockGrade;
        int32_t star = 0;
        // Fills the rarity of the unlock grade, not of the part's current grade; star is required
        // by the call and then discarded.
        EquipExtensions::GetGradeVars(*def, attr.unlockGrade, data.rarity, star);
        data.extraSkill = attr.extraSkill;
        list->AddItem(static_cast<int32_t>(i), std::any(data));
    }
}

// ---- controls ----

void EquipDetailVC::OnEquipBtnClick() {
    const auto common = Model<CommonModel>();
    if (common && common->GuideId() == GameConst::GUIDE_7) {
        // The tutorial step moves on with the press itself, before the model is asked to equip
        // anything.
        common->SetGuideId(GameConst::GUIDE_8);
        HideGuidePointer();
    }
    const auto equip = Model<EquipModel>();
    if (!equip || !currEntity) return;
    // Holds its own reference, so the properties outlive the callbacks below even if the window's
    // properties are replaced meanwhile.
    const std::shared_ptr<EquipDetailProperties> p = Properties();
    // A worn part is taken off. A part that needs a place chosen is handed to the opener's
    // WaitChangeEquip and nothing is equipped here. Otherwise it is equipped at once and the
    // opener's list scrolls up. The window closes after the delay in all three cases.
    if (equip->IsUsedEquipEntity(*currEntity)) {
        equip->UnuseEquipEntity(*currEntity);
    } else if (equip->NeedChosePlaceForChangeEquip(*currEntity)) {
        if (p->WaitChangeEquip) p->WaitChangeEquip(*currEntity);
    } else {
        equip->UseEquipEntity(*currEntity);
        if (p->ScrollToTop) p->ScrollToTop();
    }
    SetKeyText(m_EquipBtnText.get(), equip->IsUsedEquipEntity(*currEntity) ? "button_Unequip" : "button_Equip");
    StartCoroutine(AfterEquipped());
}

engine::Routine EquipDetailVC::AfterEquipped() {
    // A window closed and opened again within the wait (on another part) is not closed by this press.
    const int32_t opening = openings_;
    co_yield engine::WaitForSeconds{kCloseAfterEquipSec};
    // If the press came in opening 3 and the window is now in opening 4, the numbers differ and it
    // stays open. The showing() test covers a window closed and not reopened.
    if (opening == openings_ && showing()) CloseSelf();
}

bool EquipDetailVC::CheckUpgrade() {
    if (!currEntity) return false;
    // The grade's top refuses even when nextAttrLevel holds a row of the next grade; that row
    // serves display only.
    if (levelInRating >= levelMaxInRating || !nextAttrLevel) {
        Tip("Equip_maxlv");
        return false;
    }
    const auto common = Model<CommonModel>();
    if (!common) return false;
    // The requirement is read from the level being reached, while the cost comes from the current
    // level's row. If 12 is required, player level 11 is refused and 12 passes.
    if (common->CurrLevel() < nextAttrLevel->requiredPlayerLevel) {
        Tip("Equip_playerlv_insufficient", {std::any(nextAttrLevel->requiredPlayerLevel)});
        return false;
    }
    // Uses the same list that is displayed, so the tutorial's zeroed counts apply here too.
    if (!common->CheckItems(GetConsumeItems())) {
        Tip("Equip_material_insufficient");
        return false;
    }
    return true;
}

void EquipDetailVC::OnUpdBtnClick() {
    if (!CheckUpgrade()) return;
    // Must run before the step moves to GUIDE_10 below: that step is outside the tutorial range,
    // so the flag passed here would turn false.
    if (const auto equip = Model<EquipModel>()) equip->UpgradeEquipComp(currEntity->id, InGuideUpgradeSteps(), false);
    const auto common = Model<CommonModel>();
    if (common && common->GuideId() == GameConst::GUIDE_9) {
        common->SetGuideId(GameConst::GUIDE_10);
        HideGuidePointer();
    }
}

void EquipDetailVC::OnQuickUpdBtnClick() {
    if (!CheckUpgrade()) return;
    // Differs from the single upgrade in the last argument, and it leaves the tutorial step as it
    // is.
    if (const auto equip = Model<EquipModel>()) equip->UpgradeEquipComp(currEntity->id, InGuideUpgradeSteps(), true);
}

void EquipDetailVC::OnDecomposeBtnClick() {
    const auto equip = Model<EquipModel>();
    if (!equip) return;
    // The id is captured by value because the confirmation comes later, when the properties may
    // already describe another part.
    const int32_t id = Properties()->compEntityId;
    ShowDialog("recycle_return",
               [this, id] {
                   CloseSelf();
                   if (const auto model = Model<EquipModel>()) model->DecomposeEquipComp({id});
               },
               equip->GetDecomposePreview(false, {id}));
}

void EquipDetailVC::OnRestoreBtnClick() {
    const auto equip = Model<EquipModel>();
    if (!equip || !currEntity) return;
    const int32_t id = currEntity->id;
    ShowDialog("title_stagedown_return",
               [this, id] {
                   // Closes before the model is called, as in decomposing; the id copied above
                   // keeps the request independent of currEntity.
                   CloseSelf();
                   if (const auto model = Model<EquipModel>()) model->RollbackGradeEquipComp({id});
               },
               equip->GetRollbackPreview(*currEntity));
}

void EquipDetailVC::OnSuitDetailBtnClick() {
    if (!currEntity || !currEntity->suitDef) return;
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_EQUIP_SUIT_SHOW),
                                    ScriptFields{{"suitId", std::any(currEntity->suitDef->id)}});
}

void EquipDetailVC::OnCloseBtnClick() { CloseSelf(); }

void EquipDetailVC::CloseSelf() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    // The frame closes the window by its screen id; UI_Close is the fallback when there is no
    // manager or no frame.
    if (ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(ScreenId());
    else
        UI_Close();
}

// ---- events ----

void EquipDetailVC::OnEquipDataChanged(int32_t) {
    // Looks the part up again by the id it was opened with and ignores the event's flag, so any
    // equipment change leads to a redraw.
    const auto equip = Model<EquipModel>();
    const CompEntity* entity = equip ? equip->GetOwnedEquipEntity(Properties()->compEntityId) : nullptr;
    // A part that left the owned set keeps its last picture; the window is on its way out.
    if (entity == nullptr) return;
    currEntity = *entity;
    UpdateInfoDisplay();
    UpdateStartBtnDisplay();
}

void EquipDetailVC::OnEquipUpgraded(int32_t compEntityId) {
    const auto equip = Model<EquipModel>();
    const CompEntity* entity = equip ? equip->GetOwnedEquipEntity(compEntityId) : nullptr;
    if (entity == nullptr) return;
    int32_t levelInGrade = 0, maxInGrade = 0;
    // The tracked level counts within the grade and is computed from the model's fresh record, not
    // from the window's copy.
    EquipExtensions::GetLvInGrade(*entity, levelInGrade, maxInGrade);
    Veltrane::Data::AnalyticsProxy::TrackEquipLevelup(entity->id, entity->compId, entity->gr, levelInGrade);
    const auto proxy = Model<IModelProxy>();
    // Adds one for each event received, and happens only after the part was found in the owned
    // set.
    if (proxy) proxy->SetUpgradeEquipCount(proxy->UpgradeEquipCount() + 1);
    if (engine::GameObject* effect = m_UpdEffect.get()) {
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    // Reads levelInRating, which OnEquipDataChanged refreshes, not the local levelInGrade above.
    RefreshDecomposeBtn();
    if (proxy)
        if (const auto missions = proxy->GetDailyMissionModel()) missions->DailyMissionUpgradeEquip(entity->compId);
    if (GameConst::EQUIP_UPGRAD_EFC)
        if (engine::Animation* anim = m_UpdAnim.get()) ObjExtensions::Replay(anim);
}

// The id must belong to an owned part, since the entity is used without a check here. Both callers
// look it up just before the call.
void EquipDetailVC::TrackRollback(int32_t entityId, bool pre) {
    const auto equip = Model<EquipModel>();
    const CompEntity* entity = equip ? equip->GetOwnedEquipEntity(entityId) : nullptr;
    int32_t grade = 0, rarity = 0, star = 0, level = 0;
    EquipExtensions::GetGrade(*entity, grade, rarity, star, level);
    if (pre)
        Veltrane::Data::AnalyticsProxy::TrackEquipPreRollback(entity->id, grade, rarity, star, level);
    else
        Veltrane::Data::AnalyticsProxy::TrackEquipRollback(entity->id, grade, rarity, star, level);
}

void EquipDetailVC::OnEquipRollback(const QVConfig::EquipData::RollbackGradeData& data) {
    // The cast is unchecked: whoever fills comps must store exactly this vector type.
    const auto comps = std::static_pointer_cast<const std::vector<RmtUserData::EquipComp>>(data.comps);
    if (!comps) return;
    const auto equip = Model<EquipModel>();
    for (const RmtUserData::EquipComp& comp : *comps) {
        // The first part not found ends the loop, so the entries after it are not tracked. The
        // test also guarantees TrackRollback's precondition.
        if (!equip || equip->GetOwnedEquipEntity(comp.id) == nullptr) break;
        TrackRollback(comp.id, false);
    }
}

void EquipDetailVC::OnEquipPreRollback(const std::vector<int32_t>& ids) {
    const auto equip = Model<EquipModel>();
    for (int32_t id : ids) {
        if (!equip || equip->GetOwnedEquipEntity(id) == nullptr) break;
        TrackRollback(id, true);
    }
}

// ---- tutorial ----

engine::Routine EquipDetailVC::CheckGuide() {
    // Waits for the end of the frame before a button's position is read, and the step and the part
    // are then read as they stand after the wait.
    co_yield engine::WaitForEndOfFrame{};
    if (IsPreview()) co_return;
    const auto common = Model<CommonModel>();
    if (!common) co_return;
    const int32_t step = common->GuideId();
    if (step == GameConst::GUIDE_7) {
        const auto equip = Model<EquipModel>();
        // A part already worn leaves nothing to press, so the step advances at once instead of
        // pointing at a button that would take the part off.
        if (equip && currEntity && equip->IsUsedEquipEntity(*currEntity)) {
            common->SetGuideId(GameConst::GUIDE_8);
            HideGuidePointer();
            co_return;
        }
        PointGuideAt(m_EquipBtn.get());
    } else if (step == GameConst::GUIDE_9) {
        PointGuideAt(m_UpdBtn.get());
    }
}

// ---- item views ----

void EquipExtraEffectItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    // The type must match what SetupExtraEffectList stored in the list item.
    const auto data = item->CustomObjectAs<EquipExtraEffectData>();
    if (engine::Image* image = icon.get())
        image->SetSprite(UIUtil::AtlasSprite(
            GameConst::UI_SPRITE_ATLAS_EQUIPS,
            (data.enable ? "sp_grade_" : "sp_lock_") + std::to_string(data.rarity - 1)));
    if (engine::Text* text = effectText.get()) {
        SetText(text, data.extraSkill ? TextLocalization::GetLocalization(data.extraSkill->describe) : std::string());
        text->SetColor(data.enable ? engine::Color(0.71f, 0.76f, 0.84f, 1.0f) : engine::Color(0.38f, 0.39f, 0.42f, 1.0f));
    }
}

engine::Vector2 EquipExtraEffectItemView::MeasureSize(const Kestrum::UI::ListItemPtr& item) {
    engine::Text* text = effectText.get();
    if (text == nullptr) return UIListItemViewBase::MeasureSize(item);
    // The size comes from the label and not from the item, so it reflects the text last set on
    // that label.
    return engine::Vector2(text->preferredWidth(), text->preferredHeight());
}

void DecomposeItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    const auto bundle = item->CustomObjectAs<QVConfig::ItemBundle>();
    // An unknown type yields a log line and leaves the icon unchanged, while the count is still
    // written.
    const auto itemDef = ItemDefOfType(bundle.itemType);
    if (engine::Image* image = m_IconImage.get(); image != nullptr && itemDef)
        image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, itemDef->iconRes));
    SetText(m_CountText.get(), "x" + std::to_string(bundle.itemCount));
}

// Each component declared in the header with ENGINE_COMPONENT_DECLARED has its matching definition
// here; a new item view needs both.
ENGINE_COMPONENT_DEFINE(EquipDetailVC)
ENGINE_COMPONENT_DEFINE(EquipExtraEffectItemView)
ENGINE_COMPONENT_DEFINE(DecomposeItemView)
