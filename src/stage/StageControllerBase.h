#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "config/ItemDropBundle.h"
#include "config/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "foundation/CameraShakeLevel.h"

namespace engine {
class Camera;
class Light;
class Transform;
}  // namespace engine

namespace Veltrane::Data {
class BattleData;
}
using BattleData = Veltrane::Data::BattleData;

class ActorObject;
class BackgroundManager;
class BattleItem;
class BattleUnitManager;
class BattleViewportController;
class BattleViewportSetting;
class BulletManager;
class BulletUpdater;
class CameraShake;
class CustomBloom;
class EffectManager;
class IBattleConfig;
class IStageGameController;
class EffectPlayer;
class EmittingUpdater;
class ItemManager;
class ObjManagerProxy;
class PlayerAircraft;
class StageResLoader;
class StageRunData;
class StageWeatherHandler;
class UnitPathManager;

// Why the current skill or equipment choice is offered.
enum class RewardSource : int32_t {
    Normal = 0,            // battle level-up
    Drop = 1,              // a reward item was picked up
    Ready = 2,             // choice before the first wave
    Surprise = 3,          // surprise wave
    MultiChoose = 4,       // surprise-plus wave: several picks
    Store = 5,             // store wave
    ReadyMultiChoose = 6,  // several picks before the first wave
};

// Why the items on the field are being pulled to the player.
enum class CleanItemsReason : int32_t { EnterPortal = 0 };

// The stage's name of a state ("Normal", "WaveClearing"), "State<n>" for a number outside the list.
std::string StageStateName(StageState state);

// One change of the stage's state as the trace listener gets it: the engine frame and scaled time of the
// change, the same counted on the battle's own clock (from its entry), the new state, and the battle data's
// current wave index and that wave's id (0 without a wave).
struct StageStateTrace {
    int32_t frame = 0;
    float time = 0.0f;
    StageState state = StageState::None;
    int32_t waveIndex = -1;
    int32_t waveId = 0;
    int32_t battleFrame = 0;
    float battleTime = 0.0f;
    // The state left, why the change came, and the endless run's segment (0 on other stages).
    StageState from = StageState::None;
    std::string reason;
    int32_t segmentId = 0;

    // "frame 12 time 0.200 state Normal wave 0 id 101 (wave started)" on the battle's clock: fixed
    // notation, and nothing of the start-up's length in it, so two runs of one seed compare as text. While
    // an endless run changes segments no wave is current: the segment is named in place of the wave id.
    std::string ToString() const;
    friend bool operator==(const StageStateTrace&, const StageStateTrace&) = default;
};

// What one wave came to, for a tester reading the battle: counted from the wave's commit to its end, by
// clearing or by the stage's loss in it.
struct StageWaveReport {
    int32_t waveIndex = -1;
    int32_t waveId = 0;
    bool cleared = false;
    int32_t kills = 0;        // counted air units destroyed
    int32_t escaped = 0;      // counted air units that left the wave alive
    int64_t damageDealt = 0;  // to the enemies
    int64_t damageTaken = 0;  // by the fighter, after its shields
    int64_t hp = 0;           // the fighter's at the end
    int64_t hpMax = 0;
    int32_t picked = 0;  // pick-ups collected
    int32_t level = 0;   // the battle level at the end

    // "wave 1 (id 101) cleared: 12 kills, 0 escaped, damage dealt 5400, taken 120, HP 1640 of 1760,
    // 5 pick-ups, level 1"; "lost" in place of "cleared".
    std::string ToString() const;
};

// The scene component that hosts one battle of the stage: the stage's implementation of the battle core's
// seams (battle manager, unit list, unit creator, unit-event handler). It owns the running battle's data,
// the stage run data and the resource loader, wires the scene's managers, pools and per-battle registries
// together under the battle id at framework set-up, keeps the current state with one finished mark per
// state, and answers what units, bullets, items and managers ask of the battle. The concrete stage
// controller supplies the scene references and handles the unit events. Main thread only.
class StageControllerBase : public engine::MonoBehaviour,
                            public IBattleManager,
                            public IBattleUnitCreator,
                            public IBattleUnitEventHandler {
public:
    using WaveConf = StageData::WaveConf;
    using StateTraceEvent = engine::Event<const StageStateTrace&>;

    StageControllerBase();
    ~StageControllerBase() override;

    // ---- fields, in declaration order ----
    std::shared_ptr<ObjManagerProxy> objManagerProxy;
    std::shared_ptr<EffectPlayer> effectPlayer;

protected:
    RewardSource currRewardSource_ = RewardSource::Normal;
    CleanItemsReason cleanItemsReason_ = CleanItemsReason::EnterPortal;

public:
    // Made with the component and reused for every battle.
    std::shared_ptr<BattleData> battleData;
    std::shared_ptr<StageRunData> runData;
    std::shared_ptr<StageResLoader> resLoader;
    engine::Ptr<StageWeatherHandler> weatherHandler;
    engine::Ptr<::CameraShake> stageCamShake;
    engine::Ptr<CustomBloom> bloom;

protected:
    // Last object id handed out; never reset.
    int32_t objectUniqueId = 0;
    bool isPause = false;

public:
    engine::Plane battlePlane{engine::Vector3::up(), 0.0f};
    // The wave configuration being entered; none before the first entry.
    std::shared_ptr<const WaveConf> enteringWaveTmpl;
    // The units made through the unit creator for the stage.
    std::vector<engine::Ptr<BattleUnit>> stageCurUnit;

private:
    StageState currState = StageState::None;
    std::unordered_map<StageState, bool> stateFlag;

public:
    // Every state change, in order (tests and the program read it). Clear keeps its listeners.
    StateTraceEvent onStateTraced;
    // Raised at each wave's end: cleared, or the stage lost in it.
    engine::Event<const StageWaveReport&> onWaveReported;
    // The configuration facade the stage's units are set up with, and the one its spawn factories read;
    // the game's shared facade when none.
    IBattleModelProxy* unitModelProxy = nullptr;
    IBattleConfig* configFacade = nullptr;

    // ---- IBattleManager, in the interface's order ----
    int32_t id() const override = 0;
    EffectPool* effectPool() const override = 0;
    BulletPool* bulletPool() const override = 0;
    ItemPool* itemPool() const override = 0;
    BattleUnitPool* unitPool() const override = 0;
    UnitPathManager* pathManager() const override = 0;
    BattleUnitManager* unitManager() const override = 0;
    BackgroundManager* bgManager() const override = 0;
    int32_t GenerateObjectUniqueId() override;
    bool IsInBattleFrustum(const engine::Vector3& wpos) const override;
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2& vpos) const override;
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2& v1,
                                                   const engine::Vector2& v2) const override;
    engine::Light* GetMainLight() const override;
    void HandleAnimationEvent(BattleUnit* unit, const std::string& evtParam) override;
    void HandleFeedbackEffectEvent(BattleUnit* unit, const std::string& evtParam) override;
    bool IsPaused() const override { return isPause; }
    StageState GetCurrState() const override { return currState; }
    bool IsBattlingState() const override;
    bool IsFlyingState() const override { return IsBattlingState(); }
    bool IsParkourState() const override { return currState == StageState::EventInProgress; }
    bool CanMoveCamera() const override;
    bool CanSwitchTimeScale() const override;
    void StartSprint(std::function<void()> callback) override;
    float GetBackgroundMoveSpeed() const override;
    engine::Transform* GetNextEndPoint(float posZ) const override;
    IPlayerAircraft* player() const override;
    ActorObject* actor() const override;
    RewardSource currRewardSource() const override { return currRewardSource_; }
    float combatPowerRatio() const override;
    bool IsGuideStage() const override = 0;
    bool StageHasEvent() const override;
    const std::vector<WaveConf>* eventWaveConfs() const override;
    bool HasEnemiesAhead(float xRange, float zRange) const override;

    // ---- IBattleUnitList ----
    void AddUnit(BattleUnit* unit) override;
    // The first occurrence goes.
    void RemoveUnit(BattleUnit* unit) override;

    // ---- IBattleUnitCreator: a missing template logs "Empty unit" and gives none ----
    BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                           const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override;
    BattleUnit* CreateUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override;
    // As CreateUnit, without the wave's attributes.
    BattleUnit* CreateLandUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                               const BattleUnitProperty& unitProperty) override;

    // ---- scene references the concrete controller supplies ----
    virtual BattleViewportController* vpController() const = 0;
    virtual void SetVpController(BattleViewportController* value) = 0;
    virtual void SetEffectPool(EffectPool* value) = 0;
    virtual void SetBulletPool(BulletPool* value) = 0;
    virtual void SetItemPool(ItemPool* value) = 0;
    virtual void SetUnitPool(BattleUnitPool* value) = 0;
    virtual void SetPathManager(std::unique_ptr<UnitPathManager> value) = 0;
    virtual ItemManager* itemManager() const = 0;
    virtual EffectManager* effectManager() const = 0;
    virtual BulletManager* bulletManager() const = 0;
    virtual EmittingUpdater* mEmittingUpdater() const = 0;
    virtual BulletUpdater* mBulletUpdater() const = 0;
    virtual engine::Camera* mainCamera() const = 0;
    // The map plane's height.
    virtual float bgMapPosy() const = 0;

    // Wires the scene's managers, pools and registries under the battle id; once, at start-up.
    virtual void InitFramework();

    // ---- IBattleUnitEventHandler: the concrete controller's ----
    void OnBattleEntityHPChanged(BattleUnit* unit, BattleEntity* entity, DamageInfo damageInfo) override = 0;
    void OnBattleEntityDamageDodged(BattleUnit* unit, BattleEntity* entity, bool isPlayer) override = 0;
    void OnBattleUnitRevival(BattleUnit* battleUnit) override = 0;
    void OnBattleUnitBeginToDied(BattleUnit* unit) override = 0;
    void OnBattleEntityDestroy(BattleEntity* entity) override = 0;
    void OnItemCollided(BattleItem* battleItem) override = 0;
    void OnFuryTimeChanged(BattleUnit* unit, float leftTime) override = 0;

    // ---- forwarding properties (the battle data's) ----
    StageResLoader* resLoaderPtr() const { return resLoader.get(); }
    const WaveConf* currWaveConf() const;
    const WaveConf* nextWaveConf() const;
    std::shared_ptr<const WaveConf> currWaveConfWithEvent() const;
    int32_t currWaveIndex() const;
    bool hasParkourEvent() const;
    bool IsLastWave() const;
    bool IsLastWaveOfSegment() const;
    // None without a fighter.
    engine::Transform* playerTransform() const;
    CleanItemsReason cleanItemsReason() const { return cleanItemsReason_; }
    void SetCleanItemsReason(CleanItemsReason value) { cleanItemsReason_ = value; }
    void SetCurrRewardSource(RewardSource value) { currRewardSource_ = value; }

    // ---- states and their finished marks ----
    // The one way the state changes: stores it and tells the trace listener.
    void SetCurrState(StageState state);
    // The reason the next state change gives in its trace, where the two states alone do not tell it.
    void TraceReason(std::string reason) { pendingReason_ = std::move(reason); }
    // To enter a state: it becomes current and its mark is cleared.
    void EnterState(StageState state);
    void MarkStateFinished(StageState state) { stateFlag[state] = true; }
    void MarkStateUnfinished(StageState state) { stateFlag[state] = false; }
    // False for a state never marked.
    bool IsStateFinished(StageState state) const;

    // ---- pause, camera, viewport ----
    // On pause the time scale goes to 0 and the shot timer pauses; unpausing only resumes the shot timer,
    // leaving the time scale to the viewport's next step.
    void SetPause(bool value);
    void SetManagersPause(bool value);
    bool IsLastWaveFinishingState() const;
    void CameraShake(float duration, CameraShakeLevel level);
    // The action the battle screens get for shaking the camera.
    void CameraShake(float duration, float level);
    void InitBattleViewport();
    void SetCameraToCenter();
    // A world z on the map at a screen-relative depth, for placing scenery.
    float CalcPosByMapTile(float refPlaneDist, float tileOffsetZ) const;

    // ---- units ----
    void InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId,
                            const BattleObjectNodePath& nodePath, int32_t level,
                            const BattleUnitProperty& unitProperty);
    void InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId, int32_t level,
                            const BattleUnitProperty& unitProperty);
    // None, after the "Empty unit" line, when the pool has no such template.
    PlayerAircraft* CreatePlayerUnit(const std::string& fighterResName);
    ActorObject* CreateActorUnit(const std::string& actorResName);

    // ---- drops and pick-ups ----
    // None when the object has no drop.
    const std::vector<QVConfig::ItemDropBundle>* GetItemDropBundles(const BattleObjectId& objId) const;
    // A land object's drop, drawn on each call; empty for none.
    std::vector<QVConfig::ItemDropBundle> GetLandObjItemDropBundles();
    void HandleDrop(const BattleObjectId& objId, bool isLandObj, const engine::Vector3& pos);
    void HandleItemCollided(BattleItem* item);

    // Between stages: marks, units, run data, battle data, viewport, background and managers cleared; the
    // object ids keep counting.
    virtual void Clear();

    // The game controller registered in the service locator; none without one.
    IStageGameController* gameController() const;

    // The last state change (frame, time, state, wave), for tools and tests.
    const StageStateTrace& lastTrace() const { return lastTrace_; }

    // ---- replay ----
    // The battle's clock, started at its entry (LoadStage): frames and scaled seconds since then. The
    // start-up before a battle waits on requests and file reads, so its length in frames differs from run
    // to run; nothing the battle decides or shows may read the engine's clock from start-up instead.
    int32_t battleFrame() const;
    float battleTime() const;

    // The streams of draws one battle makes: its entry (set-up up to the first wave), each wave from its
    // entry on, and the batch triggers drawn for a list of waves at load.
    enum class BattleStream : int32_t { Wave = 0, Entry = 1, BatchTriggers = 2, WaveRewards = 3 };
    // The seed of one stream: a fixed function of the run's seed, the stage and the wave, so a battle, and
    // each of its waves, replays by the run's seed whatever was drawn before it, and a battle resumed from
    // its stored record draws for its remaining waves what the uninterrupted one drew.
    static int32_t BattleSeed(int32_t runSeed, int32_t stageId, int32_t waveIndex, BattleStream stream);

protected:
    // Fills the component's injected services from the service locator (framework set-up, first step).
    virtual void ResolveInjectedMembers() {}
    void SetItemLimitsFromViewport();
    // The resource loader's viewport setting of that name; none without a loader or a setting.
    BattleViewportSetting* LoadViewportSetting(const std::string& name);
    // The unit creator's common steps; withWaveAttrs adds the current wave's sets.
    BattleUnit* CreateStageUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                const std::string& unitName, int32_t level,
                                const BattleUnitProperty& unitProperty, bool withWaveAttrs);

    // The battle's entry: its clock, the engine's fixed steps and the battle timer's totals start again.
    void StartBattleClock();
    // The wave's report counts from its commit; it is raised once, at the wave's end.
    void StartWaveReport();
    void EndWaveReport(bool cleared);
    // Seeds the engine's shared generator, which every draw of the battle comes from, with one stream of
    // the current stage.
    void SeedBattle(int32_t waveIndex, BattleStream stream = BattleStream::Wave);

private:
    StageStateTrace lastTrace_;
    int32_t entryFrame_ = 0;
    double entryTime_ = 0.0;
    std::string pendingReason_;
    // The wave being counted: the battle's totals at its commit, and its own counts.
    struct WaveTally {
        bool open = false;
        int32_t killsAtStart = 0;
        int64_t dealtAtStart = 0;
        int64_t takenAtStart = 0;
        int32_t escaped = 0;
        int32_t picked = 0;
    } waveTally_;
};
