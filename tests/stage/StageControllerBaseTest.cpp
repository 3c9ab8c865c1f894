// The stage controller's frame: object ids, the finished marks, the state trace, the state predicates over
// states and wave types, and the unit list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleUnitAI.h"
#include "engine/core/GameObject.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "support/EngineFixture.h"

namespace {

using WaveType = StageData::WaveType;

// Builds a bare stage for each test: a new game object with a stage controller on it, and no
// scene. The tests write the wave fields of the battle data by hand and then call the controller
// directly, so nothing but the test moves the stage from state to state.
class StageControllerBaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage = engine::GameObject::Create("[Stage]")->AddComponent<StageController>();
        // A borrowed pointer: the stage holds the battle data, so this one is good only while the
        // stage keeps that same record.
        data = stage->battleData.get();
    }
    void TearDown() override {
        // The running stage is shared beyond this fixture, so it is cleared before the engine goes
        // down; otherwise the next test could still find the stage of this one.
        RunningStage::Set(nullptr);
        EngineTest::TearDown();
    }
    // A stage of waves of the given types, at the given wave.
    void Waves(const std::vector<WaveType>& types, int32_t index) {
        data->currWaves.clear();
        int32_t id = 100;
        // The id is raised before it is used, so the first wave gets 101 and the second 102. The
        // expected trace lines rely on this: index 1 of two waves reads as "wave 1 id 102".
        for (WaveType t : types) {
            StageData::WaveConf w;
            w.id = ++id;
            w.waveType = static_cast<int32_t>(t);
            data->currWaves.push_back(w);
        }
        // The total and the index together decide whether the stage stands at its last wave, which
        // the time scale predicate depends on. Two waves at index 1 is the last wave, two waves at
        // index 0 is not.
        data->waveTotals = static_cast<int32_t>(types.size());
        data->currWaveIndex = index;
        // The index within the segment equals the overall index here, as in a stage with a single
        // segment. A test that moves one of them by hand moves the other too.
        data->currWaveIndexOfSegment = index;
    }

    StageController* stage = nullptr;
    BattleData* data = nullptr;
};

// The id counter runs on through a clearing: after 1 and 2 the next id is 3, not 1. An id given
// out before the clearing can therefore not turn up again on a later object.
TEST_F(StageControllerBaseTest, ObjectIdsStartAtOneAndSurviveClear) {
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 1);
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 2);
    stage->ClearStage();
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 3);
}

TEST_F(StageControllerBaseTest, MarksReadUnfinishedUntilSetAndAfterClear) {
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    stage->MarkStateFinished(StageState::Load);
    stage->MarkStateFinished(StageState::Ready);
    EXPECT_TRUE(stage->IsStateFinished(StageState::Load));
    // Entering a state takes back that state's own finished mark and leaves the others: Load reads
    // unfinished again while Ready keeps its mark. Without this a state entered a second time
    // would count as finished at once. Clear then drops the marks that are left.
    stage->EnterState(StageState::Load);
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    EXPECT_TRUE(stage->IsStateFinished(StageState::Ready));
    stage->Clear();
    EXPECT_FALSE(stage->IsStateFinished(StageState::Ready));
}

TEST_F(StageControllerBaseTest, EveryStateChangeReachesTheTraceWithFrameAndWave) {
    std::vector<std::string> lines;
    // The listener runs during the state change itself, so each line is in the list as soon as the
    // call that caused it returns. No frame has to pass.
    stage->onStateTraced.AddListener([&](const StageStateTrace& t) { lines.push_back(t.ToString()); });
    Waves({WaveType::Normal, WaveType::Boss}, 1);
    // Three frames come to 0.050 seconds, which is a frame of 1/60 second. The changes below
    // happen without another step, so all three lines carry frame 3 and the same time.
    Step(3);
    stage->SetCurrState(StageState::Normal);
    // SetCurrState and EnterState both reach the trace; a change made through either one gives
    // exactly one line.
    stage->EnterState(StageState::WaveClearing);
    // With no current wave the trace writes wave -1 and id 0 rather than reading an entry of the
    // wave list.
    data->currWaveIndex = -1;
    data->currWaveIndexOfSegment = -1;
    stage->SetCurrState(StageState::Victory);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame 3 time 0.050 state Normal wave 1 id 102 (wave started)");
    EXPECT_EQ(lines[1], "frame 3 time 0.050 state WaveClearing wave 1 id 102 (wave over)");
    EXPECT_EQ(lines[2], "frame 3 time 0.050 state Victory wave -1 id 0 (last wave finished)");
    EXPECT_EQ(stage->lastTrace().state, StageState::Victory);
    EXPECT_EQ(stage->lastTrace().from, StageState::WaveClearing);
    // The clearing keeps the trace's listeners.
    stage->ClearStage();
    // The text is cut from the word "state" on, so the comparison leaves out the frame and the
    // time. The line also shows that the clearing itself is traced as a change to Clear.
    EXPECT_EQ(lines.back().substr(lines.back().find("state")), "state Clear wave -1 id 0 (stage cleared)");
}

// Every change gives its reason: the one its cause named, else the one the two states tell; while an
// endless run changes segments, the segment stands where no wave is current.
TEST_F(StageControllerBaseTest, TheTraceGivesEachChangesReasonAndTheSegmentBetweenWaves) {
    Waves({WaveType::Normal, WaveType::Boss}, 0);
    stage->SetCurrState(StageState::Normal);
    // The named reason is kept until the next change and used up by it. The change to WaveClearing
    // would otherwise read "wave over", as in the test before; the one to WaveFinishing already
    // falls back to the text told by its two states.
    stage->TraceReason("countdown over");
    stage->SetCurrState(StageState::WaveClearing);
    EXPECT_EQ(stage->lastTrace().reason, "countdown over");
    stage->SetCurrState(StageState::WaveFinishing);
    EXPECT_EQ(stage->lastTrace().reason, "wave cleared") << "a named reason serves one change only";
    // No state has the value 99, so no reason is known for the change. The text is then made from
    // the state being left: "after " and its name.
    stage->SetCurrState(static_cast<StageState>(99));
    EXPECT_EQ(stage->lastTrace().reason, "after WaveFinishing");

    // An endless stage with wave index -1 is between two segments. The line then shows "segment 4"
    // in the place where a normal stage would show "id 0".
    data->currStageType = StageData::StageType::Infinite;
    data->currInfSegmentId = 4;
    data->currWaveIndex = -1;
    data->currWaveIndexOfSegment = -1;
    stage->SetCurrState(StageState::LoadSegment);
    const std::string line = stage->lastTrace().ToString();
    EXPECT_EQ(line.substr(line.find("state")), "state LoadSegment wave -1 segment 4 (segment finished)");
    // As soon as a wave is current again the wave's id comes back, even though the stage is still
    // endless and the segment id is still 4. The first wave of the list has id 101.
    data->currWaveIndex = 0;
    data->currWaveIndexOfSegment = 0;
    stage->SetCurrState(StageState::Normal);
    EXPECT_NE(stage->lastTrace().ToString().find("wave 0 id 101 (wave started)"), std::string::npos);
}

TEST_F(StageControllerBaseTest, StateNamesCoverEveryState) {
    EXPECT_EQ(StageStateName(StageState::None), "None");
    EXPECT_EQ(StageStateName(StageState::ItemsCleaning), "ItemsCleaning");
    EXPECT_EQ(StageStateName(StageState::Clear), "Clear");
    // A value without a name of its own gives "State" and the number, so a trace line stays
    // readable for it.
    EXPECT_EQ(StageStateName(static_cast<StageState>(40)), "State40");
}

// One row: the state, the wave types of the stage with the current index, the entering wave's type and
// event, and the expected answers.
struct PredicateCase {
    StageState state;
    std::vector<WaveType> waves;
    int32_t index;
    // The type and the event of the wave being entered matter in the WaveEntering rows, where the
    // current wave is not the one that decides. The other rows fill them with a plain wave.
    WaveType entering;
    bool enteringParkour;
    // One column serves two predicates, as the battling and the flying answer are expected to be
    // equal in each row. The parkour answer has no column because it follows from the state alone.
    bool battling;
    bool moveCamera;
    bool switchTimeScale;
};

TEST_F(StageControllerBaseTest, PredicatesOverStatesAndWaveTypes) {
    // In Normal the stage battles even at a Store wave. In WaveClearing the current type counts:
    // Normal battles, Surprise does not. In WaveEntering the entering wave decides: Boss battles,
    // while SurprisePlus and a parkour event do not. The camera is held in Load, Ready, Failed,
    // Victory and Clear. The time scale is locked in Ready, and in WaveClearing and WaveFinishing
    // at the last wave, such as index 1 of two.
    const std::vector<PredicateCase> cases = {
        {StageState::None, {WaveType::Normal}, 0, WaveType::Normal, false, false, true, true},
        {StageState::Load, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Ready, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, false},
        {StageState::Normal,
         {WaveType::Store, WaveType::Normal},
         0,
         WaveType::Normal,
         false,
         true,
         true,
         true},
        {StageState::WaveClearing,
         {WaveType::Normal, WaveType::Normal},
         0,
         WaveType::Normal,
         false,
         true,
         true,
         true},
        {StageState::WaveClearing,
         {WaveType::Surprise, WaveType::Normal},
         0,
         WaveType::Normal,
         false,
         false,
         true,
         true},
        {StageState::WaveClearing,
         {WaveType::Normal, WaveType::Normal},
         1,
         WaveType::Normal,
         false,
         true,
         true,
         false},
        {StageState::WaveFinishing,
         {WaveType::Store, WaveType::Normal},
         0,
         WaveType::Normal,
         false,
         false,
         true,
         true},
        {StageState::WaveFinishing,
         {WaveType::Normal, WaveType::Normal},
         0,
         WaveType::Normal,
         false,
         true,
         true,
         true},
        {StageState::WaveFinishing,
         {WaveType::Normal, WaveType::Boss},
         1,
         WaveType::Normal,
         false,
         false,
         true,
         false},
        {StageState::WaveEntering,
         {WaveType::Normal, WaveType::Boss},
         0,
         WaveType::Boss,
         false,
         true,
         true,
         true},
        {StageState::WaveEntering,
         {WaveType::Normal, WaveType::SurprisePlus},
         0,
         WaveType::SurprisePlus,
         false,
         false,
         true,
         true},
        {StageState::WaveEntering,
         {WaveType::Normal, WaveType::Normal},
         0,
         WaveType::Normal,
         true,
         false,
         true,
         true},
        {StageState::EventInProgress, {WaveType::Normal}, 0, WaveType::Normal, false, false, true, true},
        {StageState::Failed, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Victory, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Clear, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
    };
    for (const PredicateCase& c : cases) {
        // The wave list, the total and the indices are rebuilt for each row, so no row depends on
        // the one before it.
        Waves(c.waves, c.index);
        auto entering = std::make_shared<StageData::WaveConf>();
        entering->waveType = static_cast<int32_t>(c.entering);
        if (c.enteringParkour)
            entering->battleEventConf.type = static_cast<int32_t>(StageData::EventType::Parkour);
        // The entering wave is put in place before the state is set, so that it is already there
        // when the predicates are asked. It is a record of its own and not an entry of the current
        // wave list.
        stage->enteringWaveTmpl = entering;
        // The state is set directly, whatever state the row before it left, and no frame runs
        // between this and the questions below. The state machine thus has no chance to move on.
        stage->SetCurrState(c.state);
        const std::string row = StageStateName(c.state) + " at wave " + std::to_string(c.index);
        EXPECT_EQ(stage->IsBattlingState(), c.battling) << row;
        EXPECT_EQ(stage->IsFlyingState(), c.battling) << row;
        EXPECT_EQ(stage->CanMoveCamera(), c.moveCamera) << row;
        EXPECT_EQ(stage->CanSwitchTimeScale(), c.switchTimeScale) << row;
        EXPECT_EQ(stage->IsParkourState(), c.state == StageState::EventInProgress) << row;
    }
}

TEST_F(StageControllerBaseTest, UnitListRemovesTheFirstOccurrence) {
    auto* a = engine::GameObject::Create("a")->AddComponent<BattleUnit>();
    auto* b = engine::GameObject::Create("b")->AddComponent<BattleUnit>();
    stage->AddUnit(a);
    stage->AddUnit(b);
    // The same unit may stand in the list twice. Of a, b, a a removal takes the first a and keeps
    // the order of the rest, which leaves b, a.
    stage->AddUnit(a);
    stage->RemoveUnit(a);
    ASSERT_EQ(stage->stageCurUnit.size(), 2u);
    EXPECT_EQ(stage->stageCurUnit[0].get(), b);
    EXPECT_EQ(stage->stageCurUnit[1].get(), a);
    // Removing null is allowed and changes nothing.
    stage->RemoveUnit(nullptr);
    EXPECT_EQ(stage->stageCurUnit.size(), 2u);
}

}  // namespace

// ---- over a battle scene ----

#include "../stage/StageSceneTestSupport.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleItem.h"
#include "config/IBattleAttr.h"

namespace {

using Veltrane::Data::ItemType;

// Runs the controller over the managers, pools and sample content of the scene fixture. The two
// helpers give it what most of these tests lack at the start: a current wave that carries
// attributes, and an item lying on the field.
class StageFrameSceneTest : public stage_test::StageSceneTest {
protected:
    StageData::WaveConf& OneWaveWithAttrs() {
        StageData::WaveConf w;
        w.id = 501;
        // Assigning a default record is what makes the wave's attributes present. The tests look
        // for the presence and the address of the records, not for the values in them.
        w.waveBattleAttr = BattleAttr();
        w.waveBattleAttr->atk = 7.0f;
        w.waveEmitAttr = EmitAttr();
        data->currWaves = {w};
        data->waveTotals = 1;
        data->currWaveIndex = 0;
        data->currWaveIndexOfSegment = 0;
        // The reference points into the wave list itself. It holds until the list is assigned
        // again or grows, so a test that keeps it must leave the list alone.
        return data->currWaves[0];
    }
    BattleItem* PickUp(int32_t itemId, int32_t count) {
        QVConfig::ItemDropBundle bundle;
        bundle.itemId = itemId;
        bundle.itemCount = count;
        BattleItem* item = itemMgr->AddItemUnit(bundle, QVConfig::ItemDropScene::Normal);
        // The whole count is written onto the one item, so a single collision is worth all of it:
        // PickUp(1001, 3) puts one item on the field that raises the stars by 3. The result may be
        // null, and callers check it.
        if (item != nullptr) item->count = count;
        return item;
    }
};

// Other battle code finds these objects by battle id, so the test compares the looked-up pointers
// with the scene's own components. A part registered under another id, or a second copy of it,
// would fail here.
TEST_F(StageFrameSceneTest, FrameworkWiresManagersPoolsAndRegistriesUnderTheBattleId) {
    EXPECT_EQ(ObjManagerProxy::Instance(kBattleId), stage->objManagerProxy.get());
    EXPECT_EQ(EffectPlayer::Instance(kBattleId), stage->effectPlayer.get());
    EXPECT_EQ(stage->objManagerProxy->unitMgr(), unitMgr);
    EXPECT_EQ(stage->objManagerProxy->stageCamera(), camera);
    EXPECT_EQ(stage->effectPlayer->cameraShake(), shake);
    EXPECT_EQ(MulticoreMono<BattleUnitPool>::Instance(kBattleId), units);
    EXPECT_EQ(MulticoreMono<EffectPool>::Instance(kBattleId), effects);
    EXPECT_EQ(MulticoreMono<BulletPool>::Instance(kBattleId), bullets);
    EXPECT_EQ(MulticoreMono<ItemPool>::Instance(kBattleId), items);
    EXPECT_EQ(MulticoreMono<BulletUpdater>::Instance(kBattleId), bulletUpdater);
    EXPECT_EQ(MulticoreMono<EmittingUpdater>::Instance(kBattleId), emittingUpdater);
    EXPECT_EQ(timer->pairCount(), 1);
    EXPECT_EQ(stage->unitPool(), units);
    EXPECT_EQ(stage->itemPool(), items);
    EXPECT_NE(stage->pathManager(), nullptr);
    EXPECT_EQ(stage->vpController(), viewport);
    EXPECT_EQ(stage->stageCamShake.get(), shake);
    EXPECT_EQ(unitMgr->battleManager(), stage);
    EXPECT_EQ(unitMgr->unitEventHandler(), stage);
    EXPECT_EQ(unitMgr->unitCamera.get(), camera);
    EXPECT_EQ(effectMgr->battleManager(), stage);
    EXPECT_EQ(bulletMgr->battleManager(), stage);
    EXPECT_EQ(itemMgr->itemCamera.get(), camera);
    EXPECT_EQ(itemMgr->limitMin, viewport->itemLimitMin);
    EXPECT_EQ(itemMgr->limitMax, viewport->itemLimitMax);
    // Normal up with distance 0 is the horizontal plane through the origin, so battle positions
    // lie at height 0.
    EXPECT_EQ(stage->battlePlane.normal, engine::Vector3::up());
    EXPECT_EQ(stage->battlePlane.distance, 0.0f);
}

TEST_F(StageFrameSceneTest, AirUnitsGetTheWaveAttributesGroundUnitsDoNot) {
    StageData::WaveConf& wave = OneWaveWithAttrs();
    BattleUnit* air =
        stage->CreateUnit(BattleObjectId(0, 1, -1, -1), "SampleEnemy", 1, BattleUnitProperty(1, 0, false));
    BattleUnit* land = stage->CreateLandUnit(BattleObjectId(0, 2, -1, -1), "SampleLandTurret", 1,
                                             BattleUnitProperty(2, 0, false));
    ASSERT_NE(air, nullptr);
    ASSERT_NE(land, nullptr);
    std::vector<const BattleAttr*> sets;
    air->battleAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::Wave), sets);
    ASSERT_EQ(sets.size(), 1u);
    // The unit's collection refers to the wave's own record and holds no copy, as the equal
    // addresses show. The wave list must therefore stay in place as long as units made for the
    // wave use its attributes.
    EXPECT_EQ(sets[0], &*wave.waveBattleAttr);
    std::vector<const EmitAttr*> emitSets;
    air->emitAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::Wave), emitSets);
    EXPECT_EQ(emitSets.size(), 1u);
    // The list is emptied before it is used again; the entry found for the air unit would
    // otherwise still be in it and hide the answer for the ground unit.
    sets.clear();
    land->battleAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::Wave), sets);
    EXPECT_TRUE(sets.empty());
    // Both joined the unit manager and the stage's list; both were set up for this battle.
    EXPECT_TRUE(unitMgr->Contains(air));
    EXPECT_TRUE(unitMgr->Contains(land));
    ASSERT_EQ(stage->stageCurUnit.size(), 2u);
    EXPECT_EQ(air->battleManager(), stage);
    EXPECT_EQ(air->objManagerProxy(), stage->objManagerProxy.get());
    EXPECT_EQ(air->unitCamera(), camera);
}

// An unknown name is no fatal error in any of the three creation calls. Each logs the name in red
// and returns null, and nothing is left behind in the stage's list, so a caller has to test the
// result.
TEST_F(StageFrameSceneTest, AMissingTemplateIsLoggedAndGivesNoUnit) {
    OneWaveWithAttrs();
    EXPECT_EQ(stage->CreateUnit(BattleObjectId(0, 1, -1, -1), "NoSuchUnit", 1, BattleUnitProperty::Null()),
              nullptr);
    EXPECT_EQ(stage->CreatePlayerUnit("NoSuchFighter"), nullptr);
    EXPECT_EQ(stage->CreateActorUnit("NoSuchRunner"), nullptr);
    EXPECT_TRUE(log().Contains("<color=red>Empty unit:NoSuchUnit</color>"));
    EXPECT_TRUE(log().Contains("<color=red>Empty unit:NoSuchFighter</color>"));
    EXPECT_TRUE(log().Contains("<color=red>Empty unit:NoSuchRunner</color>"));
    EXPECT_TRUE(stage->stageCurUnit.empty());
}

TEST_F(StageFrameSceneTest, PlayerAndRunnerJoinTheUnitManagerButNotTheStageList) {
    units->RegisterPrefab("Fighter_2");
    PlayerAircraft* fighter = stage->CreatePlayerUnit("Fighter_2");
    ActorObject* runner = stage->CreateActorUnit("SampleRunner");
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(unitMgr->Contains(fighter));
    EXPECT_TRUE(unitMgr->Contains(runner));
    // The stage's list holds the units made with CreateUnit and CreateLandUnit. Code that walks
    // this list does not meet the fighter or the runner; they are reached through the unit
    // manager.
    EXPECT_TRUE(stage->stageCurUnit.empty());
    EXPECT_EQ(fighter->GetCurState(), BattleUnit::State::Ready);
    EXPECT_EQ(runner->GetCurState(), BattleUnit::State::Ready);
}

TEST_F(StageFrameSceneTest, APickUpIsAcquiredAndRemovedUnlessTheFighterIsDead) {
    BattleItem* star = PickUp(1001, 3);
    ASSERT_NE(star, nullptr);
    // The gain is measured against the count at the start, so the test does not depend on what the
    // loadout already holds.
    const int32_t before = data->ItemCount(ItemType::Star);
    stage->HandleItemCollided(star);
    EXPECT_EQ(data->ItemCount(ItemType::Star), before + 3);
    EXPECT_EQ(itemMgr->itemCount(), 0);
    EXPECT_EQ(gameController->Count("PlaySound 202"), 1);  // the item's first sound

    PlayerAircraft* fighter = stage->CreatePlayerUnit("Fighter_2");
    ASSERT_NE(fighter, nullptr);
    data->currPlayer = fighter;
    // A dead fighter gains nothing, yet the item still leaves the field. The stars stay at 3 above
    // the start instead of 5, and no item is left to collide again in the next frame.
    fighter->SetState(BattleUnit::State::Died);
    BattleItem* again = PickUp(1001, 2);
    ASSERT_NE(again, nullptr);
    stage->HandleItemCollided(again);
    EXPECT_EQ(data->ItemCount(ItemType::Star), before + 3);
    EXPECT_EQ(itemMgr->itemCount(), 0);
}

TEST_F(StageFrameSceneTest, AGemPickUpWithoutEffectPlaysNothingButIsAcquired) {
    // The item is put together by hand and never handed to the item manager. The collision has to
    // work from the item's own records alone: the item's type says that it is a gem, and the gem's
    // record names no effect.
    engine::GameObject* go = engine::GameObject::Create("GemPickUp");
    auto* gem = go->AddComponent<BattleItem>();
    auto def = std::make_shared<QVConfig::ItemDef>();
    def->id = 26001;
    def->type = static_cast<int32_t>(ItemType::Gem);
    gem->itemDef = def;
    auto gemDef = std::make_shared<GemData::GemDef>();
    gemDef->id = 77;
    gem->gemDef = gemDef;
    gem->count = 1;
    stage->HandleItemCollided(gem);
    EXPECT_TRUE(effectMgr->curEffectList().empty());
    EXPECT_EQ(data->ItemCount(ItemType::Gem), 1);
}

TEST_F(StageFrameSceneTest, AnimationAndFeedbackEventsAndTheirBadTexts) {
    OneWaveWithAttrs();
    BattleUnit* unit =
        stage->CreateUnit(BattleObjectId(0, 1, -1, -1), "SampleEnemy", 1, BattleUnitProperty::Null());
    ASSERT_NE(unit, nullptr);
    // Broken JSON is logged and the call returns, so a bad text in the content cannot stop the
    // battle.
    stage->HandleAnimationEvent(unit, "{not json");
    EXPECT_TRUE(log().Contains("<color=red>Animation event format error.</color>"));
    stage->HandleFeedbackEffectEvent(unit, "[1, 2");
    EXPECT_TRUE(log().Contains("<color=red>Feedback effect event format error.</color>"));
    // The log is emptied first because the two errors above would satisfy the search below. An
    // empty text and the JSON value null both mean that there is nothing to do, and neither is
    // reported.
    log().Clear();
    stage->HandleFeedbackEffectEvent(unit, "");
    stage->HandleFeedbackEffectEvent(unit, "null");
    EXPECT_FALSE(log().Contains("format error"));
    // A camera shake through the viewport's shake component, once the stage's viewport is set up.
    stage->InitBattleViewport();
    stage->HandleFeedbackEffectEvent(
        unit, R"({"useCameraShake": true, "cameraShakeDuration": 0.4, "cameraShakeLevel": 4})");
    EXPECT_FLOAT_EQ(shake->Duration, 0.4f);
    // A unit type that names nothing does nothing.
    stage->HandleAnimationEvent(unit, R"({"type": 9})");
    EXPECT_TRUE(unitMgr->Contains(unit));
}

TEST_F(StageFrameSceneTest, PauseStopsTimeAndShotsUnpauseOnlyResumesShots) {
    // A scale that is neither 0 nor 1 shows what happens on resuming: the pause sets 0, and the
    // end of the pause brings back neither 0.7 nor 1. Whoever ends a pause has to set the time
    // scale as well.
    engine::Time::SetTimeScale(0.7f);
    stage->SetPause(true);
    EXPECT_TRUE(stage->IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(timer->pausing());
    stage->SetPause(false);
    EXPECT_FALSE(stage->IsPaused());
    EXPECT_FALSE(timer->pausing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(StageFrameSceneTest, ClearingAPausedStageLetsTheNextOneRun) {
    stage->InitBattleViewport();
    stage->SetPause(true);
    stage->ClearStage();
    EXPECT_FALSE(stage->IsPaused());
    EXPECT_FALSE(timer->pausing());
    // Clearing does what the end of a pause does not: it puts the time scale back to 1. Without it
    // the next stage would start with time standing still.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StageFrameSceneTest, ManagersPauseTogether) {
    // Both directions are driven explicitly, so the result does not rest on the state the managers
    // start in.
    stage->SetManagersPause(false);
    EXPECT_FALSE(unitMgr->isPause());
    EXPECT_FALSE(effectMgr->isPause());
    EXPECT_FALSE(bulletMgr->isPause());
    EXPECT_FALSE(itemMgr->paused());
    stage->SetManagersPause(true);
    EXPECT_TRUE(unitMgr->isPause());
    EXPECT_TRUE(effectMgr->isPause());
    EXPECT_TRUE(bulletMgr->isPause());
    EXPECT_TRUE(itemMgr->paused());
}

}  // namespace

#include "battle/actors/BackgroundManager.h"
#include "stage/StageRunData.h"

namespace {

TEST_F(StageFrameSceneTest, AUnitDyingOnTheCourseDropsFourToTenOfItemTwo) {
    const BattleObjectId id(0, 1, -1, -1);
    QVConfig::ItemDropBundle configured;
    configured.itemId = 1001;
    configured.itemCount = 1;
    // The configured star is there to be ignored. During EventInProgress a dying unit drops
    // between 4 and 10 pieces of item 2 instead, which is why each item on the field is checked
    // for that id.
    stage->runData->waveItemDropDic[id] = {configured};
    stage->SetCurrState(StageState::EventInProgress);
    stage->HandleDrop(id, false, engine::Vector3::zero());
    EXPECT_GE(itemMgr->itemCount(), 4);
    EXPECT_LE(itemMgr->itemCount(), 10);
    for (const auto& item : itemMgr->items()) EXPECT_EQ(item->itemDef->id, 2);
}

TEST_F(StageFrameSceneTest, AnObjectsOwnDropFallsOnceAndDirectItemsAreGainedAtOnce) {
    const BattleObjectId id(1, 2, 0, 0);
    QVConfig::ItemDropBundle star;
    star.itemId = 1001;
    star.itemCount = 2;
    QVConfig::ItemDropBundle direct;
    direct.itemId = 1006;  // an item gained without picking it up
    direct.itemCount = 5;
    stage->runData->waveItemDropDic[id] = {star, direct};
    stage->SetCurrState(StageState::Normal);
    // An id without configured drops is accepted and leaves the field empty.
    stage->HandleDrop(BattleObjectId(9, 9, 9, 9), false, engine::Vector3::zero());
    EXPECT_EQ(itemMgr->itemCount(), 0);
    stage->HandleDrop(id, false, engine::Vector3::zero());
    // The number on the field is kept for the second call below. The star bundle alone accounts
    // for at least its count of 2; the direct item goes straight into the battle data as 5 of type
    // 6.
    const int32_t dropped = itemMgr->itemCount();
    EXPECT_GE(dropped, 2);
    EXPECT_EQ(data->ItemCount(static_cast<ItemType>(6)), 5);
    // The drop takes the object's entry out of the table. This is what keeps a second report of
    // the same death from paying twice.
    EXPECT_EQ(stage->GetItemDropBundles(id), nullptr);
    stage->HandleDrop(id, false, engine::Vector3::zero());
    EXPECT_EQ(itemMgr->itemCount(), dropped);
}

TEST_F(StageFrameSceneTest, MapScrollEventsSetTheOverrideSpeed) {
    OneWaveWithAttrs();
    BattleUnit* unit =
        stage->CreateUnit(BattleObjectId(0, 1, -1, -1), "SampleEnemy", 1, BattleUnitProperty::Null());
    ASSERT_NE(unit, nullptr);
    // Type 3 writes floatVal1 as the override speed, type 4 writes -1, and type 5 moves to
    // floatVal1 over floatVal2 seconds.
    stage->HandleAnimationEvent(unit, R"({"type": 3, "floatVal1": 2.5})");
    EXPECT_FLOAT_EQ(bgMgr->overriedSpeed, 2.5f);
    stage->HandleAnimationEvent(unit, R"({"type": 4})");
    EXPECT_FLOAT_EQ(bgMgr->overriedSpeed, -1.0f);
    // Without a duration the eased form sets the speed at once.
    stage->HandleAnimationEvent(unit, R"({"type": 5, "floatVal1": 3.0, "floatVal2": 0})");
    EXPECT_FLOAT_EQ(bgMgr->overriedSpeed, 3.0f);
    stage->HandleAnimationEvent(unit, R"({"type": 4})");
    // The speed is read after the override has been taken back, because the eased change starts
    // from the current speed and not from the last override of 3.
    const float from = bgMgr->currSpeed();
    stage->HandleAnimationEvent(unit, R"({"type": 5, "floatVal1": 4.0, "floatVal2": 1.0})");
    EXPECT_FLOAT_EQ(bgMgr->overriedSpeed, from);
    // Thirty frames are half of the one second ease, so the speed lies strictly between start and
    // goal. Forty more make 70 frames, past the end, and the speed rests exactly on 4.
    Step(30);
    EXPECT_GT(bgMgr->overriedSpeed, from);
    EXPECT_LT(bgMgr->overriedSpeed, 4.0f);
    Step(40);
    EXPECT_FLOAT_EQ(bgMgr->overriedSpeed, 4.0f);
}

}  // namespace
