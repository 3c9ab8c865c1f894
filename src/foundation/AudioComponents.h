#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
}

namespace Common {

// Plays its clip through the audio manager when its object is clicked, unless the object's button is not
// interactable.
class ClickSound : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ClickSound)
public:
    std::shared_ptr<engine::AudioClip> audioClip;

    // The pointer's click on the object (the event system calls it).
    void OnPointerClick();

    BOOST_DESCRIBE_CLASS(ClickSound, (engine::MonoBehaviour), (audioClip), (), ())

protected:
    void Start() override;

private:
    engine::Ptr<engine::Button> button;
};

// Plays its clip once per activation; the first time from its start step. Without an audio manager at
// that step it stays silent for good.
class PlaySoundOnEnable : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PlaySoundOnEnable)
public:
    std::shared_ptr<engine::AudioClip> soundClip;
    bool isFirstStart = true;

    BOOST_DESCRIBE_CLASS(PlaySoundOnEnable, (engine::MonoBehaviour), (soundClip), (), ())

protected:
    void OnEnable() override;
    void Start() override;
};

// Plays its clip a delay of game time after every enabling.
class ViewSound : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ViewSound)
public:
    float delay = 0.0f;
    std::shared_ptr<engine::AudioClip> audioClip;

    BOOST_DESCRIBE_CLASS(ViewSound, (engine::MonoBehaviour), (delay, audioClip), (), ())

protected:
    void OnEnable() override;

private:
    engine::Routine PlayAfterDelay();
};

}  // namespace Common
