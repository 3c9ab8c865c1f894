/*
 * Drives the map manager's optional scenery (entrance, wave environments, surprise scene, portal,
 * guide aircraft and parkour course) against the sample content. The Make helpers wire instances
 * straight into the manager's public fields, so each case decides which scenery exists and can
 * also check that calls for absent scenery do nothing. The first group calls the manager's
 * operations directly and looks at flags, playing clips and positions. The last three cases let
 * the map's own update, its per-frame callback and Clear do the work, because an exit call only
 * starts a clip and raises a flag, and hiding comes later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorContentSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/core/BattleEffect.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Light.h"
#include "foundation/ResourceManager.h"
#include "support/SceneLoadLayer.h"

namespace actors_test {
namespace {

using engine::Vector3;

// The map manager with the scenery of the sample content, made the way the map's set-up makes it.
class BackgroundManagerSceneryTest : public ActorContentTest {
protected:
    void SetUp() override {
        ActorContentTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("BackgroundManager");
        map_ = go->AddComponent<BackgroundManager>();
        // This root is only a parent for the anchors and is not handed to the manager here; the
        // exit-clip test assigns it to map_->tileRoot before it calls UpdateState.
        tileRoot_ = engine::GameObject::Create("TileRoot")->transform();
    }
    std::shared_ptr<Veltrane::IAssetLayer> MakeLayer() override {
        // Kept under its concrete type as well as returned, so that tests can read which scene
        // loads were requested and with what arguments.
        layer_ = std::make_shared<testsupport::SceneLoadLayer>();
        return layer_;
    }

    // Loads the template through the manager's own path rule and places an instance at the
    // manager's local origin. A template that cannot be found records a failure with its name and
    // yields null.
    engine::GameObject* Instance(const std::string& name) {
        auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>(
            BackgroundManager::CombineEnvEffectPath(name));
        EXPECT_NE(tmpl, nullptr) << name;
        if (tmpl == nullptr) return nullptr;
        engine::GameObject* go = engine::Instantiate(tmpl, map_->transform());
        go->transform()->SetLocalPosition(Vector3::zero());
        return go;
    }
    engine::Transform* Anchor(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(tileRoot_, false);
        return go->transform();
    }
    void MakeEntrance() {
        engine::GameObject* go = Instance("Evn_entrance");
        map_->entranceEvn = go->GetComponent<BattleEffect>();
        map_->entranceEvnAnimation = go->GetComponent<engine::Animation>();
        // Hidden through the manager's setter, so a test that expects the entrance to appear
        // starts from an inactive effect.
        map_->SetEntranceEvnActive(false);
    }
    void MakePortal() {
        engine::GameObject* go = Instance("Evn_portal");
        map_->portalEvnGo = go;
        map_->portalEvnTransform = go->transform();
        map_->portalEvn = go->GetComponent<BattleEffect>();
        map_->SetPortalEvnActive(false);
        // The anchor hangs under the tile root while the effect hangs under the manager, so the
        // portal follows the scrolling map only when the manager copies the anchor's position to
        // it.
        map_->portalEvnPosNode = Anchor("PortalEvnPosNode");
    }
    // The aircraft gets no anchor, unlike the portal: the manager writes its transform directly,
    // first to place it and then to fly it forward.
    void MakeGuideAircraft() {
        engine::GameObject* go = Instance("Evn_guide_aircraft");
        map_->guideAircraftGo = go;
        map_->guideAircraftTransform = go->transform();
        map_->guideAircraftEvn = go->GetComponent<BattleEffect>();
        map_->SetGuideAircraftEvnActive(false);
    }
    // An environment: its object, effect, the animation of its first child's first child and that
    // animation's clips in state order.
    BackgroundManager::EnvData& MakeEnv(const std::string& name) {
        engine::GameObject* go = Instance(name);
        BackgroundManager::EnvData env;
        env.name = name;
        env.rootObject = go;
        env.effect = go->GetComponent<BattleEffect>();
        env.animation = go->transform()->GetChild(0)->GetChild(0)->GetComponent<engine::Animation>();
        for (engine::AnimationState* state : env.animation->states())
            env.animationClips.push_back(ClipOf(*env.animation, state));
        // Hidden on the effect itself, which leaves the current environment unchosen until a test
        // calls SetBossEvnActive.
        env.effect->SetActive(false);
        map_->waveEnvDatas.push_back(std::move(env));
        // The reference points into the manager's list, so treat it as good only until that list
        // next changes. Each test makes a single environment, and none uses the reference after
        // Clear.
        return map_->waveEnvDatas.back();
    }
    // Finds the shared pointer in m_Clips that holds the very clip the state plays. Comparing
    // addresses rather than names keeps two clips with the same name apart. The result is null
    // when no entry holds the clip.
    static std::shared_ptr<engine::AnimationClip> ClipOf(const engine::Animation& animation,
                                                         const engine::AnimationState* state) {
        for (const engine::AnimationClipEntry& e : animation.m_Clips)
            if (e.clip.get() == state->clip()) return e.clip;
        return nullptr;
    }
    // Returns the first playing state in state order, or an empty string when none plays. Because
    // the earliest one wins, getting "env_rain_exit", the third state, also proves that the enter
    // and fast clips have stopped.
    static std::string Playing(engine::Animation* animation) {
        for (engine::AnimationState* s : animation->states())
            if (animation->IsPlaying(s->name())) return s->name();
        return "";
    }

    BackgroundManager* map_ = nullptr;
    engine::Transform* tileRoot_ = nullptr;
    std::shared_ptr<testsupport::SceneLoadLayer> layer_;
};

TEST_F(BackgroundManagerSceneryTest, EntranceShowsPlaysItsExitClipAndRewinds) {
    // Without an entrance nothing happens.
    map_->SetEntranceEvnActive(true);
    map_->EntranceEvnExit();
    map_->ResetEntranceEvn();
    EXPECT_FALSE(map_->detectEntraceEvnExiting);

    MakeEntrance();
    BattleEffect* entrance = map_->entranceEvn.get();
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(map_->entranceEvnAnimation, nullptr);
    EXPECT_FALSE(entrance->isActive());
    map_->SetEntranceEvnActive(true);
    EXPECT_TRUE(entrance->isActive());

    map_->EntranceEvnExit();
    // The exit call starts the clip and raises this flag, nothing more. Hiding the entrance is
    // left to the map's update once the clip has ended.
    EXPECT_TRUE(map_->detectEntraceEvnExiting);
    EXPECT_EQ(Playing(map_->entranceEvnAnimation.get()), "evn_entrance_exit");
    // Moves the clip off time zero, so that the rewind checked below has something to undo.
    Step(10);
    EXPECT_GT(map_->entranceEvnAnimation->GetState("evn_entrance_exit")->time(), 0.0f);

    map_->ResetEntranceEvn();
    EXPECT_FALSE(map_->entranceEvnAnimation->isPlaying());
    EXPECT_FLOAT_EQ(map_->entranceEvnAnimation->GetState("evn_entrance_exit")->time(), 0.0f);
}

TEST_F(BackgroundManagerSceneryTest, RainEnvironmentEntersChangesToFastAndExitsByItsClips) {
    BackgroundManager::EnvData& rain = MakeEnv("env_rain");
    // The clips are used by their place in the list: 0 to enter, 1 for fast, 2 to exit. Reordering
    // the states in the sample content would therefore change which clip each call starts.
    ASSERT_EQ(rain.animationClips.size(), 3u);
    EXPECT_EQ(rain.animationClips[0]->name(), "env_rain_enter");
    EXPECT_EQ(rain.animationClips[2]->name(), "env_rain_exit");
    // The clips come from the catalog with their lengths and wrap modes.
    EXPECT_FLOAT_EQ(rain.animationClips[0]->length(), 1.5f);
    EXPECT_EQ(rain.animationClips[1]->wrapMode(), engine::WrapMode::Loop);

    // What the stage does when a wave naming the environment enters.
    map_->ResetBossEvnAnimation("env_rain");
    EXPECT_FALSE(rain.animation->isPlaying());
    map_->SetBossEvnActive("env_rain", true);
    EXPECT_TRUE(map_->IsBossEvnActive());
    map_->SetBossEvnPos(42.0f);
    EXPECT_FLOAT_EQ(rain.rootObject->transform()->position().z, 42.0f);
    map_->BossEvnEnter();
    EXPECT_TRUE(map_->detectBossEvnEntering);
    EXPECT_EQ(Playing(rain.animation.get()), "env_rain_enter");
    // No frame passes between these calls, so each one must replace the running clip at once
    // instead of waiting for it to end.
    map_->BossEvnChangeToFast();
    EXPECT_EQ(Playing(rain.animation.get()), "env_rain_fast");
    map_->BossEvnExit();
    EXPECT_TRUE(map_->detectBossEvnExiting);
    EXPECT_EQ(Playing(rain.animation.get()), "env_rain_exit");

    // A name no environment has forgets the choice: nothing is active and the exit does nothing.
    map_->detectBossEvnExiting = false;
    map_->SetBossEvnActive("env_snow", true);
    EXPECT_FALSE(map_->currEnvData.has_value());
    EXPECT_FALSE(map_->IsBossEvnActive());
    map_->BossEvnExit();
    map_->SetBossEvnPos(5.0f);
    EXPECT_FALSE(map_->detectBossEvnExiting);
    // Still at 42 from the earlier call: with no current environment, the 5 has nothing to move.
    EXPECT_FLOAT_EQ(rain.rootObject->transform()->position().z, 42.0f);
}

TEST_F(BackgroundManagerSceneryTest, AnEnvironmentWithTwoClipsNeverExitsByClip) {
    BackgroundManager::EnvData& rain = MakeEnv("env_rain");
    // Only the manager's list is shortened. The animation still has its exit state, so it is the
    // missing third entry that must keep the exit from starting.
    rain.animationClips.resize(2);
    map_->SetBossEvnActive("env_rain", true);
    map_->BossEvnEnter();
    map_->BossEvnChangeToFast();
    EXPECT_EQ(Playing(rain.animation.get()), "env_rain_fast");
    map_->BossEvnExit();
    EXPECT_FALSE(map_->detectBossEvnExiting);
    EXPECT_EQ(Playing(rain.animation.get()), "env_rain_fast");
    // Without an exit clip there is no end to wait for, and the exit call does not hide the
    // environment by itself either.
    EXPECT_TRUE(map_->IsBossEvnActive());

    // No clips at all: the effect still replays, no clip starts.
    rain.animationClips.clear();
    rain.animation->Stop();
    // Lowered by hand, since the earlier enter call may have raised it; only then does the check
    // below speak for the second call.
    map_->detectBossEvnEntering = false;
    map_->BossEvnEnter();
    EXPECT_FALSE(map_->detectBossEvnEntering);
    // There is nothing to rewind here, and the case passes if the call simply returns.
    map_->ResetBossEvnAnimation("env_rain");
}

TEST_F(BackgroundManagerSceneryTest, SurpriseStartsTheSceneLoadOnceAndSwitchesItsLights) {
    std::vector<engine::Light*> lights;
    for (const char* name : {"SurpriseLightA", "SurpriseLightB"}) {
        auto* light = engine::GameObject::Create(name)->AddComponent<engine::Light>();
        // Starts dark, so that the first switch to enabled is visible.
        light->SetEnabled(false);
        map_->surpriseLights.emplace_back(light);
        lights.push_back(light);
    }
    // Without the anchor only the lights switch.
    map_->SetSurpriseEvnActive(true);
    EXPECT_TRUE(layer_->sceneLoads.empty());
    EXPECT_TRUE(lights[0]->enabled() && lights[1]->enabled());

    map_->surpriseEvnPosNode = Anchor("SurpriseEvnPosNode");
    map_->SetSurpriseEvnActive(false);
    EXPECT_TRUE(layer_->sceneLoads.empty());  // hiding never loads
    EXPECT_FALSE(lights[0]->enabled() || lights[1]->enabled());
    map_->SetSurpriseEvnActive(true);
    ASSERT_EQ(layer_->sceneLoads.size(), 1u);
    EXPECT_EQ(layer_->sceneLoads[0].key, "StageScenes/qiyuguanjqia");
    EXPECT_EQ(layer_->sceneLoads[0].loadMode, engine::LoadSceneMode::Additive);
    EXPECT_TRUE(layer_->sceneLoads[0].activateOnLoad);
    EXPECT_EQ(layer_->sceneLoads[0].priority, 100);
    // The limit of ten frames turns a load that never finishes into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 10 && !layer_->sceneLoads[0].handle->isDone(); ++i) Step();
    ASSERT_TRUE(layer_->sceneLoads[0].handle->isDone());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("qiyuguanjqia").isLoaded(), true);

    // The map's scene listener has found the scenery and hidden it; from now on it is shown and hidden with
    // the wave, and the anchor takes the z.
    engine::GameObject* surprise = map_->surpriseObj.get();
    ASSERT_NE(surprise, nullptr);
    // Hidden although the last call asked to show it: the call that started the load does not
    // reveal the scenery when it arrives, so a further call has to.
    EXPECT_FALSE(surprise->activeSelf());
    map_->SetSurpriseEvnActive(true);
    EXPECT_TRUE(surprise->activeSelf());
    // The scenery is already there, so showing it again must not request the scene a second time.
    EXPECT_EQ(layer_->sceneLoads.size(), 1u);
    map_->SetSurpriseEvnPos(33.0f);
    EXPECT_FLOAT_EQ(map_->surpriseEvnPosNode->position().z, 33.0f);
}

TEST_F(BackgroundManagerSceneryTest, PortalReplaysWhenShownAndItsAnchorTakesHeightAndDepth) {
    map_->SetPortalEvnActive(true);
    map_->SetPortalEvnPosition(1.0f, 2.0f);  // nothing to move yet
    MakePortal();
    BattleEffect* portal = map_->portalEvn.get();
    EXPECT_FALSE(portal->isActive());
    // Leaves a duration override behind. The zeros checked below then prove that showing the
    // portal replays it from the start and without that override.
    portal->Play(3.0f);
    map_->SetPortalEvnActive(true);
    EXPECT_TRUE(portal->isActive());
    EXPECT_FLOAT_EQ(portal->overridedDuration(), 0.0f);
    EXPECT_FLOAT_EQ(portal->timer(), 0.0f);
    // The offset root separates world from local coordinates. The anchor must end at world height
    // 1.5 and depth 30 even though its parent stands at z -10, while x stays at the root's 4
    // because the setter takes no x.
    tileRoot_->SetPosition(Vector3(4.0f, 0.0f, -10.0f));
    map_->SetPortalEvnPosition(1.5f, 30.0f);
    const Vector3 anchor = map_->portalEvnPosNode->position();
    EXPECT_FLOAT_EQ(anchor.x, 4.0f);
    EXPECT_FLOAT_EQ(anchor.y, 1.5f);
    EXPECT_FLOAT_EQ(anchor.z, 30.0f);
}

TEST_F(BackgroundManagerSceneryTest, GuideAircraftFliesOffAndReportsFromTheLineOn) {
    map_->UpdateGuideAircraftGo(1.0f);  // no aircraft: no event, no crash
    MakeGuideAircraft();
    int outOfScreen = 0;
    map_->onGuideMoveOutOfScreen.AddListener([&] { ++outOfScreen; });
    // The line the aircraft has to reach is at z 35, which is 15 past this bound's z of 20.
    map_->onMapTopBound = Vector3(0.0f, -10.0f, 20.0f);

    // Only while shown does the stage place it.
    map_->UpdateGuideAircraftPosition(Vector3(1.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(map_->guideAircraftTransform->position().z, 0.0f);
    map_->SetGuideAircraftEvnActive(true);
    map_->UpdateGuideAircraftPosition(Vector3(1.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(map_->guideAircraftTransform->position().z, 5.0f);

    // 10 units a second along its forward: 5 -> 34 is short of 35, 35 is on the line.
    map_->UpdateGuideAircraftGo(2.9f);
    EXPECT_NEAR(map_->guideAircraftTransform->position().z, 34.0f, 1e-4f);
    EXPECT_EQ(outOfScreen, 0);
    map_->UpdateGuideAircraftGo(0.1f);
    EXPECT_EQ(outOfScreen, 1);
    // At z 36 the event is raised again. It is not a one-time signal, so a listener has to cope
    // with repeats.
    map_->UpdateGuideAircraftGo(0.1f);
    EXPECT_EQ(outOfScreen, 2);
}

TEST_F(BackgroundManagerSceneryTest, ParkourCourseQueriesFollowTheCurrentParkourTile) {
    // With no current tile, positions fall back to zero and the terminal to null, and the two
    // calls that follow must return without touching anything.
    EXPECT_EQ(map_->ParkourTerminalPos(), Vector3::zero());
    EXPECT_EQ(map_->ParkourTerminal(), nullptr);
    map_->ResetInteractiveParkourTile();
    map_->SetCurParkourSceneBGDis(3.0f);

    auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("Prefabs/Background/SampleParkourTile");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* tileGo = engine::Instantiate(tmpl);
    auto* tile = tileGo->GetComponent<BackgroundTile>();
    // Placed away from the origin, so that a local position returned in place of a world one would
    // not match for a point the tile has.
    tileGo->transform()->SetPosition(Vector3(0.0f, 0.0f, 100.0f));
    map_->curParkourTile = tile;
    // Uses the same zero fallback as the manager, so the comparisons hold whether or not the
    // sample tile has a given point set.
    const auto world = [](const engine::Ptr<engine::Transform>& t) {
        return t ? t->position() : Vector3::zero();
    };
    EXPECT_EQ(map_->ParkourTerminalPos(), world(tile->parkourTerminal));
    EXPECT_EQ(map_->ParkourPortalPos(), world(tile->parkourPortal));
    EXPECT_EQ(map_->UpstairsPos(), world(tile->upstairsPoint));
    EXPECT_EQ(map_->ParkourTerminal(), tile->parkourTerminal.get());
    map_->ResetInteractiveParkourTile();

    // The background distance is kept for the registered scene of the current parkour wave only.
    engine::GameObject* bg = engine::GameObject::Create("BackGround");
    bg->AddComponent<BattleEffect>();
    bg->transform()->SetPosition(Vector3(0.0f, 0.0f, 80.0f));
    BackgroundManager::ParkourScene scene;
    scene.background = bg->GetComponent<BattleEffect>();
    map_->parkourTileRootDic["parkour_sample"] = scene;
    StageData::WaveConf wave;
    wave.battleEventConf.tile_scene_name = "parkour_other";
    map_->curParkourWaveConf = wave;
    // The current wave names a scene that is not in the registry, so the distance of the
    // registered one must stay 0.
    map_->SetCurParkourSceneBGDis(30.0f);
    EXPECT_FLOAT_EQ(map_->parkourTileRootDic["parkour_sample"].backgroundToActorDis, 0.0f);
    map_->curParkourWaveConf->battleEventConf.tile_scene_name = "parkour_sample";
    // The kept distance is the background's z less the z passed in: 80 - 30 = 50.
    map_->SetCurParkourSceneBGDis(30.0f);
    EXPECT_FLOAT_EQ(map_->parkourTileRootDic["parkour_sample"].backgroundToActorDis, 50.0f);
    // Puts the background back at the kept distance from the new z: 70 + 50 = 120.
    map_->ResetCurParkourSceneBGDis(70.0f);
    EXPECT_FLOAT_EQ(bg->transform()->position().z, 120.0f);
}

// Through the map's own frame update, scene-load listener, per-frame callback and clearing, which call the
// scenery's exit watching, surprise lookup, anchor following and reset.

TEST_F(BackgroundManagerSceneryTest, ExitClipsHideTheirSceneryOnlyWhileTheMapRuns) {
    MakeEntrance();
    BackgroundManager::EnvData& rain = MakeEnv("env_rain");
    // The map's update also moves the tile root as the map scrolls, so the manager is given one
    // before UpdateState runs.
    map_->tileRoot = tileRoot_;
    map_->SetEntranceEvnActive(true);
    map_->EntranceEvnExit();
    map_->SetBossEvnActive("env_rain", true);
    map_->BossEvnEnter();
    map_->BossEvnExit();
    Step(90);  // both exit clips have ended
    ASSERT_FALSE(map_->entranceEvnAnimation->isPlaying());
    ASSERT_FALSE(rain.animation->isPlaying());

    // Stopped, the map leaves both pieces showing although their clips are over; the raised flags
    // wait for the next running update.
    map_->isRun = false;
    map_->UpdateState(kFrame, Vector3::zero());
    EXPECT_TRUE(map_->entranceEvn->isActive());
    EXPECT_TRUE(map_->IsBossEvnActive());
    // A single running update is enough to lower both flags and hide both pieces.
    map_->isRun = true;
    map_->UpdateState(kFrame, Vector3::zero());
    EXPECT_FALSE(map_->detectEntraceEvnExiting);
    EXPECT_FALSE(map_->entranceEvn->isActive());
    EXPECT_FALSE(map_->detectBossEvnExiting);
    EXPECT_FALSE(map_->IsBossEvnActive());
}

TEST_F(BackgroundManagerSceneryTest, SurpriseAndPortalFollowTheirAnchorsWhileShown) {
    MakePortal();
    map_->surpriseEvnPosNode = Anchor("SurpriseEvnPosNode");
    // Loaded directly rather than by showing the surprise, so this checks that the listener reacts
    // to the scene itself and not to the manager's own request.
    auto op = Veltrane::ResourceManager::LoadSceneAsync("StageScenes/qiyuguanjqia");
    for (int i = 0; i < 10 && !op->isDone(); ++i) Step();
    // The map's scene listener found the surprise scenery and hid it.
    ASSERT_NE(map_->surpriseObj, nullptr);
    EXPECT_EQ(map_->surpriseObj->name(), "Evn_surprise");
    EXPECT_FALSE(map_->surpriseObj->activeSelf());
    EXPECT_TRUE(log().Contains(engine::LogType::Debug, "Scene: qiyuguanjqia Loaded!"));

    tileRoot_->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    map_->SetSurpriseEvnPos(40.0f);
    map_->SetPortalEvnPosition(2.0f, 60.0f);
    // Only the engine frame runs here, without UpdateState, so the anchor following has to come
    // from the per-frame callback.
    Step();
    EXPECT_NE(map_->surpriseObj->transform()->position().z, 40.0f);  // hidden: stays
    EXPECT_NE(map_->portalEvn->transform()->position().z, 60.0f);
    map_->SetSurpriseEvnActive(true);
    map_->SetPortalEvnActive(true);
    tileRoot_->SetPosition(Vector3(0.0f, 0.0f, -15.0f));  // the map scrolls 10 on
    Step();
    // The root went from -5 to -15, so the anchors moved back by 10: the surprise from 40 to 30
    // and the portal from 60 to 50. The portal's height of 2 is unaffected.
    EXPECT_FLOAT_EQ(map_->surpriseObj->transform()->position().z, 30.0f);
    EXPECT_FLOAT_EQ(map_->portalEvn->transform()->position().z, 50.0f);
    EXPECT_FLOAT_EQ(map_->portalEvn->transform()->position().y, 2.0f);
}

TEST_F(BackgroundManagerSceneryTest, ClearingDropsTheGuideAircraftAndTheEnvironmentsAndKeepsTheRest) {
    MakeEntrance();
    MakePortal();
    MakeGuideAircraft();
    BackgroundManager::EnvData& rain = MakeEnv("env_rain");
    // Copied out before Clear, which empties the list that rain refers into and drops the
    // manager's own aircraft pointer. These copies turn false once their objects are destroyed.
    engine::Ptr<engine::GameObject> rainObject = rain.rootObject;
    engine::Ptr<engine::GameObject> aircraft = map_->guideAircraftGo;
    map_->SetPortalEvnActive(true);
    map_->SetBossEvnActive("env_rain", true);
    map_->BossEvnExit();
    map_->EntranceEvnExit();
    // Lets the exit clips run for a while, so Clear meets a playing clip that it must both stop
    // and rewind.
    Step(10);

    map_->Clear();
    // The pointers are tested one frame later, so the checks hold even when destruction waits for
    // the end of a frame.
    Step();
    EXPECT_FALSE(aircraft);
    EXPECT_FALSE(rainObject);
    EXPECT_EQ(map_->guideAircraftEvn, nullptr);
    EXPECT_TRUE(map_->waveEnvDatas.empty());
    EXPECT_FALSE(map_->currEnvData.has_value());
    // Left raised, the flag would have later updates watching the exit of an environment that is
    // gone.
    EXPECT_FALSE(map_->detectBossEvnExiting);
    // The portal and the entrance outlive the clearing, but in their resting state: the portal
    // hidden, the entrance clip stopped at time 0.
    ASSERT_NE(map_->portalEvn, nullptr);
    EXPECT_FALSE(map_->portalEvn->isActive());
    ASSERT_NE(map_->entranceEvn, nullptr);
    EXPECT_FALSE(map_->entranceEvnAnimation->isPlaying());
    EXPECT_FLOAT_EQ(map_->entranceEvnAnimation->GetState("evn_entrance_exit")->time(), 0.0f);
}

}  // namespace
}  // namespace actors_test
