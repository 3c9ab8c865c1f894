#pragma once

// A player fighter hosted by the battle core's test doubles: a unit pool holding drone, armour, satellite
// and shield templates made in code, and a fighter of one main part with emitting systems at every part.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/BattleTestSupport.h"
#include "../core/BulletTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EmittingSystem.h"
#include "config/BattleConfig.h"
#include "config/FighterConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace actors_test {

using namespace battle_test;

// A battle manager whose battling test and pools the test sets.
class HostManager : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    bool IsBattlingState() const override { return battling; }
    BulletPool* bulletPool() const override { return bullets; }
    bool battling = true;
    BulletPool* bullets = nullptr;
};

// A pet controller that records what it hears.
class RecordingPet : public IPetController {
public:
    void Init(PlayerAircraft* o, const PetData*, const void*) override {
        owner = o;
        lines.push_back("init");
    }
    void Ready() override { lines.push_back("ready"); }
    void AddBattleAttr(const BattleAttr* a, int32_t s) override { battle.Add(a, s); }
    void ClearBattleAttrsBySource(int32_t s) override { battle.ClearAttrsBySource(s); }
    void AddEmitAttr(const EmitAttr* a, int32_t s) override { emit.Add(a, s); }
    void ClearEmitAttrsBySource(int32_t s) override { emit.ClearAttrsBySource(s); }
    void AddSpecialAttr(const SpecialAttr* a, int32_t s) override { special.Add(a, s); }
    void ClearSpecialAttrsBySource(int32_t s) override { special.ClearAttrsBySource(s); }
    void Update(float) override { ++updates; }
    void SetShooting(bool v) override { lines.push_back(v ? "shoot on" : "shoot off"); }
    void SetState(int32_t s) override { lines.push_back("state " + std::to_string(s)); }
    void RenewPets() override { lines.push_back("renew"); }
    void ForceDestroy() override {
        lines.push_back("force destroy");
        destroying = true;
    }
    void Clear() override {
        lines.push_back("clear");
        if (clears != nullptr) ++*clears;
    }
    bool isDestroying() const override { return destroying; }
    int32_t uniqueId() const override { return id; }
    bool HasPets() const override { return hasPets; }
    void OnOwnerHpMAXChanged() override { lines.push_back("hpmax"); }
    void OnOwnerUnitAttrsChanged() override { lines.push_back("attrs"); }
    void OnOwnerEmittingPresetChanged(EmittingPartType p) override {
        lines.push_back("preset " + std::to_string(static_cast<int>(p)));
    }
    void OnOwnerESAttrsChanged(EmittingPartType p) override {
        lines.push_back("es " + std::to_string(static_cast<int>(p)));
    }
    void OnOwnerSpecialAttrChanged() override { lines.push_back("special"); }
    void SetSubBattleUnitActive(bool a) override { lines.push_back(a ? "active" : "inactive"); }

    PlayerAircraft* owner = nullptr;
    std::vector<std::string> lines;
    BattleAttrCollector battle;
    EmitAttrCollector emit;
    SpecialAttrCollector special;
    int updates = 0;
    bool destroying = false;
    bool hasPets = true;
    int32_t id = 7;
    int* clears = nullptr;  // outlives the controller, which its owner frees on clearing
};

// One part with `guns` emitting systems (none for an empty slot count) under a new root.
inline BattleEntity* PartWithGuns(engine::GameObject* root, int guns) {
    engine::GameObject* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    std::vector<engine::Ptr<engine::MonoBehaviour>> slots;
    for (int i = 0; i < guns; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Gun" + std::to_string(i));
        g->transform()->SetParent(part->transform(), false);
        slots.emplace_back(g->AddComponent<EmittingSystem>());
    }
    auto* entity = part->AddComponent<BattleEntity>();
    entity->m_EmittingSysList = slots;
    return entity;
}

template <class U>
U* Template(const std::string& name, int guns) {
    engine::GameObject* root = engine::GameObject::Create(name);
    PartWithGuns(root, guns);
    U* unit = root->AddComponent<U>();
    GiveOneStep(unit);
    root->SetActive(false);
    return unit;
}

class FighterTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        RegisterBattleActorTypes();
        engine::GameObject* go = engine::GameObject::Create("Unit pool");
        units = go->AddComponent<BattleUnitPool>();
        MulticoreMono<BattleUnitPool>::Register(kBattleId, units);
        host.units = units;
        host.effects = effectPool;
        host.bullets = bulletPool;
        units->RegisterPrefab(Template<UAV>("drone", 1)->gameObject());
        units->RegisterPrefab(Template<ArmorSatellite>("armor", 1)->gameObject());
        units->RegisterPrefab(Template<Satellite>(PlayerAircraft::SATELLITE_RES_NAME, 0)->gameObject());
        units->RegisterPrefab(Template<Shield>(PlayerAircraft::SHIELD_RES_NAME, 0)->gameObject());
        units->RegisterPrefab(Template<BattleUnit>("phantom", 0)->gameObject());
        fighter = MakeFighter();
    }

    // `extra`, when given, becomes a child of the fighter before its unit is made (so that the unit finds
    // it, as it finds the parts of a template).
    // `F`: the fighter class (a variant of the player fighter).
    template <class F = PlayerAircraft>
    F* MakeFighter(engine::GameObject* extra = nullptr) {
        engine::GameObject* root = engine::GameObject::Create("Fighter");
        main = PartWithGuns(root, 13);
        if (extra != nullptr) extra->transform()->SetParent(root->transform(), false);
        auto* f = root->AddComponent<F>();
        GiveOneStep(f);
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        f->modelRoot = model;
        for (const char* n : {"UAV_Left", "UAV_Right", "Armor", "Ext", "Aircraft"}) {
            engine::GameObject* a = engine::GameObject::Create(n);
            a->transform()->SetParent(root->transform(), false);
            anchors.push_back(a->transform());
        }
        anchors[0]->SetLocalPosition({-1.0f, 0.0f, -0.5f});
        anchors[1]->SetLocalPosition({1.0f, 0.0f, -0.5f});
        f->UAV_Left = anchors[0];
        f->UAV_Right = anchors[1];
        f->armorRoot = anchors[2];
        f->extensionRoot = anchors[3];
        f->aircraftRoot = anchors[4];
        f->SetPoolCoreId(kBattleId);
        f->Ready();
        f->Init(&proxy, &host, &objects, &effects);
        f->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(0, 0, false));
        host.fighter = f;
        return f;
    }
    // A fighter of the content taken from the battle's pool by its template name, set up as the stage sets
    // up its player fighter; none when the template is missing or not a fighter of kind F.
    template <class F = PlayerAircraft>
    F* PooledFighter(const std::string& name) {
        units->RegisterPrefab(name);
        auto* f = dynamic_cast<F*>(units->GetByName(name));
        if (f == nullptr) return nullptr;
        f->Ready();
        f->Init(&proxy, &host, &objects, &effects);
        f->InitProperties(BattleObjectId(1, 2, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(0, 0, false));
        host.fighter = f;
        return f;
    }
    // An assist configuration of the content's table, as the battle configuration reads it.
    template <class T>
    static std::shared_ptr<const T> ContentAssistConfig(int32_t id) {
        const std::string folder = SourceDir() + "/content/Config_QUILLON/";
        BattleConfig config;
        config.SkillConfFromJson(
            ReadFile(folder + "battle_skill_def.json"), ReadFile(folder + "battle_skill_pool.json"),
            ReadFile(folder + "battle_skill_cost.json"), ReadFile(folder + "assist_skill_config.json"));
        return config.GetAssistSkillConfig<T>(id);
    }
    // A sub-unit of the fighter takes the fighter's new unit attributes (with its HP refilled) and its new
    // special attributes once the fighter tells its sub-units.
    void ExpectOwnerChangesReach(BattleUnit& sub) {
        const int64_t before = sub.curEntity()->hpMAX;
        ownerMore.hpMAX = 500;
        BattleExtensions::AddBattleAttr(*fighter, &ownerMore, 4);
        fighter->NotifySubUnitAttrsChanged();
        EXPECT_GT(sub.curEntity()->hpMAX, before);
        EXPECT_EQ(sub.curEntity()->hp, sub.curEntity()->hpMAX);
        ownerSpecial.usPowerRecoverP = 0.5f;
        BattleExtensions::AddSpecialAttr(*fighter, &ownerSpecial, 4);
        fighter->NotifySubUnitSpecialAttrChanged();
        EXPECT_FLOAT_EQ(BattleExtensions::GetSpecialAttr(sub).usPowerRecoverP,
                        BattleExtensions::GetSpecialAttr(*fighter).usPowerRecoverP);
    }
    // The content's fighter table with its extra skills.
    static std::shared_ptr<const Veltrane::Data::FighterConfig> ContentFighters() {
        const std::string folder = SourceDir() + "/content/Config_QUILLON/";
        auto fighters = std::make_shared<Veltrane::Data::FighterConfig>();
        fighters->FromJson(
            ReadFile(folder + "fighter_def.json"), ReadFile(folder + "fighter_extra_attr.json"),
            ReadFile(folder + "fighter_extra_skill.json"), ReadFile(folder + "fighter_rarity_def.json"));
        return fighters;
    }
    EmittingSystem* Gun(int index) const {
        return dynamic_cast<EmittingSystem*>(main->GetEmittingSys(index));
    }

    HostManager host{kBattleId};
    BattleUnitPool* units = nullptr;
    PlayerAircraft* fighter = nullptr;
    BattleEntity* main = nullptr;
    std::vector<engine::Transform*> anchors;
    // Kept by reference by the fighter's collectors.
    BattleAttr ownerMore;
    SpecialAttr ownerSpecial;
};

}  // namespace actors_test
