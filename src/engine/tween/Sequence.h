#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one time line and played as one tween. A tween put in a sequence
// belongs to it from then on: it is no longer updated, paused or killed by itself, and it starts (reads
// its start values) when the sequence first reaches it. Its delay and loops count in its length; it may
// not loop for ever. Sequences default to the linear ease, applied to the whole time line.
class Sequence : public Tween {
public:
    Sequence();

    // At the end of the time line.
    Sequence& Append(const TweenPtr& tween);
    // At the start; everything else moves later by the tween's length.
    Sequence& Prepend(const TweenPtr& tween);
    // At the same time as the last tween appended, prepended, inserted or joined.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atPosition, const TweenPtr& tween);
    Sequence& AppendInterval(float interval);
    Sequence& PrependInterval(float interval);
    Sequence& AppendCallback(Callback callback);
    Sequence& PrependCallback(Callback callback);
    Sequence& InsertCallback(float atPosition, Callback callback);
    // The same for a tween reached through a chain of settings: seq->Append(DOMove(...)->SetEase(e)).
    Sequence& Append(Tween& tween) { return Append(tween.weak_from_this().lock()); }
    Sequence& Prepend(Tween& tween) { return Prepend(tween.weak_from_this().lock()); }
    Sequence& Join(Tween& tween) { return Join(tween.weak_from_this().lock()); }
    Sequence& Insert(float atPosition, Tween& tween) {
        return Insert(atPosition, tween.weak_from_this().lock());
    }

    size_t itemCount() const { return items_.size(); }

protected:
    void Startup() override {}
    void Apply(int32_t oldLoop, float oldPos, int32_t newLoop, float newPos, bool withCallbacks) override;
    void OnKilled() override;

private:
    struct Item {
        TweenPtr tween;  // or a callback
        Callback callback;
        float start = 0.0f;
        float length = 0.0f;  // the tween's delay and loops included
    };
    bool Adopt(const TweenPtr& tween);
    float TweenLength(const Tween& tween) const;
    void Place(const TweenPtr& tween, float at);
    // Time-line time (eased, mirrored for odd Yoyo loops) at a loop position.
    float LineTime(int32_t loop, float position) const;
    // Moves every tween to line time `to` (from `from`), running callbacks crossed on the way.
    void Sweep(float from, float to, bool withCallbacks);
    void MoveChild(Item& item, float lineTime);

    std::vector<Item> items_;
    std::vector<size_t> order_;
    float lastStart_ = 0.0f;
    bool startFired_ = false;  // callbacks at line time 0 already ran in this loop
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
