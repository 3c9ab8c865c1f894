/*
 * Opens the carousel window by a real tap on the widgets window, hooks a preview onto its centre
 * item, taps the right button and prints what was seen. The work is paced by stepping the engine
 * until a condition holds or a frame budget runs out. A listener on the carousel's centre event
 * writes into a small shared record, and the waits and the final line read from it. The widgets
 * window must already be in the window layer, or the run ends with a message.
 */
#include "main/SampleCarousel.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "main/Host.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/widgets/EnhanceScrollView.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/framework/widgets/QuadGraphic.h"

namespace arclane {

namespace {

// A null root, a path that leads nowhere and a transform that is not a RectTransform all give
// null, so callers need one test only.
engine::RectTransform* RectAt(engine::GameObject* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    return t != nullptr ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

// Steps frames until `done` holds, at most `frames` of them.
template <class Done>
bool StepUntil(engine::Engine& engine, float dt, int frames, Done&& done) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // asked again on return, which lets the last step count, so `done` must bear being called
    // repeatedly.
    for (int i = 0; i < frames && !done(); ++i) engine.Step(dt);
    return done();
}

}  // namespace

void OpenSampleCarousel(engine::Engine& engine, Ombrel::UIFramework::UIFrame& frame, float dt) {
    using Ombrel::UIFramework::IWindowController;
    auto say = [](const std::string& line) { Host::Printf("arclane: carousel: %s\n", line.c_str()); };
    // The taps below go through an event system, so one is created when none is current.
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr)
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    IWindowController* widgets = frame.WindowLayer()->Find("SampleWidgetsWindow");
    engine::RectTransform* open =
        RectAt(widgets != nullptr ? widgets->ScreenObject() : nullptr, "CarouselButton");
    auto* openButton = open != nullptr ? open->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (openButton == nullptr) return say("the widgets window has no carousel button");
    // The listener has to be in place before the tap, since the tap is what opens the window. It
    // holds the frame by reference, so the frame must outlive it.
    openButton->onClick().AddListener([&frame] { frame.OpenWindow("SampleCarouselWindow"); });
    if (auto tap = events->Tap(open); !tap.accepted)
        return say("the carousel button cannot be tapped: " + tap.problem);
    IWindowController* window = nullptr;
    // The window is looked up afresh at each test, and the result stays in `window` for the checks
    // after the wait. Finding it is not enough: its screen object must also be active in the
    // hierarchy.
    StepUntil(engine, dt, 10, [&] {
        window = frame.WindowLayer()->Find("SampleCarouselWindow");
        return window != nullptr && window->ScreenObject() != nullptr &&
               window->ScreenObject()->activeInHierarchy();
    });
    if (window == nullptr || window->ScreenObject() == nullptr)
        return say("the carousel window did not open");
    engine::GameObject* root = window->ScreenObject();
    auto* carousel = root->GetComponentInChildren<EnhanceScrollView>(true);
    auto* generator = root->GetComponentInChildren<PreviewGenerator>(true);
    if (carousel == nullptr || generator == nullptr)
        return say("the carousel window has no carousel or preview stage");

    // The centre item shows its fighter's preview (the sample items stand for the two sample fighters),
    // named by the preview model the data set-up registered.
    generator->Init();
    // The listener outlives this call: what it shows lives with it.
    struct Shown {
        // Minus one means that no centre has been reported yet; the first wait below ends once an
        // id of 0 or more arrives.
        int32_t centre = -1;
        std::string preview = "none";
    };
    auto shown = std::make_shared<Shown>();
    auto show = [shown, carousel, generator](int32_t id) {
        // The centre is recorded before the early return below, so the waits can finish even when
        // no preview can be drawn.
        shown->centre = id;
        // Alternates between fighters 1 and 2: id 0 gives 1, id 1 gives 2, id 2 gives 1 again.
        generator->Refresh(id % 2 + 1, 0);
        engine::RenderTexture* rt = generator->SetRenderTexture();
        EnhanceItem* item = carousel->centerItem();
        auto* quad = item != nullptr ? item->GetComponentInChildren<QuadGraphic>(true) : nullptr;
        if (rt == nullptr || quad == nullptr || generator->curPlayer() == nullptr) return;
        // An aliasing pointer with an empty owner: the quad gets a shared_ptr to the texture
        // without owning it. Releasing it never deletes the texture, which therefore has to live
        // as long as the quad uses it.
        quad->SetOverrideTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), rt));
        shown->preview = generator->curPlayer()->name() + " " + std::to_string(rt->width()) + "x" +
                         std::to_string(rt->height()) + " on item " + item->gameObject()->name();
    };
    carousel->onCenter.AddListener(show);
    // A carousel that readied itself before anyone listened shows its centre now.
    if (EnhanceItem* c = carousel->centerItem()) show(std::stoi(c->gameObject()->name()));
    StepUntil(engine, dt, 10, [&] { return shown->centre >= 0; });
    // Both values are copied now, because turning the carousel overwrites the shared record.
    const int32_t first = shown->centre;
    const std::string firstPreview = shown->preview;
    engine::RectTransform* right = RectAt(carousel->gameObject(), "btn_right");
    if (auto* b = right != nullptr ? right->gameObject()->GetComponent<engine::Button>() : nullptr)
        b->onClick().AddListener([carousel] { carousel->OnBtnRightClick(); });
    std::string turned = "the right button cannot be tapped";
    if (right != nullptr)
        if (auto tap = events->Tap(right); tap.accepted) {
            // Waits for a new centre and for the carousel to accept changes again, at most 60
            // frames, or one second at a step of 1/60. If the budget runs out, the line still
            // prints whichever centre was reached.
            StepUntil(engine, dt, 60, [&] { return shown->centre != first && carousel->canChangeItem(); });
            turned = "centre " + std::to_string(first) + " -> " + std::to_string(shown->centre) +
                     " by the right button";
        }
    say("opened from the widgets window by a tap: " + std::to_string(carousel->listEnhanceItems.size()) +
        " items, " + turned + "; preview " + firstPreview + ", then " + shown->preview);
}

}  // namespace arclane
