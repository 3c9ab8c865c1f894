#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipDetailFixture.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/IModelProxy.h"
#include "data/ModelsFixture.h"
#include "data/RmtUserData.h"
#include "engine/ui/Image.h"
#include "platform/EventLines.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/list/UIListView.h"

namespace hangartest {
namespace {

using Loc = TextLocalization;
constexpr int32_t kMainPlace = 1;

class EquipDetailTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        rig.Install();
        rig.step = [this](int frames) { Step(frames); };
        // The suit tables stand in for the scripts' before the equipment model reads them.
        suitConfigReg = std::make_unique<testsupport::ContextDouble<IEquipSuitConfig>>(&suits);
        suitModelReg = std::make_unique<testsupport::ContextDouble<IEquipSuitModel>>(&suits);
        StartModels();
        service = std::make_shared<DetailEquipService>();
        EquipService::SetInstance(service);
        common->SetCurrLevel(10);
        common->SetStarCount(100000);
        common->SetGuideId(GameConst::GUIDE_10 + 5);
    }
    void TearDown() override {
        rig.Remove();
        EquipService::SetInstance(nullptr);
        suitModelReg.reset();
        suitConfigReg.reset();
        ModelsTest::TearDown();
        Settings::Reset();
    }

    // An owned part; in use at its own place when `place` is above 0.
    void Own(int32_t id, int32_t compId, int32_t lv, int32_t gr, int32_t place = 0) {
        equip->AcquireEquipEntity(equip->GenerateEquipEntitySpecifiedId(id, compId, lv, gr));
        if (place > 0) equip->S2CUseEquip(true, place, id);
    }
    EquipDetailVC* Open(int32_t id) {
        EquipDetailVC* vc = rig.Show(rig.Record(id));
        Step();
        return vc;
    }
    std::vector<std::string> Tips() const { return rig.hub.tips; }

    DetailRig rig;
    SuitTablesDouble suits;
    std::unique_ptr<testsupport::ContextDouble<IEquipSuitConfig>> suitConfigReg;
    std::unique_ptr<testsupport::ContextDouble<IEquipSuitModel>> suitModelReg;
    std::shared_ptr<DetailEquipService> service;
};

// Each refusal answers before the later checks: the grade's top before the player level before the
// materials, on both upgrade buttons; a passing upgrade goes to the service.
TEST_F(EquipDetailTest, UpgradeRefusalsComeInTheirOrder) {
    struct Case {
        const char* name;
        int32_t lv, gr, playerLevel, stars;
        const char* expected;  // the tip, or the service line
    };
    // Group 1: grade 1 ends at level 10; level 8 asks for player level 2; level 1 costs 100 stars.
    const Case cases[] = {
        {"top of the grade, everything else fine", 10, 1, 10, 100000, "tip Equip_maxlv"},
        {"top of the top grade", 20, 3, 10, 100000, "tip Equip_maxlv"},
        {"top of the grade outranks the player level", 10, 1, 1, 0, "tip Equip_maxlv"},
        {"player level before materials", 7, 1, 1, 0, "tip Equip_playerlv_insufficient 2"},
        {"materials", 1, 1, 10, 99, "tip Equip_material_insufficient"},
        {"passes", 1, 1, 10, 100, "upgrade 7001"},
    };
    for (const Case& c : cases) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (quick ? ", quick" : ""));
            rig.hub.tips.clear();
            service->calls.clear();
            equip->ReplaceAllOwnedEquipEntities({});
            Own(7001, 101, c.lv, c.gr);
            common->SetCurrLevel(c.playerLevel);
            common->SetStarCount(c.stars);
            Open(7001);
            rig.Press(quick ? "QuickUpdBtn" : "UpdBtn");
            std::vector<std::string> seen;
            for (const std::string& t : rig.hub.tips) seen.push_back("tip " + t);
            for (const std::string& s : service->calls) seen.push_back(s);
            std::string expected = c.expected;
            if (quick && expected.starts_with("upgrade")) expected += " to-top";
            EXPECT_EQ(seen, std::vector<std::string>{expected});
        }
    }
}

// The tutorial's equipment steps: the pointer, the step moves and the free upgrades of steps 8 and 9.
TEST_F(EquipDetailTest, TutorialStepsAndFreeUpgrades) {
    struct Case {
        const char* name;
        int32_t step;
        bool inUse;
        const char* press;  // nothing: only the opening
        int32_t stepAfter;
        std::vector<std::string> guide;
        std::vector<std::string> service;
    };
    const Case cases[] = {
        {"step 7 points at the equip button", GameConst::GUIDE_7, false, nullptr, GameConst::GUIDE_7, {"show"}, {}},
        {"step 7 on a part in use moves on at once", GameConst::GUIDE_7, true, nullptr, GameConst::GUIDE_8,
         {"hide"}, {}},
        {"the equip button moves 7 to 8", GameConst::GUIDE_7, false, "EquipBtn", GameConst::GUIDE_8,
         {"show", "hide"}, {"equip 7001 at 1"}},
        {"step 8 upgrades for free and stays", GameConst::GUIDE_8, false, "UpdBtn", GameConst::GUIDE_8, {},
         {"upgrade 7001 in-guide"}},
        {"step 9 points at upgrade, which moves 9 to 10 for free", GameConst::GUIDE_9, false, "UpdBtn",
         GameConst::GUIDE_10, {"show", "hide"}, {"upgrade 7001 in-guide"}},
        {"step 9's quick upgrade is free and leaves the step", GameConst::GUIDE_9, false, "QuickUpdBtn",
         GameConst::GUIDE_9, {"show"}, {"upgrade 7001 in-guide to-top"}},
        {"step 10 pays again", GameConst::GUIDE_10, false, "UpdBtn", GameConst::GUIDE_10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Remove();  // a fresh window: its opening is what a case watches
        rig.Install();
        rig.guide.calls.clear();
        service->calls.clear();
        equip->ReplaceAllOwnedEquipEntities({});
        equip->ReplaceAllUsedEquipEntities({});
        Own(7001, 101, 1, 1, c.inUse ? kMainPlace : 0);
        common->SetStarCount(0);
        common->SetGuideId(c.step);
        Open(7001);
        Step();  // the pointer waits for the end of the frame
        if (c.press != nullptr) rig.Press(c.press);
        EXPECT_EQ(common->GuideId(), c.stepAfter);
        EXPECT_EQ(rig.guide.calls, c.guide);
        EXPECT_EQ(service->calls, c.service);
        if (c.step == GameConst::GUIDE_8 || c.step == GameConst::GUIDE_9) {
            EXPECT_TRUE(rig.vc->upgradeBtnsLookEnabled()) << "nothing to pay in the tutorial";
            EXPECT_EQ(rig.TextAt("MatGroup/ConsumeValue"), "x0");
        }
    }
}

// The equip button acts by the part's state and place; the window closes 0.3 s later in every case.
TEST_F(EquipDetailTest, EquipTakeOffAndTheDronePlace) {
    struct Case {
        const char* name;
        int32_t compId, place;
        std::vector<std::string> service, panel;
        const char* caption;
    };
    const Case cases[] = {
        {"a part in use is taken off", 101, kMainPlace, {"take off 7001 at 1"}, {}, "button_Unequip"},
        {"a free part goes to its place", 101, 0, {"equip 7001 at 1"}, {"scroll to top"}, "button_Equip"},
        {"a drone asks the panel for a place", 401, 0, {}, {"choose place for 7001"}, "button_Equip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->calls.clear();
        rig.panel.clear();
        rig.closes.clear();
        equip->ReplaceAllOwnedEquipEntities({});
        equip->ReplaceAllUsedEquipEntities({});
        Own(7001, c.compId, 1, 1, c.place);
        Open(7001);
        rig.Press("EquipBtn");
        EXPECT_EQ(service->calls, c.service);
        EXPECT_EQ(rig.panel, c.panel);
        EXPECT_EQ(rig.vc->m_EquipBtnText->key, c.caption);
        Step(15);
        EXPECT_TRUE(rig.closes.empty()) << "still open after a quarter second";
        Step(5);
        EXPECT_EQ(rig.closes, std::vector<std::string>{"close"});
    }
}

// A window opened again on another part within the wait is left open by the earlier press.
TEST_F(EquipDetailTest, AReopenedWindowOutlivesTheEarlierEquipPress) {
    Own(7001, 101, 1, 1);
    Own(7002, 501, 1, 1);
    Open(7001);
    rig.Press("EquipBtn");
    rig.vc->Hide(false);
    Open(7002);
    Step(30);
    EXPECT_TRUE(rig.closes.empty());
    EXPECT_EQ(rig.vc->currEntity->id, 7002);
}

// Decompose and restore confirm in the common dialog with what comes back; only the confirm acts.
TEST_F(EquipDetailTest, DecomposeAndRestoreDialogsListWhatComesBack) {
    Own(7001, 101, 5, 2);
    Open(7001);

    rig.Press("TopBtns/DecomposeBtn");
    EXPECT_EQ(rig.hub.calls.back(), "dialog '' " + Loc::GetLocalization("recycle_return") + " with-cancel");
    // Levels 1 to 4 of grade 2 were paid for: their stars summed, and the module of the level-5 row.
    const auto decomposed = equip->GetDecomposePreview(false, {7001});
    ASSERT_FALSE(rig.hub.dialogCells.empty());
    ASSERT_EQ(rig.hub.dialogCells.size(), decomposed.size());
    for (size_t i = 0; i < decomposed.size(); ++i) {
        EXPECT_EQ(rig.hub.dialogCells[i].id, decomposed[i].id);
        EXPECT_EQ(rig.hub.dialogCells[i].count, decomposed[i].count);
    }
    EXPECT_TRUE(service->calls.empty()) << "nothing before the confirm";
    rig.hub.dialogConfirm();
    EXPECT_EQ(rig.closes, std::vector<std::string>{"close"});
    EXPECT_EQ(service->calls, std::vector<std::string>{"decompose 7001"});

    service->calls.clear();
    Open(7001);
    rig.Press("TopBtns/GradeRestoreBtn");
    EXPECT_EQ(rig.hub.dialogTitle, Loc::GetLocalization("title_stagedown_return"));
    // The grade's five material pieces, one copy of the part, then the level costs.
    const auto& cells = rig.hub.dialogCells;
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[0].count, 5);
    EXPECT_TRUE(cells[1].isEquip());
    EXPECT_EQ(cells[1].id, 101);
    EXPECT_EQ(cells.size(), 2 + decomposed.size());
    rig.hub.dialogConfirm();
    EXPECT_EQ(service->calls, std::vector<std::string>{"restore 7001"});
}

// Level 1 of a grade has nothing to decompose; grade 1 has nothing to restore. Both grey out.
TEST_F(EquipDetailTest, TopButtonsGreyWithoutAnythingToReturn) {
    struct Case {
        int32_t lv, gr;
        bool decompose, restore;
    };
    for (const Case& c : {Case{1, 1, false, false}, Case{3, 1, true, false}, Case{1, 2, false, true},
                          Case{4, 3, true, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.lv << " grade " << c.gr);
        equip->ReplaceAllOwnedEquipEntities({});
        Own(7001, 101, c.lv, c.gr);
        Open(7001);
        for (const auto& [path, enabled] : {std::pair{"TopBtns/DecomposeBtn", c.decompose},
                                            std::pair{"TopBtns/GradeRestoreBtn", c.restore}}) {
            auto* button = rig.At(path)->GetComponent<engine::Button>();
            EXPECT_EQ(button->interactable(), enabled) << path;
            auto* caption = rig.At(std::string(path) + "/Text")->GetComponent<engine::Text>();
            EXPECT_EQ(caption->color(), enabled ? rig.vc->topBtnTextColor : rig.vc->topBtnTextDisableColor) << path;
        }
    }
}

// The power and main-attribute lines: a green increase only within a grade, the full form without any
// next row, the damage label for the ultimate parts.
TEST_F(EquipDetailTest, PowerAndAttributeTextsAtGradeLimits) {
    struct Case {
        const char* name;
        int32_t compId, lv, gr;
        bool increase;   // both lines carry a green increase
        bool full;       // the main line is the full form
        const char* label;
    };
    const Case cases[] = {
        {"within a grade", 101, 5, 1, true, false, "Equip_attack"},
        {"top of a grade: a grade step", 101, 10, 1, false, false, "Equip_attack"},
        {"top of the top grade", 101, 20, 5, false, true, "Equip_attack"},
        {"armour within a grade", 501, 2, 1, true, false, "Equip_HP"},
        {"laser ultimate", 601, 2, 1, true, false, "Equip_damage"},
        {"laser ultimate at its top", 601, 10, 2, false, true, "Equip_damage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        equip->ReplaceAllOwnedEquipEntities({});
        Own(7001, c.compId, c.lv, c.gr);
        Open(7001);
        const std::string power = rig.TextAt("Info/Power");
        const std::string attr = rig.TextAt("Info/AttrLine/Value");
        const std::string label = Loc::GetLocalization(c.label);
        const std::string powerHead = Loc::GetLocalization("combatpower") + ": " +
                                      std::to_string(this->power->GetEquipPower(*equip->GetOwnedEquipEntity(7001)));
        EXPECT_TRUE(power.starts_with(powerHead)) << power;
        EXPECT_EQ(power.find("<color=#66DD47>+") != std::string::npos, c.increase) << power;
        EXPECT_EQ(attr.find("<color=#66DD47>+") != std::string::npos, c.increase) << attr;
        if (c.full) {
            const auto* entity = equip->GetOwnedEquipEntity(7001);
            const auto row = Veltrane::Data::EquipExtensions::GetAttrLevel(*entity);
            ASSERT_NE(row, nullptr);
            const int32_t value = static_cast<int32_t>(
                AttributeExt::GetPointValue(*row, entity->ownerDef->pointKeys.front()) * entity->ownerDef->showCoefficient);
            EXPECT_EQ(attr, Loc::FormatLocalization("Attribute_point_full", {label, value}));
        } else {
            EXPECT_TRUE(attr.starts_with(label + ": ")) << attr;
        }
        EXPECT_FALSE(rig.At("Info/AttrLine/Value2")->activeSelf());
    }
}

// The upgrade's answer: the analytics event, the counter, the daily mission and the effect.
TEST_F(EquipDetailTest, UpgradeAnswerReportsAndCounts) {
    Own(7001, 101, 3, 2);
    Own(7002, 201, 1, 1);
    Open(7001);
    const size_t mark = platform::EventLog::Lines().size();
    const int32_t before = activeProxy->UpgradeEquipCount();
    const int32_t missionBefore = activeProxy->GetDailyMissionRecord(4).curCount;

    activeProxy->onEquipUpgraded().Invoke(7002);  // any part's answer reaches the window
    activeProxy->onEquipUpgraded().Invoke(9999);  // no such part: nothing

    std::vector<platformtest::Logged> levelUps;
    for (const auto& l : platformtest::LoggedSince(mark))
        if (l.name == "EquipLevelUp") levelUps.push_back(l);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].PropsText(),
              R"({"entity_id":{"int":7002},"comp_id":{"int":201},"rating":{"int":1},"level":{"int":1}})");
    EXPECT_EQ(activeProxy->UpgradeEquipCount(), before + 1);
    EXPECT_EQ(activeProxy->GetDailyMissionRecord(4).curCount, missionBefore + 1);
    EXPECT_TRUE(rig.At("UpdEffect")->activeSelf());
}

// The grade-restore reports stop at the first part the player no longer owns.
TEST_F(EquipDetailTest, RestoreReportsStopAtTheFirstUnownedPart) {
    Own(7001, 101, 3, 2);
    Own(7002, 501, 1, 2);
    Open(7001);
    const size_t mark = platform::EventLog::Lines().size();
    activeProxy->onEquipPreRollbackGrade().Invoke(std::vector<int32_t>{7001, 9999, 7002});
    QVConfig::EquipData::RollbackGradeData data;
    auto comps = std::make_shared<std::vector<RmtUserData::EquipComp>>(2);
    (*comps)[0].id = 7002;
    (*comps)[1].id = 9999;
    data.comps = comps;
    activeProxy->onEquipRollbackGrade().Invoke(data);
    activeProxy->onEquipRollbackGrade().Invoke(QVConfig::EquipData::RollbackGradeData{});  // no records

    std::vector<std::string> seen;
    for (const auto& l : platformtest::LoggedSince(mark))
        if (l.name == "EquipPreRollback" || l.name == "EquipRollback")
            seen.push_back(l.name + " " + boost::json::serialize(l.props.at("equipId")) + " grade " +
                           boost::json::serialize(l.props.at("grade")));
    EXPECT_EQ(seen, (std::vector<std::string>{R"(EquipPreRollback {"int":7001} grade {"int":2})",
                                              R"(EquipRollback {"int":7002} grade {"int":2})"}));
}

// The window follows the proxy's data event while shown, and drops it while hidden.
TEST_F(EquipDetailTest, RefreshesFromTheDataEventWhileShown) {
    Own(7001, 101, 3, 1);
    equip->GetOwnedEquipEntity(7001)->upgradeable = true;
    Open(7001);
    EXPECT_EQ(rig.vc->levelInRating, 3);
    // The part's face goes to the one script cell made on the window's item object, its marks cleared.
    const auto cells = rig.scripts.CellsOn(rig.At("Info/ItemCell")->transform());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->kind, ScriptCellKind::Base);
    ASSERT_NE(cells[0]->Shown(), nullptr);
    EXPECT_EQ(cells[0]->Shown()->equipEntityId, 7001);
    QVConfig::ItemViewInfo shown = *cells[0]->Shown();
    EXPECT_EQ(shown.GetCustomParam("upgradeable"), 0);
    equip->UpgradeEquipEntityLevel(7001, 4);
    activeProxy->onEquipDataChanged().Invoke(4);
    EXPECT_EQ(rig.vc->levelInRating, 4);
    EXPECT_EQ(rig.vc->m_AttrLevelInfoText->aP, (LocalizationArgs{"4", "10"}));

    rig.vc->Hide(false);
    equip->UpgradeEquipEntityLevel(7001, 5);
    activeProxy->onEquipDataChanged().Invoke(4);
    EXPECT_EQ(rig.vc->levelInRating, 4) << "a hidden window does not follow";
}

// A suit part shows the suit and opens the suit window with its id; a part of no suit hides both.
TEST_F(EquipDetailTest, SuitLineAndSuitWindow) {
    suits.usedPieces = 3;
    Own(7001, 101, 1, 1, kMainPlace);
    Own(7002, 501, 1, 1);
    Open(7001);
    EXPECT_TRUE(rig.At("SuitLine")->activeSelf());
    EXPECT_TRUE(rig.At("TopBtns/SuitDetailBtn")->activeSelf());
    EXPECT_EQ(rig.TextAt("SuitGroup/Title"), Loc::GetLocalization("suit_name_1") + "(3/5)");
    rig.Press("TopBtns/SuitDetailBtn");
    ASSERT_EQ(rig.scripts.openedWindows.size(), 1u);
    EXPECT_EQ(rig.scripts.openedWindows[0].first, "EquipSuitShowView");
    ASSERT_EQ(rig.scripts.openedWindows[0].second.size(), 1u);
    EXPECT_EQ(rig.scripts.openedWindows[0].second[0].first, "suitId");
    EXPECT_EQ(std::any_cast<int32_t>(rig.scripts.openedWindows[0].second[0].second), 1);

    Open(7002);
    EXPECT_FALSE(rig.At("SuitLine")->activeSelf());
    EXPECT_FALSE(rig.At("SuitGroup")->activeSelf());
    EXPECT_FALSE(rig.At("TopBtns/SuitDetailBtn")->activeSelf());
}

// The extra effects: one line per effect, unlocked from its grade on; none hides the list.
TEST_F(EquipDetailTest, ExtraEffectsUnlockByGrade) {
    Own(7001, 101, 1, 2);  // effects unlock at grades 2 and 3
    Own(7002, 201, 1, 1);  // no effects
    Open(7001);
    EXPECT_TRUE(rig.At("MidContent")->activeSelf());
    auto* list = rig.vc->m_ExtraEffectListView.get();
    ASSERT_EQ(list->ItemCount(), 2);
    const auto first = list->GetItem(0)->CustomObjectAs<EquipExtraEffectData>();
    const auto second = list->GetItem(1)->CustomObjectAs<EquipExtraEffectData>();
    EXPECT_TRUE(first.enable);
    EXPECT_FALSE(second.enable);
    EXPECT_EQ(first.rarity, 3);
    EXPECT_EQ(second.rarity, 4);
    ASSERT_NE(first.extraSkill, nullptr);
    EXPECT_EQ(first.extraSkill->id, 1001);
    list->UpdateNow();
    auto* view = dynamic_cast<EquipExtraEffectItemView*>(list->ItemToView(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->effectText->text(), Loc::GetLocalization("equip_skill_1001_desc"));
    EXPECT_EQ(view->effectText->color(), engine::Color(0.71f, 0.76f, 0.84f, 1.0f));

    Open(7002);
    EXPECT_FALSE(rig.At("MidContent")->activeSelf());
}

// A record beyond the tables (a level the grade lacks) opens without rows and refuses the upgrade.
TEST_F(EquipDetailTest, ARecordBeyondTheTablesOpensWithoutRows) {
    Own(7001, 101, 99, 1);
    Open(7001);
    EXPECT_EQ(rig.vc->currAttrLevel, nullptr);
    EXPECT_FALSE(rig.vc->upgradeBtnsLookEnabled());
    rig.Press("UpdBtn");
    EXPECT_EQ(Tips(), std::vector<std::string>{"Equip_maxlv"});
    EXPECT_TRUE(service->calls.empty());
}

// The module line of a cost with an upgrade module: its name, the owned and the required count.
TEST_F(EquipDetailTest, ModuleCostLine) {
    Own(7001, 101, 5, 1);  // level 5 costs 500 stars and one module of type 8
    common->SetItemCount(8, 0);
    Open(7001);
    EXPECT_EQ(rig.TextAt("MatGroup/ModuleText"),
              Loc::FormatLocalization("upgrade_module", {Loc::GetLocalization("item_main_module_name"), 0, 1}));
    EXPECT_EQ(rig.TextAt("MatGroup/ConsumeValue"), "x500");
    EXPECT_FALSE(rig.vc->upgradeBtnsLookEnabled()) << "the module is missing";
    rig.Press("UpdBtn");
    EXPECT_EQ(Tips(), std::vector<std::string>{"Equip_material_insufficient"});
}

}  // namespace
}  // namespace hangartest
