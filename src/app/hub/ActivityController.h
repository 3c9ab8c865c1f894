#pragma once

#include <boost/describe/class.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "config/ActivityConfig.h"
#include "engine/core/Component.h"
#include "engine/core/RunScope.h"
#include "foundation/NotificationEvents.h"
#include "foundation/ReflectionMapper.h"
#include "ui/framework/frame/IActivityController.h"

class IModelProxy;
class StageConfig;
class CommonModel;
class GameController;
class IHubStage;

// Works out, on every tick of the hub, the current or next opening window of every activity group from
// its loop rule (daily, weekly, monthly or a custom cycle of days), on the game clock's local time and
// its fixed offset, and hands it to the model proxy, which resets the window's attempts when a new one
// opens. It also carries out the activity window's entry (free attempts, entry cost, the server's
// consent, then battle or sweep), the purchase of extra attempts and the reward preview. It keeps no
// window state of its own. It makes itself known to the hub and the screens (IActivityController) when
// it is created. Main thread only.
class ActivityController : public engine::MonoBehaviour, public IActivityController {
    ENGINE_COMPONENT_DECLARED(ActivityController)
public:
    // The cached instance, else the first in the loaded scenes, else a new one kept across scene loads.
    static ActivityController* Instance();

    // -- injected --
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<IModelProxy> userDataProxy;
    std::shared_ptr<CommonModel> commonModel;
    static void DeclareInjection(InjectionTable<ActivityController>& t);
    GameController* gameController() const;

    // Raised on every tick with the UTC seconds; the activity screens refresh their count-downs.
    Veltrane::BattleCore::ActivityCDEvent onActivityCDUpdateEvent;

    // Resolves the injected properties and listens to the proxy's entry and purchase answers.
    void Init() override;
    void OnTick(int32_t nowUtcSec) override;
    void OnLocalDayChanged(int32_t days) override;
    Veltrane::BattleCore::ActivityCDEvent& onActivityCDUpdate() override { return onActivityCDUpdateEvent; }
    // The activity window's enter and sweep buttons, and the sweep dialog's continue: the bag check first.
    void HandleActivityEnterButtonClick(int32_t activityId, bool isSweep) override;
    void HandleActivityRewardPreviewButtonClick(int32_t id) override;
    void BuyActivityCount(int32_t activityId) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using LocalTime = std::chrono::local_seconds;

    // One activity's window as its rule gives it; none for a rule with no defined window.
    struct Window {
        LocalTime open;
        LocalTime close;
    };

    void HandleActiveLoopByType();
    std::optional<Window> HandleDailyLoop(const ActivityData::Def& def, LocalTime now, LocalTime lastOpen);
    std::optional<Window> HandleWeeklyLoop(const ActivityData::Def& def, LocalTime now);
    std::optional<Window> HandleMonthlyLoop(const ActivityData::Def& def, LocalTime now);
    std::optional<Window> HandleCustomLoop(const ActivityData::Def& def, LocalTime now, int32_t offsetSec);
    void ProcessEnterActivity(int32_t activityId, bool isSweep);
    void OnActivityEntered(int32_t activityId, int32_t stageId, bool isSweep);
    void OnActivityCountGot(int32_t activityId);

    // The difficulty level the player picked in the group of the activity, with its definition; none
    // (logged) when the activity or its group is not in the table.
    ActivityConfig::DefPtr SelectedLevelDef(int32_t activityId);
    // A rule with no defined window: logged the first time for the activity.
    void LogUndefinedRule(int32_t activityId, std::string_view why);
    // The registered stage seam, else the stage controller's.
    IHubStage& stage();
    void SetListening(bool on);

    std::shared_ptr<IHubStage> stage_;
    std::unordered_set<int32_t> loggedUndefined_;

    static inline engine::Ptr<ActivityController> instance;
    static const engine::RunScope::Entry runScope_;

    BOOST_DESCRIBE_CLASS(ActivityController, (engine::MonoBehaviour), (), (), ())
};
