/*
 * Declares the entry point that game code and scripts use to show screens by id. Calls are passed
 * on to a window layer and a panel layer, while the frame itself keeps the show and close events,
 * the registration data and the list of windows waiting to be destroyed. The layers must be in
 * place before a screen can be shown, which Initialize sees to.
 */
#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/NotificationEvents.h"
#include "lua/LuaValue.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UISettings.h"

namespace engine {
class Canvas;
class Camera;
class GraphicRaycaster;
}  // namespace engine

namespace Ombrel::UIFramework {

class ViewBase;

// The one object through which every game screen is opened, queued, restored and closed.
class UIFrame : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(UIFrame)
public:
    // When false, Awake does nothing and Initialize has to be called by hand; until a layer is
    // set, requests to it show nothing.
    bool initializeOnAwake = true;
    engine::Ptr<PanelUILayer> panelLayer;
    engine::Ptr<WindowUILayer> windowLayer;

    // Both events carry the screen id. viewClose is raised by the window layer too, when a newly
    // shown window pushes the current one out of view.
    Veltrane::BattleCore::StringEvent viewShow;
    Veltrane::BattleCore::StringEvent viewClose;
    engine::Ptr<UISettings> settings;
    // CloseWindow reads isCloseDestroy from here; an id without an entry is never marked for
    // destruction.
    std::map<std::string, ViewData> uiRegisterDict;
    // Filled by CloseWindow and emptied by DestroyWindow, which refuses ids that are not in it.
    std::set<std::string> waitDestroyWindows;

    void Initialize();

    void OpenWindow(const std::string& id);
    void OpenWindow(const std::string& id, const std::shared_ptr<IWindowProperties>& properties);
    // Returns null when there is no window layer, the id cannot be found or the window is not a
    // script window.
    ViewBase* OpenWindowOnLua(const std::string& id, std::any data);
    void CloseWindow(const std::string& id);
    void CloseCurrentWindow();
    void DestroyWindow(const std::string& id);

    void ShowPanel(const std::string& id);
    void ShowPanel(const std::string& id, const std::shared_ptr<IPanelProperties>& properties);
    void HidePanel(const std::string& id);
    bool IsPanelOpen(const std::string& id) const;

    void ShowScreen(const std::string& id);
    void RegisterScreen(const std::string& id, engine::Transform* screenTransform);
    void RegisterScreen(const std::string& id, IUIScreenController* controller,
                        engine::Transform* screenTransform);
    void RegisterPanel(const std::string& id, IPanelController* panel);
    void RegisterWindow(const std::string& id, IWindowController* window);
    void UnregisterPanel(const std::string& id, IPanelController* panel);
    void UnregisterWindow(const std::string& id, IWindowController* window);

    enum class ScreenKind { None, Window, Panel };
    bool IsScreenRegistered(const std::string& id) const;
    // Always writes kind, with None for an unknown id.
    bool IsScreenRegistered(const std::string& id, ScreenKind& kind) const;

    IWindowController* CurrentWindows() const;
    bool GetWindowIsPopup(const std::string& id) const;
    std::string GetPreviousWindowId() const;

    void HideAll(bool animate = true);
    void CloseAllWindows(bool animate = true);
    void HideAllPanels(bool animate = true);
    void CloseAllVisibleWindows(bool animate = true);

    ViewBase* BindLuaView(const std::string& id, const QVLua::LuaTable& table);
    // Whether the scripts show this screen themselves ("ViewManager.IsLuaWindow"); false without scripts.
    bool IsLuaWindow(const std::string& id);

    engine::Canvas* MainCanvas();
    engine::Camera* UICamera();
    WindowUILayer* WindowLayer() const { return windowLayer.get(); }
    PanelUILayer* PanelLayer() const { return panelLayer.get(); }
    engine::GraphicRaycaster* MainRaycaster() const { return graphicRaycaster_.get(); }

protected:
    void Awake() override;

private:
    void OnRequestScreenBlock();
    void OnRequestScreenUnblock();
    void PrepareView(const std::string& id);
    // Creates and registers an id that neither layer knows; false when no screen came of it.
    bool EnsureRegistered(const std::string& id);

    engine::Ptr<engine::Canvas> mainCanvas_;
    // Switched off while window transitions run and on again when the last one ends.
    engine::Ptr<engine::GraphicRaycaster> graphicRaycaster_;

    // Only the flag is described for reflection; the layers are looked up among the children by
    // Initialize.
    BOOST_DESCRIBE_CLASS(UIFrame, (engine::MonoBehaviour), (initializeOnAwake), (), ())
};

}  // namespace Ombrel::UIFramework
