/*
 * Keeps a clip's events in time order and its curves unique per driven field, and supplies the
 * steps a clip player needs. A player turns its running time into a position with WrapClipTime,
 * then hands that position to ApplyClipCurves, which evaluates the curves as given and does no
 * wrapping itself. DispatchAnimationEvent delivers a crossed event to the components of the
 * playing object.
 */
#include "engine/render/AnimationClip.h"

#include <any>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent evt) {
    // upper_bound finds the first strictly later event: with times 0.5, 1.0 and 2.0, a new event
    // at 1.0 lands at index 2, behind its equal.
    auto at = std::upper_bound(events_.begin(), events_.end(), evt.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(evt));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    for (auto it = curves_.begin(); it != curves_.end(); ++it) {
        if (it->path == path && it->type == type && it->property == property) {
            // Erasing here is sound only because the method returns before the iterator is used
            // again.
            if (curve.length() == 0)
                curves_.erase(it);
            else
                it->curve = std::move(curve);
            return;
        }
    }
    if (curve.length() == 0) return;
    curves_.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
}

namespace detail {

float WrapClipTime(float time, float length, WrapMode mode) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time: with length 2, a time of -0.5 stays -0.5 and is
            // lifted to 1.5.
            float t = std::fmod(time, length);
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One round trip is twice the length: with length 2, time 3 is on the way back and
            // gives 4 - 3 = 1.
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            return t > length ? 2.0f * length - t : t;
        }
        default:
            return std::clamp(time, 0.0f, length);
    }
}

int32_t ApplyClipCurves(const AnimationClip& clip, float time, Transform* root,
                        std::vector<Component*>* written) {
    if (root == nullptr || clip.curves().empty()) return 0;
    int32_t count = 0;
    for (const AnimationCurveBinding& b : clip.curves()) {
        Transform* target = b.path.empty() ? root : root->Find(b.path);
        if (target == nullptr) continue;
        const float value = b.curve.Evaluate(time);
        // Every live component of the bound type gets the value, so two of the same type on one
        // object are both written and both counted.
        for (auto& c : target->gameObject()->components()) {
            if (c->IsDestroyed() || !ComponentTypes::IsInstanceOf(c.get(), b.type)) continue;
            auto* receiver = dynamic_cast<IAnimatedProperties*>(c.get());
            if (receiver == nullptr || !receiver->SetAnimatedProperty(b.property, value)) continue;
            ++count;
            if (written != nullptr) written->push_back(c.get());
        }
    }
    return count;
}

void DispatchAnimationEvent(Component* source, const AnimationEvent& evt, std::string_view clipName) {
    if (source == nullptr || source->gameObject() == nullptr || evt.functionName.empty()) return;
    GameObject* go = source->gameObject();
    // A receiver may add or remove components while it runs.
    std::vector<Ptr<Component>> comps;
    comps.reserve(go->components().size());
    for (auto& c : go->components())
        if (!c->IsDestroyed()) comps.emplace_back(c.get());
    // The receiver gets a std::any holding a std::string; the float and int parameters are not
    // sent.
    const std::any arg = std::string(evt.stringParameter);
    bool received = false;
    for (auto& p : comps) {
        // Looked up again at each turn, since an earlier receiver may have destroyed this
        // component.
        Component* c = p.get();
        if (c != nullptr && c->ReceiveMessage(evt.functionName, arg)) received = true;
    }
    if (!received)
        Debug::LogError("AnimationEvent '" + evt.functionName + "' on animation '" + std::string(clipName) +
                            "' has no receiver! Are you missing a component?",
                        go);
}

}  // namespace detail
}  // namespace engine
