#pragma once

#include <functional>

#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

// Reads the sizes the layout elements of an object report.
class LayoutUtility {
public:
    // axis 0: horizontal, 1: vertical.
    static float GetMinSize(const RectTransform* rect, int32_t axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(const RectTransform* rect, int32_t axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // The winning value of one property among the enabled elements (see ILayoutElement), or defaultValue.
    static float GetLayoutProperty(const RectTransform* rect,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // Whether an enabled component on the object asks to be left out of layouts.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
