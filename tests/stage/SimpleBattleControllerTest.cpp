// The preview battle manager over the program's preview scene: its fixed answers to the battle core, its
// own pools, updaters and registries under its battle id, the fighter and enemies it creates, and its
// animation and feedback events.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "PreviewSceneTestSupport.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "config/BattleBuffDef.h"
#include "config/UnitData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "foundation/ResourceManager.h"

namespace {

using stage_test::PreviewSceneTest;

// Loads a template by its address. The tests hand the result both to the creation calls and to the
// pools' counts, which take the template object rather than its name.
engine::GameObject* Template(const std::string& address) {
    return Veltrane::ResourceManager::LoadAsset<engine::GameObject>(address);
}

// Adds nothing to the shared preview fixture but a suite name of its own. The set-up routine is
// left to each test: those that need pools, updaters or a battle plane call Initialise() first,
// the others work on the bare controller.
class SimpleBattleControllerTest : public PreviewSceneTest {};

// Runs without Initialise(), so these answers hold before any pool or manager is wired. Most are
// constants of the preview; player() is null here because no fighter has been created yet, and
// returns the fighter once CreatePlayer has run.
TEST_F(SimpleBattleControllerTest, TheBattleCoreGetsTheFixedAnswersOfABattleWithoutAStage) {
    EXPECT_EQ(battle->id(), kPreviewId);
    EXPECT_EQ(battle->itemPool(), nullptr);
    EXPECT_EQ(battle->pathManager(), nullptr);
    EXPECT_EQ(battle->bgManager(), nullptr);
    EXPECT_EQ(battle->GetMainLight(), nullptr);
    EXPECT_EQ(battle->actor(), nullptr);
    EXPECT_EQ(battle->player(), nullptr);
    EXPECT_EQ(battle->eventWaveConfs(), nullptr);
    EXPECT_EQ(battle->GetNextEndPoint(3.0f), nullptr);
    // A point 500 units out on both x and z still counts as inside, so nothing in a preview can be
    // taken for having left the view.
    EXPECT_TRUE(battle->IsInBattleFrustum(engine::Vector3(500.0f, 0.0f, 500.0f)));
    // Both viewport conversions give the origin whatever point or range is asked for, so they
    // cannot be used to place anything in a preview; the fighter is placed through the camera's
    // ray instead.
    EXPECT_EQ(battle->BattleViewportToWorldPos(engine::Vector2(0.5f, 0.5f)), engine::Vector3::zero());
    EXPECT_EQ(battle->RandomBattleViewportToWorldPos(engine::Vector2(0, 0), engine::Vector2(1, 1)),
              engine::Vector3::zero());
    EXPECT_FALSE(battle->IsPaused());
    EXPECT_EQ(battle->GetCurrState(), StageState::Normal);
    EXPECT_TRUE(battle->IsBattlingState());
    EXPECT_TRUE(battle->IsFlyingState());
    EXPECT_FALSE(battle->IsParkourState());
    EXPECT_TRUE(battle->CanMoveCamera());
    EXPECT_TRUE(battle->CanSwitchTimeScale());
    // The same 0.8 is the backdrop's own authored speed, which the stepping and animation event
    // tests below rely on.
    EXPECT_FLOAT_EQ(battle->GetBackgroundMoveSpeed(), 0.8f);
    EXPECT_EQ(static_cast<int>(battle->currRewardSource()), 0);
    EXPECT_FLOAT_EQ(battle->combatPowerRatio(), 1.0f);
    EXPECT_FALSE(battle->IsGuideStage());
    EXPECT_FALSE(battle->StageHasEvent());
    EXPECT_FALSE(battle->HasEnemiesAhead(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(battle->CalcLimitPosAxisX(engine::Vector3::zero()), 10.0f);
    EXPECT_EQ(battle->CalcLimitPosAxisY(engine::Vector3::zero()), engine::Vector2(10.0f, 10.0f));
    // The callback is dropped, not delayed: three frames are stepped so that one deferred to a
    // later frame would still be caught.
    bool sprinted = false;
    battle->StartSprint([&] { sprinted = true; });
    Step(3);
    EXPECT_FALSE(sprinted);
}

// Ids are shared by every preview of the process: a second controller goes on where the first stopped.
TEST_F(SimpleBattleControllerTest, ObjectIdsKeepRisingAcrossPreviewControllers) {
    // The counter is static and earlier tests of the same process may have raised it, so only its
    // relation to the first id is checked, not a fixed number. If the first id is 7, the other
    // controller gets 8 and this one then gets 9.
    const int32_t first = battle->GenerateObjectUniqueId();
    EXPECT_EQ(first, SimpleBattleController::lastUniqueId());
    EXPECT_GE(first, 1);
    auto* other = engine::GameObject::Create("OtherPreview")->AddComponent<SimpleBattleController>();
    EXPECT_EQ(other->GenerateObjectUniqueId(), first + 1);
    EXPECT_EQ(battle->GenerateObjectUniqueId(), first + 2);
}

// The level row is the same whatever unit is asked for, and the buff table holds ids 1 to 3 alone.
// Presets add their attributes on top of this row, so changing its 100 HP shifts the total HP of
// the preview's enemies.
TEST_F(SimpleBattleControllerTest, EveryUnitStartsAtAHundredHpAndTheTestBuffsAreTheOnlyBuffs) {
    // An ordinary enemy, a high id at level 30 and an all-zero request must give the same row,
    // which shows that no argument takes part in the lookup and that an unknown unit does not
    // fail.
    for (const auto& [id, level, name] :
         {std::tuple{1, 1, "SampleEnemy"}, std::tuple{777, 30, "boss_cruiser"}, std::tuple{0, 0, ""}}) {
        const UnitData::EntityLevel& row = battle->GetEntityLevel(id, level, name);
        EXPECT_EQ(row.hpMAX, 100);
        EXPECT_EQ(row.atk, 1);
        EXPECT_EQ(row.def, 0);
    }
    // Buff 1 does nothing but carry 2 and 3 as its children. The immunity of buff 3 names the same
    // "EMP" text that buff 2 has as its special effect, so the two strings must stay equal for
    // them to match.
    const BattleBuffDef* carry = battle->GetBattleBuffDef(1);
    ASSERT_NE(carry, nullptr);
    EXPECT_EQ(carry->type, "BulletCarry");
    EXPECT_EQ(carry->maxStack, 1);
    EXPECT_EQ(carry->childBuffIds, (std::vector<int32_t>{2, 3}));
    EXPECT_FLOAT_EQ(carry->prob, 1.0f);
    const BattleBuffDef* emp = battle->GetBattleBuffDef(2);
    ASSERT_NE(emp, nullptr);
    EXPECT_EQ(emp->type, "EMP");
    EXPECT_FLOAT_EQ(emp->duration, 10.0f);
    EXPECT_EQ(emp->spEffect, "EMP");
    EXPECT_EQ(emp->effectPrefab, "Effect/atk_up");
    const BattleBuffDef* immune = battle->GetBattleBuffDef(3);
    ASSERT_NE(immune, nullptr);
    EXPECT_EQ(immune->type, "ImmuneEMP");
    EXPECT_EQ(immune->immuneEffect, "EMP");
    // The ids just past either end of the table give null rather than a default record, so callers
    // have to check the result.
    EXPECT_EQ(battle->GetBattleBuffDef(4), nullptr);
    EXPECT_EQ(battle->GetBattleBuffDef(0), nullptr);
}

// The set-up routine wires the preview's own pools, updaters, proxy, effect player and viewport under its
// id, joins the shot timer, and pre-pools the authored templates.
TEST_F(SimpleBattleControllerTest, TheSetUpWiresTheOwnPoolsAndRegistriesUnderThePreviewsId) {
    Initialise();
    ASSERT_NE(battle->unitPool(), nullptr);
    ASSERT_NE(battle->bulletPool(), nullptr);
    ASSERT_NE(battle->effectPool(), nullptr);
    // Each registry lookup must return the very object the controller holds: code that knows only
    // the battle id then reaches the preview's pools and not those of another battle.
    EXPECT_EQ(MulticoreMono<BattleUnitPool>::Instance(kPreviewId), battle->unitPool());
    EXPECT_EQ(MulticoreMono<BulletPool>::Instance(kPreviewId), battle->bulletPool());
    EXPECT_EQ(MulticoreMono<EffectPool>::Instance(kPreviewId), battle->effectPool());
    EXPECT_EQ(MulticoreMono<BulletUpdater>::Instance(kPreviewId), battle->bulletUpdater());
    EXPECT_EQ(MulticoreMono<EmittingUpdater>::Instance(kPreviewId), battle->emittingUpdater());
    EXPECT_EQ(ObjManagerProxy::Instance(kPreviewId), battle->objManagerProxy.get());
    EXPECT_EQ(EffectPlayer::Instance(kPreviewId), battle->effectPlayer.get());
    EXPECT_EQ(battle->effectPlayer->battleManager(), battle);
    // One entry stands for the preview's updaters; a higher count would mean they had joined the
    // timer more than once.
    EXPECT_EQ(GameTimer::instance()->pairCount(), 1);
    EXPECT_EQ(battle->unitManager()->battleManager(), battle);
    EXPECT_EQ(battle->unitManager()->unitEventHandler(), nullptr);
    EXPECT_FALSE(battle->unitManager()->isPause());
    EXPECT_EQ(battle->unitManager()->unitCamera.get(), battle->mainCamera());
    ASSERT_NE(battle->vpController(), nullptr);
    EXPECT_EQ(battle->vpController()->owner, battle);
    // The plane takes its distance from the height of the unit manager's transform. CreatePlayer
    // later puts the fighter on this plane.
    EXPECT_FLOAT_EQ(battle->battlePlane.distance, battle->unitManager()->transform()->position().y);
    // Read straight after the set-up, before any unit is created or shot fired, so the counts are
    // the pre-pooled amounts: two enemies, one fighter and 32 bullets.
    EXPECT_EQ(battle->unitPool()->GetActiveObjectCount(Template("BattleUnits/SampleEnemy")), 2);
    EXPECT_EQ(battle->unitPool()->GetActiveObjectCount(Template("FighterShow/player02")), 1);
    EXPECT_EQ(battle->bulletPool()->GetActiveObjectCount(Template("BattleBullets/SampleBullet")), 32);
}

// At 0.8 a second, 30 stepped frames would move the backdrop by about 0.4, so a mileage of exactly
// 0 shows that the step is skipped, not merely slow.
TEST_F(SimpleBattleControllerTest, WithoutAFighterNothingIsSteppedNotEvenTheBackdrop) {
    Initialise();
    Step(30);
    EXPECT_FLOAT_EQ(battle->background()->mileage, 0.0f);
}

// The fighter stands where the camera's sight through (0.5, 0.33) meets the battle plane, is ready, is the
// emitting updater's player and the viewport's; from then on the backdrop and managers step every frame.
TEST_F(SimpleBattleControllerTest, TheFighterStandsOnTheCamerasSightLineAndTheBattleSteps) {
    Initialise();
    // Only the fighter and one drone template are given. The null arguments are accepted and leave
    // their parts out, which is why the right drone is missing below.
    PlayerAircraft* fighter =
        battle->CreatePlayer(BattleObjectId::Null(), Template("FighterShow/player02"), nullptr,
                             Template("BattleUnits/SampleDrone"), nullptr, nullptr);
    ASSERT_NE(fighter, nullptr);
    engine::Camera* camera = battle->mainCamera();
    engine::Ray sight = camera->ViewportPointToRay(engine::Vector3(0.5f, 0.33f, 0.0f));
    float enter = 0.0f;
    // The distance is filled in by the raycast and means something only on a hit, so a miss has to
    // end the test before the expected point is worked out.
    ASSERT_TRUE(battle->battlePlane.Raycast(sight, enter));
    const engine::Vector3 expected = sight.GetPoint(enter);
    EXPECT_NEAR((fighter->transform()->position() - expected).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(fighter->GetCurState(), BattleUnit::State::Ready);
    EXPECT_EQ(battle->player(), fighter);
    EXPECT_TRUE(battle->unitManager()->Contains(fighter));
    // The emitting updater is given the fighter's current entity, while the viewport controller is
    // given the fighter itself.
    EXPECT_EQ(battle->emittingUpdater()->player, fighter->curEntity());
    EXPECT_EQ(battle->vpController()->player.get(), fighter);
    EXPECT_NE(fighter->uav_Left(), nullptr);
    EXPECT_EQ(fighter->uav_Right(), nullptr);
    Step(60);
    // Sixty frames are one second, so 0.8 a second gives 0.8. One frame is worth about 0.013, and
    // the tolerance of 0.05 therefore allows for some three frames more or less.
    EXPECT_NEAR(battle->background()->mileage, 0.8f, 0.05f);
}

// Only a walk path is set on the AI here, so the start checked is the one used when there is no
// enter path.
TEST_F(SimpleBattleControllerTest, AnEnemyIsLaunchedAtTheStartOfItsEnterPathElseOfItsWalkPath) {
    Initialise();
    BattleUnit* enemy = battle->CreateUnit(BattleObjectId::Null(), Template("BattleUnits/SampleEnemy"), 1,
                                           BattleUnitProperty(0, 1, false));
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(battle->unitManager()->Contains(enemy));
    auto walk = std::make_shared<engine::VertexPath>(engine::VertexPath::FromData(
        Veltrane::ResourceManager::LoadAsset<engine::RecordAsset<engine::VertexPathData>>(
            "PathData/Paths/sample_walk")
            ->value,
        battle->unitManager()->transform()));
    // The path goes into the AI data before the launch, because the launch itself places the
    // enemy: no frame is stepped before its state and position are checked.
    auto ai = std::make_shared<StandardUnitAIData>();
    ai->walkVertexPath = walk;
    battle->LaunchUnit(enemy, ai);
    EXPECT_NE(enemy->AI(), nullptr);
    EXPECT_EQ(enemy->GetCurState(), BattleUnit::State::Pose);
    // Distance 0 is the first point of the path. It is compared with the enemy's local position,
    // not its world position.
    const engine::Vector3 start = walk->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    EXPECT_NEAR((enemy->transform()->localPosition() - start).magnitude(), 0.0f, 1e-4f);

    // Emptied first, so the red line found below can only come from the null template, which gives
    // a null unit instead of stopping the program.
    log().Clear();
    EXPECT_EQ(battle->CreateUnit(BattleObjectId::Null(), nullptr, 1, BattleUnitProperty::Null()), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "<color=red>Empty unit:null</color>"));
}

// A scroll speed of 0 is ignored; a reset gives the backdrop back the speed it was authored with (not -1,
// which would scroll it backwards); malformed text is a red line and changes nothing.
TEST_F(SimpleBattleControllerTest, AnimationEventsSteerTheBackdropAndBadTextIsARedLine) {
    SimpleBackground* backdrop = battle->background();
    // One event text, the backdrop speed expected after it, and whether it must log the red line.
    struct Case {
        const char* text;
        float speed;
        bool error;
    };
    // The cases share one backdrop and their order matters, since each expects the speed left by
    // those before it: 2.5 is set, 0 keeps 2.5, the reset gives 0.8, then 1.2 is set and stays.
    // The text "null" is valid JSON and so logs no error, and type 6 leaves the speed alone
    // although it carries a 9.
    for (const Case& c :
         {Case{R"({"type": 3, "floatVal1": 2.5})", 2.5f, false},
          Case{R"({"type": 3, "floatVal1": 0})", 2.5f, false}, Case{R"({"type": 4})", 0.8f, false},
          Case{R"({"type": 3, "floatVal1": 1.2})", 1.2f, false}, Case{"{not json", 1.2f, true},
          Case{"null", 1.2f, false}, Case{R"({"type": 6, "floatVal1": 9})", 1.2f, false}}) {
        // Emptied for every case, or the red line of the malformed text would still be found in
        // the cases after it.
        log().Clear();
        battle->HandleAnimationEvent(nullptr, c.text);
        EXPECT_FLOAT_EQ(backdrop->speed(), c.speed) << c.text;
        EXPECT_EQ(log().Contains(engine::LogType::Error, "<color=red>Animation event format error.</color>"),
                  c.error)
            << c.text;
    }
    log().Clear();
    // The text breaks off before its value, so parsing fails; the error has its own wording,
    // different from that of animation events.
    battle->HandleFeedbackEffectEvent(nullptr, "{\"useCameraShake\": ");
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "<color=red>Feedback effect event format error.</color>"));
    log().Clear();
    // As with animation events, a parsed "null" is no event and no error; here the log must hold
    // no error of any wording.
    battle->HandleFeedbackEffectEvent(nullptr, "null");
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
