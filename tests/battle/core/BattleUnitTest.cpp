#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

struct Heard {
    std::vector<std::string> lines;
    void HP(BattleUnit*, BattleEntity*, DamageInfo d) { lines.push_back("hp " + std::to_string(d.value)); }
    void Dodged(BattleUnit*, BattleEntity*, bool isPlayer) {
        lines.push_back(isPlayer ? "dodged player" : "dodged");
    }
    void Shield(BattleUnit*, BattleEntity*, int64_t rest) {
        lines.push_back("shield " + std::to_string(rest));
    }
    void Destroyed(BattleEntity*) { lines.push_back("destroyed"); }
};

class BattleUnitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Unit");
        for (const char* name : {"A", "B"}) {
            engine::GameObject* part = engine::GameObject::Create(name);
            part->transform()->SetParent(root->transform(), false);
            part->AddComponent<BattleEntity>();
        }
        unit = root->AddComponent<BattleUnit>();
    }
    BattleUnit* unit = nullptr;
};

TEST_F(BattleUnitTest, ThePartsNotificationsRaiseTheUnitsEvents) {
    Heard heard;
    unit->onHPChanged.AddListener<&Heard::HP>(&heard);
    unit->onDamageDodged.AddListener<&Heard::Dodged>(&heard);
    unit->onShieldChanged.AddListener<&Heard::Shield>(&heard);
    unit->onEntityDestroy.AddListener<&Heard::Destroyed>(&heard);
    BattleEntity* a = unit->GetEntity(0);
    unit->NotifyHPChanged(a, DamageInfo(25, false, DamageSource::Bullet, true, 1));
    unit->NotifyDamageDodged(a);
    unit->m_IsPlayer = true;
    unit->NotifyDamageDodged(a);
    unit->NotifyShieldChanged(a, 50);
    unit->NotifyEntityDestroyed(a);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"hp 25", "dodged", "dodged player", "shield 50", "destroyed"}));
    EXPECT_FALSE(unit->PrepareDamage(a, 10, false, false));
}

TEST_F(BattleUnitTest, PartsRunOnlyWhileTheUnitIsNormal) {
    ASSERT_EQ(unit->entities().size(), 2u);
    EXPECT_EQ(unit->GetEntity(2), nullptr);
    unit->Ready();
    EXPECT_EQ(unit->state(), BattleUnit::State::Ready);
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_TRUE(unit->GetEntity(0)->isRun);
    unit->GetEntity(1)->isDestroyed = true;
    unit->SetState(BattleUnit::State::Stepping);
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_TRUE(unit->GetEntity(0)->isRun);
    EXPECT_FALSE(unit->GetEntity(1)->isRun);  // a destroyed part stays stopped
    unit->Clear();
    EXPECT_EQ(unit->state(), BattleUnit::State::None);
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
    EXPECT_EQ(unit->battleManager(), nullptr);
    // Without a camera the battle plane leaves points where they are.
    EXPECT_EQ(unit->CalcPosInBattlePlane(engine::Vector3(1, 2, 3)), engine::Vector3(1, 2, 3));
}

}  // namespace
