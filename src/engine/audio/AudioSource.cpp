/*
 * Simulates playback without a sound device: sources keep a position that moves once per frame,
 * and each start is written to a process-wide log. A source registers with the current engine's
 * AudioWorld when constructed, and the world's frame hook calls Advance on it. Play, PlayDelayed
 * and OnEnable go through StartMain, while one-shots run in a list of their own beside the main
 * clip. Listener settings live in the world, or in file-level fallbacks when there is no usable
 * engine.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Before the game's updates of the frame, after the input queue.
constexpr int kAudioHookOrder = 10;

// A function-local static is built on first use, so the log exists even if something reaches it
// during static initialisation.
std::vector<AudioPlayRecord>& Log() {
    static std::vector<AudioPlayRecord> log;
    return log;
}

float g_fallbackListenerVolume = 1.0f;
bool g_fallbackListenerPause = false;

// The last function tells whether anything differs from the state the first one restores, so both
// must use the same values as the initialisers above.
const RunScope::Entry audioEntry(
    "AudioPlayLog",
    [] {
        Log().clear();
        g_fallbackListenerVolume = 1.0f;
        g_fallbackListenerPause = false;
    },
    [] { return !Log().empty() || g_fallbackListenerVolume != 1.0f || g_fallbackListenerPause; });
}  // namespace

// --- AudioWorld ---

namespace detail {

// The hook captures this, so the world has to stay at one address while the hook is registered;
// its copy operations are deleted.
AudioWorld::AudioWorld() {
    Engine::Current().AddPhaseHook(
        Engine::Phase::FrameStart, [this] { Step(); }, kAudioHookOrder);
}

// Gives nullptr during teardown as well, so callers must check it; no world is requested from an
// engine that is going away.
AudioWorld* AudioWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || e->tearingDown()) return nullptr;
    return &e->Extension<AudioWorld>();
}

void AudioWorld::Step() {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    // Sound runs in real time: neither the stage's pause (time scale 0) nor bullet time slows it; only the
    // listener's pause holds it.
    const float dt = e->time().unscaledDeltaTime;
    // Sources added meanwhile (a one-shot object made by a callback) wait for the next frame.
    const size_t n = sources.size();
    // Indexing stays valid if the vector reallocates because a source is added during the loop; an
    // iterator would not.
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources[i].get()) s->Advance(dt);
    // Sources do not unregister themselves. Entries whose object is gone read as null and are
    // dropped here, after the loop, so that no index shifts during it.
    std::erase_if(sources, [](const Ptr<AudioSource>& p) { return p.get() == nullptr; });
}

}  // namespace detail

// --- AudioListener ---

float AudioListener::volume() {
    auto* w = detail::AudioWorld::Current();
    return w != nullptr ? w->listenerVolume : g_fallbackListenerVolume;
}
// The value goes to the world or to the fallback, never to both: a volume set without an engine is
// not carried into a world made later, which starts at 1.
void AudioListener::SetVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (auto* w = detail::AudioWorld::Current())
        w->listenerVolume = v;
    else
        g_fallbackListenerVolume = v;
}
bool AudioListener::pause() {
    auto* w = detail::AudioWorld::Current();
    return w != nullptr ? w->listenerPause : g_fallbackListenerPause;
}
void AudioListener::SetPause(bool paused) {
    if (auto* w = detail::AudioWorld::Current())
        w->listenerPause = paused;
    else
        g_fallbackListenerPause = paused;
}

// --- AudioPlayLog ---

const std::vector<AudioPlayRecord>& AudioPlayLog::entries() { return Log(); }
void AudioPlayLog::Clear() { Log().clear(); }
size_t AudioPlayLog::Count() { return Log().size(); }
size_t AudioPlayLog::CountOf(std::string_view clipName) {
    return static_cast<size_t>(std::count_if(
        Log().begin(), Log().end(), [&](const AudioPlayRecord& r) { return r.clipName == clipName; }));
}
void AudioPlayLog::Add(AudioPlayRecord record) { Log().push_back(std::move(record)); }

// --- AudioSource ---

AudioSource::AudioSource() {
    if (auto* w = detail::AudioWorld::Current()) w->sources.emplace_back(this);
}

// Setting the same clip again changes nothing, so playback goes on. With a new clip, one-shots
// survive, and the paused flag is kept only if there are some left to hold.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    playing_ = false;
    paused_ = paused_ && !oneShots_.empty();
    time_ = 0.0f;
    delayLeft_ = 0.0f;
    m_Clip = std::move(clip);
}

void AudioSource::Record(const AudioClip& clip, bool oneShot, float volume, bool delayed) const {
    AudioPlayRecord r;
    r.clipName = clip.name();
    if (gameObject() != nullptr) r.sourceName = gameObject()->name();
    // The record's pointer is to a non-const source, while this method is const.
    r.source = const_cast<AudioSource*>(this);
    r.oneShot = oneShot;
    r.volume = volume;
    r.pitch = m_Pitch;
    r.loop = !oneShot && m_Loop;
    r.mute = m_Mute;
    r.delayed = delayed;
    if (Engine* e = Engine::CurrentOrNull()) {
        r.time = static_cast<float>(e->time().time);
        r.frame = e->time().frameCount;
    }
    AudioPlayLog::Add(std::move(r));
}

// Shared start of Play and PlayDelayed, which must set delayLeft_ first because it decides whether
// the start is logged now.
void AudioSource::StartMain(bool delayed) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!m_Clip) return;
    if (playing_ && paused_ && !delayed) {
        // A paused source carries on where it stopped.
        paused_ = false;
        return;
    }
    // Only a source already playing is rewound. On a stopped one the position is kept, so
    // SetTime(2) followed by Play starts two seconds in.
    if (playing_) time_ = 0.0f;
    paused_ = false;
    playing_ = true;
    // With a delay pending, Advance writes the record when the delay runs out. PlayDelayed(0) is
    // logged here, as not delayed.
    if (delayLeft_ <= 0.0f) Record(*m_Clip, false, m_Volume, false);
}

void AudioSource::Play() {
    delayLeft_ = 0.0f;
    StartMain(false);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    delayLeft_ = std::max(delaySeconds, 0.0f);
    StartMain(true);
    // StartMain may have refused, for a disabled source or a missing clip; the delay must not
    // linger then.
    if (!playing_) delayLeft_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    Record(*clip, true, m_Volume * volumeScale, false);
    // Read before the move below, which leaves clip empty.
    const float length = clip->length();
    oneShots_.push_back({std::move(clip), length});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    delayLeft_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source ignores Pause, so the flag cannot hold back something started later. The one
    // flag covers the main clip and the one-shots.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint was called with a null AudioClip.");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    // Needed because the clip is assigned only after the component was added, so OnEnable cannot
    // be relied on to start it.
    source->Play();
    Object::Destroy(go, clip->length());
}

// Without a clip the length counts as 0, so the position becomes 0. The clip's very end is
// allowed; a playing source without loop then stops at its next advance.
void AudioSource::SetTime(float seconds) {
    const float len = m_Clip ? m_Clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, len);
}

int32_t AudioSource::timeSamples() const {
    return m_Clip ? static_cast<int32_t>(time_ * static_cast<float>(m_Clip->frequency())) : 0;
}

void AudioSource::SetTimeSamples(int32_t samples) {
    if (m_Clip) SetTime(static_cast<float>(samples) / static_cast<float>(m_Clip->frequency()));
}

void AudioSource::SetVolume(float v) { m_Volume = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPriority(int32_t p) { m_Priority = std::clamp(p, 0, 256); }
void AudioSource::SetSpatialBlend(float v) { m_SpatialBlend = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPanStereo(float v) { m_PanStereo = std::clamp(v, -1.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

// Stop also drops the one-shots and the position, so enabling the source again cannot resume where
// it was.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0.0f) return;
    if (AudioListener::pause() && !m_IgnoreListenerPause) return;
    // The sign of the pitch is dropped: a negative pitch still moves forward, and a pitch of 0
    // holds the position.
    const float rate = std::fabs(m_Pitch);
    if (playing_ && m_Clip) {
        float step = dt;
        if (delayLeft_ > 0.0f) {
            // The delay is game time; the clip starts within the frame the delay runs out.
            delayLeft_ -= dt;
            if (delayLeft_ > 0.0f) {
                step = 0.0f;
            } else {
                // The part of the frame left after the delay. With a delay of 0.05 and frames of
                // 0.02, the third frame leaves -0.01, so the clip advances by 0.01 times the rate.
                step = -delayLeft_;
                delayLeft_ = 0.0f;
                Record(*m_Clip, false, m_Volume, true);
            }
        }
        time_ += step * rate;
        const float len = m_Clip->length();
        if (time_ >= len) {
            if (m_Loop && len > 0.0f) {
                // Keeps the overshoot so that loops do not drift: in a 2 second clip, 1.9 plus 0.3
                // wraps to 0.2. The length check avoids fmod by zero.
                time_ = std::fmod(time_, len);
            } else if (!m_Loop) {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    } else if (playing_) {
        // m_Clip is a public field and can be emptied without SetClip; the source then stops here.
        playing_ = false;
    }
    // One-shots ignore the main clip's delay but share its pitch: at pitch 2, a one second clip is
    // gone after half a second.
    for (OneShot& s : oneShots_) s.left -= dt * rate;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.left <= 0.0f; });
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::AudioSource)
