/*
 * Plays clips by name on the component's transform. States are built from the clip entries on
 * first use, so methods that work on states call EnsureStates before they search; adding and
 * removing clips then keeps entries and states in step. Play switches states on and off without
 * posing anything. Advance does the timed work: it moves each enabled state's time, fires the
 * events passed, applies the curves and stops clips that have run out. Sample applies the current
 * pose without moving time.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// --- AnimationState ---

AnimationState::AnimationState(Animation* owner, std::string name, std::shared_ptr<AnimationClip> clip)
    : owner_(owner), name_(std::move(name)), clip_(std::move(clip)) {}

// The time is stored as given, neither wrapped nor clamped. The flag lasts until the next Advance,
// which hands it to the event search.
void AnimationState::SetTime(float seconds) {
    time_ = seconds;
    fromStart_ = true;
}

// Counts whole passes too: 3 seconds into a 2 second clip gives 1.5. A length of 0 gives 0.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length()); }

float AnimationState::normalizedSpeed() const {
    const float len = length();
    return len > 0.0f ? speed_ / len : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float s) { speed_ = s * length(); }

// A stopped state has weight 0, so enabling it restores full weight; any other weight is kept.
// Disabling leaves time and weight alone, so it works as a pause, unlike StopState.
void AnimationState::SetEnabled(bool v) {
    if (v && !enabled_ && weight_ == 0.0f) weight_ = 1.0f;
    enabled_ = v;
}

// The first setting that is not Default wins: state, component, then clip. A looping clip under a
// ClampForever component is therefore clamped, and callers never get Default back.
WrapMode AnimationState::wrapMode() const {
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    if (owner_ != nullptr && owner_->m_WrapMode != WrapMode::Default) return owner_->m_WrapMode;
    if (clip_ && clip_->wrapMode() != WrapMode::Default) return clip_->wrapMode();
    return WrapMode::Once;
}

float AnimationState::WrappedTime() const { return detail::WrapClipTime(time_, length(), wrapMode()); }

// --- Animation ---

Animation::Animation() { detail::RegisterWithWorld(this, &detail::RenderWorld::animations); }

// Runs its loop once. Entries without a clip are skipped, and of two with the same name the first
// gets the state.
void Animation::EnsureStates() const {
    if (built_) return;
    built_ = true;
    auto* self = const_cast<Animation*>(this);
    for (const AnimationClipEntry& e : m_Clips)
        if (e.clip && Find(e.name) == nullptr)
            states_.push_back(std::make_shared<AnimationState>(self, e.name, e.clip));
}

AnimationState* Animation::Find(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string newName) {
    if (!clip) {
        Debug::LogError("Animation.AddClip: the clip is null.", this);
        return;
    }
    EnsureStates();
    auto entry =
        std::find_if(m_Clips.begin(), m_Clips.end(), [&](const auto& e) { return e.name == newName; });
    if (entry != m_Clips.end())
        entry->clip = clip;
    else
        m_Clips.push_back({newName, clip});
    // An existing state is kept and only given the new clip, so pointers handed out by GetState
    // stay valid.
    if (AnimationState* s = Find(newName))
        s->SetClip(std::move(clip));
    else
        states_.push_back(std::make_shared<AnimationState>(this, std::move(newName), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    EnsureStates();
    std::erase_if(m_Clips, [&](const AnimationClipEntry& e) { return e.name == name; });
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
}

void Animation::RemoveClip(const AnimationClip* clip) {
    if (clip == nullptr) return;
    EnsureStates();
    std::erase_if(m_Clips, [&](const AnimationClipEntry& e) { return e.clip.get() == clip; });
    std::erase_if(states_, [&](const auto& s) { return s->clip_.get() == clip; });
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClipEntry& e : m_Clips)
        if (e.name == name) return e.clip.get();
    return nullptr;
}

int32_t Animation::GetClipCount() const { return static_cast<int32_t>(m_Clips.size()); }

bool Animation::Play(PlayMode mode) {
    if (!m_Clip) return false;
    EnsureStates();
    AnimationState* s = Find(m_Clip->name());
    // The default clip may be listed under another name, so a state is then looked for by the clip
    // itself.
    if (s == nullptr || s->clip_ != m_Clip) {
        for (auto& st : states_)
            if (st->clip_ == m_Clip) s = st.get();
    }
    if (s == nullptr) {
        AddClip(m_Clip, m_Clip->name());
        s = Find(m_Clip->name());
    }
    return Play(s->name_, mode);
}

// The target's time is left alone: a playing state goes on from where it is, while one stopped
// earlier starts at 0 because StopState rewound it. An unknown name stops nothing.
bool Animation::Play(std::string_view name, PlayMode mode) {
    EnsureStates();
    AnimationState* target = Find(name);
    if (target == nullptr) {
        Debug::LogError(
            "The animation state " + std::string(name) + " could not be played because it couldn't be found!",
            this);
        return false;
    }
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        if (mode == PlayMode::StopAll || s->layer_ == target->layer_) StopState(*s);
    }
    target->enabled_ = true;
    target->weight_ = 1.0f;
    return true;
}

void Animation::CrossFade(std::string_view name, float, PlayMode mode) { Play(name, mode); }

void Animation::StopState(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0.0f;
    s.weight_ = 0.0f;
    s.fromStart_ = true;
}

void Animation::Stop() {
    EnsureStates();
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    EnsureStates();
    if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind() {
    EnsureStates();
    for (auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
    EnsureStates();
    if (AnimationState* s = Find(name)) s->SetTime(0.0f);
}

void Animation::Sample() {
    EnsureStates();
    std::vector<Component*> written;
    for (auto& s : states_)
        if (s->enabled_ && s->clip_)
            detail::ApplyClipCurves(*s->clip_, s->WrappedTime(), transform(), &written);
    detail::NotifyAnimationApplied(written);
}

// A ClampForever state stays enabled after its end and so still counts as playing.
bool Animation::isPlaying() const {
    EnsureStates();
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    EnsureStates();
    AnimationState* s = Find(name);
    return s != nullptr && s->enabled_;
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    return Find(name);
}

std::vector<AnimationState*> Animation::states() {
    EnsureStates();
    std::vector<AnimationState*> out;
    out.reserve(states_.size());
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

int32_t Animation::GetStateCount() const {
    EnsureStates();
    return static_cast<int32_t>(states_.size());
}

void Animation::OnEnable() {
    if (m_PlayAutomatically && m_Clip) Play();
}

// With a list given, the caller gets the touched components and the notice is left to it; without
// one it is sent here.
void Animation::Advance(float dt, std::vector<Component*>* written) {
    if (!isActiveAndEnabled()) return;
    EnsureStates();
    std::vector<Component*> local;
    std::vector<Component*>* out = written != nullptr ? written : &local;
    // By index, holding each state: an event may add or remove states while the walk runs.
    for (size_t i = 0; i < states_.size(); ++i) {
        const std::shared_ptr<AnimationState> s = states_[i];
        if (!s->enabled_) continue;
        const WrapMode mode = s->wrapMode();
        const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
        const float len = s->length();
        const float prev = s->time_;
        float next = prev + dt * s->speed_;
        // Clips that play once stop at their ends; clamp-forever ones hold the last pose.
        bool ends = false;
        // With length 2, time 1.9 and a step of 0.2, next is 2.1 and is cut to 2. A backward state
        // at time 0 ends on its first step, so its time has to be set beforehand.
        if (!looping && mode != WrapMode::ClampForever) {
            if (s->speed_ >= 0.0f && next >= len) {
                next = len;
                ends = true;
            } else if (s->speed_ < 0.0f && next <= 0.0f) {
                next = 0.0f;
                ends = true;
            }
        }
        s->time_ = next;
        const bool fromStart = s->fromStart_;
        // Cleared before the events run, so a handler that sets the time can raise it again for
        // the next step.
        s->fromStart_ = false;
        if (s->clip_) {
            // This copy keeps the clip alive if a handler replaces or removes it.
            const auto clip = s->clip_;
            detail::ForEachCrossedEvent(
                clip->events(), len, prev, next, looping, fromStart,
                [&](const AnimationEvent& e) { detail::DispatchAnimationEvent(this, e, clip->name()); });
            if (IsDestroyed()) return;
            // Uses next, not the stored time: a time set by a handler shows from the following
            // step.
            detail::ApplyClipCurves(*clip, detail::WrapClipTime(next, len, mode), transform(), out);
        }
        // The last pose has been applied by now. If a handler rewound the state from 2 to 0, the
        // times differ and it plays on.
        if (ends && s->enabled_ && s->time_ == next) StopState(*s);
    }
    if (written == nullptr) detail::NotifyAnimationApplied(local);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Animation)
