#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class Component;
class Transform;

// How a clip behaves past its end. Once and Clamp share a value, as they do in the engine.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
BOOST_DESCRIBE_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)

// A call made when playback crosses `time` (seconds into the clip): the method named `functionName` on the
// components of the animated object, with `stringParameter` as its one argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};
BOOST_DESCRIBE_STRUCT(AnimationEvent, (), (time, functionName, stringParameter, floatParameter, intParameter))

// Components whose fields an animation writes. A clip curve bound to (path, type, property) ends here; the
// component answers whether it knows the property. Bool fields read a value above 0.5 as true, which is how
// the engine stores animated bools.
class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;
    virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
};

// A curve of a clip and the field it drives: `path` is relative to the animated object ("" for the object
// itself, "a/b" below it), `type` a component type name.
struct AnimationCurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

// A recorded motion: only its length, wrap mode, events and property curves matter headless.
class AnimationClip : public Object {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default)
        : Object(std::move(name)), length_(length), wrapMode_(wrapMode) {}
    static constexpr std::string_view StaticTypeName() { return "AnimationClip"; }
    std::string_view GetTypeName() const override { return "AnimationClip"; }

    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds < 0.0f ? 0.0f : seconds; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode m) { wrapMode_ = m; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps; }
    bool legacy() const { return legacy_; }
    void SetLegacy(bool v) { legacy_ = v; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }
    bool empty() const { return curves_.empty(); }

    // Events are kept sorted by time (equal times keep the order they were added in).
    void AddEvent(AnimationEvent evt);
    const std::vector<AnimationEvent>& events() const { return events_; }
    void SetEvents(std::vector<AnimationEvent> events);

    // A curve replaces an earlier one bound to the same field; an empty curve (no keys) removes it.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void ClearCurves() { curves_.clear(); }
    const std::vector<AnimationCurveBinding>& curves() const { return curves_; }

private:
    float length_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    float frameRate_ = 60.0f;
    bool legacy_ = true;
    std::vector<AnimationEvent> events_;
    std::vector<AnimationCurveBinding> curves_;
};

namespace detail {

// Where a clip's time lands in [0, length] under a wrap mode (time may run past the end or below 0).
float WrapClipTime(float time, float length, WrapMode mode);

// Calls `fn(event)` for every event of a clip of `length` seconds that a play crossing from `from` to `to`
// (unwrapped times) passes, counting each pass of a looping clip. `includeStart` also fires events sitting
// exactly at `from` (the first step of a play). Playing backwards (to < from) fires nothing: no caller plays
// clips in reverse.
template <class F>
void ForEachCrossedEvent(const std::vector<AnimationEvent>& events, float length, float from, float to,
                         bool looping, bool includeStart, F&& fn) {
    if (events.empty() || to < from) return;
    auto crossed = [&](float t) { return (from < t || (includeStart && t == from)) && t <= to; };
    if (!looping || length <= 0.0f) {
        for (const AnimationEvent& e : events)
            if (crossed(e.time)) fn(e);
        return;
    }
    // A huge step over a short looping clip would fire for ever; a thousand passes is more than any frame
    // needs.
    const double first = std::floor(static_cast<double>(from) / length);
    const double last = std::min(std::floor(static_cast<double>(to) / length), first + 1000.0);
    for (double k = first; k <= last; k += 1.0) {
        for (const AnimationEvent& e : events) {
            if (e.time > length) continue;
            if (crossed(static_cast<float>(k * length + e.time))) fn(e);
        }
    }
}

// Writes the clip's curves at `time` to the components they name under `root`; every component written is
// passed to `written` (once per curve). Returns the number of values written.
int32_t ApplyClipCurves(const AnimationClip& clip, float time, Transform* root,
                        std::vector<Component*>* written);

// Sends an event to the components of `target`'s object: ReceiveMessage(functionName, std::string). An event
// nobody answers is reported once per call, naming the clip.
void DispatchAnimationEvent(Component* source, const AnimationEvent& evt, std::string_view clipName);

}  // namespace detail

}  // namespace engine
