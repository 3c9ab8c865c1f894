// The pilot on a parkour event: its answers to the offer and result windows, and its finger on the course.

#include <memory>
#include <string>

#include "config/BattleRuntimeRecords.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "pilot/HeadlessPilot.h"
#include "stage/BattleViewConst.h"
#include "stage/IScriptTable.h"
#include "stage/StageController.h"

// Neither window is answered inside the stage's own call: the reply is queued through Answer and
// runs later, so whatever it needs must be captured by value or looked up again when it runs.
void HeadlessPilot::ShowScriptWindow(const std::string& id, const std::any& data) {
    if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_SELECT) {
        // The pointer form of any_cast gives null when the data holds another type, and the table
        // pointer it finds may itself be null. In both cases the log says 0 waves and the offer is
        // still answered.
        const auto* table = std::any_cast<ScriptTablePtr>(&data);
        const int64_t skip = table != nullptr && *table != nullptr ? (*table)->GetInt("skip_wave_count") : 0;
        Log("parkour offer, skipping " + std::to_string(skip) + " waves");
        const bool take = options_.takeParkourEvent;
        // The stage is looked up again when the answer runs, because it may go during the delay;
        // the answer then does nothing.
        Answer(take ? "parkour offer taken" : "parkour offer declined", [this, take] {
            if (StageController* stage = stage_.get()) stage->FinishParkourWaveSelect(take);
        });
        return;
    }
    if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_DONE) {
        const auto* param = std::any_cast<BattleParkourDoneParam>(&data);
        // Without the record there is no continue callback to run, so nothing is queued.
        if (param == nullptr) {
            Log("parkour result without its record");
            return;
        }
        Log(std::string("parkour result: ") + (param->isVictory ? "won" : "lost") + ", next wave index " +
            std::to_string(param->nextWaveIndex) + ", " + std::to_string(param->parkourRewards.size()) +
            " rewards");
        // Copied because the caller's data is only borrowed for this call, while the callback is
        // needed some frames later.
        BattleParkourDoneParam result = *param;
        Answer("parkour result continued", [this, result] {
            // The action belongs to the stage that opened the window: nothing runs once it is gone.
            if (stage_.get() != nullptr && result.onContinueBtnClick)
                result.onContinueBtnClick(result.isVictory);
        });
        return;
    }
    Log("script window " + id);
}

bool HeadlessPilot::SteerRunner() {
    StageController* stage = stage_.get();
    // Eyes set from outside also turn the runner's steering off, even on the course.
    if (eyes_.look || stage == nullptr || !stage->IsParkourState()) return false;
    const int32_t frame = Now();
    const RunnerView view = PilotRunnerSteering::Look(*stage);
    if (!fingerDown_) {
        // A stage that starts on the course has had no finger on the glass yet.
        if (!view.hasRunner) return true;
        // The first touch lands on the runner itself; later frames shift the finger from there by
        // steps.
        finger_ = view.runner;
        engine::InputQueue::BeginTouch(kFinger, finger_);
        fingerDown_ = true;
        touchLog_.push_back({frame, PilotTouchKind::Press, finger_});
        return true;
    }
    const SteerDecision decision = runnerSteering_.Decide(view, finger_);
    // An exact compare is enough, since a Hold decision hands back the very finger it was given. A
    // finger already clamped at the screen's edge also ends up here, and no move is queued.
    if (decision.finger == finger_) {
        touchLog_.push_back({frame, PilotTouchKind::Hold, finger_});
        return true;
    }
    finger_ = decision.finger;
    engine::InputQueue::MoveTouch(kFinger, finger_);
    touchLog_.push_back({frame, PilotTouchKind::Move, finger_});
    return true;
}
