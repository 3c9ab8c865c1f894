#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite slope makes the
    // segment a step that holds the earlier key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A curve through keys ordered by time: cubic Hermite between neighbouring keys, held flat outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time (keeping the given order among equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int32_t length() const { return static_cast<int32_t>(keys_.size()); }
    // Out-of-range indices throw std::out_of_range.
    const Keyframe& operator[](int32_t index) const;

    // The index the key lands at, or -1 when a key already sits at that time.
    int32_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int32_t AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns its new index.
    int32_t MoveKey(int32_t index, const Keyframe& key);
    void RemoveKey(int32_t index);

    // No keys: 0. Before the first key: its value; after the last: its value.
    float Evaluate(float time) const;

    // The straight line between two keys (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    void CheckIndex(int32_t index) const;
    int32_t InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key);

    std::vector<Keyframe> keys_;
};

}  // namespace engine
