#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

enum class GridStartCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
BOOST_DESCRIBE_ENUM(GridStartCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridStartAxis : int32_t { Horizontal = 0, Vertical = 1 };
BOOST_DESCRIBE_ENUM(GridStartAxis, Horizontal, Vertical)
enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

struct GridPadding {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    BOOST_DESCRIBE_CLASS(GridPadding, (), (left, right, top, bottom), (), ())
};

// Rows and columns of a grid.
struct Grid {
    int32_t row = 0;
    int32_t col = 0;
    std::string ToString() const { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }
    bool operator==(const Grid&) const = default;
};

// The shared body of the two virtualised grids: only the cells of the visible window plus one row and
// one column around it exist as active objects; cells leaving the window are parked and reused, the one
// that last showed the same index first.
class GridViewCore : public engine::MonoBehaviour {
public:
    GridPadding padding;
    engine::Vector2 cellSize{100.0f, 100.0f};
    engine::Vector2 spacing{10.0f, 10.0f};
    GridStartCorner startCorner = GridStartCorner::UpperLeft;
    GridStartAxis startAxis = GridStartAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;

    engine::Ptr<engine::ScrollRect> scrollRect;
    int32_t capacity = 0;
    Grid contentGridSize;
    Grid viewGridSize;
    engine::Vector2 contentSize;
    std::map<int32_t, engine::Ptr<engine::GameObject>> items;
    std::vector<engine::Ptr<engine::GameObject>> itemCache;
    std::set<int32_t> visibleIndexList;
    std::set<int32_t> becomeInvisibleIndexList;
    std::set<int32_t> becomeVisibleIndexList;
    std::set<int32_t> currentVisibleIndexList;
    std::string cellName;
    bool isInited = false;

    // A fixed row or column count of 0 is refused with an error: nothing is shown.
    void Init(int32_t capacity);
    void Reload(int32_t capacity);
    void ReloadAndReset(int32_t capacity);
    void ClearAll();
    void Dispose();
    engine::GameObject* GetItem(int32_t index) const;
    engine::Vector2 GetZeroPos() const;
    engine::Vector2 GetViewportSize() const;
    engine::Vector2 GetGridPos(int32_t, int32_t) const { return engine::Vector2(0, 0); }
    engine::Vector2 GetItemPosition(int32_t index) const;
    // Every value change of the scroll rect.
    void OnScroll();

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual engine::GameObject* CreateCell() = 0;
    virtual void UpdateCell(engine::GameObject* cell, int32_t index) = 0;

private:
    bool InitGrid(int32_t capacity);
    Grid CalculateGridSize(engine::Vector2 view) const;
    Grid CalculateViewportSize(engine::Vector2 view, Grid content) const;
    void CalculateContentSize();
    void SetupContent(bool setPosition);
    void SetAnchorByStartCorner(engine::RectTransform* rect) const;
    void ComputeWindow(int32_t startRow, int32_t startCol);
    engine::GameObject* GetFromCache(int32_t index);
    void UpdateItemName(engine::GameObject* cell, int32_t index) const;
    engine::RectTransform* Content() const;
    void OnScrollValue(engine::Vector2) { OnScroll(); }

    BOOST_DESCRIBE_CLASS(GridViewCore, (engine::MonoBehaviour),
                         (padding, cellSize, spacing, startCorner, startAxis, constraint, constraintCount),
                         (), ())
};

// The grid whose owner makes cells and fills them by index.
class GridView : public GridViewCore {
    ENGINE_COMPONENT_DECLARED(GridView)
public:
    using OnCreateItem = std::function<engine::GameObject*()>;
    using OnUpdateItem = std::function<void(engine::GameObject*, int32_t)>;
    OnCreateItem onCreateItem;
    OnUpdateItem onUpdateItem;

protected:
    engine::GameObject* CreateCell() override { return onCreateItem ? onCreateItem() : nullptr; }
    void UpdateCell(engine::GameObject* cell, int32_t index) override {
        if (onUpdateItem) onUpdateItem(cell, index);
    }

    BOOST_DESCRIBE_CLASS(GridView, (GridViewCore), (), (), ())
};

// The grid whose cells carry a value made with them (on their DataCarrier) into every update.
class GridViewPlus : public GridViewCore {
    ENGINE_COMPONENT_DECLARED(GridViewPlus)
public:
    using OnCreateItem = std::function<engine::GameObject*(std::any& data)>;
    using OnUpdateItem = std::function<void(engine::GameObject*, int32_t, const std::any& data)>;
    OnCreateItem onCreateItem;
    OnUpdateItem onUpdateItem;

protected:
    engine::GameObject* CreateCell() override;
    void UpdateCell(engine::GameObject* cell, int32_t index) override;

    BOOST_DESCRIBE_CLASS(GridViewPlus, (GridViewCore), (), (), ())
};
