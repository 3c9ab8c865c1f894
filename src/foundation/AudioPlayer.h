#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Kestrum::Common {

// The framework's own player (its views' enter and button sounds): one music source and a growing set of
// sound sources, sounds addressed by ids that only grow. Sources beyond the kept ones go away when their
// sound ends.
class AudioPlayerImpl : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AudioPlayerImpl)
public:
    float m_MusicVolume = 0.3f;
    float m_SoundVolume = 1.0f;
    bool m_Mute = false;
    bool m_MusicMute = false;
    bool m_SoundMute = false;
    bool m_MusicLoop = true;
    int32_t m_PrstSourceCount = 3;  // the music source and two sound sources, kept for good

    void Init();
    engine::AudioSource* MusicSource() const;
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    bool MusicIsPlaying() const;
    int32_t PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    int32_t PlaySoundOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    void StopSound(int32_t id);
    void DestroySound(int32_t id);
    int32_t NewId() { return ++soundId; }

    bool Mute() const { return m_Mute; }
    void SetMute(bool v);
    bool MusicMute() const { return m_MusicMute; }
    void SetMusicMute(bool v);
    bool SoundMute() const { return m_SoundMute; }
    void SetSoundMute(bool v);
    bool MusicLoop() const { return m_MusicLoop; }
    void SetMusicLoop(bool v);
    float MusicVolume() const { return m_MusicVolume; }
    void SetMusicVolume(float v);
    float SoundVolume() const { return m_SoundVolume; }
    void SetSoundVolume(float v);
    bool GetMusicMute() const { return m_Mute || m_MusicMute; }
    bool GetSoundMute() const { return m_Mute || m_SoundMute; }

    const std::vector<engine::Ptr<engine::AudioSource>>& audioSources() const { return audioSources_; }
    // The source of a live id, or none.
    engine::AudioSource* SourceOf(int32_t id) const;

    BOOST_DESCRIBE_CLASS(AudioPlayerImpl, (engine::MonoBehaviour),
                         (m_MusicVolume, m_SoundVolume, m_Mute, m_MusicMute, m_SoundMute, m_MusicLoop,
                          m_PrstSourceCount),
                         (), ())

private:
    engine::AudioSource* IdleSource();
    int32_t Track(engine::AudioSource* source);
    engine::Routine WatchCompletion(int32_t id);
    void ApplyMusicSettings();
    void ApplySoundSettings();

    std::vector<engine::Ptr<engine::AudioSource>> audioSources_;
    std::unordered_map<int32_t, engine::Ptr<engine::AudioSource>> soundDict;
    int32_t soundId = 0;
};

// The lazily made framework player.
class AudioPlayer {
public:
    static AudioPlayerImpl* Impl();
    static int32_t PlaySoundOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
        return Impl()->PlaySoundOneShot(clip);
    }
};

}  // namespace Kestrum::Common
