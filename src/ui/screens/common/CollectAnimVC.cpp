/*
 * Builds cells from the reward bundles of the opening record and hands each equipment and item
 * cell to the coin flight as the template to copy. OnPropertiesSet does the whole opening in
 * order: faces, removal of the previous cells, new cells, event subscription, flight. Closing then
 * has two routes, the flight's finished event and the per-frame check in Update. Both test and
 * clear closeWhenIdle_, so whichever comes first closes the window and the other does nothing.
 */
#include "ui/screens/common/CollectAnimVC.h"

#include "data/CommonModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "ui/screens/common/ItemFaces.h"

void CollectAnimItemCell::RefreshCell(engine::Transform* cellTrans, const QVConfig::ItemViewInfo& itemViewInfo) {
    engine::Transform* root = m_Root ? m_Root.get() : cellTrans;
    cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, root);
    if (!cell_) return;
    cell_->RefreshWithItemVI(itemViewInfo);
    gameObject()->SetActive(true);
}

void CollectAnimVC::OnPropertiesSet() {
    const std::shared_ptr<CollectAnimProperties>& p = Properties();
    itemViewInfos_.clear();
    for (const QVConfig::ItemDropBundle& bundle : p->itemDropBundles)
        if (std::optional<QVConfig::ItemViewInfo> face = TryItemViewInfo(bundle)) itemViewInfos_.push_back(*face);
    equipCells_.clear();
    itemCells_.clear();
    for (const auto& made : madeCells_)
        if (made) engine::Object::Destroy(made.get());
    madeCells_.clear();
    for (const QVConfig::ItemViewInfo& face : itemViewInfos_) {
        if (!collectAnimItemCell || !cellRoot) {
            engine::Debug::LogError("[CollectAnimVC] No cell template or cell root", this);
            break;
        }
        CollectAnimItemCell* cell = engine::Instantiate(collectAnimItemCell.get(), cellRoot.get(), false);
        if (cell == nullptr) continue;
        // Recorded before the cell is sorted, so a face that is neither equipment nor item, which
        // joins no flight, is still destroyed at the next opening.
        madeCells_.emplace_back(cell->gameObject());
        cell->gameObject()->SetActive(false);
        cell->RefreshCell(cell->transform(), face);
        if (face.isEquip())
            equipCells_.emplace_back(cell);
        else if (face.isItem())
            itemCells_.emplace_back(cell);
    }
    if (CoinFlyingAnim* anim = coinFlyingAnim.get()) {
        // Removing first keeps a single subscription when the reused window is opened again.
        anim->onFinished.RemoveListener<&CollectAnimVC::OnFlightFinished>(this);
        anim->onFinished.AddListener<&CollectAnimVC::OnFlightFinished>(this);
    }
    // Armed before Fly, so a finish event raised while the flights are being started would still
    // close the window.
    closeWhenIdle_ = true;
    openedFrame_ = engine::Time::frameCount();
    Fly();
}

void CollectAnimVC::Fly() {
    CoinFlyingAnim* anim = coinFlyingAnim.get();
    if (anim == nullptr) return;
    const std::shared_ptr<CommonModel> common = GameContext::TryRetrieve<CommonModel>();
    // Without a CommonModel both targets are default-constructed positions and the flight still
    // runs.
    const engine::Vector3 equipTarget = common ? common->posNavEquipBtn : engine::Vector3();
    const engine::Vector3 starTarget = common ? common->posNavStarIcon : engine::Vector3();
    for (const auto& cell : equipCells_)
        if (cell)
            anim->FlyCoin(cell->gameObject(), 1, cell->transform()->position(), equipTarget, 0.8f, 0.65f, 0.6f,
                          0.1f, 0.01f);
    for (const auto& cell : itemCells_)
        if (cell)
            anim->FlyCoin(cell->gameObject(), 20, cell->transform()->position(), starTarget, 0.8f, 0.65f, 0.6f,
                          0.1f, 0.01f);
}

void CollectAnimVC::Update() {
    // For a window opened in frame 100 the first check that can close it is in frame 101.
    if (!closeWhenIdle_ || engine::Time::frameCount() <= openedFrame_) return;
    CoinFlyingAnim* anim = coinFlyingAnim.get();
    if (anim != nullptr && !anim->groups().empty()) return;
    closeWhenIdle_ = false;
    UI_Close();
}

void CollectAnimVC::OnFlightFinished() {
    if (!closeWhenIdle_) return;
    closeWhenIdle_ = false;
    UI_Close();
}

void CollectAnimVC::RemoveListeners() {
    if (CoinFlyingAnim* anim = coinFlyingAnim.get())
        anim->onFinished.RemoveListener<&CollectAnimVC::OnFlightFinished>(this);
}

ENGINE_COMPONENT_DEFINE(CollectAnimItemCell)
ENGINE_COMPONENT_DEFINE(CollectAnimVC)
