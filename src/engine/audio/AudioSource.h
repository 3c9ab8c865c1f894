#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
BOOST_DESCRIBE_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)

// Plays clips. There is no sound device: a source keeps its playback position and reports what it plays to
// AudioPlayLog.
//
// Time: playback advances at the start of every frame (Engine::Phase::FrameStart) by the frame's real time
// (Time::unscaledDeltaTime) times |pitch|, so the time scale (a paused stage, bullet time) does not change
// how long a sound plays, and a sound played during frame N has heard the real time of frames N+1.. when
// those frames' updates run. A non-looping
// clip stops (isPlaying false) once its length has elapsed; a looping one wraps. Sources do not advance while
// AudioListener::pause is set (unless ignoreListenerPause) or while paused.
//
// isPlaying is true while the clip or a one-shot sounds, and during the delay of PlayDelayed; a paused source
// is not playing. Play on a paused source carries on from where it paused; on a playing one it starts over.
// Disabling the source (or deactivating its object) stops it; enabling it plays the clip when playOnAwake.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT_DECLARED(AudioSource)
public:
    AudioSource();

    AudioClip* clip() const { return m_Clip.get(); }
    const std::shared_ptr<AudioClip>& clipShared() const { return m_Clip; }
    // A new clip stops what the source was playing of the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // A disabled source cannot play: the call is reported and ignored. Without a clip nothing happens.
    void Play();
    void PlayDelayed(float delaySeconds);
    // Plays `clip` over whatever the source plays, at volume x volumeScale; it ends on its own.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // A new object named "One shot audio" at `position` plays the clip once and is destroyed after it.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    // Playback position in seconds within the clip.
    float time() const { return time_; }
    // Clamped into the clip.
    void SetTime(float seconds);
    int32_t timeSamples() const;
    void SetTimeSamples(int32_t samples);

    bool loop() const { return m_Loop; }
    void SetLoop(bool v) { m_Loop = v; }
    float volume() const { return m_Volume; }
    void SetVolume(float v);
    float pitch() const { return m_Pitch; }
    void SetPitch(float v) { m_Pitch = v; }
    bool mute() const { return m_Mute; }
    void SetMute(bool v) { m_Mute = v; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }
    int32_t priority() const { return m_Priority; }
    // 0 (highest) to 256.
    void SetPriority(int32_t p);
    float spatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float v);
    float panStereo() const { return m_PanStereo; }
    void SetPanStereo(float v);
    float minDistance() const { return m_MinDistance; }
    void SetMinDistance(float v) { m_MinDistance = v; }
    float maxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float v) { m_MaxDistance = v; }
    AudioRolloffMode rolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(AudioRolloffMode m) { m_RolloffMode = m; }
    float dopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float v) { m_DopplerLevel = v; }
    bool ignoreListenerPause() const { return m_IgnoreListenerPause; }
    void SetIgnoreListenerPause(bool v) { m_IgnoreListenerPause = v; }
    bool ignoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool v) { m_IgnoreListenerVolume = v; }
    bool bypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool v) { m_BypassEffects = v; }
    // No voice is ever dropped headless.
    bool isVirtual() const { return false; }

    // Advances playback by `dt` seconds of game time now (what the frame does).
    void Advance(float dt);

    // Designer fields.
    std::shared_ptr<AudioClip> m_Clip;
    bool m_PlayOnAwake = true;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_SpatialBlend = 0.0f;
    float m_PanStereo = 0.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    AudioRolloffMode m_RolloffMode = AudioRolloffMode::Logarithmic;
    float m_DopplerLevel = 1.0f;
    bool m_IgnoreListenerPause = false;
    bool m_IgnoreListenerVolume = false;
    bool m_BypassEffects = false;

    BOOST_DESCRIBE_CLASS(AudioSource, (Behaviour),
                         (m_Clip, m_PlayOnAwake, m_Loop, m_Volume, m_Pitch, m_Mute, m_Priority,
                          m_SpatialBlend, m_PanStereo, m_MinDistance, m_MaxDistance, m_RolloffMode,
                          m_DopplerLevel, m_IgnoreListenerPause, m_IgnoreListenerVolume, m_BypassEffects),
                         (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float left;
    };
    void StartMain(bool delayed);
    void Record(const AudioClip& clip, bool oneShot, float volume, bool delayed) const;

    bool playing_ = false;  // the clip is scheduled or sounding (also while paused)
    bool paused_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    std::vector<OneShot> oneShots_;
};

// One thing a source started to play.
struct AudioPlayRecord {
    std::string clipName;
    std::string sourceName;  // the source's object, "" for none
    Ptr<AudioSource> source;
    bool oneShot = false;
    float volume = 1.0f;  // the source's volume times the one-shot's scale
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool delayed = false;  // began after PlayDelayed's delay ran out
    float time = 0.0f;     // Time::time when it began
    int32_t frame = 0;     // Time::frameCount when it began
};

// Everything played in this process, in order, for tests and the host's report. Cleared by tests.
class AudioPlayLog {
public:
    static const std::vector<AudioPlayRecord>& entries();
    static void Clear();
    static size_t Count();
    // How many entries name the clip.
    static size_t CountOf(std::string_view clipName);
    static void Add(AudioPlayRecord record);
};

}  // namespace engine
