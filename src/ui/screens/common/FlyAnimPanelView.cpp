/*
 * Answers each flight event by making one cell per bundle that has a face and passing that cell to
 * the coin flight, with destination, copy count and duration chosen from the kind of reward.
 * OnPropertiesSet connects two events: the UI front's flight event to Play and the animation's
 * finished event to Clear. Cells of several Play calls gather under cellRoot and go together,
 * because Clear empties the whole root rather than one batch.
 */
#include "ui/screens/common/FlyAnimPanelView.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "ui/screens/common/ItemFaces.h"
#include "ui/screens/common/ScreenScripts.h"

namespace {

// Items of this type fly to the star target as 20 copies; other item types fly to the equipment
// target as one.
constexpr int32_t kStarItemType = 1;

// The bundle's item type; 0 when its definition cannot be found.
int32_t ItemTypeOf(const QVConfig::ItemDropBundle& bundle) {
    try {
        return bundle.safeItemType();
    } catch (const std::exception&) {
        // Zero differs from kStarItemType, so an item whose type cannot be read takes the
        // single-copy route to the equipment target.
        return 0;
    }
}

}  // namespace

void FlyAnimPanelView::OnPropertiesSet() {
    Unsubscribe();
    // Remembered so that Unsubscribe detaches from this same event even when the properties later
    // hold another one.
    subscribed_ = Properties()->OnFlyAnim;
    if (subscribed_ != nullptr) {
        subscribed_->RemoveAllListeners();
        subscribed_->AddListener<&FlyAnimPanelView::Play>(this);
    }
    if (!anim_ && flyRoot) {
        anim_ = flyRoot->GetComponent<CoinFlyingAnim>();
        if (anim_) {
            anim_->onFinished.RemoveListener<&FlyAnimPanelView::Clear>(this);
            anim_->onFinished.AddListener<&FlyAnimPanelView::Clear>(this);
        } else {
            engine::Debug::LogError("[FlyAnimPanelView] The fly root has no CoinFlyingAnim", this);
        }
    }
}

void FlyAnimPanelView::Unsubscribe() {
    if (subscribed_ != nullptr) subscribed_->RemoveListener<&FlyAnimPanelView::Play>(this);
    subscribed_ = nullptr;
}

void FlyAnimPanelView::RemoveListeners() {
    Unsubscribe();
    if (anim_) anim_->onFinished.RemoveListener<&FlyAnimPanelView::Clear>(this);
}

void FlyAnimPanelView::Play(const std::vector<QVConfig::ItemDropBundle>& itemDropBundles,
                            engine::Vector3 destPosStar, engine::Vector3 destPosEquip) {
    if (!itemPrototype || !cellRoot) {
        engine::Debug::LogError("[FlyAnimPanelView] No item prototype or cell root", this);
        return;
    }
    CoinFlyingAnim* anim = anim_.get();
    for (const QVConfig::ItemDropBundle& bundle : itemDropBundles) {
        std::optional<QVConfig::ItemViewInfo> shown = TryItemViewInfo(bundle);
        if (!shown) continue;
        QVConfig::ItemViewInfo face = *shown;
        face.isShowCount = false;
        face.level = 0;
        engine::GameObject* cell = engine::Instantiate(itemPrototype.get(), cellRoot.get(), false);
        if (cell == nullptr) continue;
        if (std::shared_ptr<IScriptCell> script = ScreenScripts::Get().NewCell(ScriptCellKind::Base, cell->transform()))
            script->RefreshWithItemVI(face);
        cell->SetActive(true);
        if (anim == nullptr) continue;
        const engine::Vector3 from = cell->transform()->position();
        if (bundle.isItem()) {
            if (ItemTypeOf(bundle) == kStarItemType)
                anim->FlyCoin(cell, 20, from, destPosStar, 0.8f, 0.65f, 1.0f, 0.1f, 0.01f);
            else
                anim->FlyCoin(cell, 1, from, destPosEquip, 0.8f, 0.65f, 1.5f, 0.1f, 0.01f);
        } else if (bundle.isEquip()) {
            // A random duration between 1 and 2 seconds lets several pieces of equipment arrive at
            // different moments.
            anim->FlyCoin(cell, 1, from, destPosEquip, 0.8f, 0.65f, engine::Random::Range(1.0f, 2.0f), 0.1f, 0.01f);
        }
    }
}

void FlyAnimPanelView::Clear() {
    engine::Transform* root = cellRoot.get();
    if (root == nullptr) return;
    // Detaching a child shortens the root's child list, so the loop runs from the last index down
    // and the indexes still to visit stay valid.
    for (int32_t i = root->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = root->GetChild(i);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

ENGINE_COMPONENT_DEFINE(FlyAnimPanelView)
