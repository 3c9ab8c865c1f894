#include "engine/ui/LayoutRebuilder.h"

#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

bool Enabled(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

template <class I>
std::vector<I*> Enabled(RectTransform* rect) {
    std::vector<I*> out;
    if (rect == nullptr || rect->gameObject() == nullptr) return out;
    for (auto& c : rect->gameObject()->components()) {
        if (c->IsDestroyed() || !Enabled(c.get())) continue;
        if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
    }
    return out;
}

std::vector<RectTransform*> ChildRects(RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r != nullptr && !r->IsDestroyed()) out.push_back(r);
    return out;
}

template <class F>
void Guarded(Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex, c);
    }
}

void Calculate(RectTransform* rect, bool horizontal) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
    auto elements = Enabled<ILayoutElement>(rect);
    // A subtree without layout components is not part of this layout: a group below it is its own root.
    if (elements.empty() && Enabled<ILayoutGroup>(rect).empty()) return;
    for (RectTransform* child : ChildRects(rect)) Calculate(child, horizontal);
    for (ILayoutElement* e : elements) {
        Guarded(dynamic_cast<Component*>(e), [&] {
            if (horizontal)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        });
    }
}

void Control(RectTransform* rect, bool horizontal) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
    auto controllers = Enabled<ILayoutController>(rect);
    if (controllers.empty()) return;
    // Self controllers size the rect before the groups arrange its children in it.
    std::vector<ILayoutController*> ordered;
    for (auto* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) ordered.push_back(c);
    for (auto* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) ordered.push_back(c);
    const Ptr<RectTransform> alive(rect);
    for (ILayoutController* c : ordered) {
        Guarded(dynamic_cast<Component*>(c), [&] {
            if (horizontal)
                c->SetLayoutHorizontal();
            else
                c->SetLayoutVertical();
        });
        if (!alive) return;
    }
    for (RectTransform* child : ChildRects(rect)) Control(child, horizontal);
}

bool HasEnabledGroup(RectTransform* rect) { return !Enabled<ILayoutGroup>(rect).empty(); }

void Rebuild(RectTransform* root) {
    UISystem* ui = UISystem::Get();
    const bool was = ui != nullptr && ui->rebuildingLayout();
    if (ui != nullptr) ui->SetRebuildingLayout(true);
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
    if (ui != nullptr) ui->SetRebuildingLayout(was);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    UISystem* ui = UISystem::Get();
    if (rect == nullptr || rect->IsDestroyed() || ui == nullptr) return;
    // Sizes set by the layout itself ask for another layout; the pass that set them is already running.
    if (ui->rebuildingLayout()) return;
    RectTransform* root = rect;
    for (auto* p = rect->parentRectTransform(); p != nullptr && HasEnabledGroup(p);
         p = p->parentRectTransform())
        root = p;
    if (root == rect && Enabled<ILayoutController>(rect).empty()) return;
    ui->QueueLayout(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot == nullptr || layoutRoot->IsDestroyed()) return;
    Rebuild(layoutRoot);
}

}  // namespace engine
