#pragma once

// A parkour course for the runner's tests: a host that answers the next jump end point, the map speed and
// the sprint; a recording flying-attitude manager that puts the runner and the tile root back after a fall;
// tagged ground colliders on the course layer; and a runner of one part with an animator that knows the
// runner's triggers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/BattleTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/BattleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/text/Format.h"

namespace parkour_test {

using namespace battle_test;

// The battle as the runner sees it during a parkour course.
class ParkourHost : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    bool IsParkourState() const override { return true; }
    bool IsFlyingState() const override { return false; }
    bool IsGuideStage() const override { return guide; }
    float GetBackgroundMoveSpeed() const override { return speed; }
    // The first listed end point beyond the depth (the list is sorted by z, as a tile's is).
    engine::Transform* GetNextEndPoint(float posZ) const override {
        for (engine::Transform* t : endPoints)
            if (t != nullptr && t->position().z > posZ) return t;
        return nullptr;
    }
    void StartSprint(std::function<void()> callback) override {
        ++sprints;
        sprintEnd = std::move(callback);
    }
    bool HasEnemiesAhead(float xRange, float zRange) const override {
        askedRange = {xRange, 0.0f, zRange};
        return enemiesAhead;
    }
    // The map's sprint ends.
    void EndSprint() {
        auto done = std::move(sprintEnd);
        sprintEnd = nullptr;
        if (done) done();
    }

    std::vector<engine::Transform*> endPoints;
    float speed = 10.0f;
    bool guide = false;
    bool enemiesAhead = false;
    int sprints = 0;
    std::function<void()> sprintEnd;
    mutable engine::Vector3 askedRange;
};

// Records what the runner tells the flying-attitude manager and, like the real one, moves the runner onto
// its rebirth point and the map's tile root so that the point lies under it.
class RecordingAttitude : public IActorAttitudeManager {
public:
    void OnActorStateChanged(ActorObject::ActorState state) override {
        lines.push_back("actor " + std::to_string(static_cast<int>(state)));
        if (state == ActorObject::ActorState::Normal) mapRun = true;
        if (state == ActorObject::ActorState::Fall) mapRun = false;
        if (state == ActorObject::ActorState::Rebirth && onRebirthState) onRebirthState();
    }
    void OnRunningStateChanged(ActorObject::RunningState state) override {
        lines.push_back("running " + std::to_string(static_cast<int>(state)));
        if (state == ActorObject::RunningState::Running || state == ActorObject::RunningState::Downslope)
            onDownSlope = state == ActorObject::RunningState::Downslope;
    }
    void SetRebirthPosition() override {
        ++rebirths;
        lines.push_back("rebirth position");
        if (actor == nullptr || !actor->rebirthTrans) return;
        const engine::Vector3 p = actor->rebirthTrans->position();
        rebirthPoint = p;
        const engine::Vector3 own = actor->transform()->position();
        actor->transform()->SetPosition({p.x, p.y + 0.08f, own.z});
        if (tileRoot != nullptr) {
            engine::Vector3 root = tileRoot->position();
            root.z += own.z - p.z;
            tileRoot->SetPosition(root);
        }
    }
    void UpdateGuideAircraftGo(float) override { lines.push_back("guide go"); }
    void RefreshGuideAircraftOnPlatformPos() override { ++guideRefreshes; }
    void CancelSpeedUpState() override { lines.push_back("cancel sprint"); }

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }

    ActorObject* actor = nullptr;
    engine::Transform* tileRoot = nullptr;
    // What the map does when the runner is reborn (it rewinds the parkour tile's animations).
    std::function<void()> onRebirthState;
    std::vector<std::string> lines;
    bool mapRun = false;
    bool onDownSlope = false;
    int rebirths = 0;
    int guideRefreshes = 0;
    engine::Vector3 rebirthPoint;
};

inline std::string Line(ActorObject::ActorState s) { return "actor " + std::to_string(static_cast<int>(s)); }
inline std::string Line(ActorObject::RunningState s) {
    return "running " + std::to_string(static_cast<int>(s));
}

// A flat piece of course ground on the course layer, its top at the object's height, from z0 to z1 along
// the object's z, under `parent` (none: the scene root).
inline engine::GameObject* Ground(const std::string& name, const std::string& tag, float z0, float z1,
                                  float y = 0.0f, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0.0f, y, z0});
    go->SetLayer(ActorObject::kGroundLayer);
    if (!tag.empty()) go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter({0.0f, -0.5f, (z1 - z0) / 2.0f});
    box->SetSize({6.0f, 1.0f, z1 - z0});
    return go;
}

// A runner of one main part at the origin: feet at y 0, the ground ray from 1 above them, 1.5 long.
class ParkourTest : public ContentTest {
protected:
    static constexpr int32_t kBattleId = 57;

    void SetUp() override {
        ContentTest::SetUp();
        RegisterBattleActorTypes();
        actor = MakeRunner();
        attitude.actor = actor;
    }

    ActorObject* MakeRunner() {
        engine::GameObject* root = engine::GameObject::Create("Runner");
        engine::GameObject* part = engine::GameObject::Create("Body");
        part->transform()->SetParent(root->transform(), false);
        main = part->AddComponent<BattleEntity>();
        main->m_PropertyId = 1;
        auto* a = root->AddComponent<ActorObject>();
        GiveOneStep(a);
        for (const char* n : {"Model", "Ray", "LookAt"}) {
            engine::GameObject* c = engine::GameObject::Create(n);
            c->transform()->SetParent(root->transform(), false);
        }
        a->modelRoot = root->transform()->Find("Model");
        a->rayTrans = root->transform()->Find("Ray");
        a->rayTrans->SetLocalPosition({0.0f, 1.0f, 0.0f});
        a->cameraLookAtTrans = root->transform()->Find("LookAt");
        a->cameraLookAtTrans->SetLocalPosition({2.0f, 3.0f, 4.0f});
        a->rayDistance = 1.5f;
        a->gravity = {0.0f, -10.0f, 0.0f};
        a->poseRotMin = -15.0f;
        a->poseRotMax = 15.0f;
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("Runner");
        for (const char* t : {"actor_idle", "actor_run", "actor_roll", "actor_sprint", "actor_jump",
                              "actor_jump_down", "actor_attack", "actor_fall"})
            controller->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
        controller->AddState("Idle", 1.0f, true);
        animator = root->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        a->actorAnimator = animator;
        a->SetPoolCoreId(kBattleId);
        a->Ready();
        a->Init(&model, &host, &objects, &effects);
        a->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(0, 0, false));
        a->flyingAttitudeMgr = &attitude;
        host.actorUnit = a;
        return a;
    }

    // Whether the runner's animator holds the trigger (set and not yet consumed or reset).
    bool Triggered(const char* name) const { return animator->GetBool(name); }
    void ClearTriggers() {
        for (const char* t : {"actor_idle", "actor_run", "actor_roll", "actor_sprint", "actor_jump",
                              "actor_jump_down", "actor_attack", "actor_fall"})
            animator->ResetTrigger(t);
    }

    // Frames of the unit manager's step for the runner (its routines run with the engine's frames).
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            actor->UpdateState(dt);
            Step(1, dt);
        }
    }

    struct Host : ParkourHost {
        using ParkourHost::ParkourHost;
        ActorObject* actor() const override { return actorUnit; }
        ActorObject* actorUnit = nullptr;
    };

    Host host{kBattleId};
    FakeObjManagerProxy objects;
    FakeEffectPlayer effects{kBattleId, &objects};
    FakeModelProxy model;
    RecordingAttitude attitude;
    ActorObject* actor = nullptr;
    BattleEntity* main = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace parkour_test
