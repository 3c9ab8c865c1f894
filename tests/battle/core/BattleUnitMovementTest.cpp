/*
 * Drives a BattleUnit tick by tick through UpdateState and checks where it moves, how it turns,
 * what it remembers within a tick, whom it looks for and how its hit flash runs. The fixture
 * builds a unit with one part, stands a player craft at z = -6 and hands the unit fakes that count
 * or record its questions. Part, renderer and player exist before Init, InitProperties follows,
 * and the state is set to Normal last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

// A facade with a player craft to move to and a target search that records what it was asked.
class PlayerObjects : public FakeObjManagerProxy {
public:
    engine::Transform* CurPlayerTransform() const override { return player; }
    IBattleEntity* GetClosestTarget(int32_t targetLayer, const engine::Vector3&, float,
                                    const std::vector<IBattleEntity*>*) override {
        askedLayers.push_back(targetLayer);
        return nullptr;
    }
    engine::Transform* player = nullptr;
    std::vector<int32_t> askedLayers;
};

// Answers yes for any position and counts the questions, so a test can tell a remembered answer
// from a fresh one.
class CountingManager : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    bool IsInBattleFrustum(const engine::Vector3&) const override {
        ++asked;
        return true;
    }
    mutable int asked = 0;
};

class BattleUnitMovementTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        unit = UnitWithOnePart();
        entity = unit->m_UnitSteps[0].m_Entities[0]->gameObject()->GetComponent<BattleEntity>();
        renderer = entity->gameObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>());
        objects.player = engine::GameObject::Create("Player")->transform();
        objects.player->SetPosition({0.0f, 0.0f, -6.0f});
        unit->Init(&proxy, &manager, &objects, nullptr);
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 1, false));
        unit->SetState(BattleUnit::State::Normal);
    }
    // Runs straight from the origin towards negative z, so after a distance d the unit stands at z
    // = -d.
    std::shared_ptr<const engine::VertexPath> Line(float length) {
        return std::make_shared<const engine::VertexPath>(
            std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, -length}}, false, engine::PathSpace::xz);
    }

    LevelRowProxy proxy;
    CountingManager manager{2};
    PlayerObjects objects;
    BattleUnit* unit = nullptr;
    BattleEntity* entity = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

// The height of 5 is dropped, which leaves a way of sqrt(9 + 49), about 7.62 units. At 0.1 units a
// tick that takes 77 ticks, and the last one lands on the target exactly instead of overshooting.
TEST_F(BattleUnitMovementTest, APointMoveGoesToTheGroundBelowItsTargetAndStopsThere) {
    unit->m_MoveSpeed = 6.0f;
    unit->ToMove(engine::Vector3(3, 5, 7));
    EXPECT_EQ(unit->moveTarget(), engine::Vector3(3, 0, 7));
    int ticks = 0;
    // The cap of 600 ticks turns a move that never ends into a failure instead of a hang.
    while (unit->IsMoving() && ticks < 600) {
        unit->UpdateState(kFrame);
        ++ticks;
    }
    EXPECT_EQ(unit->transform()->localPosition(), engine::Vector3(3, 0, 7));
    EXPECT_NEAR(ticks, 76, 1);  // sqrt(58) at 6 a second
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 6.0f);
    unit->SetMoveSpeedMultiple(0.5f);
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 3.0f);
}

TEST_F(BattleUnitMovementTest, APathMoveWithTheStopRuleEndsOnTheTickThatReachesTheEnd) {
    unit->m_MoveSpeed = 60.0f;  // one unit a tick
    unit->ToMove(Line(10.0f));
    for (int i = 0; i < 9; ++i) unit->UpdateState(kFrame);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_NEAR(unit->transform()->position().z, -9.0f, 1e-3f);
    unit->UpdateState(kFrame);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_NEAR(unit->transform()->position().z, -10.0f, 1e-3f);

    // A walk under the loop rule never ends by itself and keeps its distance unless the rule changes.
    unit->ToMove(Line(10.0f), engine::EndOfPathInstruction::Loop, true);
    // Fifteen units on a path of ten wrap round to five, hence z = -5, while the distance itself
    // stays at 15.
    for (int i = 0; i < 15; ++i) unit->UpdateState(kFrame);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_NEAR(unit->transform()->position().z, -5.0f, 1e-3f);
    unit->ToMove(Line(10.0f), engine::EndOfPathInstruction::Loop, false);
    EXPECT_NEAR(unit->distanceTravelled(), 15.0f, 1e-3f);
    // False asks to keep the distance, but going from Loop to Reverse still starts it at zero.
    unit->ToMove(Line(10.0f), engine::EndOfPathInstruction::Reverse, false);
    EXPECT_FLOAT_EQ(unit->distanceTravelled(), 0.0f);
}

// The argument is the depth to stop at, well short of the player at -6. From z = 4 down to -1 is
// ten ticks; the last step may pass the mark a little, hence the lower bound of -1.6.
TEST_F(BattleUnitMovementTest, AMoveTowardsThePlayerEndsAtItsDepth) {
    unit->transform()->SetPosition({0.0f, 0.0f, 4.0f});
    unit->m_MoveSpeed = 30.0f;
    unit->ToMove(-1.0f);
    EXPECT_TRUE(unit->isMoveToPlayer());
    int ticks = 0;
    while (unit->IsMoving() && ticks < 600) {
        unit->UpdateState(kFrame);
        ++ticks;
    }
    EXPECT_LE(unit->transform()->localPosition().z, -1.0f);
    EXPECT_GT(unit->transform()->localPosition().z, -1.6f);
    EXPECT_EQ(ticks, 10);  // five units at half a unit a tick
}

TEST_F(BattleUnitMovementTest, WhileAPartPreparesFireTheUnitNeitherMovesNorTurns) {
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, nullptr));
    unit->ToMove(engine::Vector3(0, 0, 5));
    entity->isFirePreparing = true;
    const engine::Quaternion turned = unit->transform()->rotation();
    for (int i = 0; i < 10; ++i) {
        unit->UpdateState(kFrame);
        unit->LookAtPlayer(kFrame);
    }
    EXPECT_EQ(unit->transform()->position(), engine::Vector3::zero());
    EXPECT_EQ(unit->transform()->rotation(), turned);
    // No new order is given: the move to z = 5 was only held back and goes on once the flag drops.
    entity->isFirePreparing = false;
    unit->UpdateState(kFrame);
    EXPECT_GT(unit->transform()->position().z, 0.0f);
    // From x = 4 the player lies more than 36 degrees off the heading, so one second of turning is
    // limited by the speed and ends before the unit faces it.
    unit->transform()->SetPosition({4.0f, 0.0f, 0.0f});
    unit->LookAtPlayer2(1.0f);  // 36 degrees a second at rotation speed 1
    EXPECT_NEAR(engine::Quaternion::Angle(turned, unit->transform()->rotation()), 36.0f, 0.1f);
}

TEST_F(BattleUnitMovementTest, ThePlanePositionAndFrustumAnswerAreComputedOncePerTick) {
    unit->transform()->SetPosition({1.0f, 0.0f, 2.0f});
    EXPECT_EQ(unit->positionInBattlePlane(), engine::Vector3(1, 0, 2));
    EXPECT_TRUE(unit->IsInBattleFrustum());
    const int asked = manager.asked;
    // Moving the transform alone does not refresh the remembered values; it takes the UpdateState
    // further down.
    unit->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(unit->positionInBattlePlane(), engine::Vector3(1, 0, 2));  // stale until the tick ends
    EXPECT_TRUE(unit->IsInBattleFrustum());
    EXPECT_EQ(manager.asked, asked);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->positionInBattlePlane(), engine::Vector3(5, 0, 5));
    EXPECT_EQ(unit->localPositionWithBattlePlane(), engine::Vector3::zero());
}

// Layers are asked for by index, 8 and not the bit 1 << 8. An enemy unit seeks 8 and, refracted,
// 9; a player unit the reverse.
TEST_F(BattleUnitMovementTest, TheClosestTargetIsSoughtOnTheOtherSideOrOnItsOwnWhenRefracted) {
    engine::LayerMask::SetLayerName(8, "Player");
    engine::LayerMask::SetLayerName(9, "Enemy");
    unit->GetClosestTarget({}, 5.0f, nullptr, false);
    unit->GetClosestTarget({}, 5.0f, nullptr, true);
    unit->m_IsPlayer = true;
    unit->GetClosestTarget({}, 5.0f, nullptr, false);
    unit->GetClosestTarget({}, 5.0f, nullptr, true);
    // The names are set through static calls and would outlive this test, so they are reset here.
    engine::LayerMask::ResetLayerNames();
    EXPECT_EQ(objects.askedLayers, (std::vector<int32_t>{8, 9, 9, 8}));
}

TEST_F(BattleUnitMovementTest, AHitFlashRunsItsCourseRestartsPastHalfAndGivesTheMaterialBack) {
    BeAttackedEffect flash;
    flash.flashRenderers = {engine::Ptr<engine::Renderer>(renderer)};
    flash.flashDuration = 0.3f;
    const std::shared_ptr<engine::Material> original = renderer->sharedMaterialShared();

    unit->PlayBeAttackedEffect(entity, &flash);
    // The same item is read through this pointer to the end, so it must keep its address across
    // ticks, replays and the reset.
    const BattleUnit::BeAttackedEffectItem* item = unit->beAttackedEffect(entity->entityId);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(renderer->sharedMaterial(), original.get());  // its own flashing instance
    EXPECT_TRUE(renderer->sharedMaterial()->IsKeywordEnabled("_EMISSION"));
    unit->UpdateState(0.1f);
    unit->PlayBeAttackedEffect(entity, &flash);  // t one third: the flash goes on
    EXPECT_NEAR(item->elapsedTime, 0.1f, 1e-5f);
    unit->UpdateState(0.1f);
    // At 0.2 of 0.3 the flash is past its half, so playing it again mirrors the time to 0.3 - 0.2
    // = 0.1.
    unit->PlayBeAttackedEffect(entity, &flash);  // t two thirds: mirrored back
    EXPECT_NEAR(item->elapsedTime, 0.1f, 1e-5f);
    // 0.1 + 0.25 would be 0.35; the time is held at the duration, which marks the flash as
    // finished.
    unit->UpdateState(0.25f);
    EXPECT_FLOAT_EQ(item->elapsedTime, 0.3f);
    EXPECT_EQ(renderer->sharedMaterial(), original.get());
    unit->PlayBeAttackedEffect(entity, &flash);  // a finished flash restarts
    EXPECT_FLOAT_EQ(item->elapsedTime, 0.0f);
    // A reset ends the flash by setting its time to the full duration, not to zero.
    unit->ResetBeAttackedEffect(entity);
    EXPECT_FLOAT_EQ(item->elapsedTime, 0.3f);
}

}  // namespace
}  // namespace battle_test
