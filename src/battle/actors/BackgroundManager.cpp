/*
 * Lays the battle map as a strip of tiles and scrolls it under the camera. InitAsync loads the map
 * scene, sorts its tiles into pools and prepares the scenery; SetBattlePlane has to come before
 * InitTiles, which reads the camera. UpdateState then moves tileRoot backwards and turns its z
 * into the mileage, from which UpdateTiles decides when the next tile is laid. Tiles are not
 * created or destroyed on the way: they switch between released and in use. The boss and parkour
 * flags change which pool RandomTile draws from. Clear releases the tiles before the map scene
 * goes.
 */
#include "battle/actors/BackgroundManager.h"

#include <cmath>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "battle/actors/KQDayWater.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleSeams.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "foundation/MathUtil.h"
#include "foundation/ResourceManager.h"

namespace {
// The parkour lights are a static list that no single manager owns, so it is registered here with
// the way to empty it and the test whether anything is left in it.
const engine::RunScope::Entry parkourLightsEntry(
    "BackgroundManager::ParkourScene::allLights", [] { BackgroundManager::ParkourScene::allLights.clear(); },
    [] { return !BackgroundManager::ParkourScene::allLights.empty(); });
}  // namespace

namespace {

// The first object named `name` below `root`, depth first in hierarchy order.
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    for (engine::Transform* child : root->children()) {
        if (child == nullptr) continue;
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// Weights of 0 or less count as 1 and are stored back as 1.
void BuildWeights(const std::vector<engine::Ptr<BackgroundTile>>& tiles, std::vector<int32_t>& weights) {
    weights.clear();
    weights.reserve(tiles.size());
    for (const auto& tile : tiles) {
        // One entry per tile, even for a missing one, so that an index drawn from the weights fits
        // the tile list: 0, 5 and -2 become 1, 5 and 1.
        const int32_t w = tile ? tile->randomWeight : 1;
        weights.push_back(w > 0 ? w : 1);
    }
}

void SetLightsEnabled(const std::vector<engine::Ptr<engine::Light>>& lights, bool value) {
    for (const auto& light : lights)
        if (light) light->SetEnabled(value);
}

}  // namespace

std::string BackgroundManager::CombineMapPath(std::string_view sceneName) {
    return BattleMapLoader::CombineMapDataPath(sceneName);
}

std::string BackgroundManager::CombineEnvEffectPath(std::string_view name) {
    return std::string(kEnvEffectRoot) + std::string(name);
}

void BackgroundManager::Awake() {
    // The listener is bound to this object, so OnDestroy has to take it off again; otherwise a
    // later scene load would call into a destroyed manager.
    engine::SceneManager::sceneLoaded().AddListener<&BackgroundManager::OnSceneLoaded>(this);
}

void BackgroundManager::OnDestroy() {
    engine::SceneManager::sceneLoaded().RemoveListener<&BackgroundManager::OnSceneLoaded>(this);
}

void BackgroundManager::Update() {
    // These run in the engine's Update and not in UpdateState, so they go on while isRun is false.
    FollowParkourTileNode();
    FollowSceneryAnchors();
}

// ---- set-up ----

engine::Routine BackgroundManager::InitAsync(IBattleManager* manager, MapSettings mapSettings,
                                             Common::IProgressCollection* progressColl,
                                             int32_t progressSegment) {
    battleManager = manager;
    settings = std::move(mapSettings);
    backgroundPool = GetComponent<BackgroundPool>();
    // GenerateMapTile counts up before it assigns, so the first tile gets index 0.
    tileIndex = -1;
    curTileMileage = 0.0f;
    currMileage = 0.0f;
    tileMoveDistance = 0.0f;
    MapScrollSpeed::Reset();
    isInBossTile = false;
    isBossEnterShown = false;
    isInParkourTile = false;
    isParkourTileShown = false;
    useBossSpecialTile = settings.useBossSpecialTile;
    mapLoadFailed = false;
    if (backgroundPool) backgroundPool->RemoveAllPool();
    hasEvent = battleManager != nullptr && battleManager->StageHasEvent();

    mapData = BattleMapLoader::LoadMapData(settings.mapSceneName);
    if (mapData == nullptr) {
        mapLoadFailed = true;
        co_return;
    }
    co_yield BattleMapLoader::LoadMapAsync(mapData, progressColl, progressSegment);

    mapScene = BattleMapLoader::GetCurrScene();
    tileRoot = BattleMapLoader::GetTileRoot();
    if (!tileRoot) {
        engine::Debug::LogError("<color=red>The map scene of " + settings.mapSceneName +
                                " has no TileRoot</color>");
        mapLoadFailed = true;
        co_return;
    }
    const engine::Vector3 rootPos = tileRoot->localPosition();
    // The mileage is read from this z, so it has to start at 0; the authored height stays.
    tileRoot->SetLocalPosition({0.0f, rootPos.y, 0.0f});
    mainLight = BattleMapLoader::GetMainLight();
    allLights.clear();
    if (const auto* lights = BattleMapLoader::GetAllLights()) allLights = *lights;
    dayWater = BattleMapLoader::GetDayWater();

    originTiles.clear();
    originBossLoopTiles.clear();
    originParkourTiles.clear();
    bossEnterTile = nullptr;
    initTileName.clear();
    // RandomTile rebuilds a weight list when it is empty and RandomTileByWeight when the sizes
    // differ, so a new map with as many tiles as the last would otherwise keep the old weights.
    tileWeight.clear();
    bossLoopTileWeight.clear();
    parkourTileWeight.clear();
    std::vector<engine::Ptr<BackgroundTile>> found;
    // The tiles are collected as handles first, because the loop below gives up a frame after each
    // one and a tile may be gone when its turn comes.
    for (BackgroundTile* tile : tileRoot->gameObject()->GetComponentsInChildren<BackgroundTile>())
        found.emplace_back(tile);
    for (const engine::Ptr<BackgroundTile>& tile : found) {
        if (!tile) continue;
        tile->GetUnitPlaces();
        // Each tile starts released, since GetTileByName hands out nothing else.
        tile->OnRelease();
        const std::string& name = tile->gameObject()->name();
        if (tile->isInitTile) initTileName = name;
        tile->resName = name;
        // The first flag that matches decides the pool. The boss enter tile is a single slot, so
        // with several the last one found stays.
        if (tile->isBossEnterTile)
            bossEnterTile = tile;
        else if (tile->isBossLoopTile)
            originBossLoopTiles.push_back(tile);
        else if (tile->isParkourTile)
            originParkourTiles.push_back(tile);
        else
            originTiles.push_back(tile);
        co_yield nullptr;
    }
    if (originTiles.empty() && originBossLoopTiles.empty() && originParkourTiles.empty() && !bossEnterTile) {
        engine::Debug::LogError("<color=red>The map scene of " + settings.mapSceneName +
                                " has no tile</color>");
        mapLoadFailed = true;
    }
    oceanTileMaterial = nullptr;
    for (const auto& tile : originTiles) {
        // One material is enough: SyncMapMovement writes the scrolling into the shared material,
        // which the tiles using it then show together.
        if (tile && tile->isOceanTile && tile->tileSharedMaterial) {
            oceanTileMaterial = tile->tileSharedMaterial;
            break;
        }
    }

    // Scenery. The effects are shown and hidden through their objects' active state.
    if (!entranceEvn && !entranceEvnName.empty()) {
        if (engine::GameObject* go = InstantiateEnvEffect(entranceEvnName)) {
            entranceEvn = go->GetComponent<BattleEffect>();
            entranceEvnAnimation = go->GetComponent<engine::Animation>();
            go->SetActive(false);
        }
        co_yield nullptr;
    }
    if (!surpriseEvnPosNode) {
        surpriseEvnPosNode = CreateAnchor("SurpriseEvnPosNode");
        SetSurpriseEvnActive(false);
        co_yield nullptr;
    }
    if (!portalEvn && !portalEvnName.empty()) {
        if (engine::GameObject* go = InstantiateEnvEffect(portalEvnName)) {
            portalEvnGo = go;
            portalEvnTransform = go->transform();
            portalEvn = go->GetComponent<BattleEffect>();
            SetPortalEvnActive(false);
        }
        co_yield nullptr;
    }
    if (hasEvent && !portalEvnPosNode) portalEvnPosNode = CreateAnchor("PortalEvnPosNode");
    const bool guideStage = battleManager != nullptr && battleManager->IsGuideStage();
    if (guideStage && !guideAircraftEvn && !guideAircraftName.empty()) {
        if (engine::GameObject* go = InstantiateEnvEffect(guideAircraftName)) {
            guideAircraftGo = go;
            guideAircraftTransform = go->transform();
            guideAircraftEvn = go->GetComponent<BattleEffect>();
            go->SetActive(false);
        }
    }
    for (const std::string& name : settings.envResList) {
        engine::GameObject* go = InstantiateEnvEffect(name);
        if (go == nullptr) continue;
        // The template is placed at the manager's origin, so its world height is put to 0 here
        // whatever height the manager has.
        engine::Vector3 pos = go->transform()->position();
        pos.y = 0.0f;
        go->transform()->SetPosition(pos);
        EnvData env;
        env.name = name;
        env.rootObject = go;
        env.effect = go->GetComponent<BattleEffect>();
        engine::Transform* first = go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
        engine::Transform* inner = first != nullptr && first->childCount() > 0 ? first->GetChild(0) : nullptr;
        if (inner != nullptr) env.animation = inner->gameObject()->GetComponent<engine::Animation>();
        if (env.animation)
            for (const engine::AnimationClipEntry& entry : env.animation->m_Clips)
                env.animationClips.push_back(entry.clip);
        go->SetActive(false);
        waveEnvDatas.push_back(std::move(env));
    }
    if (hasEvent) {
        if (!guideStage) parkourTileNode = CreateAnchor("ParkourTileNode");
        if (const auto* waves = battleManager->eventWaveConfs()) {
            for (const StageData::WaveConf& wave : *waves) {
                const std::string& sceneName = wave.battleEventConf.tile_scene_name;
                if (!sceneName.empty() && parkourTileRootDic.count(sceneName) == 0)
                    RegisterParkourScene(sceneName);
            }
        }
    }
}

engine::Transform* BackgroundManager::CreateAnchor(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::Transform* t = go->transform();
    // Hung under tileRoot, the anchor scrolls with the map. Its height is then set in world space:
    // with an unscaled tileRoot at y = -3 it ends at local y = 3.
    t->SetParent(tileRoot.get(), false);
    t->SetLocalPosition(engine::Vector3::zero());
    engine::Vector3 pos = t->position();
    pos.y = 0.0f;
    t->SetPosition(pos);
    return t;
}

engine::GameObject* BackgroundManager::InstantiateEnvEffect(const std::string& name) {
    const std::string path = CombineEnvEffectPath(name);
    auto* prefab = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(path);
    if (prefab == nullptr) {
        engine::Debug::LogError("<color=red>Scenery template not found:" + path + "</color>");
        return nullptr;
    }
    // The effect hangs under the manager and not under tileRoot, so the scrolling does not carry
    // it along.
    engine::GameObject* go = engine::Instantiate(prefab, transform());
    if (go != nullptr) go->transform()->SetLocalPosition(engine::Vector3::zero());
    return go;
}

void BackgroundManager::RegisterParkourScene(const std::string& sceneName) {
    // The scene has to be loaded already. One that is not gets no entry, and RandomTile then falls
    // back on the map's own parkour tiles.
    engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    if (!scene.IsValid()) {
        engine::Debug::LogError("<color=red>Parkour scene not loaded:" + sceneName + "</color>");
        return;
    }
    ParkourScene parkour;
    parkour.scene = scene;
    parkour.mapData = BattleMapLoader::LoadMapData(sceneName);
    ParkourScene::allLights.clear();
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root == nullptr || root->name() != "ParkourTile") continue;
        parkour.parkourRootObj = root;
        parkour.parkourRootTrans = root->transform();
        for (BackgroundTile* tile : root->GetComponentsInChildren<BackgroundTile>()) {
            if (!tile->isParkourTile) continue;
            tile->GetUnitPlaces();
            tile->OnRelease();
            tile->resName = tile->gameObject()->name();
            parkour.parkourTiles.emplace_back(tile);
        }
        BuildWeights(parkour.parkourTiles, parkour.parkourTileWeight);
        if (engine::Transform* bg = FindDescendant(root->transform(), "BackGround"))
            parkour.background = bg->gameObject()->GetComponent<BattleEffect>();
        if (engine::Transform* lights = FindDescendant(root->transform(), "Light"))
            for (engine::Light* light : lights->gameObject()->GetComponentsInChildren<engine::Light>())
                ParkourScene::allLights.emplace_back(light);
        // Lights and background stay off until SetParkourSceneValid switches the scene on.
        SetLightsEnabled(ParkourScene::allLights, false);
        if (parkour.background) parkour.background->gameObject()->SetActive(false);
    }
    parkourTileRootDic.emplace(sceneName, std::move(parkour));
}

void BackgroundManager::SetBattlePlane(engine::Camera* camera, const engine::Plane& plane) {
    stageCamera = camera;
    battlePlane = plane;
}

void BackgroundManager::InitTiles(float initPos, float viewSize) {
    inViewSize = viewSize + (settings.isNeedResetCameraCulling ? 2.0f : 0.0f);
    curTileMileage = 0.0f;
    while (!curTiles_.empty()) RemoveTile();
    if (stageCamera) {
        // The view's top and bottom edges are projected onto a level plane; UpdateTiles removes a
        // tile once it lies wholly behind the bottom point.
        const engine::Plane ground(engine::Vector3::up(), 10.0f);
        float distance = 0.0f;
        const engine::Ray top = stageCamera->ViewportPointToRay(viewPortTopBoundPos);
        ground.Raycast(top, distance);
        onMapTopBound = top.GetPoint(distance);
        const engine::Ray bottom = stageCamera->ViewportPointToRay(viewPortBottomBoundPos);
        distance = 0.0f;
        ground.Raycast(bottom, distance);
        mapBottomBound = bottom.GetPoint(distance);
    }
    // Lays the first tile before the start is set: while a parkour tile is awaited, this call
    // picks curParkourTile, which ParkourTileStartPos reads next.
    UpdateTiles(engine::Time::deltaTime(), engine::Vector3::zero());
    if (isInParkourTile) initPos -= ParkourTileStartPos().z;
    // The sign turns twice, so tileRoot ends at z = initPos: a start of 5 with the first jump end
    // point at z = 2 gives 3.
    SetMileage(-initPos);
}

// ---- frame ----

void BackgroundManager::UpdateState(float dt, const engine::Vector3& inBattlePlanePos) {
    if (!isRun) {
        if (dayWater) dayWater->waterRelativeSpeedY = 0.0f;
        return;
    }
    UpdateSpeed(dt);
    if (tileRoot) {
        engine::Vector3 local = tileRoot->localPosition();
        // The map moves along -z, so the distance covered is the size of z: at z = -12 the mileage
        // is 12, or 11 with isNeedResetCameraCulling.
        local.z -= currSpeed() * dt;
        tileRoot->SetLocalPosition(local);
        currMileage = std::fabs(local.z) - (settings.isNeedResetCameraCulling ? 1.0f : 0.0f);
    }
    UpdateTiles(dt, inBattlePlanePos);
    UpdateSceneryExits();
}

void BackgroundManager::UpdateTiles(float dt, const engine::Vector3& pos) {
    // A parkour tile on show is the whole map: no tile is laid or removed, and the water and ocean
    // are left alone. It is stepped with the runner's position, or with the given one if there is
    // no runner.
    if (isInParkourTile && isParkourTileShown) {
        if (curParkourTile) {
            ActorObject* runner = battleManager != nullptr ? battleManager->actor() : nullptr;
            curParkourTile->OnUpdate(dt, runner != nullptr ? runner->transform()->position() : pos);
        }
        return;
    }
    if (!curTiles_.empty()) {
        // The front entry is the oldest tile. It goes when its far edge is behind the view: at z =
        // -30 with a size of 20 the edge is at -10, so a bottom bound of -9 removes it.
        if (BackgroundTile* oldest = curTiles_.front().get()) {
            oldest->OnUpdate(dt, pos);
            if (mapBottomBound.z > oldest->transform()->position().z + oldest->tileSize) RemoveTile();
        } else {
            RemoveTile();
        }
    }
    BackgroundTile* last = curTiles_.empty() ? nullptr : curTiles_.back().get();
    // A tile is laid ahead of need: with the last one at 40, size 20, no offset and a mileage of
    // 30, 30 units remain, and a view of 25 plus 6 asks for 31, so one is added.
    if (last == nullptr || last->transform()->localPosition().z + last->tileSize - currMileage <=
                               inViewSize + 6.0f + last->tileOffset)
        GenerateMapTile();
    SyncMapMovement(dt);
}

void BackgroundManager::GenerateMapTile() {
    BackgroundTile* tile = RandomTile();
    // Nothing has been changed yet, so without a free tile the next UpdateTiles simply tries
    // again.
    if (tile == nullptr) return;
    tile->index = ++tileIndex;
    // curTileMileage is where the strip ends, so tiles join without a gap: sizes 20 and 30 put the
    // third tile at 50.
    tile->transform()->SetLocalPosition({0.0f, 0.0f, curTileMileage});
    tile->PlayLegacyAnimation();
    tile->PlayParticle(true);
    tile->SetBattlePlane(stageCamera.get(), battlePlane);
    curTiles_.emplace_back(tile);
    curTileMileage += tile->tileSize;
    onMapTileChanged_.Invoke();
}

void BackgroundManager::RemoveTile() {
    if (curTiles_.empty()) return;
    // The handle is copied before the erase, which destroys the one in the list. A missing tile is
    // erased as well, so the loops that call this until the list is empty come to an end.
    engine::Ptr<BackgroundTile> tile = curTiles_.front();
    curTiles_.erase(curTiles_.begin());
    if (tile) {
        engine::Debug::LogDebug("RemoveTile: " + tile->gameObject()->name());
        tile->OnReset();
        tile->OnRelease();
    }
    onMapTileChanged_.Invoke();
}

BackgroundTile* BackgroundManager::RandomTile() {
    if (tileWeight.empty()) BuildWeights(originTiles, tileWeight);
    if (bossLoopTileWeight.empty()) BuildWeights(originBossLoopTiles, bossLoopTileWeight);
    if (parkourTileWeight.empty()) BuildWeights(originParkourTiles, parkourTileWeight);
    const bool waitingForParkour = isInParkourTile && !isParkourTileShown;
    // The strip opens with the initial tile, unless a parkour tile is awaited, which then takes
    // the first place.
    if (curTileMileage <= 0.0f && !waitingForParkour) return GetTileByName(originTiles, initTileName);
    if (isInBossTile && curTileMileage > 0.0f) {
        // The enter tile is in no pool, so it is retrieved here by hand, and once only; later
        // draws take the loop tiles, or ordinary ones in a scene without them.
        if (bossEnterTile && !isBossEnterShown && bossEnterTile->isReleased()) {
            isBossEnterShown = true;
            bossEnterTile->OnRetrieve();
            return bossEnterTile.get();
        }
        if (!originBossLoopTiles.empty()) return RandomTileByWeight(originBossLoopTiles, bossLoopTileWeight);
        return RandomTileByWeight(originTiles, tileWeight);
    }
    if (!waitingForParkour) return RandomTileByWeight(originTiles, tileWeight);
    ParkourScene* parkour = CurParkourScene();
    BackgroundTile* tile = parkour != nullptr
                               ? RandomTileByWeight(parkour->parkourTiles, parkour->parkourTileWeight)
                               : RandomTileByWeight(originParkourTiles, parkourTileWeight);
    if (tile != nullptr) {
        // Marked as shown only when a tile was found; otherwise the wait goes on and the next call
        // draws again.
        curParkourTile = tile;
        isParkourTileShown = true;
    }
    return tile;
}

BackgroundTile* BackgroundManager::RandomTileByWeight(const std::vector<engine::Ptr<BackgroundTile>>& pool,
                                                      std::vector<int32_t>& weights) {
    if (pool.empty()) return nullptr;
    if (weights.size() != pool.size()) BuildWeights(pool, weights);
    const int32_t index = Veltrane::MathUtil::RandomWithWeight(std::span<const int32_t>(weights));
    const engine::Ptr<BackgroundTile>& picked = pool[static_cast<size_t>(index)];
    if (!picked) return nullptr;
    // The draw decides the name, not the copy: the picked tile may be lying in the strip while
    // another of the same name is free. With none free the result is null.
    return GetTileByName(pool, picked->resName);
}

BackgroundTile* BackgroundManager::GetTileByName(const std::vector<engine::Ptr<BackgroundTile>>& pool,
                                                 const std::string& name) {
    for (const auto& tile : pool) {
        if (tile && tile->resName == name && tile->isReleased()) {
            tile->OnRetrieve();
            return tile.get();
        }
    }
    return nullptr;
}

void BackgroundManager::SyncMapMovement(float dt) {
    const float s = currSpeed();
    if (oceanTileMaterial) {
        // The ocean material gets the speed and the summed distance: a speed of 8 over 0.02 s adds
        // 0.16.
        tileMoveDistance += s * dt;
        oceanTileMaterial->SetFloat("_tileMoveSpeed", s);
        oceanTileMaterial->SetFloat("_overallOffsetY", tileMoveDistance);
    }
    if (dayWater) dayWater->waterRelativeSpeedY = s;
}

// ---- boss and parkour tiles ----

bool BackgroundManager::UseBossSpecialTile() {
    if (!useBossSpecialTile) return false;
    if (bossEnterTile || !originBossLoopTiles.empty()) return true;
    engine::Debug::LogError("本关表里配置了Boss专用地图，但场景中没有Boss专用地图！");
    return false;
}

float BackgroundManager::GetFirstBossTilePosZ() const {
    const BackgroundTile* last = nullptr;
    for (const auto& tile : curTiles_) {
        if (!tile) continue;
        if (tile->isBossEnterTile || tile->isBossLoopTile) return tile->transform()->position().z;
        // Without a boss tile in the strip the answer is the far edge of the last tile, where the
        // next one would be laid: 40 + 20 = 60.
        last = tile.get();
    }
    return last != nullptr ? last->transform()->position().z + last->tileSize : 0.0f;
}

void BackgroundManager::SetInParkourTile(bool isParkourTile, const StageData::WaveConf* waveConf) {
    isInParkourTile = isParkourTile;
    isParkourTileShown = false;
    if (isParkourTile) {
        if (waveConf != nullptr)
            curParkourWaveConf = *waveConf;
        else
            curParkourWaveConf.reset();
        // The wave is stored before this call, as SetParkourSceneValid looks the scene up by it
        // and does nothing without it.
        SetParkourSceneValid(true);
    } else {
        // Here the order is reversed: resetting the wave first would leave the parkour lights and
        // background on.
        SetParkourSceneValid(false);
        curParkourWaveConf.reset();
    }
}

BackgroundManager::ParkourScene* BackgroundManager::CurParkourScene() {
    if (!curParkourWaveConf) return nullptr;
    if (battleManager != nullptr && battleManager->IsGuideStage()) return nullptr;
    auto it = parkourTileRootDic.find(curParkourWaveConf->battleEventConf.tile_scene_name);
    return it == parkourTileRootDic.end() ? nullptr : &it->second;
}

const BackgroundManager::ParkourScene* BackgroundManager::CurParkourScene() const {
    // The cast only reaches the other overload, which looks up and changes nothing.
    return const_cast<BackgroundManager*>(this)->CurParkourScene();
}

void BackgroundManager::SetParkourSceneValid(bool valid) {
    if (!curParkourWaveConf) return;
    auto it = parkourTileRootDic.find(curParkourWaveConf->battleEventConf.tile_scene_name);
    if (it == parkourTileRootDic.end()) return;
    ParkourScene& parkour = it->second;
    const BattleMapData* settingsOf = valid ? parkour.mapData : mapData;
    if (settingsOf != nullptr) BattleMapLoader::UpdateRenderSettings(*settingsOf);
    SetMainSceneAllLightValid(!valid);
    SetLightsEnabled(ParkourScene::allLights, valid);
    // Water and parkour exclude each other; the active state is compared first, so SetActive is
    // called only on a real change.
    if (dayWater && dayWater->gameObject()->activeSelf() == valid) dayWater->gameObject()->SetActive(!valid);
    SetBackGroundValid(parkour, valid);
}

void BackgroundManager::SetMainSceneAllLightValid(bool value) { SetLightsEnabled(allLights, value); }

void BackgroundManager::SetBackGroundValid(ParkourScene& scene, bool value) {
    if (!scene.background) return;
    scene.background->gameObject()->SetActive(value);
    if (value) scene.background->Play(0.0f);
}

// The parkour tile is pinned each frame to an anchor under tileRoot, which overrides the place
// GenerateMapTile gave it. InitAsync makes no such anchor for a guide stage, and without one the
// tile stays where it was laid.
void BackgroundManager::FollowParkourTileNode() {
    if (isInParkourTile && parkourTileNode && curParkourTile)
        curParkourTile->transform()->SetPosition(parkourTileNode->position());
}

engine::Vector3 BackgroundManager::ParkourTileStartPos() const {
    // InitTiles subtracts this point's z from the start; the zero given when there is no such
    // point shifts nothing.
    if (!curParkourTile || curParkourTile->jumpEndPointList.empty() ||
        !curParkourTile->jumpEndPointList.front())
        return engine::Vector3::zero();
    return curParkourTile->jumpEndPointList.front()->position();
}

// ---- small operations ----

void BackgroundManager::SetMileage(float value) {
    if (!tileRoot) return;
    engine::Vector3 local = tileRoot->localPosition();
    local.z = -value;
    tileRoot->SetLocalPosition(local);
}

void BackgroundManager::ActiveTiles(bool value) {
    if (tileRoot) tileRoot->gameObject()->SetActive(value);
}

void BackgroundManager::ReleaseTile(BackgroundTile* tile) {
    if (tile != nullptr) tile->OnRelease();
}

void BackgroundManager::OnWaveInfoChange(const StageData::WaveConf& waveConf) {
    if (waveConf.waveType != 2) return;
    if (dayWater) dayWater->DoFogFadeAnim();
}

// ---- clearing ----

void BackgroundManager::Clear() {
    while (!curTiles_.empty()) RemoveTile();
    if (backgroundPool) {
        backgroundPool->RemoveAllPool();
        backgroundPool->ClearAllPrefabs();
    }
    // By now no tile is in use. The handles below are dropped together with the scene, so that
    // none of them points into it when the next map is loaded.
    BattleMapLoader::DestroyCurrMap(true);
    settings = MapSettings();
    initTileName.clear();
    originTiles.clear();
    originBossLoopTiles.clear();
    originParkourTiles.clear();
    bossEnterTile = nullptr;
    mapScene = engine::Scene();
    tileRoot = nullptr;
    mainLight = nullptr;
    allLights.clear();
    dayWater = nullptr;
    oceanTileMaterial = nullptr;
    curTileMileage = 0.0f;
    currMileage = 0.0f;
    tileWeight.clear();
    bossLoopTileWeight.clear();
    parkourTileWeight.clear();
    overriedSpeed = -1.0f;
    ClearScenery();
    isInBossTile = false;
    isBossEnterShown = false;
    isInParkourTile = false;
    isParkourTileShown = false;
}

void RegisterMapTypes() {
    // Both registrations happen when this function is called, not during static initialisation.
    engine::RegisterComponentType<BackgroundManager>();
    engine::DataAssetTypes::Register<BattleMapData>();
}

ENGINE_COMPONENT_DEFINE(BackgroundManager)
