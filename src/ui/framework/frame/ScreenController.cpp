/*
 * Holds the screen controllers' non-template helpers, which choose a panel's layer order, find the
 * controller on an object, lift particles over the screen and log a refused record. The controller
 * templates in the header reach the particle and logging helpers through detail, so that header
 * includes neither the canvas nor the particle types.
 */
#include "ui/framework/frame/ScreenController.h"

#include <boost/core/demangle.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace Ombrel::UIFramework {

int32_t ScreenSortingOrders::PanelOrder(PanelPriority priority) {
    switch (priority) {
        case PanelPriority::Prioritary:
            return priorityPanelLayerOrder;
        case PanelPriority::Tutorial:
            return tutorialPanelLayerOrder;
        case PanelPriority::Top:
            return topPanelLayerOrder;
        case PanelPriority::None:
            // None shares the return after the switch with any value outside the enumeration, so
            // both get the plain panel order.
            break;
    }
    return panelLayerOrder;
}

IUIScreenController* FindScreenController(const engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    // The cast goes sideways from the script to the interface; scripts that are no screen
    // controller give null and are passed over.
    for (auto* c : go->GetComponents<engine::MonoBehaviour>())
        if (auto* screen = dynamic_cast<IUIScreenController*>(c)) return screen;
    return nullptr;
}

namespace detail {

void SetParticlesSortingOrder(engine::GameObject* screen, int32_t fallbackOrder) {
    if (screen == nullptr) return;
    auto systems = screen->GetComponentsInChildren<engine::ParticleSystem>(true);
    if (systems.empty()) return;
    int32_t order = fallbackOrder;
    if (auto* canvas = screen->GetComponent<engine::Canvas>(); canvas != nullptr && canvas->overrideSorting())
        order = canvas->sortingOrder();
    // A popup window without an overriding canvas passes 300 as the fallback, so its particles get
    // 302.
    for (auto* renderer : screen->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
        renderer->SetSortingOrder(order + 2);
    engine::Debug::Log("Set particles sorting order=" + std::to_string(order + 2));
}

void LogWrongProperties(const IScreenProperties& given, const std::string& expected) {
    engine::Debug::LogError("Properties passed have wrong type! (" +
                            boost::core::demangle(typeid(given).name()) + " instead of " + expected + ")");
}

}  // namespace detail
}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::AWindowController)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::APanelController)
