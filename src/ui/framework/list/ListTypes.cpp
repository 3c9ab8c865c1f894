#include "ui/framework/list/ListTypes.h"

#include <functional>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "ui/framework/list/UIListView.h"

namespace Kestrum::UI {

void RegisterListScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    LuaBinding::Enum(env.L(), "Kestrum.UI.UIListView.LayoutMode",
                     {{"Vertical", 1}, {"Horizontal", 2}, {"Grid", 3}});
    using L = UIListView;
    LuaBinding::ObjectMethod<L>("Init", std::function<bool(L&)>([](L& l) { return l.Init(); }));
    LuaBinding::ObjectMethod<L>("UpdateNow", std::function<void(L&)>([](L& l) { l.UpdateNow(); }));
    LuaBinding::ObjectMethod<L>(
        "AddItemCaption", std::function<int32_t(L&, std::string)>(
                              [](L& l, std::string c) { return l.AddItem(c, std::any{})->uniqueId(); }));
    LuaBinding::ObjectMethod<L>("RemoveItemAt",
                                std::function<void(L&, int32_t)>([](L& l, int32_t i) { l.RemoveItem(i); }));
    LuaBinding::ObjectMethod<L>("RemoveAllItems", std::function<void(L&)>([](L& l) { l.RemoveAllItems(); }));
    LuaBinding::ObjectMethod<L>("GetItemCount",
                                std::function<int32_t(L&)>([](L& l) { return l.ItemCount(); }));
    LuaBinding::ObjectMethod<L>("SelectItemAt",
                                std::function<void(L&, int32_t)>([](L& l, int32_t i) { l.SelectItem(i); }));
    LuaBinding::ObjectMethod<L>("DeselectItemAt",
                                std::function<void(L&, int32_t)>([](L& l, int32_t i) { l.DeselectItem(i); }));
    LuaBinding::ObjectMethod<L>("GetSelectedIndex",
                                std::function<int32_t(L&)>([](L& l) { return l.SelectedIndex(); }));
    LuaBinding::ObjectMethod<L>("ScrollToIndex",
                                std::function<void(L&, int32_t)>([](L& l, int32_t i) { l.ScrollTo(i); }));
}

void InstallListTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::RegisterComponentType<UIListView>();
    engine::RegisterComponentType<UIListItemViewStandard>();
    QVLua::LuaClient::AddTypeRegistration(&RegisterListScriptTypes);
}

}  // namespace Kestrum::UI
