/*
 * Implements a scrolling list that keeps view objects just for the items near the viewport and
 * recycles them through a pool. Changes to the data collection, scrolling and resizing mostly set
 * request flags; Update passes them to UpdateNow, which has ComputeWindow pick the visible indices
 * and UpdateItems swap views in and out. Init must succeed first, because it builds the holders,
 * fills the pool and attaches the listeners. Items are matched to views by unique id, while the
 * selection and measured sizes are kept by index and shifted when the collection changes. Item
 * animations are queued and then played by coroutines at eased intervals.
 */
#include "ui/framework/list/UIListView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Kestrum::UI {

using engine::Vector2;

namespace {
// Each run numbers its list entries from the start.
const engine::RunScope::Entry itemIdEntry =
    engine::RunScope::Value("ListItem::lastUniqueId", ListItem::lastUniqueId);
engine::RectTransform* MakeUiObject(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}
// Pins a rect to its parent's top left corner. With both anchors on one point the size delta is
// the actual size, and moving down means a negative y, which is why UpdateItems negates vertical
// offsets.
void TopLeft(engine::RectTransform* r) {
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
}
float Clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }
}  // namespace

// -- holders --

Vector2 UIListView::GetElementSize(const engine::RectTransform* rect) {
    // Width is taken between corners 0 and 2, height between corners 0 and 1; the absolute values
    // keep the size positive whichever way the corners run.
    auto c = rect->GetLocalCorners();
    return {std::fabs(c[2].x - c[0].x), std::fabs(c[1].y - c[0].y)};
}

// Brings the three holders to a known starting layout: the viewport stretches over its parent, and
// the content and item panel start at the viewport's size. Init runs this for holders assigned
// from outside as well as for created ones.
void UIListView::SetHolders(engine::RectTransform* viewport, engine::RectTransform* content,
                            engine::RectTransform* itemPanel) {
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    viewport->SetSizeDelta({0, 0});
    viewport->SetPivot({0, 1});
    // Measured only after the anchors and size delta above are set, since those decide how large
    // the viewport is.
    Vector2 size = GetElementSize(viewport);
    TopLeft(content);
    content->SetSizeDelta(size);
    itemPanel->SetLocalScale(engine::Vector3(1, 1, 1));
    TopLeft(itemPanel);
    itemPanel->SetSizeDelta(size);
    itemPanel->SetAnchoredPosition({0, 0});
}

// Nests the holders as viewport, content, item panel. The content takes the full scroll extent,
// while the panel carries just the realised views and is moved within the content to where the
// window starts.
void UIListView::CreateHolders(engine::Transform* parent, engine::RectTransform*& viewport,
                               engine::RectTransform*& content, engine::RectTransform*& itemPanel) {
    viewport = MakeUiObject("Viewport", parent);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    content = MakeUiObject("Content", viewport);
    itemPanel = MakeUiObject("ItemPanel", content);
    SetHolders(viewport, content, itemPanel);
}

UIListItemViewStandard* UIListView::CreateDefaultItemTemplate(engine::Transform* parent) {
    engine::RectTransform* root = MakeUiObject("ItemTemplate", parent);
    auto* image = root->gameObject()->AddComponent<engine::Image>();
    auto* view = root->gameObject()->AddComponent<UIListItemViewStandard>();
    root->SetSizeDelta({160, 42});
    engine::RectTransform* captionRect = MakeUiObject("Caption", root);
    auto* caption = captionRect->gameObject()->AddComponent<engine::Text>();
    caption->SetFontSize(20);
    caption->SetColor(engine::Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f));
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    captionRect->SetAnchorMin({0, 0});
    captionRect->SetAnchorMax({1, 1});
    // Insets the stretched caption by 6 at the sides and 2 at top and bottom, so a 160 by 42 item
    // leaves it 148 by 38.
    captionRect->SetOffsetMin({6, 2});
    captionRect->SetOffsetMax({-6, -2});
    caption->SetText("Caption");
    view->m_BgImage = image;
    view->m_CaptionText = caption;
    return view;
}

// -- set-up --

bool UIListView::Init() {
    if (inited_) return true;
    const LayoutSetting& s = m_LayoutSetting;
    // Settings under which the window arithmetic never ends or divides by zero are refused outright.
    if (IsGridLayout() && (s.column <= 0 || s.row <= 0)) {
        engine::Debug::LogError("[UIListView] " + gameObject()->name() +
                                ": a grid needs at least one column and row");
        return false;
    }
    // A grid whose start axis is vertical fills a column before starting the next one, so it grows
    // along x like a horizontal list. The step along the growing axis is the divisor in
    // ComputeWindow and must be above 0.
    const bool alongX = IsHorizontalLayout() || (IsGridLayout() && s.startAxis == GridAxis::Vertical);
    if ((alongX ? s.itemSize.x + s.spacing.x : s.itemSize.y + s.spacing.y) <= 0.0f) {
        engine::Debug::LogError("[UIListView] " + gameObject()->name() +
                                ": item size plus spacing must be above 0 along the list");
        return false;
    }
    if (!m_ItemTemplate) {
        engine::Debug::LogError("[UIListView] " + gameObject()->name() + " has no item template");
        return false;
    }
    if (!m_ScrollViewport) {
        engine::RectTransform *viewport = nullptr, *content = nullptr, *panel = nullptr;
        CreateHolders(transform(), viewport, content, panel);
        m_ScrollViewport = viewport;
        m_ScrollContent = content;
        m_ItemPanel = panel;
    } else if (!m_ScrollContent || !m_ItemPanel) {
        engine::Debug::LogError("[UIListView] " + gameObject()->name() +
                                ": a viewport needs its content and item panel too");
        return false;
    }
    SetHolders(m_ScrollViewport.get(), m_ScrollContent.get(), m_ItemPanel.get());
    m_ScrollViewport->SetAsFirstSibling();
    ChooseTypicalView();
    // The scroll rect is optional. The listener is added after the position, viewport and content
    // are assigned, so these assignments do not come back through OnScrollValueChanged.
    if (m_ScrollRect) {
        m_ScrollRect->SetNormalizedPosition(normalizedPosition);
        m_ScrollRect->SetViewport(m_ScrollViewport.get());
        m_ScrollRect->SetContent(m_ScrollContent.get());
        m_ScrollRect->SetEnabled(m_ScrollEnabled);
        m_ScrollRect->onValueChanged().AddListener<&UIListView::OnScrollValueChanged>(this);
    }
    // Content starts out equal to the viewport, which makes the scroll range zero and
    // ContentOffset return zero until UpdateContentSize has run.
    mViewportSize = GetElementSize(m_ScrollViewport.get());
    mContentSize = mViewportSize;
    itemPreferredSizeAll = mViewportSize;

    // Asks how many items of the configured size would fill the viewport at the start position and
    // creates that many views ahead of time. The 10000 is only a ceiling on the pretended item
    // count; the window normally ends at the viewport's edge long before it.
    const size_t prefill = ComputeWindow({0, 0}, 10000, true).size();
    for (size_t i = 0; i < prefill; ++i) {
        UIListItemViewBase* view = CreateView();
        // New views go through the same release step as used ones, so RetrieveItemView can treat
        // every pool entry alike.
        view->OnRelease();
        itemViewPool.emplace_back(view);
    }
    _dataCollection.OnListChanged.AddListener<&UIListView::OnCollectionChanged>(this);
    requestUpdateItems = true;
    inited_ = true;
    requestApplyLayoutGroup = true;
    return true;
}

// Picks the view used to measure items under autoItemSize. A template that sits somewhere below
// this list is used directly; otherwise a copy is made under the content. Either way it is
// deactivated and ignored by layout, so it neither shows nor takes up a slot.
void UIListView::ChooseTypicalView() {
    UIListItemViewBase* templ = m_ItemTemplate.get();
    bool inside = false;
    for (engine::Transform* t = templ->transform(); t != nullptr; t = t->parent())
        if (t == transform()) inside = true;
    if (inside) {
        typicalItemView = templ;
    } else {
        engine::GameObject* copy = engine::Instantiate(templ->gameObject(), m_ScrollContent.get(), false);
        copy->SetName(templ->gameObject()->name() + "Typical");
        typicalItemView = copy->GetComponent<UIListItemViewBase>();
    }
    typicalItemView->SetIgnoreLayout(true);
    typicalItemView->gameObject()->SetActive(false);
}

UIListItemViewBase* UIListView::CreateView() {
    engine::GameObject* copy = engine::Instantiate(m_ItemTemplate->gameObject(), m_ItemPanel.get(), false);
    // The template itself may be inactive, for instance after ChooseTypicalView switched it off,
    // and a copy would then start inactive too.
    copy->SetActive(true);
    ++viewsCreated_;
    return copy->GetComponent<UIListItemViewBase>();
}

// -- arithmetic --

Vector2 UIListView::ItemSizeAt(int32_t index) const {
    if (m_LayoutSetting.autoItemSize && !IsGridLayout() && index >= 0 &&
        static_cast<size_t>(index) < measuredSizeList.size())
        return measuredSizeList[static_cast<size_t>(index)];
    return m_LayoutSetting.itemSize;
}

// Turns the normalized scroll position into a distance from the content's top left corner. The y
// axis is flipped because 1 means the top: with content 1000 high, a viewport of 400 and y at
// 0.75, the offset is 0.25 * 600 = 150. Content smaller than the viewport gives a negative range,
// which the outer max turns into 0.
Vector2 UIListView::ContentOffset() const {
    const Vector2 c = mContentSize, v = mViewportSize;
    float x = std::max(0.0f, std::min(c.x - v.x, normalizedPosition.x * (c.x - v.x)));
    float y = std::max(0.0f, std::min(c.y - v.y, (1.0f - normalizedPosition.y) * (c.y - v.y)));
    return {x, y};
}

// Computes the full scroll extent from the item count. It must run after each change to the count,
// the measured sizes or the viewport, because ContentOffset and the scroll target calculation both
// depend on the result.
void UIListView::UpdateContentSize() {
    const LayoutSetting& s = m_LayoutSetting;
    const auto n = static_cast<float>(ItemCount());
    const Vector2 I = s.itemSize, S = s.spacing;
    const auto L = static_cast<float>(s.padding.left), R = static_cast<float>(s.padding.right);
    const auto T = static_cast<float>(s.padding.top), B = static_cast<float>(s.padding.bottom);
    // An empty list has no gaps: the spacing term starts with the second item.
    const float gaps = std::max(0.0f, n - 1.0f);
    if (IsGridLayout()) {
        if (s.startAxis == GridAxis::Vertical) {
            float h = std::max(mViewportSize.y, (I.y + S.y) * static_cast<float>(s.row) - S.y + T + B);
            // A partly filled last column still takes full width: 7 items in 3 rows make 3
            // columns, and with items 100 wide and spacing 10 that is 110 * 3 - 10 = 320 before
            // padding.
            float cols = std::ceil(n / static_cast<float>(s.row));
            mContentSize = {(I.x + S.x) * cols - S.x + L + R, h};
        } else {
            float w = std::max(mViewportSize.x, (I.x + S.x) * static_cast<float>(s.column) - S.x + L + R);
            float rows = std::ceil(n / static_cast<float>(s.column));
            mContentSize = {w, (I.y + S.y) * rows - S.y + T + B};
        }
    } else {
        const bool horizontal = IsHorizontalLayout();
        float sum = 0;
        if (s.autoItemSize)
            for (int32_t i = 0; i < ItemCount(); ++i) sum += horizontal ? ItemSizeAt(i).x : ItemSizeAt(i).y;
        else
            sum = (horizontal ? I.x : I.y) * n;
        // Three items 100 wide with spacing 10 and padding 5 on both sides give 10 + 20 + 300 =
        // 330. The cross axis is just the configured item size.
        mContentSize =
            horizontal ? Vector2{L + R + S.x * gaps + sum, I.y} : Vector2{I.x, T + B + S.y * gaps + sum};
    }
}

// Returns the ascending, contiguous indices of the items to realise at the given offset. It also
// writes itemPreferredSizeAll and, for grids, _inViewRow and _inViewCol, which UpdateHolderSizes
// and UpdateFullInView read afterwards. With estimate set, every item counts as having the
// configured size, so Init can call it before there is any data.
std::vector<int32_t> UIListView::ComputeWindow(Vector2 offset, int32_t count, bool estimate) {
    const LayoutSetting& s = m_LayoutSetting;
    const Vector2 I = s.itemSize, S = s.spacing, V = mViewportSize;
    const auto L = static_cast<float>(s.padding.left), R = static_cast<float>(s.padding.right);
    const auto T = static_cast<float>(s.padding.top), B = static_cast<float>(s.padding.bottom);
    std::vector<int32_t> window;
    auto sizeAt = [&](int32_t i) { return estimate ? I : ItemSizeAt(i); };
    if (IsGridLayout()) {
        int32_t firstLine = 0;
        if (s.startAxis == GridAxis::Vertical) {
            _inViewRow = s.row;
            // The extra column covers the case where the first and last columns are both cut by
            // the viewport. With a width of 320, items of 100 and spacing 10, ceil(330 / 110) + 1
            // = 4; at offset 50 the viewport spans 50 to 370 and does touch four columns.
            _inViewCol = static_cast<int32_t>(std::ceil((V.x + S.x) / (S.x + I.x))) + 1;
            firstLine = static_cast<int32_t>(std::floor(offset.x / (I.x + S.x)));
            // From here on firstLine is an item index, not a line number: at offset 250 with a
            // step of 110 and 3 rows it becomes 2 * 3 = 6, the first item of the third column.
            firstLine *= s.row;
        } else {
            _inViewCol = s.column;
            _inViewRow = static_cast<int32_t>(std::ceil((V.y + S.y) / (S.y + I.y))) + 1;
            firstLine = static_cast<int32_t>(std::floor(offset.y / (I.y + S.y)));
            firstLine *= s.column;
        }
        const int32_t start = std::max(0, firstLine);
        const int32_t most = _inViewRow * _inViewCol;
        for (int32_t i = start; i < count && i < start + most; ++i) window.push_back(i);
        itemPreferredSizeAll = {(I.x + S.x) * static_cast<float>(_inViewCol) + L + R - S.x,
                                (I.y + S.y) * static_cast<float>(_inViewRow) + T + B - S.y};
        return window;
    }
    const bool horizontal = IsHorizontalLayout();
    float edge = horizontal ? L : T;
    float sum = 0;
    const float pos = horizontal ? offset.x : offset.y;
    // The vertical list can realise items beyond the lower edge by m_ItemsOverflow.y.
    const float limit = horizontal ? offset.x + V.x : offset.y + V.y + m_ItemsOverflow.y;
    int32_t first = 0;
    if (estimate || !s.autoItemSize) {
        // Fixed slots: skip straight to the last item that ends at or before the offset, so the scan costs
        // what the window holds, not what lies before it.
        const float step = horizontal ? I.x + S.x : I.y + S.y;
        const float extent = horizontal ? I.x : I.y;
        // With items of 42, spacing 8, no padding and offset 500, this gives floor(458 / 50) = 9.
        // Item 9 spans 450 to 492 and is passed over by the loop, and item 10 at 500 opens the
        // window.
        first = std::max(0, static_cast<int32_t>(std::floor((pos - edge - extent) / step)));
        // An offset beyond the last item must not start the scan past the count.
        first = std::min(first, count);
        edge += step * static_cast<float>(first);
    }
    for (int32_t i = first; i < count; ++i) {
        const Vector2 size = sizeAt(i);
        const float extent = horizontal ? size.x : size.y;
        // An item belongs to the window if it ends after the offset and starts at or before the
        // limit. For items of 42 with spacing 8 in a viewport of 100, the starts 0, 50 and 100
        // qualify and 150 ends the scan. Measured sizes differ from item to item, so under
        // autoItemSize the scan has to add them up from index 0.
        if (pos < edge + extent) {
            if (edge <= limit) {
                window.push_back(i);
                sum += extent;
            } else {
                break;
            }
        }
        edge += extent + (horizontal ? S.x : S.y);
    }
    const float m = static_cast<float>(window.size());
    const float gaps = std::max(0.0f, m - 1.0f);
    if (horizontal)
        itemPreferredSizeAll = {L + R + S.x * gaps + sum, I.y};
    else
        itemPreferredSizeAll = {I.x, T + B + S.y * gaps + sum};
    return window;
}

// Applies the computed sizes to the rects. The panel is kept at least as large as the viewport
// along the scrolling axis, even when the window holds only a few items.
void UIListView::UpdateHolderSizes() {
    if (!inited_) return;
    m_ScrollContent->SetSizeDelta(mContentSize);
    const Vector2 V = mViewportSize, P = itemPreferredSizeAll;
    if (IsGridLayout())
        m_ItemPanel->SetSizeDelta({std::max(V.x, P.x), std::max(V.y, P.y)});
    else if (IsHorizontalLayout())
        m_ItemPanel->SetSizeDelta({std::max(V.x, P.x), V.y});
    else
        m_ItemPanel->SetSizeDelta({V.x, std::max(V.y, P.y)});
}

// -- refresh --

void UIListView::UpdateItems() {
    std::vector<int32_t> window = ComputeWindow(ContentOffset(), ItemCount(), false);
    // Stored before any view changes, because UpdateSelection further down maps views to indices
    // through this member.
    _inViewItemIndices = window;
    UpdateHolderSizes();

    // Unique ids are unique within a list, so the item at a window index is the one with that id there.
    bool same = window.size() == _inViewItems.size();
    for (size_t k = 0; same && k < window.size(); ++k)
        same = _dataCollection[static_cast<size_t>(window[k])]->Equals(*_inViewItems[k]);
    if (!same) {
        std::set<int32_t> windowIds;
        for (int32_t index : window)
            windowIds.insert(_dataCollection[static_cast<size_t>(index)]->uniqueId());
        // Views whose items left the window go back to the pool.
        std::vector<ListItemPtr> leaving;
        for (auto& [uid, view] : inViewItemObjectDict)
            if (windowIds.count(uid) == 0) leaving.push_back(view ? view->Data() : nullptr);
        for (const ListItemPtr& item : leaving)
            if (item) ReleaseItemView(item);
        _inViewItems.clear();
        for (int32_t index : window) {
            const ListItemPtr& item = _dataCollection[static_cast<size_t>(index)];
            // Items that stay in the window keep their view and are not committed again.
            if (inViewItemObjectDict.count(item->uniqueId()) == 0) RetrieveItemView(index);
        }
        // Pooled views come back in no useful order, so the child order is rewritten to follow the
        // window.
        for (size_t k = 0; k < window.size(); ++k)
            if (UIListItemViewBase* view = ItemToView(window[k]))
                view->transform()->SetSiblingIndex(static_cast<int32_t>(k));
        if (!window.empty()) {
            const LayoutSetting& s = m_LayoutSetting;
            const Vector2 I = s.itemSize, S = s.spacing;
            // The panel holds only the window's views, so it has to be shifted to where the first
            // of them belongs in the content. In a grid with 3 rows per column, a first index of 6
            // means 2 full columns to skip. Padding is left out here because the layout group adds
            // it inside the panel.
            const int32_t f = window.front();
            Vector2 pos;
            if (IsGridLayout()) {
                if (s.startAxis == GridAxis::Vertical)
                    pos = {(I.x + S.x) * static_cast<float>(f / s.row), 0};
                else
                    pos = {0, -(I.y + S.y) * static_cast<float>(f / s.column)};
            } else {
                float b = 0;
                for (int32_t i = 0; i < f; ++i)
                    b += (IsHorizontalLayout() ? ItemSizeAt(i).x + S.x : ItemSizeAt(i).y + S.y);
                pos = IsHorizontalLayout() ? Vector2{b, 0} : Vector2{0, -b};
            }
            m_ItemPanel->SetAnchoredPosition(pos);
        }
        // Remembers the items shown, for the comparison at the start of the next call.
        for (int32_t index : window) _inViewItems.push_back(_dataCollection[static_cast<size_t>(index)]);
        UpdateSelection();
        if (layoutGroup) {
            layoutGroup->SetEnabled(false);
            layoutGroup->SetEnabled(true);
        }
    }
    // Runs even when the window is unchanged, because scrolling within one line can change which
    // items are fully visible.
    if (IsGridLayout()) UpdateFullInView();
}

void UIListView::UpdateFullInView() {
    const LayoutSetting& s = m_LayoutSetting;
    std::vector<int32_t> previous = _fullInViewItemIndices;
    std::vector<int32_t> full = _inViewItemIndices;
    const Vector2 offset = ContentOffset();
    const Vector2 P = m_ItemPanel ? m_ItemPanel->anchoredPosition() : Vector2{};
    auto dropBack = [&](size_t k) { full.resize(full.size() > k ? full.size() - k : 0); };
    auto dropFront = [&](size_t k) {
        full.erase(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(k, full.size())));
    };
    if (s.startAxis == GridAxis::Vertical) {
        const int32_t a = static_cast<int32_t>(std::floor((offset.x - P.x) / s.itemSize.x));
        dropBack(static_cast<size_t>(std::max(0, _inViewRow * (2 - a))));
        dropFront(static_cast<size_t>(std::max(0, _inViewRow * a)));
    } else {
        full.resize(std::min(full.size(), static_cast<size_t>(std::max(0, _inViewCol * (_inViewRow - 2)))));
        if (offset.y + P.y > s.spacing.y + 0.1f) dropFront(static_cast<size_t>(_inViewCol));
    }
    _fullInViewItemIndices = full;
    // Indices do not repeat within a window, so equal sizes with every previous index still
    // present mean the same set. Listeners are called only on a real difference.
    bool changed = previous.size() != full.size();
    for (int32_t i : previous)
        if (std::find(full.begin(), full.end(), i) == full.end()) changed = true;
    if (changed) onFullInViewChanged.Invoke(full);
}

// Gets a view for an item that has none, taking the most recently released one first and creating
// one only if the pool is exhausted.
UIListItemViewBase* UIListView::RetrieveItemView(int32_t index) {
    if (index < 0 || index >= ItemCount()) return nullptr;
    UIListItemViewBase* view = nullptr;
    // Pool entries can refer to views that have been destroyed since; these come out as null and
    // are dropped.
    while (view == nullptr && !itemViewPool.empty()) {
        view = itemViewPool.back().get();
        itemViewPool.pop_back();
    }
    if (view == nullptr) view = CreateView();
    view->OnRetrieve();
    CommitItemView(view, index);
    if (m_ItemAnimParam.playEnterAnim) QueueEnterAnim(view, "");
    return view;
}

// Binds a view to an item. The dictionary entry is written first, so an onItemCommit listener can
// already find the view through ItemToView. The event goes out before the data message reaches the
// view.
void UIListView::CommitItemView(UIListItemViewBase* view, int32_t index) {
    const ListItemPtr& item = _dataCollection[static_cast<size_t>(index)];
    inViewItemObjectDict[item->uniqueId()] = view;
    view->gameObject()->SetName(m_ItemTemplate->gameObject()->name() + "_" + std::to_string(index));
    SetItemViewSize(view, index);
    view->onPointerClick.AddListener<&UIListView::OnItemClick>(this);
    view->onPointerDown.AddListener<&UIListView::OnItemDown>(this);
    view->onPointerEnter.AddListener<&UIListView::OnItemEnter>(this);
    view->onPointerExit.AddListener<&UIListView::OnItemExit>(this);
    onItemCommit.Invoke(item);
    view->gameObject()->SendMessage(itemCommitDataMethodName, std::any(item), false);
}

// Undoes CommitItemView. The pointer listeners must come off here, because the next commit of the
// same view adds them again and each click would otherwise be handled more than once.
void UIListView::UncommitItemView(const ListItemPtr& item) {
    auto it = inViewItemObjectDict.find(item->uniqueId());
    if (it == inViewItemObjectDict.end()) return;
    if (UIListItemViewBase* view = it->second.get()) {
        view->gameObject()->SetName(m_ItemTemplate->gameObject()->name() + "_(-1)");
        view->onPointerClick.RemoveListener<&UIListView::OnItemClick>(this);
        view->onPointerDown.RemoveListener<&UIListView::OnItemDown>(this);
        view->onPointerEnter.RemoveListener<&UIListView::OnItemEnter>(this);
        view->onPointerExit.RemoveListener<&UIListView::OnItemExit>(this);
    }
    // Listeners run while the dictionary entry still exists, so ItemToView works for them. The
    // entry is then erased by key rather than through the iterator, which stays valid code even if
    // a listener has already removed it.
    onItemRemoveFromView.Invoke(item);
    inViewItemObjectDict.erase(item->uniqueId());
}

void UIListView::ReleaseItemView(const ListItemPtr& item) {
    auto it = inViewItemObjectDict.find(item->uniqueId());
    if (it == inViewItemObjectDict.end()) return;
    // Copied, because UncommitItemView erases the entry the iterator points to.
    engine::Ptr<UIListItemViewBase> view = it->second;
    UncommitItemView(item);
    if (!view) return;
    view->OnRelease();
    itemViewPool.push_back(view);
}

void UIListView::SetItemViewSize(UIListItemViewBase* view, int32_t index) {
    const Vector2 size = m_LayoutSetting.autoItemSize ? ItemSizeAt(index) : m_LayoutSetting.itemSize;
    view->SetMinWidth(size.x);
    view->SetMinHeight(size.y);
}

// Sends a select or deselect message to every realised view, whether or not its state changed, so
// receivers have to cope with repeats.
void UIListView::UpdateSelection() {
    std::map<int32_t, int32_t> windowIndex;  // unique id -> index, for the realised items
    // The map spares an index search per view. The bound check is needed because the window may
    // date from before items were removed and is renewed only in UpdateItems.
    for (int32_t index : _inViewItemIndices)
        if (index < ItemCount()) windowIndex[_dataCollection[static_cast<size_t>(index)]->uniqueId()] = index;
    for (auto& [uid, view] : inViewItemObjectDict) {
        if (!view || !view->Data()) continue;
        auto at = windowIndex.find(uid);
        const int32_t index = at != windowIndex.end() ? at->second : ItemIndexOf(*view->Data());
        const bool selected = index >= 0 && std::find(_selectedIndices.begin(), _selectedIndices.end(),
                                                      index) != _selectedIndices.end();
        view->gameObject()->SendMessage(selected ? itemSelectMethodName : itemDeselectMethodName, {}, false);
    }
}

// Makes sure the item panel has the layout group that fits the current settings. A matching group
// is kept, and a grid then gets its axis and line count refreshed; a group of another kind is
// destroyed and replaced from a coroutine.
void UIListView::ApplyLayoutGroup() {
    engine::GameObject* panel = m_ItemPanel->gameObject();
    engine::LayoutGroup* existing = panel->GetComponent<engine::LayoutGroup>();
    const LayoutSetting& s = m_LayoutSetting;
    auto configureGrid = [&](engine::GridLayoutGroup* g) {
        g->SetStartAxis(s.startAxis == GridAxis::Vertical ? engine::GridLayoutGroup::Axis::Vertical
                                                          : engine::GridLayoutGroup::Axis::Horizontal);
        if (s.startAxis == GridAxis::Vertical) {
            g->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
            g->SetConstraintCount(s.row);
        } else {
            g->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            g->SetConstraintCount(s.column);
        }
    };
    if (IsGridLayout()) {
        if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(existing)) {
            configureGrid(grid);
            return;
        }
    } else if (IsHorizontalLayout() ? dynamic_cast<engine::HorizontalLayoutGroup*>(existing) != nullptr
                                    : dynamic_cast<engine::VerticalLayoutGroup*>(existing) != nullptr) {
        return;
    }
    if (existing != nullptr) {
        engine::Object::Destroy(existing);
        layoutGroup = nullptr;
    }
    // The engine removes a destroyed group at the end of the frame; the new one waits for that.
    StartCoroutine([](UIListView* self, engine::Ptr<engine::GameObject> panelObject,
                      decltype(configureGrid) configure) -> engine::Routine {
        while (panelObject && panelObject->GetComponent<engine::LayoutGroup>() != nullptr) co_yield nullptr;
        if (!panelObject) co_return;
        // Settings are read again after the wait, so changes made in the meantime count.
        const LayoutSetting& st = self->m_LayoutSetting;
        const engine::RectOffset pad(st.padding.left, st.padding.right, st.padding.top, st.padding.bottom);
        engine::LayoutGroup* group = nullptr;
        if (self->IsGridLayout()) {
            auto* g = panelObject->AddComponent<engine::GridLayoutGroup>();
            g->SetSpacing(st.spacing);
            g->SetCellSize(st.itemSize);
            configure(g);
            group = g;
        } else {
            engine::HorizontalOrVerticalLayoutGroup* g = nullptr;
            if (self->IsHorizontalLayout())
                g = panelObject->AddComponent<engine::HorizontalLayoutGroup>();
            else
                g = panelObject->AddComponent<engine::VerticalLayoutGroup>();
            const bool horizontal = self->IsHorizontalLayout();
            g->SetSpacing(horizontal ? st.spacing.x : st.spacing.y);
            g->SetChildControlWidth(horizontal);
            g->SetChildControlHeight(!horizontal);
            g->SetChildForceExpandWidth(false);
            g->SetChildForceExpandHeight(false);
            group = g;
        }
        group->SetPadding(pad);
        group->SetChildAlignment(st.itemAlignment);
        self->layoutGroup = group;
        // The views need another pass now that a group exists to place them.
        self->requestUpdateItems = true;
    }(this, panel, configureGrid));
}

// -- update cycle --

void UIListView::UpdateNow() {
    if (!isActiveAndEnabled()) return;
    if (requestUpdateItems) {
        // Cleared before the work, so that a listener which changes the list during UpdateItems
        // raises a request that survives for the next frame.
        requestUpdateItems = false;
        UpdateItems();
    }
    // Comes after UpdateItems so that the sizes go to the views of the new window.
    if (requestResizeItems) {
        requestResizeItems = false;
        for (auto& [uid, view] : inViewItemObjectDict)
            if (view && view->Data()) SetItemViewSize(view.get(), ItemIndexOf(*view->Data()));
    }
    // The flag stays set while the position is written, because OnScrollValueChanged uses it to
    // ignore the callback this causes. Clearing it earlier would let the list take its own write
    // for user scrolling.
    if (requestPosScrollRect) {
        SetScrollRectEnabled();
        if (m_ScrollRect) m_ScrollRect->SetNormalizedPosition(normalizedPosition);
        requestPosScrollRect = false;
    }
    if (requestApplyLayoutGroup) {
        requestApplyLayoutGroup = false;
        ApplyLayoutGroup();
    }
}

void UIListView::SetUpdateState() {
    requestUpdateItems = true;
    requestPosScrollRect = true;
}

// Only requestUpdateItems triggers a pass here. Code that sets one of the other request flags has
// to set this one too, or the request waits. Animations are scheduled afterwards, so views
// retrieved in this frame are included.
void UIListView::Update() {
    if (requestUpdateItems) UpdateNow();
    ScheduleItemAnims();
    activeTime += engine::Time::deltaTime();
}

void UIListView::OnEnable() {
    if (requestUpdateItems) UpdateNow();
}

void UIListView::OnRectTransformDimensionsChange() {
    // The engine can report a size change before Init has assigned the viewport.
    if (!inited_) return;
    mViewportSize = GetElementSize(m_ScrollViewport.get());
    UpdateContentSize();
    SetScrollRectEnabled();
    requestUpdateItems = true;
}

void UIListView::OnDestroy() {
    if (m_ScrollRect) m_ScrollRect->onValueChanged().RemoveListener<&UIListView::OnScrollValueChanged>(this);
}

// -- views --

UIListItemViewBase* UIListView::ItemToView(const ListItem& item) const {
    auto it = inViewItemObjectDict.find(item.uniqueId());
    return it == inViewItemObjectDict.end() ? nullptr : it->second.get();
}

// Null for an index out of range and also for an item outside the window, so callers must check
// the result.
UIListItemViewBase* UIListView::ItemToView(int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return ItemToView(*_dataCollection[static_cast<size_t>(index)]);
}

// Measures one item again after its content changed. It is valid only with autoItemSize on, and
// otherwise throws just as it does for a bad index.
void UIListView::RemeasureItemSize(int32_t index) {
    if (!m_LayoutSetting.autoItemSize || index < 0 || static_cast<size_t>(index) >= measuredSizeList.size())
        throw ListRangeError("RemeasureItemSize: index out of range");
    measuredSizeList[static_cast<size_t>(index)] = typicalItemView->MeasureSize(GetItem(index));
    UpdateContentSize();
    // Both requests are needed: a new size can change which items are in the window, and views
    // that stay need their own size refreshed.
    requestUpdateItems = true;
    requestResizeItems = true;
}

void UIListView::SetItemSize(int32_t index, Vector2 size) {
    if (!m_LayoutSetting.autoItemSize || index < 0 || static_cast<size_t>(index) >= measuredSizeList.size())
        throw ListRangeError("SetItemSize: index out of range");
    measuredSizeList[static_cast<size_t>(index)] = size;
    UpdateContentSize();
    requestUpdateItems = true;
    requestResizeItems = true;
}

// -- scrolling --

void UIListView::OnScrollValueChanged(Vector2 position) {
    if (requestPosScrollRect) return;  // the echo of the list's own position step
    if (position.x == normalizedPosition.x && position.y == normalizedPosition.y) return;
    // The previous position is kept so that item animations can tell which way the list moved.
    prevNormalizedPosition = normalizedPosition;
    normalizedPosition = position;
    requestUpdateItems = true;
}

// Takes effect in the next update pass; the scroll rect is moved there, not here. The position is
// stored as given, and ContentOffset does the limiting.
void UIListView::ScrollTo(Vector2 normalizedPos) {
    prevNormalizedPosition = normalizedPosition;
    normalizedPosition = normalizedPos;
    requestUpdateItems = true;
    requestPosScrollRect = true;
}

void UIListView::ScrollTo(int32_t itemIndex) { ScrollTo(GetScrollNormalizedPosition(itemIndex)); }

// Finds the scroll position that brings an item to the start of the viewport. For vertical content
// of 1000, a viewport of 400 and a step of 50 without padding, item 6 starts at 300 and gives 1 -
// 300 / 600 = 0.5. Items too close to the end clamp to the last position.
Vector2 UIListView::GetScrollNormalizedPosition(int32_t itemIndex) const {
    const LayoutSetting& s = m_LayoutSetting;
    const int32_t i = std::max(0, std::min(ItemCount() - 1, itemIndex));
    const Vector2 I = s.itemSize, S = s.spacing, C = mContentSize, V = mViewportSize;
    const bool autoSize = s.autoItemSize;
    // A content that fits the viewport has only the start position.
    auto fraction = [](float b, float range) { return range > 0.0f ? Clamp01(b / range) : 0.0f; };
    if (IsGridLayout()) {
        // An empty list yields -1 for both parts, which the max calls below turn into the start
        // position.
        auto idx = ItemLayoutIndexOf(i);
        float x = fraction((I.x + S.x) * static_cast<float>(std::max(0, idx[0])), C.x - V.x);
        float y = C.y - V.y > 0.0f
                      ? Clamp01(1.0f - (I.y + S.y) * static_cast<float>(std::max(0, idx[1])) / (C.y - V.y))
                      : 1.0f;
        return {x, y};
    }
    if (IsHorizontalLayout()) {
        float b = 0;
        if (autoSize)
            for (int32_t k = 0; k < i; ++k) b += ItemSizeAt(k).x + S.x;
        else
            b = (S.x + I.x) * static_cast<float>(i) + static_cast<float>(s.padding.left);
        return {fraction(b, C.x - V.x), 1.0f};
    }
    if (IsVertialLayout()) {
        float b = 0;
        if (autoSize)
            for (int32_t k = 0; k < i; ++k) b += ItemSizeAt(k).y + S.y;
        else
            b = (S.y + I.y) * static_cast<float>(i) + static_cast<float>(s.padding.top);
        return {1.0f, C.y - V.y > 0.0f ? Clamp01(1.0f - b / (C.y - V.y)) : 1.0f};
    }
    return {1.0f, 1.0f};
}

Vector2 UIListView::GetScrollRectPos() const {
    return m_ScrollRect ? m_ScrollRect->normalizedPosition() : Vector2{};
}

// Returns column and row. With a vertical start axis and 3 rows, index 7 is {2, 1}; with a
// horizontal one and 4 columns it is {3, 1}. Invalid indices give {-1, -1}.
std::array<int32_t, 2> UIListView::ItemLayoutIndexOf(int32_t index) const {
    if (index < 0 || index > ItemCount() - 1) return {-1, -1};
    const LayoutSetting& s = m_LayoutSetting;
    if (IsHorizontalLayout()) return {index, 0};
    if (!IsGridLayout()) return {0, index};
    if (s.startAxis == GridAxis::Vertical) return {index / s.row, index % s.row};
    return {index % s.column, index / s.column};
}

std::array<int32_t, 2> UIListView::ItemLayoutIndexOf(const ListItem& item) const {
    return ItemLayoutIndexOf(ItemIndexOf(item));
}

void UIListView::SetScrollEnabled(bool on) {
    if (m_ScrollEnabled == on) return;
    m_ScrollEnabled = on;
    SetScrollRectEnabled();
}

void UIListView::SetScrollRectEnabled() {
    if (!inited_ || !m_ScrollRect) return;
    m_ScrollRect->SetEnabled(m_ScrollEnabled);
    // Each axis can be dragged only while the content is larger than the viewport on it, so this
    // has to be called again whenever either size changes.
    m_ScrollRect->SetHorizontal(mContentSize.x > mViewportSize.x);
    m_ScrollRect->SetVertical(mContentSize.y > mViewportSize.y);
}

// -- data --

ListItemPtr UIListView::MakeItem() {
    // The counter is shared by all lists, so ids differ between lists too. The increment comes
    // first, so the stored value is the last id handed out.
    auto item = std::make_shared<ListItem>(++ListItem::lastUniqueId);
    item->owner = this;
    return item;
}

ListItemPtr UIListView::AddMadeItem(std::optional<int32_t> insertAt,
                                    const std::function<void(ListItem&)>& fill) {
    ListItemPtr item = MakeItem();
    // The item is filled before it enters the collection, because the change event measures it
    // right away under autoItemSize and would otherwise measure an empty item.
    fill(*item);
    if (insertAt)
        _dataCollection.Insert(*insertAt, item);
    else
        _dataCollection.Add(item);
    return item;
}

namespace {
// The returned function refers to the caller's caption and object and moves the object out. It
// must therefore run once, before the calling AddItem returns, which AddMadeItem guarantees by
// invoking it immediately.
std::function<void(ListItem&)> CaptionFill(const std::string& caption, std::any& customObject,
                                           bool interactable) {
    return [&, interactable](ListItem& item) {
        item.SetCaption(caption);
        item.SetCustomObject(std::move(customObject));
        item.SetInteractable(interactable);
    };
}
std::function<void(ListItem&)> TagFill(int32_t intTag, std::any& customObject, bool interactable) {
    return [&, intTag, interactable](ListItem& item) {
        item.SetIntTag(intTag);
        item.SetCustomObject(std::move(customObject));
        item.SetInteractable(interactable);
    };
}
}  // namespace

ListItemPtr UIListView::AddItem(const std::string& caption, std::any customObject, bool interactable) {
    return AddMadeItem(std::nullopt, CaptionFill(caption, customObject, interactable));
}

ListItemPtr UIListView::AddItem(const std::string& caption, const std::string& content,
                                const std::string& tag, bool interactable) {
    return AddMadeItem(std::nullopt, [&](ListItem& item) {
        item.SetCaption(caption);
        item.SetContent(content);
        item.SetTag(tag);
        item.SetInteractable(interactable);
    });
}

ListItemPtr UIListView::AddItem(int32_t intTag, std::any customObject, bool interactable) {
    return AddMadeItem(std::nullopt, TagFill(intTag, customObject, interactable));
}

ListItemPtr UIListView::AddItemAt(int32_t index, const std::string& caption, std::any customObject,
                                  bool interactable) {
    return AddMadeItem(index, CaptionFill(caption, customObject, interactable));
}

ListItemPtr UIListView::AddItemAt(int32_t index, int32_t intTag, std::any customObject, bool interactable) {
    return AddMadeItem(index, TagFill(intTag, customObject, interactable));
}

void UIListView::AddItemsByCustomObject(const std::vector<std::any>& objects) {
    // The literal 0 selects the overload taking an integer tag. Each object raises its own
    // collection change, but the views are updated together in the next pass.
    for (const std::any& o : objects) AddItem(0, o, true);
}

void UIListView::SetItemsByCustomObject(const std::vector<std::any>& objects) {
    RemoveAllItems();
    AddItemsByCustomObject(objects);
}

void UIListView::RemoveItem(const ListItem& item) {
    int32_t index = ItemIndexOf(item);
    // Unlike UpdateItem and SelectItem, which ignore a bad index, removing an item that is not in
    // the list throws.
    if (index < 0) throw ListRangeError("RemoveItem: the item is not in the list");
    _dataCollection.RemoveAt(index);
}

void UIListView::RemoveItem(int32_t index) { _dataCollection.RemoveAt(index); }

void UIListView::RemoveAllItems() { _dataCollection.Clear(); }

// Replaces the item with a new object under the same unique id. The id keeps the existing view
// attached, but a ListItemPtr obtained earlier no longer refers to the list's entry. An index out
// of range is ignored.
void UIListView::UpdateItem(int32_t index, int32_t intTag, std::any customObject, bool interactable) {
    if (index < 0 || index >= ItemCount()) return;
    auto item = std::make_shared<ListItem>(_dataCollection[static_cast<size_t>(index)]->uniqueId());
    item->owner = this;
    item->SetIntTag(intTag);
    item->SetCustomObject(std::move(customObject));
    item->SetInteractable(interactable);
    _dataCollection[static_cast<size_t>(index)] = item;
    // A realised view is already wired to the pointer events, so it only needs the commit event
    // and the new data, not a full CommitItemView. Without a view the change waits for the next
    // pass.
    if (UIListItemViewBase* view = ItemToView(*item)) {
        onItemCommit.Invoke(item);
        view->gameObject()->SendMessage(itemCommitDataMethodName, std::any(item), false);
    } else {
        requestUpdateItems = true;
    }
}

ListItemPtr UIListView::GetItem(int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return _dataCollection[static_cast<size_t>(index)];
}

// Keeps everything stored by index in step with the collection: the selection first, then the
// measured sizes, then the content size and scroll axes. Views are left to the next update pass.
void UIListView::OnCollectionChanged(ListChangedKind kind, const ListChangedValue* value) {
    const int32_t i = value != nullptr ? value->index : -1;
    if (kind == ListChangedKind::Add || kind == ListChangedKind::Insert) {
        // The selection is sorted, so its last entry alone tells whether any index is affected.
        // Inserting at 2 turns a selection of 1 and 3 into 1 and 4.
        if (!_selectedIndices.empty() && _selectedIndices.back() >= i) {
            std::vector<int32_t> shifted = _selectedIndices;
            for (int32_t& s : shifted)
                if (s >= i) ++s;
            SetSelection(std::move(shifted));
        }
        if (m_LayoutSetting.autoItemSize) {
            Vector2 size = typicalItemView ? typicalItemView->MeasureSize(value->data) : Vector2{};
            measuredSizeList.insert(
                measuredSizeList.begin() +
                    std::min<std::ptrdiff_t>(i, static_cast<std::ptrdiff_t>(measuredSizeList.size())),
                size);
        }
    } else if (kind == ListChangedKind::Remove) {
        if (!_selectedIndices.empty() && _selectedIndices.back() >= i) {
            // The removed index is dropped and later ones move down: removing 1 from a selection
            // of 1 and 3 leaves 2.
            std::vector<int32_t> shifted;
            for (int32_t s : _selectedIndices) {
                if (s == i) continue;
                shifted.push_back(s > i ? s - 1 : s);
            }
            SetSelection(std::move(shifted));
        }
        if (m_LayoutSetting.autoItemSize && i >= 0 && static_cast<size_t>(i) < measuredSizeList.size())
            measuredSizeList.erase(measuredSizeList.begin() + i);
    } else if (kind == ListChangedKind::Clear) {
        SetSelection({});
        measuredSizeList.clear();
    }
    UpdateContentSize();
    SetScrollRectEnabled();
    requestUpdateItems = true;
}

// -- selection --

void UIListView::SetSelection(std::vector<int32_t> indices) {
    _selectedIndices = std::move(indices);
    onSelectChanged.Invoke(SelectedIndex());
}

ListItemPtr UIListView::SelectedItem() const { return GetItem(SelectedIndex()); }

std::vector<ListItemPtr> UIListView::SelectedItems() const {
    std::vector<ListItemPtr> out;
    for (int32_t i : _selectedIndices) out.push_back(GetItem(i));
    return out;
}

bool UIListView::ItemInSelection(const ListItem& item) const {
    int32_t index = ItemIndexOf(item);
    return index >= 0 &&
           std::find(_selectedIndices.begin(), _selectedIndices.end(), index) != _selectedIndices.end();
}

// Adds to the selection or, in single mode, replaces it. Bad and already selected indices are
// ignored without an event.
void UIListView::SelectItem(int32_t itemIndex) {
    if (itemIndex < 0 || itemIndex >= ItemCount()) return;
    if (std::find(_selectedIndices.begin(), _selectedIndices.end(), itemIndex) != _selectedIndices.end())
        return;
    if (_allowMultipleSelection) {
        _selectedIndices.push_back(itemIndex);
        // OnCollectionChanged reads the last entry as the highest index, so the order has to be
        // restored after each addition.
        std::sort(_selectedIndices.begin(), _selectedIndices.end());
    } else {
        _selectedIndices = {itemIndex};
    }
    // Views are refreshed first, so listeners find them in their new state.
    UpdateSelection();
    onSelectChanged.Invoke(SelectedIndex());
}

void UIListView::DeselectItem(int32_t itemIndex) {
    if (itemIndex < 0 || itemIndex >= ItemCount()) return;
    auto it = std::find(_selectedIndices.begin(), _selectedIndices.end(), itemIndex);
    if (it == _selectedIndices.end()) return;
    _selectedIndices.erase(it);
    UpdateSelection();
    onSelectChanged.Invoke(SelectedIndex());
}

void UIListView::SetAllowMultipleSelection(bool on) {
    _allowMultipleSelection = on;
    if (on || _selectedIndices.size() < 2) return;
    // Switching to single mode keeps the lowest selected index. The others are copied because
    // DeselectItem erases from _selectedIndices; each removal raises onSelectChanged.
    std::vector<int32_t> rest(_selectedIndices.begin() + 1, _selectedIndices.end());
    for (int32_t i : rest) DeselectItem(i);
}

engine::CanvasGroup* UIListView::canvasGroup() { return CachedCanvasGroup(_canvasGroup, gameObject()); }

void UIListView::SetInteractable(bool on) {
    if (_interactable == on) return;
    _interactable = on;
    canvasGroup()->SetInteractable(on);
    canvasGroup()->SetBlocksRaycasts(on);
}

void UIListView::SetAlpha(float a) {
    _alpha = a;
    canvasGroup()->SetAlpha(a);
}

void UIListView::OnItemClick(engine::PointerEventData&, const ListItemPtr& item) {
    if (allowSelectOnPointerClick && item) {
        // In multiple mode a click toggles the item; in single mode it only selects, so clicking
        // the selected item changes nothing. The click event below follows the selection change
        // and is raised even when selecting by click is off.
        if (_allowMultipleSelection) {
            if (ItemInSelection(*item))
                DeselectItem(*item);
            else
                SelectItem(*item);
        } else {
            SelectItem(*item);
        }
    }
    onItemPointerClick.Invoke(item);
}

void UIListView::OnItemDown(engine::PointerEventData&, const ListItemPtr& item) {
    onItemPointerDown.Invoke(item);
}
void UIListView::OnItemEnter(engine::PointerEventData&, const ListItemPtr& item) {
    onItemPointerEnter.Invoke(item);
}
void UIListView::OnItemExit(engine::PointerEventData&, const ListItemPtr& item) {
    onItemPointerExit.Invoke(item);
}

}  // namespace Kestrum::UI

namespace Kestrum::UI {

// -- item animations --

float UIListView::EaseInSine(float start, float end, float value) {
    end -= start;
    return -end * std::cos(value * 1.5707964f) + end + start;
}

float UIListView::EaseOutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value * 1.5707964f) + start;
}

namespace {
// Compares views only, so the same view with a different tag counts as queued.
bool Queued(const std::vector<UIListView::ItemAnimInfo::QueueItem>& queue, const UIListItemViewBase* view) {
    for (const auto& q : queue)
        if (q.view.get() == view) return true;
    return false;
}
}  // namespace

void UIListView::QueueEnterAnim(UIListItemViewBase* view, const std::string& tag) {
    if (view == nullptr || Queued(enterItemAnimInfo.queue, view)) return;
    enterItemAnimInfo.queue.push_back({tag, view});
    // The view is prepared at once, not when its turn comes, and is given the last scroll movement
    // as its offset.
    view->InitForEnterAnim(prevNormalizedPosition - normalizedPosition, tag);
}

void UIListView::QueueExitAnim(UIListItemViewBase* view, const std::string& tag) {
    if (view == nullptr || Queued(exitItemAnimInfo.queue, view)) return;
    exitItemAnimInfo.queue.push_back({tag, view});
}

void UIListView::PlayItemsEnterAnim(int32_t order, const std::string& animTag) {
    PlayItemsAnim(true, order, animTag);
}

void UIListView::PlayItemsExitAnim(int32_t order, const std::string& animTag) {
    PlayItemsAnim(false, order, animTag);
}

// Queues an animation for the realised views, in window order or reversed when order is negative.
// ScheduleItemAnims turns the queue into timed playback in the next Update.
void UIListView::PlayItemsAnim(bool enter, int32_t order, const std::string& animTag) {
    // Starting one kind cancels the other kind's schedule and routine.
    engine::Coroutine& other = enter ? exitTweenRoutine : enterTweenRoutine;
    if (other.IsRunning()) StopCoroutine(other);
    other = engine::Coroutine();
    ItemAnimInfo& cancelled = enter ? exitItemAnimInfo : enterItemAnimInfo;
    cancelled.waittingQueue.clear();
    cancelled.intervals.clear();
    cancelled.queue.clear();
    std::vector<int32_t> window = _inViewItemIndices;
    if (order < 0) std::reverse(window.begin(), window.end());
    for (int32_t index : window)
        if (UIListItemViewBase* view = ItemToView(index)) {
            if (enter)
                QueueEnterAnim(view, animTag);
            else
                QueueExitAnim(view, animTag);
        }
}

// Moves newly queued views into the waiting queue, gives each a delay and starts the coroutine
// that plays them. Enter animations go first; if exits are queued as well, they wait for a later
// frame.
void UIListView::ScheduleItemAnims() {
    const bool enter = !enterItemAnimInfo.queue.empty();
    if (!enter && exitItemAnimInfo.queue.empty()) return;
    ItemAnimInfo& info = enter ? enterItemAnimInfo : exitItemAnimInfo;
    std::vector<ItemAnimInfo::QueueItem> list;
    // Two or more views still waiting are taken back and timed again together with the new ones; a
    // single one keeps its place and delay.
    if (info.waittingQueue.size() >= 2) {
        list = std::move(info.waittingQueue);
        info.waittingQueue.clear();
        info.intervals.clear();
    }
    // A view is never twice in the waiting queue: a newly queued one keeps its earlier place.
    const int32_t n = static_cast<int32_t>(info.queue.size());
    for (auto& q : info.queue)
        if (!Queued(list, q.view.get()) && !Queued(info.waittingQueue, q.view.get())) list.push_back(q);
    const int32_t t = static_cast<int32_t>(list.size());
    const float total = m_ItemAnimParam.intervalAvg * static_cast<float>(n - 1);
    float previous = 0.0f;
    // Delays are the differences between eased points in time, so they grow from view to view and
    // add up to the total. Three views with an average of 0.1 share 0.2 seconds as about 0.027,
    // 0.073 and 0.1.
    for (int32_t k = 1; k <= t; ++k) {
        info.waittingQueue.push_back(list[static_cast<size_t>(k - 1)]);
        const float b = EaseInSine(0.0f, total, static_cast<float>(k) / static_cast<float>(t));
        info.intervals.push_back(b - previous);
        previous = b;
    }
    if (enter)
        enterTweenRoutine = StartCoroutine(DoItemEnterTween());
    else
        exitTweenRoutine = StartCoroutine(DoItemExitTween());
    info.queue.clear();
}

engine::Routine UIListView::DoItemEnterTween() { return DoItemTween(enterItemAnimInfo, true); }
engine::Routine UIListView::DoItemExitTween() { return DoItemTween(exitItemAnimInfo, false); }

engine::Routine UIListView::DoItemTween(ItemAnimInfo& info, bool enter) {
    while (!info.waittingQueue.empty()) {
        co_yield engine::WaitForSeconds{info.intervals.empty() ? 0.0f : info.intervals.front()};
        // The queue may have been cleared during the wait, so it is checked again before its front
        // is read.
        if (info.waittingQueue.empty()) break;
        UIListItemViewBase* view = info.waittingQueue.front().view.get();
        // A view released before its turn stays at rest in the pool.
        if (view != nullptr && view->isActiveAndEnabled() && !view->isReleased()) {
            const Vector2 offset = prevNormalizedPosition - normalizedPosition;
            if (enter)
                view->PlayEnterAnim(offset, info.waittingQueue.front().tag);
            else
                view->PlayExitAnim(offset, info.waittingQueue.front().tag);
        }
        // The entry and its delay are removed together, also for a skipped view, which keeps the
        // two lists aligned.
        info.waittingQueue.erase(info.waittingQueue.begin());
        if (!info.intervals.empty()) info.intervals.erase(info.intervals.begin());
    }
    (enter ? enterTweenRoutine : exitTweenRoutine) = engine::Coroutine();
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UIListView)
