/*
 * Passes the frame, day-change, pause, resume and quit callbacks of one component on to lists of
 * registered actions. The static add and remove methods reach these lists through CurrentState,
 * which makes the component on first use. Update calls its list each frame, while LateUpdate
 * gathers unscaled time and hands over to DayCheck at intervals. The pause and focus callbacks
 * both end in Signal, depending on the platform. Without a current engine nothing is stored or
 * called.
 */
#include "foundation/GlobalEventDetector.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/ExceptionText.h"
#include "foundation/QuarnConsole.h"
#include "foundation/TimeUtil.h"

using engine::DateTime;

// Lives as an engine extension: made on first use, gone with its engine, so the actions registered
// against one engine never outlive its objects.
struct GlobalEventDetector::State {
    // The one component that serves the lists; callbacks arriving at another instance have no
    // effect.
    engine::Ptr<GlobalEventDetector> instance;
    // Counts pauses and resumes alike, the ignored first resume included.
    int32_t OnAppPauseOrResumeCallCount = 0;
    // Time of the previous day check, in UTC here and local below; both start when the component
    // is made, so the first check has something to compare with.
    DateTime lastUtcTickTime;
    DateTime lastTickTime;
    float deltaTime = 0.0f;
    std::vector<GlobalAction<>> appPauseActionList;
    std::vector<GlobalAction<>> appResumeActionList;
    std::vector<GlobalAction<>> appQuitActionList;
    std::vector<GlobalAction<int32_t>> utcDayChangedActionList;
    std::vector<GlobalAction<int32_t>> dayChangedActionList;
    std::vector<GlobalAction<>> updateActionList;
    // Raised before the component is created, so a nested CurrentState does not enter Init again.
    bool initialised = false;
};

namespace {

// Drops an empty action, so the passes can call entries unchecked. The stable sort keeps equal
// priorities in order of adding: priorities 0 and 5 joined by another 0 become old 0, new 0, 5.
template <class List, class Action>
void AddSorted(List& list, Action action, int32_t priority) {
    if (!action) return;
    list.push_back({std::move(action), priority});
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.priority < b.priority; });
}

// Takes out one entry per call, searching from the back: an action added with priorities 1 and 3
// loses the 3 first. An unknown action changes nothing.
template <class List, class Action>
void RemoveLast(List& list, const Action& action) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].action == action) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The short date of the invariant culture.
std::string ShortDate(const DateTime& d) { return d.ToString("MM/dd/yyyy"); }

}  // namespace

// Gives the state of the current engine, making the component the first time. Callers must expect
// null when no engine is current.
GlobalEventDetector::State* GlobalEventDetector::CurrentState() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (e == nullptr) {
        engine::Debug::LogError(QuarnConsole::Line(logTag, "no engine is running; the action is ignored"));
        return nullptr;
    }
    State& s = e->Extension<State>();
    if (!s.initialised) {
        s.initialised = true;
        Init();
    }
    return &s;
}

// May be called directly or through CurrentState. A repeated call finds the component and leaves
// the stored times alone.
void GlobalEventDetector::Init() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (e == nullptr) return;
    State& s = e->Extension<State>();
    s.initialised = true;
    if (s.instance) return;
    engine::GameObject* go = engine::GameObject::Create("[GlobalEventDetector]");
    s.instance = go->AddComponent<GlobalEventDetector>();
    // Without this the object would go with its scene, and the registered actions would no longer
    // be called.
    engine::Object::DontDestroyOnLoad(go);
    s.lastUtcTickTime = DateTime::UtcNow();
    s.lastTickTime = DateTime::Now();
}

GlobalEventDetector* GlobalEventDetector::instance() {
    State* s = CurrentState();
    return s != nullptr ? s->instance.get() : nullptr;
}

int32_t GlobalEventDetector::OnAppPauseOrResumeCallCount() {
    State* s = CurrentState();
    return s != nullptr ? s->OnAppPauseOrResumeCallCount : 0;
}

// The pattern of the add and remove methods below: without an engine the call ends after
// CurrentState's error line. Removing can also be the call that makes the component.
void GlobalEventDetector::AddOnUpdate(Action action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->updateActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnUpdate(const Action& action) {
    if (State* s = CurrentState()) RemoveLast(s->updateActionList, action);
}
void GlobalEventDetector::AddOnUtcDayChanged(DayAction action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->utcDayChangedActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnUtcDayChanged(const DayAction& action) {
    if (State* s = CurrentState()) RemoveLast(s->utcDayChangedActionList, action);
}
void GlobalEventDetector::AddOnDayChanged(DayAction action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->dayChangedActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnDayChanged(const DayAction& action) {
    if (State* s = CurrentState()) RemoveLast(s->dayChangedActionList, action);
}
void GlobalEventDetector::AddOnAppPause(Action action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->appPauseActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnAppPause(const Action& action) {
    if (State* s = CurrentState()) RemoveLast(s->appPauseActionList, action);
}
void GlobalEventDetector::AddOnAppResume(Action action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->appResumeActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnAppResume(const Action& action) {
    if (State* s = CurrentState()) RemoveLast(s->appResumeActionList, action);
}
void GlobalEventDetector::AddOnAppQuit(Action action, int32_t priority) {
    if (State* s = CurrentState()) AddSorted(s->appQuitActionList, std::move(action), priority);
}
void GlobalEventDetector::RemoveOnAppQuit(const Action& action) {
    if (State* s = CurrentState()) RemoveLast(s->appQuitActionList, action);
}

void GlobalEventDetector::Update() {
    State* s = CurrentState();
    if (s == nullptr || s->instance.get() != this) return;
    // The list is read live: an action may add or remove entries, and the index simply goes on.
    for (size_t i = 0; i < s->updateActionList.size(); ++i) {
        // A copy, because the action may change the list while it runs and so move or erase its
        // own entry.
        const Action action = s->updateActionList[i].action;
        try {
            action();
        } catch (...) {
            QuarnConsole::LogErrorFormat(logTag, "OnUpdateError Error:\n{0}",
                                         DescribeException(std::current_exception()));
        }
    }
}

void GlobalEventDetector::LateUpdate() {
    State* s = CurrentState();
    if (s == nullptr || s->instance.get() != this) return;
    // Unscaled, so day changes are still seen while the game's time scale is 0.
    s->deltaTime += engine::Time::unscaledDeltaTime();
    // The sum restarts at zero and drops the excess: 9.99 s plus a frame of 0.03 s triggers a
    // check, and the extra 0.02 s is lost.
    if (s->deltaTime >= kDayCheckInterval) {
        s->deltaTime = 0.0f;
        DayCheck(*s);
    }
}

// Checks UTC first, then local time, each against its own stored time. Several days between two
// checks give one call with the day count, not one call per day.
void GlobalEventDetector::DayCheck(State& s) {
    const DateTime utcNow = DateTime::UtcNow();
    const int32_t a = TimeUtil::DiffDays(utcNow, s.lastUtcTickTime);
    if (a != 0) {
        QuarnConsole::LogFormat(logTag, "Utc time to new day {0} -> {1}", ShortDate(s.lastUtcTickTime),
                                ShortDate(utcNow));
        // Copied so that an action may add or remove entries during the pass; such changes count
        // from the next day change.
        const auto actions = s.utcDayChangedActionList;
        for (const auto& entry : actions) {
            try {
                entry.action(a);
            } catch (...) {
                QuarnConsole::LogErrorFormat(logTag, "OnUtcDayChanged Error:\n{0}",
                                             DescribeException(std::current_exception()));
            }
        }
    }
    // Set on every check, day change or not; otherwise the same change would be reported again at
    // each interval.
    s.lastUtcTickTime = DateTime::UtcNow();

    const DateTime now = DateTime::Now();
    const int32_t b = TimeUtil::DiffDays(now, s.lastTickTime);
    if (b != 0) {
        QuarnConsole::LogFormat(logTag, "Time to new day {0} -> {1}", ShortDate(s.lastTickTime),
                                ShortDate(now));
        const auto actions = s.dayChangedActionList;
        for (const auto& entry : actions) {
            try {
                entry.action(b);
            } catch (...) {
                QuarnConsole::LogErrorFormat(logTag, "OnDayChanged Error:\n{0}",
                                             DescribeException(std::current_exception()));
            }
        }
    }
    s.lastTickTime = DateTime::Now();
}

// Pause runs its list backwards and resume forwards, so what resumes first pauses last: priorities
// 1, 2, 3 pause as 3, 2, 1 and resume as 1, 2, 3.
void GlobalEventDetector::Signal(State& s, bool pause) {
    // Counted before the test below, so the first signal sees 1. The limit keeps the count from
    // overflowing.
    if (s.OnAppPauseOrResumeCallCount < INT32_MAX) ++s.OnAppPauseOrResumeCallCount;
    // The engine reports a resume at start-up; only that one is ignored (a first pause is handled).
    if (s.OnAppPauseOrResumeCallCount == 1 && !pause) return;
    if (pause) {
        const auto actions = s.appPauseActionList;
        for (size_t i = actions.size(); i-- > 0;) {
            try {
                actions[i].action();
            } catch (...) {
                QuarnConsole::LogErrorFormat(logTag, "OnAppPause Error:\n{0}",
                                             DescribeException(std::current_exception()));
            }
        }
    } else {
        const auto actions = s.appResumeActionList;
        for (const auto& entry : actions) {
            try {
                entry.action();
            } catch (...) {
                QuarnConsole::LogErrorFormat(logTag, "OnAppResume Error:\n{0}",
                                             DescribeException(std::current_exception()));
            }
        }
    }
}

// Android and the Windows editor signal through this callback, iOS and the macOS editor through
// OnApplicationFocus. The two sets do not overlap, so one interruption is not signalled twice.
void GlobalEventDetector::OnApplicationPause(bool paused) {
    const auto platform = engine::Application::platform();
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::WindowsEditor)
        return;
    State* s = CurrentState();
    if (s == nullptr || s->instance.get() != this) return;
    Signal(*s, paused);
}

// Losing the focus counts as a pause, hence the negated flag.
void GlobalEventDetector::OnApplicationFocus(bool focused) {
    const auto platform = engine::Application::platform();
    if (platform != engine::RuntimePlatform::IPhonePlayer && platform != engine::RuntimePlatform::OSXEditor)
        return;
    State* s = CurrentState();
    if (s == nullptr || s->instance.get() != this) return;
    Signal(*s, !focused);
}

// Runs in ascending priority over a copy; an action that throws does not keep the later ones from
// being called.
void GlobalEventDetector::OnApplicationQuit() {
    State* s = CurrentState();
    if (s == nullptr || s->instance.get() != this) return;
    const auto actions = s->appQuitActionList;
    for (const auto& entry : actions) {
        try {
            entry.action();
        } catch (...) {
            QuarnConsole::LogErrorFormat(logTag, "OnAppQuit Error:{0}",
                                         DescribeException(std::current_exception()));
        }
    }
}

ENGINE_COMPONENT_DEFINE(GlobalEventDetector)
