#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

// One entry of the detector's lists: an action and its priority. GlobalAction<> takes no argument,
// GlobalAction<int32_t> the day count of a day change.
template <class T = void>
struct GlobalAction {
    engine::Delegate<void(T)> action;
    int32_t priority = 0;
};
template <>
struct GlobalAction<void> {
    engine::Delegate<void()> action;
    int32_t priority = 0;
};

// Lets code that is no component take part in the frame: per-frame actions, UTC and local day changes,
// and the application's pause, resume and quit. Every list is kept in ascending priority; actions of equal
// priority keep the order they were added in. Each action's error is caught and logged with the tag
// "globalevt", and the rest of the pass goes on.
//
// The component lives on the persistent, visible object "[GlobalEventDetector]", made on first use. Its
// lists belong to the engine that is current at that time and go with it.
class GlobalEventDetector : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(GlobalEventDetector)
public:
    using Action = engine::Delegate<void()>;
    using DayAction = engine::Delegate<void(int32_t)>;

    static constexpr std::string_view logTag = "globalevt";

    static void AddOnUpdate(Action action, int32_t priority);
    static void RemoveOnUpdate(const Action& action);
    static void AddOnUtcDayChanged(DayAction action, int32_t priority);
    static void RemoveOnUtcDayChanged(const DayAction& action);
    static void AddOnDayChanged(DayAction action, int32_t priority);
    static void RemoveOnDayChanged(const DayAction& action);
    static void AddOnAppPause(Action action, int32_t priority);
    static void RemoveOnAppPause(const Action& action);
    static void AddOnAppResume(Action action, int32_t priority);
    static void RemoveOnAppResume(const Action& action);
    static void AddOnAppQuit(Action action, int32_t priority);
    static void RemoveOnAppQuit(const Action& action);

    // Makes the component if there is none.
    static void Init();
    static GlobalEventDetector* instance();
    static int32_t OnAppPauseOrResumeCallCount();

    // Seconds between two day checks, in unscaled time.
    static constexpr float kDayCheckInterval = 10.0f;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    struct State;
    static State* CurrentState();
    static void DayCheck(State& s);
    static void Signal(State& s, bool pause);
};
