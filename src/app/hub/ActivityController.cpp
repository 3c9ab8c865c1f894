/*
 * Turns each activity's loop rule into an opening window on every tick and passes it, with its
 * open and new flags, to the user data proxy. Init must have resolved the injected objects first;
 * until then the tick skips the windows, and entry and purchase return early. Entry and purchase
 * run in two halves: a button handler checks limits and cost and sends a request to the proxy, and
 * the proxy's event later calls back to start the battle or sweep, or to close the purchase
 * window. All window arithmetic is done in local seconds, and stored UTC times are shifted by the
 * clock's offset before they are compared.
 */
#include "app/hub/ActivityController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/hub/GameController.h"
#include "app/hub/HubSeams.h"
#include "app/hub/StageControllerHubStage.h"
#include "config/StageConfig.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/text/Format.h"
#include "foundation/Exceptions.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace {

using std::chrono::days;
using std::chrono::local_days;
using std::chrono::local_seconds;
using std::chrono::seconds;

// Null when there is no UI manager or it has no frame; the callers test the result and then do
// nothing.
Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    return front == nullptr ? nullptr : front->frame();
}

// The game clock's local seconds and its fixed offset (local = UTC + offset): the hub's clock when the
// start-up registered it, else the player data's.
struct LocalClock {
    int64_t nowLocalSec = 0;
    int32_t offsetSec = 0;
};

// Without a hub clock the offset is derived from the two player data times: local 1000028800 and
// UTC 1000000000 give 28800, eight hours ahead.
LocalClock ReadClock() {
    if (auto clock = FindSeam<IHubClock>()) return {clock->NowLocalSec(), clock->UtcOffsetSec()};
    IAppData& app = CurrentAppData();
    const int32_t local = app.NowLocalSec();
    return {local, local - app.NowUtcSec()};
}

engine::DateTime ToDateTime(local_seconds t) {
    return engine::DateTime(
        engine::DateTime::UnixEpochTicks + t.time_since_epoch().count() * engine::TimeSpan::TicksPerSecond,
        engine::DateTimeKind::Local);
}

// The division drops any part of a second. The kind of the date-time is not looked at, so a caller
// holding a UTC value must add the offset itself, as HandleCustomLoop does.
local_seconds ToLocalSeconds(const engine::DateTime& t) {
    return local_seconds{
        seconds{(t.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond}};
}

// A time of day as a time span text: "[-]d", "[-][d.]hh:mm[:ss[.fraction]]" with hours below 24 and
// minutes and seconds below 60; the fraction is dropped. False for any other text.
bool TryParseTimeSpan(std::string_view text, int64_t& totalSeconds) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    size_t pos = 0;
    // Reads at most maxDigits digits from pos and fails when there is none. A longer run is not
    // swallowed: in "12:345" the minutes take 34 and the leftover 5 fails the end-of-text check
    // below.
    const auto number = [&](int64_t& value, size_t maxDigits) {
        const size_t start = pos;
        value = 0;
        while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        return pos > start;
    };
    int64_t first = 0;
    if (!number(first, 8)) return false;
    int64_t dayCount = 0, hours = 0, minutes = 0, secs = 0;
    // A lone number means days, not hours: "5" is 432000 seconds, whereas "05:00" is 18000.
    if (pos == text.size()) {
        dayCount = first;
    } else {
        // The character after the first number decides its meaning. "1.02:30" has one day, two
        // hours and thirty minutes, 95400 seconds in all; in "02:30" the same position holds the
        // hours.
        if (text[pos] == '.') {
            dayCount = first;
            ++pos;
            if (!number(hours, 2)) return false;
        } else {
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        if (!number(minutes, 2)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!number(secs, 2)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // The fraction must be well formed for the text to pass, but its value is not
                // used.
                int64_t fraction = 0;
                if (!number(fraction, 7)) return false;
            }
        }
        if (pos != text.size() || hours > 23 || minutes > 59 || secs > 59) return false;
    }
    // Written only on success, so a caller's default survives a failed parse. Eight digits of days
    // stay far inside 64 bits.
    const int64_t total = ((dayCount * 24 + hours) * 60 + minutes) * 60 + secs;
    totalSeconds = negative ? -total : total;
    return true;
}

// The position of the first match, or -1. The loop handlers look up a day they took from the same
// list or its first entry, so they find it.
int32_t IndexOf(const std::vector<int32_t>& list, int32_t value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// Days of the month with the year, as the calendar has them.
int32_t DaysInMonth(std::chrono::year_month ym) {
    return static_cast<int32_t>(static_cast<unsigned>((ym / std::chrono::last).day()));
}

}  // namespace

// The cached pointer is tried first because the scene search is the costlier path; whatever is
// found or created is cached for later calls.
ActivityController* ActivityController::Instance() {
    if (ActivityController* existing = instance.get()) return existing;
    if (auto* found = engine::FindObjectOfType<ActivityController>()) {
        instance = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create(engine::Format("[{0}]", StaticTypeName()));
    engine::Object::DontDestroyOnLoad(go);
    instance = go->AddComponent<ActivityController>();
    return instance.get();
}

void ActivityController::DeclareInjection(InjectionTable<ActivityController>& t) {
    t.Inject<ActivityConfig>("activityConfig", &ActivityController::activityConfig);
    t.Inject<StageConfig>("stageConfig", &ActivityController::stageConfig);
    t.Inject<IModelProxy>("userDataProxy", &ActivityController::userDataProxy);
    t.Inject<CommonModel>("commonModel", &ActivityController::commonModel);
}

GameController* ActivityController::gameController() const { return GameController::Instance(); }

void ActivityController::Awake() {
    // An instance already cached is kept, so a second controller does not take its place here.
    if (!instance) instance = this;
    // The scene owns the controller: the registration owns nothing and goes with it.
    GameContext::Register<IActivityController>(GameContext::Unowned<IActivityController>(this));
}

// The listeners are bound to this object, so they are taken off the proxy before it goes. The
// cached instance is cleared only when it is this object, which leaves another controller's entry
// alone.
void ActivityController::OnDestroy() {
    if (userDataProxy) SetListening(false);
    if (instance.get() == this) instance = nullptr;
    GameContext::Unregister<IActivityController>(this);
}

void ActivityController::Init() {
    // Resolve may put another proxy in place, so the listeners come off the present one first.
    // This also keeps a repeated Init from registering them twice.
    if (userDataProxy) SetListening(false);
    try {
        GameContext::Resolve(this);
    } catch (const engine::KeyNotFoundException& missing) {
        // A missing dependency ends Init with the listeners detached, so the proxy's answers no
        // longer reach this object.
        engine::Debug::LogError(std::string("[ActivityController] Cannot run the activities: ") +
                                missing.what());
        return;
    }
    SetListening(true);
}

// Dereferences userDataProxy, so it must be set before the call. Adding and removing name the same
// two methods; a listener added to one branch needs its counterpart in the other.
void ActivityController::SetListening(bool on) {
    auto& purchased = userDataProxy->onActivityCountPurchased();
    auto& entered = userDataProxy->onActivityEntered();
    if (on) {
        purchased.AddListener<&ActivityController::OnActivityCountGot>(this);
        entered.AddListener<&ActivityController::OnActivityEntered>(this);
    } else {
        purchased.RemoveListener<&ActivityController::OnActivityCountGot>(this);
        entered.RemoveListener<&ActivityController::OnActivityEntered>(this);
    }
}

// The seam is looked up on each call, so a stage registered later replaces the one held. The
// fallback is made only when nothing is held, and stage_ keeps the returned object alive after the
// call.
IHubStage& ActivityController::stage() {
    if (auto registered = FindSeam<IHubStage>()) {
        stage_ = registered;
    } else if (!stage_) {
        stage_ = std::make_shared<StageControllerHubStage>();
    }
    return *stage_;
}

// ================= the windows =================

void ActivityController::OnTick(int32_t nowUtcSec) {
    // The windows reach the proxy before the two events go out, so a listener that reads activity
    // state during an event finds this tick's result.
    HandleActiveLoopByType();
    onActivityCDUpdateEvent.Invoke(nowUtcSec);
    gameController()->onViewBadgeStageChanged().Invoke(Veltrane::BattleCore::ViewBadgeFlag::Activity);
}

void ActivityController::OnLocalDayChanged(int32_t /*days*/) {}

void ActivityController::HandleActiveLoopByType() {
    if (!activityConfig || !userDataProxy) return;
    // The clock is read once, so all activities in this pass are judged against the same moment.
    const LocalClock clock = ReadClock();
    const local_seconds now{seconds{clock.nowLocalSec}};
    for (const int32_t id : activityConfig->firstActivityIds) {
        const ActivityConfig::DefPtr def = activityConfig->GetActivityDef(id);
        if (!def) continue;
        const std::optional<PrstData::ActivityRecord> record = userDataProxy->GetActivityRecord(def->id);
        // The record holds UTC seconds, and adding the offset makes them comparable with the local
        // window. Widening to 64 bits first keeps the sum from overflowing. Without a record the
        // value falls at the start of 1970.
        const local_seconds lastOpen{seconds{int64_t{record ? record->lastOpenTime : 0} + clock.offsetSec}};
        std::optional<Window> window;
        switch (def->loopType) {
            case ActivityData::LoopType::Daily:
                window = HandleDailyLoop(*def, now, lastOpen);
                break;
            case ActivityData::LoopType::Weekly:
                window = HandleWeeklyLoop(*def, now);
                break;
            case ActivityData::LoopType::Monthly:
                window = HandleMonthlyLoop(*def, now);
                break;
            case ActivityData::LoopType::Custom:
                window = HandleCustomLoop(*def, now, clock.offsetSec);
                break;
            // Any other loop type is left alone: the proxy gets no update for it, not even a
            // closed one.
            default:
                continue;
        }
        if (!window) {
            // No window the rule defines: closed until the rule gives one.
            userDataProxy->UpdateActivityState(def->id, engine::DateTime(), engine::DateTime(), false, false);
            continue;
        }
        // The opening second belongs to the window and the closing second does not, matching the
        // handlers, which move on to the next window once now reaches close.
        const bool inOpen = window->open <= now && now < window->close;
        // A window is new while the last recorded opening lies before its start. With a window
        // from 05:00 today, a record from yesterday makes it new, and one from 05:10 today does
        // not.
        const bool isNew = inOpen && (!record || lastOpen < window->open);
        userDataProxy->UpdateActivityState(def->id, ToDateTime(window->open), ToDateTime(window->close),
                                           inOpen, isNew);
    }
}

namespace {

// The opening time of day of a rule: 0 when its text is no time span.
seconds OpenTimeOf(const ActivityData::Def& def) {
    // A negative text is accepted and moves the opening to the previous day: "-01:00" means 23:00
    // of the day before the rule's day.
    int64_t sec = 0;
    return seconds{TryParseTimeSpan(def.openTimePoint, sec) ? sec : 0};
}

}  // namespace

// Starts from today's opening and moves on one day once that window is over. With an opening at
// 05:00 and a duration of 3600, 05:59 still falls in today's window, and 06:00 yields tomorrow's,
// provided no later opening is recorded.
std::optional<ActivityController::Window> ActivityController::HandleDailyLoop(const ActivityData::Def& def,
                                                                              LocalTime now,
                                                                              LocalTime lastOpen) {
    const local_days today = std::chrono::floor<days>(now);
    const seconds duration{def.duration};
    LocalTime open = today + OpenTimeOf(def);
    // A later recorded opening becomes the start of the window, so the caller's lastOpen < open
    // test cannot mark that window as new again.
    if (lastOpen > open) open = lastOpen;
    LocalTime close = open + duration;
    if (now >= close) {
        open += days{1};
        close = open + duration;
    }
    return Window{open, close};
}

// Rule entries are ISO week days, 1 for Monday to 7 for Sunday, and must ascend, because the last
// entry not after today wins. For {2, 5} on a Wednesday that is 2, so the window opened yesterday.
// If no entry has been reached yet, the first one stays and the window lies ahead in this week.
std::optional<ActivityController::Window> ActivityController::HandleWeeklyLoop(const ActivityData::Def& def,
                                                                               LocalTime now) {
    const std::vector<int32_t>& rule = def.loopRule;
    if (rule.empty()) {
        LogUndefinedRule(def.id, "a weekly rule without week days");
        return std::nullopt;
    }
    const local_days today = std::chrono::floor<days>(now);
    const seconds openTime = OpenTimeOf(def);
    const seconds duration{def.duration};
    const auto dow = static_cast<int32_t>(std::chrono::weekday{today}.iso_encoding());  // Sunday is 7
    int32_t day = rule[0];
    for (const int32_t r : rule)
        if (dow >= r) day = r;
    LocalTime open = today + days{day - dow} + openTime;
    LocalTime close = open + duration;
    if (now >= close) {
        // Past the close, the next entry is taken, or the first one a week on. With {2, 5} on a
        // Saturday, 2 - 6 + 7 = 3 days lead to Tuesday; on a Wednesday, 5 - 3 = 2 days lead to
        // Friday.
        const int32_t i = IndexOf(rule, day);
        const int32_t offset =
            i + 1 < static_cast<int32_t>(rule.size()) ? rule[i + 1] - dow : rule[0] - dow + 7;
        open = today + days{offset} + openTime;
        close = open + duration;
    }
    return Window{open, close};
}

// Works like the weekly rule with days of the month, which must ascend too. Entries beyond the
// month's length are passed over, so for {10, 31} on 30 April the tenth is chosen.
std::optional<ActivityController::Window> ActivityController::HandleMonthlyLoop(const ActivityData::Def& def,
                                                                                LocalTime now) {
    using namespace std::chrono;
    const std::vector<int32_t>& rule = def.loopRule;
    if (rule.empty()) {
        LogUndefinedRule(def.id, "a monthly rule without days");
        return std::nullopt;
    }
    const local_days today = floor<days>(now);
    const year_month_day date{today};
    const year_month month = date.year() / date.month();
    const int32_t monthDays = DaysInMonth(month);
    const auto dayOfMonth = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    const seconds openTime = OpenTimeOf(def);
    const seconds duration{def.duration};
    int32_t day = rule[0];
    for (const int32_t r : rule)
        if (dayOfMonth >= r && r <= monthDays) day = r;
    // The first entry was taken without a check, so it can still lie outside this month: {31} in
    // April ends here. The check must precede the date built below, which would otherwise be no
    // valid day.
    if (day < 1 || day > monthDays) {
        LogUndefinedRule(
            def.id, engine::Format("a monthly rule with no day in {0}-{1}", static_cast<int32_t>(date.year()),
                                   static_cast<int32_t>(static_cast<unsigned>(date.month()))));
        return std::nullopt;
    }
    const local_days dayDate{month / std::chrono::day{static_cast<unsigned>(day)}};
    LocalTime open = dayDate + openTime;
    LocalTime close = open + duration;
    if (now >= close) {
        // IndexOf plus one is the following entry. With {10, 25} on 27 January, after the close,
        // none is left, so the window moves to 10 February.
        const int32_t i = IndexOf(rule, day) + 1;
        if (i < static_cast<int32_t>(rule.size()) && rule[i] <= monthDays) {
            open = dayDate + days{rule[i] - day} + openTime;
        } else {
            // Adding a month carries over the year's end, so December leads to January. The first
            // entry has to exist in the new month as well: {30} has no window once the next month
            // is February.
            const year_month next = month + months{1};
            if (rule[0] < 1 || rule[0] > DaysInMonth(next)) {
                LogUndefinedRule(
                    def.id,
                    engine::Format("a monthly rule with no day in {0}-{1}", static_cast<int32_t>(next.year()),
                                   static_cast<int32_t>(static_cast<unsigned>(next.month()))));
                return std::nullopt;
            }
            open = local_days{next / std::chrono::day{static_cast<unsigned>(rule[0])}} + openTime;
        }
        close = open + duration;
    }
    return Window{open, close};
}

// The rule is a cycle with one entry per day, non-zero meaning open, counted from the start date
// in customExtraData. Take {1, 0, 0} on the third day after a midnight start: a is 2 and b is 0,
// so the window opened two days ago. If it lasted one day it is over, and the search finds index
// 3, which wraps to 0, so the next one opens tomorrow.
std::optional<ActivityController::Window> ActivityController::HandleCustomLoop(const ActivityData::Def& def,
                                                                               LocalTime now,
                                                                               int32_t offsetSec) {
    const std::vector<int32_t>& rule = def.loopRule;
    if (rule.empty()) {
        LogUndefinedRule(def.id, "a custom rule with an empty cycle");
        return std::nullopt;
    }
    engine::DateTime parsed;
    if (!engine::DateTime::TryParse(def.customExtraData, parsed)) {
        LogUndefinedRule(def.id, "a custom rule whose start \"" + def.customExtraData + "\" is no date-time");
        return std::nullopt;
    }
    // A cycle without an open day never opens.
    if (std::all_of(rule.begin(), rule.end(), [](int32_t r) { return r == 0; })) return std::nullopt;

    LocalTime start = ToLocalSeconds(parsed);
    // Only a start marked as UTC is shifted; any other kind is read as local time already.
    if (parsed.Kind() == engine::DateTimeKind::Utc) start += seconds{offsetSec};
    // Signed on purpose: the day count may be negative, and a remainder with an unsigned length
    // would turn it into a huge number.
    const auto length = static_cast<int64_t>(rule.size());
    const local_days today = std::chrono::floor<days>(now);
    const seconds openTime = OpenTimeOf(def);
    const seconds duration{def.duration};
    // Adding length before the second remainder maps negative positions into the cycle: with
    // length 3, index -1 reads entry 2.
    const auto at = [&](int64_t index) {
        return rule[static_cast<size_t>(((index % length) + length) % length)];
    };

    // The cycle day of today; negative before the start (the remainder keeps the sign).
    const int64_t a = std::chrono::floor<days>(now - start).count() % length;
    // Looks backwards from today's entry for the latest open day. A negative a skips the loop and
    // leaves b at -1.
    int64_t b = -1;
    for (int64_t i = std::min(a, length - 1); i >= 0; --i)
        if (rule[static_cast<size_t>(i)] != 0) {
            b = i;
            break;
        }
    if (b < 0) {
        // No open day up to today's in this cycle: the current window is the previous cycle's last open day;
        // before the start, the first open day of the cycle.
        int64_t edge = 0;
        if (a >= 0) {
            for (int64_t i = length - 1; i >= 0; --i)
                if (rule[static_cast<size_t>(i)] != 0) {
                    // Subtracting length gives the day its place before this cycle. For {0, 0, 1}
                    // with a = 1 the edge is -1, so the window opened two days before today.
                    edge = i - length;
                    break;
                }
        } else {
            while (rule[static_cast<size_t>(edge)] == 0) ++edge;
        }
        // Both searches find an entry, and the unbounded one stops, because a cycle of zeros has
        // already returned.
        b = edge;
    }
    LocalTime open = today + days{b - a} + openTime;
    LocalTime close = open + duration;
    if (now >= close) {
        // The next open day from today's on, over at most two turns of the cycle.
        int64_t f = 0;
        for (int64_t step = 0; step < 2 * length; ++step)
            if (at(a + step) != 0) {
                f = a + step;
                break;
            }
        int64_t offset = f - a;
        if (offset < 1) offset += length;
        open = today + days{offset} + openTime;
        close = open + duration;
    }
    return Window{open, close};
}

// The handlers run on every tick, so the set keeps the error from repeating. It is keyed by
// activity alone: a second, different reason for the same activity is not logged.
void ActivityController::LogUndefinedRule(int32_t activityId, std::string_view why) {
    if (!loggedUndefined_.insert(activityId).second) return;
    engine::Debug::LogError(engine::Format(
        "[ActivityController] activity {0} has {1}: its window stays closed", activityId, std::string(why)));
}

// ================= entry and purchase =================

void ActivityController::HandleActivityEnterButtonClick(int32_t activityId, bool isSweep) {
    // The object may be gone by the time the callback runs, so it captures a Ptr that is tested
    // before use, not a bare this.
    engine::Ptr<ActivityController> self(this);
    gameController()->CheckAndShowMaxItemWarning([self, activityId, isSweep] {
        if (self) self->ProcessEnterActivity(activityId, isSweep);
    });
}

// Goes from the first activity to its group, then to the level id the proxy holds for that group,
// then to the level's definition. A lookup that throws and one that returns null both end as null,
// and the callers stop there.
ActivityConfig::DefPtr ActivityController::SelectedLevelDef(int32_t activityId) {
    ActivityConfig::GroupPtr group;
    try {
        group = activityConfig->GetGroupDefByFirstActivity(activityId);
    } catch (const Veltrane::UndefinedException& missing) {
        engine::Debug::LogError(std::string("[ActivityController] ") + missing.what());
        return nullptr;
    }
    if (!group) {
        engine::Debug::LogError(
            engine::Format("[ActivityController] activity {0} leads no group", activityId));
        return nullptr;
    }
    const int32_t level = userDataProxy->GetActivitySelectedLevel(group->id);
    ActivityConfig::DefPtr levelDef = activityConfig->GetActivityDef(level);
    if (!levelDef)
        engine::Debug::LogError(
            engine::Format("[ActivityController] group {0} has no level {1}", group->id, level));
    return levelDef;
}

void ActivityController::ProcessEnterActivity(int32_t activityId, bool isSweep) {
    if (!activityConfig || !userDataProxy) return;
    const ActivityConfig::DefPtr def = activityConfig->GetActivityDef(activityId);
    if (!def) {
        engine::Debug::LogError(engine::Format("[ActivityController] no activity {0} to enter", activityId));
        return;
    }
    const std::optional<PrstData::ActivityRecord> record = userDataProxy->GetActivityRecord(activityId);
    // Purchased attempts are subtracted from the entries made, so each one extends the free limit.
    // With a limit of 2, three entries and one purchase, 2 are used and none is left; a second
    // purchase leaves one.
    const int32_t used = record ? record->enterCount - record->purchasedCount : 0;
    if (def->countFreeLimit - used <= 0) {
        gameController()->ShowBuyActivityCountView(activityId);
    } else if (commonModel->CheckItems(def->enterConsume)) {
        // Only a request is made here. The stage is chosen and the battle started in
        // OnActivityEntered, once the proxy reports the entry.
        if (const ActivityConfig::DefPtr level = SelectedLevelDef(activityId))
            userDataProxy->EnterActivity(activityId, level->stageId, isSweep);
    } else {
        gameController()->HandleEnergyPlusBtnClick();
        gameController()->ShowTipsText("Energy_insufficient");
    }
}

void ActivityController::OnActivityEntered(int32_t activityId, int32_t stageId, bool isSweep) {
    const ActivityConfig::DefPtr level = SelectedLevelDef(activityId);
    if (!level) return;
    IHubStage& hubStage = stage();
    try {
        // The stage must be selected before the sweep or battle below. A template that is not
        // defined throws, and the handler returns before either begins.
        if (StageConfig::IsDailyStage(stageId)) {
            hubStage.SelectStage(stageConfig->GetDailyStageTemplate(stageId), StageData::StageType::Normal);
        } else if (StageConfig::IsInfiniteStage(stageId)) {
            hubStage.SelectStage(stageConfig->GetInfiniteStageTemplate(stageId));
        }
    } catch (const Veltrane::UndefinedException& missing) {
        engine::Debug::LogError(std::string("[ActivityController] Cannot play the activity: ") +
                                missing.what());
        return;
    }
    // A sweep needs both the activity and the chosen level, while a battle takes neither as an
    // argument.
    if (isSweep) {
        hubStage.SweepStage(activityId, level->id);
    } else {
        gameController()->EnterBattle();
    }
}

void ActivityController::BuyActivityCount(int32_t activityId) {
    if (!activityConfig || !userDataProxy) return;
    const ActivityConfig::DefPtr def = activityConfig->GetActivityDef(activityId);
    if (!def) {
        engine::Debug::LogError(
            engine::Format("[ActivityController] no activity {0} to buy an attempt of", activityId));
        return;
    }
    const std::optional<PrstData::ActivityRecord> record = userDataProxy->GetActivityRecord(activityId);
    // Only the first cost entry counts, and its item count is compared with the diamonds held. An
    // empty list makes the attempt free.
    const int32_t price = def->countPurchaseConsume.empty() ? 0 : def->countPurchaseConsume.front().itemCount;
    // Without a record nothing has been bought yet, so the limit is not tested.
    if (record && record->purchasedCount >= def->countPurchaseLimit) {
        gameController()->ShowTipsText("buy_limit_reached");
    } else if (commonModel->DiamondCount() >= price) {
        userDataProxy->PurchaseActivityCount(activityId);
    } else {
        gameController()->ShowTipsText("diamond_not_enough");
    }
}

// The purchase window stays open until this answer arrives, whichever activity it was for.
void ActivityController::OnActivityCountGot(int32_t /*activityId*/) {
    if (auto* frame = Frame()) frame->CloseWindow(std::string(ViewConst::VIEW_BUY_ACTIVITY_COUNT));
}

// The preview is the same for every id: the window receives the shared stage configuration and
// nothing about the activity.
void ActivityController::HandleActivityRewardPreviewButtonClick(int32_t /*id*/) {
    auto properties = std::make_shared<InfiniteRewardPreviewProperties>();
    properties->stageConfig = stageConfig;
    if (auto* frame = Frame())
        frame->OpenWindow(std::string(ViewConst::VIEW_INFINITE_REWARD_PREVIEW), properties);
}

// The controller object is the run's.
const engine::RunScope::Entry ActivityController::runScope_ =
    engine::RunScope::Value("ActivityController::instance", ActivityController::instance);

ENGINE_COMPONENT_DEFINE(ActivityController)
