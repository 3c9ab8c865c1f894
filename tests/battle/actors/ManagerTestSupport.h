#pragma once

// The battle's real managers on the fighter fixture: a unit, an effect and a bullet manager with their land
// roots, the object-manager proxy and the effect player registered under the battle id, a stage double
// whose state the test sets, a recording unit-event handler and units that log their steps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FighterTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ObjManagerProxy.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/CameraShake.h"

namespace actors_test {

// A stage whose state and parkour flag the test sets; it records the units its list is told to forget.
class StageHost : public HostManager {
public:
    using HostManager::HostManager;
    void RemoveUnit(BattleUnit* unit) override { forgotten.push_back(unit); }
    StageState GetCurrState() const override { return state; }
    bool IsParkourState() const override { return parkour; }
    StageState state = StageState::Normal;
    bool parkour = false;
    std::vector<BattleUnit*> forgotten;
};

// Every unit event it hears, as "event unit-name" lines.
class RecordingUnitEvents : public IBattleUnitEventHandler {
public:
    void OnBattleEntityHPChanged(BattleUnit* u, BattleEntity*, DamageInfo) override { Log("hp", u); }
    void OnBattleEntityDamageDodged(BattleUnit* u, BattleEntity*, bool) override { Log("dodged", u); }
    void OnBattleUnitRevival(BattleUnit* u) override { Log("revival", u); }
    void OnBattleUnitBeginToDied(BattleUnit* u) override { Log("dying", u); }
    void OnBattleEntityDestroy(BattleEntity*) override { lines.push_back("destroyed"); }
    void OnItemCollided(BattleItem*) override { lines.push_back("item"); }
    void OnFuryTimeChanged(BattleUnit* u, float) override { Log("fury", u); }
    std::vector<std::string> lines;

private:
    void Log(const char* what, BattleUnit* u) {
        lines.push_back(std::string(what) + " " + u->gameObject()->name());
    }
};

// A unit whose step only logs its name and runs the test's hook; it may pose as a ground unit.
class TracedUnit : public BattleUnit {
    ENGINE_COMPONENT(TracedUnit)
public:
    void UpdateState(float) override {
        if (trace != nullptr) trace->push_back(gameObject()->name());
        if (onStep) onStep();
    }
    bool isLandUnit() const override { return land; }
    bool land = false;
    std::vector<std::string>* trace = nullptr;
    std::function<void()> onStep;
};

// A manager on its own object, with a land root below it when it has one, unpaused.
template <class M>
M* MakeManager(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    M* m = go->template AddComponent<M>();
    if constexpr (requires { m->landRoot; }) {
        engine::GameObject* root = engine::GameObject::Create(name + "/LandRoot");
        root->transform()->SetParent(go->transform(), false);
        m->landRoot = root->transform();
    }
    m->SetPause(false);
    return m;
}

class ManagerTest : public FighterTest {
protected:
    static constexpr int32_t kPlayerLayer = 8;

    void SetUp() override {
        FighterTest::SetUp();
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kPartLayer, "Enemy");
        fighter->m_IsPlayer = true;
        stage.units = units;
        stage.effects = effectPool;
        stage.bullets = bulletPool;
        stage.fighter = fighter;

        unitMgr = Manager<BattleUnitManager>("UnitManager");
        effectMgr = Manager<EffectManager>("EffectManager");
        bulletMgr = Manager<BulletManager>("BulletManager");
        unitMgr->Init(&events, &stage);
        unitMgr->unitCamera = camera;
        effectMgr->Init(&stage);
        bulletMgr->Init(&stage);

        engine::GameObject* shakeGo = engine::GameObject::Create("Shaker");
        shake = shakeGo->AddComponent<CameraShake>();
        objProxy = std::make_shared<ObjManagerProxy>();
        ObjManagerProxy::Register(kBattleId, objProxy);
        effectPlayer = std::make_shared<EffectPlayer>();
        EffectPlayer::Register(kBattleId, effectPlayer);
        objProxy->Init(unitMgr, bulletMgr, effectMgr, camera);
        effectPlayer->Init(&stage, shake);
    }
    void TearDown() override {
        ObjManagerProxy::Register(kBattleId, nullptr);
        EffectPlayer::Register(kBattleId, nullptr);
        engine::LayerMask::ResetLayerNames();
        FighterTest::TearDown();
    }

    template <class M>
    M* Manager(const std::string& name) {
        return MakeManager<M>(name);
    }

    // A unit of one running, hittable part of 100 HP at the given place, set up as the stage does: on the
    // enemy layer, or on the player's for a player-side unit.
    template <class U = TracedUnit>
    U* MakeUnit(const std::string& name, const engine::Vector3& at, bool playerSide = false) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform()->SetPosition(at);
        engine::GameObject* part = engine::GameObject::Create(name + "/Part");
        part->transform()->SetParent(root->transform(), false);
        auto* box = part->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* entity = part->AddComponent<BattleEntity>();
        U* unit = root->AddComponent<U>();
        if constexpr (std::is_same_v<U, TracedUnit>) unit->trace = &trace;
        unit->m_IsPlayer = playerSide;
        unit->m_BulletLayer = kBulletLayer;
        GiveOneStep(unit);
        unit->SetPoolCoreId(kBattleId);
        unit->Init(&proxy, &stage, objProxy.get(), effectPlayer.get());
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 0, false));
        entity->isRun = true;
        entity->hp = 100;
        unit->OnRetrieve();  // as handed out by the pool
        return unit;
    }
    static BattleEntity* PartOf(BattleUnit* unit) { return unit->curEntity(); }
    // An inactive effect template of a fixed life, with the close effect it leaves when one is given.
    static engine::GameObject* EffectTemplate(const std::string& name, float duration,
                                              engine::GameObject* close = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* effect = go->AddComponent<BattleEffect>();
        effect->m_Duration = duration;
        effect->m_CloseEffectPrefab = close;
        go->SetActive(false);
        return go;
    }
    std::vector<BattleEffect*> ActiveEffects(engine::GameObject* prefab) const {
        return effectPool->GetActiveObjectList(prefab);
    }
    std::vector<std::string> Names(const std::vector<BattleUnit*>& list) const {
        std::vector<std::string> out;
        for (BattleUnit* u : list) out.push_back(u->gameObject()->name());
        return out;
    }

    StageHost stage{kBattleId};
    RecordingUnitEvents events;
    BattleUnitManager* unitMgr = nullptr;
    EffectManager* effectMgr = nullptr;
    BulletManager* bulletMgr = nullptr;
    CameraShake* shake = nullptr;
    std::shared_ptr<ObjManagerProxy> objProxy;
    std::shared_ptr<EffectPlayer> effectPlayer;
    std::vector<std::string> trace;
};

}  // namespace actors_test
