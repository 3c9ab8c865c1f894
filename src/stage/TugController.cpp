/*
 * Runs the box-transport scene from entry to exit. LoadMainScene switches the cameras on and asks
 * tugModel for its data; the answer starts LoadResources, which brings in ground and boxes, and
 * Finish reports the outcome. Mission tables go through UpdateTugBoxesDisplay to SetBoxDisplay,
 * which keeps one view per mission id in currBoxViews and uses it again. InitFramework has to run
 * before LoadMainScene, since an entry without tugModel fails. While the controller is enabled,
 * Update scrolls the ground.
 */
#include "stage/TugController.h"

#include <string>
#include <vector>

#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "config/FighterConfig.h"
#include "data/UserAttribute.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "stage/IStageUIFrame.h"
#include "stage/IUIUtil.h"

using engine::Vector3;

namespace {

// Asks Contains first, so a service that is not registered becomes null and callers need only a
// pointer test.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

void SetCameraOn(engine::Camera* camera, bool on) {
    if (camera != nullptr) camera->SetEnabled(on);
}

// Script integers come as 64-bit; the scene's ids, times and powers are 32-bit.
int32_t ToInt32(int64_t v) {
    // Clamps where a plain cast would wrap: 5000000000 becomes 2147483647 and not 705032704.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A layer belongs to a single object and is not passed on to its children, so the whole subtree is
// walked. The transform must not be null.
void SetLayerRecursively(engine::Transform* t, int32_t layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayerRecursively(child, layer);
}

// The scripts move the middle for one run.
const engine::RunScope::Entry halfXEntry =
    engine::RunScope::Value("TugController::HalfX", TugController::HalfX, 4);
const engine::RunScope::Entry halfYEntry =
    engine::RunScope::Value("TugController::HalfY", TugController::HalfY, 500);
}  // namespace

// Keeps Update from running until LoadMainScene enables the controller.
void TugController::Awake() { SetEnabled(false); }

void TugController::InitFramework() {
    // Either service may be missing. Without the fighter table the boxes lack only their fighter
    // models; without the tug model the scene cannot be entered.
    fighterConfig = RetrieveOrNone<Veltrane::Data::FighterConfig>();
    tugModel = RetrieveOrNone<ITugModel>();
}

void TugController::Finish(bool success) {
    if (mainSceneLoadFinished) mainSceneLoadFinished(success);
}

void TugController::LoadMainScene() {
    SetEnabled(true);
    // Has to be read before the loop below moves the camera.
    if (engine::Camera* cam = sceneCamera.get()) preCamPos = cam->transform()->position();
    for (engine::Camera* cam : {sceneCamera.get(), boxCamera.get()}) {
        if (cam == nullptr) continue;
        cam->SetEnabled(true);
        cam->transform()->SetPosition(tugCamPos);
    }
    if (!tugModel) {
        engine::Debug::LogError(
            "<color=red>[TugController] no tug model: the box-transport scene cannot enter</color>");
        Finish(false);
        return;
    }
    // The answer may arrive after this controller has been destroyed. The callback therefore holds
    // a checked pointer and gives up when it is null.
    engine::Ptr<TugController> self(this);
    tugModel->GetTugInfo(UserAttribute::GetPlayerId(), [self](bool success) {
        TugController* controller = self.get();
        if (controller == nullptr) return;
        if (!success) {
            controller->Finish(false);
            return;
        }
        controller->StartCoroutine(controller->LoadResources());
    });
}

engine::Routine TugController::LoadResources() {
    auto* mapData = Veltrane::ResourceManager::LoadAsset<BattleMapData>(mapDataPath);
    if (mapData == nullptr) {
        engine::Debug::LogError(
            engine::Format("<color=red>[TugController] no map data at {0}</color>", mapDataPath));
        Finish(false);
        co_return;
    }
    // The steps below read the loader's current scene and tile root, so they have to wait until
    // the map is loaded.
    co_yield BattleMapLoader::LoadMapAsync(mapData, nullptr, 0);
    if (!BattleMapLoader::GetCurrScene().IsValid()) {
        // The loader has said why; entering without a ground is a failed entry, not a shown scene.
        Finish(false);
        co_return;
    }

    mapTileRoot = BattleMapLoader::GetTileRoot();
    if (engine::Transform* root = mapTileRoot.get(); root != nullptr && root->childCount() >= 2) {
        // Child 1 becomes the leading tile that LoopGround tests against the switch point, and
        // child 0 the one that follows. If the leading tile has no BackgroundTile, mapTileSize
        // keeps the value it had.
        loopMapTile1 = root->GetChild(1);
        loopMapTile2 = root->GetChild(0);
        if (const auto* tile = loopMapTile1->GetComponent<BackgroundTile>()) mapTileSize = tile->tileSize;
    } else {
        // Without two ground tiles there is nothing to loop; the boxes are shown all the same.
        engine::Debug::LogError(
            "<color=red>[TugController] the ground scene needs a TileRoot with two tiles</color>");
        // LoopGround does nothing while the root is null, which is how looping is switched off
        // here.
        mapTileRoot = nullptr;
    }

    // Needed before the next line, because SetBoxDisplay makes new boxes from this template.
    resBoxGo = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(resBoxPath);
    // A null mission list is accepted; it hides the views kept from an earlier visit.
    UpdateTugBoxesDisplay(tugModel ? tugModel->GetMyMissions() : nullptr, true);

    if (auto* tmpl = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(sceneBoxPath)) {
        engine::GameObject* box = engine::Instantiate(tmpl, m_BoxCont.get(), false);
        sceneBox = box->GetComponent<Button3D>();
    }
    Finish(true);
}

void TugController::UnloadMainScene() {
    SetEnabled(false);
    if (engine::GameObject* main = mainCamObj.get())
        for (engine::Camera* cam : main->GetComponentsInChildren<engine::Camera>(false))
            cam->SetEnabled(true);
    SetCameraOn(sceneCamera.get(), false);
    SetCameraOn(boxCamera.get(), false);
    Clear();
}

void TugController::Clear() {
    BattleMapLoader::DestroyCurrMap(true);
    mapTileRoot = nullptr;
    loopMapTile1 = nullptr;
    loopMapTile2 = nullptr;
    loopMapTileSwitch = nullptr;
    if (Button3D* box = sceneBox.get()) box->gameObject()->SetActive(false);
    // The views are only hidden and stay in currBoxViews, so a later entry finds them by mission
    // id instead of making them again.
    for (const auto& [id, view] : currBoxViews)
        if (TugBoxView3D* v = view.get()) v->gameObject()->SetActive(false);
}

void TugController::Update() { LoopGround(engine::Time::deltaTime()); }

void TugController::LoopGround(float deltaTime) {
    engine::Transform* front = loopMapTile1.get();
    engine::Transform* behind = loopMapTile2.get();
    if (!mapTileRoot || front == nullptr || behind == nullptr) return;
    const float step = deltaTime * speed;
    pos1 = front->position();
    pos1.z -= step;
    front->SetPosition(pos1);
    // The other tile is set relative to the leading one, so overshoot leaves no gap. With a switch
    // point of -20 and a tile size of 40, a leading tile at -20.5 puts the other at 19.5.
    if (pos1.z <= triggerSwitchZ) {
        pos2 = pos1;
        pos2.z += mapTileSize;
        behind->SetPosition(pos2);
        loopMapTileSwitch = front;
        // The tiles trade roles: the one just placed ahead is tested from the next frame on.
        loopMapTile2 = front;
        loopMapTile1 = behind;
        // The moved tile already has its position for this frame; going on would shift it by step
        // a second time.
        return;
    }
    pos2 = behind->position();
    pos2.z -= step;
    behind->SetPosition(pos2);
}

void TugController::RefreshTugBox(const std::string& gatherOwnerId) {
    if (!tugModel) return;
    if (gatherOwnerId == UserAttribute::GetPlayerId())
        UpdateTugBoxesDisplay(tugModel->GetMyMissions(), true);
    else
        UpdateTugBoxesDisplay(tugModel->GetCurrOtherMissions(), false);
}

// Null both for an unknown mission and for a view destroyed since, so callers need a single test.
TugBoxView3D* TugController::FindBoxView(int32_t missionId) const {
    const auto it = currBoxViews.find(missionId);
    return it != currBoxViews.end() ? it->second.get() : nullptr;
}

void TugController::UpdateTugBoxesDisplay(const ScriptTablePtr& missionTb, bool isMyBox) {
    // Collects the ids of this update, and views whose id is not among them are hidden at the end.
    // With views 1, 2 and 3 and a table of missions 2 and 4, view 2 is refreshed, 4 is made, and 1
    // and 3 are hidden.
    missionDict.clear();
    if (missionTb) {
        for (const std::string& key : missionTb->Keys()) {
            const ScriptTablePtr mission = missionTb->GetTable(key);
            if (!mission) continue;  // not a mission table
            missionDict.insert(ToInt32(mission->GetInt("missionId")));
            SetBoxDisplay(*mission);
        }
    }
    for (const auto& [id, view] : currBoxViews) {
        TugBoxView3D* v = view.get();
        if (v == nullptr || missionDict.count(id) > 0) continue;
        v->gameObject()->SetActive(false);
        v->isMyBox = isMyBox;
        v->SetSpeed(0.0f);
    }
}

Vector3 TugController::BoxLocalPosition(int64_t lane, double progress) const {
    // Lanes count from 1 and are centred on x = 0: three lanes spaced 2 apart lie at -2, 0 and 2.
    const float x = m_WaySpacing * static_cast<float>(lane - 1) -
                    m_WaySpacing * static_cast<float>(m_WayCount - 1) * 0.5f;
    // Progress 0 lies at -m_TransportDistLimit, kHalfProgress at 0 and twice kHalfProgress at
    // +m_TransportDistLimit, the same ends that the view's Step clamps to.
    const float z = (static_cast<float>(progress) / kHalfProgress - 1.0f) * m_TransportDistLimit;
    return Vector3(x, 0.0f, z);
}

void TugController::SetBoxDisplay(IScriptTable& mission) {
    const int32_t id = ToInt32(mission.GetInt("missionId"));
    TugBoxView3D* view = FindBoxView(id);
    if (view != nullptr) {
        view->gameObject()->SetActive(true);
    } else {
        if (!resBoxGo) {
            engine::Debug::LogError(
                engine::Format("<color=red>[TugController] no box template at {0}</color>", resBoxPath));
            return;
        }
        engine::GameObject* go = engine::Instantiate(resBoxGo.get(), m_BoxCont.get(), false);
        view = go->GetComponent<TugBoxView3D>();
        if (view == nullptr) {
            engine::Debug::LogError(
                "<color=red>[TugController] the box template has no TugBoxView3D</color>");
            engine::Object::Destroy(go);
            return;
        }
        // Assigns instead of only inserting, because an id whose view was destroyed also gets here
        // and its dead entry has to be replaced.
        currBoxViews.insert_or_assign(id, engine::Ptr<TugBoxView3D>(view));
    }

    // Every refresh sets the position from the mission's progress, replacing whatever the view has
    // covered by itself since the last one.
    view->transform()->SetLocalPosition(BoxLocalPosition(mission.GetInt("posX"), mission.GetFloat("posY")));
    view->SetId(id);
    view->SetDir(ToInt32(CallTableFunc<int64_t>(mission, "GetBoxDir")));
    const ScriptTablePtr def = mission.GetTable("boxDef");
    const auto sprite = [&def](std::string_view key) {
        return std::string(kIconAtlas) + "/" + (def ? def->GetString(key) : std::string());
    };
    view->SetIcon(sprite("icon"));
    view->SetIconBg(sprite("icon_bg"));
    view->SetIconTop(sprite("icon_top"));
    view->SetLevel(def ? ToInt32(def->GetInt("level")) : 0);

    view->isMyBox = CallTableFunc<bool>(mission, "IsBoxMine");
    // Turns progress per second into scene units, on the scale of BoxLocalPosition: kHalfProgress
    // corresponds to m_TransportDistLimit. If these were 50 and 10, a speed of 5 would give 1 unit
    // per second. The direction is set separately by SetDir.
    view->SetSpeed(m_TransportDistLimit *
                   static_cast<float>(CallTableFunc<double>(mission, "GetSpeed") / kHalfProgress));

    const int32_t t = ToInt32(CallTableFunc<int64_t>(mission, "GetTransportFirstFighterId"));
    const int32_t r = ToInt32(CallTableFunc<int64_t>(mission, "GetRobFirstFighterId"));
    // A model is made only when the fighter has changed. For an unchanged id, null is passed on,
    // and SetFighters then leaves the standing model alone.
    engine::GameObject* escort = t > 0 && t != view->transFighterId ? MakeFighterModel(t) : nullptr;
    engine::GameObject* robber = r > 0 && r != view->robFighterId ? MakeFighterModel(r) : nullptr;
    // Stored only after the comparisons above, which need the ids of the previous refresh.
    view->transFighterId = t;
    view->robFighterId = r;
    view->SetFighters(escort, t, robber, r);
    view->SetTransLine(t > 0);
    view->SetRobLine(r > 0);
    view->SetPowerAndEndTime(ToInt32(mission.GetInt("endTime")), ToInt32(mission.GetInt("transportPower")),
                             ToInt32(mission.GetInt("robPower")));
}

engine::GameObject* TugController::MakeFighterModel(int32_t fighterId) const {
    if (!fighterConfig) {
        engine::Debug::LogError("<color=red>[TugController] no fighter table for the box fighters</color>");
        return nullptr;
    }
    const auto def = fighterConfig->GetFighterDef(fighterId);
    if (!def) return nullptr;
    auto* tmpl = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(std::string(fighterPath) + "/" +
                                                                          def->unitName);
    if (tmpl == nullptr) return nullptr;
    // Made without a parent; SetBoxDisplay hands it to SetFighters, which puts it on its anchor.
    engine::GameObject* model = engine::Instantiate(tmpl);
    const int32_t layer = engine::LayerMask::NameToLayer(kFighterLayer);
    // A negative number means that the layer name is unknown, and the model then keeps the layers
    // of its template.
    if (layer >= 0) SetLayerRecursively(model->transform(), layer);
    return model;
}

void TugController::SetSpeed(int32_t missionId, float speedValue, int32_t dir) {
    TugBoxView3D* view = FindBoxView(missionId);
    if (view == nullptr) return;
    view->SetDir(dir);
    view->SetSpeed(ConvertSpeed(speedValue));
}

void TugController::SetPowerAndEndTime(int32_t missionId, int32_t endTime, int32_t transPower,
                                       int32_t robPower) {
    if (TugBoxView3D* view = FindBoxView(missionId)) view->SetPowerAndEndTime(endTime, transPower, robPower);
}

// Zero stands for "no position" here and in the two methods below, so a caller cannot tell it from
// a real result at the origin.
Vector3 TugController::ToMainCanvas(const Vector3& worldPos) const {
    const auto util = RetrieveOrNone<IUIUtil>();
    const auto frame = RetrieveOrNone<IStageUIFrame>();
    if (!util || !frame) return Vector3::zero();
    engine::Canvas* canvas = frame->MainCanvas();
    return util->WorldToUILocalPoint(sceneCamera.get(), frame->UICamera(),
                                     canvas != nullptr ? canvas->rectTransform() : nullptr, worldPos);
}

Vector3 TugController::GetBoxInfoPosInUI(int32_t missionId, int32_t dir) const {
    // Only 1 and -1 name a side, in the sense of the view's dir: 1 takes the robbing side's anchor
    // and -1 the own side's.
    if (dir != 1 && dir != -1) return Vector3::zero();
    const TugBoxView3D* view = FindBoxView(missionId);
    if (view == nullptr) return Vector3::zero();
    const engine::Transform* anchor = dir == 1 ? view->robInfoAnchor() : view->myInfoAnchor();
    if (anchor == nullptr) return Vector3::zero();
    return ToMainCanvas(anchor->position());
}

Vector3 TugController::GetBoxPopViewPosInUI(int32_t missionId, int32_t x, float y,
                                            const engine::Vector2& sizePopView) const {
    const TugBoxView3D* view = FindBoxView(missionId);
    if (view == nullptr || view->popViewAnchor() == nullptr) return Vector3::zero();
    const Vector3 u = ToMainCanvas(view->popViewAnchor()->position());
    const float w = sizePopView.x / 2.0f;
    const float h = sizePopView.y / 2.0f;
    // A y equal to HalfY still counts as above. With HalfX 4, HalfY 500, an anchor at (0, 0) and a
    // size of 200 by 100, x = 4 and y = 300 give (0, 50). With x = 6 the view moves left by half
    // its width and down by 100, to (-100, -50).
    const bool above = y <= static_cast<float>(HalfY);
    Vector3 result(u.x, above ? u.y + h : u.y - h, u.z);
    if (x != HalfX) {
        result.x = x > HalfX ? u.x - w : u.x + w;
        // Moved sideways, it is also pulled toward the box's vertical middle.
        result.y += above ? -100.0f : 100.0f;
    }
    return result;
}

// Makes this scene's component types known to the engine. LoadResources looks for Button3D and
// SetBoxDisplay for TugBoxView3D on the objects they instantiate.
void RegisterTugTypes() {
    engine::RegisterComponentType<TugController>();
    engine::RegisterComponentType<TugBoxView3D>();
    engine::RegisterComponentType<Button3D>();
    // The box template authors its labels and icons.
    engine::AttachComponentFieldReader<engine::StyledText>();
    engine::AttachComponentFieldReader<engine::SpriteRenderer>();
}

ENGINE_COMPONENT_DEFINE(TugController)
