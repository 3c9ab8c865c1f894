#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/BulletBalls.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Engine;
class Collider;
class GameObject;
class SphereCollider;
class Rigidbody;
class MonoBehaviour;

// The per-engine physics state: the colliders taking part, the bodies, the contacts of the last step and
// the settings. It joins the engine's fixed step when made.
//
// A step: bodies move; every collider taking part is placed in the world; the broad phase finds the
// boxes that overlap; the pairs that may meet (one a trigger, one with a body, their layers meeting, not
// the same body) are tested exactly; the contacts are compared with the last step's. Balls marked for the
// bullet pass (Collider::SetBulletPass) stay out of the broad phase: they are tested against a grid of the
// other colliders their layers meet, built once per step, and against one another where their layers
// meet; their pairs join the same list, so the rules and the order below hold for them unchanged. A source of
// bullet balls (BulletBallSource) may place its balls from its own records instead of their transforms. The
// reports then go out in this order: exits (ended contacts), enters (new), stays (kept), each list sorted by
// the two colliders' registration order, each contact first to the earlier collider's components.
//
// How contacts end (the engine's documented convention, which the game was written against):
// - A collider switched off while it touches (disabled, its object deactivated, or destroyed) ends its
//   contacts silently: neither side hears an exit, and no stay follows. All three leave the world through
//   one path (OnDisable, Unregister). Switched on again while still overlapping, it starts a new contact
//   with an enter, even when it was off only between two steps. Pools that switch objects off while they
//   touch their targets therefore run no exit-driven rule.
// - A contact that ends while both colliders stay switched on (they moved apart, the body stopped
//   detecting collisions, the trigger flag was cleared, or the layers stopped meeting) is reported as an
//   exit to both sides.
class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made on first use; throws when no engine runs.
    static PhysicsWorld& Get();
    // The running engine's world if it has one.
    static PhysicsWorld* Find();

    void Register(Collider* c);
    void Unregister(Collider* c);
    void AddBody(Rigidbody* rb);
    // Puts a body that was left out of the steps (idle) back in.
    void WakeBody(Rigidbody* rb);

    // The sources of bullet balls each step reads before it places the colliders (see BulletBallSource).
    // A source leaves before it dies.
    void AddBulletBallSource(BulletBallSource* source);
    void RemoveBulletBallSource(BulletBallSource* source);

    void Simulate(float dt);

    // Whether a world keeps the placement of a collider on the object (a ball of the bullet pass).
    static bool KeepsPlacementsOn(const GameObject* go);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int32_t layerMask, QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                         QueryTriggerInteraction triggers) const;
    static bool RaycastOne(const Collider* c, const Vector3& origin, const Vector3& direction,
                           float maxDistance, RaycastHit* hit);

    void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore);
    bool GetIgnoreLayerCollision(int32_t a, int32_t b) const;
    int32_t GetLayerCollisionMask(int32_t layer) const;

    Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);
    bool queriesHitTriggers = true;
    bool autoSimulation = true;

    // Observability for tests and the benchmark.
    size_t colliderCount() const { return colliders_.size(); }
    // Changes whenever a body is made or found destroyed (colliders keep their body lookup until then).
    uint32_t bodyEpoch() const { return bodyEpoch_; }
    size_t contactCount() const { return contacts_.size(); }
    const detail::BroadPhase& broadPhase() const { return broad_; }
    // How many balls the last step tested through the bullet pass, and how many of them a source placed.
    size_t bulletPassCount() const { return bullets_.size(); }
    size_t fedBallCount() const { return fedCount_; }
    // How many of those it placed from what it kept of them (without reading their colliders).
    size_t keptBallCount() const { return keptCount_; }

private:
    // Small, apart from the shapes: the merge of contacts reads these for thousands of pairs.
    struct Proxy {
        Collider* collider;
        uint32_t serial;
        uint32_t stay;      // the collider's stay in the world (Collider::physicsStay_)
        uint8_t callbacks;  // what the scripts hearing this collider listen for (TriggerCallback bits)
    };
    // What the broad phase checks before it even compares boxes: small and packed, apart from the shapes.
    struct Filter {
        const Rigidbody* body;
        bool trigger;
    };
    struct Found {
        uint64_t key;     // the two serials, lower one in the high half
        uint32_t ia, ib;  // proxies
    };
    struct Contact {
        uint64_t key;  // as in Found
        Ptr<Collider> a, b;
        uint32_t stayA, stayB;  // the colliders' stays in the world when the contact began
    };
    enum class Report : uint8_t { Enter, Stay, Exit };
    // A new or kept contact of this step: its place in contacts_ and its two proxies. Indices rather than
    // handles: copying two handles for each of thousands of contacts costs more than finding them.
    struct Event {
        uint32_t contact;
        uint32_t ia, ib;
    };

    // A ball of the bullet pass (Collider::bulletPass) for one step: its place, its box, its proxy.
    struct BulletProbe {
        Vector3 center;
        float radius;
        detail::Aabb box;
        uint32_t proxy;
        uint8_t group;
        bool trigger;
        const Rigidbody* body;
    };
    // A ball of the bullet pass as one layer's pass reads it: its box on the grid's two axes, its index.
    struct BallQuery {
        float u0, v0, u1, v1;
        uint32_t ball;
    };
    // What the step keeps of a ball of the bullet pass placed from a source's record, per place in
    // colliders_, so the next steps place it without reading the collider, its object or its body. It holds
    // while the collider stays in the world (a new stay starts with none), nothing kept anywhere changed
    // since (GameObject::placementEpoch) and no body was made or lost (bodyEpoch_). Only balls on the same
    // object as their body are kept: a change of parents above them then changes nothing kept.
    struct KeptBall {
        const SphereCollider* collider = nullptr;  // none: nothing kept
        const Rigidbody* body = nullptr;
        uint32_t epoch = 0, bodyEpoch = 0;
        uint32_t serial = 0, stay = 0;
        float radius = 0.0f;  // the collider's own
        uint8_t group = 0;
        uint8_t callbacks = 0;
        bool trigger = false;
    };
    // A collider of the general set in a cell of the bullet pass's grid.
    struct Target {
        float u0, v0, u1, v1;  // its box on the grid's two axes
        uint32_t general;      // index in the general arrays (shapes_, filters_, groups_, boxes_)
    };

    void IntegrateBodies(float dt);
    void BuildProxies();
    void FindContacts();
    // The balls of the bullet pass against a grid of the general colliders their layers meet, and against
    // one another where their layers meet too.
    void FindBulletContacts();
    // The balls of one layer against a grid of the general colliders that layer meets (axes au, av).
    void FindBulletContactsOf(uint8_t group, int au, int av, float largestBall,
                              std::span<const BallQuery> balls);
    void AddFound(uint32_t ia, uint32_t ib);
    // Places a ball of the bullet pass and gives it its proxy.
    void PlaceBall(SphereCollider& c, Rigidbody* body);
    // The sources' balls, each placed and marked for this step so the collider walk passes it by; a ball
    // that does not take part as the source describes it is left to the walk.
    void PlaceFedBalls();
    // Gives a placed ball its proxy (false: a transform that cannot be placed).
    bool AddBall(SphereCollider& c, Rigidbody* body, const Vector3& center, float radius);
    // The same from what was kept of the ball.
    bool AddKeptBall(const KeptBall& k, const Vector3& center, float scale);
    // Keeps what a fed ball just placed needs (the last proxy), where its body lets it be kept.
    void KeepBall(uint32_t slot, SphereCollider& c, Rigidbody* body);
    // Forgets what was kept of the collider (it leaves the world).
    void DropKept(Collider& c);
    void Deliver(Report kind, const Ptr<Collider>& self, const Ptr<Collider>& other);
    // Whether both colliders are still in the world in the stay the contact began in. A collider that was
    // switched off (disabled, its object deactivated or destroyed: all leave through Unregister) ends its
    // contacts without an exit, even when it was switched on again before the step.
    static bool SameStays(const Contact& c);
    // Checks (once a step) that the collider's kept receivers are current and collects them again when
    // not; answers what they listen for.
    uint8_t ReceiversOf(Collider* c, Rigidbody* body);
    void SortFound();
    bool TakesPart(const Collider* c, Rigidbody** body) const;  // body: the collider's, when taking part
    bool Queryable(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers) const;
    static bool LayerOk(int32_t layer);

    Engine* engine_ = nullptr;
    std::vector<Ptr<Collider>> colliders_;
    std::vector<uint32_t> slotFed_;  // per place in colliders_, the step a source last placed its ball in
    std::vector<KeptBall> kept_;     // per place in colliders_
    std::vector<Ptr<Rigidbody>> bodies_;  // the bodies that are not idle (and some that just became so)
    std::vector<Contact> contacts_;
    std::array<uint32_t, 32> layerMasks_;
    uint32_t nextSerial_ = 1;
    uint32_t bodyEpoch_ = 1;
    bool simulating_ = false;

    // Buffers kept between steps, so a step allocates nothing once the world has settled.
    std::vector<Proxy> proxies_;
    // The general set (every proxy but the bullet pass's balls), by its own index, and the proxy of each.
    std::vector<uint32_t> generalProxy_;
    std::vector<detail::WorldShape> shapes_;
    std::vector<Filter> filters_;
    std::vector<uint8_t> groups_;  // layers
    std::vector<detail::Aabb> boxes_;
    std::vector<Found> found_, foundScratch_;
    std::vector<uint32_t> radixCount_;
    std::vector<Contact> nextContacts_;
    std::vector<Contact> exits_;  // ended contacts, moved out of the last step's list
    std::vector<Event> enters_, stays_;
    uint32_t step_ = 0;  // count of steps, so kept receivers are checked once a step
    detail::BroadPhase broad_;

    // The bullet pass's buffers, kept between steps.
    std::vector<BulletProbe> bullets_;
    std::vector<BallQuery> ballQueries_;  // the balls' boxes on the grid's axes, layer by layer
    std::vector<BulletBallSource*> ballSources_;
    std::vector<BulletBall> fedBalls_;
    size_t fedCount_ = 0;
    size_t keptCount_ = 0;
    std::vector<Target> targets_;        // the grid's entries, cell by cell
    std::vector<uint32_t> targetStart_;  // per cell, the first entry (one past the last cell at the end)
    std::vector<uint32_t> targetCursor_;
    std::vector<uint32_t> candidates_;
    std::vector<uint32_t> wideTargets_;  // general indices of colliders too large for the grid
    std::vector<float> bulletScratch_;
    std::vector<detail::Aabb> bulletBoxes_;
    std::vector<uint8_t> bulletGroups_;
    detail::BroadPhase bulletBroad_;
};

}  // namespace engine
