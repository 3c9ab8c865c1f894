#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// How far ahead each stage of the collider walk fetches: the handle and collider first, then the
// collider's object and body handle (read from the collider), then the transform and body (read from
// those).
constexpr size_t kFetchCollider = 12, kFetchObject = 6, kFetchTransform = 3;

}  // namespace

PhysicsWorld::PhysicsWorld() : engine_(&Engine::Current()) {
    layerMasks_.fill(0xFFFFFFFFu);
    // The world dies with its engine, after the hooks are dropped, so the hook never outlives it.
    engine_->AddPhaseHook(Engine::Phase::FixedStep, [this] {
        if (autoSimulation) Simulate(Time::fixedDeltaTime());
    });
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Extension<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e != nullptr ? e->FindExtension<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Register(Collider* c) {
    if (c == nullptr) return;
    const int32_t slot = c->physicsSlot_;
    if (slot >= 0 && static_cast<size_t>(slot) < colliders_.size() && colliders_[slot].get() == c) return;
    if (c->physicsSerial_ == 0) c->physicsSerial_ = nextSerial_++;
    ++c->physicsStay_;
    c->physicsSlot_ = static_cast<int32_t>(colliders_.size());
    colliders_.emplace_back(c);
    slotFed_.push_back(0);
    kept_.emplace_back();
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c == nullptr) return;
    const int32_t slot = c->physicsSlot_;
    c->physicsSlot_ = -1;
    DropKept(*c);
    if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size() || colliders_[slot].get() != c) return;
    if (static_cast<size_t>(slot) + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        slotFed_[slot] = slotFed_.back();
        kept_[slot] = kept_.back();
        if (Collider* moved = colliders_[slot].get()) moved->physicsSlot_ = slot;
    }
    colliders_.pop_back();
    slotFed_.pop_back();
    kept_.pop_back();
}

bool PhysicsWorld::KeepsPlacementsOn(const GameObject* go) {
    return go != nullptr && go->keptPlacements_ != 0;
}

void PhysicsWorld::DropKept(Collider& c) {
    if (!c.placementKept_) return;
    c.placementKept_ = false;
    if (GameObject* go = c.gameObject(); go != nullptr && go->keptPlacements_ != 0) --go->keptPlacements_;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb == nullptr) return;
    bodies_.emplace_back(rb);
    rb->stepping_ = true;
    ++bodyEpoch_;
}

void PhysicsWorld::WakeBody(Rigidbody* rb) {
    if (rb == nullptr || rb->stepping_) return;
    bodies_.emplace_back(rb);
    rb->stepping_ = true;
}

bool PhysicsWorld::LayerOk(int32_t layer) { return layer >= 0 && layer < 32; }

bool PhysicsWorld::TakesPart(const Collider* c, Rigidbody** body) const {
    if (c == nullptr || !c->enabled()) return false;
    const GameObject* go = c->gameObject();
    if (go == nullptr || !go->activeInHierarchy()) return false;
    Rigidbody* rb = c->CachedBody(bodyEpoch_);
    if (rb != nullptr && !rb->detectCollisions()) return false;
    if (body != nullptr) *body = rb;
    return true;
}

void PhysicsWorld::Simulate(float dt) {
    if (simulating_) {
        Debug::LogError("Physics.Simulate was called from inside a physics step; the call is ignored.");
        return;
    }
    simulating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{simulating_};

    ++step_;
    IntegrateBodies(dt);
    BuildProxies();
    FindContacts();

    // Callbacks cannot start another step, so contacts_ stays as it is while the reports go out.
    for (const Contact& c : exits_) {
        Deliver(Report::Exit, c.a, c.b);
        Deliver(Report::Exit, c.b, c.a);
    }
    for (const Event& e : enters_) {
        const Contact& c = contacts_[e.contact];
        if (proxies_[e.ia].callbacks & kTriggerEnter) Deliver(Report::Enter, c.a, c.b);
        if (proxies_[e.ib].callbacks & kTriggerEnter) Deliver(Report::Enter, c.b, c.a);
    }
    // Only the contacts that a listener hears of were listed (FindContacts).
    for (const Event& e : stays_) {
        const Contact& c = contacts_[e.contact];
        if (proxies_[e.ia].callbacks & kTriggerStay) Deliver(Report::Stay, c.a, c.b);
        if (proxies_[e.ib].callbacks & kTriggerStay) Deliver(Report::Stay, c.b, c.a);
    }
    exits_.clear();
    enters_.clear();
    stays_.clear();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    // Idle bodies leave the list (a move wakes them); destroyed ones leave it too. A collider notices
    // the loss of its own body by itself, so only the bodies found here change the epoch.
    size_t w = 0;
    bool lost = false;
    for (size_t r = 0; r < bodies_.size(); ++r) {
        Rigidbody* rb = bodies_[r].get();
        if (rb == nullptr) {
            lost = true;
            continue;
        }
        if (rb->idle()) {
            rb->stepping_ = false;
            continue;
        }
        if (w != r) bodies_[w] = std::move(bodies_[r]);
        ++w;
    }
    if (lost) ++bodyEpoch_;
    bodies_.resize(w);
    // Indexing, not iterators: a body moved by its step cannot add bodies, but stay safe if one does.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i].get();
        if (rb == nullptr) continue;
        const GameObject* go = rb->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        rb->Integrate(dt, gravity);
    }
}

void PhysicsWorld::BuildProxies() {
    proxies_.clear();
    generalProxy_.clear();
    bullets_.clear();
    shapes_.clear();
    filters_.clear();
    groups_.clear();
    boxes_.clear();
    PlaceFedBalls();
    size_t w = 0;
    const size_t n = colliders_.size();
    // The balls a source placed are passed by unread (unless the list must close up over them), so the
    // walk reads only the colliders it places.
    const uint32_t* const fed = slotFed_.data();
    const uint32_t step = step_;
    for (size_t r = 0; r < n; ++r) {
        const bool wasFed = fed[r] == step;
        if (wasFed && w == r) {
            ++w;
            continue;
        }
        if (r + kFetchCollider < n && fed[r + kFetchCollider] != step) {
            const Ptr<Collider>& ahead = colliders_[r + kFetchCollider];
            if (ahead.Block() != nullptr) __builtin_prefetch(ahead.Block());
            Prefetch(ahead.Raw());
        }
        if (r + kFetchObject < n && fed[r + kFetchObject] != step)
            if (const Collider* ahead = colliders_[r + kFetchObject].get()) {
                if (const GameObject* go = ahead->gameObject()) Prefetch(go);
                if (ahead->bodyCache_.Block() != nullptr) __builtin_prefetch(ahead->bodyCache_.Block());
            }
        if (r + kFetchTransform < n && fed[r + kFetchTransform] != step)
            if (const Collider* ahead = colliders_[r + kFetchTransform].get()) {
                if (const GameObject* go = ahead->gameObject()) Prefetch(go->transform());
                if (const Rigidbody* body = ahead->bodyCache_.get()) Prefetch(body);
            }
        Collider* c = colliders_[r].get();
        // Destroyed colliders normally leave through OnDisable; this catches any that did not.
        if (c == nullptr) continue;
        if (w != r) {
            colliders_[w] = std::move(colliders_[r]);
            slotFed_[w] = slotFed_[r];
            kept_[w] = kept_[r];
            c->physicsSlot_ = static_cast<int32_t>(w);
        }
        ++w;
        if (wasFed) continue;
        Rigidbody* body = nullptr;
        if (!TakesPart(c, &body)) continue;
        if (c->bulletPass_ && typeid(*c) == typeid(SphereCollider)) {
            PlaceBall(*static_cast<SphereCollider*>(c), body);
            continue;
        }
        const detail::WorldShape shape = c->ComputeWorldShape();
        Proxy proxy{c, c->physicsSerial_, c->physicsStay_, 0};
        detail::Aabb box;
        shape.MinMax(box.min, box.max);
        // A NaN or infinite transform cannot be placed (the comparisons fail for NaN).
        const Vector3 size = box.max - box.min;
        if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) || !std::isfinite(size.x + size.y + size.z))
            continue;
        const int32_t layer = c->gameObject()->layer();
        const uint8_t l = static_cast<uint8_t>(LayerOk(layer) ? layer : 0);
        proxy.callbacks = ReceiversOf(c, body);
        const uint32_t index = static_cast<uint32_t>(proxies_.size());
        proxies_.push_back(proxy);
        if (c->bulletPass_ && shape.kind == detail::WorldShape::Kind::Sphere) {
            bullets_.push_back({shape.center, shape.radius, box, index, l, c->isTrigger(), body});
            continue;
        }
        generalProxy_.push_back(index);
        shapes_.push_back(shape);
        filters_.push_back({body, c->isTrigger()});
        groups_.push_back(l);
        boxes_.push_back(box);
    }
    colliders_.resize(w);
    slotFed_.resize(w);
    kept_.resize(w);
}

void PhysicsWorld::PlaceBall(SphereCollider& c, Rigidbody* body) {
    // As a sphere's shape is placed and boxed, without the shape.
    Vector3 center;
    float radius = 0.0f;
    detail::WorldShape::PlaceSphere(c.transform()->localToWorldMatrix(), c.center(), c.radius(), center,
                                    radius);
    AddBall(c, body, center, radius);
}

bool PhysicsWorld::AddBall(SphereCollider& c, Rigidbody* body, const Vector3& center, float radius) {
    BulletProbe ball;
    ball.center = center;
    ball.radius = radius;
    const Vector3 reach(ball.radius, ball.radius, ball.radius);
    ball.box = {ball.center - reach, ball.center + reach};
    const Vector3 size = ball.box.max - ball.box.min;
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) || !std::isfinite(size.x + size.y + size.z))
        return false;
    const int32_t layer = c.gameObject()->layer();
    ball.group = static_cast<uint8_t>(LayerOk(layer) ? layer : 0);
    ball.trigger = c.isTrigger();
    ball.body = body;
    ball.proxy = static_cast<uint32_t>(proxies_.size());
    proxies_.push_back({&c, c.physicsSerial_, c.physicsStay_, ReceiversOf(&c, body)});
    bullets_.push_back(ball);
    return true;
}

void PhysicsWorld::AddBulletBallSource(BulletBallSource* source) {
    if (source == nullptr ||
        std::find(ballSources_.begin(), ballSources_.end(), source) != ballSources_.end())
        return;
    ballSources_.push_back(source);
}

void PhysicsWorld::RemoveBulletBallSource(BulletBallSource* source) {
    ballSources_.erase(std::remove(ballSources_.begin(), ballSources_.end(), source), ballSources_.end());
}

void PhysicsWorld::PlaceFedBalls() {
    fedBalls_.clear();
    fedCount_ = 0;
    keptCount_ = 0;
    for (BulletBallSource* source : ballSources_) source->CollectBulletBalls(fedBalls_);
    const size_t n = fedBalls_.size();
    const uint32_t epoch = GameObject::placementEpoch();
    const size_t places = kept_.size();
    // A kept ball reads only its kept record; another reads its collider, then the collider's object,
    // handle and body handle, then the body: fetched that far ahead, stage by stage, so the waits on
    // memory overlap.
    constexpr size_t kFetchBall = 16, kFetchLinks = 8, kFetchBody = 4;
    auto keptFor = [&](const BulletBall& ball) -> const KeptBall* {
        if (ball.place >= places) return nullptr;
        const KeptBall& k = kept_[ball.place];
        return k.collider == ball.collider && k.epoch == epoch && k.bodyEpoch == bodyEpoch_ ? &k : nullptr;
    };
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchBall < n) {
            const BulletBall& ahead = fedBalls_[i + kFetchBall];
            if (ahead.place < places)
                Prefetch(&kept_[ahead.place]);
            else
                Prefetch(ahead.collider);
        }
        if (i + kFetchLinks < n && keptFor(fedBalls_[i + kFetchLinks]) == nullptr)
            if (const SphereCollider* ahead = fedBalls_[i + kFetchLinks].collider) {
                Prefetch(ahead);
                Prefetch(ahead->gameObject());
                if (ahead->bodyCache_.Block() != nullptr) __builtin_prefetch(ahead->bodyCache_.Block());
                const int32_t at = ahead->physicsSlot_;
                if (at >= 0 && static_cast<size_t>(at) < colliders_.size())
                    if (colliders_[at].Block() != nullptr) __builtin_prefetch(colliders_[at].Block());
            }
        if (i + kFetchBody < n && keptFor(fedBalls_[i + kFetchBody]) == nullptr)
            if (const SphereCollider* ahead = fedBalls_[i + kFetchBody].collider)
                if (const Rigidbody* body = ahead->bodyCache_.Raw()) Prefetch(body);
        const BulletBall& ball = fedBalls_[i];
        SphereCollider* c = ball.collider;
        if (c == nullptr) continue;
        // Kept: the collider is still in the world in the same stay (so switched on, its object active),
        // and nothing it was placed by has changed since.
        if (const KeptBall* k = keptFor(ball)) {
            if (slotFed_[ball.place] == step_) continue;  // listed twice
            slotFed_[ball.place] = step_;
            if (AddKeptBall(*k, ball.center, ball.scale)) {
                ++fedCount_;
                ++keptCount_;
            }
            continue;
        }
        // Only a registered plain ball of the bullet pass, centred on its object, is placed from the record;
        // anything else is left to the walk, which places it from its transform.
        if (!c->bulletPass_) continue;
        const int32_t slot = c->physicsSlot_;
        if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size() || colliders_[slot].get() != c)
            continue;
        if (slotFed_[static_cast<size_t>(slot)] == step_) continue;  // listed twice
        if (typeid(*c) != typeid(SphereCollider)) continue;
        const Vector3 offset = c->center();
        if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) continue;
        Rigidbody* body = nullptr;
        // The walk passes it by either way: one not taking part would be passed by there too.
        slotFed_[static_cast<size_t>(slot)] = step_;
        if (!TakesPart(c, &body)) continue;
        // As PlaceSphere takes the radius: the collider's times the largest scale.
        if (AddBall(*c, body, ball.center, std::fabs(c->radius()) * ball.scale)) {
            ++fedCount_;
            KeepBall(static_cast<uint32_t>(slot), *c, body);
            if (ball.placeOut != nullptr) *ball.placeOut = static_cast<uint32_t>(slot);
        }
    }
}

void PhysicsWorld::KeepBall(uint32_t slot, SphereCollider& c, Rigidbody* body) {
    GameObject* go = c.gameObject();
    // A body above the collider's object is found through the parents, which may change unseen.
    if (body == nullptr || body->gameObject() != go) return;
    const Proxy& proxy = proxies_.back();
    const BulletProbe& ball = bullets_.back();
    KeptBall& k = kept_[slot];
    k.collider = &c;
    k.body = body;
    k.epoch = GameObject::placementEpoch();
    k.bodyEpoch = bodyEpoch_;
    k.serial = proxy.serial;
    k.stay = proxy.stay;
    k.radius = c.radius();
    k.group = ball.group;
    k.callbacks = proxy.callbacks;
    k.trigger = ball.trigger;
    if (!c.placementKept_) {
        c.placementKept_ = true;
        ++go->keptPlacements_;
    }
}

bool PhysicsWorld::AddKeptBall(const KeptBall& k, const Vector3& center, float scale) {
    BulletProbe ball;
    ball.center = center;
    ball.radius = std::fabs(k.radius) * scale;
    const Vector3 reach(ball.radius, ball.radius, ball.radius);
    ball.box = {ball.center - reach, ball.center + reach};
    const Vector3 size = ball.box.max - ball.box.min;
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) || !std::isfinite(size.x + size.y + size.z))
        return false;
    ball.group = k.group;
    ball.trigger = k.trigger;
    ball.body = k.body;
    ball.proxy = static_cast<uint32_t>(proxies_.size());
    proxies_.push_back({const_cast<SphereCollider*>(k.collider), k.serial, k.stay, k.callbacks});
    bullets_.push_back(ball);
    return true;
}

void PhysicsWorld::SortFound() {
    // Least-significant-digit radix sort on the serial pair, 11 bits a pass, skipping the passes whose
    // digits are all zero: serials are small, so most of the 64 bits never need a pass.
    constexpr int kBits = 11;
    constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
    uint64_t all = 0;
    for (const Found& f : found_) all |= f.key;
    foundScratch_.resize(found_.size());
    radixCount_.resize(size_t{1} << kBits);
    for (int shift = 0; shift < 64; shift += kBits) {
        if (((all >> shift) & kMask) == 0) continue;
        std::fill(radixCount_.begin(), radixCount_.end(), 0u);
        for (const Found& f : found_) ++radixCount_[(f.key >> shift) & kMask];
        uint32_t sum = 0;
        for (uint32_t& c : radixCount_) {
            const uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const Found& f : found_) foundScratch_[radixCount_[(f.key >> shift) & kMask]++] = f;
        found_.swap(foundScratch_);
    }
}

void PhysicsWorld::FindContacts() {
    found_.clear();
    auto mayMeet = [this](uint32_t i, uint32_t j) {
        const Filter& a = filters_[i];
        const Filter& b = filters_[j];
        // Equal bodies: either neither has one, or both belong to one body, whose parts never meet.
        return (a.trigger || b.trigger) && a.body != b.body;
    };
    broad_.ForEachPair(std::span<const detail::Aabb>(boxes_), std::span<const uint8_t>(groups_),
                       layerMasks_.data(), mayMeet, [this](uint32_t i, uint32_t j) {
                           if (!detail::Overlap(shapes_[i], shapes_[j])) return;
                           AddFound(generalProxy_[i], generalProxy_[j]);
                       });
    FindBulletContacts();
    SortFound();

    // Both lists are sorted by the serial pair: one merge tells ended, new and kept contacts apart.
    nextContacts_.clear();
    auto begin = [this](const Found& f) {
        Collider* a = proxies_[f.ia].collider;
        Collider* b = proxies_[f.ib].collider;
        enters_.push_back({static_cast<uint32_t>(nextContacts_.size()), f.ia, f.ib});
        nextContacts_.push_back(
            {f.key, Ptr<Collider>(a), Ptr<Collider>(b), proxies_[f.ia].stay, proxies_[f.ib].stay});
    };
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        const uint64_t oldKey = i < contacts_.size() ? contacts_[i].key : ~uint64_t{0};
        const uint64_t newKey = j < found_.size() ? found_[j].key : ~uint64_t{0};
        if (j == found_.size() || (i < contacts_.size() && oldKey < newKey)) {
            Contact& old = contacts_[i++];
            if (SameStays(old)) exits_.push_back(std::move(old));
        } else if (i == contacts_.size() || newKey < oldKey) {
            begin(found_[j++]);
        } else if (contacts_[i].stayA != proxies_[found_[j].ia].stay ||
                   contacts_[i].stayB != proxies_[found_[j].ib].stay) {
            // Switched off and on again since the last step: the old contact ended silently. Both take
            // part now (they have proxies), so their stays alone tell the two contacts apart.
            ++i;
            begin(found_[j++]);
        } else {
            const Found& f = found_[j++];
            if ((proxies_[f.ia].callbacks | proxies_[f.ib].callbacks) & kTriggerStay)
                stays_.push_back({static_cast<uint32_t>(nextContacts_.size()), f.ia, f.ib});
            nextContacts_.push_back(std::move(contacts_[i++]));
        }
    }
    contacts_.swap(nextContacts_);
    nextContacts_.clear();
}

void PhysicsWorld::AddFound(uint32_t i, uint32_t j) {
    const Proxy& A = proxies_[i];
    const Proxy& B = proxies_[j];
    if (A.serial < B.serial)
        found_.push_back({(uint64_t{A.serial} << 32) | B.serial, i, j});
    else
        found_.push_back({(uint64_t{B.serial} << 32) | A.serial, j, i});
}

namespace {

// The grid's cells are this many times the median size of the colliders in it, and a collider spanning
// more cells than this along either axis is tested against every ball instead.
constexpr float kTargetCellPerMedian = 2.0f;
constexpr int32_t kWideCells = 8;
constexpr int64_t kMaxTargetCells = int64_t{1} << 16;

}  // namespace

void PhysicsWorld::FindBulletContacts() {
    targets_.clear();
    wideTargets_.clear();
    if (bullets_.empty()) return;

    // The layers of the balls, what they meet, and the plane they spread over.
    uint32_t ballGroups = 0;
    Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
    float largestBall = 0.0f;
    for (const BulletProbe& b : bullets_) {
        ballGroups |= 1u << b.group;
        lo = Vector3::Min(lo, b.center);
        hi = Vector3::Max(hi, b.center);
        largestBall = std::max(largestBall, b.radius);
    }
    uint32_t meets = 0;
    for (uint32_t g = 0; g < 32; ++g)
        if ((ballGroups >> g) & 1u) meets |= layerMasks_[g];
    const Vector3 spread = hi - lo;
    int flat = 1;
    if (spread.x < spread[flat]) flat = 0;
    if (spread.z < spread[flat]) flat = 2;
    const int au = flat == 0 ? 1 : 0, av = flat == 2 ? 1 : 2;

    // The balls' boxes on the grid's two axes, layer by layer (a counting sort, in the balls' order within
    // a layer): each layer's pass then reads only its own balls, in a small record each.
    std::array<uint32_t, 33> groupStart{};
    for (const BulletProbe& b : bullets_) ++groupStart[b.group + 1u];
    for (size_t g = 1; g < groupStart.size(); ++g) groupStart[g] += groupStart[g - 1];
    std::array<uint32_t, 32> cursor;
    std::copy(groupStart.begin(), groupStart.end() - 1, cursor.begin());
    ballQueries_.resize(bullets_.size());
    for (uint32_t i = 0, n = static_cast<uint32_t>(bullets_.size()); i < n; ++i) {
        const BulletProbe& b = bullets_[i];
        ballQueries_[cursor[b.group]++] = {b.box.min[au], b.box.min[av], b.box.max[au], b.box.max[av], i};
    }

    // One grid for each layer of balls, of the colliders that layer meets: the two sides' bullets meet
    // different colliders, and a ball tests only the boxes it may meet.
    for (uint32_t group = 0; group < 32; ++group)
        if ((ballGroups >> group) & 1u)
            FindBulletContactsOf(static_cast<uint8_t>(group), au, av, largestBall,
                                 std::span<const BallQuery>(ballQueries_.data() + groupStart[group],
                                                            groupStart[group + 1] - groupStart[group]));

    // Balls meeting balls, where their layers let them.
    if ((meets & ballGroups) == 0) return;
    bulletBoxes_.clear();
    bulletGroups_.clear();
    for (const BulletProbe& b : bullets_) {
        bulletBoxes_.push_back(b.box);
        bulletGroups_.push_back(b.group);
    }
    bulletBroad_.ForEachPair(
        std::span<const detail::Aabb>(bulletBoxes_), std::span<const uint8_t>(bulletGroups_),
        layerMasks_.data(),
        [this](uint32_t i, uint32_t j) {
            const BulletProbe& a = bullets_[i];
            const BulletProbe& b = bullets_[j];
            return (a.trigger || b.trigger) && a.body != b.body;
        },
        [this](uint32_t i, uint32_t j) {
            const BulletProbe& a = bullets_[i];
            const BulletProbe& b = bullets_[j];
            const float rr = a.radius + b.radius;
            if ((a.center - b.center).sqrMagnitude() <= rr * rr) AddFound(a.proxy, b.proxy);
        });
}

void PhysicsWorld::FindBulletContactsOf(uint8_t group, int au, int av, float largestBall,
                                        std::span<const BallQuery> balls) {
    targets_.clear();
    wideTargets_.clear();
    const uint32_t meets = layerMasks_[group];
    // The colliders of the general set that the balls' layer meets, sized for the grid's cells.
    const size_t general = generalProxy_.size();
    std::vector<float>& sizes = bulletScratch_;
    sizes.clear();
    float ulo = std::numeric_limits<float>::infinity(), vlo = ulo, uhi = -ulo, vhi = -ulo;
    for (size_t g = 0; g < general; ++g) {
        if (((meets >> groups_[g]) & 1u) == 0) continue;
        const detail::Aabb& box = boxes_[g];
        sizes.push_back(std::max(box.max[au] - box.min[au], box.max[av] - box.min[av]));
    }
    float cell = 0.0f;
    if (!sizes.empty()) {
        auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), mid, sizes.end());
        cell = *mid * kTargetCellPerMedian;
    }
    cell = std::max({cell, 4.0f * largestBall, 0.01f});
    if (!(cell < std::numeric_limits<float>::infinity())) cell = 0.01f;
    for (size_t g = 0; g < general; ++g) {
        if (((meets >> groups_[g]) & 1u) == 0) continue;
        const detail::Aabb& box = boxes_[g];
        const float wu = box.max[au] - box.min[au], wv = box.max[av] - box.min[av];
        if (!(wu <= cell * kWideCells && wv <= cell * kWideCells)) {
            wideTargets_.push_back(static_cast<uint32_t>(g));
            continue;
        }
        ulo = std::min(ulo, box.min[au]);
        vlo = std::min(vlo, box.min[av]);
        uhi = std::max(uhi, box.max[au]);
        vhi = std::max(vhi, box.max[av]);
    }

    auto exact = [this](const BulletProbe& b, uint32_t g) {
        detail::WorldShape ball;
        ball.kind = detail::WorldShape::Kind::Sphere;
        ball.center = ball.a = ball.b = b.center;
        ball.radius = b.radius;
        return detail::Overlap(shapes_[g], ball);
    };
    auto mayMeet = [this](const BulletProbe& b, uint32_t g) {
        const Filter& f = filters_[g];
        return (b.trigger || f.trigger) && b.body != f.body;
    };

    if (ulo <= uhi && vlo <= vhi) {
        // A dense field of cells over the colliders' boxes; a spread too wide for it gets larger cells.
        int64_t nu = static_cast<int64_t>((uhi - ulo) / cell) + 1,
                nv = static_cast<int64_t>((vhi - vlo) / cell) + 1;
        while (nu * nv > kMaxTargetCells) {
            cell *= 2.0f;
            nu = static_cast<int64_t>((uhi - ulo) / cell) + 1;
            nv = static_cast<int64_t>((vhi - vlo) / cell) + 1;
        }
        const float inv = 1.0f / cell;
        const int32_t cu = static_cast<int32_t>(nu), cv = static_cast<int32_t>(nv);
        auto cellU = [&](float u) {
            const float f = (u - ulo) * inv;
            return f < 0.0f ? 0 : (f >= static_cast<float>(cu) ? cu - 1 : static_cast<int32_t>(f));
        };
        auto cellV = [&](float v) {
            const float f = (v - vlo) * inv;
            return f < 0.0f ? 0 : (f >= static_cast<float>(cv) ? cv - 1 : static_cast<int32_t>(f));
        };
        // Counting sort of the colliders into the cells they cover, in the general set's order.
        targetStart_.assign(static_cast<size_t>(cu) * static_cast<size_t>(cv) + 1, 0u);
        size_t entries = 0;
        for (size_t g = 0; g < general; ++g) {
            if (((meets >> groups_[g]) & 1u) == 0) continue;
            const detail::Aabb& box = boxes_[g];
            if (!(box.max[au] - box.min[au] <= cell * kWideCells &&
                  box.max[av] - box.min[av] <= cell * kWideCells))
                continue;
            for (int32_t v = cellV(box.min[av]), v1 = cellV(box.max[av]); v <= v1; ++v)
                for (int32_t u = cellU(box.min[au]), u1 = cellU(box.max[au]); u <= u1; ++u) {
                    ++targetStart_[static_cast<size_t>(v) * cu + u + 1];
                    ++entries;
                }
        }
        for (size_t k = 1; k < targetStart_.size(); ++k) targetStart_[k] += targetStart_[k - 1];
        targets_.resize(entries);
        targetCursor_.assign(targetStart_.begin(), targetStart_.end() - 1);
        for (size_t g = 0; g < general; ++g) {
            if (((meets >> groups_[g]) & 1u) == 0) continue;
            const detail::Aabb& box = boxes_[g];
            if (!(box.max[au] - box.min[au] <= cell * kWideCells &&
                  box.max[av] - box.min[av] <= cell * kWideCells))
                continue;
            const Target t{box.min[au], box.min[av], box.max[au], box.max[av], static_cast<uint32_t>(g)};
            for (int32_t v = cellV(box.min[av]), v1 = cellV(box.max[av]); v <= v1; ++v)
                for (int32_t u = cellU(box.min[au]), u1 = cellU(box.max[au]); u <= u1; ++u)
                    targets_[targetCursor_[static_cast<size_t>(v) * cu + u]++] = t;
        }

        for (const BallQuery& q : balls) {
            const float bu0 = q.u0, bu1 = q.u1, bv0 = q.v0, bv1 = q.v1;
            if (bu1 < ulo || bv1 < vlo || bu0 > uhi || bv0 > vhi) continue;
            const int32_t cu0 = cellU(bu0), cu1 = cellU(bu1), cv0 = cellV(bv0), cv1 = cellV(bv1);
            for (int32_t v = cv0; v <= cv1; ++v)
                for (int32_t u = cu0; u <= cu1; ++u) {
                    const size_t at = static_cast<size_t>(v) * cu + u;
                    const uint32_t begin = targetStart_[at], end = targetStart_[at + 1];
                    if (begin == end) continue;
                    if (candidates_.size() < end - begin) candidates_.resize(end - begin);
                    // Without branches: about half the boxes of a cell reach the ball, at random, so every
                    // test writes its entry and only a reach moves the end past it.
                    uint32_t n = 0;
                    for (uint32_t k = begin; k < end; ++k) {
                        const Target& t = targets_[k];
                        const bool reach = (t.u0 <= bu1) & (bu0 <= t.u1) & (t.v0 <= bv1) & (bv0 <= t.v1);
                        candidates_[n] = k;
                        n += reach ? 1u : 0u;
                    }
                    if (n == 0) continue;
                    const BulletProbe& b = bullets_[q.ball];
                    for (uint32_t i = 0; i < n; ++i) {
                        const Target& t = targets_[candidates_[i]];
                        // A pair sharing several cells is taken in the cell of its overlap's lowest corner:
                        // a ball in one cell of an axis shares it with every target it reaches there.
                        if ((cu0 != cu1 && cellU(std::max(bu0, t.u0)) != u) ||
                            (cv0 != cv1 && cellV(std::max(bv0, t.v0)) != v))
                            continue;
                        if (!detail::Overlaps(b.box, boxes_[t.general]) || !mayMeet(b, t.general)) continue;
                        if (exact(b, t.general)) AddFound(b.proxy, generalProxy_[t.general]);
                    }
                }
        }
    }

    for (const uint32_t g : wideTargets_)
        for (const BallQuery& q : balls) {
            const BulletProbe& b = bullets_[q.ball];
            if (((meets >> groups_[g]) & 1u) == 0) continue;
            if (!detail::Overlaps(b.box, boxes_[g]) || !mayMeet(b, g)) continue;
            if (exact(b, g)) AddFound(b.proxy, generalProxy_[g]);
        }
}

bool PhysicsWorld::SameStays(const Contact& c) {
    const Collider* a = c.a.get();
    const Collider* b = c.b.get();
    return a != nullptr && b != nullptr && a->physicsSlot_ >= 0 && b->physicsSlot_ >= 0 &&
           a->physicsStay_ == c.stayA && b->physicsStay_ == c.stayB;
}

uint8_t PhysicsWorld::ReceiversOf(Collider* c, Rigidbody* body) {
    if (c->receiversStep_ == step_) return c->receiverCallbacks_;
    c->receiversStep_ = step_;
    GameObject* go = c->gameObject();
    GameObject* bodyObject = body != nullptr && body->gameObject() != go ? body->gameObject() : nullptr;
    const uint64_t bodyStamp = bodyObject != nullptr ? bodyObject->componentStamp() : 0;
    if (go->componentStamp() == c->receiversOwnStamp_ && bodyObject == c->receiversBodyObject_ &&
        bodyStamp == c->receiversBodyStamp_)
        return c->receiverCallbacks_;

    c->receivers_.clear();
    c->receiverCallbacks_ = 0;
    auto collect = [c](const GameObject* owner) {
        for (const auto& comp : owner->components()) {
            Component* k = comp.get();
            if (k == nullptr || k->IsDestroyed() || !k->IsBehaviour()) continue;
            // Only scripts answer non-zero bits.
            const uint8_t bits = k->TriggerCallbacks();
            if (bits == 0) continue;
            c->receivers_.push_back({Ptr<MonoBehaviour>(static_cast<MonoBehaviour*>(k)), bits});
            c->receiverCallbacks_ |= bits;
        }
    };
    collect(go);
    if (bodyObject != nullptr) collect(bodyObject);
    c->receiversOwnStamp_ = go->componentStamp();
    c->receiversBodyObject_ = bodyObject;
    c->receiversBodyStamp_ = bodyStamp;
    return c->receiverCallbacks_;
}

void PhysicsWorld::Deliver(Report kind, const Ptr<Collider>& self, const Ptr<Collider>& other) {
    Collider* s = self.get();
    if (s == nullptr || other.get() == nullptr || s->gameObject() == nullptr) return;

    // Trigger reports reach every script of the collider's object, enabled or not (so a script can wake
    // itself on contact), and the scripts of the body's object when the collider sits below its body.
    // The receivers are taken once a step, when the collider is placed or at its first report: a script
    // added by a callback hears from the next step on.
    const uint8_t bit = kind == Report::Enter  ? kTriggerEnter
                        : kind == Report::Stay ? kTriggerStay
                                               : kTriggerExit;
    // Taken this step already (placing the collider takes them), the body need not be looked up again.
    const uint8_t heard =
        s->receiversStep_ == step_ ? s->receiverCallbacks_ : ReceiversOf(s, s->CachedBody(bodyEpoch_));
    if ((heard & bit) == 0) return;
    // By index: callbacks may collect another collider's receivers, never this one's again this step.
    for (size_t k = 0; k < s->receivers_.size(); ++k) {
        const Collider::TriggerReceiver& r = s->receivers_[k];
        if ((r.callbacks & bit) == 0) continue;
        MonoBehaviour* mb = r.script.get();
        Collider* o = other.get();
        if (o == nullptr) break;  // a previous callback destroyed the other collider
        if (mb == nullptr || mb->gameObject() == nullptr || !mb->gameObject()->activeInHierarchy()) continue;
        try {
            switch (kind) {
                case Report::Enter:
                    mb->OnTriggerEnter(o);
                    break;
                case Report::Stay:
                    mb->OnTriggerStay(o);
                    break;
                case Report::Exit:
                    mb->OnTriggerExit(o);
                    break;
            }
        } catch (const std::exception& ex) {
            Debug::LogException(ex, mb);
        }
    }
}

bool PhysicsWorld::Queryable(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers) const {
    if (!TakesPart(c, nullptr)) return false;
    const int32_t layer = c->gameObject()->layer();
    if (!LayerOk(layer) || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
    if (c->isTrigger()) {
        const bool hit = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

bool PhysicsWorld::RaycastOne(const Collider* c, const Vector3& origin, const Vector3& direction,
                              float maxDistance, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    if (c == nullptr || dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    const detail::WorldShape shape = c->ComputeWorldShape();
    if (!shape.IsFinite()) return false;
    float t = 0.0f;
    Vector3 n;
    if (!shape.Raycast(origin, dir, maxDistance, t, n)) return false;
    if (hit != nullptr) {
        hit->point_ = origin + dir * t;
        hit->normal_ = n;
        hit->distance_ = t;
        hit->collider_ = Ptr<Collider>(const_cast<Collider*>(c));
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
    struct Item {
        RaycastHit hit;
        uint32_t serial;
    };
    std::vector<Item> items;
    for (const Ptr<Collider>& p : colliders_) {
        Collider* c = p.get();
        if (!Queryable(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (RaycastOne(c, origin, direction, maxDistance, &h)) items.push_back({h, c->physicsSerial_});
    }
    std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
        return x.hit.distance() != y.hit.distance() ? x.hit.distance() < y.hit.distance()
                                                    : x.serial < y.serial;
    });
    std::vector<RaycastHit> out;
    out.reserve(items.size());
    for (auto& it : items) out.push_back(std::move(it.hit));
    return out;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) const {
    bool any = false;
    RaycastHit best;
    uint32_t bestSerial = 0;
    for (const Ptr<Collider>& p : colliders_) {
        Collider* c = p.get();
        if (!Queryable(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (!RaycastOne(c, origin, direction, any ? best.distance() : maxDistance, &h)) continue;
        if (!any || h.distance() < best.distance() ||
            (h.distance() == best.distance() && c->physicsSerial_ < bestSerial)) {
            best = std::move(h);
            bestSerial = c->physicsSerial_;
            any = true;
        }
    }
    if (any && hit != nullptr) *hit = std::move(best);
    return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    detail::WorldShape probe;
    probe.kind = detail::WorldShape::Kind::Sphere;
    probe.center = position;
    probe.a = probe.b = position;
    probe.radius = radius;
    for (const Ptr<Collider>& p : colliders_) {
        Collider* c = p.get();
        if (!Queryable(c, layerMask, triggers)) continue;
        const detail::WorldShape shape = c->ComputeWorldShape();
        if (shape.IsFinite() && detail::Overlap(probe, shape)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->physicsSerial_ < y->physicsSerial_; });
    return out;
}

void PhysicsWorld::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    if (!LayerOk(a) || !LayerOk(b)) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                        std::to_string(a) + ", " + std::to_string(b) + ").");
        return;
    }
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int32_t a, int32_t b) const {
    if (!LayerOk(a) || !LayerOk(b)) {
        Debug::LogError("GetIgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                        std::to_string(a) + ", " + std::to_string(b) + ").");
        return false;
    }
    return ((layerMasks_[a] >> b) & 1u) == 0;
}

int32_t PhysicsWorld::GetLayerCollisionMask(int32_t layer) const {
    if (!LayerOk(layer)) {
        Debug::LogError("GetLayerCollisionMask: layer numbers must be between 0 and 31 (got " +
                        std::to_string(layer) + ").");
        return 0;
    }
    return static_cast<int32_t>(layerMasks_[layer]);
}

}  // namespace engine
