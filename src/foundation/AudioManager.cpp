/*
 * Plays one music track on its own source and sound effects on two pools of sources, all added to
 * the manager's own object. InitAsync fills the pools; a play call moves a source from the unused
 * to the used list, sets its clip and starts it. Update returns finished single sources, while
 * multiple sources stay in use until DespawnMultipleAudioSource is called. Clips come from a cache
 * filled on first use.
 */
#include "foundation/AudioManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/ResourceManager.h"

namespace Veltrane {

namespace {

// A function-local static is built on first call, so it is ready for the run-scope entry below
// during static initialisation.
engine::Ptr<AudioManager>& StoredInstance() {
    static engine::Ptr<AudioManager> instance;
    return instance;
}
// The audio manager is the run's.
const engine::RunScope::Entry instanceEntry =
    engine::RunScope::Value("AudioManager::instance", StoredInstance());

// Compares by Raw() and not by get(), which the pool loops expect to be null for some entries.
bool Contains(const AudioManager::SourceList& list, const engine::AudioSource* source) {
    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.Raw() == source; });
}

void Erase(AudioManager::SourceList& list, const engine::AudioSource* source) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.Raw() == source; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

AudioManager* AudioManager::Instance() { return StoredInstance().get(); }

void AudioManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // The latest manager to awake becomes the instance.
    StoredInstance() = this;
    musicAudioSource_ = gameObject()->AddComponent<engine::AudioSource>();
}

void AudioManager::OnDestroy() {
    // An older manager destroyed after a newer one awoke must not clear the newer one's
    // registration.
    if (StoredInstance().Raw() == this) StoredInstance() = nullptr;
}

engine::AudioSource* AudioManager::AddSource() { return gameObject()->AddComponent<engine::AudioSource>(); }

// Adds one source or loads one clip per step and yields after each, which spreads the work out.
// Progress is the share of names handled, failed loads included: the first of four reports 0.25.
// An empty list reports nothing, so the division by total is never reached with 0.
engine::Routine AudioManager::InitAsync(std::optional<std::vector<std::string>> soundResources,
                                        Common::IProgressCollection* progressColl, int32_t progressSegment) {
    while (static_cast<int32_t>(unusedMultiple_.size()) < kMultipleAudioSourceMax) {
        unusedMultiple_.emplace_back(AddSource());
        co_yield nullptr;
    }
    while (static_cast<int32_t>(unusedSingle_.size()) < kSingleAudioSourceMax) {
        unusedSingle_.emplace_back(AddSource());
        co_yield nullptr;
    }
    if (!soundResources) co_return;
    int32_t counter = 0;
    const float total = static_cast<float>(soundResources->size());
    for (const std::string& res : *soundResources) {
        GetAudioClip(res);
        ++counter;
        if (progressColl != nullptr)
            progressColl->SetProgress(progressSegment, static_cast<float>(counter) / total);
        co_yield nullptr;
    }
}

void AudioManager::SetMusicIsOn(bool value) {
    // Must be set before PlayMusic, which returns early while the flag is off.
    musicIsOn = value;
    if (value)
        PlayMusic("", true);
    else if (musicAudioSource_)
        musicAudioSource_->Stop();
}

void AudioManager::PlayMusic(const std::string& resName, bool loop) {
    // The track is remembered even while music is off, so switching it on later starts the latest
    // one asked for. An empty name keeps the current track.
    if (!resName.empty()) curBGMRes_ = resName;
    if (!musicIsOn || curBGMRes_.empty() || !musicAudioSource_) return;
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(curBGMRes_);
    musicAudioSource_->SetClip(clip);
    if (clip) clip->LoadAudioData();
    musicAudioSource_->SetLoop(loop);
    musicAudioSource_->SetVolume(musicVolume_);
    musicAudioSource_->Play();
}

void AudioManager::StopMusic() {
    if (musicAudioSource_) musicAudioSource_->Stop();
}

void AudioManager::PauseMusic() {
    if (musicAudioSource_) musicAudioSource_->Pause();
}

void AudioManager::ResumeMusic() {
    if (!musicIsOn || curBGMRes_.empty() || !musicAudioSource_) return;
    // Only a paused source can continue where it was; one that was stopped is started with Play.
    if (musicAudioSource_->isPaused())
        musicAudioSource_->UnPause();
    else
        musicAudioSource_->Play();
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(const std::string& resName) {
    auto it = audioClipDict.find(resName);
    if (it != audioClipDict.end()) return it->second;
    engine::AudioClip* loaded = ResourceManager::LoadAsset<engine::AudioClip>(resName);
    if (loaded == nullptr) {
        // A failed load is not cached, so every later request tries again; insert reports true
        // only the first time, which limits the warning alone.
        if (missingClipsLogged_.insert(resName).second)
            engine::Debug::LogWarning("[AudioManager] No audio clip at \"" + resName +
                                      "\": the sound is not played (reported once)");
        return nullptr;
    }
    // The load is held for the rest of the run (the cache never gives it back), so the clip outlives
    // every source that plays it.
    std::shared_ptr<engine::AudioClip> clip(loaded, [](engine::AudioClip*) {});
    audioClipDict.emplace(resName, clip);
    return clip;
}

// The source must not be null. A null clip is still set, replacing the one a reused source had
// from its last sound.
void AudioManager::PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    source->SetClip(clip);
    if (clip) clip->LoadAudioData();
    source->Play();
}

void AudioManager::PlaySingleSound(const std::string& resName, bool isPriority) {
    // With no free source an ordinary sound is dropped, while a priority one goes on and may cut
    // off the oldest. The overload taking a clip has no such check and may always cut one off.
    if (!soundIsOn || (unusedSingle_.empty() && !isPriority)) return;
    engine::AudioSource* source = SpawnSingleAudioSource();
    if (source == nullptr) return;
    PlayOn(source, GetAudioClip(resName));
}

void AudioManager::PlaySingleSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!soundIsOn || !clip) return;
    engine::AudioSource* source = SpawnSingleAudioSource();
    if (source == nullptr) return;
    PlayOn(source, clip);
}

engine::AudioSource* AudioManager::PlayMultipleSound(const std::string& resName,
                                                     engine::AudioSource* audioSource) {
    if (!soundIsOn) return nullptr;
    // A live source passed in is restarted with the new clip and stays in whichever list it is in.
    engine::AudioSource* source = engine::IsAlive(audioSource) ? audioSource : SpawnMultipleAudioSource();
    PlayOn(source, GetAudioClip(resName));
    return source;
}

engine::AudioSource* AudioManager::SpawnMultipleAudioSource() {
    engine::AudioSource* source = nullptr;
    while (!unusedMultiple_.empty() && source == nullptr) {
        source = unusedMultiple_.front().get();
        unusedMultiple_.erase(unusedMultiple_.begin());
    }
    // The pool grows here when it has run dry, so kMultipleAudioSourceMax limits only what
    // InitAsync prepares.
    if (source == nullptr) source = AddSource();
    usedMultiple_.emplace_back(source);
    return source;
}

void AudioManager::Despawn(engine::AudioSource* source, SourceList& used, SourceList& unused) {
    if (source == nullptr) return;
    // Taken out of the used list before the alive check, so a destroyed source leaves it too. The
    // Contains check keeps a source returned twice from being listed twice and then given to two
    // sounds.
    Erase(used, source);
    if (engine::IsAlive(source) && !Contains(unused, source)) unused.emplace_back(source);
}

void AudioManager::DespawnMultipleAudioSource(engine::AudioSource* audioSource) {
    Despawn(audioSource, usedMultiple_, unusedMultiple_);
}

engine::AudioSource* AudioManager::SpawnSingleAudioSource() {
    engine::AudioSource* source = nullptr;
    while (!unusedSingle_.empty() && source == nullptr) {
        source = unusedSingle_.front().get();
        unusedSingle_.erase(unusedSingle_.begin());
    }
    while (source == nullptr && !usedSingle_.empty()) {
        // All play: the oldest is cut off for the new sound.
        source = usedSingle_.front().get();
        usedSingle_.erase(usedSingle_.begin());
        if (source != nullptr) source->Stop();
    }
    if (source == nullptr) {
        engine::Debug::LogWarning(
            "AudioManager: no single audio source yet (InitAsync has not run); the sound is dropped");
        return nullptr;
    }
    // Appending keeps the used list in starting order, which is why its front is the oldest sound.
    usedSingle_.emplace_back(source);
    return source;
}

void AudioManager::DespawnSinglepleAudio(engine::AudioSource* audioSource) {
    Despawn(audioSource, usedSingle_, unusedSingle_);
}

void AudioManager::Update() {
    // Runs backwards because both branches remove entry i: with three entries, removing 1 moves 2
    // into its place, which was already visited, and 0 comes next.
    for (size_t i = usedSingle_.size(); i-- > 0;) {
        engine::AudioSource* source = usedSingle_[i].get();
        if (source == nullptr) {
            usedSingle_.erase(usedSingle_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!source->isPlaying()) {
            DespawnSinglepleAudio(source);
        }
    }
}

void AudioManager::ChangeMusicVolume(float volume) {
    // Kept because PlayMusic sets the volume again from it at each start.
    musicVolume_ = volume;
    if (musicAudioSource_) musicAudioSource_->SetVolume(volume);
    engine::PlayerPrefs::SetFloat(kMusicVolumePrefs, volume);
}

void AudioManager::ChangeSoundVolume(float volume) {
    soundVolume_ = volume;
    // Idle sources are included because neither spawning nor PlayOn sets a volume.
    for (SourceList* list : {&unusedMultiple_, &usedMultiple_, &unusedSingle_, &usedSingle_})
        for (const auto& s : *list)
            if (s) s->SetVolume(volume);
    engine::PlayerPrefs::SetFloat(kSoundVolumePrefs, volume);
}

}  // namespace Veltrane

ENGINE_COMPONENT_DEFINE(Veltrane::AudioManager)
