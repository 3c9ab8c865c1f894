/*
 * Declares a scrolling list component that shows a data collection through a limited set of views,
 * together with the layout and animation settings it reads. Data changes go through the add,
 * remove and update methods, while scrolling, selection and animation calls address items by their
 * index in the collection or by the item itself. The class keeps index lists, a view map, a view
 * pool and pending-request flags as shared state between its refresh steps. Item animations are
 * queued per view first and given their delays later in the same frame.
 */
#pragma once

#include <any>
#include <array>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/list/ListItem.h"
#include "ui/framework/list/UIListItemViewBase.h"

namespace Kestrum::UI {

// Numbering starts at 1, so a zeroed value matches none of the enumerators and all three layout
// tests of the list return false for it. A new enumerator also has to be named in the describe
// macro below, or reflection will not know it.
enum class LayoutMode : int32_t { Vertical = 1, Horizontal = 2, Grid = 3 };
BOOST_DESCRIBE_ENUM(LayoutMode, Vertical, Horizontal, Grid)
enum class GridAxis : int32_t { Horizontal = 0, Vertical = 1 };
BOOST_DESCRIBE_ENUM(GridAxis, Horizontal, Vertical)

struct ListPadding {
    // Padding is held in whole units while spacing and item size are floats, so a fractional
    // padding loses its fraction on assignment.
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    BOOST_DESCRIBE_CLASS(ListPadding, (), (left, right, top, bottom), (), ())
};

struct LayoutSetting {
    LayoutMode layoutMode = LayoutMode::Vertical;
    int32_t column = 1;
    int32_t row = 1;
    // The default is Vertical, which has the value 1. A zeroed GridAxis would read as Horizontal,
    // so clearing this struct by bytes is not the same as default-constructing it.
    GridAxis startAxis = GridAxis::Vertical;
    ListPadding padding;
    engine::Vector2 spacing{10.0f, 10.0f};
    bool autoItemSize = false;
    // The default equals the size of the template made by CreateDefaultItemTemplate, so a change
    // to one calls for a look at the other.
    engine::Vector2 itemSize{160.0f, 42.0f};
    engine::TextAnchor itemAlignment = engine::TextAnchor::MiddleCenter;
    BOOST_DESCRIBE_CLASS(LayoutSetting, (),
                         (layoutMode, column, row, startAxis, padding, spacing, autoItemSize, itemSize,
                          itemAlignment),
                         (), ())
};

// The enter animation switch and the average delay step of the staggered item animations.
struct ItemAnimParams {
    bool playEnterAnim = true;
    float intervalAvg = 0.02f;
    BOOST_DESCRIBE_CLASS(ItemAnimParams, (), (playEnterAnim, intervalAvg), (), ())
};

// The virtualised list and grid: only items whose slots meet the viewport have (pooled) views.
class UIListView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(UIListView)
public:
    // The payload is a std::any, so a handler has to cast it to the exact stored type. A mismatch
    // throws with the value form of any_cast and gives null with the pointer form.
    engine::Event<const ListItemPtr&, const std::string&, const std::any&> onItemCustomEvent;
    engine::Event<const ListItemPtr&> onItemPointerDown;
    engine::Event<const ListItemPtr&> onItemPointerEnter;
    engine::Event<const ListItemPtr&> onItemPointerExit;
    engine::Event<const ListItemPtr&> onItemRemoveFromView;
    engine::Event<const ListItemPtr&> onItemCommit;
    // The index list arrives by reference. A handler that needs it after returning should take a
    // copy.
    engine::Event<const std::vector<int32_t>&> onFullInViewChanged;
    engine::Event<const ListItemPtr&> onItemPointerClick;
    // Carries one index even though several items can be selected. Handlers that need the whole
    // selection read SelectedIndices.
    engine::Event<int32_t> onSelectChanged;

    // Views queued for one kind of animation, and those scheduled with the wait before each plays.
    struct ItemAnimInfo {
        // The tag is stored with each view, so one batch can mix views that play different
        // animations.
        struct QueueItem {
            std::string tag;
            engine::Ptr<UIListItemViewBase> view;
        };
        std::vector<QueueItem> queue;
        std::vector<QueueItem> waittingQueue;
        // The waits are kept apart from the views they belong to, so this vector and waittingQueue
        // must be changed together to keep their entries matched.
        std::vector<float> intervals;
        float lastEnterDelay = 0.0f;
        float lastUpdateTime = 0.0f;
    };

    engine::Ptr<UIListItemViewBase> m_ItemTemplate;
    ItemAnimParams m_ItemAnimParam;
    LayoutSetting m_LayoutSetting;
    engine::Vector2 m_ItemsOverflow;
    // Writing this field directly skips SetScrollEnabled, so code that toggles scrolling at run
    // time should go through the setter.
    bool m_ScrollEnabled = true;
    engine::Ptr<engine::ScrollRect> m_ScrollRect;
    engine::Ptr<engine::RectTransform> m_ScrollViewport;
    engine::Ptr<engine::RectTransform> m_ScrollContent;
    engine::Ptr<engine::RectTransform> m_ItemPanel;
    bool allowSelectOnPointerClick = true;

    // -- set-up and update cycle --
    // One-time set-up; a configuration the arithmetic cannot work with is refused with an error.
    bool Init();
    void UpdateNow();
    void SetUpdateState();
    static void SetHolders(engine::RectTransform* viewport, engine::RectTransform* content,
                           engine::RectTransform* itemPanel);
    // Hands back its results through the three pointer references, so the caller's variables are
    // outputs here, whereas SetHolders takes the same three as plain inputs. Both are static and
    // work without a list instance.
    static void CreateHolders(engine::Transform* parent, engine::RectTransform*& viewport,
                              engine::RectTransform*& content, engine::RectTransform*& itemPanel);
    static engine::Vector2 GetElementSize(const engine::RectTransform* rect);
    // A plain item template: a 160 by 42 background with a centred caption.
    static UIListItemViewStandard* CreateDefaultItemTemplate(engine::Transform* parent);

    bool IsGridLayout() const { return m_LayoutSetting.layoutMode == LayoutMode::Grid; }
    bool IsHorizontalLayout() const { return m_LayoutSetting.layoutMode == LayoutMode::Horizontal; }
    bool IsVertialLayout() const { return m_LayoutSetting.layoutMode == LayoutMode::Vertical; }

    // This and the next two getters return stored members and compute nothing, so they are only as
    // recent as the last write to those members.
    engine::Vector2 ContentSize() const { return mContentSize; }
    engine::Vector2 ViewportSize() const { return mViewportSize; }
    engine::Vector2 ItemPreferredSizeAll() const { return itemPreferredSizeAll; }
    // The view index and item getters return references to the list's own vectors. Copy them
    // before calling anything that may change the list, since a vector that is modified can
    // invalidate iterators held on it.
    const std::vector<int32_t>& InViewItemIndices() const { return _inViewItemIndices; }
    const std::vector<ListItemPtr>& InViewItems() const { return _inViewItems; }
    const std::vector<int32_t>& FullInViewItemIndices() const { return _fullInViewItemIndices; }
    // Gives mutable access to the collection itself, not a copy. Positions in it are the item
    // indices that ItemCount and ItemIndexOf work with.
    ListCollection& DataCollection() { return _dataCollection; }
    int32_t ItemCount() const { return static_cast<int32_t>(_dataCollection.size()); }
    bool inited() const { return inited_; }
    size_t PoolSize() const { return itemViewPool.size(); }
    // Reads a separate counter instead of a container size, so it is independent of how many views
    // PoolSize finds in the pool.
    size_t ViewsCreated() const { return viewsCreated_; }

    // -- views --
    UIListItemViewBase* ItemToView(const ListItem& item) const;
    UIListItemViewBase* ItemToView(int32_t index) const;
    void RemeasureItemSize(int32_t index);
    void SetItemSize(int32_t index, engine::Vector2 size);

    // -- scrolling --
    void ScrollTo(engine::Vector2 normalizedPos);
    void ScrollTo(int32_t itemIndex);
    engine::Vector2 GetScrollNormalizedPosition(int32_t itemIndex) const;
    engine::Vector2 GetScrollRectPos() const;
    engine::Vector2 NormalizedPosition() const { return normalizedPosition; }
    std::array<int32_t, 2> ItemLayoutIndexOf(int32_t itemIndex) const;
    std::array<int32_t, 2> ItemLayoutIndexOf(const ListItem& item) const;
    bool ScrollEnabled() const { return m_ScrollEnabled; }
    void SetScrollEnabled(bool on);
    // The scroll view's value change.
    void OnScrollValueChanged(engine::Vector2 position);

    // -- data --
    ListItemPtr AddItem(const std::string& caption, std::any customObject, bool interactable = true);
    // A std::string as third argument selects this overload, because it cannot convert to the bool
    // that the std::any form has in that place. A bare string literal can convert to bool, so wrap
    // content and tag in std::string when this form is meant.
    ListItemPtr AddItem(const std::string& caption, const std::string& content, const std::string& tag,
                        bool interactable = true);
    ListItemPtr AddItem(int32_t intTag, std::any customObject, bool interactable = true);
    ListItemPtr AddItemAt(int32_t index, const std::string& caption, std::any customObject,
                          bool interactable = true);
    ListItemPtr AddItemAt(int32_t index, int32_t intTag, std::any customObject, bool interactable = true);
    void AddItemsByCustomObject(const std::vector<std::any>& objects);
    void SetItemsByCustomObject(const std::vector<std::any>& objects);
    void RemoveItem(const ListItem& item);
    void RemoveItem(int32_t index);
    void RemoveAllItems();
    void UpdateItem(int32_t index, int32_t intTag, std::any customObject, bool interactable);
    ListItemPtr GetItem(int32_t index) const;
    int32_t ItemIndexOf(const ListItem& item) const { return _dataCollection.IndexOf(item); }

    // -- item animations --
    bool PlayItemEnterAnimAtCreate() const { return m_ItemAnimParam.playEnterAnim; }
    // Only stores the setting. It starts no animation and leaves entries already queued as they
    // are.
    void SetPlayItemEnterAnimAtCreate(bool on) { m_ItemAnimParam.playEnterAnim = on; }
    const ItemAnimParams& ItemAnimParam() const { return m_ItemAnimParam; }
    // All realised views, first to last, or last to first when `order` < 0.
    void PlayItemsEnterAnim(int32_t order, const std::string& animTag);
    void PlayItemsExitAnim(int32_t order, const std::string& animTag);
    // Queuing alone plays nothing: the view waits in the queue until ScheduleItemAnims gives it a
    // delay.
    void QueueEnterAnim(UIListItemViewBase* view, const std::string& tag);
    void QueueExitAnim(UIListItemViewBase* view, const std::string& tag);
    // Once a frame after the refresh: schedules the newly queued views with growing delays.
    void ScheduleItemAnims();
    const ItemAnimInfo& EnterItemAnimInfo() const { return enterItemAnimInfo; }
    const ItemAnimInfo& ExitItemAnimInfo() const { return exitItemAnimInfo; }
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);

    // -- selection --
    int32_t SelectedIndex() const { return _selectedIndices.empty() ? -1 : _selectedIndices.front(); }
    // With several entries SelectedIndex reports just the first: a selection of {4, 7} gives 4
    // there, and an empty one gives -1. Code that allows multiple selection should read this list
    // instead.
    const std::vector<int32_t>& SelectedIndices() const { return _selectedIndices; }
    // Null when nothing is selected.
    ListItemPtr SelectedItem() const;
    std::vector<ListItemPtr> SelectedItems() const;
    bool AllowMultipleSelection() const { return _allowMultipleSelection; }
    void SetAllowMultipleSelection(bool on);
    void SelectItem(int32_t itemIndex);
    // Whatever IndexOf yields for an item outside the collection is passed on unchanged, so the
    // index overload is the one that sees it. DeselectItem forwards in the same way.
    void SelectItem(const ListItem& item) { SelectItem(ItemIndexOf(item)); }
    void DeselectItem(int32_t itemIndex);
    void DeselectItem(const ListItem& item) { DeselectItem(ItemIndexOf(item)); }
    bool ItemInSelection(const ListItem& item) const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    float Alpha() const { return _alpha; }
    void SetAlpha(float a);

protected:
    void OnEnable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;
    void OnDestroy() override;

private:
    engine::Vector2 ItemSizeAt(int32_t index) const;
    engine::Vector2 ContentOffset() const;
    void UpdateContentSize();
    // The realisation window for `count` items at `offset`; fixed sizes only when `estimate`.
    std::vector<int32_t> ComputeWindow(engine::Vector2 offset, int32_t count, bool estimate);
    void UpdateHolderSizes();
    void UpdateItems();
    void UpdateSelection();
    void UpdateFullInView();
    void SetScrollRectEnabled();
    void ApplyLayoutGroup();
    UIListItemViewBase* RetrieveItemView(int32_t index);
    void CommitItemView(UIListItemViewBase* view, int32_t index);
    // Names its target by item where CommitItemView uses an index. An index can come to mean
    // another item once the collection changes, while the item pointer keeps its meaning.
    void UncommitItemView(const ListItemPtr& item);
    void ReleaseItemView(const ListItemPtr& item);
    void SetItemViewSize(UIListItemViewBase* view, int32_t index);
    UIListItemViewBase* CreateView();
    void ChooseTypicalView();
    ListItemPtr MakeItem();
    // A new item filled by `fill`, inserted at the index when one is given, else appended.
    ListItemPtr AddMadeItem(std::optional<int32_t> insertAt, const std::function<void(ListItem&)>& fill);
    void OnCollectionChanged(ListChangedKind kind, const ListChangedValue* value);
    // Takes the new selection by value, so a caller can derive it from _selectedIndices and pass
    // it without the argument changing when the member is written.
    void SetSelection(std::vector<int32_t> indices);
    engine::CanvasGroup* canvasGroup();
    void OnItemClick(engine::PointerEventData& e, const ListItemPtr& item);
    void OnItemDown(engine::PointerEventData& e, const ListItemPtr& item);
    void OnItemEnter(engine::PointerEventData& e, const ListItemPtr& item);
    void OnItemExit(engine::PointerEventData& e, const ListItemPtr& item);

    void PlayItemsAnim(bool enter, int32_t order, const std::string& animTag);
    engine::Routine DoItemEnterTween();
    engine::Routine DoItemExitTween();
    // Shared by the enter and exit tweens. A coroutine frame keeps a reference parameter as a
    // reference, so info must outlive the routine; the two ItemAnimInfo members do so as long as
    // the list exists, a local would not.
    engine::Routine DoItemTween(ItemAnimInfo& info, bool enter);

    // Enter and exit each have their own queues and timing, so delays built up for one do not push
    // back the other.
    ItemAnimInfo enterItemAnimInfo;
    ItemAnimInfo exitItemAnimInfo;
    engine::Coroutine enterTweenRoutine;
    engine::Coroutine exitTweenRoutine;
    engine::Vector2 mContentSize;
    engine::Vector2 mViewportSize;
    engine::Vector2 itemPreferredSizeAll;
    std::vector<engine::Vector2> measuredSizeList;
    engine::Ptr<engine::LayoutGroup> layoutGroup;
    engine::Ptr<UIListItemViewBase> typicalItemView;
    // An ordered map, so iteration runs in ascending key order: keys added as 9, 2, 5 are visited
    // as 2, 5, 9.
    std::map<int32_t, engine::Ptr<UIListItemViewBase>> inViewItemObjectDict;
    std::vector<int32_t> _inViewItemIndices;
    std::vector<int32_t> _fullInViewItemIndices;
    std::vector<ListItemPtr> _inViewItems;
    int32_t _inViewRow = 0, _inViewCol = 0;
    bool inited_ = false;
    // These are plain flags, so several requests of one kind made before it is served collapse
    // into one.
    bool requestApplyLayoutGroup = false, requestUpdateItems = false, requestPosScrollRect = false,
         requestResizeItems = false;
    float activeTime = 0.0f;
    // Starts at x 0 and y 1, which is the top left when y is measured upward from the bottom. The
    // previous position starts equal, so a first comparison of the two finds no movement.
    engine::Vector2 normalizedPosition{0.0f, 1.0f};
    engine::Vector2 prevNormalizedPosition{0.0f, 1.0f};
    // Method names kept as text are not tied to any function by the compiler, so renaming such a
    // method needs a matching edit here.
    std::string itemSelectMethodName = "OnItemSelect";
    std::string itemDeselectMethodName = "OnItemDeselect";
    std::string itemCommitDataMethodName = "OnCommitData";
    ListCollection _dataCollection;
    std::vector<engine::Ptr<UIListItemViewBase>> itemViewPool;
    // Holds positions, not items, so the entries go stale when the collection shifts. With 3
    // selected, inserting an item at 0 moves the selected item to 4.
    std::vector<int32_t> _selectedIndices;
    bool _allowMultipleSelection = false;
    bool _interactable = true;
    float _alpha = 1.0f;
    engine::Ptr<engine::CanvasGroup> _canvasGroup;
    size_t viewsCreated_ = 0;

    // Only the fields named here are visible to reflection. The protected and private lists are
    // empty, which keeps run-time state such as the view map, pool and selection out of it.
    BOOST_DESCRIBE_CLASS(UIListView, (engine::MonoBehaviour),
                         (m_ItemTemplate, m_LayoutSetting, m_ItemAnimParam, m_ItemsOverflow, m_ScrollEnabled,
                          m_ScrollRect, m_ScrollViewport, m_ScrollContent, m_ItemPanel,
                          allowSelectOnPointerClick),
                         (), ())
};

}  // namespace Kestrum::UI
