/*
 * Three components hand their clips to the audio manager's single-sound pool on a click, on
 * activation or after a delay, and play nothing while no manager exists.
 */
#include "foundation/AudioComponents.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/AudioManager.h"

namespace Common {

void ClickSound::Start() { button = GetComponent<engine::Button>(); }

void ClickSound::OnPointerClick() {
    if (button && !button->IsInteractable()) return;
    if (Veltrane::AudioManager* manager = Veltrane::AudioManager::Instance())
        manager->PlaySingleSound(audioClip);
}

// During the first activation isFirstStart is still true, so this stays quiet and leaves the sound
// to Start; otherwise it would play twice.
void PlaySoundOnEnable::OnEnable() {
    Veltrane::AudioManager* manager = Veltrane::AudioManager::Instance();
    if (manager != nullptr && !isFirstStart) manager->PlaySingleSound(soundClip);
}

void PlaySoundOnEnable::Start() {
    if (Veltrane::AudioManager* manager = Veltrane::AudioManager::Instance()) {
        manager->PlaySingleSound(soundClip);
        isFirstStart = false;
    }
}

void ViewSound::OnEnable() { StartCoroutine(PlayAfterDelay()); }

engine::Routine ViewSound::PlayAfterDelay() {
    if (!audioClip) co_return;
    co_yield engine::WaitForSeconds{delay};
    // Looked up after the wait, since the manager may have come or gone meanwhile.
    if (Veltrane::AudioManager* manager = Veltrane::AudioManager::Instance())
        manager->PlaySingleSound(audioClip);
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::ClickSound)
ENGINE_COMPONENT_DEFINE(Common::PlaySoundOnEnable)
ENGINE_COMPONENT_DEFINE(Common::ViewSound)
