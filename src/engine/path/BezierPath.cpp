/*
 * Builds and evaluates chains of cubic Bezier segments kept in one flat point list, where segment
 * s starts at index 3s. FromData hands a full chain straight to the public constructor and sends
 * bare anchors through FromAnchors, which works out the controls and then ends in that same
 * constructor. The constructor validates before it flattens, and SetPoint repeats the finite check
 * and the flattening, so the list stays well formed afterwards. Evaluate and Derivative read their
 * four points through GetPointsInSegment, which joins the last segment of a closed path to point
 * 0.
 */
#include "engine/path/BezierPath.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit vector of v, zero when v has no length (unlike normalized(), which gives up below 1e-5 and
// would flatten paths authored at a very small scale).
Vector3 Direction(const Vector3& v) {
    const float mag = v.magnitude();
    return mag > 0.0f ? v / mag : Vector3::zero();
}

}  // namespace

// The two-anchor case of FromAnchors puts the controls near z = 3.33 and z = 6.67.
BezierPath::BezierPath()
    : BezierPath(FromAnchors({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f)}, false)) {}

BezierPath::BezierPath(std::vector<Vector3> points, bool isClosed, PathSpace space)
    : points_(std::move(points)), closed_(isClosed), space_(space) {
    // Reads the members, since the parameter has been moved from. Running before Flatten means a
    // non-finite coordinate is refused even on the axis that flattening would set to zero.
    Validate();
    for (Vector3& p : points_) p = Flatten(p);
}

BezierPath BezierPath::FromAnchors(const std::vector<Vector3>& anchors, bool isClosed, PathSpace space) {
    const int32_t n = static_cast<int32_t>(anchors.size());
    if (n < 2) {
        throw std::invalid_argument("Bezier path needs at least 2 anchors, got " + std::to_string(n));
    }
    // Checked before any control is derived, since one bad anchor would spread into its
    // neighbours' controls and the error would then name a chain index instead of an anchor.
    for (const Vector3& a : anchors) {
        if (!IsFinite(a)) throw std::invalid_argument("Bezier path anchor is not a finite point");
    }
    // The curve leaves each anchor along the bisector of the directions to its neighbours, with controls
    // reaching a fixed share of the way to each neighbour.
    std::vector<Vector3> in(static_cast<size_t>(n));
    std::vector<Vector3> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const bool hasPrev = isClosed || i > 0;
        const bool hasNext = isClosed || i < n - 1;
        const Vector3 a = anchors[static_cast<size_t>(i)];
        in[static_cast<size_t>(i)] = a;
        out[static_cast<size_t>(i)] = a;
        // The end anchors of an open path have one neighbour and so no bisector; their controls
        // stay on the anchor until the block after the loop places them.
        if (!hasPrev || !hasNext) continue;
        // Adding n keeps the remainder from going negative: with n = 4 and i = 0 this gives 3, the
        // last anchor.
        const Vector3 prev = anchors[static_cast<size_t>((i - 1 + n) % n)];
        const Vector3 next = anchors[static_cast<size_t>((i + 1) % n)];
        const Vector3 toPrev = prev - a;
        const Vector3 toNext = next - a;
        // Unit directions give both neighbours equal weight however far away they are. Coming from
        // -x and leaving towards +z gives a tangent halfway between +x and +z.
        Vector3 tangent = Direction(Direction(toNext) - Direction(toPrev));
        // The two directions cancel when both neighbours lie the same way, as in a closed path of
        // two anchors; heading for the next anchor still gives a usable tangent.
        if (tangent.sqrMagnitude() == 0.0f) tangent = Direction(toNext);
        // Each side scales with its own neighbour's distance: 10 units back and 20 ahead put the
        // controls 3 behind and 6 ahead.
        in[static_cast<size_t>(i)] = a - tangent * (toPrev.magnitude() * kAutoControlLength);
        out[static_cast<size_t>(i)] = a + tangent * (toNext.magnitude() * kAutoControlLength);
    }
    if (!isClosed) {
        const Vector3 first = anchors.front();
        const Vector3 last = anchors.back();
        if (n == 2) {
            // One straight segment: controls at the thirds keep the speed even along it.
            out[0] = first + (last - first) / 3.0f;
            in[1] = first + (last - first) * (2.0f / 3.0f);
        } else {
            // An end control sits halfway between its anchor and the facing control of the inner
            // anchor, so the loop must have filled the inner controls first.
            out[0] = (first + in[1]) * 0.5f;
            in[static_cast<size_t>(n - 1)] = (last + out[static_cast<size_t>(n - 2)]) * 0.5f;
        }
    }
    std::vector<Vector3> points;
    // Three anchors make two segments and 7 points when open, three segments and 9 points when
    // closed.
    const int32_t segments = isClosed ? n : n - 1;
    points.reserve(static_cast<size_t>(segments * 3 + 1));
    for (int32_t s = 0; s < segments; ++s) {
        const int32_t next = (s + 1) % n;
        points.push_back(anchors[static_cast<size_t>(s)]);
        points.push_back(out[static_cast<size_t>(s)]);
        points.push_back(in[static_cast<size_t>(next)]);
    }
    // A closed chain leaves this out because its last segment ends on point 0.
    if (!isClosed) points.push_back(anchors.back());
    return BezierPath(std::move(points), isClosed, space);
}

BezierPath BezierPath::FromData(const BezierPathData& data) {
    std::vector<Vector3> points;
    // A record that fills both lists is read from its points; the anchors are then ignored.
    if (!data.points.empty()) {
        points.reserve(data.points.size());
        for (const PathPoint& p : data.points) points.push_back(ToVector3(p));
        return BezierPath(std::move(points), data.isClosed, data.space);
    }
    if (data.anchors.empty())
        throw std::invalid_argument("Bezier path record has neither points nor anchors");
    points.reserve(data.anchors.size());
    for (const PathPoint& p : data.anchors) points.push_back(ToVector3(p));
    return FromAnchors(points, data.isClosed, data.space);
}

// Writes the full chain and leaves the anchors empty, so FromData restores these exact controls
// instead of placing them afresh.
BezierPathData BezierPath::ToData() const {
    BezierPathData data;
    data.points.reserve(points_.size());
    for (const Vector3& p : points_) data.points.push_back(ToPathPoint(p));
    data.isClosed = closed_;
    data.space = space_;
    return data;
}

void BezierPath::Validate() const {
    const size_t n = points_.size();
    if (space_ != PathSpace::xyz && space_ != PathSpace::xy && space_ != PathSpace::xz) {
        throw std::invalid_argument("Bezier path has an unknown space " +
                                    std::to_string(static_cast<int32_t>(space_)));
    }
    if (closed_) {
        // Three points are enough: one segment that leaves its anchor and returns to it.
        if (n < 3 || n % 3 != 0) {
            throw std::invalid_argument("closed Bezier path needs 3n points (n >= 1), got " +
                                        std::to_string(n));
        }
    } else if (n < 4 || (n - 1) % 3 != 0) {
        throw std::invalid_argument("open Bezier path needs 3n + 1 points (n >= 1), got " +
                                    std::to_string(n));
    }
    for (size_t i = 0; i < n; ++i) {
        if (!IsFinite(points_[i])) {
            throw std::invalid_argument("Bezier path point " + std::to_string(i) + " is not a finite point");
        }
    }
}

Vector3 BezierPath::Flatten(const Vector3& v) const {
    switch (space_) {
        case PathSpace::xy:
            return {v.x, v.y, 0.0f};
        case PathSpace::xz:
            return {v.x, 0.0f, v.z};
        default:
            return v;
    }
}

int32_t BezierPath::WrapIndex(int32_t index) const {
    const int32_t n = NumPoints();
    // The remainder of a negative number is negative in C++, hence the second step: with n = 6, -1
    // becomes 5 and 6 becomes 0.
    return ((index % n) + n) % n;
}

// Integer division serves both layouts: 7 open points and 6 closed points both give 2 segments.
int32_t BezierPath::NumSegments() const { return NumPoints() / 3; }

int32_t BezierPath::NumAnchorPoints() const { return closed_ ? NumPoints() / 3 : (NumPoints() + 2) / 3; }

Vector3 BezierPath::GetPoint(int32_t index) const {
    if (index < 0 || index >= NumPoints()) {
        throw std::out_of_range("Bezier path point " + std::to_string(index) + " out of range (0.." +
                                std::to_string(NumPoints() - 1) + ")");
    }
    return points_[static_cast<size_t>(index)];
}

Vector3 BezierPath::GetAnchorPoint(int32_t anchorIndex) const {
    if (anchorIndex < 0 || anchorIndex >= NumAnchorPoints()) {
        throw std::out_of_range("Bezier path anchor " + std::to_string(anchorIndex) + " out of range");
    }
    return points_[static_cast<size_t>(anchorIndex * 3)];
}

void BezierPath::SetPoint(int32_t index, const Vector3& point) {
    if (index < 0 || index >= NumPoints()) {
        throw std::out_of_range("Bezier path point " + std::to_string(index) + " out of range");
    }
    // Tested before the write, so a refused point leaves the path as it was. Moving an anchor does
    // not move the controls beside it.
    if (!IsFinite(point)) throw std::invalid_argument("Bezier path point is not a finite point");
    points_[static_cast<size_t>(index)] = Flatten(point);
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int32_t segment) const {
    if (segment < 0 || segment >= NumSegments()) {
        throw std::out_of_range("Bezier path segment " + std::to_string(segment) + " out of range");
    }
    const int32_t i = segment * 3;
    // Only the end anchor can need wrapping: in a closed chain of 6 points, segment 1 uses 3, 4, 5
    // and then 0.
    return {points_[static_cast<size_t>(i)], points_[static_cast<size_t>(i + 1)],
            points_[static_cast<size_t>(i + 2)], points_[static_cast<size_t>(WrapIndex(i + 3))]};
}

Vector3 BezierPath::Evaluate(int32_t segment, float t) const {
    const auto p = GetPointsInSegment(segment);
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. t is not clamped, so
    // values outside 0 to 1 extend the curve past its ends.
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

Vector3 BezierPath::Derivative(int32_t segment, float t) const {
    const auto p = GetPointsInSegment(segment);
    const float u = 1.0f - t;
    // The rate of change per unit of t, not a unit vector. It is zero at an end whose control lies
    // on the anchor, so a caller after a direction must handle that.
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

}  // namespace engine
