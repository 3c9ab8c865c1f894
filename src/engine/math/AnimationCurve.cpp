#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

int32_t AnimationCurve::InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key) {
    // The insertion may reallocate, so the position is taken from the iterator it returns.
    const auto inserted = keys_.insert(at, key);
    return static_cast<int32_t>(inserted - keys_.begin());
}

void AnimationCurve::CheckIndex(int32_t index) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " is out of range (" +
                                std::to_string(length()) + " keys)");
    }
}

const Keyframe& AnimationCurve::operator[](int32_t index) const {
    CheckIndex(index);
    return keys_[static_cast<size_t>(index)];
}

int32_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    return InsertAt(at, key);
}

int32_t AnimationCurve::MoveKey(int32_t index, const Keyframe& key) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
    return InsertAt(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

void AnimationCurve::RemoveKey(int32_t index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // The negated test also sends NaN to the first key.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

}  // namespace engine
