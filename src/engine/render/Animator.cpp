/*
 * Runs one state machine per layer from a controller that holds the definitions, while the
 * Animator keeps the live parameter values and layer positions in params_ and layers_. Rebind
 * builds that live data, mostly lazily through EnsureInitialized, so a new controller or a disable
 * only has to mark it stale. Play merely records a request on a layer. Evaluate, reached from
 * StepFrame or Update, applies the request, advances the time, fires events, writes curves and
 * then tries transitions, layer by layer. Events run foreign code in the middle of that, so
 * Evaluate checks its state again after them.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Entry i is the byte i pushed through eight shift steps of the reflected CRC-32, so hashing needs
// one lookup per character. Being constexpr, the table is ready before any static initializer
// could ask for a hash.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Used only for the text of type mismatch warnings; a value outside the enum gives "?".
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// A transition with no source name counts as one from any state, the same as one that spells it
// out.
bool IsAnyState(const std::string& from) { return from.empty() || from == "Any State"; }

}  // namespace

// Standard CRC-32 of the bytes, returned as a signed number, so many hashes are negative:
// "123456789" gives 0xCBF43926, which is -873187034. The cast to uint8_t matters where char is
// signed, since a byte above 127 would otherwise be sign-extended before the xor. Case counts, and
// no terminator is hashed.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : name) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

int32_t AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

// Accepts both the bare state name and the "Layer.State" form, as GetCurrentAnimatorStateInfo
// fills in a hash for each.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

// --- RuntimeAnimatorController ---

AnimatorControllerLayer& RuntimeAnimatorController::Layer(int32_t index) {
    // A negative index means the first layer, and missing layers are created up to the one asked
    // for. Index 2 on an empty controller makes three: the first keeps its default name, the
    // others become "Layer 1" and "Layer 2". The returned reference is good only until another
    // layer is added.
    if (index < 0) index = 0;
    while (layers.size() <= static_cast<size_t>(index)) {
        layers.emplace_back();
        if (layers.size() > 1) layers.back().name = "Layer " + std::to_string(layers.size() - 1);
    }
    return layers[static_cast<size_t>(index)];
}

// Adds a definition only. An Animator already bound to this controller does not know the parameter
// until its next Rebind.
void RuntimeAnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
}

// The reference points into the layer's state vector, so finish setting up the state before adding
// another to the same layer, which may move it. Names are not checked for duplicates; lookups by
// name take the first match.
AnimatorControllerState& RuntimeAnimatorController::AddState(std::string name, float length, bool loop,
                                                             int32_t layer) {
    AnimatorControllerState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    auto& states = Layer(layer).states;
    states.push_back(std::move(s));
    return states.back();
}

// The names are stored as text and looked up during evaluation, so the states may be added after
// the transition. The caller sets conditions and exit time through the returned reference, before
// the next transition is added to this layer.
AnimatorStateTransition& RuntimeAnimatorController::AddTransition(std::string from, std::string to,
                                                                  int32_t layer) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    auto& list = Layer(layer).transitions;
    list.push_back(std::move(t));
    return list.back();
}

// The threshold of 0 is only a filler, because an If condition reads the parameter's bool and not
// a number.
AnimatorStateTransition& RuntimeAnimatorController::AddTriggerTransition(std::string from, std::string to,
                                                                         std::string parameter,
                                                                         int32_t layer) {
    AnimatorStateTransition& t = AddTransition(std::move(from), std::move(to), layer);
    t.conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0.0f});
    return t;
}

// The name is resolved in Rebind, so it may be set before the state exists.
void RuntimeAnimatorController::SetDefaultState(std::string name, int32_t layer) {
    Layer(layer).defaultState = std::move(name);
}

// Lists each clip once, in the order of first use, even when several states share it. The pointers
// do not own the clips; they last as long as the states keep hold of them.
std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> out;
    for (const auto& l : layers)
        for (const auto& s : l.states)
            if (s.clip && std::find(out.begin(), out.end(), s.clip.get()) == out.end())
                out.push_back(s.clip.get());
    return out;
}

// --- Animator ---

Animator::Animator() { detail::RegisterWithWorld(this, &detail::RenderWorld::animators); }

// Live values are dropped even when the same controller is assigned again. Nothing is built here:
// the next call that goes through EnsureInitialized binds to the new controller.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    m_Controller = std::move(controller);
    initialized_ = false;
    params_.clear();
    layers_.clear();
}

void Animator::OnDisable() {
    // The engine rebuilds the graph when the animator comes back, which resets parameters and states.
    if (!m_KeepAnimatorStateOnDisable) initialized_ = false;
}

// Lets const getters build the live data on first use. Without a controller the flag stays false,
// so the build is tried again once there is one.
void Animator::EnsureInitialized() const {
    if (!initialized_ && m_Controller) const_cast<Animator*>(this)->Rebind();
}

// Returns -1 for an unknown name; callers use that to skip a transition or fall back to the first
// state.
int32_t Animator::FindStateIndex(const AnimatorControllerLayer& layer, std::string_view name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// Starts over from the controller's defaults: parameter values, state times, layer weights and any
// waiting Play request are lost. Pointers from FindParam and references into layers_ must not be
// kept across this call.
void Animator::Rebind() {
    params_.clear();
    layers_.clear();
    initialized_ = m_Controller != nullptr;
    if (!m_Controller) return;
    // Values are copied per Animator, so several of them can share a controller without seeing
    // each other's parameters. The hash is computed once here for the lookups by id.
    for (const auto& p : m_Controller->parameters) {
        Param v{p.name, StringToHash(p.name), p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(std::move(v));
    }
    for (size_t li = 0; li < m_Controller->layers.size(); ++li) {
        const auto& layer = m_Controller->layers[li];
        LayerState ls;
        // A layer without states gets no state index and is skipped by Evaluate, but it still
        // takes a slot so that layers_ and the controller's layers share indices.
        if (!layer.states.empty()) {
            ls.state = layer.defaultState.empty() ? 0 : FindStateIndex(layer, layer.defaultState);
            if (ls.state < 0) {
                Debug::LogWarning("Animator: default state '" + layer.defaultState + "' of layer '" +
                                      layer.name + "' does not exist; the first state is used.",
                                  this);
                ls.state = 0;
            }
        }
        // The first layer starts at full weight whatever its defaultWeight says.
        ls.weight = li == 0 ? 1.0f : layer.defaultWeight;
        layers_.push_back(ls);
    }
}

// Common path of all parameter access: returns the live entry, or nullptr after a warning, so
// setters then do nothing and getters answer zero or false. The first entry with the name decides;
// on a type mismatch the search ends there. `op` serves only the warning text.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorControllerParameterType type,
                                     std::string_view op) const {
    if (!m_Controller) {
        Debug::LogWarning("Animator is not playing an AnimatorController", this);
        return nullptr;
    }
    EnsureInitialized();
    for (Param& p : params_) {
        if (p.name != name) continue;
        // Triggers are bools that transitions reset; reading or writing one as a bool is allowed.
        const bool ok = p.type == type || (type == AnimatorControllerParameterType::Bool &&
                                           p.type == AnimatorControllerParameterType::Trigger);
        if (!ok) {
            Debug::LogWarning("Animator." + std::string(op) + ": parameter '" + std::string(name) +
                                  "' is a " + TypeName(p.type) + ", not a " + TypeName(type) + ".",
                              this);
            return nullptr;
        }
        return &p;
    }
    Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.", this);
    return nullptr;
}

// Finds the name by its hash and leaves the type check to the overload above, so both forms accept
// and refuse the same things.
Animator::Param* Animator::FindParam(int32_t id, AnimatorControllerParameterType type,
                                     std::string_view op) const {
    if (!m_Controller) {
        Debug::LogWarning("Animator is not playing an AnimatorController", this);
        return nullptr;
    }
    EnsureInitialized();
    for (Param& p : params_) {
        if (p.hash != id) continue;
        return FindParam(p.name, type, op);
    }
    Debug::LogWarning("Parameter with id " + std::to_string(id) + " does not exist.", this);
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetFloat(int32_t id, float value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorControllerParameterType::Float, "GetFloat");
    return p != nullptr ? p->f : 0.0f;
}
float Animator::GetFloat(int32_t id) const {
    const Param* p = FindParam(id, AnimatorControllerParameterType::Float, "GetFloat");
    return p != nullptr ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
int32_t Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorControllerParameterType::Int, "GetInteger");
    return p != nullptr ? p->i : 0;
}
int32_t Animator::GetInteger(int32_t id) const {
    const Param* p = FindParam(id, AnimatorControllerParameterType::Int, "GetInteger");
    return p != nullptr ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetBool(int32_t id, bool value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "GetBool");
    return p != nullptr && p->b;
}
bool Animator::GetBool(int32_t id) const {
    const Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "GetBool");
    return p != nullptr && p->b;
}
// The trigger stays set across frames until a transition that tests it is taken, or until it is
// reset. Setting it twice before that still gives one transition, because it is a flag and not a
// count.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::SetTrigger(int32_t id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::ResetTrigger(int32_t id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}

int32_t Animator::parameterCount() const {
    return m_Controller ? static_cast<int32_t>(m_Controller->parameters.size()) : 0;
}

// These are copies of the definitions with their defaults, not the live values; use the typed
// getters for those.
std::vector<AnimatorControllerParameter> Animator::parameters() const {
    return m_Controller ? m_Controller->parameters : std::vector<AnimatorControllerParameter>{};
}

// Without a controller the count is 0, so every index ends in the error and a default parameter.
AnimatorControllerParameter Animator::GetParameter(int32_t index) const {
    if (index < 0 || index >= parameterCount()) {
        Debug::LogError("Animator.GetParameter: index " + std::to_string(index) + " is out of range.", this);
        return {};
    }
    return m_Controller->parameters[static_cast<size_t>(index)];
}

// Records the state to enter on the first layer where `find` succeeds; a negative `layerHint`
// searches all layers in order. The switch happens in the next Evaluate, so until then the state
// info still describes the old state. A second request on the same layer before that replaces the
// first.
void Animator::RequestPlay(int32_t layerHint, float normalizedTime,
                           const std::function<int32_t(const AnimatorControllerLayer&)>& find,
                           std::string_view what) {
    if (!m_Controller) {
        Debug::LogWarning("Animator is not playing an AnimatorController", this);
        return;
    }
    EnsureInitialized();
    const auto& layers = m_Controller->layers;
    for (size_t li = 0; li < layers.size(); ++li) {
        if (layerHint >= 0 && static_cast<size_t>(layerHint) != li) continue;
        const int32_t idx = find(layers[li]);
        if (idx < 0) continue;
        layers_[li].pendingState = idx;
        layers_[li].pendingTime = normalizedTime;
        return;
    }
    Debug::LogWarning("Animator.GotoState: State could not be found (" + std::string(what) + ")", this);
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    // "Layer.State" names a state by its full path.
    RequestPlay(
        layer, normalizedTime,
        [&](const AnimatorControllerLayer& l) {
            for (size_t i = 0; i < l.states.size(); ++i)
                if (l.states[i].name == stateName || l.name + "." + l.states[i].name == stateName)
                    return static_cast<int32_t>(i);
            return -1;
        },
        stateName);
}

// Each candidate is hashed in both its short and its full form, so a hash made from either one
// works.
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    RequestPlay(
        layer, normalizedTime,
        [&](const AnimatorControllerLayer& l) {
            for (size_t i = 0; i < l.states.size(); ++i)
                if (StringToHash(l.states[i].name) == stateNameHash ||
                    StringToHash(l.name + "." + l.states[i].name) == stateNameHash)
                    return static_cast<int32_t>(i);
            return -1;
        },
        std::to_string(stateNameHash));
}

// The fade length is ignored: there is no blending, and the target state is entered at the next
// step as with Play.
void Animator::CrossFade(std::string_view stateName, float, int32_t layer, float normalizedTime) {
    Play(stateName, layer, normalizedTime);
}

// Accepts the same hashes as Play by hash, but reads the controller alone and so does not trigger
// a build.
bool Animator::HasState(int32_t layer, int32_t stateId) const {
    if (!m_Controller || layer < 0 || static_cast<size_t>(layer) >= m_Controller->layers.size()) return false;
    const auto& l = m_Controller->layers[static_cast<size_t>(layer)];
    for (const auto& s : l.states)
        if (StringToHash(s.name) == stateId || StringToHash(l.name + "." + s.name) == stateId) return true;
    return false;
}

// A missing controller, a bad index and a layer with no state all give a default info; only the
// bad index is logged.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
    AnimatorStateInfo info;
    if (!m_Controller) return info;
    EnsureInitialized();
    if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) {
        Debug::LogError("Invalid Layer Index '" + std::to_string(layerIndex) + "'", this);
        return info;
    }
    const LayerState& ls = layers_[static_cast<size_t>(layerIndex)];
    const auto& layer = m_Controller->layers[static_cast<size_t>(layerIndex)];
    if (ls.state < 0) return info;
    const AnimatorControllerState& st = layer.states[static_cast<size_t>(ls.state)];
    info.shortNameHash = StringToHash(st.name);
    info.fullPathHash = StringToHash(layer.name + "." + st.name);
    info.tagHash = StringToHash(st.tag);
    // Not wrapped, so a looping state at 2.5 is halfway through its third pass.
    info.normalizedTime = ls.normalizedTime;
    const float len = st.clipLength();
    // Length as played at the state's speed: a 2 second clip at speed 2 reports 1 second. Speed 0
    // keeps the plain length to avoid dividing by zero, and the Animator's own speed is not
    // counted.
    info.length = st.speed != 0.0f ? len / std::fabs(st.speed) : len;
    info.speed = st.speed;
    info.loop = st.loop;
    return info;
}

int32_t Animator::layerCount() const {
    return m_Controller ? static_cast<int32_t>(m_Controller->layers.size()) : 0;
}

std::string Animator::GetLayerName(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return m_Controller->layers[static_cast<size_t>(layerIndex)].name;
}

int32_t Animator::GetLayerIndex(std::string_view layerName) const {
    for (int32_t i = 0; i < layerCount(); ++i)
        if (m_Controller->layers[static_cast<size_t>(i)].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int32_t layerIndex) const {
    EnsureInitialized();
    if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) return 0.0f;
    return layers_[static_cast<size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int32_t layerIndex, float weight) {
    // The build has to come first: before it layers_ is empty and any index would be refused.
    EnsureInitialized();
    if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) {
        Debug::LogError("Invalid Layer Index '" + std::to_string(layerIndex) + "'", this);
        return;
    }
    layers_[static_cast<size_t>(layerIndex)].weight = weight;
}

// All conditions must hold together; alternatives need separate transitions. This only tests and
// changes nothing, so a trigger is not used up by a transition that fails on a later condition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, const LayerState& ls,
                              const AnimatorControllerLayer&) const {
    // A transition without conditions always waits for its exit time, even if hasExitTime is off.
    // With exitTime 0.75 and a 2 second state, it opens once 1.5 seconds have played.
    if ((t.hasExitTime || t.conditions.empty()) && ls.normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = nullptr;
        for (const Param& q : params_)
            if (q.name == c.parameter) p = &q;
        // A condition on an unknown parameter keeps the transition shut, without a warning.
        if (p == nullptr) return false;
        // Ints are compared as floats because the threshold is one; Equals and NotEqual compare
        // exactly, with no tolerance.
        const float value =
            p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Advances every layer by `dt`, already scaled by the caller, and appends the written components
// to `written`. Layers run in order and share params_, so a trigger consumed on one layer is
// already reset for the next, and a later layer's value for the same field is the one that stays.
void Animator::Evaluate(float dt, std::vector<Component*>& written) {
    if (!m_Controller) return;
    EnsureInitialized();
    // Held for the step: an event may assign another controller.
    const std::shared_ptr<RuntimeAnimatorController> ctrl = m_Controller;
    // Both lists bound the loop, since layers_ holds only the layers that existed at the last
    // Rebind.
    for (size_t li = 0; li < ctrl->layers.size() && li < layers_.size(); ++li) {
        const AnimatorControllerLayer& layer = ctrl->layers[li];
        if (layer.states.empty()) continue;
        {
            // The reference is kept inside this block on purpose: the events fired below may
            // rebuild layers_, which would leave it dangling.
            LayerState& ls = layers_[li];
            if (ls.pendingState >= 0) {
                // A non-finite time means the request named none. Then asking for the state
                // already playing changes nothing, while another state starts at 0. A finite time
                // always jumps, even within the same state.
                const bool same = ls.pendingState == ls.state;
                if (std::isfinite(ls.pendingTime))
                    ls.normalizedTime = ls.pendingTime;
                else if (!same)
                    ls.normalizedTime = 0.0f;
                // Makes the next crossing include its start point: entering a 2 second state at
                // 0.5 also fires an event sitting at exactly 1.0 second.
                if (!same || std::isfinite(ls.pendingTime)) ls.fromStart = true;
                ls.state = ls.pendingState;
                ls.pendingState = -1;
                ls.pendingTime = kKeepTime;
            }
            if (ls.state < 0) continue;
        }
        const AnimatorControllerState& st = layer.states[static_cast<size_t>(layers_[li].state)];
        const float len = st.clipLength();
        const float prevN = layers_[li].normalizedTime;
        // For a 2 second state at speed 1, a step of 0.5 moves the normalized time from 0.5 to
        // 0.75. A state with no length counts as finished at once, so exit times up to 1 are met
        // in its first step.
        const float newN = len > 0.0f ? prevN + dt * st.speed / len : std::max(prevN, 1.0f);
        const bool fromStart = layers_[li].fromStart;
        // Stored before the events go out, so that a handler asking for the state info sees the
        // new time.
        layers_[li].normalizedTime = newN;
        layers_[li].fromStart = false;

        // Clip-less states have no time of their own: their events sit on the normalized scale times the
        // length.
        const float from = prevN * len;
        const float to = newN * len;
        const std::string& clipName = st.clip ? st.clip->name() : st.name;
        auto dispatch = [&](const AnimationEvent& e) { detail::DispatchAnimationEvent(this, e, clipName); };
        // The clip's own events fire before those of the state. Looping follows the state's flag,
        // not the clip's wrap mode.
        if (st.clip)
            detail::ForEachCrossedEvent(st.clip->events(), len, from, to, st.loop, fromStart, dispatch);
        detail::ForEachCrossedEvent(st.events, len, from, to, st.loop, fromStart, dispatch);
        // A handler may have destroyed or disabled this component or changed its controller. Going
        // on would use stale live data, so the remaining layers are left out of this step too.
        if (IsDestroyed() || m_Controller != ctrl || !initialized_ || layers_.size() <= li) return;
        // With a length of 2 and a running time of 5, a looping state samples at 1 and any other
        // holds the end at 2.
        if (st.clip)
            detail::ApplyClipCurves(
                *st.clip, detail::WrapClipTime(to, len, st.loop ? WrapMode::Loop : WrapMode::ClampForever),
                transform(), &written);

        // Taken only now, after the last event of this layer has run.
        LayerState& ls = layers_[li];
        // Tries one transition and applies it if allowed. The target and the self check come
        // first, so a refused transition leaves its triggers set.
        auto take = [&](const AnimatorStateTransition& t) {
            const int32_t target = FindStateIndex(layer, t.to);
            if (target < 0) return false;
            // The self check concerns only transitions from any state; one that names its source
            // may lead back to the same state.
            if (IsAnyState(t.from) && target == ls.state && !t.canTransitionToSelf) return false;
            if (!ConditionsHold(t, ls, layer)) return false;
            // Only triggers are reset. Plain bools keep their value and can open the same
            // transition again.
            for (const AnimatorCondition& c : t.conditions)
                for (Param& p : params_)
                    if (p.name == c.parameter && p.type == AnimatorControllerParameterType::Trigger)
                        p.b = false;
            ls.state = target;
            // Time left over from the step is not carried into the new state. It starts at 0 and
            // plays from the next step, which also fires its events at time 0.
            ls.normalizedTime = 0.0f;
            ls.fromStart = true;
            return true;
        };
        // Transitions from any state go before those of the current state, and within each group
        // the list order decides. At most one is taken per layer and step, so a chain of open
        // transitions needs one step for each link.
        bool moved = false;
        for (const auto& t : layer.transitions)
            if (IsAnyState(t.from) && take(t)) {
                moved = true;
                break;
            }
        if (!moved)
            for (const auto& t : layer.transitions)
                if (!IsAnyState(t.from) && t.from == st.name && take(t)) break;
    }
}

// Frame step for an active, enabled Animator. The written components are only collected here;
// notifying them is left to the caller.
void Animator::StepFrame(std::vector<Component*>& written) {
    if (!isActiveAndEnabled() || !m_Controller) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    const float dt =
        m_UpdateMode == AnimatorUpdateMode::UnscaledTime ? e->time().unscaledDeltaTime : e->time().deltaTime;
    Evaluate(dt * speed_, written);
}

// Manual step by a given time. Unlike StepFrame it does not ask whether the component is active
// and enabled, and it passes the written components on for notification before returning.
void Animator::Update(float deltaTime) {
    std::vector<Component*> written;
    Evaluate(deltaTime * speed_, written);
    // Called after all layers are done, so the components are told when the values of the whole
    // step are in place.
    detail::NotifyAnimationApplied(written);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Animator)
