#pragma once

// The floor the bullet benchmarks measure the game against: the same bullets as plain dense arrays, with
// no engine objects, doing the same work as the battle's bullet step and contact pass.
// - Step: each bullet turns by its turn rate (a fixed rotation of its heading, taken once per turn rate and
//   frame length, so no bullet pays for a sine or cosine), travels along its heading and is dropped once it
//   leaves the active area.
// - Contacts: the part boxes are binned once per step into a uniform grid (each box into every cell it
//   reaches, grown by the bullet radius); each bullet is tested against the boxes of its cell; the touching
//   pairs are sorted by (bullet, part) and merged with the last step's, which tells enters, stays and exits.
//   Where bullets meet bullets too, they are binned by a counting sort into cells one bullet across and
//   tested against their own and the next cells, and their pairs are tracked the same way.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace benchfloor {

struct Box {
    float x, z, half;  // centre and half width on the plane
};

// The active area and motion of the dense bullets.
struct Motion {
    float x0, z0, x1, z1;  // active area, left and bottom inside, right and top outside
    float dt;
};

class DenseBullets {
public:
    // A bullet at (x, z) heading at yawDegrees (Euler Y: +z at 0, +x at 90), turning by turnDegrees a second.
    void Add(float x, float z, float yawDegrees, float speed, float turnDegrees, float dt) {
        constexpr float kDeg = 0.017453292f;
        x_.push_back(x);
        z_.push_back(z);
        hx_.push_back(std::sin(yawDegrees * kDeg));
        hz_.push_back(std::cos(yawDegrees * kDeg));
        speed_.push_back(speed);
        // The rotation a frame turns the heading by: one per bullet here, though the sample patterns share
        // a few turn rates.
        const float step = -turnDegrees * dt * kDeg;
        rc_.push_back(std::cos(step));
        rs_.push_back(std::sin(step));
        alive_.push_back(1);
    }
    size_t size() const { return x_.size(); }
    size_t alive() const {
        size_t n = 0;
        for (uint8_t a : alive_) n += a;
        return n;
    }
    const std::vector<float>& xs() const { return x_; }
    const std::vector<float>& zs() const { return z_; }
    const std::vector<uint8_t>& alives() const { return alive_; }

    void Step(const Motion& m) {
        const size_t n = x_.size();
        for (size_t i = 0; i < n; ++i) {
            const float hx = hx_[i], hz = hz_[i];
            // (sin y, cos y) to (sin(y + s), cos(y + s)) for the step angle s.
            const float nx = hx * rc_[i] + hz * rs_[i];
            const float nz = hz * rc_[i] - hx * rs_[i];
            hx_[i] = nx;
            hz_[i] = nz;
            const float d = speed_[i] * m.dt;
            const float x = x_[i] + nx * d, z = z_[i] + nz * d;
            x_[i] = x;
            z_[i] = z;
            const bool inside = x >= m.x0 && x < m.x1 && z >= m.z0 && z < m.z1;
            alive_[i] &= static_cast<uint8_t>(inside);
        }
    }

private:
    std::vector<float> x_, z_, hx_, hz_, speed_, rc_, rs_;
    std::vector<uint8_t> alive_;
};

class DenseContacts {
public:
    DenseContacts(float bulletRadius, float halfWidth, float halfDepth) : radius_(bulletRadius) {
        halfWidth_ = halfWidth;
        halfDepth_ = halfDepth;
    }

    struct Counts {
        size_t touching = 0, enters = 0, exits = 0;
    };

    // One contact step of the bullets at (xs, zs) (the live ones) against the boxes, and against one
    // another when bulletsMeet.
    Counts Step(const std::vector<float>& xs, const std::vector<float>& zs, const std::vector<uint8_t>& alive,
                const std::vector<Box>& boxes, bool bulletsMeet = false) {
        Bin(boxes);
        const size_t n = xs.size();
        const float r2 = radius_ * radius_;
        now_.clear();
        for (size_t i = 0; i < n; ++i) {
            if (alive[i] == 0) continue;
            const float x = xs[i], z = zs[i];
            const int32_t c = CellOf(x, z);
            const uint32_t end = start_[static_cast<size_t>(c) + 1];
            const size_t first = now_.size();
            for (uint32_t k = start_[static_cast<size_t>(c)]; k < end; ++k) {
                const Binned& p = binned_[k];
                const float dx = std::max(std::fabs(x - p.x) - p.half, 0.0f);
                const float dz = std::max(std::fabs(z - p.z) - p.half, 0.0f);
                if (dx * dx + dz * dz <= r2)
                    now_.push_back((uint64_t{static_cast<uint32_t>(i)} << 32) | p.id);
            }
            // Bullets are walked in order, so the keys come sorted by bullet: only a bullet's own few
            // contacts need ordering, by part.
            for (size_t a = first + 1; a < now_.size(); ++a)
                for (size_t b = a; b > first && now_[b] < now_[b - 1]; --b) std::swap(now_[b], now_[b - 1]);
        }
        Counts counts;
        Track(now_, last_, counts);
        if (bulletsMeet) {
            BulletPairs(xs, zs, alive);
            Track(bulletNow_, bulletLast_, counts);
        }
        return counts;
    }

private:
    struct Binned {
        float x, z, half;
        uint32_t id;
    };

    // Merges this step's sorted pairs with the last step's, which tells the new (enters) from the ended
    // (exits) and the kept, as the engine's step does.
    static void Track(std::vector<uint64_t>& now, std::vector<uint64_t>& last, Counts& counts) {
        counts.touching += now.size();
        size_t a = 0, b = 0;
        while (a < last.size() || b < now.size()) {
            if (b == now.size() || (a < last.size() && last[a] < now[b])) {
                ++counts.exits;
                ++a;
            } else if (a == last.size() || now[b] < last[a]) {
                ++counts.enters;
                ++b;
            } else {
                ++a;
                ++b;
            }
        }
        last.swap(now);
    }

    // The live bullets against one another on a grid of their own, one bullet across a cell: each cell
    // against itself and four of its eight neighbours, so each pair of cells is visited once.
    void BulletPairs(const std::vector<float>& xs, const std::vector<float>& zs, const std::vector<uint8_t>& alive) {
        const size_t n = xs.size();
        const float inv = 1.0f / (2.0f * radius_);
        const float bx0 = -halfWidth_ - 2.0f * radius_, bz0 = -halfDepth_ - 2.0f * radius_;
        const int32_t bnx = static_cast<int32_t>((2.0f * halfWidth_ + 4.0f * radius_) * inv) + 1;
        const int32_t bnz = static_cast<int32_t>((2.0f * halfDepth_ + 4.0f * radius_) * inv) + 1;
        bulletStart_.assign(static_cast<size_t>(bnx) * static_cast<size_t>(bnz) + 1, 0u);
        bulletCell_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (alive[i] == 0) continue;
            const int32_t u = Clamp(static_cast<int32_t>((xs[i] - bx0) * inv), bnx);
            const int32_t v = Clamp(static_cast<int32_t>((zs[i] - bz0) * inv), bnz);
            bulletCell_[i] = static_cast<uint32_t>(v * bnx + u);
            ++bulletStart_[bulletCell_[i] + 1];
        }
        for (size_t c = 1; c < bulletStart_.size(); ++c) bulletStart_[c] += bulletStart_[c - 1];
        const size_t live = bulletStart_.back();
        sortedX_.resize(live);
        sortedZ_.resize(live);
        bulletOrder_.resize(live);
        cursor_.assign(bulletStart_.begin(), bulletStart_.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            if (alive[i] == 0) continue;
            const uint32_t at = cursor_[bulletCell_[i]]++;
            sortedX_[at] = xs[i];
            sortedZ_[at] = zs[i];
            bulletOrder_[at] = static_cast<uint32_t>(i);
        }
        const float d2 = 4.0f * radius_ * radius_;
        const int32_t offsets[5][2] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        bulletNow_.clear();
        for (int32_t v = 0; v < bnz; ++v)
            for (int32_t u = 0; u < bnx; ++u) {
                const int32_t c = v * bnx + u;
                if (bulletStart_[c] == bulletStart_[c + 1]) continue;
                for (const auto& o : offsets) {
                    const int32_t nu = u + o[0], nv = v + o[1];
                    if (nu < 0 || nu >= bnx || nv >= bnz) continue;
                    const int32_t d = nv * bnx + nu;
                    for (uint32_t a = bulletStart_[c]; a < bulletStart_[c + 1]; ++a) {
                        const float x = sortedX_[a], z = sortedZ_[a];
                        for (uint32_t b = d == c ? a + 1 : bulletStart_[d]; b < bulletStart_[d + 1]; ++b) {
                            const float dx = x - sortedX_[b], dz = z - sortedZ_[b];
                            if (dx * dx + dz * dz > d2) continue;
                            const uint32_t i = bulletOrder_[a], j = bulletOrder_[b];
                            bulletNow_.push_back(i < j ? (uint64_t{i} << 32) | j : (uint64_t{j} << 32) | i);
                        }
                    }
                }
            }
        std::sort(bulletNow_.begin(), bulletNow_.end());
    }

    int32_t Clamp(int32_t v, int32_t n) const { return v < 0 ? 0 : (v >= n ? n - 1 : v); }
    int32_t CellOf(float x, float z) const {
        const int32_t u = Clamp(static_cast<int32_t>((x - x0_) * inv_), nx_);
        const int32_t v = Clamp(static_cast<int32_t>((z - z0_) * inv_), nz_);
        return v * nx_ + u;
    }

    void Bin(const std::vector<Box>& boxes) {
        float largest = 2.0f * radius_;
        for (const Box& p : boxes) largest = std::max(largest, 2.0f * p.half);
        inv_ = 1.0f / largest;
        x0_ = -halfWidth_ - 2.0f * largest;
        z0_ = -halfDepth_ - 2.0f * largest;
        nx_ = static_cast<int32_t>((2.0f * halfWidth_ + 4.0f * largest) * inv_) + 1;
        nz_ = static_cast<int32_t>((2.0f * halfDepth_ + 4.0f * largest) * inv_) + 1;
        start_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(nz_) + 1, 0u);
        cells_.clear();
        for (uint32_t b = 0; b < boxes.size(); ++b) {
            const Box& p = boxes[b];
            const float reach = p.half + radius_;
            const int32_t u0 = Clamp(static_cast<int32_t>((p.x - reach - x0_) * inv_), nx_);
            const int32_t u1 = Clamp(static_cast<int32_t>((p.x + reach - x0_) * inv_), nx_);
            const int32_t v0 = Clamp(static_cast<int32_t>((p.z - reach - z0_) * inv_), nz_);
            const int32_t v1 = Clamp(static_cast<int32_t>((p.z + reach - z0_) * inv_), nz_);
            for (int32_t v = v0; v <= v1; ++v)
                for (int32_t u = u0; u <= u1; ++u) {
                    const uint32_t cell = static_cast<uint32_t>(v * nx_ + u);
                    cells_.push_back({cell, b});
                    ++start_[cell + 1];
                }
        }
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        binned_.resize(cells_.size());
        cursor_.assign(start_.begin(), start_.end() - 1);
        for (const CellEntry& e : cells_) {
            const Box& p = boxes[e.box];
            binned_[cursor_[e.cell]++] = {p.x, p.z, p.half, e.box};
        }
    }

    struct CellEntry {
        uint32_t cell, box;
    };

    float radius_;
    float halfWidth_ = 0.0f, halfDepth_ = 0.0f;
    float inv_ = 1.0f, x0_ = 0.0f, z0_ = 0.0f;
    int32_t nx_ = 1, nz_ = 1;
    std::vector<uint32_t> start_, cursor_;
    std::vector<CellEntry> cells_;
    std::vector<Binned> binned_;
    std::vector<uint64_t> now_, last_;
    std::vector<uint32_t> bulletStart_, bulletCell_, bulletOrder_;
    std::vector<float> sortedX_, sortedZ_;
    std::vector<uint64_t> bulletNow_, bulletLast_;
};

}  // namespace benchfloor
