/*
 * Drives a UIListView whose row views pass their hooks on to Lua objects, then reads back from Lua
 * what those objects recorded. The sample script keeps the objects it made in a list, and the
 * tests find a row's object there by its caption. The fixture installs the list types and scripts,
 * starts the script host and hands the view class its factory; without that factory a view acts as
 * the plain base view.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lua/LuaTestSupport.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/list/LuaListItemView.h"
#include "ui/framework/list/UIListView.h"

namespace {

using Kestrum::UI::UIListView;
using Veltrane::UI::LuaListItemView;

// The sample scripts' list items behind a vertical list whose rows the scripts size.
class LuaListItemViewTest : public lua_test::HostFixture {
protected:
    // The order matters: types and sample scripts are in place before Start, and the models and
    // the factory lookup follow once the host is running.
    void SetUp() override {
        HostFixture::SetUp();
        Kestrum::UI::InstallListTypes();
        LoadSampleScripts();
        Start();
        QVLua::LuaConfigScriptSide::InitModels();
        // The factory pointer is static and one test sets it to null, so it is assigned again for
        // each test.
        LuaListItemView::luaFactory = GameContext::Retrieve<ILuaListItemViewFactory>();
    }
    void TearDown() override {
        // Undoes the script models first and the base fixture last, the reverse of SetUp.
        lua_test::ForgetScriptModels();
        HostFixture::TearDown();
    }
    // Builds an initialised list with a 200 by 100 viewport, rows 20 high and an inactive template
    // bound to the sample script class. With autoSize the heights come from the script instead.
    UIListView* MakeList(bool autoSize) {
        engine::GameObject* go = engine::GameObject::Create("List");
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        auto* list = go->AddComponent<UIListView>();
        list->m_ScrollRect = go->AddComponent<engine::ScrollRect>();
        list->m_LayoutSetting.itemSize = {200, 20};
        list->m_LayoutSetting.spacing = {0, 0};
        list->m_LayoutSetting.autoItemSize = autoSize;
        // Enter animations are off so that they cannot affect the timing of the hooks counted
        // here.
        list->m_ItemAnimParam.playEnterAnim = false;
        engine::GameObject* templ = engine::GameObject::Create("Row");
        templ->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
        templ->SetActive(false);
        auto* view = templ->AddComponent<LuaListItemView>();
        view->m_BoundLuaClassName = "SampleItemView";
        list->m_ItemTemplate = view;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(list->Init());
        return list;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // Turns a script result into text so that strings and counters compare alike. Any other result
    // yields its type name, so a missing object or event shows up as a readable mismatch.
    std::string S(const std::string& expr) {
        QVLua::LuaValue v = Eval(expr);
        if (v.type() == QVLua::LuaValue::Type::String) return v.string();
        if (v.type() == QVLua::LuaValue::Type::Integer) return std::to_string(v.integer());
        return std::string(v.TypeName());
    }
    engine::LogCapture log{true};
};

TEST_F(LuaListItemViewTest, EveryHookReachesTheScriptObjectWithItsItem) {
    UIListView* list = MakeList(true);
    list->AddItem("row 0", {});
    // This caption has 21 characters, hence two full tens and a height of 20 + 2 * 10 = 40. "row
    // 0" has none and stays at 20, which makes 60 together.
    list->AddItem("a longer caption here", {});
    Step(3);
    auto* view = dynamic_cast<LuaListItemView*>(list->ItemToView(1));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->boundLuaView);
    // The typical view answers the sizes: 20 + 10 per ten caption characters.
    EXPECT_FLOAT_EQ(list->ItemPreferredSizeAll().y, 20 + 40);
    // The views made for rows: Awake and OnEnable once each, the bound item as a table with its caption.
    const std::string rowObject =
        "(function() for _, o in ipairs(package.loaded['items.SampleItemView'].made) do if o.caption == "
        "'a longer caption here' then return o end end end)()";
    EXPECT_EQ(S(rowObject + ".events.Awake"), "1");
    EXPECT_EQ(S(rowObject + ".events.OnEnable"), "1");
    EXPECT_EQ(S(rowObject + ".events.OnRetrieve"), "1");
    EXPECT_EQ(S(rowObject + ".data.itemIndex"), "1");
    list->GetItem(1)->SetCaption("renamed");
    // The recorded change reads new value, then old value. From here on the object has to be
    // looked up under its new caption, as the old one no longer matches.
    EXPECT_EQ(S("(function() for _, o in ipairs(package.loaded['items.SampleItemView'].made) do if o.caption "
                "== 'renamed' then "
                "return o.changes[1] end end end)()"),
              "caption=renamed<a longer caption here");
    list->SelectItem(1);
    Step();
    EXPECT_EQ(S("(function() for _, o in ipairs(package.loaded['items.SampleItemView'].made) do if o.caption "
                "== 'renamed' then "
                "return o.events.OnItemSelect end end end)()"),
              "1");
    // Per frame only when asked.
    EXPECT_EQ(S("(function() local n = 0 for _, o in ipairs(package.loaded['items.SampleItemView'].made) do "
                "n = n + (o.events.OnUpdate "
                "or 0) end return n end)()"),
              "0");
    // The flag is read while running: switched on for this view after it was bound, it gives one
    // OnUpdate per frame, two in two steps.
    view->m_CallUpdateFunction = true;
    Step(2);
    EXPECT_EQ(S("(function() for _, o in ipairs(package.loaded['items.SampleItemView'].made) do if o.caption "
                "== 'renamed' then "
                "return o.events.OnUpdate end end end)()"),
              "2");
}

TEST_F(LuaListItemViewTest, AFailingHookIsLoggedAndTheListGoesOn) {
    // Replaces the hook in the loaded script class before any view is made, so selecting a row
    // raises a Lua error.
    QVLua::LuaClient::Env().DoString(
        "package.loaded['items.SampleItemView'].OnItemSelect = function(self) error('select broke') end",
        "test");
    UIListView* list = MakeList(false);
    for (int i = 0; i < 3; ++i) list->AddItem("row " + std::to_string(i), {});
    Step(2);
    list->SelectItem(0);
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "select broke"));
    // The log must also name the script class and the hook, not just the error text.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SampleItemView.OnItemSelect"));
    // The error stays inside the hook: the selection itself is kept, and removing a row afterwards
    // still leaves the other two in view.
    EXPECT_EQ(list->SelectedIndex(), 0);
    list->RemoveItem(0);
    Step(2);
    EXPECT_EQ(list->InViewItemIndices().size(), 2u);
}

TEST_F(LuaListItemViewTest, WithoutAFactoryTheViewIsTheBaseView) {
    // Cleared before the list is made, so no view can be given a script object.
    LuaListItemView::luaFactory = nullptr;
    UIListView* list = MakeList(false);
    list->AddItem("row", {});
    Step(2);
    auto* view = dynamic_cast<LuaListItemView*>(list->ItemToView(0));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->boundLuaView);
    // With no script to ask, the base measurement answers zero.
    EXPECT_EQ(view->MeasureSize(list->GetItem(0)), engine::Vector2(0, 0));
}

}  // namespace
