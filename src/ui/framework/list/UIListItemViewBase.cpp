/*
 * Gives pooled list views their shared behaviour: following one item's changes, fading and
 * blocking input, asking for layout, and the standard animations. The list's messages arrive
 * through ReceiveMessage, and a commit swaps the followed item. The subscription is made only
 * while the view is active, so OnEnable and OnDisable add and remove it. OnRelease hides the view
 * and resets its first child, which carries the animations; OnRetrieve makes the view usable
 * again.
 */
#include "ui/framework/list/UIListItemViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::UI {

// An existing group is preferred, and one is added only when the object has none. go is
// dereferenced whenever the cache is empty, so it must not be null then.
engine::CanvasGroup* CachedCanvasGroup(engine::Ptr<engine::CanvasGroup>& cache, engine::GameObject* go) {
    if (!cache) {
        cache = go->GetComponent<engine::CanvasGroup>();
        if (!cache) cache = go->AddComponent<engine::CanvasGroup>();
    }
    return cache.get();
}

engine::CanvasGroup* UIListItemViewBase::CanvasGroup() {
    return CachedCanvasGroup(canvasGroup_, gameObject());
}

void UIListItemViewBase::SetInteractable(bool v) {
    interactable_ = v;
    engine::CanvasGroup* group = CanvasGroup();
    group->SetInteractable(v);
    group->SetBlocksRaycasts(v);
    // This overwrites an alpha set earlier, so a caller that wants another value must set it after
    // this method.
    SetAlpha(v ? 1.0f : NoninteractableAlpha());
}

// Being const, this neither looks up nor adds a group; without a cached one the view counts as
// opaque.
float UIListItemViewBase::Alpha() const { return canvasGroup_ ? canvasGroup_->alpha() : 1.0f; }
void UIListItemViewBase::SetAlpha(float a) { CanvasGroup()->SetAlpha(a); }

void UIListItemViewBase::SetDirty() {
    // Changes made while inactive are not lost: the fields are stored, and OnEnable marks the
    // layout again.
    if (!isActiveAndEnabled()) return;
    ++dirtyCount_;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void UIListItemViewBase::Subscribe() {
    // A second listener would run the handler twice for each change; the flag prevents that.
    if (!data_ || subscribed_) return;
    data_->OnPropertyChanged.AddListener<&UIListItemViewBase::OnDataPropertyChanged>(this);
    subscribed_ = true;
}

void UIListItemViewBase::Unsubscribe() {
    if (data_ && subscribed_)
        data_->OnPropertyChanged.RemoveListener<&UIListItemViewBase::OnDataPropertyChanged>(this);
    subscribed_ = false;
}

void UIListItemViewBase::OnEnable() {
    SetDirty();
    Unsubscribe();
    Subscribe();
}

void UIListItemViewBase::OnDisable() {
    SetDirty();
    Unsubscribe();
}

void UIListItemViewBase::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) {}

void UIListItemViewBase::OnCommitData(const ListItemPtr& item) {
    // This has to come before data_ changes, because the listener is removed from the item data_
    // points to. The other way round the old item would keep calling this view.
    Unsubscribe();
    data_ = item;
    // An inactive view only stores the item; OnEnable subscribes later.
    if (data_ && isActiveAndEnabled()) Subscribe();
}

engine::Vector2 UIListItemViewBase::MeasureSize(const ListItemPtr&) { return {0.0f, 0.0f}; }

void UIListItemViewBase::OnRelease() {
    SetInteractable(false);
    SetIgnoreLayout(true);
    // Must follow SetInteractable(false), which sets the alpha to NoninteractableAlpha(), 0.5 by
    // default. In the reverse order the pooled view would stay half visible.
    SetAlpha(0.0f);
    if (transform()->childCount() > 0) {
        // An enter or exit animation still running on a pooled view would move it after its next
        // hand-out; stop it where it stands, then put the view back at rest.
        engine::Transform* anim = transform()->GetChild(0);
        engine::GameObject* animObject = anim->gameObject();
        auto* group = animObject->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = animObject->AddComponent<engine::CanvasGroup>();
        // The animations below tween both the group and the transform, so stopping one of them
        // would leave the other running.
        engine::Tweens::Kill(group, false);
        engine::Tweens::Kill(anim, false);
        engine::Tweens::Kill(animObject, false);
        anim->SetLocalPosition(engine::Vector3(0, 0, 0));
        anim->SetLocalScale(engine::Vector3(1, 1, 1));
        anim->SetLocalRotation(engine::Quaternion::identity());
        // Only the child returns to full alpha. The view's own group stays at 0 until OnRetrieve
        // raises it.
        group->SetAlpha(1.0f);
    }
    isReleased_ = true;
}

void UIListItemViewBase::OnRetrieve() {
    SetInteractable(true);
    SetIgnoreLayout(false);
    SetAlpha(1.0f);
    isReleased_ = false;
}

// OnRelease resets child 0 directly and not through this method, so an override that returns
// another object must reset that object itself.
engine::Transform* UIListItemViewBase::GetAnimObject() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

namespace {
// This group belongs to the animated child, so a fade does not overwrite the alpha that
// SetInteractable gives the view's own group.
engine::CanvasGroup* AnimGroup(engine::Transform* anim) {
    engine::GameObject* go = anim->gameObject();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}
}  // namespace

// Sets the start pose for PlayEnterAnim, which names only end values. Run in this order, the child
// grows from 0.85 to 1 and fades from 0 to 1 in 0.3 seconds.
void UIListItemViewBase::InitForEnterAnim(engine::Vector2, const std::string&) {
    engine::Transform* anim = GetAnimObject();
    if (anim == nullptr) return;
    anim->SetLocalPosition(engine::Vector3(0, 0, 0));
    anim->SetLocalScale(engine::Vector3(0.85f, 0.85f, 1.0f));
    AnimGroup(anim)->SetAlpha(0.0f);
}

void UIListItemViewBase::PlayEnterAnim(engine::Vector2, const std::string&) {
    engine::Transform* anim = GetAnimObject();
    if (anim == nullptr) return;
    engine::DOScaleX(anim, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    engine::DOScaleY(anim, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    engine::DOFade(AnimGroup(anim), 1.0f, 0.3f)->SetEase(engine::Ease::OutSine);
}

// Leaves the child at scale 0.85, local y 100 and alpha 0; OnRelease puts it back at rest.
void UIListItemViewBase::PlayExitAnim(engine::Vector2, const std::string&) {
    engine::Transform* anim = GetAnimObject();
    if (anim == nullptr) return;
    engine::DOScaleX(anim, 0.85f, 0.2f)->SetEase(engine::Ease::InSine);
    engine::DOScaleY(anim, 0.85f, 0.2f)->SetEase(engine::Ease::InSine);
    engine::DOLocalMoveY(anim, 100.0f, 0.2f)->SetEase(engine::Ease::InSine);
    engine::DOFade(AnimGroup(anim), 0.0f, 0.2f)->SetEase(engine::Ease::InSine);
}

bool UIListItemViewBase::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "OnCommitData") {
        // The pointer form of any_cast gives null for another type, so such a payload is ignored
        // while the message still counts as handled.
        if (auto* item = std::any_cast<ListItemPtr>(&arg)) OnCommitData(*item);
        return true;
    }
    if (method == "OnItemSelect") {
        OnItemSelect();
        return true;
    }
    if (method == "OnItemDeselect") {
        OnItemDeselect();
        return true;
    }
    return false;
}

void UIListItemViewStandard::OnCommitData(const ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // A null item ends the binding and leaves the caption and the interactable state as they were.
    if (!Data()) return;
    if (m_CaptionText) m_CaptionText->SetText(Data()->Caption());
    SetInteractable(Data()->Interactable());
}

void UIListItemViewStandard::OnDataPropertyChanged(const std::string& key, const std::any&, const std::any&) {
    // The setter stores the caption before it raises the event, so the item can be read directly
    // and newValue needs no cast.
    if (key == "caption" && m_CaptionText && Data()) m_CaptionText->SetText(Data()->Caption());
}

void UIListItemViewStandard::OnItemSelect() {
    // The channels are given as fractions of 255, so 244 becomes about 0.957.
    if (m_BgImage) m_BgImage->SetColor(engine::Color(244 / 255.0f, 231 / 255.0f, 180 / 255.0f, 1.0f));
}

void UIListItemViewStandard::OnItemDeselect() {
    if (m_BgImage) m_BgImage->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UIListItemViewStandard)
