/*
 * Turns a Bezier curve or a plain point list into a polyline that can be queried by distance, by
 * share of length or by nearest point. Construction stores local points and optional tangents,
 * then runs Build for lengths and directions and BuildNormals for the up vectors, in that order
 * because the normals read what Build produced. A distance query goes through ResolveDistance,
 * then Locate, then a local lookup, and applies the transform last. Lengths and distances are
 * therefore in local units, while returned points and directions are in world space whenever a
 * transform is present.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Dense samples per unit of estimated segment length while a Bezier path is flattened, and the bounds on
// samples per segment. The kept vertices are a subset of these samples.
constexpr float kSamplesPerUnit = 10.0f;
// The lower bound lets a tiny but curved segment still show its bend; the upper one caps the work,
// and is reached at an estimated length of about 410 units.
constexpr int32_t kMinSamplesPerSegment = 8;
constexpr int32_t kMaxSamplesPerSegment = 4096;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit vector of v, zero when v has no length (normalized() gives up below 1e-5, too coarse for the
// short segments of a finely flattened curve).
Vector3 Direction(const Vector3& v) {
    const float mag = v.magnitude();
    return mag > 0.0f ? v / mag : Vector3::zero();
}

// An exact comparison is enough, since Direction returns exactly zero for a vector without length.
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

Vector3 Flatten(const Vector3& v, PathSpace space) {
    switch (space) {
        case PathSpace::xy:
            return {v.x, v.y, 0.0f};
        case PathSpace::xz:
            return {v.x, 0.0f, v.z};
        default:
            return v;
    }
}

// Needed because Flatten lets an unknown space through as if it were xyz.
void CheckSpace(PathSpace space) {
    if (space != PathSpace::xyz && space != PathSpace::xy && space != PathSpace::xz) {
        throw std::invalid_argument("vertex path has an unknown space " +
                                    std::to_string(static_cast<int32_t>(space)));
    }
}

// Turns `n` so it stands square to the unit direction `t`; `fallback` when it lies along t.
Vector3 SquareTo(const Vector3& n, const Vector3& t, const Vector3& fallback) {
    // Removes the part of n that runs along t and rescales the rest: n = (0, 1, 1) with t = (0, 0,
    // 1) gives (0, 1, 0). This relies on t having unit length.
    const Vector3 r = Direction(n - t * Vector3::Dot(n, t));
    return IsZero(r) ? fallback : r;
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezierPath, Transform* transform, float maxAngleError,
                       float minVertexDistance)
    : closed_(bezierPath.isClosed()), space_(bezierPath.space()), transform_(transform) {
    if (!(maxAngleError >= 0.0f)) maxAngleError = kDefaultMaxAngleError;  // also catches NaN
    // The negated test turns NaN as well as negative values into 0, which switches the spacing
    // limit off.
    if (!(minVertexDistance >= 0.0f)) minVertexDistance = 0.0f;

    struct Sample {
        Vector3 point;
        int32_t segment;
        float t;
        bool anchor;
    };
    std::vector<Sample> samples;
    const int32_t segments = bezierPath.NumSegments();
    // Only the very first point is added here; each segment then adds what follows its start, so a
    // shared anchor appears once.
    samples.push_back({bezierPath.GetPoint(0), 0, 0.0f, true});
    for (int32_t s = 0; s < segments; ++s) {
        const auto p = bezierPath.GetPointsInSegment(s);
        const float chord = Vector3::Distance(p[0], p[3]);
        const float net =
            Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
        // The curve is at least as long as its chord and at most as long as its control polygon,
        // so their mean is a fair guess.
        const float estimate = (chord + net) * 0.5f;
        const float wanted = std::ceil(estimate * kSamplesPerUnit);
        // Compared as floats before the cast, because a huge estimate would not fit an int32_t. An
        // estimate of 2.35 gives 24 steps; one of 0.3 asks for 3 and is raised to 8.
        const int32_t steps = wanted >= static_cast<float>(kMaxSamplesPerSegment)
                                  ? kMaxSamplesPerSegment
                                  : std::max(kMinSamplesPerSegment, static_cast<int32_t>(wanted));
        for (int32_t i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const bool last = i == steps;
            // The end of a closed path's last segment is its first point again.
            if (last && closed_ && s == segments - 1) break;
            // Takes the anchor itself instead of the evaluated end, so rounding cannot move it. An
            // inner anchor is recorded as the end of the segment arriving there, which is where
            // its tangent later comes from.
            samples.push_back({last ? p[3] : bezierPath.Evaluate(s, t), s, t, last});
        }
    }

    // Keep a sample where the straight line from the last kept vertex stops standing in for the curve:
    // where the way on turns away from it by more than the allowed error. Anchors are always kept, so the
    // path runs exactly through them (an anchor may be a sharp corner).
    std::vector<Sample> kept;
    kept.push_back(samples.front());
    for (size_t j = 1; j < samples.size(); ++j) {
        const Sample& q = samples[j];
        // The last sample of a closed path is not an anchor, so it is kept explicitly; that also
        // keeps the look at sample j + 1 below within the list.
        bool keep = q.anchor || j + 1 == samples.size();
        if (!keep) {
            // Measured from the last kept vertex and not the previous sample, so a slow bend adds
            // up. With equal steps turning 0.1 degrees each and 0.32 allowed, the fifth sample
            // after a kept one is 0.3 off and dropped, the sixth is 0.35 off and kept.
            const Vector3 incoming = q.point - kept.back().point;
            const Vector3 outgoing = samples[j + 1].point - q.point;
            keep = Vector3::Angle(incoming, outgoing) > maxAngleError &&
                   incoming.magnitude() >= minVertexDistance;
        }
        if (keep) kept.push_back(q);
    }

    localPoints_.reserve(kept.size());
    localTangents_.reserve(kept.size());
    for (const Sample& q : kept) {
        Vector3 d = bezierPath.Derivative(q.segment, q.t);
        // A control lying on its anchor leaves the curve without a derivative there; look just beside it.
        if (IsZero(Flatten(d, space_))) {
            // Clamping makes the difference one-sided at the ends, 0 to 0.001 or 0.999 to 1, so it
            // stays within the sample's own segment. It is not divided by the step, since only its
            // direction is used.
            d = bezierPath.Evaluate(q.segment, std::min(q.t + 0.001f, 1.0f)) -
                bezierPath.Evaluate(q.segment, std::max(q.t - 0.001f, 0.0f));
        }
        localPoints_.push_back(q.point);
        // May still be zero where the curve stands still; Build then fills in a segment direction.
        localTangents_.push_back(Direction(Flatten(d, space_)));
    }
    Build();
    BuildNormals();
}

VertexPath::VertexPath(std::vector<Vector3> points, bool isClosed, PathSpace space, Transform* transform)
    : localPoints_(std::move(points)), closed_(isClosed), space_(space), transform_(transform) {
    // Comes first because flattening the points below depends on a known space.
    CheckSpace(space_);
    if (localPoints_.size() < 2) {
        throw std::invalid_argument("vertex path needs at least 2 points, got " +
                                    std::to_string(localPoints_.size()));
    }
    for (size_t i = 0; i < localPoints_.size(); ++i) {
        // Tested before flattening, which would hide a bad value on the dropped axis.
        if (!IsFinite(localPoints_[i])) {
            throw std::invalid_argument("vertex path point " + std::to_string(i) + " is not a finite point");
        }
        localPoints_[i] = Flatten(localPoints_[i], space_);
    }
    // No tangents are stored on this route, so directions are constant along each segment and
    // change at the vertices.
    Build();
    BuildNormals();
}

VertexPath VertexPath::FromData(const VertexPathData& data, Transform* transform) {
    std::vector<Vector3> points;
    points.reserve(data.points.size());
    for (const PathPoint& p : data.points) points.push_back(ToVector3(p));
    // The constructor checks the points and works out normals without the extras; those normals
    // remain in use where the record gives none.
    VertexPath path(std::move(points), data.isClosed, data.space, transform);
    const size_t n = data.points.size();
    auto readExtra = [n](const std::vector<PathPoint>& from, const char* what) {
        std::vector<Vector3> out;
        // An empty list means the extra was not given, which is different from a wrong count.
        if (from.empty()) return out;
        if (from.size() != n) {
            throw std::invalid_argument(std::string("vertex path has ") + std::to_string(from.size()) + " " +
                                        what + " for " + std::to_string(n) + " points");
        }
        out.reserve(n);
        for (const PathPoint& p : from) {
            const Vector3 v = ToVector3(p);
            if (!IsFinite(v))
                throw std::invalid_argument(std::string("vertex path has a non-finite entry in ") + what);
            out.push_back(v);
        }
        return out;
    };
    std::vector<Vector3> tangents = readExtra(data.tangents, "tangents");
    std::vector<Vector3> normals = readExtra(data.normals, "normals");
    if (!tangents.empty()) {
        // An entry with no length, or one square to the path's plane, becomes zero here and is
        // replaced by Build.
        for (Vector3& t : tangents) t = Direction(Flatten(t, path.space_));
        path.localTangents_ = std::move(tangents);
        // Run again because Build fills the zero tangents and the normals must follow the authored
        // tangents instead of the segment directions.
        path.Build();
        path.BuildNormals();
    }
    // Handled after the tangents, both because normals are squared to them and because
    // BuildNormals would overwrite authored values.
    if (!normals.empty()) {
        for (size_t i = 0; i < n; ++i) {
            // Authored ups need not be exact: square them to the way on, keeping the worked-out normal
            // where one lies along the path.
            const Vector3 along =
                path.localTangents_.empty()
                    ? path.segmentDirections_[std::min(i, path.segmentDirections_.size() - 1)]
                    : path.localTangents_[i];
            // An authored normal of zero length also keeps the worked-out one. Without tangents,
            // the last point of an open path borrows the segment before it.
            path.localNormals_[i] = SquareTo(Direction(normals[i]), along, path.localNormals_[i]);
        }
    }
    return path;
}

// Writes local coordinates and leaves the transform out. Worked-out normals are written like
// authored ones, so reading the record back takes them as given.
VertexPathData VertexPath::ToData() const {
    VertexPathData data;
    for (const Vector3& p : localPoints_) data.points.push_back(ToPathPoint(p));
    for (const Vector3& n : localNormals_) data.normals.push_back(ToPathPoint(n));
    for (const Vector3& t : localTangents_) data.tangents.push_back(ToPathPoint(t));
    data.isClosed = closed_;
    data.space = space_;
    return data;
}

int32_t VertexPath::NumSegments() const {
    const int32_t n = NumPoints();
    // A single point has no segment even when closed; otherwise it would be joined to itself.
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

void VertexPath::Build() {
    const int32_t segments = NumSegments();
    // Entry s is the distance at the start of segment s and the extra last entry is the whole
    // length: a closed triangle with sides 3, 4 and 5 gives 0, 3, 7, 12. Both lists are reset, so
    // Build can be run again.
    cumulative_.assign(static_cast<size_t>(segments + 1), 0.0f);
    segmentDirections_.assign(static_cast<size_t>(segments), Vector3::zero());
    for (int32_t s = 0; s < segments; ++s) {
        const Vector3 d =
            localPoints_[static_cast<size_t>(NextIndex(s))] - localPoints_[static_cast<size_t>(s)];
        cumulative_[static_cast<size_t>(s + 1)] = cumulative_[static_cast<size_t>(s)] + d.magnitude();
        segmentDirections_[static_cast<size_t>(s)] = Direction(d);
    }
    length_ = cumulative_.back();

    // Segments of no length borrow the direction of the nearest segment after them, else before them.
    hasDirection_ = false;
    // Walking backwards hands each gap the direction that follows it: 0, A, 0, B, 0 becomes A, A,
    // B, B, 0, and the forward pass then fills the last entry with B.
    Vector3 carry = Vector3::zero();
    for (int32_t s = segments - 1; s >= 0; --s) {
        Vector3& d = segmentDirections_[static_cast<size_t>(s)];
        if (IsZero(d))
            d = carry;
        else
            carry = d;
    }
    for (int32_t s = 0; s < segments; ++s) {
        Vector3& d = segmentDirections_[static_cast<size_t>(s)];
        if (IsZero(d))
            d = carry;
        else {
            carry = d;
            hasDirection_ = true;
        }
    }
    // All points coincide. The directions still get a usable value, while the flag stays false so
    // that a caller can tell it from a real heading.
    if (!hasDirection_) {
        for (Vector3& d : segmentDirections_) d = Vector3::forward();
    }
    for (int32_t i = 0; i < static_cast<int32_t>(localTangents_.size()); ++i) {
        Vector3& t = localTangents_[static_cast<size_t>(i)];
        // Has to follow the passes above, which leave no segment direction at zero.
        if (IsZero(t)) t = segmentDirections_[static_cast<size_t>(std::min(i, segments - 1))];
    }
}

void VertexPath::BuildNormals() {
    const int32_t n = NumPoints();
    const int32_t segments = NumSegments();
    localNormals_.assign(static_cast<size_t>(n), Vector3::up());
    if (n < 2) return;

    // The way on at each point: the curve's tangent, else the blend of the segments meeting there.
    std::vector<Vector3> along(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!localTangents_.empty()) {
            along[static_cast<size_t>(i)] = localTangents_[static_cast<size_t>(i)];
            continue;
        }
        const bool hasIn = closed_ || i > 0;
        const bool hasOut = closed_ || i < n - 1;
        // On a closed path the segment arriving at point 0 is the last one, which the wrapped
        // index picks.
        const Vector3 in =
            hasIn ? segmentDirections_[static_cast<size_t>((i - 1 + segments) % segments)] : Vector3::zero();
        const Vector3 out =
            hasOut ? segmentDirections_[static_cast<size_t>(std::min(i, segments - 1))] : Vector3::zero();
        Vector3 t = Direction(in + out);
        // Where the path doubles straight back the two directions cancel, and the outgoing one is
        // taken.
        if (IsZero(t)) t = IsZero(out) ? in : out;
        along[static_cast<size_t>(i)] = t;
    }

    if (space_ == PathSpace::xz) return;  // flat on the ground: up is up everywhere
    if (space_ == PathSpace::xy) {
        for (int32_t i = 0; i < n; ++i) {
            // A quarter turn of the way on within the plane: travel towards +x gives +y, travel
            // towards -x gives -y. The cross product vanishes when the way on is forward itself,
            // as on a path whose points all coincide; up is used then.
            const Vector3 side = Direction(Vector3::Cross(Vector3::forward(), along[static_cast<size_t>(i)]));
            localNormals_[static_cast<size_t>(i)] = IsZero(side) ? Vector3::up() : side;
        }
        return;
    }

    // Free paths carry a frame that does not twist (double reflection from point to point), started as
    // near to world up as the first direction allows. On a closed path the frame comes round with some
    // twist; that is spread evenly over the length so the ends meet.
    auto propagate = [](const Vector3& x0, const Vector3& t0, const Vector3& r0, const Vector3& x1,
                        const Vector3& t1) {
        // The first reflection, in the plane midway between the two points, carries the old normal
        // and tangent across.
        const Vector3 v1 = x1 - x0;
        const float c1 = Vector3::Dot(v1, v1);
        // Coinciding points define no such plane, so the normal is only squared to the new
        // tangent.
        if (c1 == 0.0f) return SquareTo(r0, t1, r0);
        const Vector3 rL = r0 - v1 * (2.0f / c1 * Vector3::Dot(v1, r0));
        const Vector3 tL = t0 - v1 * (2.0f / c1 * Vector3::Dot(v1, t0));
        // The second reflection turns the carried tangent onto the real one and takes the normal
        // with it. It is skipped when the two already agree, which would otherwise divide by zero.
        const Vector3 v2 = t1 - tL;
        const float c2 = Vector3::Dot(v2, v2);
        const Vector3 r1 = c2 == 0.0f ? rL : rL - v2 * (2.0f / c2 * Vector3::Dot(v2, rL));
        return SquareTo(r1, t1, r0);
    };
    const Vector3 t0 = along[0];
    // A path that sets off straight up leaves nothing of world up once squared, so forward is used
    // instead.
    Vector3 r = SquareTo(Vector3::up(), t0, SquareTo(Vector3::forward(), t0, Vector3::right()));
    localNormals_[0] = r;
    for (int32_t i = 1; i < n; ++i) {
        // Each normal is derived from the one before, so the points must be visited in order.
        r = propagate(localPoints_[static_cast<size_t>(i - 1)], along[static_cast<size_t>(i - 1)], r,
                      localPoints_[static_cast<size_t>(i)], along[static_cast<size_t>(i)]);
        localNormals_[static_cast<size_t>(i)] = r;
    }
    // The length is the divisor for each point's share below, so a closed path without length is
    // left as it is.
    if (closed_ && length_ > 0.0f) {
        // Carries the frame over the closing segment to point 0; its angle to the starting normal
        // is the twist left over after one round.
        const Vector3 back = propagate(localPoints_[static_cast<size_t>(n - 1)],
                                       along[static_cast<size_t>(n - 1)], r, localPoints_[0], t0);
        const float twist = Vector3::SignedAngle(back, localNormals_[0], t0);
        // Point 0 keeps its normal. With a twist of 90 degrees on a length of 12, a point at
        // distance 3 is turned by 22.5 degrees.
        for (int32_t i = 1; i < n; ++i) {
            const float share = cumulative_[static_cast<size_t>(i)] / length_;
            const Vector3& t = along[static_cast<size_t>(i)];
            Vector3& normal = localNormals_[static_cast<size_t>(i)];
            normal = SquareTo(Quaternion::AngleAxis(twist * share, t) * normal, t, normal);
        }
    }
}

Vector3 VertexPath::GetPoint(int32_t index) const {
    if (index < 0 || index >= NumPoints()) {
        throw std::out_of_range("vertex path point " + std::to_string(index) + " out of range (" +
                                std::to_string(NumPoints()) + " points)");
    }
    return ToWorldPoint(localPoints_[static_cast<size_t>(index)]);
}

float VertexPath::ResolveDistance(float distance, EndOfPathInstruction end) const {
    // Without length each distance means the start, and the remainders below would have a zero
    // divisor. The negated test covers a NaN length too.
    if (!(length_ > 0.0f)) return 0.0f;
    if (std::isnan(distance)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Stop:
            return Mathf::Clamp(distance, 0.0f, length_);
        case EndOfPathInstruction::Reverse: {
            // The remainder of an infinite distance is NaN, so it is sent to the start; Stop needs
            // no such test because clamping handles infinity.
            if (std::isinf(distance)) return 0.0f;
            const float period = length_ * 2.0f;
            // One period is the way out and back. On a length of 10, 13 comes out as 7 and -3
            // becomes 17 and then 3.
            float r = std::fmod(distance, period);
            if (r < 0.0f) r += period;
            // Adding the period to a tiny negative remainder can round up to the period itself.
            if (r >= period) r = 0.0f;
            return r > length_ ? period - r : r;
        }
        case EndOfPathInstruction::Loop:
        default: {
            if (std::isinf(distance)) return 0.0f;
            // On a length of 10, 23 gives 3 and -3 gives 7. A distance of exactly 10 gives 0, so
            // under Loop the end of an open path reads as its start.
            float r = std::fmod(distance, length_);
            if (r < 0.0f) r += length_;
            if (r >= length_) r = 0.0f;
            return r;
        }
    }
}

VertexPath::Place VertexPath::Locate(float d) const {
    Place at;
    const int32_t segments = NumSegments();
    if (segments == 0) return at;
    // Finds the first entry beyond d and steps back one. With entries 0, 3, 7, 12, d = 5 lands in
    // segment 1 at t = 0.5. Where segments have no length, equal entries are passed over in favour
    // of the last.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    int32_t s = static_cast<int32_t>(it - cumulative_.begin()) - 1;
    // At d equal to the full length the search runs off the end; clamping gives the last segment
    // at t = 1.
    s = std::clamp(s, 0, segments - 1);
    const float start = cumulative_[static_cast<size_t>(s)];
    const float span = cumulative_[static_cast<size_t>(s + 1)] - start;
    at.segment = s;
    at.t = span > 0.0f ? Mathf::Clamp01((d - start) / span) : 0.0f;
    return at;
}

Vector3 VertexPath::LocalPointAt(const Place& at) const {
    return Vector3::Lerp(localPoints_[static_cast<size_t>(at.segment)],
                         localPoints_[static_cast<size_t>(NextIndex(at.segment))], at.t);
}

Vector3 VertexPath::LocalDirectionAt(const Place& at) const {
    const Vector3& along = segmentDirections_[static_cast<size_t>(at.segment)];
    // Without tangents the direction holds along the whole segment; with them it turns gradually
    // from one vertex to the next.
    if (localTangents_.empty()) return along;
    const Vector3 blend =
        Direction(Vector3::Lerp(localTangents_[static_cast<size_t>(at.segment)],
                                localTangents_[static_cast<size_t>(NextIndex(at.segment))], at.t));
    // Opposite tangents cancel halfway, and the segment's own direction takes over there.
    return IsZero(blend) ? along : blend;
}

Vector3 VertexPath::LocalNormalAt(const Place& at) const {
    const Vector3& first = localNormals_[static_cast<size_t>(at.segment)];
    Vector3 blend =
        Direction(Vector3::Lerp(first, localNormals_[static_cast<size_t>(NextIndex(at.segment))], at.t));
    // Opposite normals can cancel in the same way; the one at the segment's start is used.
    if (IsZero(blend)) blend = first;
    // Square to the way on at this very place, so a straight segment between two corners keeps one up.
    return SquareTo(blend, LocalDirectionAt(at), blend);
}

Vector3 VertexPath::ToWorldPoint(const Vector3& local) const {
    // Looked up on each call, so results follow the object as it moves. Without a transform, local
    // coordinates serve as world coordinates.
    Transform* t = transform_.get();
    return t != nullptr ? t->TransformPoint(local) : local;
}

Vector3 VertexPath::ToWorldDirection(const Vector3& local) const {
    Transform* t = transform_.get();
    return t != nullptr ? t->TransformDirection(local) : local;
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    // Paths with fewer than two points have no segment to look up, so they are answered before
    // Locate.
    if (NumPoints() == 0) return Vector3::zero();
    if (NumPoints() == 1) return ToWorldPoint(localPoints_[0]);
    return ToWorldPoint(LocalPointAt(Locate(ResolveDistance(distance, end))));
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (NumSegments() == 0) return ToWorldDirection(Vector3::forward());
    return ToWorldDirection(LocalDirectionAt(Locate(ResolveDistance(distance, end))));
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    if (NumSegments() == 0) return ToWorldDirection(Vector3::up());
    return ToWorldDirection(LocalNormalAt(Locate(ResolveDistance(distance, end))));
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    // With no segment to follow, the rotation is that of the object itself, or identity without
    // one.
    if (NumSegments() == 0) {
        Transform* t = transform_.get();
        return t != nullptr ? t->rotation() : Quaternion::identity();
    }
    // Direction and normal are taken at the same place, so in local space they are square to each
    // other, unless the normal has nothing left after squaring.
    const Place at = Locate(ResolveDistance(distance, end));
    return Quaternion::LookRotation(ToWorldDirection(LocalDirectionAt(at)),
                                    ToWorldDirection(LocalNormalAt(at)));
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end,
                                             const Quaternion& fallback) const {
    // Lets a caller keep its present heading where the points all coincide and the direction would
    // be a mere default.
    if (!HasDirection()) return fallback;
    return GetRotationAtDistance(distance, end);
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    // t is a share of the whole length, not a curve parameter, so equal steps cover equal
    // distances. Under Loop, t = 1 comes round to the start; Stop gives the end.
    return GetPointAtDistance(t * length_, end);
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(t * length_, end);
}

Vector3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
    return GetNormalAtDistance(t * length_, end);
}

Quaternion VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return GetRotationAtDistance(t * length_, end);
}

// Measures in world space, so the transform is taken into account when deciding what is nearest.
// The result is a segment and a share of it, together with the world point.
void VertexPath::ClosestPlace(const Vector3& worldPoint, Place& best, Vector3& bestPoint) const {
    best = Place{};
    // Starting from point 0 gives an answer even without segments. The strict comparison below
    // keeps the earlier segment when two are equally near.
    bestPoint = NumPoints() > 0 ? ToWorldPoint(localPoints_[0]) : Vector3::zero();
    float bestSq = (bestPoint - worldPoint).sqrMagnitude();
    const int32_t segments = NumSegments();
    for (int32_t s = 0; s < segments; ++s) {
        const Vector3 a = ToWorldPoint(localPoints_[static_cast<size_t>(s)]);
        const Vector3 b = ToWorldPoint(localPoints_[static_cast<size_t>(NextIndex(s))]);
        const Vector3 ab = b - a;
        const float sq = Vector3::Dot(ab, ab);
        // Projects the point onto the segment: from (0, 0, 0) to (10, 0, 0), a point at (4, 3, 0)
        // gives 0.4, and one at x = 13 is held at 1. A segment without length uses its start.
        const float u = sq > 0.0f ? Mathf::Clamp01(Vector3::Dot(worldPoint - a, ab) / sq) : 0.0f;
        const Vector3 p = a + ab * u;
        const float dSq = (p - worldPoint).sqrMagnitude();
        if (dSq < bestSq) {
            bestSq = dSq;
            best = Place{s, u};
            bestPoint = p;
        }
    }
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& worldPoint) const {
    Place at;
    Vector3 point;
    ClosestPlace(worldPoint, at, point);
    return point;
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
    if (NumSegments() == 0) return 0.0f;
    Place at;
    Vector3 point;
    ClosestPlace(worldPoint, at, point);
    const float start = cumulative_[static_cast<size_t>(at.segment)];
    // The share found in world space is applied to the local length, so the result can be passed
    // back to the distance queries. With segment 1 running from 3 to 7, a share of 0.5 gives 5.
    return start + (cumulative_[static_cast<size_t>(at.segment + 1)] - start) * at.t;
}

float VertexPath::GetClosestTimeOnPath(const Vector3& worldPoint) const {
    // A path without length has no shares, so the answer is 0 and not a division by zero.
    return length_ > 0.0f ? GetClosestDistanceAlongPath(worldPoint) / length_ : 0.0f;
}

}  // namespace engine
