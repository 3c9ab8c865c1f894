#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "stage/FighterShowSetting.h"
#include "stage/SimpleBattleController.h"
#include "stage/SimpleBattleInitializer.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The hangar's fighter show: a preview battle whose main and bullet cameras draw into one render texture
// that the fighter show window puts on screen. It takes its fighter templates from "FighterShow/" (enemies
// and drones still come from the battle's). Hidden from creation; initialised once (by the game controller
// at start-up or by its own start routine); each showing runs from Active and Show to Clear and Deactive.
class FighterShowController : public SimpleBattleInitializer {
    ENGINE_COMPONENT_DECLARED(FighterShowController)
public:
    // The render texture's depth buffer, in bits.
    static constexpr int32_t kDepthBits = 24;

    // Authored.
    engine::Ptr<SimpleBattleController> m_BattleController;
    engine::Ptr<engine::GameObject> m_LightGroup;
    bool m_Debug = false;
    // The show setting's address, shown by itself in developer mode.
    std::string m_DebugSetting;

    const FighterShowSetting* currSetting = nullptr;

    SimpleBattleController* battleController() const override { return m_BattleController.get(); }
    std::string CombinePlayerUnitPath(const std::string& name) const override {
        return std::string(FighterShowSetting::kAssetFolder) + name;
    }

    // Made on the first call at that size (24-bit depth, 32-bit colour, no mipmaps, bilinear); every call
    // points the main and bullet cameras at it. A later size is ignored.
    engine::RenderTexture* RenderToTexture(int32_t texWidth, int32_t texHeight);
    engine::RenderTexture* renderTexture() const { return renderTexture_.get(); }
    // Both cameras on, the backdrop and the lights shown.
    void Active();
    // The fighter and the enemies of the setting, which must outlive the showing.
    void Show(const FighterShowSetting& setting, bool usesTransform);
    void Clear() override;
    // Both cameras off, the backdrop and the lights hidden.
    void Deactive();
    // The show setting at "FighterShow/" + name; none, after a red line, when there is none.
    static const FighterShowSetting* LoadSetting(const std::string& name);

    // ---- the developer's three operations ----
    // Releases the fighter's first enabled active skill, when there is one.
    void DebugReleaseActiveSkill();
    // The scene's first canvas off, and both cameras drawing to the screen again.
    void DebugRenderToScene();
    // The fighter out of the unit manager, and the unit pool emptied.
    void DebugRemovePlayer();

    BOOST_DESCRIBE_CLASS(FighterShowController, (engine::MonoBehaviour),
                         (m_BattleController, m_LightGroup, m_Debug, m_DebugSetting), (), ())

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartRoutine();
    void SetShown(bool shown);
    engine::Camera* bulletCamera() const;

    std::shared_ptr<engine::RenderTexture> renderTexture_;
};

// Registers the preview battle's components and the show setting record with the engine, so the preview
// scene can author them and "FighterShow/" assets can be read.
void RegisterPreviewBattleTypes();
