#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Animation;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };
BOOST_DESCRIBE_ENUM(AnimationCullingType, AlwaysAnimate, BasedOnRenderers)

// One clip as the legacy animation plays it. `time` runs on past the clip's length for looping and
// clamp-forever clips (`normalizedTime` then exceeds 1); a clip that plays once is stopped and rewound when
// it reaches its end.
class AnimationState {
public:
    AnimationState(Animation* owner, std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }
    // Jumps without firing the events in between.
    void SetTime(float seconds);
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    float normalizedSpeed() const;
    void SetNormalizedSpeed(float s);
    // An enabled state plays (advances with the frame).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool v);
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w; }
    float length() const { return clip_ ? clip_->length() : 0.0f; }
    // The state's own mode when set, else the component's, else the clip's; Once when none is set.
    WrapMode wrapMode() const;
    void SetWrapMode(WrapMode m) { wrapMode_ = m; }
    int32_t layer() const { return layer_; }
    void SetLayer(int32_t l) { layer_ = l; }

private:
    friend class Animation;
    void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
    float WrappedTime() const;

    Animation* owner_;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    int32_t layer_ = 0;
    bool enabled_ = false;
    bool fromStart_ = true;  // the next advance also fires events sitting at the current time
};

// A clip of the component and the state name it plays under.
struct AnimationClipEntry {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
};
BOOST_DESCRIBE_STRUCT(AnimationClipEntry, (), (name, clip))

// The legacy animation component: named clips played by name. States advance with scaled time in the
// animation step of the frame (Engine::Phase::Animation) while the component is enabled on an active object;
// clip events crossed on the way call methods on the object's components, curves write the fields of
// components that take animated values (IAnimatedProperties), and those components then get
// OnDidApplyAnimationProperties. With `playAutomatically` the default clip plays whenever the component is
// enabled.
class Animation : public Behaviour {
    ENGINE_COMPONENT_DECLARED(Animation)
public:
    Animation();

    // The default clip.
    AnimationClip* clip() const { return m_Clip.get(); }
    const std::shared_ptr<AnimationClip>& clipShared() const { return m_Clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { m_Clip = std::move(clip); }
    bool playAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool v) { m_PlayAutomatically = v; }
    WrapMode wrapMode() const { return m_WrapMode; }
    // Applies to every state that has no mode of its own.
    void SetWrapMode(WrapMode m) { m_WrapMode = m; }
    bool animatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool v) { m_AnimatePhysics = v; }
    AnimationCullingType cullingType() const { return m_CullingType; }
    void SetCullingType(AnimationCullingType t) { m_CullingType = t; }

    // A clip under a state name; a state of that name already there gets the new clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string newName);
    void RemoveClip(std::string_view name);
    void RemoveClip(const AnimationClip* clip);
    AnimationClip* GetClip(std::string_view name) const;
    int32_t GetClipCount() const;

    // Plays the default clip; false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays the named state from its current time (a stopped state starts at 0), stopping the others of its
    // layer (or all). An unknown name is reported and answers false.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Without blending: the same as Play.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds every state (or one).
    void Stop();
    void Stop(std::string_view name);
    // Sets times back to 0 without stopping.
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the current values of the playing states now (and runs the after-apply callbacks).
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The state of that name, or nullptr.
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);
    // Every state in the order the clips were added.
    std::vector<AnimationState*> states();
    int32_t GetStateCount() const;

    // Advances by `dt` seconds of game time now (what the frame does); callbacks go to `written` when given,
    // otherwise at once.
    void Advance(float dt, std::vector<Component*>* written = nullptr);

    // Designer fields.
    std::shared_ptr<AnimationClip> m_Clip;
    std::vector<AnimationClipEntry> m_Clips;
    bool m_PlayAutomatically = true;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_AnimatePhysics = false;
    AnimationCullingType m_CullingType = AnimationCullingType::AlwaysAnimate;

    BOOST_DESCRIBE_CLASS(Animation, (Behaviour),
                         (m_Clip, m_Clips, m_PlayAutomatically, m_WrapMode, m_AnimatePhysics, m_CullingType),
                         (), ())

protected:
    void OnEnable() override;

private:
    friend class AnimationState;
    // States are made from the clip list on first use, so a copy made by Instantiate builds its own.
    void EnsureStates() const;
    AnimationState* Find(std::string_view name) const;
    void StopState(AnimationState& s);

    // Shared so that a walk over the states survives an event removing one.
    mutable std::vector<std::shared_ptr<AnimationState>> states_;
    mutable bool built_ = false;
};

}  // namespace engine
