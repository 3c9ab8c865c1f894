// The popup side of the screen manager: modal windows over one shared overlay, and widgets.
#include <algorithm>

#include "engine/core/Instantiate.h"
#include "ui/framework/screens/UIManager.h"

namespace Kestrum::UI {

// The sort is stable, so groups of equal order stay in the order they were opened. The back of the
// list is therefore the top window or widget, which the top lookups and the closing of all windows
// rely on.
void UIManager::SortGroups(std::vector<PopupViewGroup>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const PopupViewGroup& a, const PopupViewGroup& b) { return a.sortingOrder < b.sortingOrder; });
}

int32_t UIManager::IndexOfKey(const std::vector<PopupViewGroup>& list, const std::string& key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].key == key) return static_cast<int32_t>(i);
    return -1;
}

// A null view is turned away first, because a group whose view is gone would otherwise match it.
int32_t UIManager::IndexOfView(const std::vector<PopupViewGroup>& list, const UIView* view) {
    if (view == nullptr) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].view.get() == view) return static_cast<int32_t>(i);
    return -1;
}

// The pointer goes into the vector and dies when a group is added, erased or sorted. The routines
// therefore carry the key and look the group up again after a yield.
PopupViewGroup* UIManager::FindGroup(bool window, const std::string& key) {
    auto& list = window ? windowList : widgetList;
    const int32_t i = IndexOfKey(list, key);
    return i < 0 ? nullptr : &list[static_cast<size_t>(i)];
}

bool UIManager::IsWindowClosing() const {
    return std::any_of(windowList.begin(), windowList.end(), [](const PopupViewGroup& g) { return g.isClosing; });
}

bool UIManager::IsWindowOpening() const {
    return std::any_of(windowList.begin(), windowList.end(), [](const PopupViewGroup& g) { return g.isOpening; });
}

int32_t UIManager::ModalCount() const {
    return static_cast<int32_t>(
        std::count_if(windowList.begin(), windowList.end(), [](const PopupViewGroup& g) { return g.isModal; }));
}

// Counts modal groups from the bottom, starting at 0. The counter moves on only for modal groups,
// since the test before it cuts the expression short for the others.
PopupViewGroup* UIManager::ModalGroupAt(int32_t modalIndex) {
    int32_t n = 0;
    for (PopupViewGroup& g : windowList)
        if (g.isModal && n++ == modalIndex) return &g;
    return nullptr;
}

PopupViewGroup* UIManager::TopModalGroup() {
    for (auto it = windowList.rbegin(); it != windowList.rend(); ++it)
        if (it->isModal) return &*it;
    return nullptr;
}

// Without an animation or a tag the continuation runs at once, inside this call; otherwise it is
// passed to the animation. The continuations given here start a new routine, which waits a frame
// in either case.
void UIManager::PlayEffectThen(UIView* view, const std::string& tag, const std::function<void()>& then) {
    IUIViewTransitionAnim* anim = GetTransitionAnim(view);
    if (anim == nullptr || tag.empty())
        then();
    else
        anim->PlayTransitionAnim(tag, then);
}

// Returns the view's name, the key for closing or finding the window later. The result is empty if
// all windows are being closed or the view could not be made, and in both cases nothing has been
// registered yet.
std::string UIManager::PopupWindow(const std::string& tmplName, const std::string& effectTag, const std::any& args) {
    if (allWindowClosing) return {};
    WindowView* view = InternalAddView<WindowView>(_popupLayer.get(), tmplName, false);
    if (view == nullptr) return {};
    // Input is blocked from here through the opening; OpenedRoutine calls TrySetEnable at its end.
    SetInteractable(false);
    PopupViewGroup group(view->ViewName(), true, view);
    group.openEffectTag = effectTag;
    group.isOpening = true;
    group.sortingOrder = GetViewTemplate(tmplName)->sortingOrder;
    // The order 0 is a placeholder: SortPopupViews copies the group's sortingOrder into the
    // sorter.
    _popupSorter->RegisterChild(view->rectTransform(), PopupSortingLayer::Dialog, 0);
    windowList.push_back(std::move(group));
    SortGroups(windowList);
    SetupModalOverlay();
    SortPopupViews(true);
    const std::string name = view->ViewName();
    // Called once the group is listed and sorted, so code run by OnLoad can already find this
    // window by its name.
    view->OnLoad(args);
    StartCoroutine(OpenGroupRoutine(name, true));
    return name;
}

// Moves the one overlay to the top modal window, taking it from the group that holds it or
// creating it if none does. If the new window has a lower order than an open one, the overlay goes
// back to the open one and the new window gets none.
void UIManager::SetupModalOverlay() {
    engine::Ptr<ModalOverlay> overlay;
    for (auto it = windowList.rbegin(); it != windowList.rend(); ++it)
        if (it->overlay.get() != nullptr) {
            overlay = it->overlay;
            it->overlay = {};
            break;
        }
    if (overlay.get() == nullptr) {
        engine::GameObject* go = nullptr;
        if (engine::RectTransform* tmpl = m_ModelOverlayTemplate.get()) {
            go = engine::Instantiate(tmpl->gameObject(), nullptr);
        } else {
            // Without an authored overlay the plain tint serves.
            go = engine::GameObject::Create("ModalOverlay");
            go->AddComponent<engine::RectTransform>();
        }
        if (!go->activeSelf()) go->SetActive(true);
        go->transform()->SetParent(_popupLayer.get(), false);
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        go->transform()->SetLocalScale(engine::Vector3::one());
        // Registered once, at creation. An overlay taken over from another group already has its
        // record in the sorter.
        _popupSorter->RegisterChild(dynamic_cast<engine::RectTransform*>(go->transform()), PopupSortingLayer::Dialog, 0);
        // A template without an overlay component, like the bare object made above, falls back to
        // the plain tint.
        ModalOverlay* o = go->GetComponent<ModalOverlay>();
        if (o == nullptr) o = go->AddComponent<SolidColorModalOverlay>();
        // Must precede Enter, where the blurred overlay looks up its layers through the manager.
        o->SetViewManager(this);
        overlay = engine::Ptr<ModalOverlay>(o);
    }
    if (PopupViewGroup* top = TopModalGroup()) top->overlay = overlay;
}

// Copies the group orders into the sorter and applies them. With overlayStep it also places the
// overlay beneath the top modal window; widget changes leave that step out, as they do not alter
// the window list.
void UIManager::SortPopupViews(bool overlayStep) {
    if (windowList.empty() && widgetList.empty()) return;
    for (const PopupViewGroup& g : windowList)
        if (UIView* v = g.view.get()) _popupSorter->SetSortingOrder(v->rectTransform(), g.sortingOrder);
    for (const PopupViewGroup& g : widgetList)
        if (UIView* v = g.view.get()) _popupSorter->SetSortingOrder(v->rectTransform(), g.sortingOrder);
    _popupSorter->Sort();
    if (!overlayStep) return;
    PopupViewGroup* top = TopModalGroup();
    // A closing window that has handed its overlay down is still the top modal until it is erased.
    // It then holds no overlay, so the step is skipped and the overlay stays where it is until the
    // sort after the erase.
    if (top == nullptr || top->overlay.get() == nullptr || top->view.get() == nullptr) return;
    engine::RectTransform* overlayRect = top->overlay->rectTransform();
    _popupSorter->SetSortingOrder(overlayRect, top->sortingOrder);
    // The first sort has made these positions current. The setter removes the overlay before
    // inserting it, which shifts the window down by one if the overlay lay before it. With overlay
    // 0, A 1 and top window B 2, the target is 1 and gives A, overlay, B; an overlay lying behind
    // the window takes the window's own index.
    const int32_t a = _popupSorter->LayerNaturalIndexOf(overlayRect);
    const int32_t b = _popupSorter->LayerNaturalIndexOf(top->view->rectTransform());
    // Directly before the window among equal orders: beneath it, above every window of lower order.
    _popupSorter->SetLayerNaturalIndex(overlayRect, b < a ? b : (b == 0 ? 0 : b - 1));
    _popupSorter->Sort();
}

// Opens a window or widget a frame after it was added. The key is taken by value because the
// routine outlives the call that started it, and a reference could dangle after the first yield.
engine::Routine UIManager::OpenGroupRoutine(std::string key, bool window) {
    co_yield nullptr;
    if (window) {
        PopupViewGroup* g = FindGroup(true, key);
        if (g != nullptr && g->overlay.get() != nullptr) {
            // Entered before the window is made visible. It also runs when the overlay was taken
            // over from another window, so a blurred overlay captures the screens anew.
            g->overlay->Enter(nullptr);
            co_yield nullptr;
        }
    }
    // Looked up again because the list may have changed during the yields.
    PopupViewGroup* g = FindGroup(window, key);
    if (g == nullptr || g->view.get() == nullptr) co_return;
    UIView* view = g->view.get();
    view->SetVisible(true);
    view->OnEnterBegin();
    engine::Ptr<UIManager> self(this);
    PlayEffectThen(view, g->openEffectTag, [self, key, window] {
        if (UIManager* m = self.get()) m->StartCoroutine(m->OpenedRoutine(key, window));
    });
}

engine::Routine UIManager::OpenedRoutine(std::string key, bool window) {
    co_yield nullptr;
    PopupViewGroup* g = FindGroup(window, key);
    if (g == nullptr) co_return;
    if (UIView* v = g->view.get()) v->OnEnterEnd();
    g->isOpening = false;
    // Only windows need this, as AddWidget does not block input.
    if (window) TrySetEnable();
}

void UIManager::CloseWindow(const std::string& dlgName, const std::string& effectTag) {
    if (allWindowClosing) return;
    CloseWindowAt(IndexOfKey(windowList, dlgName), effectTag);
}

void UIManager::CloseWindow(WindowView* dlgView, const std::string& effectTag) {
    if (allWindowClosing) return;
    CloseWindowAt(IndexOfView(windowList, dlgView), effectTag);
}

void UIManager::CloseTopWindow(const std::string& effectTag) {
    if (allWindowClosing || windowList.empty()) return;
    CloseWindowAt(static_cast<int32_t>(windowList.size()) - 1, effectTag);
}

// Closes one window at a time from the top: ClosedWindowRoutine sees the flag and starts on the
// next. If the top one is already closing, the call below does nothing and that window's own
// routine carries the chain on. Until the list is empty, PopupWindow and the public close calls
// are refused.
void UIManager::CloseAllWindow() {
    if (allWindowClosing || windowList.empty()) return;
    allWindowClosing = true;
    CloseWindowAt(static_cast<int32_t>(windowList.size()) - 1, "");
}

void UIManager::CloseWindowAt(int32_t index, const std::string& effectTag) {
    // Also catches the -1 of a failed lookup, so closing an unknown name or view does nothing.
    if (index < 0 || static_cast<size_t>(index) >= windowList.size()) return;
    PopupViewGroup& g = windowList[static_cast<size_t>(index)];
    // A second close of a group already closing would exit the overlay and close the view twice.
    if (g.isClosing) return;
    SetInteractable(false);
    // Kept in the group because the routine needs it only after a yield, when the caller's string
    // may be gone.
    g.closeEffectTag = effectTag;
    g.isClosing = true;
    StartCoroutine(CloseWindowRoutine(g.key));
}

// First stage of closing: settles the overlay, tells the view and plays the effect. The group
// stays in the list, marked as closing, until ClosedWindowRoutine erases it.
engine::Routine UIManager::CloseWindowRoutine(std::string key) {
    co_yield nullptr;
    PopupViewGroup* g = FindGroup(true, key);
    if (g == nullptr) co_return;
    if (g->isModal) {
        // The count includes the closing window, so 1 means no other modal window is left and the
        // overlay can exit. With 3 modal windows the heir is number 2 - 1 = 1 counted from 0, the
        // one below the top.
        const int32_t m = ModalCount();
        if (m <= 1) {
            if (ModalOverlay* o = g->overlay.get()) {
                engine::Ptr<UIManager> self(this);
                // The record is removed when the exit ends and not before, so the overlay keeps
                // its place in the sorting while it fades out.
                o->Exit([self](ModalOverlay* done) {
                    if (UIManager* mgr = self.get()) mgr->_popupSorter->UnregisterChild(done->rectTransform());
                });
            }
            // Released at once, so a window opened during the fade creates its own overlay and
            // does not take one about to be destroyed.
            g->overlay = {};
            co_yield nullptr;
        } else if (PopupViewGroup* heir = ModalGroupAt(m - 2)) {
            // Handed down without a second enter; the next sort moves it under its new window.
            heir->overlay = g->overlay;
            g->overlay = {};
        }
    }
    // The branch above may have yielded, after which the old pointer can no longer be relied on.
    g = FindGroup(true, key);
    if (g == nullptr) co_return;
    UIView* view = g->view.get();
    if (view != nullptr) view->OnExitBegin();
    engine::Ptr<UIManager> self(this);
    PlayEffectThen(view, g->closeEffectTag, [self, key] {
        if (UIManager* m = self.get()) m->StartCoroutine(m->ClosedWindowRoutine(key));
    });
}

// Last stage of closing: reports the end of the exit, then a frame later closes the view, erases
// the group and sorts again, which brings a handed-down overlay under its new window.
engine::Routine UIManager::ClosedWindowRoutine(std::string key) {
    co_yield nullptr;
    if (PopupViewGroup* g = FindGroup(true, key); g != nullptr && g->view.get() != nullptr) g->view->OnExitEnd();
    co_yield nullptr;
    const int32_t index = IndexOfKey(windowList, key);
    if (index >= 0) {
        // The reference is valid only up to the erase; the view is closed first because the group
        // is what leads to it.
        PopupViewGroup& g = windowList[static_cast<size_t>(index)];
        if (UIView* v = g.view.get()) InternalCloseView(v);
        windowList.erase(windowList.begin() + index);
        SortPopupViews(true);
    }
    if (allWindowClosing) {
        if (!windowList.empty()) {
            CloseWindowAt(static_cast<int32_t>(windowList.size()) - 1, "");
            // Leaves before TrySetEnable: input is dealt with when the last window of the chain is
            // gone.
            co_return;
        }
        allWindowClosing = false;
    }
    TrySetEnable();
}

// Indices follow the sorting order, not the order of opening, so a window's index can change when
// another opens or closes. An index out of range or a view that is gone gives null.
WindowView* UIManager::GetWindow(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= windowList.size()) return nullptr;
    return dynamic_cast<WindowView*>(windowList[static_cast<size_t>(index)].view.get());
}

WindowView* UIManager::GetWindow(const std::string& dlgName) const { return GetWindow(IndexOfKey(windowList, dlgName)); }

WindowView* UIManager::GetTopWindow() const {
    return windowList.empty() ? nullptr : GetWindow(static_cast<int32_t>(windowList.size()) - 1);
}

// Like PopupWindow but without an overlay or blocked input, and it also works while all windows
// are closing.
std::string UIManager::AddWidget(const std::string& tmplName, const std::string& effectTag, const std::any& args) {
    WidgetView* view = InternalAddView<WidgetView>(_popupLayer.get(), tmplName, false);
    if (view == nullptr) return {};
    PopupViewGroup group(view->ViewName(), false, view);
    group.openEffectTag = effectTag;
    group.isOpening = true;
    group.sortingOrder = GetViewTemplate(tmplName)->sortingOrder;
    // Widget is 200 and Dialog 100, so widgets are sorted after the windows whatever their
    // sortingOrder; that value ranks them only among themselves.
    _popupSorter->RegisterChild(view->rectTransform(), PopupSortingLayer::Widget, 0);
    widgetList.push_back(std::move(group));
    SortGroups(widgetList);
    SortPopupViews(false);
    const std::string name = view->ViewName();
    view->OnLoad(args);
    StartCoroutine(OpenGroupRoutine(name, false));
    return name;
}

void UIManager::RemoveWidget(const std::string& viewName, const std::string& effectTag) {
    CloseWidgetAt(IndexOfKey(widgetList, viewName), effectTag);
}

void UIManager::RemoveWidget(WidgetView* view, const std::string& effectTag) {
    CloseWidgetAt(IndexOfView(widgetList, view), effectTag);
}

void UIManager::CloseWidgetAt(int32_t index, const std::string& effectTag) {
    if (index < 0 || static_cast<size_t>(index) >= widgetList.size()) return;
    PopupViewGroup& g = widgetList[static_cast<size_t>(index)];
    // A second removal during the exit would start a second routine and call OnExitBegin twice.
    if (g.isClosing) return;
    g.closeEffectTag = effectTag;
    g.isClosing = true;
    StartCoroutine(CloseWidgetRoutine(g.key));
}

// Widget counterpart of CloseWindowRoutine, with no overlay to settle: after a frame it tells the
// view and plays the effect, and the continuation starts the last stage.
engine::Routine UIManager::CloseWidgetRoutine(std::string key) {
    co_yield nullptr;
    PopupViewGroup* g = FindGroup(false, key);
    if (g == nullptr) co_return;
    UIView* view = g->view.get();
    if (view != nullptr) view->OnExitBegin();
    engine::Ptr<UIManager> self(this);
    PlayEffectThen(view, g->closeEffectTag, [self, key] {
        if (UIManager* m = self.get()) m->StartCoroutine(m->ClosedWidgetRoutine(key));
    });
}

engine::Routine UIManager::ClosedWidgetRoutine(std::string key) {
    co_yield nullptr;
    if (PopupViewGroup* g = FindGroup(false, key); g != nullptr && g->view.get() != nullptr) g->view->OnExitEnd();
    co_yield nullptr;
    // Searched for again after the yield, since other widgets may have been added or erased and
    // shifted the position.
    const int32_t index = IndexOfKey(widgetList, key);
    if (index < 0) co_return;
    if (UIView* v = widgetList[static_cast<size_t>(index)].view.get()) InternalCloseView(v);
    widgetList.erase(widgetList.begin() + index);
    // The window list has not changed, so the overlay step is left out; with both lists empty the
    // call returns at once.
    SortPopupViews(false);
}

WidgetView* UIManager::GetWidget(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= widgetList.size()) return nullptr;
    return dynamic_cast<WidgetView*>(widgetList[static_cast<size_t>(index)].view.get());
}

WidgetView* UIManager::GetWidget(const std::string& widgetName) const { return GetWidget(IndexOfKey(widgetList, widgetName)); }

// The last entry has the highest sortingOrder and, among equals, was added last. It may still be
// opening or closing.
WidgetView* UIManager::GetTopWidget() const {
    return widgetList.empty() ? nullptr : GetWidget(static_cast<int32_t>(widgetList.size()) - 1);
}

}  // namespace Kestrum::UI
