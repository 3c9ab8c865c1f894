/*
 * Runs the button of a hidden stage and the tips panel that lists items. SetData stores the stage
 * row and weak references to the models, then Refresh decides whether the button shows and whether
 * its appearance animation is still due. A due animation is scheduled by name, and PlayAnim
 * records it with the proxy, so later refreshes go straight to the final look. The tips panel
 * reuses its item lines, sizes itself to their number and fades near the upper and lower limits of
 * the view.
 */
#include "ui/screens/stage/HiddenLevelButton.h"

#include <exception>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "data/BattleModel.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

namespace {

void Show(engine::Transform* t, bool on) {
    // The null test lets callers pass parts that the template does not have.
    if (t != nullptr) t->gameObject()->SetActive(on);
}

}  // namespace

void HiddenLevelButton::Awake() {
    // The base button is set up first; the parts are then looked up by child name, so renaming a
    // child in the template breaks its link here.
    Button::Awake();
    const engine::Transform* self = transform();
    m_Flag = ObjExtensions::FindAChild(self, "Flag");
    m_Point = ObjExtensions::FindAChild(self, "point");
    m_SelectEft = ObjExtensions::FindAChild(self, "stage_light");
    m_UnLockBg = ObjExtensions::FindAChild(self, "unlockBg");
    m_LevelNumberImage = ObjExtensions::FindAChild<engine::Image>(self, "LevelNumberImage");
    // An animation set in the template wins over the one on the button's own object.
    if (!m_AppearAnim) m_AppearAnim = gameObject()->GetComponent<engine::Animation>();
}

void HiddenLevelButton::SetData(StageConfig::ConfPtr row, std::shared_ptr<IModelProxy> proxy,
                                std::shared_ptr<BattleModel> battle) {
    curStmpl = std::move(row);
    // The models are held weakly, so the button does not keep them alive and has to lock them at
    // each use.
    userData = proxy;
    battleModel = battle;
    Refresh();
}

void HiddenLevelButton::Refresh() {
    const std::shared_ptr<BattleModel> battle = battleModel.lock();
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    auto done = [&](int32_t id) { return battle->IsStageFinished(id) || battle->IsStageSettled(id); };
    // The order of the tests matters: done uses battle and the row, so both are checked before it
    // is called. The settledID stage may be finished or merely settled, but the previous stage
    // must be finished; a prevID of 0 means there is none. With settledID 12 and prevID 0,
    // finishing or settling stage 12 is enough.
    const bool visible = curStmpl && battle &&
                         done(curStmpl->settledID) &&
                         (curStmpl->prevID == 0 || battle->IsStageFinished(curStmpl->prevID));
    if (!visible) {
        // Cancelling the pending call keeps PlayAnim from running on a hidden button and recording
        // an animation nobody saw. The Hidden state lets a later Refresh schedule it anew.
        CancelInvoke();
        appearState_ = AppearState::Hidden;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (m_LevelNumberImage)
        m_LevelNumberImage->SetSprite(UIUtil::AtlasSprite(
            GameConst::UI_SPRITE_ATLAS_LEVELSELECT, "text_" + std::to_string(StageUtil::GetLevelNumber(curStmpl->id))));
    // Once the animation is on record, the button jumps to its last frame with the flag and point
    // shown. Played is kept, so the state still tells an animation run by this button from one
    // skipped to its end.
    if (proxy && proxy->IsTheLevelButtonPlayedAnim(curStmpl->id)) {
        if (engine::Animation* anim = m_AppearAnim.get()) ObjExtensions::SetToEndSimple(anim);
        Show(m_Flag.get(), true);
        Show(m_Point.get(), true);
        if (appearState_ != AppearState::Played) appearState_ = AppearState::AtEnd;
        return;
    }
    Show(m_Flag.get(), false);
    Show(m_Point.get(), false);
    // Refresh can run again during the delay; the Waiting state keeps it from scheduling a second
    // animation.
    if (appearState_ != AppearState::Waiting) {
        appearState_ = AppearState::Waiting;
        Invoke("PlayAnim", kAppearDelaySec);
    }
}

void HiddenLevelButton::PlayAnim() {
    if (engine::Animation* anim = m_AppearAnim.get()) anim->Play();
    Show(m_Flag.get(), true);
    Show(m_Point.get(), true);
    appearState_ = AppearState::Played;
    if (!curStmpl) return;
    // This record is what sends later refreshes to the end pose. Without a row or a living proxy
    // the animation still plays but is not recorded.
    if (const std::shared_ptr<IModelProxy> proxy = userData.lock()) proxy->SetHiddenLevelBtnAnimRecord(curStmpl->id);
}

bool HiddenLevelButton::ReceiveMessage(std::string_view method, const std::any& arg) {
    // The name must match the string given to Invoke in Refresh; other messages go on to the base
    // button.
    if (method == "PlayAnim") {
        PlayAnim();
        return true;
    }
    return Button::ReceiveMessage(method, arg);
}

void HiddenLevelButton::Select(int32_t selectId) {
    if (!curStmpl) return;
    const bool selected = selectId == curStmpl->id;
    // The light and the unlocked background exclude each other, so exactly one of them is switched
    // on.
    Show(m_SelectEft.get(), selected);
    Show(m_UnLockBg.get(), !selected);
}

void HiddenLevelButton::OnPointerClick(engine::PointerEventData& eventData) {
    // The base button handles the click first, whatever the mouse button; the event with the stage
    // id follows only for a left click on an active, interactable button that has a row.
    Button::OnPointerClick(eventData);
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable() || !curStmpl) return;
    m_OnClickWithId.Invoke(curStmpl->id);
}

void HiddenItemInfo::SetInfo(const std::string& iconName, const std::string& textKey) {
    if (icon) icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, iconName));
    // A localized label is given the key itself, while a plain text gets the string looked up now.
    if (auto* label = dynamic_cast<TextLocalization*>(text.get()))
        label->SetKey(textKey, true);
    else if (text)
        text->SetText(TextLocalization::GetLocalization(textKey));
}

void HiddenLevelTips::RefreshItemGroup(const std::vector<int32_t>& itemIds) {
    const int32_t n = static_cast<int32_t>(itemIds.size());
    itemCount = static_cast<float>(n);
    engine::Transform* parent = verticalLayoutGroup ? verticalLayoutGroup->transform() : transform();
    // Lines are only ever added: with 5 lines from an earlier call and 3 ids, the loop below fills
    // the first 3 and hides the other 2.
    while (groupItemTrans && static_cast<int32_t>(itemList.size()) < n) {
        engine::GameObject* line = engine::Instantiate(groupItemTrans->gameObject(), parent);
        auto* info = line != nullptr ? line->GetComponent<HiddenItemInfo>() : nullptr;
        if (info == nullptr) {
            engine::Debug::LogError("<color=red>HiddenLevelTips: the line template has no HiddenItemInfo</color>");
            // Leaving the loop is necessary, since the list did not grow and the condition would
            // stay true forever.
            break;
        }
        itemList.emplace_back(info);
    }
    std::shared_ptr<BaseConfig> items = GameContext::TryRetrieve<BaseConfig>();
    for (int32_t k = 0; k < static_cast<int32_t>(itemList.size()); ++k) {
        HiddenItemInfo* info = itemList[k].get();
        if (info == nullptr) continue;
        const bool shown = k < n;
        info->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The exception is caught per line, so one bad item id is logged and the remaining lines
        // are still filled.
        try {
            const auto def = items ? items->GetItemDef(itemIds[k]) : nullptr;
            if (def) info->SetInfo(def->iconRes, def->nameKey);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("<color=red>HiddenLevelTips: ") + e.what() + "</color>");
        }
    }
    const float lineHeight = groupItemTrans ? groupItemTrans->rect().height : 0.0f;
    const float spacing = verticalLayoutGroup ? verticalLayoutGroup->spacing() : 0.0f;
    const float padTop = verticalLayoutGroup ? static_cast<float>(verticalLayoutGroup->padding().top) : 0.0f;
    const float padBottom = verticalLayoutGroup ? static_cast<float>(verticalLayoutGroup->padding().bottom) : 0.0f;
    const float top = topRectTrans ? topRectTrans->rect().height : 0.0f;
    const float offset = contentRectTrans ? contentRectTrans->offsetMin().y : 0.0f;
    // Three lines of 40 with spacing 10, paddings of 5 and 5, a top part of 60 and an offset of 20
    // give 120 + 20 + 10 + 60 + 20 = 230. The height follows the number of ids, not the number of
    // pooled lines.
    const float height = lineHeight * static_cast<float>(n) + static_cast<float>(n - 1) * spacing + padTop +
                         padBottom + top + offset;
    const float width = curRectTrans ? curRectTrans->rect().width : 0.0f;
    if (curRectTrans) curRectTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    size = engine::Vector2(width, height);
}

void HiddenLevelTips::UpdateAlpha(const engine::Camera* uiCamera) {
    if (uiCamera == nullptr || !topPoint || !bottomPoint) return;
    UpdateAlphaAt(uiCamera->WorldToViewportPoint(topPoint->position()).y,
                  uiCamera->WorldToViewportPoint(bottomPoint->position()).y);
}

void HiddenLevelTips::UpdateAlphaAt(float t, float b) {
    if (!canvasGroup) return;
    // Alpha falls linearly with the distance past the limit. With topYStartAlpha 0.9, alphaDis 0.1
    // and alphaSpeed 1, a top at 0.95 gives 0.5. The upper limit is tested first, so it decides
    // when both are passed; alphaDis must not be 0.
    if (t >= topYStartAlpha)
        canvasGroup->SetAlpha(1.0f - alphaSpeed * ((t - topYStartAlpha) / alphaDis));
    else if (b <= bottomYStartAlpha)
        canvasGroup->SetAlpha(1.0f - alphaSpeed * ((bottomYStartAlpha - b) / alphaDis));
    else if (canvasGroup->alpha() != 1.0f)
        canvasGroup->SetAlpha(1.0f);
}

ENGINE_COMPONENT_DEFINE(HiddenLevelButton)
ENGINE_COMPONENT_DEFINE(HiddenItemInfo)
ENGINE_COMPONENT_DEFINE(HiddenLevelTips)
