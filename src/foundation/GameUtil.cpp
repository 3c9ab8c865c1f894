/*
 * A set of mostly independent static helpers: version comparison, scene-object lookup and child
 * handling, curve and angle maths, timing, text encoding and random draws. Only LogTime keeps
 * state, in a table of last times and a growing log string, and the two run-scope entries reset
 * both so that no label is measured across runs.
 */
#include "foundation/GameUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/math/Math.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"

namespace Veltrane {

using engine::Vector3;

namespace {
// The timing log grows for one run; the next one times from nothing.
const engine::RunScope::Entry logTimeEntry =
    engine::RunScope::Value("GameUtil::logTimeString", GameUtil::logTimeString);
const engine::RunScope::Entry timeTableEntry(
    "GameUtil::timeTable", [] { GameUtil::timeTable.clear(); }, [] { return !GameUtil::timeTable.empty(); });
}  // namespace

// Parts compare as numbers, so "1.10" is above "1.9". When all shared parts are equal the version
// with fewer parts is the lower, even if the extra ones are zero: "1.2" against "1.2.0" gives -1.
int32_t GameUtil::CompareVersion(std::string_view version1, std::string_view version2) {
    const std::vector<std::string> a = engine::Split(version1, '.');
    const std::vector<std::string> b = engine::Split(version2, '.');
    const size_t longer = std::max(a.size(), b.size());
    for (size_t i = 0; i < longer; ++i) {
        if (i >= a.size()) return -1;
        const int32_t left = engine::ParseInt32(a[i]);
        if (i >= b.size()) return 1;
        const int32_t right = engine::ParseInt32(b[i]);
        if (left > right) return 1;
        if (left < right) return -1;
    }
    return 0;
}

// With several objects of the same name the first one found wins; objects with any hide flag set
// are passed over.
engine::GameObject* GameUtil::FindInActiveObjectByName(std::string_view name) {
    for (engine::Transform* t : engine::FindObjectsOfTypeAll<engine::Transform>())
        if (t->hideFlags() == engine::HideFlags::None && t->name() == name) return t->gameObject();
    return nullptr;
}

// A Catmull-Rom spline through the inner points; the first and last points only shape the ends.
// Five points make two sections: t = 0.75 gives s = 1.5, so i = 1 and u = 0.5, between pts[2] and
// pts[3].
Vector3 GameUtil::Interp3D(std::span<const Vector3> pts, float t) {
    if (pts.empty()) return Vector3::zero();
    // Too few points for a section: two or three yield pts[1], where a full curve would start, and
    // one yields itself.
    if (pts.size() < 4) return pts[pts.size() > 1 ? 1 : 0];
    t = engine::Mathf::Clamp(t, 0.0f, 2.0f);
    const int32_t last = static_cast<int32_t>(pts.size()) - 4;
    const int32_t sections = static_cast<int32_t>(pts.size()) - 3;
    const float s = t * static_cast<float>(sections);
    // Capping the index keeps at(i + 3) inside the span once t reaches 1. Beyond that u grows past
    // 1 and the last section's cubic is extended.
    const int32_t i = std::min(engine::Mathf::FloorToInt(s), last);
    const float u = s - static_cast<float>(i);
    const auto at = [&](int32_t k) { return pts[static_cast<size_t>(k)]; };
    const Vector3 a = at(i), b = at(i + 1), c = at(i + 2), d = at(i + 3);
    // At u = 0 this reduces to b and at u = 1 to c, so neighbouring sections meet at their shared
    // point.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

// The sign comes from the cross product's y: from (0,0,1) to (1,0,0) is +90, the other way -90. A
// y of zero leaves the angle positive.
float GameUtil::AngleSigned(const Vector3& v1, const Vector3& v2) {
    const float angle = Vector3::Angle(v1, v2);
    return Vector3::Cross(v1, v2).y < 0.0f ? -angle : angle;
}

engine::GameObject* GameUtil::CreatChild(const engine::GameObject* prefab, engine::Transform* parent,
                                         const Vector3& localPosition, const Vector3& localScale) {
    if (!engine::IsAlive(prefab)) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab);
    // Parented before the position and scale are set, so both are relative to the parent.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    return go;
}

void GameUtil::ClearChild(engine::GameObject* obj) {
    if (!engine::IsAlive(obj)) return;
    engine::Transform* t = obj->transform();
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int32_t i = t->childCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

// Counts direct children by their own flag, so an inactive parent does not lower the result.
int32_t GameUtil::ActiveChild(const engine::Transform* parent) {
    if (!engine::IsAlive(parent)) return 0;
    int32_t count = 0;
    for (const engine::Transform* child : parent->children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

float GameUtil::ToFinalLevel(CameraShakeLevel level) {
    switch (level) {
        case CameraShakeLevel::Light:
            return 0.1f;
        case CameraShakeLevel::Medium:
            return 0.2f;
        case CameraShakeLevel::Heavy:
            return 0.3f;
        case CameraShakeLevel::VeryHeavy:
            return 0.5f;
        default:
            return 0.05f;
    }
}

// Reports the time since the previous call with the same label, 0 on the first. The id is only
// printed and does not separate timings. Ticks divide down to whole milliseconds: 25000 ticks show
// as 2ms.
void GameUtil::LogTime(std::string_view label, int32_t id) {
    const engine::DateTime now = engine::DateTime::Now();
    const std::string key(label);
    int64_t milliseconds = 0;
    if (auto it = timeTable.find(key); it != timeTable.end())
        milliseconds = (now.Ticks() - it->second.Ticks()) / 10000;
    logTimeString += engine::Format("{0}: {1}, {2}ms ", key, id, milliseconds) + "\n";
    timeTable.insert_or_assign(key, now);
}

engine::GameObject* GameUtil::CreatePrefab(std::string_view path, engine::Transform* parent) {
    engine::GameObject* go = CreatePrefab<engine::GameObject>(path);
    if (go != nullptr && engine::IsAlive(parent)) go->transform()->SetParent(parent, false);
    return go;
}

std::string GameUtil::Base64Encode(std::string_view text) { return CodingUtil::ConvertToBase64(text); }

// The text arrives as UTF-8 and is re-encoded before the Base64 step. No byte order mark is
// written.
std::string GameUtil::Base64Encode(std::string_view encoding, std::string_view text) {
    const std::string name = engine::ToLowerInvariant(encoding);
    std::string bytes;
    if (name == "utf-8" || name == "utf8") {
        bytes = std::string(text);
    } else if (name == "ascii" || name == "us-ascii") {
        bytes = engine::ToAscii(text);
    } else if (name == "unicode" || name == "utf-16" || name == "utf-16le" || name == "bigendianunicode" ||
               name == "utf-16be") {
        // For 'A' the little-endian order gives 41 00 and the big-endian order 00 41.
        const bool big = name == "bigendianunicode" || name == "utf-16be";
        for (char16_t unit : engine::Utf8ToUtf16(text)) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes.push_back(big ? high : low);
            bytes.push_back(big ? low : high);
        }
    } else if (name == "utf-32" || name == "utf-32le") {
        const std::u16string units = engine::Utf8ToUtf16(text);
        for (size_t i = 0; i < units.size(); ++i) {
            uint32_t cp = units[i];
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000) {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600. An unpaired surrogate is written with its own value.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(units[i + 1]) - 0xDC00);
                ++i;
            }
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((cp >> shift) & 0xFF));
        }
    } else {
        // An unrecognised encoding name hands the text back as it came, not in Base64.
        return std::string(text);
    }
    return CodingUtil::ConvertToBase64(bytes);
}

std::vector<int32_t> GameUtil::GetRandomArray(int32_t count, int32_t min, int32_t max) {
    std::vector<int32_t> out;
    if (count <= 0) return out;
    // Computed in 64 bits, as max - min can exceed an int32 when the bounds have opposite signs.
    const int64_t room = static_cast<int64_t>(max) - static_cast<int64_t>(min);
    if (room < count) {
        engine::Debug::LogError(engine::Format(
            "GameUtil.GetRandomArray: {0} distinct values cannot come from [{1}, {2})", count, min, max));
        return out;
    }
    out.reserve(static_cast<size_t>(count));
    // Draws again on a duplicate; the room check above is what lets this loop end. Repeats grow
    // frequent as count nears the size of the range.
    while (static_cast<int32_t>(out.size()) < count) {
        const int32_t value = engine::Random::Range(min, max);
        if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
    }
    return out;
}

// The draw is a whole number from 0 to 99: 0.25 wins on 0 to 24, 0 never wins and 1 always does.
// Fractions of a percent round up, so 0.255 wins on 26 values.
bool GameUtil::RollAPercentProbability(float prob) {
    return prob * 100.0f > static_cast<float>(engine::Random::Range(0, 100));
}

}  // namespace Veltrane
