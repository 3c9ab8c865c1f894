/*
 * Drives the script-backed view components from C++ and reads the outcome back through script
 * globals. A component finds its script class by luaScriptName, calls the class's new function on
 * Init, keeps the returned table in luaTable and forwards Refresh to it. The injection tests fill
 * a script table with the game objects a view lists, first on the view itself and then on an
 * instantiated copy. The fixture must have started the host before a chunk is run or evaluated.
 */
#include "../LuaTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "lua/lib/LuaItemAssignHelper.h"
#include "lua/lib/LuaViewParts.h"

using namespace QVLua;

namespace {

class LuaViewPartsTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        lua_test::HostFixture::SetUp();
        // Part.new counts its calls and records its arguments; select('#', ...) gives the number
        // passed after root, so the tests can tell spread values from one packed table. Empty.new
        // returns nothing.
        SetMain(R"(
Part = {}
function Part.new(root, ...) calls = (calls or 0) + 1; last = {root = root, n = select('#', ...), ...}; return {root = root} end
Empty = {}
function Empty.new() end
)");
        Start();
    }
};

TEST_F(LuaViewPartsTest, InitSpreadsOnceAndRefreshWarnsWithoutAnObject) {
    auto* part = engine::GameObject::Create("pkg")->AddComponent<DailyPackageView>();
    part->luaScriptName = "Part";
    part->storeItemId = 7;
    part->Init({part->storeItemId});
    // The second Init must not reach the script: calls stays 1 and last[1] is still 7, not 1.
    part->Init({1, 2});
    EXPECT_EQ(Eval("calls").integer(), 1);
    EXPECT_EQ(Eval("last.n").integer(), 1);
    EXPECT_EQ(Eval("last[1]").integer(), 7);
    EXPECT_EQ(Eval("last.root.name").string(), "pkg");
    EXPECT_TRUE(part->luaTable);

    auto* six = engine::GameObject::Create("six")->AddComponent<CSBaseItemCell>();
    six->luaScriptName = "Part";
    // Six values do not spread like the single one above. They arrive as one table, so the
    // argument count is 1 and that table's length is 6.
    six->Init({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Eval("last.n").integer(), 1);
    EXPECT_EQ(Eval("#last[1]").integer(), 6);

    auto* empty = engine::GameObject::Create("empty")->AddComponent<CSBaseItemCell>();
    empty->luaScriptName = "Empty";
    // A constructor that returns nothing still marks the cell as inited but leaves luaTable empty,
    // and that is the state in which Refresh logs a warning instead of calling a script.
    empty->Init();
    EXPECT_TRUE(empty->inited);
    EXPECT_FALSE(empty->luaTable);
    engine::LogCapture capture;
    empty->Refresh({1});
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "no script object"));
    EXPECT_FALSE(GameUtil::LoadDecryptBytes("any"));
    EXPECT_EQ(GameUtil::CreatePrefab("any"), nullptr);
}

TEST_F(LuaViewPartsTest, TheBridgeCallsWhatTheScriptSetAndTheBoxPassesItsActions) {
    engine::GameObject* go = engine::GameObject::Create("bridged");
    auto* bridge = go->AddComponent<LuaMonoBridge>();
    LuaClient::Env().SetGlobal("bridge", static_cast<engine::Object*>(bridge));
    LuaClient::Env().DoString(
        "seen = {} bridge.LuaOnDisable = function() table.insert(seen, 'disable') end "
        "bridge.LuaOnEnable = function() table.insert(seen, 'enable') end");
    // The object starts active and the handlers are set after that, so seen records just the two
    // switches made here, disable first.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Eval("table.concat(seen, ',')").string(), "disable,enable");

    LuaClient::Env().DoString(R"(
ShopBoxView = {}
function ShopBoxView.new(root, id, open, preview) return {id = id, open = open, Refresh = function(self, now) self.now = now; self.open(id, true, 2) end} end
)");
    auto* box = engine::GameObject::Create("box")->AddComponent<ShopBoxView>();
    box->shopItemId = 3;
    // The callback captures this vector by reference, so it has to outlive the Refresh call that
    // runs the callback.
    std::vector<int32_t> opened;
    box->Init(
        [&](int32_t chest, bool byRv, int32_t count) {
            opened = {chest, byRv ? 1 : 0, count};
        },
        nullptr);
    // The round trip goes from Refresh(99) to the script's Refresh, which stores 99 in now and
    // calls open(3, true, 2). That comes back to the C++ callback, where true is stored as 1.
    box->Refresh(99);
    EXPECT_EQ(opened, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(box->luaTable.Get("now").integer(), 99);
}

TEST_F(LuaViewPartsTest, InjectionKeepsTheFirstOfANameAndLogs) {
    engine::GameObject* view = engine::GameObject::Create("View");
    auto* helper = view->AddComponent<LuaItemAssignHelper>();
    engine::GameObject* a = engine::GameObject::Create("Icon");
    engine::GameObject* b = engine::GameObject::Create("Icon");
    engine::GameObject* c = engine::GameObject::Create("Taken");
    // The list is walked in order: a goes in, the null entry is logged as empty, b repeats the
    // name Icon, and c meets the key that tb already holds. A conflict leaves the earlier value in
    // place, so Taken stays 1.
    helper->goInjections = {a, nullptr, b, c};
    LuaTable tb = Eval("{Taken = 1}").table();
    engine::LogCapture capture;
    helper->InjectInspectorItems(tb);
    EXPECT_EQ(capture.Messages(engine::LogType::Error),
              (std::vector<std::string>{"View has empty inject item", "View:View Has Conflict Item Name:Icon",
                                        "View:View Has Conflict Item Name:Taken"}));
    LuaClient::Env().SetGlobal("tb", tb);
    LuaClient::Env().SetGlobal("a", static_cast<engine::Object*>(a));
    EXPECT_TRUE(Eval("tb.Icon == a").boolean());
    EXPECT_EQ(Eval("tb.Taken").integer(), 1);
}

// A view copied from its template brings its assigned objects along, remapped to the copy's own children.
TEST_F(LuaViewPartsTest, ACopiedViewHandsItsOwnObjectsToItsTable) {
    engine::GameObject* view = engine::GameObject::Create("View");
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    // Parenting the icon under the view makes it part of what is copied, which lets the copy's
    // list point to its own child.
    icon->transform()->SetParent(view->transform());
    view->AddComponent<LuaItemAssignHelper>()->goInjections = {icon};
    engine::LogCapture capture;
    engine::GameObject* copy = engine::Instantiate(view);
    ASSERT_NE(copy, nullptr);
    auto* helper = copy->GetComponent<LuaItemAssignHelper>();
    ASSERT_NE(helper, nullptr);
    // Asserted rather than expected, because the next lines index element 0.
    ASSERT_EQ(helper->goInjections.size(), 1u);
    EXPECT_NE(helper->goInjections[0].get(), icon);
    EXPECT_EQ(helper->goInjections[0]->transform()->parent(), copy->transform());
    EXPECT_TRUE(capture.Messages(engine::LogType::Error).empty());
    LuaTable tb = Eval("{}").table();
    helper->InjectInspectorItems(tb);
    LuaClient::Env().SetGlobal("tb", tb);
    LuaClient::Env().SetGlobal("icon", static_cast<engine::Object*>(helper->goInjections[0].get()));
    EXPECT_TRUE(Eval("tb.Icon == icon").boolean());
}

}  // namespace
