/*
 * Lets the player gather gems of one kind, asks the model to merge them and plays the result. One
 * list of mergeable gems backs the grid and a second holds copies of the chosen ones; each change
 * of choice redraws the grid, the ready slots and the merge button. The merge click keeps a clone
 * of the first chosen gem, and the proxy's merge-end event brings the new one. Both go to the done
 * panel, which reveals them when a message switches it on. Closing that panel reloads the window.
 */
#include "ui/screens/hangar/GemMergeVC.h"

#include <algorithm>
#include <string>

#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/DataEvents.h"
#include "data/ModelEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/GridView.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/GemSlot.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using SlotState = SelectableGemSlot::SlotState;

void Rebind(engine::Button* button, Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// A gem without a definition counts as id 0, so two such gems are treated as the same kind.
int32_t DefId(const GemData::GemEntity& gem) { return gem.ownDef ? gem.ownDef->id : 0; }

template <class T>
T* Child(engine::GameObject* row, std::string_view name) {
    // A missing row, child or component gives null, and Reveal animates only the parts it finds.
    engine::Transform* t = row != nullptr ? ObjExtensions::FindAChild(row->transform(), name) : nullptr;
    return t != nullptr ? t->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- the result panel ----

void GemMergeDonePanel::Refresh(const GemData::GemEntity& oldGem, const GemData::GemEntity& newGem,
                                std::function<void()> onClose) {
    // Only prepares the panel: the gems stored here are read by Reveal when the panel is enabled,
    // so this has to run before the panel is switched on.
    ResetState();
    if (GemSlot* slot = gemSlot.get()) slot->Refresh(&newGem, true);
    oldGemEntity = oldGem;
    newGemEntity = newGem;
    if (engine::Button* button = closeBtn.get()) {
        // The earlier handler is dropped even when no new one is given.
        button->onClick().RemoveAllListeners();
        if (onClose)
            button->onClick().AddListener(
                engine::Button::ButtonClickedEvent::Listener::FromLambda(this, [onClose] { onClose(); }));
    }
}

void GemMergeDonePanel::ResetState() {
    StopTweens();
    oldAttrs.clear();
    newAttrs.clear();
    // Stays locked until the reveal has run to its end, so the panel can't be closed halfway
    // through.
    if (engine::Button* button = closeBtn.get()) button->SetInteractable(false);
    if (engine::Text* tips = closeTipsText.get()) {
        tips->gameObject()->SetActive(false);
        engine::Color c = tips->color();
        // A stopped pulse leaves the alpha wherever it stood, so the value recorded in OnEnable is
        // put back.
        c.a = tipsAlpha_;
        tips->SetColor(c);
    }
    for (const auto& row : attrItems) SetShown(row.get(), false);
}

// Dropping the handles matters as much as stopping the tweens: OnEnable takes an empty pulse
// handle to mean that no pulse is running.
void GemMergeDonePanel::StopTweens() {
    if (revealSequence) revealSequence->Kill();
    if (tipsPulse_) tipsPulse_->Kill();
    revealSequence.reset();
    tipsPulse_.reset();
}

void GemMergeDonePanel::OnEnable() {
    // The alpha is recorded only while no pulse exists; during one it moves between its start
    // value and 0.2, and a value caught midway would become the resting one.
    if (engine::Text* tips = closeTipsText.get(); tips != nullptr && !tipsPulse_) tipsAlpha_ = tips->color().a;
    Reveal();
}

void GemMergeDonePanel::OnDisable() { StopTweens(); }

// Builds one sequence that shows the gem, the title, the name and then the attribute rows, one
// after another. Appended steps wait for those before them, joined ones run alongside the last
// appended. The fades and scales use From(), so each part ends at the look it has now.
void GemMergeDonePanel::Reveal() {
    StopTweens();
    // Enabled before Refresh has supplied both gems, the panel has nothing to compare and shows
    // nothing.
    if (!newGemEntity || !oldGemEntity) return;
    if (engine::Text* name = gemNameText.get(); name != nullptr && newGemEntity->ownDef)
        screentexts::SetDynamicText(name, TextLocalization::GetLocalization(newGemEntity->ownDef->nameKey));
    newAttrs.clear();
    oldAttrs.clear();
    newGemEntity->ExtractAttrDefToAttrs(newAttrs);
    oldGemEntity->ExtractAttrDefToAttrs(oldAttrs);

    engine::SequencePtr seq = engine::Tweens::Sequence();
    if (GemSlot* slot = gemSlot.get())
        seq->Append(engine::DOScale(slot->transform(), 0.0f, 0.3f)->From().SetEase(engine::Ease::OutBack));
    if (engine::Text* t = title.get()) {
        seq->AppendInterval(0.25f);
        seq->Append(engine::DOFade(t, 0.0f, fadeTime)->From());
    }
    if (engine::Text* name = gemNameText.get()) seq->Append(engine::DOFade(name, 0.0f, fadeTime)->From());
    // The extra row is the star level: three attributes need four rows. With only three row
    // objects the last attribute is left out and an error is logged.
    const size_t rows = newAttrs.size() + 1;
    if (rows > attrItems.size())
        engine::Debug::LogError("[GemMergeDonePanel] " + std::to_string(rows) + " rows to show but " +
                                std::to_string(attrItems.size()) + " row objects; the rest are left out");
    for (size_t r = 0; r < rows && r < attrItems.size(); ++r) {
        engine::GameObject* row = attrItems[r].get();
        if (row == nullptr) continue;
        auto* label = Child<engine::Text>(row, "AttrNameText");
        auto* oldValue = Child<engine::Text>(row, "OldValueText");
        auto* newValue = Child<engine::Text>(row, "NewValueText");
        auto* box = Child<engine::CanvasGroup>(row, "AttrChangeBox");
        std::string labelText, oldText, newText;
        // Row 0 holds the ratings; from then on row r shows attribute r - 1.
        if (r == 0) {
            labelText = TextLocalization::GetLocalization("star_level");
            oldText = std::to_string(oldGemEntity->GetRating());
            newText = std::to_string(newGemEntity->GetRating());
        } else {
            labelText = newAttrs[r - 1].ToFormatedDescString();
            // Old and new attributes are paired by position. If the new gem has three and the old
            // one two, the third row shows 0 as its old value.
            oldText = r - 1 < oldAttrs.size() ? oldAttrs[r - 1].GetValueString() : std::string("0");
            newText = newAttrs[r - 1].GetValueString();
        }
        screentexts::SetDynamicText(label, labelText);
        screentexts::SetDynamicText(oldValue, oldText);
        screentexts::SetDynamicText(newValue, newText);
        // The callback fires later in the sequence, so it holds an engine::Ptr and checks it then
        // instead of trusting a raw pointer.
        engine::Ptr<engine::GameObject> rowPtr(row);
        // ResetState hid the rows; each appears only when its turn comes, just before its own
        // fade.
        seq->AppendCallback([rowPtr] { SetShown(rowPtr.get(), true); });
        if (label != nullptr) {
            seq->Append(engine::DOFade(label, 0.0f, fadeTime)->From());
            // Joined to the fade above, so the label shrinks from double size while it becomes
            // visible.
            seq->Join(engine::DOScale(label->transform(), 2.0f, 0.2f)->From());
        }
        if (box != nullptr) seq->Append(engine::DOFade(box, 0.0f, fadeTime)->From());
    }
    seq->SetDelay(0.2f);
    engine::Ptr<GemMergeDonePanel> self(this);
    // Only a reveal that ran to its end gets here. It unlocks the close button and shows the tip.
    seq->OnComplete([self] {
        GemMergeDonePanel* panel = self.get();
        if (panel == nullptr) return;
        if (engine::Button* button = panel->closeBtn.get()) button->SetInteractable(true);
        if (engine::Text* tips = panel->closeTipsText.get()) {
            tips->gameObject()->SetActive(true);
            panel->tipsPulse_ = engine::DOFade(tips, 0.2f, 1.0f);
            // A loop count of -1 repeats without end, so the tween is kept in tipsPulse_ for
            // StopTweens to kill.
            panel->tipsPulse_->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
        }
    });
    revealSequence = seq;
}

// ---- the merge window ----

void GemMergeVC::AddListeners() {
    Rebind(backBtn.get(), Listener::Bind<&GemMergeVC::OnClickBackBtn>(this));
    Rebind(mergeBtn.get(), Listener::Bind<&GemMergeVC::OnClickMergeBtn>(this));
    Rebind(quickPutinBtn.get(), Listener::Bind<&GemMergeVC::OnClickQuickPutInBtn>(this));
    if (GridView* grid = gemGridView.get()) {
        grid->onCreateItem = [this] { return OnCreateGemCell(); };
        grid->onUpdateItem = [this](engine::GameObject* cell, int32_t index) { OnUpdateGemCell(cell, index); };
    }
}

// Runs at each opening and again after a finished merge, so it starts from an empty choice and a
// newly read gem list.
void GemMergeVC::OnPropertiesSet() {
    canMergeGems.clear();
    selectedGems.clear();
    const std::shared_ptr<GemMergeProperties>& p = Properties();
    std::shared_ptr<GemModel> model = p && p->gemModel ? p->gemModel : GameContext::TryRetrieve<GemModel>();
    if (model) {
        model->GetMergeAvaliableGems(canMergeGems);
        GemModel::SortGemEntities(canMergeGems);
    }
    // Drops the former subscription before adding one, so the reload after a merge does not leave
    // two handlers that would play the result twice.
    ListenProxy(true);
    RefreshUI();
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ChangeNavigationBarState(true, false);
}

void GemMergeVC::OnDestroy() {
    ListenProxy(false);
    AWindowControllerT::OnDestroy();
}

// The proxy subscribed to is remembered in listened_, because the properties may name another one
// by the time the handler is removed. The removal then reaches the object that holds the handler.
void GemMergeVC::ListenProxy(bool on) {
    const std::shared_ptr<GemMergeProperties>& p = Properties();
    if (listened_)
        listened_->onGemMergeEnd().RemoveListener(Veltrane::BattleCore::GemMergeEndEvent::Listener::Bind<&GemMergeVC::OnGemMergeEnd>(this));
    listened_.reset();
    if (!on) return;
    listened_ = p && p->userDataProxy ? p->userDataProxy : GameContext::TryRetrieve<IModelProxy>();
    if (listened_) listened_->onGemMergeEnd().AddListener(Veltrane::BattleCore::GemMergeEndEvent::Listener::Bind<&GemMergeVC::OnGemMergeEnd>(this));
}

void GemMergeVC::RefreshUI() {
    RefreshGemGrid();
    RefreshReadyToMergeGemSlots();
    RefreshMergeBtnState();
}

void GemMergeVC::RefreshGemGrid() {
    GridView* grid = gemGridView.get();
    if (grid == nullptr) return;
    const auto count = static_cast<int32_t>(canMergeGems.size());
    if (grid->isInited)
        grid->Reload(count);
    else
        grid->Init(count);
}

void GemMergeVC::RefreshReadyToMergeGemSlots() {
    for (size_t i = 0; i < readyToMergeSlots.size(); ++i) {
        GemSlot* slot = readyToMergeSlots[i].get();
        if (slot == nullptr) continue;
        // The chosen gems fill the slots from the front; the slots left over are emptied and show
        // the frame effect.
        if (i < selectedGems.size()) {
            slot->Refresh(&selectedGems[i], false);
            slot->ShowFrameEffect(false);
        } else {
            slot->Refresh(nullptr, false);
            slot->ShowFrameEffect(true);
        }
    }
}

void GemMergeVC::RefreshMergeBtnState() {
    engine::Button* button = mergeBtn.get();
    if (button == nullptr) return;
    // Without the first test a window with no slots would count as ready, since 0 chosen gems
    // equal 0 slots.
    const bool ready = !readyToMergeSlots.empty() && selectedGems.size() == readyToMergeSlots.size();
    button->SetInteractable(ready);
    // The grey material marks the locked button; null takes it off again.
    if (auto* image = button->GetComponent<engine::Image>()) image->SetMaterial(ready ? nullptr : uiGreyMat);
}

bool GemMergeVC::IsSelected(const GemData::GemEntity& gem) const {
    return std::any_of(selectedGems.begin(), selectedGems.end(),
                       [&](const GemData::GemEntity& s) { return s.uniqueId == gem.uniqueId; });
}

engine::GameObject* GemMergeVC::OnCreateGemCell() {
    return MakeGemCell(gemGridItem.get(), [this](GemSlot* s) { OnClickGemSlot(s); });
}

void GemMergeVC::OnUpdateGemCell(engine::GameObject* cell, int32_t index) {
    auto* slot = cell != nullptr ? cell->GetComponent<SelectableGemSlot>() : nullptr;
    if (slot == nullptr || index < 0 || static_cast<size_t>(index) >= canMergeGems.size()) return;
    const GemData::GemEntity& gem = canMergeGems[static_cast<size_t>(index)];
    // With nothing chosen, each gem is free to pick. Otherwise the first chosen gem sets the kind:
    // if its definition id is 7, an unchosen gem with id 7 stays Normal and one with id 9 becomes
    // Locked.
    SlotState state = SlotState::Normal;
    if (!selectedGems.empty()) {
        if (IsSelected(gem))
            state = SlotState::Selected;
        else if (DefId(gem) != DefId(selectedGems.front()))
            state = SlotState::Locked;
    }
    slot->state = state;
    slot->Refresh(&gem, true);
}

void GemMergeVC::OnClickGemSlot(GemSlot* slot) {
    // Only cells with a selection state take part; a plain GemSlot is ignored.
    auto* selectable = dynamic_cast<SelectableGemSlot*>(slot);
    if (selectable == nullptr || !selectable->gemEntity) return;
    const GemData::GemEntity& gem = *selectable->gemEntity;
    switch (selectable->state) {
        case SlotState::Selected:
            // Removing the last chosen gem empties the list, and the redraw then unlocks the other
            // kinds.
            std::erase_if(selectedGems, [&](const GemData::GemEntity& s) { return s.uniqueId == gem.uniqueId; });
            break;
        case SlotState::Normal:
            // With three slots, a fourth pick is ignored and nothing is redrawn.
            if (selectedGems.size() >= readyToMergeSlots.size()) return;
            selectedGems.push_back(gem);
            break;
        case SlotState::Locked:
            return;
    }
    RefreshUI();
}

void GemMergeVC::OnClickQuickPutInBtn() {
    // The search gets its own copy, so the list behind the grid keeps its content and order
    // whatever the call does to it.
    std::vector<GemData::GemEntity> candidates = canMergeGems;
    std::optional<std::vector<GemData::GemEntity>> group = GemModel::GetOneGroupOfCanMergeGems(candidates, false);
    if (!group) return;
    // The group found replaces the current choice rather than adding to it. When none is found the
    // choice stays.
    selectedGems = std::move(*group);
    RefreshUI();
}

void GemMergeVC::OnClickMergeBtn() {
    // That all slots are filled is ensured by RefreshMergeBtnState, which makes the button
    // clickable only then.
    if (selectedGems.empty()) return;
    // Kept until the merge-end event, when it supplies the look before the merge and the old
    // values in the done panel. One gem can stand for all, since picking by hand admits a single
    // kind.
    tempOldGemEntity = selectedGems.front().Clone();
    const std::shared_ptr<GemMergeProperties>& p = Properties();
    std::shared_ptr<GemModel> model = p && p->gemModel ? p->gemModel : GameContext::TryRetrieve<GemModel>();
    if (model) model->MergeGems(selectedGems);
}

// Without a remembered old gem no animation is played, but the merge is still tracked.
void GemMergeVC::OnGemMergeEnd(const GemData::GemEntity& newGemEntity) {
    ShowMergeAnime(tempOldGemEntity ? &*tempOldGemEntity : nullptr, &newGemEntity);
    Veltrane::Data::AnalyticsProxy::TrackGemMerge(DefId(newGemEntity));
}

void GemMergeVC::ShowMergeAnime(const GemData::GemEntity* oldGem, const GemData::GemEntity* newGem) {
    if (oldGem == nullptr || newGem == nullptr) return;
    // The pointers lead to the remembered gem and to the event's argument; local copies keep the
    // values steady for the calls below.
    const GemData::GemEntity oldCopy = *oldGem;
    const GemData::GemEntity newCopy = *newGem;
    ObjExtensions::Replay(gemMergeAnimation.get());
    // The true argument includes inactive children, as the slots may be hidden at this point.
    if (engine::GameObject* before = beforeMergePanel.get())
        for (GemSlot* slot : before->GetComponentsInChildren<GemSlot>(true)) slot->Refresh(&oldCopy, false);
    // The close handler holds an engine::Ptr to the window and does nothing if the window is gone
    // when the button is clicked.
    if (GemMergeDonePanel* done = gemMergeDonePanel.get())
        done->Refresh(oldCopy, newCopy, [self = engine::Ptr<GemMergeVC>(this)] {
            if (GemMergeVC* vc = self.get()) vc->OnClickMergeDonePanel();
        });
}

// Switches the panels on by message name. Activating the done panel triggers its OnEnable and so
// the reveal, which needs the gems ShowMergeAnime has handed over. False tells the caller that the
// name was not handled.
bool GemMergeVC::ReceiveMessage(std::string_view method, const std::any& /*arg*/) {
    if (method == "ShowComposePanel") {
        SetShown(composePanel.get(), true);
        return true;
    }
    if (method == "ShowMergeDonePanel") {
        if (GemMergeDonePanel* done = gemMergeDonePanel.get()) done->gameObject()->SetActive(true);
        return true;
    }
    return false;
}

// Puts the window back to its state before the merge. Hiding the done panel also stops its tweens
// through OnDisable, and the reload empties the choice and reads the mergeable gems again.
void GemMergeVC::OnClickMergeDonePanel() {
    if (engine::Animation* anim = gemMergeAnimation.get()) anim->Stop();
    SetShown(composePanel.get(), false);
    if (GemMergeDonePanel* done = gemMergeDonePanel.get()) done->gameObject()->SetActive(false);
    OnPropertiesSet();
}

void GemMergeVC::OnClickBackBtn() {
    UI_Close();
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    // The navigation bar returns only when the fighter view lies beneath. Opened from the gem
    // group window, which keeps the bar hidden, this window leaves it hidden.
    if (frame != nullptr && frame->GetPreviousWindowId() == ViewConst::VIEW_FIGHTER_VIEW)
        if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ChangeNavigationBarState(true, true);
}

ENGINE_COMPONENT_DEFINE(GemMergeDonePanel)
ENGINE_COMPONENT_DEFINE(GemMergeVC)
