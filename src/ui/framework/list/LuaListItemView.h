#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <memory>
#include <string>

#include "lua/ILuaListItemView.h"
#include "ui/framework/list/UIListItemViewBase.h"

namespace Veltrane::UI {

// A list item view whose behaviour the scripts write: every event of the view reaches the script object
// the factory made for it. Each forwarded call is protected: a script error is logged with its traceback
// and the view goes on.
class LuaListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(LuaListItemView)
public:
    // The scripts' factory, handed over at start-up; without it views stay unbound.
    // Defined beside its run-scope entry, so a program that sets it links the entry too.
    static std::shared_ptr<ILuaListItemViewFactory> luaFactory;

    std::string m_BoundLuaClassName;
    bool m_CallUpdateFunction = false;
    std::shared_ptr<ILuaListItemView> boundLuaView;

    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;
    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    engine::Vector2 MeasureSize(const Kestrum::UI::ListItemPtr& item) override;
    void OnRelease() override;
    void OnRetrieve() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnItemSelect() override;
    void OnItemDeselect() override;

private:
    // Makes the script object once, when there is a factory.
    void Bind();
    bool bindTried_ = false;
    // Runs one forward to the script object when bound; a failure is logged, never thrown.
    void Forward(const char* hook, const std::function<void(ILuaListItemView&)>& call);

    BOOST_DESCRIBE_CLASS(LuaListItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_BoundLuaClassName, m_CallUpdateFunction), (), ())
};

}  // namespace Veltrane::UI
