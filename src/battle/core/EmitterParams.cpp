/*
 * Turns a curve written as a list of [time, value] pairs into an AnimationCurve that runs straight
 * between its keys.
 */
#include "battle/core/EmitterParams.h"

#include <boost/json/array.hpp>

// The keys gather in a local list and reach out only at the end, so after an error out keeps what
// it held. An empty list is accepted and gives a curve without keys.
void engine::FieldValue<engine::AnimationCurve>::Read(FieldReader& r, const boost::json::value& v,
                                                      AnimationCurve& out) {
    const boost::json::array* keys = v.if_array();
    if (keys == nullptr) {
        r.Error("expected a list of [time, value] keys");
        return;
    }
    std::vector<Keyframe> frames;
    for (const boost::json::value& k : *keys) {
        const boost::json::array* pair = k.if_array();
        if (pair == nullptr || pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number()) {
            r.Error("expected a [time, value] key");
            return;
        }
        frames.emplace_back(static_cast<float>((*pair)[0].to_number<double>()),
                            static_cast<float>((*pair)[1].to_number<double>()));
    }
    // Straight lines between the keys: each key's slopes are those of its neighbouring segments.
    for (size_t i = 0; i < frames.size(); ++i) {
        // Keys (0, 1) and (2, 5) give 4 / 2 = 2 on both sides of the segment. Two keys at the same
        // time get slope 0 instead of a division by zero.
        if (i > 0) {
            const float dt = frames[i].time - frames[i - 1].time;
            frames[i].inTangent = dt != 0.0f ? (frames[i].value - frames[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < frames.size()) {
            const float dt = frames[i + 1].time - frames[i].time;
            frames[i].outTangent = dt != 0.0f ? (frames[i + 1].value - frames[i].value) / dt : 0.0f;
        }
    }
    out = AnimationCurve(std::move(frames));
}
