/*
 * Runs the data set-up of the game over the sample content and checks what it leaves behind. The
 * set-up has two halves: Setup runs at once and brings the early records, the models and their
 * seams; Init is a coroutine that starts the Lua host, loads the tables and the remaining records
 * and ends with the scripts' own start. Setup has to come first, and the tests step frames until
 * Init ends. They then look at the recorded steps, the game context and the calls between scripts
 * and models, and some call Reset to see that everything is let go.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/AAResources.h"
#include "app/hub/GameController.h"
#include "app/hub/HubScriptTypes.h"
#include "app/startup/AppData.h"
#include "app/startup/AppDataScriptTypes.h"
#include "app/startup/MVCInitializer.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "config/LanguageConfig.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/ResourceManager.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptModels.h"
#include "lua/lib/ScriptLibraries.h"
#include "stage/BattleData.h"
#include "stage/BattleModelSeam.h"
#include "stage/BattleSuitModel.h"
#include "support/ScratchFolder.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "app/standins/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "net/RemoteService.h"
#include "net/SysRmtData.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"

namespace startup_test {
namespace {

// The sample content with the scripts host; a test may replace one script by its asset key.
class MVCInitializerTest : public StartupTest {
protected:
    // The order matters: the asset catalog has to be open and the script source set before Init
    // loads the first script. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        StartupTest::SetUp();
        AAResources::Install();
        AAResources::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        QVLua::InstallScriptLibraries();
        // The source captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed. It looks in the replacements first and falls back to the script of the
        // content.
        QVLua::LuaClient::SetScriptSource(
            [this](std::string_view key) -> std::optional<std::vector<uint8_t>> {
                auto it = replaced.find(std::string(key));
                if (it != replaced.end()) return std::vector<uint8_t>(it->second.begin(), it->second.end());
                return AAResources::LoadLuaScript(key);
            });
        engine::GameObject::Create(std::string(QVLua::LuaClient::kHostObjectName))
            ->AddComponent<QVLua::LuaClient>();
        // Keeps only the failures of the data set-up stage, each as the step's name, a colon and
        // the reason, so tests can search the text for either part.
        host->onFailed = [this](IHostEvents::Stage stage, const std::string& step,
                                const std::string& reason) {
            if (stage == IHostEvents::Stage::DataSetUp) failures.push_back(step + ": " + reason);
        };
    }
    void TearDown() override {
        // The Lua client goes first, while the script source and the base fixture are still there,
        // and only then is the source removed.
        QVLua::LuaClient::Dispose();
        QVLua::LuaClient::SetScriptSource(nullptr);
        StartupTest::TearDown();
    }
    // Starts the second half and steps frames until its coroutine has stopped. It stops after a
    // failure too, so a caller has to check initFinished, initFailed or the failures list itself.
    void RunInit() {
        engine::Coroutine run = CoroutineStarter::StartCoroutine(MVCInitializer::Init());
        StepUntil([&] { return !run.IsRunning(); }, 200);
    }

    // Script text by asset key. It is looked up at the moment a script is loaded, so a test has to
    // fill it before RunInit.
    std::map<std::string, std::string> replaced;
    // Filled by the host callback; empty after a set-up that went through.
    std::vector<std::string> failures;
};

TEST_F(MVCInitializerTest, BothHalvesRunInTheirOrderOverTheSampleContent) {
    MVCInitializer::Setup();
    MVCInitializer* mvc = MVCInitializer::impl();
    ASSERT_NE(mvc, nullptr);
    // The first scene reads the early records and the real-name state through the proxy.
    EXPECT_TRUE(DataStorage::HasPart("core"));
    EXPECT_FALSE(DataStorage::HasPart("equip")) << "the other records come with the second half";
    ASSERT_TRUE(GameContext::Main().Contains<IModelProxy>());
    EXPECT_FALSE(GameContext::Retrieve<IModelProxy>()->IsAntiIndulgencePassed());
    EXPECT_TRUE(GameContext::Main().Contains<LanguageConfig>());

    RunInit();
    EXPECT_TRUE(mvc->initFinished);
    // The message after << is evaluated only when the check fails, and then the list is not empty,
    // so front() has an element to return.
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Eleven entries, five for Setup and six for Init. Neighbouring literals without a comma
    // between them join into one string, so the long model lists are single entries.
    const std::vector<std::string> expected = {
        "Setup: version record, language table and table holders",
        "Setup: records core, running, trackuser",
        "Setup: CommonModel",
        "Setup: ModelData and the model proxy",
        "Setup: models ProductModel, BattleModel, SevenDaysLoginModel, DailyMissionModel, FighterModel, "
        "TalentModel, "
        "EquipModel, GemModel, CombatPowerModel, RankListModel",
        "Init: Lua host and LuaInitModels",
        "Init: configuration tables",
        "Init: remaining records and ModelData",
        "Init: RemoteService",
        "Init: model proxy and models CommonModel, FighterModel, TalentModel, EquipModel, BattleModel, "
        "ProductModel, "
        "SevenDaysLoginModel, DailyMissionModel, GemModel, CombatPowerModel, RankListModel",
        "Init: LuaInit"};
    // The whole list is compared, so a step that is added, renamed or moved has to be changed here
    // as well. The models come in one order in Setup and in another in Init, and both are fixed by
    // this check.
    EXPECT_EQ(mvc->steps, expected);
    // The texts of "Config" came through the catalog: every table and the hot-resource record.
    EXPECT_EQ(mvc->dataInitializer->result().tables.size(), 66u);
    EXPECT_EQ(UserAttribute::validHotResVersion, "1");
    EXPECT_EQ(UserAttribute::validConfigCode, "sample-0001");
    EXPECT_TRUE(DataStorage::HasPart("equip"));
    // The flag is read back from the Lua environment, which shows that LuaInit really ran and was
    // not just recorded as a step.
    auto ran = QVLua::LuaClient::Env().DoString("return HostRecord.luaInitRan", "test");
    ASSERT_FALSE(ran.empty());
    EXPECT_TRUE(ran.front().boolean());
}

// The UI's fighter preview reads the preview names of the fighter model; the reading goes with the reset.
TEST_F(MVCInitializerTest, TheFighterPreviewReadsTheFighterModelsPreviewNames) {
    MVCInitializer::Setup();
    RunInit();
    ASSERT_TRUE(failures.empty()) << failures.front();
    const auto fighters = MVCInitializer::impl()->fighterModel;
    // The preview is created after the set-up, so its Init finds the fighter model already
    // registered. No error from it may appear in the log.
    auto* preview = engine::GameObject::Create("PreviewGenerator")->AddComponent<PreviewGenerator>();
    preview->Init();
    ASSERT_NE(preview->fighterModel(), nullptr);
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "PreviewGenerator"));
    EXPECT_EQ(preview->fighterModel()->GetPreviewName(1), "player01_preview");
    // The seam has to answer just as the game's own model does, for fighters of the table and for
    // the unknown id 999 alike.
    for (const int32_t id : {2, 4, 999})
        EXPECT_EQ(preview->fighterModel()->GetPreviewName(id), fighters->GetPreviewName(id)) << id;
    EXPECT_EQ(preview->fighterModel()->GetPreviewName(999), "") << "a fighter the table does not have";
    MVCInitializer::Reset();
    EXPECT_FALSE(GameContext::Main().Contains<IFighterPreviewModel>());
}

// The battle's pilot seam is there before the scripts register their pilot model and reads it once they
// have: the pilot in use, its shares and the runner template of the parkour course.
TEST_F(MVCInitializerTest, TheBattlesPilotSeamReadsTheScriptsPilotModel) {
    // The seam is fetched once, before any script has run, and the same pointer is used after
    // Init. It must therefore look up the script model when it is called and must not remember
    // that there was none.
    MVCInitializer::Setup();
    auto pilots = GameContext::Retrieve<IBattleActorModel>();
    EXPECT_EQ(pilots->GetUnitName(1), "") << "no script model yet";
    RunInit();
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(pilots->GetUsedActorId(), 1);
    EXPECT_EQ(pilots->GetUnitName(1), "SampleRunner");
    EXPECT_EQ(pilots->GetUnitName(99), "");
    // Starts from a default record and with default equipment, so an attack above 0 can only come
    // from the pilot's own share.
    BattleAttr attr;
    pilots->AddToUnitBattleAttr(1, UserEquippedData(), attr);
    EXPECT_GT(attr.atk, 0);
    MVCInitializer::Reset();
    EXPECT_FALSE(GameContext::Main().Contains<IBattleActorModel>());
}

// The battle state's parts and its seams over the models come with the first half and go with the reset.
TEST_F(MVCInitializerTest, TheBattleStateFindsItsPartsAndTheModelsSeams) {
    MVCInitializer::Setup();
    // The battle state builds its parts from these factories, so all three must be set before a
    // BattleData resolves its members.
    const auto& parts = BattleData::DefaultFactories();
    EXPECT_TRUE(parts.attrsData && parts.skillSelector && parts.equipSelector);
    BattleData battle;
    // Fills the members from the factories and the game context. The casts below check the
    // concrete class behind two of the seams, since a non-null pointer alone would not show which
    // implementation was registered.
    battle.ResolveInjectedMembers();
    EXPECT_NE(battle.usedAttrsData, nullptr);
    EXPECT_NE(dynamic_cast<BattleModelSeam*>(battle.battleModel.get()), nullptr);
    EXPECT_NE(battle.fighterModel, nullptr);
    EXPECT_NE(battle.equipModel, nullptr);
    EXPECT_NE(battle.talentModel, nullptr);
    EXPECT_NE(battle.commonModel, nullptr);
    EXPECT_NE(dynamic_cast<BattleSuitModel*>(battle.suitModel.get()), nullptr);
    MVCInitializer::Reset();
    for (const bool registered : {GameContext::Main().Contains<IBattleStageModel>(),
                                  GameContext::Main().Contains<IBattleFighterModel>(),
                                  GameContext::Main().Contains<IBattleEquipModel>(),
                                  GameContext::Main().Contains<IBattleTalentModel>(),
                                  GameContext::Main().Contains<IBattleCommonModel>(),
                                  GameContext::Main().Contains<IBattleSuitModel>()})
        EXPECT_FALSE(registered);
}

// The models, the proxy and the hub belong to the run, not to one another: once the reset lets them go,
// nothing of a first set-up stays for the second.
TEST_F(MVCInitializerTest, TwoSetUpsInARowLeaveNothingOfTheFirst) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MVCInitializer::Setup();
        RunInit();
        MVCInitializer* mvc = MVCInitializer::impl();
        ASSERT_TRUE(mvc->initFinished) << (failures.empty() ? "" : failures.front());
        // weak_ptr<void> can watch objects of different classes without keeping them alive. The
        // owners returned by lock() are temporaries that end with this statement, so the list
        // itself does not stop the models from being freed.
        const std::vector<std::weak_ptr<void>> watched = {mvc->modelData,
                                                          mvc->commonModel.lock(),
                                                          mvc->modelProxy.lock(),
                                                          mvc->battleModel.lock(),
                                                          mvc->productModel.lock(),
                                                          mvc->sevenDaysLoginModel.lock(),
                                                          mvc->dailyMissionModel.lock(),
                                                          mvc->fighterModel.lock(),
                                                          mvc->talentModel.lock(),
                                                          mvc->equipModel.lock(),
                                                          mvc->gemModel.lock(),
                                                          mvc->combatPowerModel.lock(),
                                                          mvc->rankListModel.lock()};
        // Checked before the reset, because a pointer that was empty from the start would also
        // count as expired and the check after the reset would prove nothing.
        for (size_t i = 0; i < watched.size(); ++i) ASSERT_FALSE(watched[i].expired()) << "model " << i;
        MVCInitializer::Reset();
        // A single owner left over, be it another model, a callback or the context, would keep the
        // object alive and show up here with its position in the list.
        for (size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i].expired()) << "model " << i;
    }
}

// The game-server client shows what the player would see through the UI front of the main scene: the
// network-wait panel while a waiting request is out, and the failure's hint as a toast.
TEST_F(MVCInitializerTest, AFailedWaitingRequestShowsTheWaitPanelAndToastsItsHint) {
    // The types used by the UI prefabs have to be registered before the settings asset is loaded
    // and the frame is built from it below.
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterUITypes();
    Ombrel::UIFramework::InstallFrameTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    RegisterStandIns();
    auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
    ASSERT_NE(settings, nullptr);
    Ombrel::UIFramework::UIFrame* frame = settings->CreateUIInstance(nullptr);
    ASSERT_NE(frame, nullptr);
    auto* front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
    front->uiFrame = frame;
    // Both lists are filled by listeners in the order of events. Shows and closes share one list,
    // so the test can tell which came last.
    std::vector<std::string> screens;
    std::vector<std::string> tips;
    frame->viewShow.AddListener([&](const std::string& id) { screens.push_back("show " + id); });
    frame->viewClose.AddListener([&](const std::string& id) { screens.push_back("close " + id); });
    front->onShowTips.AddListener([&](const std::string& key) { tips.push_back(key); });

    MVCInitializer::Setup();
    RunInit();
    ASSERT_TRUE(MVCInitializer::impl()->initFinished) << (failures.empty() ? "" : failures.front());
    ASSERT_EQ(Veltrane::UIManager::main(), front);

    // The failure is prepared before the request is queued, so the request meets the error code
    // 2001 and not a normal answer.
    server.Answer(testsupport::ServerAnswer::Fail(2001));
    // Set by the error callback and used below to know when the request has ended. The success
    // callback does nothing, so a request that succeeded would leave this false.
    bool failed = false;
    RemoteService::RequestEnqueue<SysRmtData::TokenResult>(
        R"({"opType":"HEART_BEAT"})", [](int32_t, const SysRmtData::TokenResult&) {},
        [&](int32_t, const Service::ServiceError&) { failed = true; }, true);
    const std::string waitPanel(ViewConst::VIEW_WAITNETRESPONS);
    // No frame has been stepped since the request was queued, so the panel must open during the
    // call itself and not with the answer.
    EXPECT_NE(std::find(screens.begin(), screens.end(), "show " + waitPanel), screens.end())
        << "shown when the request is queued";
    StepUntil([&] { return failed; });
    // The toast carries the text key that belongs to code 2001, not the translated text, and it
    // must come exactly once.
    EXPECT_EQ(tips, std::vector<std::string>{"Lack_Material"});
    EXPECT_EQ(screens.back(), "close " + waitPanel);
}

TEST_F(MVCInitializerTest, AMissingScriptTableStopsTheSecondHalf) {
    // This LuaInitModels registers ActorModel and nothing else, so the check for the script tables
    // has to miss TowerModel. LuaInit is still defined, which leaves the missing table as the
    // reason for the stop.
    replaced["LuaScripts/LuaInit"] =
        "function LuaInitModels() GameContext.Register('ActorModel', {}) end\nfunction LuaInit() end\n";
    MVCInitializer::Setup();
    RunInit();
    MVCInitializer* mvc = MVCInitializer::impl();
    EXPECT_TRUE(mvc->initFailed);
    EXPECT_FALSE(mvc->initFinished);
    // The failure is visible in four places: the initializer's fields, one report to the host with
    // the missing name, the list of steps that ends there, and the error log.
    EXPECT_EQ(mvc->failedStep, "LuaInitModels");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("TowerModel"), std::string::npos);
    EXPECT_EQ(mvc->steps.back(), "Init: Lua host and LuaInitModels") << "nothing after the failed step";
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[mvc] The data set-up stopped at \"LuaInitModels\""));
}

TEST_F(MVCInitializerTest, AFailedTableLoadStopsTheSecondHalf) {
    // Set before Setup so that the value is in place when the second half loads the tables.
    Settings::Set(GameConst::DK, "short");
    MVCInitializer::Setup();
    RunInit();
    MVCInitializer* mvc = MVCInitializer::impl();
    EXPECT_TRUE(mvc->initFailed);
    EXPECT_EQ(mvc->failedStep, "SetConfigTables");
    // The remaining records come after the tables, so a stop at the tables must leave them out.
    EXPECT_FALSE(DataStorage::HasPart("equip"));
}

// The script models and the game objects cross both ways once the set-up has run: the hub's piggy-bank
// refresh reaches the scripts' bank through its proxy, and the scripts reach the game's models.
TEST_F(MVCInitializerTest, TheScriptModelsAndTheGamesModelsReachEachOther) {
    // The scripts below use game classes such as GameController, AppData and TextLocalization by
    // name, so their types are registered before the Lua host starts.
    Ombrel::UIFramework::InstallFrameTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    InstallAppDataScriptTypes();
    InstallHubScriptTypes();
    MVCInitializer::Setup();
    RunInit();
    ASSERT_TRUE(failures.empty()) << failures.front();
    // The casts show that the seams lead to the classes backed by scripts and not to some other
    // implementation of the same interface.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<QVLua::LuaPiggyBankModel>(GameContext::Retrieve<IPiggyBankModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<QVLua::LuaTugModel>(GameContext::Retrieve<ITugModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<QVLua::LuaScriptHost>(GameContext::Retrieve<IScriptHost>()));

    QVLua::LuaEnv& env = QVLua::LuaClient::Env();
    // Wraps the script bank's method: it counts the call and then hands the callback to the
    // original, so the hub's refresh still runs its normal course.
    env.DoString(
        "local bank = GameContext.Retrieve('PiggyBankModel'); local ask = bank.GetPiggyBankInfo\n"
        "bankAsked = 0; function bank:GetPiggyBankInfo(cb) bankAsked = bankAsked + 1; ask(self, cb) end",
        "test");
    // The unlock stage is a static shared by the whole process. It is set to 0 so that the
    // player's stage does not hold the refresh back, and put back right after the call.
    const int32_t unlock = GameConst::PIGGY_BANK_UNLOCK_STAGE;
    GameConst::PIGGY_BANK_UNLOCK_STAGE = 0;
    GameController* hub = GameController::Instance();
    // The hub's seams are resolved from the context before its refresh is called, as the refresh
    // goes through the piggy-bank proxy.
    GameContext::Resolve(hub);
    hub->LoadPiggyBankInfo();
    GameConst::PIGGY_BANK_UNLOCK_STAGE = unlock;
    auto asked = env.DoString("return bankAsked", "test");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().integer(), 1);

    auto fighters = GameContext::Retrieve<FighterModel>();
    auto power = GameContext::Retrieve<CombatPowerModel>();
    // Each case pairs a Lua expression with the text it must give. Most expected texts are asked
    // from the same object on the C++ side, so they follow the sample content. No frame is stepped
    // before the comparison, so values such as the current time cannot move in between.
    const struct {
        const char* expr;
        std::string expected;
    } cases[] = {
        {"GameContext.Retrieve(FighterModel):GetUsedFighterId()",
         std::to_string(fighters->GetUsedFighterId())},
        {"GameContext.Retrieve(CombatPowerModel):GetTotalPower()", std::to_string(power->GetTotalPower())},
        {"GameContext.Retrieve(BattleModel):HasBattlingStage()", "false"},
        {"GameContext.Retrieve(EquipModel):GetOwnedCount()",
         std::to_string(GameContext::Retrieve<EquipModel>()->GetOwnedCount())},
        {"GameContext.Retrieve(ProductModel):HaveCanGetDailyGift()",
         GameContext::Retrieve<ProductModel>()->HaveCanGetDailyGift() ? "true" : "false"},
        {"GameContext.Retrieve(BaseConfig):GetItemDef(ItemUtil.ToItemId(ItemType.Diamond)).type", "14"},
        {"GameController.Instance() ~= nil", "true"},
        {"GameController.Instance():GetMusicState()", hub->GetMusicState() ? "true" : "false"},
        {"AppData.nowUtcSec", std::to_string(AppData::nowUtcSec)},
        {"AppData.GetOS()", "android"},
        // The language the set-up chose, translated and formatted.
        {"TextLocalization.FormatLocalization('activity_remain_count', {3})",
         TextLocalization::FormatLocalization("activity_remain_count", {int64_t{3}})},
    };
    for (const auto& c : cases) {
        // tostring turns numbers, booleans and strings into text, so one string comparison serves
        // all cases; a boolean arrives as true or false.
        auto r = env.DoString("return tostring(" + std::string(c.expr) + ")", "test");
        ASSERT_FALSE(r.empty()) << c.expr;
        EXPECT_EQ(r.front().string(), c.expected) << c.expr;
    }
    // The hub came from GameController::Instance() in this test and not from the set-up, so the
    // test removes its game object itself.
    engine::Object::Destroy(hub->gameObject());
}

}  // namespace
}  // namespace startup_test
