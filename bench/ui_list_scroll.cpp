// A vertical list and a grid scrolled a step per frame: time per frame and the views created after
// warm-up, at growing item counts. Virtualisation means neither grows with the count.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/list/UIListView.h"

namespace {

using namespace Kestrum::UI;

// Expects a live engine. The list is 800 units high, so about ten 80-unit rows fill it, and four
// 110-unit grid columns take 440 of its 480 units of width.
UIListView* MakeList(bool grid, int64_t count) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* templ = engine::GameObject::Create("Item");
    templ->AddComponent<engine::RectTransform>();
    templ->AddComponent<engine::Image>();
    auto* view = templ->AddComponent<UIListItemViewStandard>();
    // Serves only as the pattern for item views, so it is kept inactive itself.
    templ->SetActive(false);
    auto* go = engine::GameObject::Create("List");
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({480, 800});
    auto* list = go->AddComponent<UIListView>();
    list->m_ItemTemplate = view;
    list->m_ScrollRect = go->AddComponent<engine::ScrollRect>();
    if (grid) {
        list->m_LayoutSetting.layoutMode = LayoutMode::Grid;
        list->m_LayoutSetting.startAxis = GridAxis::Horizontal;
        list->m_LayoutSetting.column = 4;
        list->m_LayoutSetting.itemSize = {110, 110};
    } else {
        list->m_LayoutSetting.itemSize = {480, 80};
    }
    // Template, scroll rect and layout are all set before this call, and items are added only
    // after it.
    list->Init();
    for (int64_t i = 0; i < count; ++i) list->AddItem(static_cast<int32_t>(i), {});
    return list;
}

void Scroll(benchmark::State& state, bool grid) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    UIListView* list = MakeList(grid, state.range(0));
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 10; ++i) engine.Step(dt);  // layout group, first binding
    // Read after the first frames, since it depends on the laid-out content; it must stay above
    // zero because the step divides by it.
    const float range = list->ContentSize().y - list->ViewportSize().y;
    // Scroll positions run from 1 down to 0, so a fixed distance becomes a fraction: a range of
    // 79200 units gives about 0.000088 a frame.
    const float step = 7.0f / range;  // seven units a frame
    float y = 1.0f;
    auto frame = [&] {
        y -= step;
        // Wrapping keeps the list moving however many iterations the benchmark picks.
        if (y < 0.0f) y = 1.0f;
        list->ScrollTo(engine::Vector2{0.0f, y});
        engine.Step(dt);
    };
    // 200 frames cover 1400 units, more than one viewport height.
    for (int i = 0; i < 200; ++i) frame();  // warm-up: the pool reaches its working size
    const size_t created = list->ViewsCreated();
    for (auto _ : state) frame();
    state.counters["views_created_after_warmup"] = static_cast<double>(list->ViewsCreated() - created);
}

void BM_VerticalListScroll(benchmark::State& state) { Scroll(state, false); }
void BM_GridScroll(benchmark::State& state) { Scroll(state, true); }

// The counts span a factor of 300, so any per-item cost in a frame would show as rising times.
BENCHMARK(BM_VerticalListScroll)->Arg(1000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScroll)->Arg(1000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
