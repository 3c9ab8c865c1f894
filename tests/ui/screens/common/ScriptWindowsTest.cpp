/*
 * Runs the program's window frame and UI front over the sample Lua scripts, and checks that script
 * windows open, show their texts and cells, and run their callbacks. A test opens a screen through
 * the front, the frame or Lua itself, steps a few frames, then finds controls by their path below
 * the window and presses buttons by invoking onClick. Closing takes frames as well, so a loop
 * steps on before it opens the next window. The localization resolver, the script source and the
 * script client are static and must be put back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaTestSupport.h"
#include "lua/lib/LuaLookup.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/SampleFrameFixture.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/screens/common/CoinFlyingAnim.h"
#include "ui/screens/common/CollectAnimVC.h"

namespace {

using Ombrel::UIFramework::ViewBase;
using QVLua::LuaLookup;

// The program's frame and UI front over the sample game's scripts: the frame asks the scripts which
// screens they show, and the scripts serve the dialog.
class ScriptWindowsTest : public frametest::SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        // The one key known here is tips_title; any other gets an empty text. The dialog's default
        // title "Notice" therefore proves that it asked for that key.
        TextLocalizationResolvers::SetGetLocalization(
            [](const std::string& key) -> std::string { return key == "tips_title" ? "Notice" : ""; });
        Preload(nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
        // Libraries and script source have to be in place before Init at the end, which starts the
        // scripts that use them.
        QVLua::InstallScriptLibraries();
        // The lambda owns its copy of the scripts, so it stays valid after SetUp returns. A key it
        // does not know gives nullopt, not an empty script.
        QVLua::LuaClient::SetScriptSource([scripts = lua_test::SampleScripts()](std::string_view key)
                                              -> std::optional<std::vector<uint8_t>> {
            auto it = scripts.find(std::string(key));
            if (it == scripts.end()) return std::nullopt;
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    void TearDown() override {
        // The client goes first, while its script source is still set. Source and resolver are
        // then cleared because they are static and would otherwise carry over into the next test.
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        lua_test::ForgetScriptModels();
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        SampleFrameTest::TearDown();
    }
    // Asks the scripts whether they prepared this screen. The id is pasted into a Lua string in
    // single quotes, so it must not contain a quote or a backslash.
    bool Prepared(const std::string& id) {
        return QVLua::LuaClient::Env()
            .DoString("for _, id in ipairs(ViewManager.prepared) do if id == '" + id +
                      "' then return true end end return false")
            .front()
            .boolean();
    }
    // Looked up afresh on each use, as the window comes and goes during a test. The result is null
    // both when no such window is found and when it is not a script window.
    ViewBase* Dialog() { return dynamic_cast<ViewBase*>(frame->WindowLayer()->Find("DialogView")); }
    // A fatal assertion leaves this helper but not the calling test, which goes on and fails again
    // at its own checks.
    void Press(const std::string& path) {
        auto* button = LuaLookup::GetComponent<engine::Button>(Dialog(), path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick().Invoke();
    }
    // A missing control reads as "(none)", so it cannot pass for a control with an empty text.
    std::string Text(const std::string& path) {
        auto* text = LuaLookup::GetComponent<engine::Text>(Dialog(), path);
        return text == nullptr ? "(none)" : text->text();
    }
    // Looks at the object's own flag, not at its parents'. A path that leads nowhere counts as
    // inactive too.
    bool Active(const std::string& path) {
        engine::GameObject* go = LuaLookup::GetGameObject(Dialog(), path);
        return go != nullptr && go->activeSelf();
    }

    // Counts direct children that are switched on; hidden ones are left out, and a missing parent
    // gives 0.
    int ActiveChildren(const std::string& path) {
        engine::Transform* parent = LuaLookup::GetChild(Dialog(), path);
        int active = 0;
        for (int32_t i = 0; parent != nullptr && i < parent->childCount(); ++i)
            active += parent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }

    Veltrane::UIManager* front = nullptr;
};

TEST_F(ScriptWindowsTest, AListedScreenIdOpensAsAScriptWindowAndAnUnlistedOneAsItsOwn) {
    struct Case {
        std::string id;
        bool scripted;
    };
    for (const Case& c : std::vector<Case>{{"SampleLuaWindow", true}, {"SampleWindow", false}}) {
        SCOPED_TRACE(c.id);
        frame->OpenWindow(c.id);
        Step(2);
        EXPECT_EQ(Current(), c.id);
        // A script window is recognised by its class: the listed id must be shown by a ViewBase,
        // the unlisted one by some other class.
        EXPECT_EQ(dynamic_cast<ViewBase*>(frame->WindowLayer()->Find(c.id)) != nullptr, c.scripted);
        EXPECT_EQ(Prepared(c.id), c.scripted);
        frame->CloseWindow(c.id);
        // Lets the closing finish, so the next case does not start on a window that is still going
        // away.
        Step(30);
    }
}

// Each button closes the dialog and runs its own action, once; showing runs nothing, and the dialog shown
// again holds one handler per button.
TEST_F(ScriptWindowsTest, TheFrontsDialogShowsAndRunsEachActionOnlyOnItsButton) {
    struct Case {
        std::string button;
        std::vector<std::string> calls;
    };
    // The close button counts as cancel here, so two of the three cases expect the same call.
    const std::vector<Case> cases = {
        {"ConfirmButton", {"confirm"}}, {"CancelButton", {"cancel"}}, {"CloseButton", {"cancel"}}};
    engine::LogCapture log;
    // One list for every showing: a handler left from an earlier showing would add to it.
    std::vector<std::string> calls;
    QVConfig::ItemViewInfo face;
    face.id = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        // The title is passed empty, which makes the dialog fall back to the localized "Notice"
        // checked below. The two faces must give two visible cells.
        front->ShowDialogView(
            "Leave the battle?", "", [&] { calls.push_back("confirm"); }, [&] { calls.push_back("cancel"); }, true,
            {face, face});
        Step(3);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Current(), "DialogView");
        EXPECT_EQ(Text("Title"), "Notice");
        EXPECT_EQ(Text("Content"), "Leave the battle?");
        EXPECT_TRUE(Active("CancelButton"));
        EXPECT_FALSE(Active("ConfirmButton/UpperText"));
        EXPECT_EQ(ActiveChildren("Cells"), 2);
        EXPECT_TRUE(calls.empty());
        Press(c.button);
        // The handlers run inside Press, so no step is needed. The whole list is compared: in the
        // second case, a cancel handler left from the first showing would make it cancel, cancel
        // instead of one cancel.
        EXPECT_EQ(calls, c.calls);
        Step(30);
        EXPECT_NE(Current(), "DialogView");
    }

    // A record of the opener's own: its texts, no cancel button, and no action for the close button.
    DialogViewParamDef own;
    own.content = "Sweep again?";
    own.title = "Sweep complete";
    own.confirmBtnText = "Continue";
    own.confirmBtnUpperText = "2 left";
    bool confirmed = false;
    own.confirmCallback = [&] { confirmed = true; };
    front->ShowDialogView(own);
    Step(3);
    EXPECT_EQ(Text("Title"), "Sweep complete");
    EXPECT_EQ(Text("ConfirmButton/Text"), "Continue");
    EXPECT_EQ(Text("ConfirmButton/UpperText"), "2 left");
    // This record asks for no cancel button and brings no faces, so both the button and the cell
    // area must be hidden again, although the earlier showings had them.
    EXPECT_FALSE(Active("CancelButton"));
    EXPECT_FALSE(Active("Cells"));
    Press("CloseButton");
    // With no cancel callback set, closing must simply do nothing, and above all not run the
    // confirm action.
    EXPECT_FALSE(confirmed);
    // The capture began before the first showing, so an error logged by any of the four showings
    // fails the test with its own text.
    for (const std::string& m : log.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

// The fighter reset dialog with the table the game controller opens it with: its texts, one cell per item
// the reset gives back and the cost; only the confirm button runs the confirm action, once.
TEST_F(ScriptWindowsTest, TheResetDialogShowsItsTableAndRunsTheResetOnlyWhenConfirmed) {
    // Replaces the resolver from SetUp for this test; TearDown clears whichever one is set.
    TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
        return key == "fighter_reset" ? "Reset fighter" : key == "fighter_reset_desc" ? "Gives back" : "";
    });
    engine::LogCapture log;
    int32_t resets = 0;
    // Fills the Lua table that the dialog is opened with. The two equal bundles must give two
    // cells, so equal rewards are not merged, and the cost of 100 must show as "x100".
    const auto open = [&] {
        QVConfig::ItemDropBundle stars;
        stars.itemType = 1;
        stars.itemCount = 200;
        QVConfig::ItemBundle cost;
        cost.itemType = 14;
        cost.itemCount = 100;
        QVLua::LuaTable table = QVLua::LuaClient::luaEnv->NewTable();
        table.Set("itemDropBundles", QVLua::LuaArg(std::vector<QVConfig::ItemDropBundle>{stars, stars}));
        table.Set("resetConsumeItems", QVLua::LuaArg(cost));
        // The lambda is wrapped as std::function<void()> to give LuaArg a named callable type. It
        // refers to the local counter, so it must not be run after the test has ended.
        table.Set("ConfirmAction", QVLua::LuaArg(std::function<void()>([&] { ++resets; })));
        table.Set("titleKey", "fighter_reset");
        table.Set("descKey", "fighter_reset_desc");
        EXPECT_NE(frame->OpenWindowOnLua("ResetDialogView", table), nullptr);
        Step(3);
    };
    const auto reset = [&]() -> ViewBase* { return dynamic_cast<ViewBase*>(frame->WindowLayer()->Find("ResetDialogView")); };
    const auto text = [&](const std::string& path) {
        auto* t = LuaLookup::GetComponent<engine::Text>(reset(), path);
        return t == nullptr ? std::string("(none)") : t->text();
    };
    struct Case {
        std::string button;
        int32_t resets;
    };
    for (const Case& c : std::vector<Case>{{"CancelButton", 0}, {"CloseButton", 0}, {"ConfirmButton", 1}}) {
        SCOPED_TRACE(c.button);
        // Set back for each button, so the expected number is that of a single showing: 1 after
        // confirm, 0 after cancel or close.
        resets = 0;
        open();
        ASSERT_NE(reset(), nullptr);
        EXPECT_EQ(Current(), "ResetDialogView");
        EXPECT_EQ(text("Title"), "Reset fighter");
        EXPECT_EQ(text("Desc"), "Gives back");
        EXPECT_EQ(text("Cost/Text"), "x100");
        engine::Transform* cells = LuaLookup::GetChild(reset(), "Cells");
        int32_t shownCells = 0;
        // Children that are switched off are not counted, so spare cells under the same parent
        // would not disturb the result.
        for (int32_t i = 0; cells != nullptr && i < cells->childCount(); ++i)
            shownCells += cells->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shownCells, 2);
        EXPECT_EQ(resets, 0) << "showing runs nothing";
        auto* button = LuaLookup::GetComponent<engine::Button>(reset(), c.button);
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
        EXPECT_EQ(resets, c.resets);
        Step(30);
        EXPECT_NE(Current(), "ResetDialogView");
    }
    for (const std::string& m : log.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

// Opened without its record, the dialog says so and shows; nothing fails.
TEST_F(ScriptWindowsTest, ADialogWithoutItsRecordIsLoggedAndRunsNothing) {
    engine::LogCapture log;
    // An empty std::any stands for the missing record. The window must be created all the same and
    // be the current one after the steps.
    EXPECT_NE(frame->OpenWindowOnLua("DialogView", std::any()), nullptr);
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[DialogView] opened without its DialogViewParamDef"));
    EXPECT_EQ(Current(), "DialogView");
}

// The scripts open the collect window with its record, start the flight panel and fly coins themselves.
TEST_F(ScriptWindowsTest, TheScriptsOpenTheCollectWindowAndFlyCoins) {
    std::vector<std::string> flights;
    // Puts the number of bundles, the star target's x and the equipment target's y into one
    // string, which shows that neither the two targets nor their coordinates were swapped on the
    // way from Lua.
    front->onFlyAnim.AddListener([&](const std::vector<QVConfig::ItemDropBundle>& bundles, engine::Vector3 star,
                                     engine::Vector3 equip) {
        flights.push_back(std::to_string(bundles.size()) + " to " + std::to_string(int(star.x)) + "," +
                          std::to_string(int(equip.y)));
    });
    QVLua::LuaClient::Env().DoString(R"(
        local frame = Veltrane.UIManager.main():GetFrame()
        local stars = ItemDropBundle({ itemType = 14, itemCount = 5 })
        frame:OpenWindow(ViewConst.VIEW_COLLECT_ANIM, CollectAnimProperties({ itemDropBundles = { stars } }))
        Veltrane.UIManager.main():ShowFlyAnimPanelView({ stars, stars }, Vector3({ x = 40, y = 0, z = 0 }),
                                                       Vector3({ x = 0, y = -300, z = 0 }))
    )");
    Step(1);
    // Finding the window under this id also shows that the scripts' VIEW_COLLECT_ANIM constant
    // names the right screen.
    auto* collect = dynamic_cast<CollectAnimVC*>(frame->WindowLayer()->Find("CollectAnimView"));
    ASSERT_NE(collect, nullptr);
    ASSERT_EQ(collect->Properties()->itemDropBundles.size(), 1u);
    EXPECT_EQ(collect->Properties()->itemDropBundles[0].itemCount, 5);
    // Two bundles, star x 40 and equipment y -300 give "2 to 40,-300"; one entry means that the
    // event was raised once.
    EXPECT_EQ(flights, std::vector<std::string>{"2 to 40,-300"});

    auto* go = engine::GameObject::Create("Flight");
    go->AddComponent<engine::RectTransform>();
    auto* anim = go->AddComponent<CoinFlyingAnim>();
    anim->m_CoinTemplate = engine::GameObject::Create("Coin");
    engine::GameObject* face = engine::GameObject::Create("Face");
    // Each form calls FlyCoin with another number of arguments, and that number picks the
    // overload: 9 with a template object, 8 with scales, 6 without. The last branch passes 3,
    // which matches none. The object before the colon is not counted.
    QVLua::LuaClient::Env().DoString(R"(
        function Fly(anim, face, form)
            local from, to = Vector3({ x = 0, y = 0, z = 0 }), Vector3({ x = 100, y = 200, z = 0 })
            if form == "template" then anim:FlyCoin(face, 2, from, to, 0.8, 0.65, 0.6, 0.1, 0.01)
            elseif form == "scaled" then anim:FlyCoin(3, from, to, 0.8, 0.65, 0.6, 0.1, 0.01)
            elseif form == "plain" then anim:FlyCoin(4, from, to, 0.6, 0.1, 0.01)
            else anim:FlyCoin(4, from, to) end
        end
    )");
    struct Case {
        std::string form;
        int32_t quantity;  // of the new group; 0: the call is refused
    };
    for (const Case& c : std::vector<Case>{{"template", 2}, {"scaled", 3}, {"plain", 4}, {"short", 0}}) {
        SCOPED_TRACE(c.form);
        // Taken before the call, as the groups pile up over the cases. No frame is stepped in this
        // loop, so none of them is dropped in between.
        const size_t groups = anim->groups().size();
        if (c.quantity == 0) {
            try {
                // The refusal inside Lua must come out of CallLua as a C++ exception. If nothing
                // is thrown, the next line records the failure.
                QVLua::LuaClient::CallLua("Fly", {QVLua::LuaArg(anim), QVLua::LuaArg(face), c.form});
                ADD_FAILURE() << "a call of three arguments flew";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("FlyCoin takes 6, 8 or 9 arguments, not 3"), std::string::npos)
                    << e.what();
            }
            // The refused call must not leave a half-made group behind.
            EXPECT_EQ(anim->groups().size(), groups);
            continue;
        }
        QVLua::LuaClient::CallLua("Fly", {QVLua::LuaArg(anim), QVLua::LuaArg(face), c.form});
        ASSERT_EQ(anim->groups().size(), groups + 1);
        EXPECT_EQ(anim->groups().back().quantity, c.quantity);
        EXPECT_FLOAT_EQ(anim->groups().back().to.y, 200.0f);
    }
    // The template form flew copies of this object, and the call hides the object it was given.
    EXPECT_FALSE(face->activeSelf());
    // The groups stand in the order of the cases: index 1 is the scaled form with its end scale of
    // 0.65, index 2 the plain form, which passes no scale and gets 1.
    EXPECT_FLOAT_EQ(anim->groups()[1].scaleTo.x, 0.65f);
    EXPECT_FLOAT_EQ(anim->groups()[2].scaleTo.x, 1.0f);
}

}  // namespace
