/*
 * Loads the fighter preview scene next to the running one and plays one showing of the fighter in
 * use, printing what the preview battle held. LoadFighterShow comes first: it steps the engine
 * until the show exists and is initialised, and its result is what RunFighterShowing takes. The
 * showing goes through the real window of the UI frame, so the UI must be up by then. Both
 * functions advance the engine themselves, and both report a failure by a printed line and a null
 * or false result.
 */
#include "main/FighterShowRun.h"

#include <cstdio>
#include <memory>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "config/FighterConfig.h"
#include "data/FighterModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "foundation/GameContext.h"
#include "stage/FighterShowController.h"
#include "stage/SimpleBattleController.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/hangar/FighterShowVC.h"

namespace arclane {

namespace {

constexpr const char* kPreviewScene = "PreviewScene";
// Limits each of the two waits in LoadFighterShow separately, so loading takes at most 600 steps.
// With a dt of 0.02 one wait covers 6 seconds of game time.
constexpr int32_t kSetUpFrames = 300;

// Rounds to one digit after the point, so 12.34 becomes 12.3. snprintf stays within the 32 bytes
// and cuts off a longer text.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

FighterShowController* LoadFighterShow(engine::Engine& engine, float dt,
                                       const std::function<void(const std::string&)>& print) {
    if (!engine::SceneManager::LoadScene(kPreviewScene, engine::LoadSceneMode::Additive)) {
        print("fighter show: the preview scene \"" + std::string(kPreviewScene) + "\" cannot be loaded");
        return nullptr;
    }
    FighterShowController* show = nullptr;
    // Each pass steps before it searches, so the newly loaded scene gets at least one frame, and
    // the loop ends with the frame in which the show is found.
    for (int32_t i = 0; i < kSetUpFrames && show == nullptr; ++i) {
        engine.Step(dt);
        show = engine::FindObjectOfType<FighterShowController>(true);
    }
    // A show without its preview battle is refused here because RunFighterShowing dereferences
    // battleController() unchecked.
    if (show == nullptr || show->battleController() == nullptr) {
        print("fighter show: the preview scene has no fighter show and preview battle");
        return nullptr;
    }
    // As the game controller starts it; the show's own start routine may have begun it already.
    show->Initialize();
    // The flag is tested before each step, so a show that is already initialised costs no frame.
    for (int32_t i = 0; i < kSetUpFrames && !show->isInitialized; ++i) engine.Step(dt);
    if (!show->isInitialized) {
        print("fighter show: the preview battle did not set up");
        return nullptr;
    }
    print("fighter show: preview scene loaded; the preview battle runs on battle id " +
          std::to_string(show->battleController()->id()));
    return show;
}

bool RunFighterShowing(engine::Engine& engine, FighterShowController& show, float dt, int32_t frames,
                       const std::function<void(const std::string&)>& print) {
    // Retrieve is reached only when the model is registered. Without a model the fighter id is 0
    // and there is no definition, so the run ends at the message about the show setting.
    std::shared_ptr<FighterModel> model =
        GameContext::Main().Contains<FighterModel>() ? GameContext::Retrieve<FighterModel>() : nullptr;
    const int32_t fighterId = model ? model->UsedFighterId() : 0;
    auto def = model && model->config ? model->config->GetFighterDef(fighterId) : nullptr;
    if (!def || def->showSetting.empty()) {
        print("fighter show: fighter " + std::to_string(fighterId) + " has no show setting");
        return false;
    }
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    if (frame == nullptr) {
        print("fighter show: no UI frame to open the show window in");
        return false;
    }
    const std::string id(ViewConst::VIEW_FIGHTER_SHOW);
    auto props = std::make_shared<FighterShowProperties>();
    props->fighterId = fighterId;
    frame->OpenWindow(id, props);
    // This step lets the window open and start its show before it is checked. It also counts as
    // the first of the requested frames.
    engine.Step(dt);
    // The cast gives null both when no window has this id and when it is of another type, so one
    // test covers both.
    auto* window = dynamic_cast<FighterShowVC*>(frame->WindowLayer()->Find(id));
    if (window == nullptr || !window->showing()) {
        print("fighter show: the show window did not start the show of fighter " + std::to_string(fighterId) +
              " (" + def->showSetting + ")");
        frame->CloseWindow(id);
        // One more step after closing, so that the failed window can go before the caller carries
        // on.
        engine.Step(dt);
        return false;
    }
    SimpleBattleController& battle = *show.battleController();
    engine::RenderTexture* texture = show.renderTexture();
    // Starts at 1 because one frame has already run: 60 frames mean 59 steps here. A count of 1 or
    // less adds none.
    for (int32_t i = 1; i < frames; ++i) engine.Step(dt);
    // Read only after the frames have run, so the line describes the end of the showing. Each
    // pointer that may be null is printed as 0.
    PlayerAircraft* fighter = show.player.get();
    BattleUnitManager* units = battle.unitManager();
    print("fighter show: fighter " + std::to_string(fighterId) + " (" + def->showSetting + ") in a " +
          std::to_string(texture != nullptr ? texture->width() : 0) + "x" +
          std::to_string(texture != nullptr ? texture->height() : 0) + " texture for " + std::to_string(frames) +
          " frames: " + std::to_string(show.enemyUnits.size()) + " enemies, " +
          std::to_string(fighter != nullptr ? fighter->petControllers().size() : 0) + " pet groups, " +
          std::to_string(fighter != nullptr ? fighter->activeSkills().size() : 0) + " active skills, " +
          std::to_string(units != nullptr ? units->curUnitList().size() : 0) + " units, backdrop mileage " +
          OneDecimal(battle.background() != nullptr ? battle.background()->mileage : 0.0f));
    // The window clears the preview battle as it hides.
    frame->CloseWindow(id);
    // Without this step the count below could be taken before the window has hidden and cleared
    // the battle. The units pointer from before the closing is used again, so the manager has to
    // outlive the window.
    engine.Step(dt);
    print("fighter show: cleared; " + std::to_string(units != nullptr ? units->curUnitList().size() : 0) +
          " units left in the preview");
    // True says that the show ran; the number of units left is only printed and does not change
    // the result.
    return true;
}

}  // namespace arclane
