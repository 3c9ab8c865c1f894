/*
 * Connects the list to the component templates and to Lua. InstallListTypes does the part that is
 * needed once: the component types, the conversion of a list entry, and handing
 * RegisterListScriptTypes to the Lua client. RegisterListScriptTypes then publishes the layout
 * modes and the methods that scripts may call on a UIListView. These methods forward straight to
 * the list and take numbers and texts, so no ListItem pointer passes through them.
 */
#include "ui/framework/list/ListTypes.h"

#include <functional>
#include <map>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaGameTypes.h"
#include "ui/framework/list/LuaListItemView.h"
#include "ui/framework/list/UIListView.h"

namespace Kestrum::UI {

void RegisterListScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    // The numbers are written out here and not taken from a C++ enum, so a change to the layout
    // modes must be repeated by hand.
    LuaBinding::Enum(env.L(), "Kestrum.UI.UIListView.LayoutMode",
                     {{"Vertical", 1}, {"Horizontal", 2}, {"Grid", 3}});
    using L = UIListView;
    LuaBinding::ObjectMethod<L>("Init", std::function<bool(L&)>([](L& l) { return l.Init(); }));
    LuaBinding::ObjectMethod<L>("UpdateNow", std::function<void(L&)>([](L& l) { l.UpdateNow(); }));
    // The result is the new item's unique id, not its position in the list. The item starts with
    // an empty custom object.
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
    LuaBinding::ObjectMethod<L>("PlayItemsEnterAnim",
                                std::function<void(L&, int32_t, std::string)>(
                                    [](L& l, int32_t o, std::string t) { l.PlayItemsEnterAnim(o, t); }));
    LuaBinding::ObjectMethod<L>("PlayItemsExitAnim",
                                std::function<void(L&, int32_t, std::string)>(
                                    [](L& l, int32_t o, std::string t) { l.PlayItemsExitAnim(o, t); }));
    LuaBinding::ObjectMethod<L>("ScrollToIndex",
                                std::function<void(L&, int32_t)>([](L& l, int32_t i) { l.ScrollTo(i); }));
}

void InstallListTypes() {
    static bool installed = false;
    // The flag is set before the registrations run, so a second call returns at once, even one
    // made while they are still running.
    if (installed) return;
    installed = true;
    engine::RegisterComponentType<UIListView>();
    engine::RegisterComponentType<UIListItemViewStandard>();
    engine::RegisterComponentType<Veltrane::UI::LuaListItemView>();
    // A list entry reaches the scripts as a table of its values at the moment of the call.
    QVLua::AddAnyConversion(typeid(ListItemPtr), [](const std::any& a) -> QVLua::LuaArg {
        // The function is registered under typeid(ListItemPtr), so the any has to hold exactly
        // that type; any_cast throws for another one. The reference avoids a copy of the shared
        // pointer.
        const ListItemPtr& item = std::any_cast<const ListItemPtr&>(a);
        if (!item) return QVLua::LuaArg();
        using QVLua::LuaValue;
        // The values are copied, so a table that a script keeps does not follow a later
        // SetCaption. The custom object is not among them, and itemIndex is -1 for an item without
        // an owner.
        std::map<std::string, LuaValue> t{{"uniqueId", LuaValue::Integer(item->uniqueId())},
                                          {"caption", LuaValue::String(item->Caption())},
                                          {"content", LuaValue::String(item->Content())},
                                          {"tag", LuaValue::String(item->Tag())},
                                          {"intTag", LuaValue::Integer(item->IntTag())},
                                          {"interactable", LuaValue::Boolean(item->Interactable())},
                                          {"itemIndex", LuaValue::Integer(item->ItemIndex())}};
        return QVLua::LuaArg(std::move(t));
    });
    // Only the address is handed over; nothing is registered with a Lua state at this point.
    QVLua::LuaClient::AddTypeRegistration(&RegisterListScriptTypes);
}

}  // namespace Kestrum::UI
