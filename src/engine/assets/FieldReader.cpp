/*
 * Turns JSON values into numbers, colours, rotations, layer masks, curves and references, and
 * collects a text line for each problem instead of throwing. Nested reads push a path segment,
 * read, then pop it; errors take their prefix from whatever is on that stack, so pushes and pops
 * must balance on failure paths too. The readers of composite values work on local copies and
 * assign the result at the end, so a rejected value leaves the caller's field as it was.
 */
#include "engine/assets/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FieldReader::Error(std::string_view what) {
    std::string path = Path();
    // With nothing pushed, the text stands alone, without a leading colon.
    errors_.push_back(path.empty() ? std::string(what) : path + ": " + std::string(what));
}

void FieldReader::PushMember(std::string_view name) { path_.push_back("." + std::string(name)); }
void FieldReader::PushIndex(size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }
void FieldReader::PushKey(std::string_view key) { path_.push_back("[\"" + std::string(key) + "\"]"); }

std::string FieldReader::Path() const {
    std::string out;
    for (const auto& segment : path_) out += segment;
    // Member segments carry their own dot, so ".m_List", "[2]", ".m_Prefab" join to
    // "m_List[2].m_Prefab" once the first dot is dropped.
    if (!out.empty() && out.front() == '.') out.erase(0, 1);
    return out;
}

namespace fields_detail {

std::string KindOf(const bj::value& v) {
    switch (v.kind()) {
        case bj::kind::null:
            return "null";
        case bj::kind::bool_:
            return "a boolean";
        case bj::kind::int64:
        case bj::kind::uint64:
        case bj::kind::double_:
            return "a number";
        case bj::kind::string:
            return "a string";
        case bj::kind::array:
            return "an array";
        case bj::kind::object:
            return "an object";
    }
    return "a value";
}

std::string_view ObjectTypeName(const Object* o) { return o == nullptr ? "nothing" : o->GetTypeName(); }

namespace {

// Turns a conversion's outcome into the reader's answer and, on failure, its error line. A whole-number
// member that got a number names it a fraction; any other wrong kind names what it got.
bool Converted(FieldReader& r, const bj::value& v, json::Conversion outcome, std::string_view outOfRange,
               std::string_view expected, bool wholeNumber) {
    switch (outcome) {
        case json::Conversion::Ok:
            return true;
        case json::Conversion::OutOfRange:
            r.Error(std::string(outOfRange));
            return false;
        case json::Conversion::WrongKind:
            break;
    }
    r.Error("expected " + std::string(expected) + ", got " +
            (wholeNumber && v.is_number() ? std::string("a fraction") : KindOf(v)));
    return false;
}

}  // namespace

bool ReadInt64(FieldReader& r, const bj::value& v, int64_t& out) {
    return Converted(r, v, json::ToInt64(v, out), "number out of range", "an integer", true);
}

bool ReadUInt64(FieldReader& r, const bj::value& v, uint64_t& out) {
    return Converted(r, v, json::ToUInt64(v, out), "number out of range", "a whole number", true);
}

bool ReadFloat(FieldReader& r, const bj::value& v, float& out) {
    return Converted(r, v, json::ToFloat(v, out), "number out of range for float", "a number", false);
}

bool ReadDouble(FieldReader& r, const bj::value& v, double& out) {
    return Converted(r, v, json::ToDouble(v, out), "number out of range", "a number", false);
}

// Reads into a scratch buffer and copies to out after every element has passed. The buffer has
// four slots, so max and the number of names must not exceed four, and out must have room for as
// many. The min and max limits apply to the array form; the object form is governed by names
// alone.
size_t ReadFloats(FieldReader& r, const bj::value& v, float* out, size_t min, size_t max,
                  std::initializer_list<std::string_view> names) {
    if (const bj::array* array = v.if_array()) {
        if (array->size() < min || array->size() > max) {
            r.Error(min == max
                        ? "expected " + std::to_string(min) + " numbers"
                        : "expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
            return 0;
        }
        float read[4] = {};
        for (size_t i = 0; i < array->size(); ++i) {
            r.PushIndex(i);
            bool ok = ReadFloat(r, (*array)[i], read[i]);
            // Popped before the result is tested, so the early return leaves the path balanced.
            r.Pop();
            if (!ok) return 0;
        }
        for (size_t i = 0; i < array->size(); ++i) out[i] = read[i];
        return array->size();
    }
    if (const bj::object* object = v.if_object()) {
        float read[4] = {};
        // Starting from the current values lets an object name just some members: {"y": 5} over
        // (1, 2, 3) gives (1, 5, 3). An empty object therefore succeeds and changes nothing.
        for (size_t k = 0; k < names.size(); ++k) read[k] = out[k];
        for (const auto& member : *object) {
            std::string_view key(member.key().data(), member.key().size());
            size_t index = 0;
            bool known = false;
            for (std::string_view name : names) {
                if (name == key) {
                    known = true;
                    break;
                }
                ++index;
            }
            r.PushMember(key);
            // An unknown name is reported while it is still on the path; the comma expression then
            // yields false, which rejects the whole tuple.
            bool ok = known ? ReadFloat(r, member.value(), read[index]) : (r.Error("unknown member"), false);
            r.Pop();
            if (!ok) return 0;
        }
        for (size_t k = 0; k < names.size(); ++k) out[k] = read[k];
        // The full count, however few members were present, because out now holds a complete
        // tuple.
        return names.size();
    }
    r.Error("expected an array of numbers, got " + KindOf(v));
    return 0;
}

void ReadColor(FieldReader& r, const bj::value& v, Color& out) {
    if (v.is_string()) {
        std::string_view text(v.get_string().data(), v.get_string().size());
        // Parsed apart from out, so unrecognised text keeps the old colour.
        Color parsed;
        if (ColorUtility::TryParseHtmlString(text, parsed))
            out = parsed;
        else
            r.Error("\"" + std::string(text) + "\" is not a colour");
        return;
    }
    // Seeded from the current colour so that {"a": 0.5} changes the alpha and keeps the rest.
    float f[4] = {out.r, out.g, out.b, out.a};
    if (v.is_array()) f[3] = 1.0f;  // [r, g, b] is opaque
    if (ReadFloats(r, v, f, 3, 4, {"r", "g", "b", "a"}) != 0) out = Color(f[0], f[1], f[2], f[3]);
}

// The count picks the meaning: three numbers are Euler angles, four are raw components. The object
// form answers four even when it names fewer members, so {"x": 1} sets the x component and not an
// angle.
void ReadQuaternion(FieldReader& r, const bj::value& v, Quaternion& out) {
    float f[4] = {out.x, out.y, out.z, out.w};
    size_t n = ReadFloats(r, v, f, 3, 4, {"x", "y", "z", "w"});
    if (n == 3)
        out = Quaternion::Euler(f[0], f[1], f[2]);
    else if (n == 4)
        out = Quaternion(f[0], f[1], f[2], f[3]);
}

void ReadLayerMask(FieldReader& r, const bj::value& v, LayerMask& out) {
    // Adds one named layer to the mask and leaves the assignment to the caller, so the single name
    // and the list share the same checks.
    auto layerBit = [&](const bj::value& name, uint32_t& mask) {
        if (!name.is_string()) {
            r.Error("expected a layer name, got " + KindOf(name));
            return false;
        }
        std::string_view text(name.get_string().data(), name.get_string().size());
        int32_t layer = LayerMask::NameToLayer(text);
        if (layer < 0) {
            r.Error("no layer is named \"" + std::string(text) + "\"");
            return false;
        }
        // Layers 3 and 5 give 8 | 32 = 40.
        mask |= 1u << layer;
        return true;
    };
    uint32_t mask = 0;
    if (v.is_number()) {
        int64_t value = 0;
        if (!ReadInt64(r, v, value)) return;
        // Going through uint32_t keeps the bit pattern, so -1 and 4294967295 both mean every
        // layer.
        out = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(value)));
    } else if (v.is_string()) {
        if (layerBit(v, mask)) out = LayerMask(static_cast<int32_t>(mask));
    } else if (const bj::array* array = v.if_array()) {
        for (size_t i = 0; i < array->size(); ++i) {
            r.PushIndex(i);
            bool ok = layerBit((*array)[i], mask);
            r.Pop();
            if (!ok) return;
        }
        // Reached when all names resolved; an empty list gives a mask with no layers.
        out = LayerMask(static_cast<int32_t>(mask));
    } else {
        r.Error("expected a layer mask, got " + KindOf(v));
    }
}

// Works in two passes: first each key is read in document order, noting whether it brought its own
// slopes, then the keys are sorted by time and the absent slopes filled in. The second pass needs
// all keys, as a slope depends on both neighbours.
void ReadCurve(FieldReader& r, const bj::value& v, AnimationCurve& out) {
    const bj::array* keys = v.if_array();
    if (keys == nullptr) {
        r.Error("expected a list of curve keys, got " + KindOf(v));
        return;
    }
    std::vector<Keyframe> frames(keys->size());
    std::vector<bool> sloped(keys->size(), false);
    for (size_t i = 0; i < keys->size(); ++i) {
        r.PushIndex(i);
        const bj::value& key = (*keys)[i];
        float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        size_t n = 0;
        if (const bj::array* a = key.if_array()) {
            // Three numbers would leave it open which slope is meant.
            if (a->size() == 2 || a->size() == 4)
                n = ReadFloats(r, key, f, a->size(), a->size(), {});
            else
                r.Error("expected [time, value] or [time, value, inTangent, outTangent]");
        } else if (const bj::object* o = key.if_object()) {
            const bool hasIn = o->contains("inTangent"), hasOut = o->contains("outTangent");
            if (!o->contains("time") || !o->contains("value"))
                r.Error("a key needs \"time\" and \"value\"");
            else if (hasIn != hasOut)
                r.Error("a key gives both slopes or neither");
            else
                n = ReadFloats(r, key, f, 0, 0, {"time", "value", "inTangent", "outTangent"}) != 0
                        ? (hasIn ? 4 : 2)
                        : 0;
        } else {
            r.Error("expected a key, got " + KindOf(key));
        }
        r.Pop();
        // One bad key abandons the whole curve, and the field keeps its old one.
        if (n == 0) return;
        frames[i] = Keyframe(f[0], f[1], f[2], f[3]);
        sloped[i] = n == 4;
    }
    // A key without slopes of its own lies on straight lines to its neighbours (in time order).
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than keys so that frames and sloped still match up; the stable sort
    // keeps keys of equal time in document order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].time < frames[b].time; });
    auto slope = [&](size_t a, size_t b) {
        const float dt = frames[b].time - frames[a].time;
        // Two keys at the same time would divide by zero; they count as flat.
        return dt != 0.0f ? (frames[b].value - frames[a].value) / dt : 0.0f;
    };
    std::vector<Keyframe> sorted;
    sorted.reserve(frames.size());
    for (size_t k = 0; k < order.size(); ++k) {
        Keyframe key = frames[order[k]];
        // For keys [0, 0], [1, 2], [3, 2] the middle one gets an incoming slope of 2 / 1 = 2 and
        // an outgoing slope of 0 / 2 = 0. The outer sides of the first and last keys stay at 0.
        if (!sloped[order[k]]) {
            key.inTangent = k > 0 ? slope(order[k - 1], order[k]) : 0.0f;
            key.outTangent = k + 1 < order.size() ? slope(order[k], order[k + 1]) : 0.0f;
        }
        sorted.push_back(key);
    }
    out = AnimationCurve(std::move(sorted));
}

// The result starts out invalid and is marked valid as the last step, so each early return after
// an error hands back a reference that callers must not follow.
Reference ParseReference(FieldReader& r, const bj::value& v) {
    Reference ref;
    // A bare string is an asset address; inner stays false.
    if (v.is_string()) {
        ref.target.assign(v.get_string().data(), v.get_string().size());
        ref.valid = true;
        return ref;
    }
    const bj::object* object = v.if_object();
    if (object == nullptr) {
        r.Error("expected an asset address or {\"ref\": path}, got " + KindOf(v));
        return ref;
    }
    const bj::value* inner = object->if_contains("ref");
    const bj::value* asset = object->if_contains("asset");
    const bj::value* component = object->if_contains("component");
    // Equal null tests mean that both members are present or both are absent, and either case is
    // ambiguous.
    if ((inner == nullptr) == (asset == nullptr)) {
        r.Error("expected exactly one of \"ref\" and \"asset\"");
        return ref;
    }
    const bj::value* target = inner != nullptr ? inner : asset;
    if (!target->is_string()) {
        r.Error(std::string(inner != nullptr ? "\"ref\"" : "\"asset\"") + " must be a string");
        return ref;
    }
    // Checked by hand so that a misspelt "component" is reported rather than silently ignored.
    for (const auto& member : *object) {
        std::string_view key(member.key().data(), member.key().size());
        if (key != "ref" && key != "asset" && key != "component") {
            r.Error("unknown member \"" + std::string(key) + "\" in a reference");
            return ref;
        }
    }
    // Accepted beside "asset" as well as "ref"; the type name itself is not looked up here.
    if (component != nullptr) {
        if (!component->is_string()) {
            r.Error("\"component\" must be a type name");
            return ref;
        }
        ref.component.assign(component->get_string().data(), component->get_string().size());
    }
    ref.inner = inner != nullptr;
    ref.target.assign(target->get_string().data(), target->get_string().size());
    ref.valid = true;
    return ref;
}

}  // namespace fields_detail
}  // namespace engine
