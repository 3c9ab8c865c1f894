/*
 * Opens and closes screens by id, creating and registering a screen on first use and leaving the
 * showing to one of two layers. The type of a screen's controller decides the layer: windows go to
 * the window layer, which queues them and keeps a history, and panels go to the panel layer.
 * Windows that belong to the scripts take their own route through OpenWindowOnLua. The window
 * layer reports back when input must be blocked during transitions, and the frame answers by
 * switching its raycaster. Closing with destruction takes two steps: CloseWindow marks the id and
 * DestroyWindow removes it later.
 */
#include "ui/framework/frame/UIFrame.h"

#include <cstdio>
#include <exception>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/IHostEvents.h"
#include "lua/LuaClient.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ViewBase.h"

namespace Ombrel::UIFramework {

void UIFrame::Awake() {
    if (initializeOnAwake) Initialize();
}

// Only a layer found here is initialized and given listeners. One that is already set is skipped,
// so a second call does not add the listeners twice.
void UIFrame::Initialize() {
    if (!panelLayer) {
        panelLayer = gameObject()->GetComponentInChildren<PanelUILayer>(true);
        if (!panelLayer)
            engine::Debug::LogError("[UI Frame] UI Frame lacks Panel Layer!");
        else
            panelLayer->Initialize(this);
    }
    if (!windowLayer) {
        windowLayer = gameObject()->GetComponentInChildren<WindowUILayer>(true);
        if (!windowLayer) {
            engine::Debug::LogError("[UI Frame] UI Frame lacks Window Layer!");
        } else {
            windowLayer->Initialize(this);
            windowLayer->RequestScreenBlock.AddListener<&UIFrame::OnRequestScreenBlock>(this);
            windowLayer->RequestScreenUnblock.AddListener<&UIFrame::OnRequestScreenUnblock>(this);
        }
    }
    // Without a canvas or raycaster the pointer stays empty, and the block and unblock requests
    // then do nothing.
    if (engine::Canvas* canvas = MainCanvas())
        graphicRaycaster_ = canvas->gameObject()->GetComponent<engine::GraphicRaycaster>();
}

// Looked up on first use and then kept, so it also works before Initialize. A failed lookup is
// tried again on the next call.
engine::Canvas* UIFrame::MainCanvas() {
    if (!mainCanvas_) mainCanvas_ = gameObject()->GetComponent<engine::Canvas>();
    return mainCanvas_.get();
}

engine::Camera* UIFrame::UICamera() {
    engine::Canvas* canvas = MainCanvas();
    return canvas != nullptr ? canvas->worldCamera() : nullptr;
}

void UIFrame::OnRequestScreenBlock() {
    if (graphicRaycaster_) graphicRaycaster_->SetEnabled(false);
}

void UIFrame::OnRequestScreenUnblock() {
    if (graphicRaycaster_) graphicRaycaster_->SetEnabled(true);
}

// The host is asked first and its answer, true or false, is final; only an empty optional passes
// the question on to the scripts.
bool UIFrame::IsLuaWindow(const std::string& id) {
    if (IHostEvents* host = CurrentHostEvents())
        if (const std::optional<bool> answer = host->IsLuaWindow(id)) return *answer;
    if (!QVLua::LuaClient::IsRunning()) return false;
    try {
        return QVLua::LuaClient::CallLua<bool>("ViewManager.IsLuaWindow", {QVLua::LuaArg(id)});
    } catch (const std::exception& e) {
        // A script error counts as "not a script window", so OpenWindow goes on along the native
        // route instead of failing.
        engine::Debug::LogError(std::string("[UI Frame] ViewManager.IsLuaWindow: ") + e.what());
        return false;
    }
}

void UIFrame::PrepareView(const std::string& id) {
    // A host that returns true has done the preparation itself, and the scripts are not called as
    // well.
    if (IHostEvents* host = CurrentHostEvents(); host != nullptr && host->PrepareView(id)) return;
    if (!QVLua::LuaClient::IsRunning()) return;
    try {
        QVLua::LuaClient::CallLua("ViewManager.PrepareView", {QVLua::LuaArg(id)});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[UI Frame] ViewManager.PrepareView: ") + e.what());
    }
}

bool UIFrame::EnsureRegistered(const std::string& id) {
    if (IsScreenRegistered(id)) return true;
    engine::GameObject* go = UISettings::InstantiateScreen(id);
    if (go == nullptr) return false;
    RegisterScreen(id, go->transform());
    // Asked again because RegisterScreen returns nothing: it silently skips an object that has no
    // screen controller or whose layer is absent.
    return IsScreenRegistered(id);
}

void UIFrame::OpenWindow(const std::string& id) {
    if (IsLuaWindow(id)) {
        // The empty data still gets wrapped in a ViewBaseProperties, so the script window receives
        // a properties object rather than null.
        OpenWindowOnLua(id, {});
        return;
    }
    EnsureRegistered(id);
    if (windowLayer) windowLayer->ShowScreenById(id);
    // Raised for the request, not for the result: the layer may only have queued the window behind
    // the current one.
    viewShow.Invoke(id);
}

// Unlike the overload without properties, this one does not ask IsLuaWindow. It also looks up the
// controller itself, so that an object without one can be reported and destroyed before anything
// is registered or shown.
void UIFrame::OpenWindow(const std::string& id, const std::shared_ptr<IWindowProperties>& properties) {
    if (!IsScreenRegistered(id)) {
        engine::GameObject* go = UISettings::InstantiateScreen(id);
        IUIScreenController* controller = FindScreenController(go);
        if (go != nullptr && controller == nullptr) {
            engine::Debug::LogError("[UI Frame] Screen " + id + " has no screen controller");
            engine::Object::Destroy(go);
            return;
        }
        // A null object means nothing could be created; the layer is then still asked to show the
        // id. Past the check above, a controller implies that go exists.
        if (controller != nullptr) RegisterScreen(id, controller, go->transform());
    }
    if (windowLayer) windowLayer->ShowScreenById(id, properties);
    viewShow.Invoke(id);
}

ViewBase* UIFrame::OpenWindowOnLua(const std::string& id, std::any data) {
    if (!IsScreenRegistered(id)) {
        // Preparation belongs to creation: it runs once, after the screen is registered and before
        // it is shown. A window that is already registered is opened again without it.
        if (EnsureRegistered(id)) PrepareView(id);
    }
    if (!windowLayer) return nullptr;
    // A native window is refused before showing, since it could be neither given script properties
    // nor returned as a ViewBase. An unregistered id gets past this test and is reported by the
    // layer.
    if (IWindowController* registered = windowLayer->Find(id);
        registered != nullptr && dynamic_cast<ViewBase*>(registered) == nullptr) {
        engine::Debug::LogError("[UI Frame] Screen " + id + " is not a script window");
        return nullptr;
    }
    auto properties = std::make_shared<ViewBaseProperties>(std::move(data));
    // Filled by the layer as soon as it finds the id, even if the window is only queued, so a
    // non-null result does not prove that the window is visible.
    IWindowController* window = nullptr;
    windowLayer->ShowScreenByIdOnLua(id, properties, window);
    viewShow.Invoke(id);
    return dynamic_cast<ViewBase*>(window);
}

void UIFrame::CloseWindow(const std::string& id) {
    if (windowLayer) windowLayer->HideScreenById(id);
    viewClose.Invoke(id);
    auto it = uiRegisterDict.find(id);
    // Only marks the window. The object lives on, and its closing animation can play, until
    // DestroyWindow is called for the id.
    if (it != uiRegisterDict.end() && it->second.isCloseDestroy) waitDestroyWindows.insert(id);
}

void UIFrame::CloseCurrentWindow() {
    // The id is copied, because CloseWindow keeps using it after the hide, when another window may
    // already be the current one.
    if (windowLayer && windowLayer->CurrentWindow() != nullptr)
        CloseWindow(std::string(windowLayer->CurrentWindow()->ScreenId()));
}

void UIFrame::DestroyWindow(const std::string& id) {
    // Acts only on ids that CloseWindow has marked and that are still registered, so calling it
    // for an open, unmarked window has no effect. The registration check also means that Find
    // returns a window here.
    if (waitDestroyWindows.count(id) == 0 || !windowLayer || !windowLayer->IsScreenRegistered(id)) return;
    IWindowController* window = windowLayer->Find(id);
    // Nothing later may show a destroyed window.
    windowLayer->ForgetWindow(window);
    // Taken while the window is still registered and alive; the object itself is destroyed last,
    // once the layer no longer refers to it.
    engine::GameObject* go = window->ScreenObject();
    windowLayer->UnregisterScreen(id, window);
    if (go != nullptr) engine::Object::Destroy(go);
    waitDestroyWindows.erase(id);
}

void UIFrame::ShowPanel(const std::string& id) {
    EnsureRegistered(id);
    if (panelLayer) panelLayer->ShowScreenById(id);
    viewShow.Invoke(id);
}

void UIFrame::ShowPanel(const std::string& id, const std::shared_ptr<IPanelProperties>& properties) {
    EnsureRegistered(id);
    if (panelLayer) panelLayer->ShowScreenById(id, properties);
    viewShow.Invoke(id);
}

void UIFrame::HidePanel(const std::string& id) {
    if (panelLayer) panelLayer->HideScreenById(id);
    viewClose.Invoke(id);
}

bool UIFrame::IsPanelOpen(const std::string& id) const {
    return panelLayer && panelLayer->IsPanelVisible(id);
}

// Works only for ids already registered, as the layer that knows the id decides the route. An
// unknown id is logged and, unlike in OpenWindow, not created.
void UIFrame::ShowScreen(const std::string& id) {
    ScreenKind kind = ScreenKind::None;
    IsScreenRegistered(id, kind);
    if (kind == ScreenKind::Window) {
        OpenWindow(id);
    } else if (kind == ScreenKind::Panel) {
        ShowPanel(id);
    } else {
        char buf[300];
        // The text is cut to fit the buffer, so a very long id shortens the message instead of
        // overrunning it.
        std::snprintf(buf, sizeof buf,
                      "Tried to open Screen id %s but it's not registered as Window or Panel!", id.c_str());
        engine::Debug::LogError(buf);
    }
}

void UIFrame::RegisterScreen(const std::string& id, engine::Transform* screenTransform) {
    if (screenTransform == nullptr) return;
    if (IUIScreenController* controller = FindScreenController(screenTransform->gameObject()))
        RegisterScreen(id, controller, screenTransform);
}

void UIFrame::RegisterScreen(const std::string& id, IUIScreenController* controller,
                             engine::Transform* screenTransform) {
    // The window test comes first, so a controller that implemented both interfaces would go to
    // the window layer. One that implements neither is ignored. With a null transform the screen
    // is registered but stays under its present parent.
    if (auto* window = dynamic_cast<IWindowController*>(controller); window != nullptr && windowLayer) {
        windowLayer->RegisterScreen(id, window);
        if (screenTransform != nullptr) windowLayer->ReparentScreen(controller, screenTransform);
    } else if (auto* panel = dynamic_cast<IPanelController*>(controller); panel != nullptr && panelLayer) {
        panelLayer->RegisterScreen(id, panel);
        if (screenTransform != nullptr) panelLayer->ReparentScreen(controller, screenTransform);
    }
}

void UIFrame::RegisterPanel(const std::string& id, IPanelController* panel) {
    if (panelLayer) panelLayer->RegisterScreen(id, panel);
}
void UIFrame::RegisterWindow(const std::string& id, IWindowController* window) {
    if (windowLayer) windowLayer->RegisterScreen(id, window);
}
void UIFrame::UnregisterPanel(const std::string& id, IPanelController* panel) {
    if (panelLayer) panelLayer->UnregisterScreen(id, panel);
}
void UIFrame::UnregisterWindow(const std::string& id, IWindowController* window) {
    if (windowLayer) windowLayer->UnregisterScreen(id, window);
}

bool UIFrame::IsScreenRegistered(const std::string& id) const {
    ScreenKind kind = ScreenKind::None;
    return IsScreenRegistered(id, kind);
}

bool UIFrame::IsScreenRegistered(const std::string& id, ScreenKind& kind) const {
    // Reset first, so the caller never reads a stale kind after a false result. An id known to
    // both layers is reported as a window.
    kind = ScreenKind::None;
    if (windowLayer && windowLayer->IsScreenRegistered(id))
        kind = ScreenKind::Window;
    else if (panelLayer && panelLayer->IsScreenRegistered(id))
        kind = ScreenKind::Panel;
    return kind != ScreenKind::None;
}

IWindowController* UIFrame::CurrentWindows() const {
    return windowLayer ? windowLayer->CurrentWindow() : nullptr;
}
bool UIFrame::GetWindowIsPopup(const std::string& id) const {
    return windowLayer && windowLayer->GetWindowIsPopup(id);
}
std::string UIFrame::GetPreviousWindowId() const {
    return windowLayer ? windowLayer->GetPreviousWindowId() : std::string();
}

void UIFrame::HideAll(bool animate) {
    CloseAllWindows(animate);
    HideAllPanels(animate);
}
void UIFrame::CloseAllWindows(bool animate) {
    if (windowLayer) windowLayer->HideAll(animate);
}
void UIFrame::HideAllPanels(bool animate) {
    if (panelLayer) panelLayer->HideAll(animate);
}
void UIFrame::CloseAllVisibleWindows(bool animate) {
    if (windowLayer) windowLayer->HideAllVisible(animate);
}

// Reaches only registered windows that are ViewBase objects; for a panel, a native window or an
// unknown id it binds nothing and returns null.
ViewBase* UIFrame::BindLuaView(const std::string& id, const QVLua::LuaTable& table) {
    if (!windowLayer) return nullptr;
    auto* view = dynamic_cast<ViewBase*>(windowLayer->Find(id));
    if (view != nullptr) view->BindLua(table);
    return view;
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::UIFrame)
