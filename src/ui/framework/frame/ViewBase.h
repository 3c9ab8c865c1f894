#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <string_view>

#include "lua/LuaValue.h"
#include "ui/framework/frame/ScreenController.h"

namespace Ombrel::UIFramework {

// A window whose hooks are actions the scripts set on it.
class ViewBase : public AWindowControllerT<ViewBaseProperties> {
    ENGINE_COMPONENT_DECLARED(ViewBase)
public:
    QVLua::LuaTable luaTable;
    std::function<void()> LuaRemoveListeners;
    std::function<void()> LuaOnEnable;
    std::function<void()> LuaOnDisable;
    std::function<void()> LuaOnDestroy;
    std::function<void()> LuaOnPropertiesSet;
    std::function<void()> LuaOnHiding;
    std::function<void()> LuaOnInTransitionFinished;
    std::function<void()> LuaOnOutTransitionFinished;

    // Stores the table, hands it the template-assigned objects and follows the transitions.
    void BindLua(const QVLua::LuaTable& table);
    void OnInTransitionFinished(IUIScreenController* screen);
    void OnOutTransitionFinished(IUIScreenController* screen);

protected:
    void OnPropertiesSet() override;
    void RemoveListeners() override;
    void WhileHiding() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A script error is logged with its traceback; the frame goes on.
    static void Run(const std::function<void()>& action, std::string_view hook);
    bool bound_ = false;

    BOOST_DESCRIBE_CLASS(ViewBase, (AWindowControllerT<ViewBaseProperties>), (), (), ())
};

}  // namespace Ombrel::UIFramework
