#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lua/LuaValue.h"

namespace QVLua {

// Hands the objects assigned in the editor to a script table by their names: the first object of a name
// wins, across the five arrays and over keys the table had before; an empty element and a name clash
// are logged and skipped.
class LuaItemAssignHelper : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LuaItemAssignHelper)

public:
    std::vector<engine::Ptr<engine::GameObject>> goInjections;
    std::vector<engine::Ptr<engine::Button>> buttonInjections;
    std::vector<engine::Ptr<engine::Image>> imageInjections;
    std::vector<engine::Ptr<engine::Text>> textInjections;
    std::vector<engine::Ptr<engine::Object>> otherInjections;
    LuaTable luaTable;

    void InjectInspectorItems(const LuaTable& table);

private:
    template <class T>
    void Inject(const std::vector<engine::Ptr<T>>& items);
    // The five lists are what the designer assigns, so a copied view hands its own objects to its table.
    BOOST_DESCRIBE_CLASS(LuaItemAssignHelper, (engine::MonoBehaviour),
                         (goInjections, buttonInjections, imageInjections, textInjections, otherInjections), (), ())
};

}  // namespace QVLua
