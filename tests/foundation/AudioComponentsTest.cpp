/*
 * Drives three sound components through clicks, enabling and frame steps, and counts the plays by
 * clip name in the play log. Apart from the case without a manager at start, an initialised audio
 * manager is made before the components. Counts add up within a test, so an unchanged count means
 * silence.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/ui/Button.h"
#include "foundation/AudioComponents.h"

namespace audio_test {
namespace {

TEST_F(AudioTest, AClickPlaysUnlessTheButtonIsNotInteractable) {
    MakeReadyManager();
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    auto* click = go->AddComponent<Common::ClickSound>();
    click->audioClip = layer->Shared("Sound/hit");
    Step();
    click->OnPointerClick();
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
    // The click handler is called directly, so ignoring the second click is up to the handler and
    // not to event dispatch.
    button->SetInteractable(false);
    click->OnPointerClick();
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
}

TEST_F(AudioTest, PlaySoundOnEnableSoundsOncePerActivationFromItsStart) {
    MakeReadyManager();
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* sound = go->AddComponent<Common::PlaySoundOnEnable>();
    sound->soundClip = layer->Shared("Sound/fire");
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 0u);  // not before its start step
    Step();
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 1u);
    // Switching off and on again counts as a new activation and plays at once, without a further
    // step.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 2u);
}

TEST_F(AudioTest, PlaySoundOnEnableStaysSilentWithoutAManagerAtItsStart) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* sound = go->AddComponent<Common::PlaySoundOnEnable>();
    sound->soundClip = layer->Shared("Sound/fire");
    Step();
    MakeReadyManager();
    // The manager exists by now, but the start step ran without it: isFirstStart is still true and
    // enabling plays nothing.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 0u);
    EXPECT_TRUE(sound->isFirstStart);
}

TEST_F(AudioTest, ViewSoundPlaysADelayAfterEveryEnabling) {
    MakeReadyManager();
    engine::GameObject* go = engine::GameObject::Create("View");
    // Inactive while delay and clip are set, so that the enabling below finds both in place.
    go->SetActive(false);
    auto* view = go->AddComponent<Common::ViewSound>();
    view->delay = 0.5f;
    view->audioClip = layer->Shared("Sound/hit");
    go->SetActive(true);
    // At 60 frames a second, 25 frames are about 0.42 s, short of the 0.5 s delay; ten more make
    // about 0.58 s.
    Step(25);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 0u);
    Step(10);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
    // Without a clip nothing happens.
    view->audioClip = nullptr;
    go->SetActive(false);
    go->SetActive(true);
    Step(60);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
}

}  // namespace
}  // namespace audio_test
