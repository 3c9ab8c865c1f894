/*
 * Runs the tug controller through whole visits: entering asks the model double for the missions,
 * loads the ground scene and builds a view per mission, refreshing swaps the shown table, and
 * leaving undoes the visit. Missions are script-table doubles, so a test changes the world by
 * replacing the model's tables and then entering or refreshing. Results come back through the
 * finished list, the layer's record of scene loads and the views found by mission id. Pure
 * conversions, from lane and progress to positions and from boxes to canvas points, are checked
 * with fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../battle/actors/ActorContentSupport.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapLoader.h"
#include "config/FighterConfig.h"
#include "data/UserAttribute.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/GameContext.h"
#include "stage/TugController.h"
#include "support/ExpectVector.h"
#include "support/MapScriptTable.h"
#include "support/SceneLoadLayer.h"
#include "support/StageScreenDoubles.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using testsupport::MapScriptTable;

using testsupport::ExpectNear;

// A mission table as the script tug model makes them: fields and the functions it answers with.
std::shared_ptr<MapScriptTable> Mission(int64_t id, int64_t lane, double progress, int64_t dir = 0,
                                        int64_t escort = 0, int64_t robber = 0, double speed = 0.0) {
    // Fields shared by all the missions; the level 2 comes back as the label text "2", and the
    // icon names as the sprites' names.
    auto def = std::make_shared<MapScriptTable>(MapScriptTable{{"icon", std::string("box_common")},
                                                               {"icon_bg", std::string("box_bg_blue")},
                                                               {"icon_top", std::string("box_top_mine")},
                                                               {"level", int64_t{2}}});
    // The time of 3725 s reads 01:02:05 on the label. With 900 against 0 the transport side is the
    // stronger one, so time and power appear on that side.
    auto m = std::make_shared<MapScriptTable>(MapScriptTable{{"missionId", id},
                                                             {"posX", lane},
                                                             {"posY", progress},
                                                             {"boxDef", def},
                                                             {"endTime", int64_t{3725}},
                                                             {"transportPower", int64_t{900}},
                                                             {"robPower", int64_t{0}}});
    // Wraps a fixed value as a script function that ignores the table it is called with. The value
    // is copied into the function, so it outlives this call.
    const auto answer = [](ScriptValue v) { return MapScriptTable::Func([v](IScriptTable&) { return v; }); };
    m->fields["GetBoxDir"] = answer(dir);
    m->fields["IsBoxMine"] = answer(true);
    m->fields["GetSpeed"] = answer(speed);
    m->fields["GetTransportFirstFighterId"] = answer(escort);
    m->fields["GetRobFirstFighterId"] = answer(robber);
    return m;
}

// Keys the missions m1, m2 and so on by position. The keys say nothing about a mission; its id is
// the missionId field, which is what the tests look views up by.
std::shared_ptr<MapScriptTable> Missions(std::vector<std::shared_ptr<MapScriptTable>> list) {
    auto t = std::make_shared<MapScriptTable>();
    for (size_t i = 0; i < list.size(); ++i) t->fields["m" + std::to_string(i + 1)] = list[i];
    return t;
}

// Answers at once, inside GetTugInfo, so the controller's callback runs before the request
// returns. The two tables are read when asked for, so replacing mine or others takes effect at the
// next entry or refresh.
class FakeTugModel : public ITugModel {
public:
    void GetTugInfo(const std::string& gatherOwnerId, std::function<void(bool)> callback) override {
        asked.push_back(gatherOwnerId);
        callback(answer);
    }
    ScriptTablePtr GetMyMissions() override { return mine; }
    ScriptTablePtr GetCurrOtherMissions() override { return others; }

    bool answer = true;
    std::vector<std::string> asked;
    std::shared_ptr<MapScriptTable> mine = std::make_shared<MapScriptTable>();
    std::shared_ptr<MapScriptTable> others = std::make_shared<MapScriptTable>();
};

// The asset layer of the scene loads, with the atlases' sprites.
class SpriteSceneLayer : public testsupport::SceneLoadLayer {
public:
    // Gives null for an unknown atlas instead of failing.
    engine::Sprite* LoadSpriteFromAtlas(std::string_view atlas, std::string_view name) override {
        auto* set = engine::AssetCatalog::LoadAsset<engine::SpriteAtlas>(atlas);
        return set != nullptr ? set->GetSprite(name) : nullptr;
    }
};

// The controller over the sample content: the box templates, the ground scene, the fighter table, the
// script tug model double and a UI frame that maps world points straight onto the canvas.
class TugControllerTest : public actors_test::ActorContentTest {
protected:
    void SetUp() override {
        // The loader's current scene is static state, so one left by an earlier test has to go
        // before this one starts.
        BattleMapLoader::Reset();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        ActorContentTest::SetUp();
        RegisterTugTypes();
        // Static values that the expected positions rest on. Four lanes on each side, 0.5 apart,
        // put lane n at x = (n - 4.5) x 0.5; 500 progress units on each side of the middle cover 5
        // scene units, so z = (progress - 500) / 100.
        TugController::HalfX = 4;
        TugController::HalfY = 500;
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        fighters = std::make_shared<Veltrane::Data::FighterConfig>();
        fighters->FromJson(battle_test::ReadFile(folder + "fighter_def.json"),
                           battle_test::ReadFile(folder + "fighter_extra_attr.json"),
                           battle_test::ReadFile(folder + "fighter_extra_skill.json"),
                           battle_test::ReadFile(folder + "fighter_rarity_def.json"));
        GameContext::Register<Veltrane::Data::FighterConfig>(fighters);
        GameContext::Register<ITugModel>(model);
        // One double serves both interfaces, so positions worked out through either end up in the
        // same canvas space.
        GameContext::Register<IStageUIFrame>(frame);
        GameContext::Register<IUIUtil>(frame);

        mainCam = Camera("Main Camera");
        GameObject* holder = GameObject::Create("[TugController]");
        // Kept inactive until the cameras and the box container are set, so that activation finds
        // the references in place. Adding the component to an active object would wake it up
        // without them.
        holder->SetActive(false);
        tug = holder->AddComponent<TugController>();
        tug->mainCamObj = mainCam->gameObject();
        tug->sceneCamera = Camera("SceneCamera");
        tug->boxCamera = Camera("BoxCamera");
        tug->m_BoxCont = GameObject::Create("BoxCont")->transform();
        holder->SetActive(true);
        tug->InitFramework();
        tug->mainSceneLoadFinished = [this](bool ok) { finished.push_back(ok); };
    }
    // The context outlives the fixture, so the doubles are taken out of it here; otherwise a later
    // test would still find them.
    void TearDown() override {
        GameContext::Unregister<Veltrane::Data::FighterConfig>();
        GameContext::Unregister<ITugModel>();
        GameContext::Unregister<IStageUIFrame>();
        GameContext::Unregister<IUIUtil>();
        ActorContentTest::TearDown();
    }
    // Keeps the concrete type at hand, so that tests can read the recorded loads and name scenes
    // that are to fail.
    std::shared_ptr<Veltrane::IAssetLayer> MakeLayer() override {
        layer = std::make_shared<SpriteSceneLayer>();
        return layer;
    }
    // Created switched off, so that a camera found enabled later was turned on by the controller.
    static engine::Camera* Camera(const char* name) {
        auto* cam = GameObject::Create(name)->AddComponent<engine::Camera>();
        cam->SetEnabled(false);
        return cam;
    }
    // Enters the scene and steps until the ground is loaded.
    void Enter() {
        // Waits at most 30 frames and stops at the first result. A second entry in the same test
        // must clear finished first, or the loop ends at once on the old result. A failed
        // assertion here leaves only this helper; the calling test goes on.
        tug->LoadMainScene();
        for (int i = 0; i < 30 && finished.empty(); ++i) Step();
        ASSERT_EQ(finished, (std::vector<bool>{true}));
    }
    static bool Shown(const TugBoxView3D* v) { return v != nullptr && v->gameObject()->activeSelf(); }

    std::shared_ptr<Veltrane::Data::FighterConfig> fighters;
    std::shared_ptr<FakeTugModel> model = std::make_shared<FakeTugModel>();
    std::shared_ptr<testsupport::RecordingUIFrame> frame = std::make_shared<testsupport::RecordingUIFrame>();
    std::shared_ptr<SpriteSceneLayer> layer;
    engine::Camera* mainCam = nullptr;
    TugController* tug = nullptr;
    std::vector<bool> finished;
};

TEST_F(TugControllerTest, LanesAndProgressMapOntoTheBoxContainer) {
    EXPECT_FALSE(tug->enabled()) << "idle until entered";
    struct Case {
        int64_t lane;
        double progress;
        Vector3 at;
    };
    for (const Case& c : {Case{1, 0, Vector3(-1.75f, 0, -5)}, Case{8, 1000, Vector3(1.75f, 0, 5)},
                          Case{4, 500, Vector3(-0.25f, 0, 0)}, Case{5, 250, Vector3(0.25f, 0, -2.5f)}})
        ExpectNear(tug->BoxLocalPosition(c.lane, c.progress), c.at);
    EXPECT_FLOAT_EQ(tug->ConvertSpeed(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(tug->GetDistLimit(), 5.0f);
}

TEST_F(TugControllerTest, EnteringLoadsTheGroundAndShowsThePlayersBoxes) {
    model->mine = Missions({Mission(101, 2, 250, -1, 1, 0, 10), Mission(102, 6, 700, 1, 1, 2)});
    Enter();
    // Exactly one request, for the player's own id: entering starts at home, not at another
    // player's centre.
    EXPECT_EQ(model->asked, (std::vector<std::string>{UserAttribute::GetPlayerId()}));
    EXPECT_TRUE(tug->enabled());
    for (engine::Camera* cam : {tug->sceneCamera.get(), tug->boxCamera.get()}) {
        EXPECT_TRUE(cam->enabled());
        ExpectNear(cam->transform()->position(), Vector3(0, 11, 0));
    }
    ASSERT_EQ(layer->sceneLoads.size(), 1u);
    EXPECT_EQ(layer->sceneLoads[0].key, "StageScenes/Ectype03_Ground");
    ASSERT_TRUE(tug->mapTileRoot);
    EXPECT_EQ(tug->loopMapTile1->gameObject()->name(), "Ectype03_Tile_A");
    EXPECT_EQ(tug->loopMapTile2->gameObject()->name(), "Ectype03_Tile_B");
    EXPECT_FLOAT_EQ(tug->mapTileSize, 20.0f);
    ASSERT_TRUE(tug->sceneBox);
    EXPECT_EQ(tug->sceneBox->transform()->parent(), tug->m_BoxCont.get());
    // Beyond the lane's end at -5, so no mission box can reach the scene box.
    ExpectNear(tug->sceneBox->transform()->localPosition(), Vector3(0, 0, -6.5f));

    TugBoxView3D* first = tug->FindBoxView(101);
    TugBoxView3D* second = tug->FindBoxView(102);
    ASSERT_TRUE(Shown(first) && Shown(second));
    // Lane 2 at 250: x = -2.5 x 0.5 and z = -250 / 100.
    ExpectNear(first->transform()->localPosition(), Vector3(-1.25f, 0, -2.5f));
    EXPECT_EQ(first->GetId(), 101);
    EXPECT_EQ(first->dir, -1);
    EXPECT_TRUE(first->isMyBox);
    // The mission's speed of 10, converted as progress is: 10 / 100.
    EXPECT_FLOAT_EQ(first->speed, 0.1f);
    ASSERT_NE(first->m_IconSpriteRenderer->sprite(), nullptr);
    EXPECT_EQ(first->m_IconSpriteRenderer->sprite()->name(), "box_common");
    EXPECT_EQ(first->m_IconTopSpriteRenderer->sprite()->name(), "box_top_mine");
    EXPECT_EQ(first->m_LvText->text(), "2");
    EXPECT_EQ(first->m_TransTime->text(), "01:02:05");
    EXPECT_EQ(first->m_TransPower->text(), "<sprite=1>900");
    // The escort of fighter 1 sits on its anchor on the interactive layer (when the layer has a name).
    ASSERT_EQ(first->m_MyFighterAnchor->childCount(), 1);
    EXPECT_EQ(first->transFighterId, 1);
    EXPECT_TRUE(first->m_MyLine->gameObject()->activeSelf());
    EXPECT_FALSE(first->m_RobLine->gameObject()->activeSelf());
    // Mission 102 names fighter 2 as its robber, so the robbing anchor and line are filled; 101
    // has robber 0 and keeps that line hidden.
    EXPECT_EQ(second->m_RobFighterAnchor->childCount(), 1);
    EXPECT_TRUE(second->m_RobLine->gameObject()->activeSelf());
    // Nothing goes wrong beyond this fixture's catalog knowing no script assets.
    for (const std::string& m : log().Messages(engine::LogType::Error))
        if (m.find("unknown asset type \"lua\"") == std::string::npos) ADD_FAILURE() << m;

    // The info labels: the robbing side's anchor for 1, the own side's for -1, nothing otherwise.
    ExpectNear(tug->GetBoxInfoPosInUI(101, 1),
               Vector3(first->robInfoAnchor()->position().x, first->robInfoAnchor()->position().y, 0));
    ExpectNear(tug->GetBoxInfoPosInUI(101, -1),
               Vector3(first->myInfoAnchor()->position().x, first->myInfoAnchor()->position().y, 0));
    // Zero is the answer both for a side that is neither 1 nor -1 and for a mission without a
    // view, so a caller cannot tell the two apart.
    ExpectNear(tug->GetBoxInfoPosInUI(101, 0), Vector3::zero());
    ExpectNear(tug->GetBoxInfoPosInUI(999, 1), Vector3::zero());
}

TEST_F(TugControllerTest, PopUpsOpenAwayFromTheBoxAndArePulledTowardTheMiddleWhenMovedSideways) {
    model->mine = Missions({Mission(101, 2, 250)});
    Enter();
    const Vector3 a = tug->FindBoxView(101)->popViewAnchor()->position();
    const Vector2 size(200, 100);
    struct Case {
        int32_t lane;
        float progress;
        Vector3 at;
    };
    // Half the size is 100 by 50. Up to progress 500 the pop-up opens upward by 50, from 501
    // downward. Lane 4 stays centred; lane 6 shifts left and lane 2 right by 100, and both are
    // then pulled back by the full height: 50 - 100 = -50 for lane 6, -50 + 100 = 50 for lane 2.
    for (const Case& c : {Case{4, 300, Vector3(a.x, a.y + 50, 0)}, Case{4, 700, Vector3(a.x, a.y - 50, 0)},
                          Case{6, 500, Vector3(a.x - 100, a.y + 50 - 100, 0)},
                          Case{2, 501, Vector3(a.x + 100, a.y - 50 + 100, 0)}}) {
        SCOPED_TRACE(c.lane);
        ExpectNear(tug->GetBoxPopViewPosInUI(101, c.lane, c.progress, size), c.at);
    }
    // No mission 5 was made, so there is no anchor to start from.
    ExpectNear(tug->GetBoxPopViewPosInUI(5, 4, 300, size), Vector3::zero());
}

TEST_F(TugControllerTest, TheGroundTilesLeapfrogWhenTheFrontTileReachesTheSwitch) {
    Enter();
    Transform* a = tug->loopMapTile1.get();
    Transform* b = tug->loopMapTile2.get();
    // The tiles start at 0 and 20, one tile size apart, and both move toward -z by the given
    // distance.
    tug->LoopGround(14.0f);  // A at -14, B at 6
    EXPECT_FLOAT_EQ(a->position().z, -14.0f);
    EXPECT_FLOAT_EQ(b->position().z, 6.0f);
    EXPECT_EQ(tug->loopMapTile1.get(), a);
    // Reaching the switch counts as passing it. The two tile references trade places, so
    // loopMapTile1 is the front tile again.
    tug->LoopGround(1.0f);  // A reaches -15 exactly: B jumps to -15 + 20 and takes the front
    EXPECT_FLOAT_EQ(a->position().z, -15.0f);
    EXPECT_FLOAT_EQ(b->position().z, 5.0f);
    EXPECT_EQ(tug->loopMapTile1.get(), b);
    EXPECT_EQ(tug->loopMapTile2.get(), a);
    EXPECT_EQ(tug->loopMapTileSwitch.get(), a);
    // B ends at 5 - 20.5 = -15.5. A is placed from B's real position, -15.5 + 20 = 4.5, so the
    // overshoot of 0.5 opens no gap between the tiles.
    tug->LoopGround(20.5f);  // B passes the switch: A jumps ahead of it
    EXPECT_FLOAT_EQ(b->position().z, -15.5f);
    EXPECT_FLOAT_EQ(a->position().z, 4.5f);
    EXPECT_EQ(tug->loopMapTile1.get(), a);
    Step(60);  // one second of the authored speed 1
    // Sixty small float steps add up here, hence the wider tolerance.
    EXPECT_NEAR(a->position().z, 3.5f, 1e-3f);
}

TEST_F(TugControllerTest, ATableShowsItsBoxesHidesTheRestAndKeepsTheirFighters) {
    model->mine = Missions({Mission(101, 2, 250, -1, 1, 0, 10), Mission(102, 6, 700, 1)});
    Enter();
    TugBoxView3D* first = tug->FindBoxView(101);
    // Remembered to prove later that the same model object is kept, not an equal one made anew.
    engine::GameObject* escort = first->m_MyFighterAnchor->GetChild(0)->gameObject();

    // The other player's centre: only 201 is shown; the player's own boxes hide and stop.
    model->others = Missions({Mission(201, 4, 500)});
    // An id other than the player's selects the others table. Views missing from the shown table
    // are hidden but stay findable, which is why first can still be inspected.
    tug->RefreshTugBox("someone else");
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(first->isMyBox);
    EXPECT_FLOAT_EQ(first->speed, 0.0f);
    EXPECT_TRUE(Shown(tug->FindBoxView(201)));

    // Back home, with 101 moved on and its escort unchanged: the same view and the same model.
    model->mine = Missions({Mission(101, 3, 600, -1, 1)});
    tug->RefreshTugBox(UserAttribute::GetPlayerId());
    // Gives a model queued for destruction a frame to go, so that the count below sees only what
    // really stays.
    Step();
    EXPECT_EQ(tug->FindBoxView(101), first);
    EXPECT_TRUE(Shown(first));
    ExpectNear(first->transform()->localPosition(), Vector3(-0.75f, 0, 1));
    ASSERT_EQ(first->m_MyFighterAnchor->childCount(), 1);
    EXPECT_EQ(first->m_MyFighterAnchor->GetChild(0)->gameObject(), escort);
    // Mission 102 is absent from the new table, so its view from the first entry stays hidden.
    EXPECT_FALSE(Shown(tug->FindBoxView(102)));

    // A negative escort id leaves the old model; 0 removes it; an unknown fighter makes none.
    model->mine = Missions({Mission(101, 3, 600, -1, -1)});
    tug->RefreshTugBox(UserAttribute::GetPlayerId());
    Step();
    EXPECT_EQ(first->m_MyFighterAnchor->childCount(), 1);
    // The line follows the escort: with id 0 both the model and the line go.
    model->mine = Missions({Mission(101, 3, 600, -1, 0)});
    tug->RefreshTugBox(UserAttribute::GetPlayerId());
    Step();
    EXPECT_EQ(first->m_MyFighterAnchor->childCount(), 0);
    EXPECT_FALSE(first->m_MyLine->gameObject()->activeSelf());
    model->mine = Missions({Mission(101, 3, 600, -1, 99)});
    tug->RefreshTugBox(UserAttribute::GetPlayerId());
    EXPECT_EQ(first->m_MyFighterAnchor->childCount(), 0);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not found Fighter definition, fighterId=99."));

    // The scripts' own changes of one box; an unknown mission changes nothing.
    tug->SetSpeed(101, 50.0f, 1);
    EXPECT_EQ(first->dir, 1);
    // 50 / 100 through the same conversion as a mission's own speed.
    EXPECT_FLOAT_EQ(first->speed, 0.5f);
    // A negative time hides the label even though both powers are positive.
    tug->SetPowerAndEndTime(101, -1, 5, 5);
    EXPECT_FALSE(first->m_TransTime->gameObject()->activeSelf());
    tug->SetSpeed(555, 50.0f, 1);
    tug->SetPowerAndEndTime(555, 10, 1, 1);
}

TEST_F(TugControllerTest, LeavingTurnsTheMainCameraBackOnUnloadsTheGroundAndHidesTheBoxes) {
    model->mine = Missions({Mission(101, 2, 250)});
    Enter();
    engine::Scene ground = BattleMapLoader::GetCurrScene();
    ASSERT_TRUE(ground.IsValid());
    tug->UnloadMainScene();
    // Unloading the ground takes frames, so the scene and the tile references are checked only
    // after a few steps.
    Step(3);
    EXPECT_FALSE(tug->enabled());
    EXPECT_TRUE(mainCam->enabled());
    EXPECT_FALSE(tug->sceneCamera->enabled());
    EXPECT_FALSE(tug->boxCamera->enabled());
    EXPECT_FALSE(BattleMapLoader::GetCurrScene().IsValid());
    EXPECT_EQ(layer->unloadedScenes.size(), 1u);
    // The reference turns false by itself once the tile root is destroyed with its scene.
    EXPECT_FALSE(tug->mapTileRoot);
    EXPECT_FALSE(Shown(tug->FindBoxView(101)));
    EXPECT_FALSE(tug->sceneBox->gameObject()->activeSelf());

    // The next entry reuses the box view and makes a further scene box.
    Button3D* oldSceneBox = tug->sceneBox.get();
    // Without this, Enter would see the first visit's result and not wait for the second load.
    finished.clear();
    Enter();
    EXPECT_TRUE(Shown(tug->FindBoxView(101)));
    EXPECT_NE(tug->sceneBox.get(), oldSceneBox);
}

TEST_F(TugControllerTest, AFailedGatherAnswerReportsFailureAndLoadsNothing) {
    model->answer = false;
    tug->LoadMainScene();
    Step(3);
    // One false and nothing more: the refusal ends the entry before any scene is requested.
    EXPECT_EQ(finished, (std::vector<bool>{false}));
    EXPECT_TRUE(layer->sceneLoads.empty());
    EXPECT_TRUE(tug->sceneCamera->enabled()) << "the cameras stay as entered until the mode is left";

    // A ground scene that does not load is a failed entry too, with no boxes shown.
    model->answer = true;
    model->mine = Missions({Mission(101, 2, 250)});
    // Now the answer is good and the load itself fails, which tests the later of the two ways an
    // entry can end early.
    layer->failScenes.insert("StageScenes/Ectype03_Ground");
    finished.clear();
    tug->LoadMainScene();
    Step(5);
    EXPECT_EQ(finished, (std::vector<bool>{false}));
    // Null, not merely hidden: views are made only after the ground has loaded.
    EXPECT_EQ(tug->FindBoxView(101), nullptr);
}

}  // namespace
