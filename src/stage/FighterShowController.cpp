/*
 * Runs a preview battle by switching its cameras, backdrop and lights together, aiming both
 * cameras at one shared render texture, and passing a setting's fighter and enemies to the unit
 * creation calls. The cameras and backdrop are reached through the battle controller, and a step
 * whose object is absent is skipped. Showing and spawning are separate: Show creates units but
 * turns nothing on, so Active is needed as well for them to be seen.
 */
#include "stage/FighterShowController.h"

#include <vector>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/InternalSkillData.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/ResourceManager.h"
#include "stage/SimpleBattleController.h"

void FighterShowController::Awake() {
    // The preview draws nothing until the hangar asks for it.
    Deactive();
}

void FighterShowController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine FighterShowController::StartRoutine() {
    // Initialisation may already have been done by another caller, so it is not repeated;
    // otherwise the routine waits here, since the units below are created only afterwards.
    if (!isInitialized) co_yield InitAsync();
    if (!m_Debug || m_DebugSetting.empty()) co_return;
    const FighterShowSetting* setting = LoadSetting(m_DebugSetting);
    if (setting == nullptr) co_return;
    currSetting = setting;
    Active();
    CreatePlayer(setting->playerParam);
    CreateEnemies(setting->enemyParams);
}

const FighterShowSetting* FighterShowController::LoadSetting(const std::string& name) {
    const std::string address = std::string(FighterShowSetting::kAssetFolder) + name;
    auto* asset = Veltrane::ResourceManager::LoadAsset<engine::RecordAsset<FighterShowSetting>>(address);
    if (asset == nullptr) {
        engine::Debug::LogError("<color=red>No fighter show setting " + address + "</color>");
        return nullptr;
    }
    // Points into the loaded asset, not to a copy, so the result is usable only while that asset
    // lives.
    return &asset->value;
}

// Gives null when the controller, its bullet updater or the camera is missing, so callers test the
// result.
engine::Camera* FighterShowController::bulletCamera() const {
    SimpleBattleController* battle = m_BattleController.get();
    BulletUpdater* bullets = battle != nullptr ? battle->bulletUpdater() : nullptr;
    return bullets != nullptr ? bullets->bulletCamera() : nullptr;
}

engine::RenderTexture* FighterShowController::RenderToTexture(int32_t texWidth, int32_t texHeight) {
    // The first call fixes the size: after 512 by 512, a request for 1024 by 1024 gets the 512
    // texture back.
    if (!renderTexture_) {
        renderTexture_ = std::make_shared<engine::RenderTexture>(texWidth, texHeight, kDepthBits,
                                                                 engine::RenderTextureFormat::ARGB32);
        renderTexture_->SetAutoGenerateMips(false);
        renderTexture_->SetFilterMode(engine::FilterMode::Bilinear);
        renderTexture_->Create();
    }
    // Done on every call, not just the first, so calling again after DebugRenderToScene brings
    // both cameras back to the texture.
    SimpleBattleController* battle = m_BattleController.get();
    if (engine::Camera* main = battle != nullptr ? battle->mainCamera() : nullptr)
        main->SetTargetTexture(renderTexture_.get());
    if (engine::Camera* bullets = bulletCamera()) bullets->SetTargetTexture(renderTexture_.get());
    return renderTexture_.get();
}

// Switches only what is drawn; units already created are not removed by hiding.
void FighterShowController::SetShown(bool shown) {
    SimpleBattleController* battle = m_BattleController.get();
    if (battle != nullptr) {
        if (engine::Camera* main = battle->mainCamera()) main->SetEnabled(shown);
        if (SimpleBackground* backdrop = battle->background()) backdrop->gameObject()->SetActive(shown);
    }
    if (engine::Camera* bullets = bulletCamera()) bullets->SetEnabled(shown);
    if (engine::GameObject* lights = m_LightGroup.get()) lights->SetActive(shown);
}

void FighterShowController::Active() { SetShown(true); }

void FighterShowController::Deactive() { SetShown(false); }

void FighterShowController::Show(const FighterShowSetting& setting, bool usesTransform) {
    // Only the address is kept, so passing a temporary would leave currSetting dangling.
    currSetting = &setting;
    playerUseTransform = usesTransform;
    CreatePlayer(setting.playerParam);
    CreateEnemies(setting.enemyParams);
}

// Adds no step to the base clearing: currSetting and the render texture are not reset here.
void FighterShowController::Clear() { SimpleBattleInitializer::Clear(); }

void FighterShowController::DebugReleaseActiveSkill() {
    PlayerAircraft* fighter = player.get();
    if (fighter == nullptr) return;
    std::vector<InternalSkillData*> enabled;
    fighter->GetEnabledActiveSkills(enabled);
    if (!enabled.empty()) fighter->ReleaseActiveSkill(enabled.front());
}

void FighterShowController::DebugRenderToScene() {
    if (auto* canvas = engine::FindObjectOfType<engine::Canvas>()) canvas->SetEnabled(false);
    SimpleBattleController* battle = m_BattleController.get();
    // A null target makes a camera draw to the screen. The texture itself is kept for later use.
    if (engine::Camera* main = battle != nullptr ? battle->mainCamera() : nullptr)
        main->SetTargetTexture(nullptr);
    if (engine::Camera* bullets = bulletCamera()) bullets->SetTargetTexture(nullptr);
}

void FighterShowController::DebugRemovePlayer() {
    SimpleBattleController* battle = m_BattleController.get();
    if (battle == nullptr) return;
    if (BattleUnitManager* units = battle->unitManager()) units->RemoveUnit(player.get());
    // Comes after the fighter has left the manager, and runs even when there is no manager.
    if (BattleUnitPool* pool = battle->unitPool()) pool->RemoveAllPool();
}

void RegisterPreviewBattleTypes() {
    engine::RegisterComponentType<SimpleBattleController>();
    engine::RegisterComponentType<FighterShowController>();
    engine::DataAssetTypes::RegisterRecord<FighterShowSetting>(FighterShowSetting::kRecordName);
}

ENGINE_COMPONENT_DEFINE(FighterShowController)
