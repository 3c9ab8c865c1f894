/*
 * Drives one stage button: whether it is locked, open or marked as selected, and what a tap on it
 * reports. The owner hands over the models first and the stage row second, because taking the row
 * works out the lock state from the battle model straight away. The row and the lock flag are the
 * shared state that later selection and clicks read. A button left without a row goes to a locked,
 * unclickable look. Image and node references may be unset; the helpers at the top skip them.
 */
#include "ui/screens/stage/LevelButton.h"

#include <string>
#include <string_view>

#include "config/GameConst.h"
#include "data/BattleModel.h"
#include "data/IModelProxy.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ObjExtensions.h"
#include "ui/framework/frame/UIUtil.h"

namespace {

void Show(engine::Image* image, bool on) {
    if (image != nullptr) image->gameObject()->SetActive(on);
}

void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

void SetSprite(engine::Image* image, std::string_view name) {
    if (image == nullptr) return;
    image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_LEVELSELECT, name));
}

void NativeSize(engine::Image* image) {
    if (image != nullptr) image->SetNativeSize();
}

}  // namespace

void LevelButton::Awake() {
    Button::Awake();
    // The button starts out untappable; RefreshlockStatus turns input on once a row proves the
    // stage open.
    SetInteractable(false);
    if (m_NumberText) m_NumberText->SetText(std::to_string(m_Number));
}

void LevelButton::OnEnable() {
    Button::OnEnable();
    // A button shown again starts from the end of its appear clip, its effects off, until the map's
    // appear sequence replays it.
    if (engine::Animation* anim = m_AppearAnim.get()) {
        ObjExtensions::SetToEndSimple(anim);
        anim->Stop();
    }
    Show(m_AppearEffectNode.get(), false);
    Show(m_AppearEffectNode_00.get(), false);
}

void LevelButton::SetNumber(int32_t n) {
    m_Number = n;
    if (m_NumberText) m_NumberText->SetText(std::to_string(n));
}

engine::RectTransform* LevelButton::RectTrans() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

// Both models are kept as weak references, so the button does not keep them alive and each use has
// to lock them and cope with null.
void LevelButton::SetModels(std::shared_ptr<IModelProxy> proxy, std::shared_ptr<BattleModel> battle) {
    userData = proxy;
    battleModel = battle;
}

// Call SetModels before this: without a battle model, a stage that has a previous stage counts as
// locked.
void LevelButton::SetLevelData(StageConfig::ConfPtr row) {
    curStmpl = std::move(row);
    RefreshlockStatus();
}

void LevelButton::ShowSelected(bool selected) {
    Show(m_SelectImage.get(), selected);
    Show(m_SelectEft.get(), selected);
}

void LevelButton::RefreshlockStatus() {
    const std::shared_ptr<BattleModel> battle = battleModel.lock();
    // No row means locked. A prevID of 0 or less means nothing has to be finished first, so the
    // stage is open even without a battle model. With prevID 12, it opens only when the model
    // reports stage 12 finished.
    islock = !curStmpl || (curStmpl->prevID > 0 && (!battle || !battle->IsStageFinished(curStmpl->prevID)));
    Show(m_LockBgImage.get(), islock);
    Show(m_UnLockImage.get(), islock);
    Show(m_UnLockBgImage.get(), !islock);
    if (m_NumberText) m_NumberText->gameObject()->SetActive(!islock);
    SetInteractable(!islock);
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    if (!proxy || !battle || !curStmpl) return;
    int32_t modeSelected = 0;
    // Normal and elite each keep their own selected stage. In other modes the method leaves here
    // and the selection marks stay as they were.
    switch (proxy->levelMode()) {
        case StageMode::Elite:
            modeSelected = battle->SelectedEliteStageID();
            break;
        case StageMode::Normal:
            modeSelected = battle->SelectedStageID();
            break;
        default:
            return;
    }
    const bool selected = curStmpl->id == modeSelected;
    ShowSelected(selected);
    // On an open stage the selection image takes the place of the open background, so that
    // background is switched off again.
    if (selected && !islock) Show(m_UnLockBgImage.get(), false);
}

void LevelButton::Select(int32_t selectId) {
    if (!curStmpl) {
        SetAsNotAvaliable();
        return;
    }
    // A locked stage is never marked here, even when its id matches.
    const bool selected = !islock && selectId == curStmpl->id;
    ShowSelected(selected);
    Show(m_UnLockBgImage.get(), !islock && !selected);
}

void LevelButton::SetAsNotAvaliable() {
    // Dropping the row also makes OnPointerClick ignore taps and sends a later Select back here.
    curStmpl = nullptr;
    islock = true;
    Show(m_LockBgImage.get(), true);
    Show(m_UnLockImage.get(), true);
    if (m_NumberText) m_NumberText->gameObject()->SetActive(false);
    Show(m_SelectImage.get(), false);
    Show(m_UnLockBgImage.get(), false);
    Show(m_SelectEft.get(), false);
    NativeSize(m_LockBgImage.get());
    NativeSize(m_UnLockBgImage.get());
    SetInteractable(false);
}

void LevelButton::SetAppearanceByModel(int32_t levelMode) {
    const bool elite = levelMode == static_cast<int32_t>(StageMode::Elite);
    SetSprite(m_LockBgImage.get(), elite ? "img_5_1" : "stage_lock");
    SetSprite(m_UnLockBgImage.get(), elite ? "img_1_1" : "stage_unlock");
    SetSprite(m_UnLockImage.get(), elite ? "lock1" : "lock");
    SetSprite(m_SelectImage.get(), elite ? "img_2_1" : "stage_select");
    SetSprite(m_SelectEffImg.get(), elite ? "img4_1" : "stage_light");
    // Swapping a sprite does not resize its image, so the swapped images take their new native
    // size; the lock icon keeps the size it has.
    NativeSize(m_LockBgImage.get());
    NativeSize(m_UnLockBgImage.get());
    NativeSize(m_SelectImage.get());
    NativeSize(m_SelectEffImg.get());
}

void LevelButton::ShowAnimation(int32_t levelMode) {
    Show(m_AppearEffectNode_00.get(), levelMode == static_cast<int32_t>(StageMode::Elite));
    ++appearPlays;
    if (engine::Animation* anim = m_AppearAnim.get()) ObjExtensions::Replay(anim);
}

void LevelButton::ShowAppearEffectEvent() {
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    // Called from the clip while it plays; the node lights up in hidden mode only.
    if (proxy && proxy->levelMode() == StageMode::Hidden) Show(m_AppearEffectNode.get(), true);
}

void LevelButton::SetAppearEffect00(bool value) { Show(m_AppearEffectNode_00.get(), value); }

void LevelButton::OnPointerClick(engine::PointerEventData& eventData) {
    Button::OnPointerClick(eventData);
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    // The base class has already handled the click; the stage id is raised only for a left click
    // on an active, interactable button that has a row.
    if (!IsActive() || !IsInteractable() || !curStmpl) return;
    m_OnClickWithNumber.Invoke(curStmpl->id);
}

ENGINE_COMPONENT_DEFINE(LevelButton)
ENGINE_COMPONENT_DEFINE(LevelPoint)
