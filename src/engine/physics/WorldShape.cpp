/*
 * Places boxes, balls and capsules in world space and answers exact geometric questions about
 * them: bounds, containment, closest point, ray hits and overlap. The factories bake the matrix's
 * scale into half sizes and radii, so the queries work in world units and never see the matrix
 * again. Box queries go through the box's own axes, while a capsule is a centre line from a to b
 * with a radius around it, and a ball is the same with both ends at its centre. Comparisons are
 * made on squared distances where possible, and shapes that just touch count as overlapping.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// Below this size a divisor in the ray tests counts as zero, meaning the ray runs along a box face
// or a capsule's centre line.
constexpr float kParallel = 1e-12f;

// The axes have unit length and the scales are never negative: a mirrored axis shows as a reversed
// direction, not as a negative scale.
struct Frame {
    Vector3 axes[3];
    float scale[3];
};

// The directions and lengths of the matrix's three columns: the world axes of the local frame and the
// scale along each. A flattened axis (scale 0) still needs a direction, or a flat box would lose its face.
Frame FrameOf(const Matrix4x4& m) {
    Frame f;
    const Vector3 col[3] = {Vector3(m.m00, m.m10, m.m20), Vector3(m.m01, m.m11, m.m21),
                            Vector3(m.m02, m.m12, m.m22)};
    const Vector3 fallback[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    bool ok[3];
    for (int i = 0; i < 3; ++i) {
        f.scale[i] = col[i].magnitude();
        ok[i] = f.scale[i] > 0.0f && std::isfinite(f.scale[i]);
        f.axes[i] = ok[i] ? col[i] / f.scale[i] : fallback[i];
        if (!ok[i]) f.scale[i] = 0.0f;
    }
    for (int i = 0; i < 3; ++i) {
        // A single lost axis becomes the normal of the plane the other two span, so a flattened
        // box keeps its true facing. With two or three lost, the fixed world directions stay.
        if (ok[i]) continue;
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        if (ok[j] && ok[k]) {
            const Vector3 n = Vector3::Cross(f.axes[j], f.axes[k]).normalized();
            if (n.sqrMagnitude() > 0.0f) f.axes[i] = n;
        }
    }
    return f;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Coordinates of p in the box's frame, relative to its centre.
Vector3 ToBox(const WorldShape& box, const Vector3& p) {
    // The axes have unit length, so the results are in world units and compare directly with the
    // half sizes.
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

float BoxSqrDistance(const WorldShape& box, const Vector3& p) {
    const Vector3 l = ToBox(box, p);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the part beyond a face counts, so a point inside gives 0. With half sizes of 1, the
        // local point (3, 0, -2) gives 4 + 0 + 1 = 5.
        const float excess = std::fabs(l[i]) - box.half[i];
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

Vector3 BoxClosest(const WorldShape& box, const Vector3& p) {
    const Vector3 l = ToBox(box, p);
    Vector3 out = box.center;
    for (int i = 0; i < 3; ++i) out += box.axes[i] * std::clamp(l[i], -box.half[i], box.half[i]);
    return out;
}

// Separating-axis test of two oriented boxes: the three face normals of each and the nine cross products
// of their edges. A small bias on the rotation terms keeps near-parallel edges from giving a false
// separation through a degenerate cross product.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds B's axes as seen from A, so every later test works on these numbers alone,
            // without going back to world vectors.
            R[i][j] = Vector3::Dot(A.axes[i], B.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 d = B.center - A.center;
    const float t[3] = {Vector3::Dot(d, A.axes[0]), Vector3::Dot(d, A.axes[1]), Vector3::Dot(d, A.axes[2])};
    const float a[3] = {A.half.x, A.half.y, A.half.z};
    const float b[3] = {B.half.x, B.half.y, B.half.z};

    // On A's own axes, A reaches a[i] and B reaches the sum of its projected half sizes. A centre
    // offset larger than both together proves a gap, and one such axis is enough to stop.
    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        // The centre offset is known along A's axes; this turns it onto B's axis j.
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    // Each axis here is A's edge i crossed with B's edge j. It is perpendicular to both edges, so
    // a[i] and b[j] drop out of the reaches. It is not normalised: its length scales both sides of
    // the comparison alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

// The distance from a point running along a segment to a convex box is a convex function of the
// position on the segment, so a golden-section search finds its minimum without special cases.
bool BoxSegment(const WorldShape& box, const Vector3& p0, const Vector3& p1, float radius) {
    const float r2 = radius * radius;
    // Testing the ends first settles many cases cheaply and also answers for a segment of no
    // length, which the next check then ends.
    if (BoxSqrDistance(box, p0) <= r2 || BoxSqrDistance(box, p1) <= r2) return true;
    const Vector3 d = p1 - p0;
    if (d.sqrMagnitude() == 0.0f) return false;
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // The two probes start at about 0.382 and 0.618. The golden ratio makes one of them land on a
    // probe place of the shortened range, so each turn needs only one new distance.
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = BoxSqrDistance(box, p0 + d * x1), f2 = BoxSqrDistance(box, p0 + d * x2);
    for (int iter = 0; iter < 48; ++iter) {
        // The question is only whether some point comes within the radius, so the search stops at
        // the first one that does, without finding the minimum.
        if (f1 <= r2 || f2 <= r2) return true;
        // The minimum cannot lie beyond x2, so the range ends there and the old x1 serves as the
        // new x2. From the start, that leaves 0 to 0.618 with probes at about 0.236 and 0.382.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = BoxSqrDistance(box, p0 + d * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = BoxSqrDistance(box, p0 + d * x2);
        }
        // The range shrinks by 0.618 a turn and so falls below this width after about 34 turns;
        // the count of 48 bounds the loop in case rounding holds it wider.
        if (hi - lo < 1e-7f) break;
    }
    // The last probes were computed after the test at the top of the loop, so they are still
    // unchecked here.
    return std::min(f1, f2) <= r2;
}

// Finds where a ray first enters a ball by solving a quadratic whose leading term is 1, so dir
// must have unit length. From (0, 0, -5) along +z to a unit ball at the origin, b is -5, cc is 24
// and t is 4. An origin inside gives a negative t and no hit. Callers may read t only after true.
bool RaySphere(const Vector3& o, const Vector3& dir, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, dir);
    const float cc = m.sqrMagnitude() - r * r;
    // Outside the ball and heading away from its centre, the ray cannot meet it, and the root is
    // spared.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

}  // namespace

WorldShape WorldShape::Box(const Matrix4x4& m, const Vector3& center, const Vector3& size) {
    const Frame f = FrameOf(m);
    WorldShape s;
    s.kind = Kind::Box;
    s.center = m.MultiplyPoint3x4(center);
    for (int i = 0; i < 3; ++i) s.axes[i] = f.axes[i];
    // Negative sizes count by their magnitude. A size of 2 under a scale of 3 gives a half size of
    // 3.
    s.half = Vector3(std::fabs(size.x) * 0.5f * f.scale[0], std::fabs(size.y) * 0.5f * f.scale[1],
                     std::fabs(size.z) * 0.5f * f.scale[2]);
    return s;
}

void WorldShape::PlaceSphere(const Matrix4x4& m, const Vector3& center, float radius, Vector3& worldCenter,
                             float& worldRadius) {
    // A ball needs no axes: only the largest scale, taken from the squared column lengths (the root of
    // the largest is the largest root). A column of infinities or NaN counts as no scale, as in FrameOf.
    float largest = 0.0f;
    const Vector3 col[3] = {Vector3(m.m00, m.m10, m.m20), Vector3(m.m01, m.m11, m.m21),
                            Vector3(m.m02, m.m12, m.m22)};
    for (const Vector3& c : col) {
        const float len2 = c.sqrMagnitude();
        if (std::isfinite(len2) && len2 > largest) largest = len2;
    }
    worldCenter = m.MultiplyPoint3x4(center);
    // A ball stays a ball under uneven scale: a radius of 0.5 under scales 1, 3 and 2 becomes 1.5.
    worldRadius = std::fabs(radius) * std::sqrt(largest);
}

WorldShape WorldShape::Sphere(const Matrix4x4& m, const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    PlaceSphere(m, center, radius, s.center, s.radius);
    // Both ends of the centre line sit at the centre, so the ball also reads as a capsule of no
    // length.
    s.a = s.b = s.center;
    return s;
}

WorldShape WorldShape::Capsule(const Matrix4x4& m, const Vector3& center, float radius, float height,
                               int32_t direction) {
    const Frame f = FrameOf(m);
    // A direction outside 0 to 2 falls back to the Y axis.
    const int k = direction >= 0 && direction <= 2 ? direction : 1;
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    WorldShape s;
    s.kind = Kind::Capsule;
    s.center = m.MultiplyPoint3x4(center);
    // The wider of the two cross scales sets the radius, and the scale along the line affects only
    // the length. With height 4, radius 0.5, direction 1 and scale (2, 1, 1), the radius is 1 and
    // the half line is 2 - 1 = 1.
    s.radius = std::fabs(radius) * std::max(f.scale[i], f.scale[j]);
    // The height counts the caps; a capsule shorter than its diameter is a sphere.
    const float halfLine = std::max(std::fabs(height) * 0.5f * f.scale[k] - s.radius, 0.0f);
    // The line's direction goes into axes[1] whichever local axis it came from.
    s.axes[1] = f.axes[k];
    s.a = s.center - f.axes[k] * halfLine;
    s.b = s.center + f.axes[k] * halfLine;
    return s;
}

void WorldShape::MinMax(Vector3& min, Vector3& max) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 e;
            // Each half size adds its axis's share along world axis j, signs dropped, which gives
            // the tightest box. A cube with half sizes of 1 turned 45 degrees about Z reaches
            // about 1.414 along X and Y.
            for (int j = 0; j < 3; ++j)
                e[j] = std::fabs(axes[0][j]) * half.x + std::fabs(axes[1][j]) * half.y +
                       std::fabs(axes[2][j]) * half.z;
            min = center - e;
            max = center + e;
            return;
        }
        case Kind::Sphere:
            min = center - Vector3(radius, radius, radius);
            max = center + Vector3(radius, radius, radius);
            return;
        case Kind::Capsule:
            min = Vector3::Min(a, b) - Vector3(radius, radius, radius);
            max = Vector3::Max(a, b) + Vector3(radius, radius, radius);
            return;
    }
}

Bounds WorldShape::bounds() const {
    Vector3 mn, mx;
    MinMax(mn, mx);
    Bounds out;
    out.SetMinMax(mn, mx);
    return out;
}

bool WorldShape::IsFinite() const {
    // A centre, half size or radius that is infinite or NaN carries into the corners, so these six
    // numbers stand for all the fields.
    Vector3 mn, mx;
    MinMax(mn, mx);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(mn[i]) || !std::isfinite(mx[i])) return false;
    return true;
}

// The surface counts as inside, and Raycast therefore reports no hit for a ray that starts on it.
bool WorldShape::Contains(const Vector3& p) const {
    switch (kind) {
        case Kind::Box: {
            const Vector3 l = ToBox(*this, p);
            return std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y && std::fabs(l.z) <= half.z;
        }
        case Kind::Sphere:
            return (p - center).sqrMagnitude() <= radius * radius;
        case Kind::Capsule:
            return (p - ClosestPointOnSegment(p, a, b)).sqrMagnitude() <= radius * radius;
    }
    return false;
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    switch (kind) {
        case Kind::Box:
            return BoxClosest(*this, p);
        case Kind::Sphere:
        case Kind::Capsule: {
            const Vector3 core = kind == Kind::Sphere ? center : ClosestPointOnSegment(p, a, b);
            const Vector3 d = p - core;
            const float len2 = d.sqrMagnitude();
            // Points inside come back unchanged. This also catches a point exactly on the core,
            // where the division below would be by zero.
            if (len2 <= radius * radius) return p;
            return core + d * (radius / std::sqrt(len2));
        }
    }
    return p;
}

// Gives the first hit from outside. The direction must have unit length, which the ball and
// capsule formulas rely on and which makes the result a distance. Both outputs are written only
// when the answer is true.
bool WorldShape::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                         Vector3& normal) const {
    if (Contains(origin)) return false;
    float best = Mathf::Infinity;
    Vector3 bestNormal;
    switch (kind) {
        case Kind::Box: {
            const Vector3 o = ToBox(*this, origin);
            float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
            int axis = -1;
            float sign = 1.0f;
            // Each pair of faces limits the ray to a stretch between t1 and t2. The box is hit
            // where all three stretches overlap: from the latest entry to the earliest exit.
            for (int i = 0; i < 3; ++i) {
                const float d = Vector3::Dot(dir, axes[i]);
                // A ray parallel to these faces never crosses them: it misses when it runs outside
                // them, and otherwise they set no limit.
                if (std::fabs(d) < kParallel) {
                    if (std::fabs(o[i]) > half[i]) return false;
                    continue;
                }
                float t1 = (-half[i] - o[i]) / d, t2 = (half[i] - o[i]) / d;
                float s = -1.0f;  // entering through the negative face
                // A ray going down the axis meets the positive face first. With half size 1, an
                // origin at 5 and direction -1, t1 is 6 and t2 is 4; swapped, the entry is 4 and
                // the normal points along +axis.
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1.0f;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // No axis means the direction was near zero on all three; a negative entry means the
            // box lies behind the origin.
            if (axis < 0 || tmin < 0.0f) return false;
            best = tmin;
            bestNormal = axes[axis] * sign;
            break;
        }
        case Kind::Sphere: {
            float t;
            if (!RaySphere(origin, dir, center, radius, t)) return false;
            best = t;
            bestNormal = (origin + dir * t - center).normalized();
            break;
        }
        case Kind::Capsule: {
            float t;
            // Both ends are tested as whole balls. A hit on a part buried in the capsule does no
            // harm, because the true surface is met sooner and the nearest hit is kept.
            for (const Vector3& cap : {a, b}) {
                if (RaySphere(origin, dir, cap, radius, t) && t < best) {
                    best = t;
                    bestNormal = (origin + dir * t - cap).normalized();
                }
            }
            // The side: the part of the infinite cylinder around the centre line between its ends.
            const Vector3 axis = b - a;
            const float dd = axis.sqrMagnitude();
            if (dd > 0.0f) {
                const Vector3 m = origin - a;
                const float md = Vector3::Dot(m, axis), nd = Vector3::Dot(dir, axis);
                // The usual quadratic is multiplied by the squared line length, so the axis needs
                // no normalising. For a line from (0, 0, 0) to (0, 2, 0), radius 0.5, origin (3,
                // 1, 0) and direction -x, qa is 4, qb is -12, qc is 35, and t comes to 2.5.
                const float qa = dd - nd * nd;
                const float qb = dd * Vector3::Dot(m, dir) - nd * md;
                const float qc = dd * (m.sqrMagnitude() - radius * radius) - md * md;
                const float disc = qb * qb - qa * qc;
                if (std::fabs(qa) > kParallel && disc >= 0.0f) {
                    t = (-qb - std::sqrt(disc)) / qa;
                    // The hit's place along the line, 0 at a and 1 at b. Beyond that range the
                    // cylinder is not part of the capsule and the end balls answer instead.
                    const float s = (md + t * nd) / dd;
                    if (t >= 0.0f && s >= 0.0f && s <= 1.0f && t < best) {
                        best = t;
                        const Vector3 p = origin + dir * t;
                        bestNormal = (p - (a + axis * s)).normalized();
                    }
                }
            }
            if (!std::isfinite(best)) return false;
            break;
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 == 0.0f) return a;
    // Clamping keeps the answer on the segment: from (0, 0, 0) to (4, 0, 0), the point (5, 1, 0)
    // gives 20 / 16 = 1.25, held at 1, which is b.
    return a + ab * Clamp01(Vector3::Dot(p - a, ab) / len2);
}

float SegmentSegmentSqrDistance(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Segments of no length are handled apart, since a and e are divisors below.
    if (a == 0.0f && e == 0.0f) return r.sqrMagnitude();
    if (a == 0.0f) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e == 0.0f) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is fitted to
            // it.
            s = denom > 0.0f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t has to be held at an end, the s found earlier no longer fits, so it is
            // computed again for that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).sqrMagnitude();
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    using K = WorldShape::Kind;
    // Swapping the arguments leaves only the pairs with the lower kind first. The cases below need
    // the enum to order box, ball, capsule; the swap happens at most once.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return Overlap(t, s);
    const float rr = s.radius + t.radius;
    switch (s.kind) {
        case K::Box:
            switch (t.kind) {
                case K::Box:
                    return BoxBox(s, t);
                case K::Sphere:
                    return BoxSqrDistance(s, t.center) <= t.radius * t.radius;
                case K::Capsule:
                    return BoxSegment(s, t.a, t.b, t.radius);
            }
            break;
        case K::Sphere:
            if (t.kind == K::Sphere) return (s.center - t.center).sqrMagnitude() <= rr * rr;
            return (s.center - ClosestPointOnSegment(s.center, t.a, t.b)).sqrMagnitude() <= rr * rr;
        case K::Capsule:
            return SegmentSegmentSqrDistance(s.a, s.b, t.a, t.b) <= rr * rr;
    }
    return false;
}

}  // namespace engine::detail
