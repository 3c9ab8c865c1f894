/*
 * Starts a tile's scenery animations when a given position comes near their anchors, and gathers
 * the tile's authored places and jump points. OnUpdate sends each enabled entry that has not fired
 * through the plane or the no-plane check, and both end in Check; a pass plays the animation and
 * marks the entry until OnReset clears it. On an ordinary tile SetBattlePlane has to come before
 * OnUpdate, or the anchors are compared unprojected.
 */
#include "battle/actors/BackgroundTile.h"

#include <algorithm>

#include "battle/core/BattleUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

namespace {

// Depth first, a parent before its children, starting with `t` itself, which must not be null.
void CollectTagged(engine::Transform* t, const char* tag, std::vector<engine::Ptr<engine::Transform>>& out) {
    if (t->gameObject()->CompareTag(tag)) out.emplace_back(t);
    for (engine::Transform* child : t->children()) CollectTagged(child, tag, out);
}

}  // namespace

// ---- InteractiveType ----

void BackgroundTile::InteractiveType::PlayAnimation() {
    if (m_animationType == AnimationType::Script) {
        if (InteractiveAnimation* mover = m_interactiveAnimation.get();
            mover != nullptr && !mover->isPlaying())
            mover->PlayAnimation();
    } else if (m_animationType == AnimationType::Animation) {
        if (engine::Animation* anim = m_interactiveAnim.get(); anim != nullptr && !anim->isPlaying())
            anim->Play();
    }
    // Set even if nothing was started, because the target is missing or already playing; otherwise
    // OnUpdate would try the entry again on every call.
    m_isTriggered = true;
}

void BackgroundTile::InteractiveType::ResetAnimation() {
    if (m_animationType == AnimationType::Script) {
        if (InteractiveAnimation* mover = m_interactiveAnimation.get()) mover->ResetAnimation();
    } else if (m_animationType == AnimationType::Animation) {
        if (engine::Animation* anim = m_interactiveAnim.get()) {
            // Each clip back to its first pose, and nothing left playing.
            for (engine::AnimationState* state : anim->states()) {
                anim->Play(state->name());
                state->SetTime(0.0f);
                anim->Sample();
                // Switched off inside the loop, before the next state is sampled, so that the
                // clips are posed one at a time.
                state->SetEnabled(false);
            }
        }
    }
    m_isTriggered = false;
}

void BackgroundTile::InteractiveType::ReplayAnimation() {
    // PlayAnimation skips a target that is still playing, so the reset has to come first.
    ResetAnimation();
    PlayAnimation();
}

// ---- BackgroundTile ----

void BackgroundTile::GetUnitPlaces() {
    // The flag, not an empty list, records that the search was done, so a container without places
    // is not searched again. Places added later are not picked up while the flag is set.
    if (unitPlacesCont && !unitPlacesGot) {
        unitPlaces.clear();
        for (BattleUnitPlace* place :
             unitPlacesCont->gameObject()->GetComponentsInChildren<BattleUnitPlace>(true))
            unitPlaces.emplace_back(place);
        unitPlacesGot = true;
        for (const auto& place : unitPlaces) {
            LandUnitAIParam& ai = place->m_AIParam;
            // Rebuilt from movePaths with empty entries left out, so the indexes of the two lists
            // can differ: {A, none, C} gives two paths, with C's at index 1.
            ai.moveVertexPaths.clear();
            for (const auto& movePath : ai.movePaths)
                if (engine::PathCreator* creator = movePath.get())
                    ai.moveVertexPaths.push_back(creator->path());
        }
    }
    if (itemPlacesCont && !itemPlacesGot) {
        itemPlaces.clear();
        for (BattleItemPlace* place :
             itemPlacesCont->gameObject()->GetComponentsInChildren<BattleItemPlace>(true))
            itemPlaces.emplace_back(place);
        itemPlacesGot = true;
    }
}

void BackgroundTile::SetBattlePlane(engine::Camera* camera, const engine::Plane& plane) {
    unitCamera = camera;
    battlePlane = plane;
}

void BackgroundTile::OnRetrieve() { ReusableMono::OnRetrieve(); }

void BackgroundTile::OnRelease() {
    ReusableMono::OnRelease();
    if (unitPlacesGot) index = -1;
}

void BackgroundTile::InitDefaultAnimation() {
    // The base call goes first because it may choose m_Animation, which the loop then compares
    // with the interactive ones. The clip name is cleared together with it.
    ReusableMono::InitDefaultAnimation();
    if (!m_Animation) return;
    for (const InteractiveType& interactive : m_interactiveTypeList) {
        if (interactive.m_animationType != AnimationType::Animation || !interactive.m_interactiveAnim)
            continue;
        if (interactive.m_interactiveAnim.get() == m_Animation.get()) {
            m_Animation = nullptr;
            defaultClipName_.clear();
            return;
        }
    }
}

void BackgroundTile::OnUpdate(float /*dt*/, const engine::Vector3& pos) {
    if (!m_enable) return;
    for (InteractiveType& interactive : m_interactiveTypeList) {
        if (!interactive.m_enable || interactive.m_isTriggered) continue;
        const bool pass =
            isParkourTile ? CheckInteractiveNoPlane(interactive, pos) : CheckInteractive(interactive, pos);
        if (pass) interactive.PlayAnimation();
    }
}

void BackgroundTile::OnReset() {
    // A disabled tile, or a disabled entry on an enabled one, keeps its triggered mark.
    if (!m_enable) return;
    for (InteractiveType& interactive : m_interactiveTypeList)
        if (interactive.m_enable) interactive.ResetAnimation();
}

bool BackgroundTile::CheckInteractive(const InteractiveType& interactive,
                                      const engine::Vector3& inBattlePlanePos) {
    if (!interactive.m_archorPoint) {
        engine::Debug::LogError("interactive archorPoint is null, name :" + gameObject()->name());
        return false;
    }
    // Only the anchor is projected; the other position is already in the battle plane, so both are
    // compared in the same space.
    return Check(interactive, CalcPosInBattlePlane(interactive.m_archorPoint->position()), inBattlePlanePos);
}

bool BackgroundTile::CheckInteractiveNoPlane(const InteractiveType& interactive,
                                             const engine::Vector3& curPos) {
    if (!interactive.m_archorPoint) {
        engine::Debug::LogError("interactive archorPoint is null, name :" + gameObject()->name());
        return false;
    }
    return Check(interactive, interactive.m_archorPoint->position(), curPos);
}

bool BackgroundTile::Check(const InteractiveType& interactive, const engine::Vector3& a,
                           const engine::Vector3& p) {
    switch (interactive.m_triggerType) {
        case TriggerType::DistanceZ:
            pos1 = a;
            pos2 = p;
            // With a distance of 10 and an anchor at z 50, the test passes from z 40 on, and still
            // passes at z 70. Differences in x and y do not count.
            dis = interactive.m_triggerDistance;
            // An anchor behind the reference passes as well.
            return interactive.m_triggerDistance >= a.z - p.z;
        case TriggerType::DistanceXZ: {
            pos1 = {a.x, 0.0f, a.z};
            pos2 = {p.x, 0.0f, p.z};
            // Squared to compare without a square root: distance 5 with dx 3 and dz 4 gives 25 <=
            // 25, which passes. Height is ignored.
            dis = interactive.m_triggerDistance * interactive.m_triggerDistance;
            const float dx = a.x - p.x;
            const float dz = a.z - p.z;
            return dx * dx + dz * dz <= dis;
        }
    }
    // Reached only by a value outside the listed trigger types; such an entry does not fire.
    return false;
}

engine::Vector3 BackgroundTile::CalcPosInBattlePlane(const engine::Vector3& worldPos) const {
    // Without the stage camera there is no ray to cast: the point stays as it is, as for a missed ray.
    engine::Camera* camera = unitCamera.get();
    return camera != nullptr ? BattleUtil::CalcPosInPlane(*camera, battlePlane, worldPos) : worldPos;
}

void BackgroundTile::GetParkourEndPoints() {
    jumpEndPointList.clear();
    CollectTagged(transform(), "JumpEndPoint", jumpEndPointList);
    // Points at z 30, 5 and 12 become "EndPoint (0)" at 5, "(1)" at 12 and "(2)" at 30. The stable
    // sort keeps hierarchy order for equal z.
    std::stable_sort(jumpEndPointList.begin(), jumpEndPointList.end(),
                     [](const auto& a, const auto& b) { return a->position().z < b->position().z; });
    for (size_t i = 0; i < jumpEndPointList.size(); ++i)
        jumpEndPointList[i]->gameObject()->SetName(engine::Format("EndPoint ({0})", static_cast<int32_t>(i)));
}

ENGINE_COMPONENT_DEFINE(BackgroundTile)
