/*
 * Runs a window that renders a preview battle into its image, and a small poster window that can
 * lead on to the daily missions. On opening, the first fetches the show from the panel hub, hands
 * its texture to the image and starts the fighter's setting; each missing piece ends the opening
 * early. Hiding clears and deactivates the same show.
 */
#include "ui/screens/hangar/FighterShowVC.h"

#include <memory>

#include "config/UnitData.h"
#include "data/FighterModel.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "stage/FighterShowController.h"
#include "stage/FighterShowSetting.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "ui/framework/frame/ILevelWindowHub.h"

ENGINE_COMPONENT_DEFINE(FighterShowVC)
ENGINE_COMPONENT_DEFINE(FighterPosterVC)

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;

// Clears the click event before adding the one handler, so a window that gets its properties again
// still reacts once per click. Listeners added elsewhere in code are dropped too.
template <auto Method, class VC>
void Replace(const engine::Ptr<engine::Button>& button, VC* vc) {
    if (engine::Button* b = button.get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(ButtonListener::Bind<Method>(vc));
    }
}

// Null both when no hub is registered and when the hub has no show, so callers need a single
// check.
FighterShowController* PreviewBattle() {
    auto hub = GameContext::TryRetrieve<IFighterPanelHub>();
    return hub ? hub->fighterShow() : nullptr;
}

}  // namespace

void FighterShowVC::OnPropertiesSet() {
    Replace<&FighterShowVC::OnCloseBtnClick>(m_CloseBtn, this);
    selFighterId = Properties()->fighterId;
    // Reset first, so that each early return below leaves it false even if the last opening had
    // set it.
    showing_ = false;
    FighterShowController* show = PreviewBattle();
    if (show == nullptr) {
        engine::Debug::LogWarning("[FighterShowVC] no preview battle to show fighter " +
                                  std::to_string(selFighterId));
        return;
    }
    if (engine::RawImage* image = m_ShowImage.get()) {
        // Both stay 0 when the image's transform is not a RectTransform; fractions are cut off, so
        // 719.8 becomes 719.
        int32_t width = 0, height = 0;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(image->transform())) {
            width = static_cast<int32_t>(rect->rect().width);
            height = static_cast<int32_t>(rect->rect().height);
        }
        // The show makes its texture once and keeps it for every later opening, whatever the size.
        engine::RenderTexture* texture = show->RenderToTexture(width, height);
        // The aliasing constructor with an empty owner gives a pointer that owns nothing: the
        // image will not delete the texture, which belongs to the show.
        if (texture != nullptr)
            image->SetTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), texture));
    }
    const auto fighters = GameContext::TryRetrieve<FighterModel>();
    const auto entity = fighters ? fighters->GetFighterEntity(selFighterId) : nullptr;
    if (!entity || !entity->def) return;
    show->Active();
    const FighterShowSetting* setting = FighterShowController::LoadSetting(entity->def->showSetting);
    if (setting == nullptr) return;
    show->Show(*setting, Properties()->useTransform);
    showing_ = true;
}

// Does not look at showing_, so it also deactivates a show that was activated but found no
// setting.
void FighterShowVC::WhileHiding() {
    if (FighterShowController* show = PreviewBattle()) {
        show->Clear();
        show->Deactive();
    }
    showing_ = false;
}

void FighterShowVC::OnCloseBtnClick() { UI_Close(); }

void FighterPosterVC::OnPropertiesSet() {
    Replace<&FighterPosterVC::OnJumpBtnClick>(jumpBtn, this);
    Replace<&FighterPosterVC::OnCloseBtnClick>(closeBtn, this);
}

void FighterPosterVC::OnJumpBtnClick() {
    // The close comes first and does not depend on the hub: without one, the button just closes
    // the poster.
    UI_Close();
    if (auto hub = GameContext::TryRetrieve<ILevelWindowHub>()) hub->OpenDailyMissionView();
}

void FighterPosterVC::OnCloseBtnClick() { UI_Close(); }
