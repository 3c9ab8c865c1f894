#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
BOOST_DESCRIBE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)
BOOST_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)
BOOST_DESCRIBE_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)
BOOST_DESCRIBE_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
    int32_t nameHash() const;
};
BOOST_DESCRIBE_STRUCT(AnimatorControllerParameter, (), (name, type, defaultFloat, defaultInt, defaultBool))

// One test of a transition against a parameter: If / IfNot for bools and triggers, Greater / Less for
// numbers, Equals / NotEqual for integers.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorCondition, (), (mode, parameter, threshold))

// A state of the stand-in controller: a name, a length in seconds (or a clip that gives the length, its
// events and its curves), a speed, whether it loops, and events of its own.
struct AnimatorControllerState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::string tag;
    std::vector<AnimationEvent> events;
    std::shared_ptr<AnimationClip> clip;

    float clipLength() const { return clip ? clip->length() : length; }
};
BOOST_DESCRIBE_STRUCT(AnimatorControllerState, (), (name, length, speed, loop, tag, events, clip))

// A transition from the state named `from` (empty: from any state) to `to`, taken when every condition holds
// and, with `hasExitTime`, once the source state's normalized time has reached `exitTime`. Transitions are
// instant: there is no blending. A transition with neither conditions nor an exit time waits for exitTime.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = true;  // for transitions from any state
};
BOOST_DESCRIBE_STRUCT(AnimatorStateTransition, (),
                      (from, to, conditions, hasExitTime, exitTime, canTransitionToSelf))

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorControllerState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorStateTransition> transitions;
    float defaultWeight = 1.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorControllerLayer, (), (name, states, defaultState, transitions, defaultWeight))

// The data an animator runs: parameters and layers of states with transitions. It stands in for the
// authored state machines; templates describe one in these terms.
class RuntimeAnimatorController : public Object {
public:
    RuntimeAnimatorController() = default;
    explicit RuntimeAnimatorController(std::string name) : Object(std::move(name)) {}
    static constexpr std::string_view StaticTypeName() { return "RuntimeAnimatorController"; }
    std::string_view GetTypeName() const override { return "RuntimeAnimatorController"; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Helpers that build the base layer (made on first use).
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerState& AddState(std::string name, float length, bool loop = false, int32_t layer = 0);
    AnimatorStateTransition& AddTransition(std::string from, std::string to, int32_t layer = 0);
    // A transition taken when the trigger (or bool) named `parameter` is set.
    AnimatorStateTransition& AddTriggerTransition(std::string from, std::string to, std::string parameter,
                                                  int32_t layer = 0);
    void SetDefaultState(std::string name, int32_t layer = 0);

    // The clips the states play, in state order, each once.
    std::vector<AnimationClip*> animationClips() const;

private:
    AnimatorControllerLayer& Layer(int32_t index);
};

// What GetCurrentAnimatorStateInfo reports. `normalizedTime` counts passes: its integer part is how many
// times the state has played through; `length` is the state's duration in seconds at its speed.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    int32_t tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;
    // Short name ("Idle") or full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
    int32_t nameHash() const { return fullPathHash; }
};

// Plays a RuntimeAnimatorController. Every animation step of the frame (Engine::Phase::Animation) an enabled
// animator on an active object, for each layer: applies a pending Play, advances the current state by the
// frame's time (scaled, or unscaled with UnscaledTime) times `speed` and the state's speed, fires the state's
// events crossed on the way (ReceiveMessage(functionName, std::string) on the animator's object), writes its
// clip's curves, and then takes at most one transition whose conditions hold (consuming the triggers it
// tested). A new state starts at time 0 in the next step.
//
// Parameters reset to their defaults and layers to their default states when the animator is disabled or
// its object deactivated (unless keepAnimatorStateOnDisable), and when a controller is assigned.
class Animator : public Behaviour {
    ENGINE_COMPONENT_DECLARED(Animator)
public:
    Animator();

    // A stable 32-bit hash of a name (CRC-32).
    static int32_t StringToHash(std::string_view name);

    RuntimeAnimatorController* runtimeAnimatorController() const { return m_Controller.get(); }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool isInitialized() const { return initialized_; }
    bool hasBoundPlayables() const { return m_Controller != nullptr; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool applyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool v) { m_ApplyRootMotion = v; }
    AnimatorUpdateMode updateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode m) { m_UpdateMode = m; }
    AnimatorCullingMode cullingMode() const { return m_CullingMode; }
    void SetCullingMode(AnimatorCullingMode m) { m_CullingMode = m; }
    bool keepAnimatorStateOnDisable() const { return m_KeepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool v) { m_KeepAnimatorStateOnDisable = v; }

    // Parameters. An unknown name or id, or a parameter of another type, is reported and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    int32_t parameterCount() const;
    std::vector<AnimatorControllerParameter> parameters() const;
    AnimatorControllerParameter GetParameter(int32_t index) const;

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Goes to the state at the next step: `layer` -1 searches every layer; a normalized time of kKeepTime
    // keeps the time when the state is already current and starts at 0 otherwise. An unknown state is
    // reported.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = kKeepTime);
    // Without blending: the same as Play.
    void CrossFade(std::string_view stateName, float transitionDuration, int32_t layer = -1,
                   float normalizedTime = kKeepTime);
    bool HasState(int32_t layer, int32_t stateId) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
    // Transitions are instant, so there is never a next state.
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t) const { return {}; }
    bool IsInTransition(int32_t) const { return false; }

    int32_t layerCount() const;
    std::string GetLayerName(int32_t layerIndex) const;
    int32_t GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int32_t layerIndex) const;
    void SetLayerWeight(int32_t layerIndex, float weight);

    // Back to default states and parameter values.
    void Rebind();
    // Evaluates now by `deltaTime` seconds (before the animator's speed), with callbacks.
    void Update(float deltaTime);

    std::shared_ptr<RuntimeAnimatorController> m_Controller;
    bool m_ApplyRootMotion = false;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode m_CullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool m_KeepAnimatorStateOnDisable = false;

    BOOST_DESCRIBE_CLASS(Animator, (Behaviour),
                         (m_Controller, m_ApplyRootMotion, m_UpdateMode, m_CullingMode,
                          m_KeepAnimatorStateOnDisable),
                         (), ())

protected:
    void OnDisable() override;

private:
    friend struct detail::RenderWorld;
    struct Param {
        std::string name;
        int32_t hash;
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        int32_t state = -1;
        float normalizedTime = 0.0f;
        bool fromStart = true;
        float weight = 1.0f;
        int32_t pendingState = -1;
        float pendingTime = kKeepTime;
    };

    void EnsureInitialized() const;
    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, std::string_view op) const;
    Param* FindParam(int32_t id, AnimatorControllerParameterType type, std::string_view op) const;
    void Evaluate(float dt, std::vector<Component*>& written);
    void StepFrame(std::vector<Component*>& written);
    bool ConditionsHold(const AnimatorStateTransition& t, const LayerState& ls,
                        const AnimatorControllerLayer& layer) const;
    int32_t FindStateIndex(const AnimatorControllerLayer& layer, std::string_view name) const;
    void RequestPlay(int32_t layerHint, float normalizedTime,
                     const std::function<int32_t(const AnimatorControllerLayer&)>& find,
                     std::string_view what);

    float speed_ = 1.0f;
    mutable bool initialized_ = false;
    mutable std::vector<Param> params_;
    mutable std::vector<LayerState> layers_;
};

}  // namespace engine
