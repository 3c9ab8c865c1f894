// The map's scenery and the parkour course queries.

#include <string>

#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/core/BattleEffect.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Light.h"
#include "foundation/ResourceManager.h"

namespace {

// The loader takes this address, while OnSceneLoaded recognises the arrived scene by
// kSurpriseSceneName, so the two have to be changed together.
constexpr const char* kSurpriseSceneAddress = "StageScenes/qiyuguanjqia";
// The guide aircraft flies off at this speed and counts as gone this far beyond the top of the view.
constexpr float kGuideAircraftSpeed = 10.0f;
// With onMapTopBound.z at 50, the aircraft counts as gone from z = 65 on.
constexpr float kGuideOutOfScreenMargin = 15.0f;

// Reads the position back first so that x and y survive. `t` must not be null; the callers check
// their handles before coming here.
void SetWorldZ(engine::Transform* t, float z) {
    engine::Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

// Holds the first pose of `clip`: play it, put its state back to the start, sample, stop.
void RewindToStart(engine::Animation* animation, const engine::AnimationClip* clip) {
    animation->Play();
    // Play was called without naming a clip, so `clip` has to be the animation's current one
    // already. States of other clips keep their time.
    for (engine::AnimationState* state : animation->states())
        if (state->clip() == clip) state->SetTime(0.0f);
    animation->Sample();
    animation->Stop();
}

// Plays clip `index` of an environment when it has that many clips.
bool PlayEnvClip(const BackgroundManager::EnvData& env, size_t index) {
    // With two clips, indexes 0 and 1 play, while 2 returns false and BossEvnExit leaves its flag
    // down. Callers rely on the result to wait only for a clip that was started.
    if (env.animationClips.size() <= index || !env.animation) return false;
    env.animation->SetClip(env.animationClips[index]);
    env.animation->Play();
    return true;
}

// Null and inactive give the same answer, so a caller may dereference the effect once this returns
// true.
bool Shown(const BattleEffect* effect) { return effect != nullptr && effect->isActive(); }

}  // namespace

// ---- entrance ----

void BackgroundManager::SetEntranceEvnActive(bool value) {
    if (BattleEffect* effect = entranceEvn.get()) effect->SetActive(value);
}

void BackgroundManager::EntranceEvnExit() {
    engine::Animation* animation = entranceEvnAnimation.get();
    if (animation == nullptr) return;
    animation->Play();
    // An idle animation is not playing either, so UpdateSceneryExits needs this flag to tell a
    // finished exit from one that has not begun. The effect stays visible until then.
    detectEntraceEvnExiting = true;
}

void BackgroundManager::ResetEntranceEvn() {
    BattleEffect* effect = entranceEvn.get();
    if (effect == nullptr) return;
    auto* animation = effect->GetComponent<engine::Animation>();
    if (animation == nullptr || animation->clip() == nullptr) return;
    RewindToStart(animation, animation->clip());
}

// ---- surprise ----

void BackgroundManager::SetSurpriseEvnActive(bool value) {
    if (surpriseEvnPosNode) {
        // The stage's resource step normally has the scene loaded by now; otherwise this only starts the load
        // and the scenery shows from the next time it is switched on.
        if (value && !surpriseObj) Veltrane::ResourceManager::LoadSceneAsync(kSurpriseSceneAddress);
        if (engine::GameObject* obj = surpriseObj.get()) obj->SetActive(value);
    }
    // Outside the anchor check on purpose of order: the lights follow `value` even when there is
    // no anchor or the scene object has not arrived.
    for (const engine::Ptr<engine::Light>& light : surpriseLights)
        if (light) light->SetEnabled(value);
}

// Moves the anchor only. The scenery object takes the new place in FollowSceneryAnchors, and only
// while it is active.
void BackgroundManager::SetSurpriseEvnPos(float z) {
    if (engine::Transform* anchor = surpriseEvnPosNode.get()) SetWorldZ(anchor, z);
}

void BackgroundManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    const std::string name = scene.name();
    if (name != kSurpriseSceneName) return;
    engine::Debug::LogDebug("Scene: " + name + " Loaded!");
    // Hidden as soon as it is found, so a scene that finishes loading in the middle of play does
    // not appear by itself.
    surpriseObj = engine::GameObject::Find(kSurpriseObjName);
    if (engine::GameObject* obj = surpriseObj.get()) obj->SetActive(false);
}

// ---- portal ----

void BackgroundManager::SetPortalEvnActive(bool value) {
    BattleEffect* effect = portalEvn.get();
    if (effect == nullptr) return;
    effect->SetActive(value);
    effect->Play(0.0f);
}

void BackgroundManager::SetPortalEvnPosition(float yPos, float zPos) {
    engine::Transform* anchor = portalEvnPosNode.get();
    if (anchor == nullptr) return;
    engine::Vector3 p = anchor->position();
    p.y = yPos;
    anchor->SetPosition(p);
    // SetWorldZ reads the position again, after y has been written, so both changes stay: an
    // anchor at (3, 0, 10) given y 2 and z 40 ends at (3, 2, 40).
    SetWorldZ(anchor, zPos);
}

// ---- guide aircraft ----

void BackgroundManager::SetGuideAircraftEvnActive(bool value) {
    BattleEffect* effect = guideAircraftEvn.get();
    if (effect == nullptr) return;
    effect->SetActive(value);
    effect->Play(0.0f);
}

void BackgroundManager::UpdateGuideAircraftGo(float dt) {
    engine::Transform* t = guideAircraftTransform.get();
    if (t == nullptr) return;
    // Scaling by dt makes the pace independent of the frame rate: a step of 0.02 s moves the
    // aircraft 0.2 units.
    t->SetLocalPosition(t->localPosition() + t->forward() * (kGuideAircraftSpeed * dt));
    // Raised on every call while beyond the line: the listener stops calling.
    if (t->position().z >= onMapTopBound.z + kGuideOutOfScreenMargin) onGuideMoveOutOfScreen.Invoke();
}

void BackgroundManager::UpdateGuideAircraftPosition(const engine::Vector3& pos) {
    BattleEffect* effect = guideAircraftEvn.get();
    // A hidden aircraft ignores new positions, so it has to be switched on before it is placed.
    if (Shown(effect)) effect->transform()->SetPosition(pos);
}

// ---- per-wave environments ----

void BackgroundManager::SetBossEvnActive(const std::string& envName, bool value) {
    // The old selection is dropped first, so an unknown name leaves none, and the position, enter,
    // fast and exit calls then do nothing. The previously selected effect keeps its visibility.
    currEnvData.reset();
    for (size_t i = 0; i < waveEnvDatas.size(); ++i) {
        if (waveEnvDatas[i].name != envName) continue;
        // Selected even when `value` is false, and the first entry wins when two share a name.
        // With entries "a" and "b", asking for "b" stores index 1.
        currEnvData = i;
        if (BattleEffect* effect = waveEnvDatas[i].effect.get()) effect->SetActive(value);
        return;
    }
}

void BackgroundManager::SetBossEvnPos(float z) {
    // The stored value is an index, not a pointer, so it is compared with the list's present size
    // before use, here and in the other boss calls.
    if (!currEnvData || *currEnvData >= waveEnvDatas.size()) return;
    if (engine::GameObject* root = waveEnvDatas[*currEnvData].rootObject.get())
        SetWorldZ(root->transform(), z);
}

// The order of animationClips is a contract: 0 plays on entering, 1 on the change to fast, 2 on
// leaving.
void BackgroundManager::BossEvnEnter() {
    if (!currEnvData || *currEnvData >= waveEnvDatas.size()) return;
    const EnvData& env = waveEnvDatas[*currEnvData];
    if (BattleEffect* effect = env.effect.get()) effect->Play(0.0f);
    if (PlayEnvClip(env, 0)) detectBossEvnEntering = true;
}

void BackgroundManager::BossEvnChangeToFast() {
    if (currEnvData && *currEnvData < waveEnvDatas.size()) PlayEnvClip(waveEnvDatas[*currEnvData], 1);
}

void BackgroundManager::BossEvnExit() {
    // PlayEnvClip stands last in the condition because the flag may go up only when an exit clip
    // has started. Raised without one, UpdateSceneryExits would find nothing playing and hide the
    // effect at once.
    if (currEnvData && *currEnvData < waveEnvDatas.size() && PlayEnvClip(waveEnvDatas[*currEnvData], 2))
        detectBossEvnExiting = true;
}

bool BackgroundManager::IsBossEvnActive() const {
    return currEnvData && *currEnvData < waveEnvDatas.size() &&
           Shown(waveEnvDatas[*currEnvData].effect.get());
}

void BackgroundManager::ResetBossEvnAnimation(const std::string& envName) {
    for (const EnvData& env : waveEnvDatas) {
        // Searches by name and leaves currEnvData alone, so an environment can be rewound without
        // being selected. A match lacking clips or an animation is passed over and the search goes
        // on.
        if (env.name != envName || env.animationClips.empty() || !env.animation) continue;
        // The fast or exit clip may still be the current one, so clip 0 is put back before the
        // rewind plays it.
        env.animation->SetClip(env.animationClips[0]);
        RewindToStart(env.animation.get(), env.animationClips[0].get());
        return;
    }
}

// ---- the map's frame ----

void BackgroundManager::UpdateSceneryExits() {
    // A missing animation counts as finished, so the flag cannot stay up waiting for it.
    if (detectEntraceEvnExiting && !(entranceEvnAnimation && entranceEvnAnimation->isPlaying())) {
        detectEntraceEvnExiting = false;
        SetEntranceEvnActive(false);
    }
    if (detectBossEvnExiting) {
        // The check reads the selection as it is now, so currEnvData has to stay unchanged until
        // the exit clip ends. With no selection left, the flag is simply lowered.
        const EnvData* env =
            currEnvData && *currEnvData < waveEnvDatas.size() ? &waveEnvDatas[*currEnvData] : nullptr;
        if (env == nullptr || !(env->animation && env->animation->isPlaying())) {
            detectBossEvnExiting = false;
            if (env != nullptr && env->effect) env->effect->SetActive(false);
        }
    }
}

void BackgroundManager::FollowSceneryAnchors() {
    // Positions are copied from the anchors on each call, so a moved anchor shows its effect only
    // after this has run. Hidden scenery is skipped and catches up on the first call after it is
    // shown.
    engine::GameObject* surprise = surpriseObj.get();
    if (surprise != nullptr && surpriseEvnPosNode && surprise->activeSelf())
        surprise->transform()->SetPosition(surpriseEvnPosNode->position());
    BattleEffect* portal = portalEvn.get();
    if (portalEvnPosNode && Shown(portal)) portal->transform()->SetPosition(portalEvnPosNode->position());
}

void BackgroundManager::ClearScenery() {
    // The next guide stage's set-up makes the aircraft again, so nothing may still name it.
    if (engine::GameObject* go = guideAircraftGo.get()) engine::Object::Destroy(go);
    guideAircraftGo = nullptr;
    guideAircraftEvn = nullptr;
    guideAircraftTransform = nullptr;
    // The portal is only hidden and its handle kept, unlike the aircraft and the wave roots, which
    // are destroyed.
    if (BattleEffect* portal = portalEvn.get()) portal->SetActive(false);
    ResetEntranceEvn();
    detectBossEvnExiting = false;
    currEnvData.reset();
    // The roots are destroyed while the list still holds their handles; after clear() they could
    // no longer be reached from here.
    for (const EnvData& env : waveEnvDatas)
        if (engine::GameObject* root = env.rootObject.get()) engine::Object::Destroy(root);
    waveEnvDatas.clear();
}

// ---- parkour course ----

namespace {

// The registered parkour scene of the current parkour wave, or none.
BackgroundManager::ParkourScene* CurrentParkourScene(BackgroundManager& map) {
    // The result points into parkourTileRootDic itself, which lets SetCurParkourSceneBGDis store
    // its distance through it. Do not keep it across changes to that container.
    if (!map.curParkourWaveConf) return nullptr;
    auto it = map.parkourTileRootDic.find(map.curParkourWaveConf->battleEventConf.tile_scene_name);
    return it != map.parkourTileRootDic.end() ? &it->second : nullptr;
}

// A missing point reads as the origin, so callers cannot tell it from a point that really lies at
// (0, 0, 0).
engine::Vector3 WorldPosOf(const engine::Ptr<engine::Transform>& t) {
    return t ? t->position() : engine::Vector3::zero();
}

}  // namespace

engine::Vector3 BackgroundManager::ParkourTerminalPos() const {
    return curParkourTile ? WorldPosOf(curParkourTile->parkourTerminal) : engine::Vector3::zero();
}

engine::Vector3 BackgroundManager::ParkourPortalPos() const {
    return curParkourTile ? WorldPosOf(curParkourTile->parkourPortal) : engine::Vector3::zero();
}

engine::Vector3 BackgroundManager::UpstairsPos() const {
    return curParkourTile ? WorldPosOf(curParkourTile->upstairsPoint) : engine::Vector3::zero();
}

// Null when there is no tile or no terminal, which makes this the call to use when absence
// matters.
engine::Transform* BackgroundManager::ParkourTerminal() const {
    return curParkourTile ? curParkourTile->parkourTerminal.get() : nullptr;
}

void BackgroundManager::SetCurParkourSceneBGDis(float actorPosZ) {
    ParkourScene* scene = CurrentParkourScene(*this);
    if (scene == nullptr || !scene->background) return;
    // Must run before ResetCurParkourSceneBGDis, which adds the distance back. A background at z
    // 120 with the actor at 20 stores 100; resetting with the actor at 5 puts the background at
    // 105.
    scene->backgroundToActorDis = scene->background->transform()->position().z - actorPosZ;
}

void BackgroundManager::ResetCurParkourSceneBGDis(float actorPosZ) {
    ParkourScene* scene = CurrentParkourScene(*this);
    if (scene == nullptr || !scene->background) return;
    SetWorldZ(scene->background->transform(), scene->backgroundToActorDis + actorPosZ);
}

void BackgroundManager::ResetInteractiveParkourTile() {
    if (BackgroundTile* tile = curParkourTile.get()) tile->OnReset();
}
