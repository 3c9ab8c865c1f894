/*
 * Dispatches a demo by name and fills the sample widgets window that two of the demos build on.
 * The library demo runs alone, while the others need the UI front and its frame and first make
 * sure that the widgets window is the current one. The tip and reward checks act through the front
 * and step a frame between an action and reading its effect. Parts a screen lacks are skipped, so
 * a changed template shows less rather than stopping the demo.
 */
#include "main/SampleScreens.h"

#include <cstdio>
#include <string>

#include "config/ItemDropBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/RawImage.h"
#include "main/Host.h"
#include "main/SampleCarousel.h"
#include "main/SampleLibraryScreen.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"
#include "ui/screens/shop/GetRewardVC.h"
#include "ui/framework/widgets/CountingNumber.h"
#include "ui/framework/widgets/GridView.h"

namespace arclane {

namespace {

// The UI front's short operations on the sample screens: a tip, the reward window opened and closed.
void ShowFrontScreens(engine::Engine& engine, Veltrane::UIManager& front, float dt) {
    using Ombrel::UIFramework::IWindowController;
    // The tip is raised by its key; the text read back from the toast shows what the key became on
    // screen.
    front.ShowTipsText("service_error");
    std::string toast = "no toast";
    if (auto* tips = dynamic_cast<Ombrel::UIFramework::TipsTextVC*>(
            front.frame()->PanelLayer()->Find(std::string(ViewConst::VIEW_TIPSTEXT)));
        tips != nullptr && tips->m_TipsText)
        toast = "the toast shows \"" + tips->m_TipsText->text() + "\"";
    Host::Printf("arclane: tip \"service_error\" raised to %zu listener(s); %s\n", front.onShowTips.Count(),
                 toast.c_str());
    QVConfig::ItemDropBundle stars;
    stars.itemType = 1;
    stars.itemCount = 50;
    // Only the window's close action sets this, so a value still false after the close is printed
    // as \"did not run\".
    bool closed = false;
    front.ShowRewardWindowSingle(stars, [&closed] { closed = true; });
    // One frame passes before the window is looked for. The cast then also checks that the current
    // window is the reward window and not one that was open before.
    engine.Step(dt);
    auto* reward = dynamic_cast<GetRewardVC*>(front.frame()->CurrentWindows());
    if (reward == nullptr) {
        Host::Printf("arclane: the reward window did not open\n");
        return;
    }
    std::string banner = "none";
    // The banner is optional: without the child, the image or its texture the line prints
    // \"none\".
    if (engine::Transform* t = reward->transform()->Find("Banner"))
        if (auto* raw = t->GetComponent<engine::RawImage>(); raw != nullptr && raw->texture() != nullptr)
            banner = std::to_string(raw->texture()->width()) + "x" + std::to_string(raw->texture()->height());
    Host::Printf("arclane: reward window %s open with %zu reward(s), banner %s\n", reward->ScreenId().c_str(),
                 reward->Properties()->itemDropBundles.size(), banner.c_str());
    reward->Close();
    // The close gets a frame to take effect before the current window and the flag are read.
    engine.Step(dt);
    IWindowController* current = front.frame()->CurrentWindows();
    Host::Printf("arclane: reward window closed (%s); its close action %s\n",
                 current == nullptr ? "no window open" : current->ScreenId().c_str(),
                 closed ? "ran" : "did not run");
}

// The sample widgets screen, opened over the frame: its script list rows enter one after another, its
// grid shows the cells of its window, its counter counts up to the player's combat power.
void OpenSampleWidgets(Ombrel::UIFramework::UIFrame& frame) {
    using namespace Ombrel::UIFramework;
    frame.OpenWindow("SampleWidgetsWindow");
    IWindowController* window = frame.WindowLayer()->Find("SampleWidgetsWindow");
    if (window == nullptr || window->ScreenObject() == nullptr) return;
    engine::Transform* root = window->ScreenObject()->transform();
    // Rows are added only after Init succeeds; a list that fails it is left as it is.
    if (engine::Transform* t = root->Find("LuaList"))
        if (auto* list = t->GetComponent<Kestrum::UI::UIListView>(); list != nullptr && list->Init())
            for (int i = 0; i < 4; ++i) list->AddItem("script row " + std::to_string(i), {});
    if (engine::Transform* t = root->Find("Grid")) {
        auto* grid = t->GetComponent<GridView>();
        engine::Transform* cell = t->Find("Cell");
        if (grid != nullptr && cell != nullptr) {
            // Held through engine::Ptr rather than a raw pointer, because the grid keeps the
            // callback beyond this function. The callback tests it on each call and returns null
            // once it is empty.
            engine::Ptr<engine::GameObject> cellTemplate = cell->gameObject();
            grid->onCreateItem = [cellTemplate]() -> engine::GameObject* {
                if (!cellTemplate) return nullptr;
                engine::GameObject* copy = engine::Instantiate(cellTemplate.get());
                // Activates the copy explicitly, so a cell shows even when the template it came
                // from is inactive.
                copy->SetActive(true);
                return copy;
            };
            // The cells carry no content that depends on their index, so the update has nothing to
            // do.
            grid->onUpdateItem = [](engine::GameObject*, int32_t) {};
            // Both callbacks are assigned before Init, so they are ready if it creates cells at
            // once.
            grid->Init(20);
        }
    }
    if (engine::Transform* t = root->Find("Pager"))
        if (auto* pager = t->GetComponent<Kestrum::UI::UIListView>(); pager != nullptr && pager->Init())
            for (int i = 0; i < 3; ++i) pager->AddItem("page " + std::to_string(i + 1), {});
    if (engine::Transform* t = root->Find("GradientLabel"))
        if (auto* label = t->GetComponent<engine::Text>()) label->SetText("Rare");
    if (engine::Transform* t = root->Find("Power"))
        if (auto* counter = t->GetComponent<CountingNumber>()) counter->ChangeTo(1000, 1.0f, false, nullptr);
}

}  // namespace

// A name other than the three handled here still opens the widgets window when the front is up,
// but then runs nothing on it.
void RunDemo(engine::Engine& engine, std::string_view name, float dt) {
    // Handled before the front is looked up, since this screen needs only the engine and the
    // script host.
    if (name == "library") return OpenSampleLibraryScreen(engine, dt);
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    if (front == nullptr || front->frame() == nullptr) {
        Host::Print("demo " + std::string(name) + ": no UI front");
        return;
    }
    // The carousel is reached from the widgets window, as a player reaches it.
    const auto* current = front->frame()->CurrentWindows();
    // A widgets window that is already current is reused: opening it again would also run the code
    // that adds its four rows and three pages.
    if (current == nullptr || current->ScreenId() != "SampleWidgetsWindow")
        OpenSampleWidgets(*front->frame());
    if (name == "widgets") ShowFrontScreens(engine, *front, dt);
    if (name == "carousel") OpenSampleCarousel(engine, *front->frame(), dt);
}

}  // namespace arclane
