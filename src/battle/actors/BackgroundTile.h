#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleItemPlace.h"
#include "battle/core/BattleUnitPlace.h"
#include "battle/core/ReusableMono.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "foundation/InteractiveAnimation.h"

namespace engine {
class Material;
}  // namespace engine

// One authored piece of ground of a stage map: a length of terrain with its scenery, the places where ground
// units and pick-ups appear, the points of a parkour course, and animations that start when the player
// comes near. The map lays tiles end to end and shows and hides them; the ground-unit factories read the
// unit places of the live tiles.
class BackgroundTile : public ReusableMono {
    ENGINE_COMPONENT_DECLARED(BackgroundTile)
public:
    enum class TriggerType : int32_t {
        DistanceZ = 0,   // the anchor is at most the trigger distance ahead along z
        DistanceXZ = 1,  // the anchor is within the trigger distance in the horizontal plane
    };
    enum class AnimationType : int32_t {
        Animation = 0,  // a legacy animation
        Script = 1,     // a path mover
    };

    // An animation of the tile that starts once the player is near its anchor.
    struct InteractiveType {
        bool m_enable = true;
        TriggerType m_triggerType = TriggerType::DistanceZ;
        float m_triggerDistance = 0.0f;
        engine::Ptr<engine::Transform> m_archorPoint;
        AnimationType m_animationType = AnimationType::Animation;
        engine::Ptr<engine::Animation> m_interactiveAnim;
        engine::Ptr<InteractiveAnimation> m_interactiveAnimation;
        bool m_isTriggered = false;

        void PlayAnimation();
        void ResetAnimation();
        void ReplayAnimation();
        bool IsTriggered() const { return m_isTriggered; }

        void RemapTargets(const engine::ObjectRemap& map) {
            map.Remap(m_archorPoint);
            map.Remap(m_interactiveAnim);
            map.Remap(m_interactiveAnimation);
        }
    };

    // Authored.
    bool isInitTile = false;
    int32_t randomWeight = 1;
    float tileSize = 40.0f;
    float tileOffset = 0.0f;
    engine::Ptr<engine::Transform> unitPlacesCont;
    bool isBossEnterTile = false;
    bool isBossLoopTile = false;
    bool isOceanTile = false;
    std::shared_ptr<engine::Material> tileSharedMaterial;
    bool isParkourTile = false;
    // Sorted by world z ascending: the first is the runner's start point, the stage jumps to the first one
    // beyond the runner.
    std::vector<engine::Ptr<engine::Transform>> jumpEndPointList;
    engine::Ptr<engine::Transform> parkourTerminal;
    engine::Ptr<engine::Transform> upstairsPoint;
    engine::Ptr<engine::Transform> parkourPortal;
    engine::Ptr<engine::Transform> itemPlacesCont;

    int32_t index = -1;
    std::string resName;
    std::vector<engine::Ptr<BattleUnitPlace>> unitPlaces;
    std::vector<engine::Ptr<BattleItemPlace>> itemPlaces;
    bool unitPlacesGot = false;
    bool itemPlacesGot = false;
    engine::Ptr<engine::Camera> unitCamera;
    engine::Plane battlePlane;

    bool m_enable = true;
    std::vector<InteractiveType> m_interactiveTypeList;
    // The last anchor and reference compared and the distance used (squared for the xz test).
    engine::Vector3 pos1;
    engine::Vector3 pos2;
    float dis = 0.0f;

    // Gathers the unit and item places once, inactive ones included, in hierarchy order.
    void GetUnitPlaces();
    void SetBattlePlane(engine::Camera* camera, const engine::Plane& plane);
    void OnRetrieve() override;
    void OnRelease() override;
    // `pos`: the fighter's position in the battle plane on an ordinary tile, the runner's world position on
    // a parkour tile.
    void OnUpdate(float dt, const engine::Vector3& pos);
    void OnReset();
    bool CheckInteractive(const InteractiveType& interactive, const engine::Vector3& inBattlePlanePos);
    bool CheckInteractiveNoPlane(const InteractiveType& interactive, const engine::Vector3& curPos);
    engine::Vector3 CalcPosInBattlePlane(const engine::Vector3& worldPos) const;
    // Authoring: lists the tile's transforms tagged "JumpEndPoint" by world z and names them in that order.
    void GetParkourEndPoints();

    BOOST_DESCRIBE_CLASS(BackgroundTile, (ReusableMono),
                         (isInitTile, randomWeight, tileSize, tileOffset, unitPlacesCont, isBossEnterTile,
                          isBossLoopTile, isOceanTile, tileSharedMaterial, isParkourTile, jumpEndPointList,
                          parkourTerminal, upstairsPoint, parkourPortal, itemPlacesCont, m_enable,
                          m_interactiveTypeList),
                         (), ())

protected:
    // The tile's interactive legacy animation is never its default one: the map would play it when laying
    // the tile.
    void InitDefaultAnimation() override;

private:
    bool Check(const InteractiveType& interactive, const engine::Vector3& anchor, const engine::Vector3& p);
};
BOOST_DESCRIBE_ENUM(BackgroundTile::TriggerType, DistanceZ, DistanceXZ)
BOOST_DESCRIBE_ENUM(BackgroundTile::AnimationType, Animation, Script)
BOOST_DESCRIBE_STRUCT(BackgroundTile::InteractiveType, (),
                      (m_enable, m_triggerType, m_triggerDistance, m_archorPoint, m_animationType,
                       m_interactiveAnim, m_interactiveAnimation, m_isTriggered))
