/*
 * Static helpers that keep no state between calls. Formatting and parsing of amounts share the one
 * kUnits table, so a change to a suffix or value there alters what is shown and what is read back
 * alike. The vibration methods each look up the current activity afresh, and DelayDoShake reaches
 * DoShake through a coroutine. Text, object and transform arguments are tested with IsAlive first,
 * and a dead one turns the call into a no-op or a false.
 */
#include "foundation/ExtendTool.h"

#include <array>
#include <cmath>

#include "engine/android/AndroidFakes.h"
#include "engine/core/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"
#include "foundation/CoroutineStarter.h"

using engine::Vector3;

namespace {

// Both users walk the table from the top and stop at the first hit, so the order carries meaning:
// with "k" first, 5e9 would show in thousands instead of as "5.00b".
struct Unit {
    std::string_view suffix;
    double value;
};
// Largest first. "ae" is 10^26, one step short of the pattern, as the amounts were authored.
constexpr std::array<Unit, 9> kUnits = {{{"ae", 1e26},
                                         {"ad", 1e24},
                                         {"ac", 1e21},
                                         {"ab", 1e18},
                                         {"aa", 1e15},
                                         {"t", 1e12},
                                         {"b", 1e9},
                                         {"m", 1e6},
                                         {"k", 1e3}}};

// Takes off a single turn: 270 becomes -90, exactly 180 stays, and -200 passes through unchanged.
float Wrap180(float a) { return a > 180.0f ? a - 360.0f : a; }
// Adds a single turn: -90 becomes 270, while -450 only rises to -90.
float Wrap360(float a) { return a < 0.0f ? a + 360.0f : a; }

// A Java exception becomes an empty object, which the callers detect with a plain boolean test.
engine::AndroidJavaObject CurrentActivity() {
    try {
        engine::AndroidJavaClass player(engine::AndroidFakes::kPlayerClass);
        return player.GetStatic<engine::AndroidJavaObject>("currentActivity");
    } catch (const engine::AndroidJavaException&) {
        return {};
    }
}

// The arguments are taken by value, so they live in the coroutine across the wait.
engine::Routine DelayedShake(float delay, int64_t milliseconds) {
    co_yield engine::WaitForSeconds{delay};
    ExtendTool::DoShake(milliseconds);
}

}  // namespace

Vector3 ExtendTool::AngleToForward(const Vector3& angle) {
    return engine::Quaternion::Euler(angle) * Vector3::forward();
}

// A direction carries no roll, so three angles sent through AngleToForward and back need not
// return the same.
Vector3 ExtendTool::ForwardToAngle(const Vector3& forward) {
    return engine::Quaternion::LookRotation(forward).eulerAngles();
}

Vector3 ExtendTool::ForwardRotateAngle(const Vector3& forward, const Vector3& angle) {
    return engine::Quaternion::Euler(angle) * forward;
}

Vector3 ExtendTool::AngleBetween180(const Vector3& a) {
    return Vector3(Wrap180(a.x), Wrap180(a.y), Wrap180(a.z));
}

Vector3 ExtendTool::AngleTo360(const Vector3& a) { return Vector3(Wrap360(a.x), Wrap360(a.y), Wrap360(a.z)); }

void ExtendTool::FormatDistance(engine::Text* text, float distance) {
    if (!engine::IsAlive(text)) return;
    text->SetText(std::to_string(engine::Math::SaturatingToInt32(distance)) + "m");
}

// The magnitude picks the unit, so negative amounts scale alike: 1234567 misses 1e9, reaches 1e6
// and gives "1.23m", and -1234567 gives "-1.23m".
std::string ExtendTool::GetFormatCoin(double amount, int32_t decimals) {
    const int32_t places = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    for (const Unit& unit : kUnits) {
        if (std::fabs(amount) >= unit.value)
            return engine::ToString(amount / unit.value, "F" + std::to_string(places)) +
                   std::string(unit.suffix);
    }
    return std::to_string(engine::Math::SaturatingToInt64(amount));
}

void ExtendTool::FormatCoin(engine::Text* text, double amount, int32_t decimals) {
    if (engine::IsAlive(text)) text->SetText(GetFormatCoin(amount, decimals));
}

// "1.5ab" is split into "1.5" and 1e18, giving 1.5e18; without a known suffix the scale stays 1.
double ExtendTool::FormatUnitToNumber(std::string_view text) {
    std::string_view body = engine::Trim(text);
    double scale = 1.0;
    for (const Unit& unit : kUnits) {
        if (engine::EndsWith(body, unit.suffix)) {
            // Largest first, so "ab" is taken before "b".
            body = body.substr(0, body.size() - unit.suffix.size());
            scale = unit.value;
            break;
        }
    }
    double value = 0.0;
    if (!engine::TryParseDouble(body, value)) {
        engine::Debug::LogError("ExtendTool.FormatUnitToNumber: \"" + std::string(text) +
                                "\" is not an amount");
        return 0.0;
    }
    return value * scale;
}

void ExtendTool::ChangeLayer(engine::GameObject* obj, int32_t layer) {
    if (!engine::IsAlive(obj)) return;
    obj->SetLayer(layer);
    for (engine::Transform* child : obj->transform()->children()) ChangeLayer(child->gameObject(), layer);
}

void ExtendTool::DoShake(int64_t milliseconds) {
    engine::AndroidJavaObject activity = CurrentActivity();
    if (!activity) {
        engine::Debug::Log("Do Shake Class Null");
        return;
    }
    activity.Call("DoVibrate", milliseconds);
}

// No handle is kept, and CancelShake only calls the activity, so a shake still waiting here goes
// ahead.
void ExtendTool::DelayDoShake(float delay, int64_t milliseconds) {
    CoroutineStarter::StartCoroutine(DelayedShake(delay, milliseconds));
}

void ExtendTool::CancelShake() {
    engine::AndroidJavaObject activity = CurrentActivity();
    if (!activity) {
        engine::Debug::Log("Do Shake Class Null");
        return;
    }
    activity.Call("CancelVibrate");
}

// The comparison is strict: a point level with the transform's position, or at it, is not in
// front.
bool ExtendTool::CheckInFrontOfMe(const engine::Transform* self, const Vector3& point) {
    if (!engine::IsAlive(self)) return false;
    return Vector3::Dot(self->forward(), point - self->position()) > 0.0f;
}
