/*
 * Runs the sample scripts against the bound game types: script-state tables, model proxies, the
 * context lookup, constants and helpers, and the 3D box views. The fixture loads the samples,
 * starts the host and initialises the models in that order, and TearDown removes what the tests
 * put into the shared context. Many checks are pairs of a Lua expression and its expected text,
 * evaluated through tostring. Others call scripts from C++ and read the effect on the C++ side, or
 * the other way round.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "config/GameConst.h"
#include "config/StoreConfig.h"
#include "data/ScriptModelStandIns.h"
#include "engine/core/Debug.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaScriptHost.h"
#include "lua/LuaScriptModels.h"
#include "stage/Button3D.h"
#include "stage/TugBoxView3D.h"

using namespace QVLua;

namespace {

// Every value as the script's tostring gives it, so one table of cases reads them all.
class LuaBoundTypesTest : public lua_test::HostFixture {
protected:
    // Runs after every test, so it also unregisters keys the finished test never registered. The
    // context entries and script models go first and the base fixture's teardown comes last.
    void TearDown() override {
        lua_test::ForgetScriptModels();
        UnregisterScriptModelStandIns();
        GameContext::Unregister<Veltrane::Data::StoreConfig>();
        GameContext::Unregister("storeByKey");
        GameContext::Unregister("plainNumber");
        GameContext::Unregister("sceneObject");
        lua_test::HostFixture::TearDown();
    }
    // The order matters: the samples must be in place before Start runs them, and InitModels needs
    // the running state. Tests that retrieve models, or use the script-side classes, call this
    // first.
    void StartSamples() {
        LoadSampleScripts();
        Start();
        LuaConfigScriptSide::InitModels();
    }
    // tostring looks only at its first argument, so an expression with several results is judged
    // by the first: pcall(f) that fails gives "false" and its error message is dropped. A nil
    // result reads "nil", and "?" stands for a result that is not a string.
    std::string Text(const std::string& expr) {
        const LuaValue v = Eval("tostring(" + expr + ")");
        return v.type() == LuaValue::Type::String ? v.string() : "?";
    }
    struct Case {
        const char* expr;
        std::string expected;
    };
    // Streams the expression into each failure, since the shared assertion line would not tell
    // which case broke.
    void ExpectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) EXPECT_EQ(Text(c.expr), c.expected) << c.expr;
    }
};

TEST_F(LuaBoundTypesTest, TheStagesTablesLiveInTheScriptState) {
    StartSamples();
    std::shared_ptr<IScriptHost> host = GameContext::Retrieve<IScriptHost>();
    ASSERT_TRUE(std::dynamic_pointer_cast<LuaScriptHost>(host)) << "not the memory stand-in";
    // The value 2 set here drives the numbers below: AnswerOffer stores 2 * 10 = 20 in answered,
    // and Pick returns 20 + 1 = 21.
    ScriptTablePtr offer = NewScriptTableWithInt(host.get(), "skip_wave_count", 2);
    ASSERT_TRUE(offer);

    // The window's script gets the same table: it reads the game's field and answers in it.
    LuaClient::Env().DoString(
        "function AnswerOffer(t) t.answered = t.skip_wave_count * 10; t.Pick = function(self) return "
        "self.answered + 1 end end",
        "test");
    // The result is optional, so it is asserted before being dereferenced; reading an empty
    // optional would be undefined behaviour.
    const std::optional<LuaArg> arg = ArgFromAny(std::any(offer));
    ASSERT_TRUE(arg);
    LuaClient::CallLua("AnswerOffer", {*arg});
    EXPECT_EQ(offer->GetInt("answered"), 20);
    // Pick reads self.answered, so 21 also shows that CallTableFunc passes the table itself as the
    // first argument.
    EXPECT_EQ(CallTableFunc<int64_t>(*offer, "Pick"), 21);
    // Reads never fail: a missing field, a field of another kind, a missing function.
    EXPECT_EQ(offer->GetString("skip_wave_count"), "");
    EXPECT_EQ(offer->GetInt("nothing"), 0);
    EXPECT_EQ(offer->GetTable("answered"), nullptr);
    EXPECT_EQ(CallTableFunc<bool>(*offer, "Missing"), false);
}

TEST_F(LuaBoundTypesTest, AScriptErrorInATableFunctionGivesNothingAndIsLogged) {
    StartSamples();
    ScriptTablePtr t = GameContext::Retrieve<IScriptHost>()->NewTable();
    LuaClient::Env().DoString("function Arm(t) t.Boom = function() error('no box') end end", "test");
    LuaClient::CallLua("Arm", {*ArgFromAny(std::any(t))});
    // Capturing starts before the failing call, so that the error it logs is seen.
    engine::LogCapture log;
    // The script's error does not reach the caller as an exception; the result is the type's zero
    // value, and the log is the one sign of the failure.
    EXPECT_EQ(CallTableFunc<int64_t>(*t, "Boom"), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no box"));
}

TEST_F(LuaBoundTypesTest, TheTugAndPiggyBankModelsAnswerThroughTheirProxies) {
    StartSamples();
    auto tug = GameContext::Retrieve<ITugModel>();
    auto piggy = GameContext::Retrieve<IPiggyBankModel>();
    ASSERT_TRUE(std::dynamic_pointer_cast<LuaTugModel>(tug));
    ASSERT_TRUE(std::dynamic_pointer_cast<LuaPiggyBankModel>(piggy));

    ScriptTablePtr mine = tug->GetMyMissions();
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->Keys().size(), 1u);
    // Missions are looked up with the key as text, "1", even though missionId is read as an
    // integer.
    ScriptTablePtr first = mine->GetTable("1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetInt("missionId"), 1);
    EXPECT_EQ(first->GetTable("boxDef")->GetString("icon"), "box_common");
    EXPECT_EQ(CallTableFunc<int64_t>(*first, "GetSpeed"), 200);
    EXPECT_EQ(CallTableFunc<bool>(*first, "IsBoxMine"), true);
    EXPECT_EQ(tug->GetCurrOtherMissions()->GetTable("1")->GetInt("missionId"), 201);

    // The answers are compared right after the two requests with no frame stepped between, so the
    // sample models must call back before returning, tug first. The callbacks capture this local
    // by reference.
    std::vector<std::string> answers;
    tug->GetTugInfo("p1", [&](bool ok) { answers.push_back(std::string("tug ") + (ok ? "ok" : "failed")); });
    piggy->GetPiggyBankInfo(
        [&](bool ok) { answers.push_back(std::string("bank ") + (ok ? "ok" : "failed")); });
    EXPECT_EQ(answers, (std::vector<std::string>{"tug ok", "bank ok"}));
    EXPECT_EQ(piggy->GetMaxGemNum(2), 1500);
    // A grade the sample bank does not know gives 0 rather than an error.
    EXPECT_EQ(piggy->GetMaxGemNum(9), 0);
    EXPECT_EQ(
        std::dynamic_pointer_cast<LuaPiggyBankModel>(piggy)->GetPiggyBankResult().Get("curGrade").integer(),
        1);
}

TEST_F(LuaBoundTypesTest, RetrieveGivesScriptsTheGameObjectsRegisteredByTypeOrKey) {
    auto store = std::make_shared<Veltrane::Data::StoreConfig>();
    // Both items have typeid 2, so GetStoreItems(2) has length 2, while id 99 matches neither and
    // reads nil. The second item leaves out its name and goods.
    store->FromJson(R"({"array":[{"id":3,"typeid":2,"itemname":"gems","goods":[]},{"id":4,"typeid":2}]})");
    GameContext::Register<Veltrane::Data::StoreConfig>(store);
    // The same object goes in under its type and under a key, so that the script can check that
    // both lookups compare equal.
    GameContext::Register<Veltrane::Data::StoreConfig>("storeByKey", store);
    // A registered value without a script form gives nil and a warning. That differs from a key
    // that was never registered, where Retrieve raises and pcall reports false.
    GameContext::Register<int>("plainNumber", std::make_shared<int>(5));
    engine::GameObject* holder = engine::GameObject::Create("holder");
    GameContext::Register<engine::GameObject>("sceneObject", GameContext::Unowned(holder));
    StartSamples();
    engine::LogCapture log;
    ExpectAll({
        {"GameContext.Retrieve(StoreConfig):GetStoreItemDef(3).itemname", "gems"},
        {"#GameContext.Retrieve(StoreConfig):GetStoreItems(2)", "2"},
        {"GameContext.Retrieve(StoreConfig):GetStoreItemDef(99)", "nil"},
        {"GameContext.Retrieve('storeByKey') == GameContext.Retrieve(StoreConfig)", "true"},
        {"GameContext.Retrieve('ActorModel') == GameContext.Retrieve('ActorModel')", "true"},
        {"GameContext.Retrieve('plainNumber')", "nil"},
        {"GameContext.Retrieve('sceneObject').name", "holder"},
        {"pcall(GameContext.Retrieve, 'neverRegistered')", "false"},
        {"pcall(GameContext.Retrieve, ProductModel)", "false"},
    });
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "GameContext.Retrieve: a int has no script form"));
}

TEST_F(LuaBoundTypesTest, ScriptsReadTheConstantsFlagsAndHelpers) {
    StartSamples();
    // This is a process-wide variable, so the old value is kept and put back at the end. EXPECT
    // checks do not leave the test, so a mismatch still reaches the restore.
    const int32_t energy = GameConst::ENERGY_LIMIT;
    // Changed after the scripts have started, so reading 42 shows that scripts see the current
    // value and not one taken at start-up.
    GameConst::ENERGY_LIMIT = 42;
    ExpectAll({
        {"GameConst.ENERGY_LIMIT", "42"},
        {"GameConst.MAX_STAR_COUNT", "6"},
        {"GameConst.UI_SPRITE_ATLAS_PIGGY_BANK", "UISprite/PiggyBank"},
        {"GameConst.LanguageType.English", "en"},
        {"GameConst.DiamondCostPoint.TugRefreshMission", "23"},
        {"GameConst.ItemOutputPoint.TugReward", "11"},
        {"GameConst.ItemCostPoint.ActorRateUpgrade", "4"},
        {"GameConst.NoSuchConstant", "nil"},
        {"CoreDataChangeFlag.FighterUsed", "128"},
        {"ViewBadgeFlag.Actor", "2048"},
        {"OpenChestId.KeyGemBox", "26"},
        {"QVMessage.Receiver.ProductController", "ProductController"},
        {"QVMessage.ProductController.OpenChest", "1008"},
        {"ItemUtil.IsFighterPiece(105)", "true"},
        {"ItemUtil.IsEquipModule(14)", "false"},
        {"GZipUtil.DecompressString(GZipUtil.CompressString('box ' .. string.rep('x', 50)))",
         "box " + std::string(50, 'x')},
        {"pcall(GZipUtil.DecompressString, 'not a stream')", "false"},
        {"Heartbeat.HeartbeatTime", "60"},
        {"TugController.HalfY", "500"},
        {"RemoteService.requestCount", "0"},
        {"math.type(RemoteService.queuedCount())", "integer"},
    });
    GameConst::ENERGY_LIMIT = energy;
}

TEST_F(LuaBoundTypesTest, ScriptsDriveTheBoxViewsAndTheirButtons) {
    StartSamples();
    auto* view = engine::GameObject::Create("box")->AddComponent<TugBoxView3D>();
    auto* boxButton = engine::GameObject::Create("box button")->AddComponent<Button3D>();
    auto* button = engine::GameObject::Create("scene box")->AddComponent<Button3D>();
    // Wired by hand because the view is created in code; SetId, GetId and GetBoxButton on the box
    // are checked against this button.
    view->m_BoxButton = boxButton;
    LuaClient::Env().SetGlobal("box", LuaArg(view));
    LuaClient::Env().SetGlobal("button", LuaArg(button));
    LuaClient::Env().DoString(
        "box:SetId(7); button:SetId(3); clicked = nil; button:AddClickListener(function(id) clicked = id "
        "end)",
        "test");
    EXPECT_EQ(boxButton->id(), 7) << "a box's id is its button's";
    EXPECT_EQ(button->id(), 3) << "one method name, each kind its own";
    // Passes the button's id, 3, as the event argument, which the script's listener stores in
    // clicked.
    button->onClick().Invoke(button->id());
    ExpectAll({{"clicked", "3"},
               {"box:GetId()", "7"},
               {"box:GetBoxButton():GetId()", "7"},
               {"button:GetId()", "3"},
               {"box:IsMyBox()", "false"}});
    // Lua evaluates box.GetDistLimit before pcall starts, so the lookup itself must not raise; the
    // failure has to come from calling what it yields.
    EXPECT_EQ(Text("pcall(box.GetDistLimit, box)"), "false") << "a controller method on a box view";
    // The button's properties and a script's own click.
    LuaClient::Env().DoString("button.id = 4; button.interactable = false; button:OnPointerClick()", "test");
    EXPECT_EQ(button->id(), 4);
    EXPECT_FALSE(button->interactable());
    // The script's direct OnPointerClick reaches the listener even with interactable set to false,
    // and it carries the new id, so clicked moves from 3 to 4. The box's own button keeps 7.
    ExpectAll({{"clicked", "4"}, {"button.interactable", "false"}, {"box.m_BoxButton.id", "7"}});
}

}  // namespace
