#pragma once

#include <cstdint>

namespace engine {

// Nine alignment points, upper left 0 to lower right 8 (row-major from the top).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Inner margins in whole units.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int32_t l, int32_t r, int32_t t, int32_t b) : left(l), right(r), top(t), bottom(b) {}
    constexpr int32_t horizontal() const { return left + right; }
    constexpr int32_t vertical() const { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Something that reports sizes to the layout: a value below 0 means "no opinion". Among the elements
// on one object the highest priority with an opinion wins; equal priorities take the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, horizontal before vertical (the vertical sizes may depend on the width).
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int32_t layoutPriority() const = 0;
};

// Something that sets rects: called parents first, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls the rects of its children.
class ILayoutGroup : public ILayoutController {};
// Controls its own rect.
class ILayoutSelfController : public ILayoutController {};

// An element the parent's layout group leaves alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
