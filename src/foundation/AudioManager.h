#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/ProgressCollection.h"

namespace Veltrane {

// The game's player of music and sound effects: one music source, "single" sources for fire-and-forget
// sounds that come back by themselves once silent, and "multiple" sources that a caller borrows and
// gives back. Clips are loaded by resource name and cached for the run. Volumes are written to the
// preference store and never read back: every start begins at full volume; the switches are not stored.
class AudioManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AudioManager)
public:
    // The pool sizes of the game constants (MULTIPLE_AUDIO_SOURCE_MAX, SINGLE_AUDIO_SOURCE_MAX).
    static constexpr int32_t kMultipleAudioSourceMax = 5;
    static constexpr int32_t kSingleAudioSourceMax = 5;
    static constexpr const char* kMusicVolumePrefs = "MusicVolume";
    static constexpr const char* kSoundVolumePrefs = "SoundVolume";

    static AudioManager* Instance();

    // Fills the pools a source a frame, then loads the sound table's clips (their resource names in the
    // table's key order) a clip a frame, reporting to the progress segment.
    engine::Routine InitAsync(std::optional<std::vector<std::string>> soundResources,
                              Common::IProgressCollection* progressColl, int32_t progressSegment);

    bool MusicIsOn() const { return musicIsOn; }
    void SetMusicIsOn(bool value);
    bool SoundIsOn() const { return soundIsOn; }
    void SetSoundIsOn(bool value) { soundIsOn = value; }

    void PlayMusic(const std::string& resName, bool loop);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();

    // Cached; a clip that cannot be loaded is not cached (the next call tries again) and is a warning,
    // given once per resource name so a missing fire sound does not flood the log.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& resName);

    void PlaySingleSound(const std::string& resName, bool isPriority);
    void PlaySingleSound(const std::shared_ptr<engine::AudioClip>& clip);
    // The source used, or none while sound is off.
    engine::AudioSource* PlayMultipleSound(const std::string& resName, engine::AudioSource* audioSource);

    engine::AudioSource* SpawnMultipleAudioSource();
    void DespawnMultipleAudioSource(engine::AudioSource* audioSource);
    // None, with a warning, before InitAsync made any single source.
    engine::AudioSource* SpawnSingleAudioSource();
    void DespawnSinglepleAudio(engine::AudioSource* audioSource);

    void ChangeMusicVolume(float volume);
    void ChangeSoundVolume(float volume);

    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    const std::string& curBGMRes() const { return curBGMRes_; }
    engine::AudioSource* musicAudioSource() const { return musicAudioSource_.get(); }

    using SourceList = std::vector<engine::Ptr<engine::AudioSource>>;
    const SourceList& unusedMultipleAudioSourceList() const { return unusedMultiple_; }
    const SourceList& usedMultipleAudioSourceList() const { return usedMultiple_; }
    const SourceList& unusedSingleAudioSourceList() const { return unusedSingle_; }
    const SourceList& usedSingleAudioSourceList() const { return usedSingle_; }

    BOOST_DESCRIBE_CLASS(AudioManager, (engine::MonoBehaviour), (), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    // Single sources that fell silent go back to the free list.
    void Update() override;

private:
    engine::AudioSource* AddSource();
    static void Despawn(engine::AudioSource* source, SourceList& used, SourceList& unused);
    void PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ptr<engine::AudioSource> musicAudioSource_;
    SourceList unusedMultiple_;
    SourceList usedMultiple_;
    SourceList unusedSingle_;
    SourceList usedSingle_;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDict;
    std::unordered_set<std::string> missingClipsLogged_;
    bool musicIsOn = true;
    bool soundIsOn = true;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    std::string curBGMRes_;
};

}  // namespace Veltrane
