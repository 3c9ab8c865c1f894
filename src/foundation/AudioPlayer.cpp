/*
 * Plays clips on the audio sources of one game object, with index 0 of the list for music and the
 * later indices for sounds. Starting a sound takes a silent source or adds one, files it under a
 * new id and starts a coroutine that watches it. Once the source is silent, the coroutine drops
 * the id and, for a source added beyond the first three, the source as well. Volume, mute and loop
 * are held in fields, and their setters push them onto the sources.
 */
#include "foundation/AudioPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

namespace Kestrum::Common {

namespace {
// A function-local static, so the pointer exists by the time implEntry is initialised with it.
engine::Ptr<AudioPlayerImpl>& ImplSlot() {
    static engine::Ptr<AudioPlayerImpl> impl;
    return impl;
}
// The player's object is the run's.
const engine::RunScope::Entry implEntry = engine::RunScope::Value("AudioPlayer::mImpl", ImplSlot());
}  // namespace

AudioPlayerImpl* AudioPlayer::Impl() {
    engine::Ptr<AudioPlayerImpl>& mImpl = ImplSlot();
    if (AudioPlayerImpl* live = mImpl.get()) return live;
    engine::GameObject* go = engine::GameObject::Create("[AudioPlayer]");
    AudioPlayerImpl* impl = go->AddComponent<AudioPlayerImpl>();
    // Runs before the slot is filled, so Init must not call Impl(): it would find the slot empty
    // and make a second player.
    impl->Init();
    engine::Object::DontDestroyOnLoad(go);
    mImpl = impl;
    return impl;
}

void AudioPlayerImpl::Init() {
    audioSources_.clear();
    // Sources already on the object are taken over first, so a repeated Init rebuilds the list and
    // adds only as many as are lacking.
    for (engine::AudioSource* s : gameObject()->GetComponents<engine::AudioSource>())
        audioSources_.emplace_back(s);
    while (static_cast<int32_t>(audioSources_.size()) < m_PrstSourceCount)
        audioSources_.emplace_back(gameObject()->AddComponent<engine::AudioSource>());
    ApplyMusicSettings();
    ApplySoundSettings();
}

engine::AudioSource* AudioPlayerImpl::MusicSource() const {
    return audioSources_.empty() ? nullptr : audioSources_.front().get();
}

void AudioPlayerImpl::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* music = MusicSource()) {
        music->SetClip(clip);
        music->Play();
    }
}

void AudioPlayerImpl::PauseMusic() {
    if (engine::AudioSource* music = MusicSource()) music->Pause();
}

void AudioPlayerImpl::UnPauseMusic() {
    if (engine::AudioSource* music = MusicSource()) music->UnPause();
}

void AudioPlayerImpl::StopMusic() {
    if (engine::AudioSource* music = MusicSource()) {
        music->Stop();
        music->SetClip(nullptr);
    }
}

bool AudioPlayerImpl::MusicIsPlaying() const {
    engine::AudioSource* music = MusicSource();
    return music != nullptr && music->isPlaying();
}

// The search starts at 1, so a sound never takes the music source, even while that is silent.
engine::AudioSource* AudioPlayerImpl::IdleSource() {
    for (size_t i = 1; i < audioSources_.size(); ++i)
        if (engine::AudioSource* s = audioSources_[i].get(); s != nullptr && !s->isPlaying()) return s;
    engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
    // The settings were last applied before this source existed, so it gets them here.
    added->SetVolume(m_SoundVolume);
    added->SetMute(GetSoundMute());
    audioSources_.emplace_back(added);
    return added;
}

// Call it after playback has started, since the watcher takes a silent source for a finished one.
// The id is stored before the coroutine starts, because a watcher that does not find its id ends.
int32_t AudioPlayerImpl::Track(engine::AudioSource* source) {
    const int32_t id = NewId();
    soundDict[id] = source;
    StartCoroutine(WatchCompletion(id));
    return id;
}

int32_t AudioPlayerImpl::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    engine::AudioSource* source = IdleSource();
    source->SetLoop(loop);
    source->SetClip(clip);
    source->Play();
    return Track(source);
}

int32_t AudioPlayerImpl::PlaySoundOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = IdleSource();
    source->PlayOneShot(clip);
    return Track(source);
}

engine::AudioSource* AudioPlayerImpl::SourceOf(int32_t id) const {
    auto it = soundDict.find(id);
    return it == soundDict.end() ? nullptr : it->second.get();
}

// Leaves the id in place; the watcher removes it when it next finds the source silent.
void AudioPlayerImpl::StopSound(int32_t id) {
    if (engine::AudioSource* s = SourceOf(id)) s->Stop();
}

void AudioPlayerImpl::DestroySound(int32_t id) {
    auto it = soundDict.find(id);
    if (it == soundDict.end()) return;
    engine::AudioSource* source = it->second.get();
    soundDict.erase(it);
    if (source == nullptr) return;
    source->SetClip(nullptr);
    // Indices 0 to 2 are never removed: a source at index 2 only loses its clip, while one at
    // index 3 is destroyed.
    for (size_t i = 3; i < audioSources_.size(); ++i) {
        if (audioSources_[i].Raw() == source) {
            audioSources_.erase(audioSources_.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Object::Destroy(source);
            break;
        }
    }
}

engine::Routine AudioPlayerImpl::WatchCompletion(int32_t id) {
    while (true) {
        engine::AudioSource* source = SourceOf(id);
        // SourceOf gives none both for an unknown id and for a source that is gone, so the id is
        // looked up itself. This is where the watcher ends after an outside DestroySound.
        if (soundDict.find(id) == soundDict.end()) co_return;
        if (source == nullptr || !source->isPlaying()) {
            DestroySound(id);
            co_return;
        }
        co_yield nullptr;
    }
}

void AudioPlayerImpl::ApplyMusicSettings() {
    if (engine::AudioSource* music = MusicSource()) {
        music->SetLoop(m_MusicLoop);
        music->SetVolume(m_MusicVolume);
        music->SetMute(GetMusicMute());
    }
}

void AudioPlayerImpl::ApplySoundSettings() {
    for (size_t i = 1; i < audioSources_.size(); ++i)
        if (engine::AudioSource* s = audioSources_[i].get()) {
            s->SetVolume(m_SoundVolume);
            s->SetMute(GetSoundMute());
        }
}

// The separate mutes keep their values: with m_MusicMute set, clearing m_Mute brings back the
// sounds but not the music.
void AudioPlayerImpl::SetMute(bool v) {
    m_Mute = v;
    ApplyMusicSettings();
    ApplySoundSettings();
}
void AudioPlayerImpl::SetMusicMute(bool v) {
    m_MusicMute = v;
    ApplyMusicSettings();
}
void AudioPlayerImpl::SetSoundMute(bool v) {
    m_SoundMute = v;
    ApplySoundSettings();
}
void AudioPlayerImpl::SetMusicLoop(bool v) {
    m_MusicLoop = v;
    ApplyMusicSettings();
}
void AudioPlayerImpl::SetMusicVolume(float v) {
    m_MusicVolume = v;
    ApplyMusicSettings();
}
void AudioPlayerImpl::SetSoundVolume(float v) {
    m_SoundVolume = v;
    ApplySoundSettings();
}

}  // namespace Kestrum::Common

ENGINE_COMPONENT_DEFINE(Kestrum::Common::AudioPlayerImpl)
