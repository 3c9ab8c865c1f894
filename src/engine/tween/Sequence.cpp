/*
 * Plays tweens and callbacks along one shared timeline. During building, the add methods vet a
 * tween in Adopt and record its start and length through Place; once initialized, the sequence
 * refuses additions. In play, Apply turns a move between loops and positions into sweeps over line
 * time, with LineTime supplying direction and ease. Sweep visits the items in start order or its
 * reverse, firing crossed callbacks and passing tweens to MoveChild, which sets each child's
 * position.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

// Line time passes through EaseAt, so a curved default would bend the timing of all the children
// together.
Sequence::Sequence() { SetEase(Ease::Linear); }

float Sequence::TweenLength(const Tween& tween) const {
    const int32_t loops = tween.LoopCount();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return tween.delay_ + tween.duration_ * static_cast<float>(loops < 0 ? 1 : loops);
}

// Every refusal comes before the first change, so a rejected tween is left as it was. Must run
// before TweenLength, which reads the loop count that may be corrected here.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (IsInitialized()) {
        Debug::LogError("A sequence cannot be changed once it has started");
        return false;
    }
    if (!tween || tween.get() == this) {
        Debug::LogError("Sequence: no tween to add");
        return false;
    }
    if (!tween->active_) {
        Debug::LogError("Sequence: the tween was killed and cannot be added");
        return false;
    }
    if (tween->nested_) {
        Debug::LogError("Sequence: the tween is already in a sequence");
        return false;
    }
    if (tween->started_) {
        Debug::LogError("Sequence: the tween has already started and cannot be added");
        return false;
    }
    if (tween->loops_ < 0) {
        Debug::LogWarning("A tween inside a sequence cannot loop for ever: it runs once");
        tween->loops_ = 1;
    }
    if (tween->isSpeedBased_) {
        // Its length must be known when it is placed, so the speed counts as a duration.
        Debug::LogWarning("A speed-based tween inside a sequence runs by duration");
        tween->isSpeedBased_ = false;
    }
    tween->nested_ = true;
    tween->playing_ = false;
    return true;
}

void Sequence::Place(const TweenPtr& tween, float at) {
    const float length = TweenLength(*tween);
    items_.push_back(Item{tween, nullptr, at, length});
    // A tween that fits inside the current span leaves the end where it is. Appending 2 seconds
    // and joining 3 to an empty sequence gives a duration of 3, where the next Append starts.
    duration_ = Mathf::Max(duration_, at + length);
    lastStart_ = at;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (Adopt(tween)) Place(tween, duration_);
    return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    const float length = TweenLength(*tween);
    // Shifting comes first, so that the new tween alone occupies the opened gap. Items at 0 and 2
    // move to 1.5 and 3.5 for a length of 1.5.
    for (auto& item : items_) item.start += length;
    duration_ += length;
    Place(tween, 0.0f);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    // Lines up with the tween placed last, by Insert or Prepend too; intervals and callbacks in
    // between do not change that.
    if (Adopt(tween)) Place(tween, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (Adopt(tween)) Place(tween, Mathf::Max(0.0f, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float interval) {
    if (IsInitialized()) {
        Debug::LogError("A sequence cannot be changed once it has started");
        return *this;
    }
    // A gap is no item, just a later end for the next Append to start from.
    duration_ += Mathf::Max(0.0f, interval);
    return *this;
}

Sequence& Sequence::PrependInterval(float interval) {
    if (IsInitialized()) {
        Debug::LogError("A sequence cannot be changed once it has started");
        return *this;
    }
    const float shift = Mathf::Max(0.0f, interval);
    for (auto& item : items_) item.start += shift;
    duration_ += shift;
    // The last placed tween moved as well, so a following Join must still meet it.
    lastStart_ += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::PrependCallback(Callback callback) { return InsertCallback(0.0f, std::move(callback)); }

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
    if (IsInitialized()) {
        Debug::LogError("A sequence cannot be changed once it has started");
        return *this;
    }
    if (!callback) return *this;
    const float at = Mathf::Max(0.0f, atPosition);
    items_.push_back(Item{nullptr, std::move(callback), at, 0.0f});
    // A callback beyond the end lengthens the sequence, otherwise the line would never reach it.
    duration_ = Mathf::Max(duration_, at);
    return *this;
}

float Sequence::LineTime(int32_t loop, float position) const {
    if (!(duration_ > 0.0f)) return 0.0f;
    float t = position;
    // Odd Yoyo loops run mirrored: with duration 4, position 1 reads the line at 3.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = duration_ - position;
    return duration_ * EaseAt(t);
}

void Sequence::MoveChild(Item& item, float lineTime) {
    Tween& child = *item.tween;
    if (!child.active_) return;
    if (child.targetDestroyed()) {
        // Its target is gone: it takes no further part.
        child.active_ = false;
        return;
    }
    // A child whose turn has not come stays unstarted; one already started goes on, so that
    // rewinding can take it back to its beginning.
    if (lineTime < item.start && !child.started_) return;
    // With start 2, length 3 and delay 0.5, line time 4 gives local 2 and inner 1.5; anything past
    // 5 holds the child at its end.
    const float local = Mathf::Clamp(lineTime - item.start, 0.0f, item.length);
    float inner = local - child.delay_;
    if (inner < 0.0f) {
        if (!child.started_) return;
        inner = 0.0f;
    }
    if (child.started_ && child.fullPosition() == inner) return;
    child.GotoFull(inner, true);
}

void Sequence::Sweep(float from, float to, bool withCallbacks) {
    // Items in time order (a stable order keeps insertion order among equal starts). The items cannot
    // change once the sequence runs, so the order is made once.
    if (order_.size() != items_.size()) {
        order_.resize(items_.size());
        std::iota(order_.begin(), order_.end(), size_t{0});
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return items_[a].start < items_[b].start; });
    }
    const std::vector<size_t>& order = order_;
    // A callback may drop the last outside reference, so this one keeps the sequence alive until
    // the sweep returns.
    auto keep = weak_from_this().lock();
    if (to >= from) {
        // Callbacks normally fire in the span after from, up to and including to. One at 0 would
        // then never fire, so the first sweep from 0 includes its start, and startFired_ prevents
        // a repeat.
        const bool inclusiveStart = from == 0.0f && !startFired_;
        for (size_t i : order) {
            if (!IsActive()) return;
            Item& item = items_[i];
            if (item.callback) {
                const bool crossed =
                    (inclusiveStart ? item.start >= from : item.start > from) && item.start <= to;
                if (crossed && withCallbacks) Fire(item.callback);
                continue;
            }
            if (item.start > to) continue;
            MoveChild(item, to);
        }
        if (from == 0.0f) startFired_ = true;
    } else {
        // Backwards the order reverses, so where children drive the same value, the earliest
        // writes last.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (!IsActive()) return;
            Item& item = items_[*it];
            if (item.callback) {
                if (withCallbacks && item.start < from && item.start >= to) Fire(item.callback);
                continue;
            }
            if (item.start > from) continue;
            MoveChild(item, to);
        }
        // Back at the start, callbacks at 0 become due again.
        if (to == 0.0f) startFired_ = false;
    }
}

void Sequence::Apply(int32_t oldLoop, float oldPos, int32_t newLoop, float newPos, bool withCallbacks) {
    if (newLoop == oldLoop) {
        Sweep(LineTime(oldLoop, oldPos), LineTime(newLoop, newPos), withCallbacks);
        return;
    }
    if (newLoop < oldLoop) {
        // Going back (rewind, restart): the tweens' places follow from the line time alone.
        Sweep(LineTime(oldLoop, oldPos), LineTime(newLoop, newPos), false);
        return;
    }
    Sweep(LineTime(oldLoop, oldPos), LineTime(oldLoop, duration_), withCallbacks);
    // Loops skipped over whole in one long frame are not replayed one by one.
    int32_t first = oldLoop + 1;
    // From loop 0 to 10, only loops 9 and 10 are swept; from 0 to 3, all of 1, 2 and 3 are.
    if (newLoop - first > 2) first = newLoop - 1;
    for (int32_t k = first; k <= newLoop && IsActive(); ++k) {
        // Other loop types return the children to the start silently; a Yoyo loop begins where the
        // previous one ended.
        if (loopType_ != LoopType::Yoyo) Sweep(LineTime(k - 1, duration_), 0.0f, false);
        startFired_ = false;
        Sweep(LineTime(k, 0.0f), LineTime(k, k == newLoop ? newPos : duration_), withCallbacks);
    }
}

// Only flags the children and leaves items_ intact, because a callback can kill the sequence while
// Sweep still refers to an item.
void Sequence::OnKilled() {
    for (auto& item : items_)
        if (item.tween) item.tween->active_ = false;
}

}  // namespace engine
