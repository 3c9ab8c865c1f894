/*
 * Keeps a director's play state, time and start count; Awake and both Play overloads lead to
 * Play(), while OnDisable goes through Stop().
 */
#include "engine/render/PlayableDirector.h"

namespace engine {

void PlayableDirector::Awake() {
    if (m_PlayOnAwake) Play();
}

void PlayableDirector::Play() {
    if (!m_PlayableAsset) return;
    time_ = 0.0;
    state_ = PlayState::Playing;
    ++playCount_;
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> asset) {
    m_PlayableAsset = std::move(asset);
    Play();
}

void PlayableDirector::Pause() { state_ = PlayState::Paused; }

// Continues from the kept time and leaves playCount_ alone, whereas Play() rewinds and counts a
// start.
void PlayableDirector::Resume() {
    if (m_PlayableAsset) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    state_ = PlayState::Paused;
    time_ = 0.0;
}

void PlayableDirector::OnDisable() { Stop(); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::PlayableDirector)
