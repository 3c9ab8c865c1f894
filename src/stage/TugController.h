#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "stage/Button3D.h"
#include "stage/IScriptTable.h"
#include "stage/ITugModel.h"
#include "stage/TugBoxView3D.h"

namespace Veltrane::Data {
class FighterConfig;
}

// The 3-D scene behind the box-transport windows of the scripts: a looping ground, one box view per
// mission on its lane at its progress, the escorting and robbing fighters on the boxes, and the screen
// points where the scripts anchor their labels and pop-ups. The game controller enters and leaves it; the
// scripts drive the boxes. Progress along a lane runs 0..1000 in mission units (500 the middle) and maps
// onto -m_TransportDistLimit..+m_TransportDistLimit along z; lanes are numbered from 1 across x.
class TugController : public MonoSingleton<TugController> {
    ENGINE_COMPONENT_DECLARED(TugController)
public:
    static constexpr std::string_view mapDataPath = "StageScenes/Ectype03";
    static constexpr std::string_view resBoxPath = "Prefabs/TugBox";
    static constexpr std::string_view sceneBoxPath = "Prefabs/TugSceneBox";
    static constexpr std::string_view fighterPath = "BattleUnits";
    static constexpr std::string_view kIconAtlas = "UISprite/GatherCenter";
    static constexpr std::string_view kFighterLayer = "Interactive3D";
    // Progress units that make up half a lane.
    static constexpr float kHalfProgress = 500.0f;

    // The lane and the progress that count as the middle (the scripts read and write them).
    static inline int32_t HalfX = 4;
    static inline int32_t HalfY = 500;

    engine::Ptr<engine::GameObject> mainCamObj;
    engine::Ptr<engine::Camera> sceneCamera;
    engine::Ptr<engine::Camera> boxCamera;
    engine::Ptr<engine::Transform> m_BoxCont;
    int32_t m_WayCount = 8;
    float m_WaySpacing = 0.5f;
    float m_TransportDistLimit = 5.0f;
    float speed = 1.0f;
    float triggerSwitchZ = -15.0f;
    std::function<void(bool)> mainSceneLoadFinished;
    engine::Ptr<engine::GameObject> resBoxGo;
    engine::Ptr<engine::Transform> mapTileRoot;
    engine::Ptr<engine::Transform> loopMapTile1;
    engine::Ptr<engine::Transform> loopMapTile2;
    engine::Ptr<engine::Transform> loopMapTileSwitch;
    float mapTileSize = 0.0f;
    engine::Vector3 pos1;
    engine::Vector3 pos2;
    engine::OrderedMap<int32_t, engine::Ptr<TugBoxView3D>> currBoxViews{8};
    std::unordered_set<int32_t> missionDict;
    engine::Vector3 preCamPos;
    engine::Vector3 tugCamPos{0.0f, 11.0f, 0.0f};
    engine::Ptr<Button3D> sceneBox;
    std::shared_ptr<Veltrane::Data::FighterConfig> fighterConfig;
    std::shared_ptr<ITugModel> tugModel;

    // Looks up the fighter table and the script tug model; once, during the framework set-up.
    void InitFramework();
    // Enters the scene; the outcome arrives through mainSceneLoadFinished.
    void LoadMainScene();
    void UnloadMainScene();
    // Unloads the ground and hides every box (and the scene box).
    void Clear();

    // The missions of the player whose gather centre is shown: the own ones for the player's own id.
    void RefreshTugBox(const std::string& gatherOwnerId);
    // Direction and speed (progress units per second) of one box.
    void SetSpeed(int32_t missionId, float speed, int32_t dir);
    void SetPowerAndEndTime(int32_t missionId, int32_t endTime, int32_t transPower, int32_t robPower);
    // Progress units per second to world units per second.
    float ConvertSpeed(float speed) const { return speed / kHalfProgress * m_TransportDistLimit; }
    float GetDistLimit() const { return m_TransportDistLimit; }
    // Where one side's info label of a box lies in the main canvas (1 the robbing side, -1 the own side);
    // the zero vector for another direction or a mission without a box.
    engine::Vector3 GetBoxInfoPosInUI(int32_t missionId, int32_t dir) const;
    // Where to put a pop-up of `sizePopView` (canvas units) for the box in lane x at progress y.
    engine::Vector3 GetBoxPopViewPosInUI(int32_t missionId, int32_t x, float y,
                                         const engine::Vector2& sizePopView) const;

    // The box view of a mission; none when it has none (or it was destroyed).
    TugBoxView3D* FindBoxView(int32_t missionId) const;
    // Shows the missions of a table and hides every other box.
    void UpdateTugBoxesDisplay(const ScriptTablePtr& missionTb, bool isMyBox);
    void SetBoxDisplay(IScriptTable& mission);
    // A new model of the fighter for a box; none (after the table's red line) for an unknown fighter.
    engine::GameObject* MakeFighterModel(int32_t fighterId) const;
    // Lane and progress to the box's local position under the box container.
    engine::Vector3 BoxLocalPosition(int64_t lane, double progress) const;
    // Moves the ground by a frame (the per-frame step; public for the scripts and tests).
    void LoopGround(float deltaTime);

    BOOST_DESCRIBE_CLASS(TugController, (MonoSingleton<TugController>),
                         (mainCamObj, sceneCamera, boxCamera, m_BoxCont, m_WayCount, m_WaySpacing,
                          m_TransportDistLimit, speed, triggerSwitchZ, tugCamPos),
                         (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine LoadResources();
    void Finish(bool success);
    engine::Vector3 ToMainCanvas(const engine::Vector3& worldPos) const;
};

// Registers the box-transport scene's component types (the controller, the box view and the 3-D button)
// so its templates and scenes can author them.
void RegisterTugTypes();
