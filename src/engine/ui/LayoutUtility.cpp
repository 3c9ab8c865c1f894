#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Counts(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return b == nullptr || b->isActiveAndEnabled();
}
}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    if (rect == nullptr || rect->gameObject() == nullptr) return 0.0f;
    float best = defaultValue;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (auto& c : rect->gameObject()->components()) {
        if (c->IsDestroyed() || !Counts(c.get())) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (e == nullptr) continue;
        const int32_t priority = e->layoutPriority();
        if (priority < bestPriority) continue;
        const float value = property(*e);
        if (value < 0.0f) continue;
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int32_t axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int32_t axis) {
    if (axis == 0)
        return Mathf::Max(GetLayoutProperty(
                              rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                          GetLayoutProperty(
                              rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    return Mathf::Max(GetLayoutProperty(
                          rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                      GetLayoutProperty(
                          rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int32_t axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (rect == nullptr || rect->gameObject() == nullptr) return false;
    for (auto& c : rect->gameObject()->components()) {
        if (c->IsDestroyed() || !Counts(c.get())) continue;
        if (auto* ig = dynamic_cast<const ILayoutIgnorer*>(c.get()); ig != nullptr && ig->ignoreLayout())
            return true;
    }
    return false;
}

}  // namespace engine
