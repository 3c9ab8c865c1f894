#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/actors/IMapManager.h"
#include "battle/actors/ManagerEvents.h"
#include "battle/actors/MapScrollSpeed.h"
#include "config/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/routine/Routine.h"

namespace Common {
class IProgressCollection;
}
namespace engine {
class AnimationClip;
class Animation;
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace engine
class BackgroundPool;
class BackgroundTile;
class BattleEffect;
class BattleMapData;
class IBattleManager;
class KQDayWater;

// The stage's map manager, reused for every stage: it lays the tiles of the stage's map scene end to end
// along z under the scene's tile root, moves the root back by the scroll speed every frame, retires tiles
// that passed below the view and lays new ones ahead, switches to the boss and parkour tiles, keeps the
// mileage and raises onMapTileChanged whenever the live tiles change. It also owns the map's scenery
// (entrance, surprise scene, portal, guide aircraft, per-wave environments) and answers the parkour course
// queries. Tiles are never created during a battle: they are objects of the map scene (or of a parkour
// scene), shown when laid and hidden when retired. The speed state and the scripted scrolls are the
// MapScrollSpeed base.
//
// The tile map lives in BackgroundManager.cpp, the scenery and the parkour course queries in
// BackgroundManagerScenery.cpp.
class BackgroundManager : public engine::MonoBehaviour, public MapScrollSpeed, public IMapManager {
    ENGINE_COMPONENT_DECLARED(BackgroundManager)
public:
    static constexpr const char* kEnvEffectRoot = "EnvEffect/";
    static constexpr const char* kSurpriseSceneName = "qiyuguanjqia";
    static constexpr const char* kSurpriseObjName = "Evn_surprise";

    // One parkour scene, loaded additively for the whole run, whose "ParkourTile" root holds the tiles of
    // parkour waves that name it.
    struct ParkourScene {
        engine::Scene scene;
        // The scene's render settings, "StageScenes/" + the scene's name.
        BattleMapData* mapData = nullptr;
        engine::Ptr<engine::GameObject> parkourRootObj;
        engine::Ptr<engine::Transform> parkourRootTrans;
        std::vector<engine::Ptr<BackgroundTile>> parkourTiles;
        std::vector<int32_t> parkourTileWeight;
        float backgroundToActorDis = 0.0f;
        engine::Ptr<BattleEffect> background;
        // The lights under "Light" of the parkour scene built last, shared by all parkour scenes.
        static inline std::vector<engine::Ptr<engine::Light>> allLights;
    };

    // One per-wave environment effect; its clips are used by position: 0 enters, 1 is the fast variant,
    // 2 exits.
    struct EnvData {
        std::string name;
        engine::Ptr<engine::GameObject> rootObject;
        engine::Ptr<BattleEffect> effect;
        // The legacy animation of the object's first child's first child.
        engine::Ptr<engine::Animation> animation;
        std::vector<std::shared_ptr<engine::AnimationClip>> animationClips;
    };

    // ---- authored ----
    // Scenery templates under "EnvEffect/"; empty means no such scenery.
    std::string entranceEvnName;
    std::string portalEvnName;
    std::string guideAircraftName;
    std::string surpriseEvnName;  // not read
    std::vector<engine::Ptr<engine::Light>> surpriseLights;

    // ---- set-up inputs ----
    IBattleManager* battleManager = nullptr;
    MapSettings settings;
    engine::Ptr<engine::Camera> stageCamera;
    engine::Plane battlePlane;
    engine::Ptr<BackgroundPool> backgroundPool;
    bool hasEvent = false;
    // Set by InitAsync when the map cannot be flown (its scene or map data did not load, or the scene has no
    // tile at all): the caller ends its load as failed instead of waiting for tiles that never come.
    bool mapLoadFailed = false;

    // ---- map scene ----
    BattleMapData* mapData = nullptr;
    engine::Scene mapScene;
    engine::Ptr<engine::Transform> tileRoot;
    engine::Ptr<engine::Light> mainLight;
    std::vector<engine::Ptr<engine::Light>> allLights;
    engine::Ptr<KQDayWater> dayWater;
    std::shared_ptr<engine::Material> oceanTileMaterial;
    float tileMoveDistance = 0.0f;

    // ---- tile catalogue, in hierarchy order ----
    std::vector<engine::Ptr<BackgroundTile>> originTiles;
    std::vector<engine::Ptr<BackgroundTile>> originBossLoopTiles;
    engine::Ptr<BackgroundTile> bossEnterTile;
    std::vector<engine::Ptr<BackgroundTile>> originParkourTiles;
    std::string initTileName;
    // Built on the first draw after set-up; empty means not built.
    std::vector<int32_t> tileWeight;
    std::vector<int32_t> bossLoopTileWeight;
    std::vector<int32_t> parkourTileWeight;

    // ---- live tiles ----
    // Local z along the tile root at which the next tile is laid.
    float curTileMileage = 0.0f;
    int32_t tileIndex = -1;
    // |tile root local z|, 1 less when the map needs the camera-culling reset.
    float currMileage = 0.0f;
    bool isRun = false;

    // ---- view ----
    float inViewSize = 0.0f;
    engine::Vector3 viewPortTopBoundPos{0.5f, 1.0f, 10.0f};
    engine::Vector3 viewPortBottomBoundPos{0.5f, 0.0f, 10.0f};
    engine::Vector3 onMapTopBound;
    engine::Vector3 mapBottomBound;

    // ---- boss and parkour ----
    bool useBossSpecialTile = false;
    bool isInBossTile = false;
    bool isBossEnterShown = false;
    bool isParkourTileShown = false;
    std::optional<StageData::WaveConf> curParkourWaveConf;
    engine::Ptr<BackgroundTile> curParkourTile;
    engine::Ptr<engine::Transform> parkourTileNode;
    // Outlives stages: the parkour scenes stay loaded for the whole run.
    std::unordered_map<std::string, ParkourScene> parkourTileRootDic;

    // ---- scenery ----
    engine::Ptr<BattleEffect> entranceEvn;
    engine::Ptr<engine::Animation> entranceEvnAnimation;
    bool detectEntraceEvnExiting = false;
    engine::Ptr<engine::Transform> surpriseEvnPosNode;
    engine::Ptr<engine::GameObject> surpriseObj;
    engine::Ptr<BattleEffect> portalEvn;
    engine::Ptr<engine::GameObject> portalEvnGo;
    engine::Ptr<engine::Transform> portalEvnTransform;
    engine::Ptr<engine::Transform> portalEvnPosNode;
    engine::Ptr<BattleEffect> guideAircraftEvn;
    engine::Ptr<engine::GameObject> guideAircraftGo;
    engine::Ptr<engine::Transform> guideAircraftTransform;
    std::vector<EnvData> waveEnvDatas;
    // An index into waveEnvDatas; none when no environment is chosen.
    std::optional<size_t> currEnvData;
    bool detectBossEvnEntering = false;  // not read
    bool detectBossEvnExiting = false;

    // ---- events ----
    ManagerEvents::GuideMoveOutOfScreen onGuideMoveOutOfScreen;

    // ---- IMapManager ----
    ManagerEvents::TileChangedEvent& onMapTileChanged() override { return onMapTileChanged_; }
    const std::vector<engine::Ptr<BackgroundTile>>& curTiles() const override { return curTiles_; }

    // ---- set-up and frame (the stage controller) ----
    // Loads the map and builds the tile catalogue and the scenery over frames; the caller waits for its end
    // and then reads mapLoadFailed.
    engine::Routine InitAsync(IBattleManager* battleManager, MapSettings settings,
                              Common::IProgressCollection* progressColl, int32_t progressSegment);
    void SetBattlePlane(engine::Camera* stageCamera, const engine::Plane& battlePlane);
    // Retires every live tile and lays the first; initPos is the tile root's starting local z, inViewSize
    // the length of the view ahead that tiles must cover.
    void InitTiles(float initPos, float inViewSize);
    // Once per frame, first of the stage's managers; the position is the fighter's in the battle plane.
    void UpdateState(float dt, const engine::Vector3& inBattlePlanePos);
    void Clear();

    // ---- tile state ----
    void SetInParkourTile(bool isParkourTile, const StageData::WaveConf* waveConf);
    bool UseBossSpecialTile();
    float GetFirstBossTilePosZ() const;
    engine::Vector3 ParkourTileStartPos() const;
    void SetMileage(float value);
    void ActiveTiles(bool value);
    void SetRun(bool value) { isRun = value; }
    void SetInBossTile(bool value) { isInBossTile = value; }
    bool CheckMileage(float m) const { return m <= currMileage; }
    void ReleaseTile(BackgroundTile* tile);
    void OnWaveInfoChange(const StageData::WaveConf& waveConf);
    // Where the map record of a scene name is (BattleMapLoader::CombineMapDataPath).
    static std::string CombineMapPath(std::string_view sceneName);
    static std::string CombineEnvEffectPath(std::string_view name);

    // ---- scenery (BackgroundManagerScenery.cpp) ----
    void SetEntranceEvnActive(bool value);
    void EntranceEvnExit();
    void ResetEntranceEvn();
    void SetSurpriseEvnActive(bool value);
    void SetSurpriseEvnPos(float z);
    void SetPortalEvnActive(bool value);
    void SetPortalEvnPosition(float yPos, float zPos);
    void SetGuideAircraftEvnActive(bool value);
    void UpdateGuideAircraftGo(float dt);
    void UpdateGuideAircraftPosition(const engine::Vector3& pos);
    void SetBossEvnActive(const std::string& envName, bool value);
    void SetBossEvnPos(float z);
    void BossEvnEnter();
    void BossEvnChangeToFast();
    void BossEvnExit();
    bool IsBossEvnActive() const;
    void ResetBossEvnAnimation(const std::string& envName);
    engine::Vector3 ParkourTerminalPos() const;
    engine::Vector3 ParkourPortalPos() const;
    engine::Vector3 UpstairsPos() const;
    engine::Transform* ParkourTerminal() const;
    void SetCurParkourSceneBGDis(float actorPosZ);
    void ResetCurParkourSceneBGDis(float actorPosZ);
    void ResetInteractiveParkourTile();

    BOOST_DESCRIBE_CLASS(BackgroundManager, (engine::MonoBehaviour, MapScrollSpeed),
                         (entranceEvnName, portalEvnName, guideAircraftName, surpriseEvnName, surpriseLights),
                         (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    // The map's own per-frame callback: the parkour tile and the surprise and portal scenery follow their
    // anchors under the scrolling tile root.
    void Update() override;

private:
    // ---- tile map (BackgroundManager.cpp) ----
    void UpdateTiles(float dt, const engine::Vector3& pos);
    void GenerateMapTile();
    void RemoveTile();
    BackgroundTile* RandomTile();
    BackgroundTile* RandomTileByWeight(const std::vector<engine::Ptr<BackgroundTile>>& pool,
                                       std::vector<int32_t>& weights);
    static BackgroundTile* GetTileByName(const std::vector<engine::Ptr<BackgroundTile>>& pool,
                                         const std::string& name);
    void SyncMapMovement(float dt);
    void SetParkourSceneValid(bool valid);
    void SetMainSceneAllLightValid(bool value);
    void SetBackGroundValid(ParkourScene& scene, bool value);
    ParkourScene* CurParkourScene();
    const ParkourScene* CurParkourScene() const;
    void RegisterParkourScene(const std::string& sceneName);
    void FollowParkourTileNode();
    // An empty object under the tile root at local zero, at world height 0.
    engine::Transform* CreateAnchor(const char* name);
    // An instance of an "EnvEffect/" template under this object at local zero; none when it is missing.
    engine::GameObject* InstantiateEnvEffect(const std::string& name);

    // ---- scenery (BackgroundManagerScenery.cpp) ----
    // The exit watching of the frame update while the map runs.
    void UpdateSceneryExits();
    // The scenery's part of the map's per-frame callback.
    void FollowSceneryAnchors();
    // The scenery's part of Clear.
    void ClearScenery();
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

    std::vector<engine::Ptr<BackgroundTile>> curTiles_;
    ManagerEvents::TileChangedEvent onMapTileChanged_;
};

// The map manager's component type and the map record's data type.
void RegisterMapTypes();
