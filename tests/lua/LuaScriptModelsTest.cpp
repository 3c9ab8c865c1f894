#include <functional>
#include <sstream>

#include "LuaTestSupport.h"
#include "data/RmtUserData.h"
#include "data/RmtUserDataParts.h"
#include "data/ScriptModelStandIns.h"
#include "engine/core/Debug.h"
#include "lua/LuaConfigScriptSide.h"
#include "lua/LuaScriptModels.h"

using namespace QVLua;

namespace {

// Adds locator clean-up to the in-memory script host, because registrations live in the
// process-wide GameContext and would otherwise be seen by the next test.
class LuaScriptModelsTest : public lua_test::HostFixture {
protected:
    void TearDown() override {
        // The locator is emptied before the base class disposes the Lua client, as the registered
        // proxies wrap tables that belong to that client's environment.
        lua_test::ForgetScriptModels();
        UnregisterScriptModelStandIns();
        lua_test::HostFixture::TearDown();
    }
    // The order matters: the sources must be in the map before Init asks for them, and InitModels
    // needs the functions that the loaded scripts define.
    void StartSamples() {
        LoadSampleScripts();
        Start();
        LuaConfigScriptSide::InitModels();
    }
};

// Sets just the suit id and the piece count; the other fields keep the defaults of
// UserEquippedData, so a result can depend on these two numbers alone.
UserEquippedData Suit(int32_t suitId, int32_t pieces) {
    UserEquippedData e;
    e.suitId = suitId;
    e.suitCompCount = pieces;
    return e;
}

// Joins the ids with commas and puts none before the first, so ids 7 and 9001 give "7,9001" and an
// empty list gives an empty text.
std::string Ids(const std::vector<BattleExtraSkill>& skills) {
    std::string out;
    for (const auto& s : skills) out += (out.empty() ? "" : ",") + std::to_string(s.id);
    return out;
}

TEST_F(LuaScriptModelsTest, TheScriptObjectsAreRegisteredAndTheStandInsOnlyFillTheGaps) {
    StartSamples();
    RegisterScriptModelStandIns();
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaActorModel>(GameContext::Retrieve<IActorModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaTowerModel>(GameContext::Retrieve<ITowerModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaEquipSuitModel>(GameContext::Retrieve<IEquipSuitModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaDataStorage>(GameContext::Retrieve<ILuaDataStorage>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<LuaListItemViewFactory>(GameContext::Retrieve<ILuaListItemViewFactory>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaScriptCall>(GameContext::Retrieve<IScriptCall>()));
    // The scripts registered no suit table yet: that one is the stand-in's.
    EXPECT_TRUE(std::dynamic_pointer_cast<NoEquipSuitConfig>(GameContext::Retrieve<IEquipSuitConfig>()));
    // The key the scripts registered still holds their table.
    EXPECT_TRUE(GameContext::Retrieve("ActorModel").As<LuaTable>());
    // These figures agree with the calls made one by one in the next test, where attack 5 becomes
    // 41 (+36), HP reaches 450, and pilot 1 brings the single extra skill 9001.
    EXPECT_EQ(LuaScriptModels::DescribeActorModel(),
              "actor model (scripts): pilot 1 in use, attack +36, HP +450, extra skills 1");
}

// Each case runs against the sample scripts in order (later cases see what earlier ones changed) and
// says what the game side got back.
TEST_F(LuaScriptModelsTest, TheSampleModelsAnswerThroughTheirProxies) {
    StartSamples();
    auto actors = std::dynamic_pointer_cast<LuaActorModel>(GameContext::Retrieve<IActorModel>());
    auto tower = std::dynamic_pointer_cast<LuaTowerModel>(GameContext::Retrieve<ITowerModel>());
    auto suits = std::dynamic_pointer_cast<LuaEquipSuitModel>(GameContext::Retrieve<IEquipSuitModel>());
    auto storage = GameContext::Retrieve<ILuaDataStorage>();
    auto factory = GameContext::Retrieve<ILuaListItemViewFactory>();
    auto calls = GameContext::Retrieve<IScriptCall>();
    ASSERT_TRUE(actors && tower && suits && storage && factory && calls);
    engine::GameObject* itemRoot = engine::GameObject::Create("item");

    // Each case turns its answer into text, so one comparison serves integers, floats, lists and
    // flags. The lambdas capture the locals above by reference and must therefore run before this
    // function returns.
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    // The script calls near the end change shared state: the pilot in use goes from 1 to 3 and the
    // tower reward from 10 to 20. Cases that expect the earlier values have to stay ahead of them.
    const std::vector<Case> cases = {
        {"pilot in use", [&] { return std::to_string(actors->GetUsedActorId()); }, "1"},
        {"pilot's runner template", [&] { return actors->GetUnitName(2) + "|" + actors->GetUnitName(9); },
         "SampleRunner|"},
        {"out values from the results in order",
         [&] {
             // The script's four results fill star, sp, level and lp in that order. All start at
             // 0, so a value that was not written would show up as 0 in the text.
             int32_t star = 0, level = 0;
             float sp = 0, lp = 0;
             actors->GetActorAttributes(1, star, sp, level, lp);
             std::ostringstream o;
             o << star << " " << sp << " " << level << " " << lp;
             return o.str();
         },
         "2 0.5 3 0.25"},
        {"battle set added to in place",
         [&] {
             // Attack starts at 5 rather than 0 to tell adding from overwriting: 5 + 36 gives 41,
             // while a plain assignment would give 36.
             BattleAttr attr;
             attr.atk = 5;
             actors->AddToUnitBattleAttr(1, UserEquippedData(), attr);
             return std::to_string(attr.atk) + " " + std::to_string(attr.hpMAX);
         },
         "41 450"},
        {"special set added to in place",
         [&] {
             // std::to_string prints a float with six decimals, which is why the expected text is
             // 1.000000 and not 1.
             SpecialAttr buff;
             actors->AddToUnitSpecialAttr(1, UserEquippedData(), buff);
             return std::to_string(buff.suctionRange);
         },
         "1.000000"},
        {"emit sets only for the main part",
         [&] {
             // Both calls write to the same two sets. The sub part must leave them alone, since
             // any share it added would push the sums above the main part's 0.1 and 0.2.
             BattleAttr a;
             EmitAttr e;
             actors->AddToESAttrs(1, EmittingPartType::Sub, UserEquippedData(), a, e);
             actors->AddToESAttrs(1, EmittingPartType::Main, UserEquippedData(), a, e);
             std::ostringstream o;
             o << a.atkP << " " << e.bulletSpeedP;
             return o.str();
         },
         "0.1 0.2"},
        {"extra skills appended to the game's list",
         [&] {
             // The list already holds skill 7, which has to survive. Pilot 1 appends 9001 and
             // pilot 9 appends nothing, so the last entry, whose trigger is read, is still 9001.
             std::vector<BattleExtraSkill> skills(1);
             skills[0].id = 7;
             actors->GetActivatedExtraSkill(1, skills);
             actors->GetActivatedExtraSkill(9, skills);
             return Ids(skills) + " " + std::to_string(skills.back().trigger);
         },
         "7,9001 1"},
        {"upgradable pilots",
         [&] {
             // A true answer prints as 1 and a false one as 0, so "101" reads: pilot 1 can be
             // upgraded, pilot 2 cannot, and at least one pilot can.
             return std::to_string(actors->IsUpgradableEntity(1)) +
                    std::to_string(actors->IsUpgradableEntity(2)) +
                    std::to_string(actors->HaveUpgradableEntity());
         },
         "101"},
        {"tower rewards as records",
         [&] {
             // The size is checked before the entry is read, so a wrong number of records shows as
             // "?" instead of an index past the end.
             auto r = tower->GetCurrentTowerDefRewardsAsCSItemDropBundleArray();
             return r.size() == 1 ? std::to_string(r[0].itemId) + "x" + std::to_string(r[0].itemCount) : "?";
         },
         "1003x10"},
        {"tower level by power",
         [&] {
             // The two powers sit on either side of the limit: 100 is enough to enter, 99 is one
             // short.
             return std::to_string(tower->HaveEnterableLevel(100)) +
                    std::to_string(tower->HaveEnterableLevel(99));
         },
         "10"},
        {"suit in use by pieces",
         [&] {
             // Two pieces do not count as wearing the suit and give id 0, five give id 1. The last
             // two questions pass no equipment record, and their answers are 5 pieces and a full
             // suit.
             const int32_t partial = suits->GetUsedSuitId(Suit(1, 2), 3);
             const int32_t worn = suits->GetUsedSuitId(Suit(1, 5), 3);
             return std::to_string(partial) + " " + std::to_string(worn) + " " +
                    std::to_string(suits->GetUsedSuitCompCount(1)) + " " +
                    std::to_string(suits->HasFullSuit(1));
         },
         "0 1 5 1"},
        {"suit adds to the battle set from three pieces",
         [&] {
             // Each piece count gets its own set, so the 40 attack and 300 HP can come from the
             // three-piece call alone and the two-piece call is seen to add nothing.
             BattleAttr two, three;
             suits->AddToUnitBattleAttr(Suit(1, 2), two);
             suits->AddToUnitBattleAttr(Suit(1, 3), three);
             return std::to_string(two.atk) + " " + std::to_string(three.atk) + " " +
                    std::to_string(three.hpMAX);
         },
         "0 40 300"},
        {"presets overridden in the game's map, others kept",
         [&] {
             // Both keys exist beforehand, so reading them with the index operator inserts
             // nothing. A final size of 2 then shows that the override replaced the main entry and
             // added no other.
             std::map<EmittingPartType, std::string> presets{{EmittingPartType::Main, "base"},
                                                             {EmittingPartType::Sub, "sub"}};
             suits->OverrideUsedEmittingPresets(Suit(1, 5), presets);
             return presets[EmittingPartType::Main] + " " + presets[EmittingPartType::Sub] + " " +
                    std::to_string(presets.size());
         },
         "suit1_main sub 2"},
        {"suit skills by trigger",
         [&] {
             // Separate lists keep the triggers apart: BattleStart yields 9101 and Active yields
             // 9102. With 4 pieces instead of 5 the Active skill is absent, hence the 0. The
             // closing 3 is the type passed to the first call, read back from the skill's own set.
             std::vector<BattleExtraSkill> start, active, partial;
             suits->GetUsedExtraSkills(SkillTrigger::BattleStart, {BattleSkillType(3)}, Suit(1, 5), start);
             suits->GetUsedExtraSkills(SkillTrigger::Active, {}, Suit(1, 5), active);
             suits->GetUsedExtraSkills(SkillTrigger::Active, {}, Suit(1, 4), partial);
             return Ids(start) + " " + Ids(active) + " " + std::to_string(partial.size()) + " " +
                    std::to_string(start[0].battleSkillSet.at(0));
         },
         "9101 9102 0 3"},
        {"script records by key",
         [&] {
             LuaConfigScriptSide::InitLocalPrstData();
             // The known key has to come back as a table and the unknown one as null; each fact
             // that holds prints as 1.
             return std::to_string(static_cast<bool>(storage->GetPart("lua_titan").As<LuaTable>())) +
                    std::to_string(storage->GetPart("nothing").IsNull());
         },
         "11"},
        {"list items made and told their events",
         [&] {
             auto view = factory->Create("SampleItemView", itemRoot->transform());
             // The text is built as std::string explicitly, because every return in a lambda with
             // a deduced type must have the same type as the concatenation below.
             if (!view) return std::string("no view");
             // The events are called by hand, as nothing else here drives the view. The script
             // keeps a count for each in its events table, and Awake and OnRetrieve are read back
             // as 1.
             view->Awake();
             view->OnEnable();
             view->OnRelease();
             view->OnRetrieve();
             // The cast is to a reference, so a view that is no table proxy throws std::bad_cast,
             // which the loop below reports as a failure of this case.
             auto table = dynamic_cast<LuaTableProxy&>(*view).table();
             auto events = table.Get("events").table();
             return std::to_string(events.Get("Awake").integer()) +
                    std::to_string(events.Get("OnRetrieve").integer()) +
                    std::to_string(table.Get("root").type() == LuaValue::Type::UserData) +
                    std::to_string(factory->Create("Unknown", nullptr) == nullptr);
         },
         "1111"},
        {"script call by path with a record and the model itself",
         [&] {
             // Pilot 3 is both owned and in use in this record. Asking the proxy afterwards gives
             // 3, so the script changed the same table that the proxy reads. The model is passed
             // as the interface pointer because std::any keeps the exact static type.
             RmtUserData::ActorData data;
             data.used_actor_id = 3;
             data.owned_actors.push_back({3, 4, 0.5f, 1, 0.0f});
             calls->CallFunction(std::string(IScriptCall::kSyncActorData),
                                 {data, true, std::shared_ptr<IActorModel>(actors)});
             return std::to_string(actors->GetUsedActorId()) + " " + actors->GetUnitName(3);
         },
         "3 SampleRunner"},
        {"script call with the table as the locator holds it",
         [&] {
             // Retrieving by key gives the script's own table rather than the C++ proxy. With
             // level 2 stored in it, the reward count read through the proxy goes from 10 to 20.
             RmtUserData::TowerData data;
             data.cur_level = 2;
             calls->CallFunction(std::string(IScriptCall::kSyncTowerData),
                                 {data, GameContext::Retrieve("TowerModel")});
             return std::to_string(tower->GetCurrentTowerDefRewardsAsCSItemDropBundleArray().at(0).itemCount);
         },
         "20"},
        {"script call on a registered table",
         [&] {
             // The method is looked up on whatever table is registered under the key, and the
             // refresh time 77 is read back from the script side, since no C++ proxy is used for
             // this model.
             RmtUserData::DispatchAirData data;
             data.nextRefreshTime = 77;
             calls->CallMethod("DispatchModel", std::string(IScriptCall::kRefreshData), {data});
             return std::to_string(
                 Eval("GameContext.Retrieve('DispatchModel').lastData.nextRefreshTime").integer());
         },
         "77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exception becomes a failure of its own case, with its text, and the cases after it
        // still run.
        try {
            EXPECT_EQ(c.run(), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Scripts that answer wrongly: every fault reaches the game as an error, and nothing the game handed
// over in place is changed by a call that failed.
constexpr const char* kBrokenModels = R"(
Broken = {}
function Broken:GetUsedActorId() return 1.5 end
function Broken:GetActorAttributes(aid) return 1, 2, 3, 4 end
function Broken:AddToUnitBattleAttr(aid, eq, attr) attr.atk = attr.atk + 1; error("no battle set today") end
function Broken:GetActivatedExtraSkill(aid, coll) coll:Add(BattleExtraSkill({ id = 5 })); coll:Add(42) end
function Broken:GetCurrentTowerDefRewardsAsCSItemDropBundleArray() return "rewards" end
function Broken:OverrideUsedEmittingPresets(eq, coll) coll:Add(EmittingPartType.Main, "a") end
function Broken:GetPart(key) return key end
function Broken:Create(className, root) return 5 end
function LuaInitModels() GameContext.Register("ActorModel", Broken); GameContext.Register("TowerModel", 7) end
DataStorage = Broken
)";

TEST_F(LuaScriptModelsTest, BrokenScriptsFailLoudlyAndChangeNothing) {
    SetMain(kBrokenModels);
    Start();
    engine::LogCapture capture;
    LuaConfigScriptSide::InitModels();
    RegisterScriptModelStandIns();
    // A table becomes the model; a plain value, a missing key or a missing global leave the stand-in.
    auto actors = std::dynamic_pointer_cast<LuaActorModel>(GameContext::Retrieve<IActorModel>());
    ASSERT_TRUE(actors);
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test
    // that leaves the rest of the error text free.
    EXPECT_EQ(LuaScriptModels::DescribeActorModel().rfind(
                  "actor model (scripts) failed: GetUsedActorId: integer expected", 0),
              0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NoTowerModel>(GameContext::Retrieve<ITowerModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<NoEquipSuitModel>(GameContext::Retrieve<IEquipSuitModel>()));
    EXPECT_FALSE(GameContext::Main().Contains<ILuaListItemViewFactory>());
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaDataStorage>(GameContext::Retrieve<ILuaDataStorage>()));

    const LuaTable broken = LuaClient::GetInPath<LuaTable>("Broken");
    LuaTowerModel tower(broken);
    LuaEquipSuitModel suits(broken);
    LuaListItemViewFactory factory(broken);
    LuaScriptCall calls;
    // These three outlive the cases that pass them to scripts and are compared with their starting
    // contents after the loop.
    BattleAttr attr;
    attr.atk = 5;
    std::vector<BattleExtraSkill> skills(1);
    std::map<EmittingPartType, std::string> presets{{EmittingPartType::Main, "base"}};

    struct Case {
        const char* what;
        std::function<void()> run;
        bool castError;  // else a script error
    };
    // Every fault has a source in the script above: TowerModel was registered as the number 7,
    // HasFullSuit is not defined on the table, and Create returns 5 where an object is due.
    const std::vector<Case> cases = {
        {"a float where an integer is due", [&] { actors->GetUsedActorId(); }, true},
        {"integers where float out values are due",
         [&] {
             // The script returns 1, 2, 3, 4, so the integers 2 and 4 fall on the two float
             // values, and an integer is not accepted there.
             int32_t s = 0, l = 0;
             float sp = 0, lp = 0;
             actors->GetActorAttributes(1, s, sp, l, lp);
         },
         true},
        {"a script error while changing a set",
         [&] { actors->AddToUnitBattleAttr(1, UserEquippedData(), attr); }, false},
        {"a list entry of the wrong kind", [&] { actors->GetActivatedExtraSkill(1, skills); }, true},
        {"a text where records are due", [&] { tower.GetCurrentTowerDefRewardsAsCSItemDropBundleArray(); },
         true},
        {"a key added twice to a map",
         [&] { suits.OverrideUsedEmittingPresets(UserEquippedData(), presets); }, false},
        {"a missing operation", [&] { suits.HasFullSuit(1); }, false},
        {"a number where an item object is due", [&] { factory.Create("Any", nullptr); }, true},
        {"a missing script function", [&] { calls.CallFunction("PrstDataUtil.SyncActorData", {}); }, false},
        {"a table key nobody registered", [&] { calls.CallMethod("GuildModel", "OpenGuild", {}); }, false},
        {"a key that holds no table", [&] { calls.CallMethod("TowerModel", "RefreshData", {}); }, false},
        {"an argument that does not cross",
         [&] { calls.CallFunction("print", {std::any(std::vector<int>{1})}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.castError)
            EXPECT_THROW(c.run(), LuaCastError);
        else
            EXPECT_THROW(c.run(), LuaException);
    }
    // The script had raised attack to 6 before its error, added skill 5 before the bad entry 42,
    // and added a main preset before repeating the key. None of it may show here, so changes reach
    // the caller only when the whole call succeeds.
    EXPECT_EQ(attr.atk, 5);
    EXPECT_EQ(skills.size(), 1u);
    EXPECT_EQ(presets, (std::map<EmittingPartType, std::string>{{EmittingPartType::Main, "base"}}));
    // A part that is no table comes back as the script value it is.
    auto part = GameContext::Retrieve<ILuaDataStorage>()->GetPart("k").As<LuaValue>();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->string(), "k");
}

}  // namespace
