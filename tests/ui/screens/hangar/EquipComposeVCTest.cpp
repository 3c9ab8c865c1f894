/*
 * Checks the compose and transfer tabs by clicking entries and pressing buttons, then reading the
 * list, the places and the recorded requests as short lines of text. The service double only notes
 * what it is asked, so a test that needs an answer changes the model itself and then fires the
 * matching event on activeProxy, in that order. Entity ids come from Acquire, and expected lines
 * are built from them instead of fixed numbers. Open fills the vc pointer that the click and entry
 * helpers use, so it has to run before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipComposeFixture.h"
#include "config/GameConst.h"
#include "data/RmtUserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"

// The fixture header only declares this component and is included by more than one source, so the
// definition stands in one of them, outside the namespaces and with the qualified name.
ENGINE_COMPONENT_DEFINE(hangartest::QuickUpgradeGradeRecorder)

namespace hangartest {
namespace {

using Strings = std::vector<std::string>;

// ---- compose tab ----

TEST_F(EquipComposeTest, TheListGroupsPartsByTypeWithTheirMaterialsAndTheFilterDropsOtherTypes) {
    const int32_t gun = Acquire(101, 3, 1);
    const int32_t gunHigh = Acquire(101, 2, 2);
    const int32_t armor = Acquire(501, 1, 1);
    const int32_t top = Acquire(601, 1, 2);  // the ultimate weapon's top grade: not listed
    GiveMaterial(1, 4);                      // a main-gun material
    Open();
    // Within a type the grade outranks the level: the gun at grade 2, level 2 comes before the one
    // at grade 1, level 3. The material follows the parts of its type, ahead of the next type.
    EXPECT_EQ(Entries(), (Strings{"p" + std::to_string(gunHigh), "p" + std::to_string(gun), "m1",
                                  "p" + std::to_string(armor)}));
    EXPECT_EQ(IndexOfPart(top), -1);

    // With no main gun listed its material still shows under "all types", but not under another filter
    // nor under its own type without a part of it.
    equip->ReplaceAllOwnedEquipEntities({*equip->GetOwnedEquipEntity(armor)});
    vc->UpdateListData(EquipComposeVC::CompType::Unknown, true);
    EXPECT_EQ(Entries(), (Strings{"m1", "p" + std::to_string(armor)}));
    vc->UpdateListData(EquipComposeVC::CompType::MainGun, true);
    EXPECT_TRUE(Entries().empty());
    vc->UpdateListData(EquipComposeVC::CompType::Armor, true);
    EXPECT_EQ(Entries(), (Strings{"p" + std::to_string(armor)}));
}

// The first part picked decides what else can be picked: here only parts of the same component and
// grade stay open, and the rest are locked. The five parts cover a copy on either side of the main
// one, another grade and another type.
TEST_F(EquipComposeTest, AMainPartUnlocksWhatItsGradeAsksForAndGathersItBelowIt) {
    const int32_t above = Acquire(101, 5, 1);  // listed before the main part (higher level)
    const int32_t main = Acquire(101, 3, 1);
    const int32_t otherGrade = Acquire(101, 1, 2);
    const int32_t below = Acquire(101, 1, 1);
    const int32_t otherType = Acquire(201, 9, 1);
    Open();
    const std::string a = "p" + std::to_string(above), m = "p" + std::to_string(main),
                      g = "p" + std::to_string(otherGrade), b = "p" + std::to_string(below),
                      o = "p" + std::to_string(otherType);
    // The grade 2 part leads, then the grade 1 copies go down by level 5, 3, 1. Part 201 comes
    // last in spite of its level 9, because the type is compared before the level.
    ASSERT_EQ(Entries(), (Strings{g, a, m, b, o}));
    // With no main part chosen there is a single place, the one waiting for it.
    EXPECT_EQ(vc->readyEntityCount, 1);

    ClickPart(main);
    // Grade 1 asks for two more copies of the part: three places, the main one filled.
    EXPECT_EQ(vc->readyEntityCount, 3);
    EXPECT_EQ(Places(), (Strings{m, "-", "-"}));
    // The part above keeps its place; the one below already follows the main part.
    EXPECT_EQ(Entries(), (Strings{g + " l", a + " r", m + " s2", b + " r", o + " l"}));
    EXPECT_TRUE(vc->m_PreviewInfoObj->activeSelf());
    EXPECT_FALSE(vc->IsComposeFull());

    // A locked entry is not pickable.
    ClickPart(otherType);
    EXPECT_EQ(Places(), (Strings{m, "-", "-"}));
    // Places fill in the order of the clicks, not in the order of the list: the lower part is
    // clicked first and takes the second place, although the other one stands above it.
    ClickPart(below);
    ClickPart(above);
    EXPECT_EQ(Places(), (Strings{m, b, a}));
    EXPECT_TRUE(vc->IsComposeFull());
    // The main part is marked s2 and a placed copy s1. A placed copy keeps its red dot.
    EXPECT_EQ(Entries(), (Strings{g + " l", a + " s1 r", m + " s2", b + " s1 r", o + " l"}));

    // Taking a material part off frees its place only.
    ClickPart(below);
    // The gap stays in the middle; the part in the third place does not move up.
    EXPECT_EQ(Places(), (Strings{m, "-", a}));
    EXPECT_FALSE(vc->IsComposeFull());

    // Clicking the main entry again empties every place and rebuilds the list.
    ClickPart(main);
    EXPECT_EQ(vc->readyEntityCount, 1);
    EXPECT_FALSE(vc->currComposeEntity.has_value());
    EXPECT_EQ(Entries(), (Strings{g, a, m, b, o}));
    EXPECT_FALSE(vc->m_PreviewInfoObj->activeSelf());
}

TEST_F(EquipComposeTest, OneMaterialEntryFillsEveryPlaceItStandsInForAndAnotherClickTakesItOut) {
    // Grade 1 of the guns' group asks for two main guns of any kind; material 1 (a main-gun material) may
    // stand in for them, and so may material 2 of a second entry.
    QVConfig::EquipData::EquipGrade& row = GradeRow(1, 1);
    row.cost = {{1, 1, 2}};
    row.materialId = {{1, 1}};
    // The main part is component 120, of the type the reshaped row asks for. Part 201 is of
    // another type and has to stay locked.
    const int32_t main = Acquire(120, 1, 1);
    const int32_t other = Acquire(201, 1, 1);
    GiveMaterial(1, 2);
    Open();
    // Without a main part a material click does nothing.
    ClickEntry(IndexOfMaterial(1));
    EXPECT_FALSE(vc->currComposeEntity.has_value());

    ClickPart(main);
    // One place for the main part plus the two that the reshaped row asks for.
    EXPECT_EQ(vc->readyEntityCount, 3);
    EXPECT_NE(std::find(Entries().begin(), Entries().end(), "m1 r"), Entries().end());
    // A single click puts one unit into each open place, so two places show m1x1 and not one place
    // m1x2.
    ClickEntry(IndexOfMaterial(1));
    EXPECT_EQ(Places(), (Strings{"p" + std::to_string(main), "m1x1", "m1x1"}));
    EXPECT_EQ(vc->ListedInfos()[static_cast<size_t>(IndexOfMaterial(1))].count, 2) << "the list keeps the count";
    EXPECT_TRUE(vc->IsComposeFull());
    // The index is checked before it is used, since IndexOfPart gives -1 for a part that is not
    // listed.
    EXPECT_EQ(IndexOfPart(other) >= 0 ? Entries()[static_cast<size_t>(IndexOfPart(other))] : "",
              "p" + std::to_string(other) + " l");

    ClickEntry(IndexOfMaterial(1));
    EXPECT_EQ(Places(), (Strings{"p" + std::to_string(main), "-", "-"}));

    // Filled again, the request carries the main part and the summed material.
    ClickEntry(IndexOfMaterial(1));
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    // The two single units are added up into one record, written as piece type, id and count. Only
    // the main part is named as a part, because no copy was used.
    EXPECT_EQ(service->calls, (Strings{"grade " + std::to_string(main) + " mat 2:1x2"}));
}

// The type list: the main part's own type keeps the places, another type empties them; the caption follows.
TEST_F(EquipComposeTest, TheTypeListKeepsTheMainPartOnlyForItsOwnType) {
    const int32_t main = Acquire(101, 4, 1);
    const int32_t copy = Acquire(101, 2, 1);
    const int32_t armor = Acquire(501, 1, 1);
    Open();
    Kestrum::UI::UIListView* types = vc->m_EquipTypeListView.get();
    // Entry 0 stands for all types, so the part types start at index 1; the clicks below rely on
    // this.
    ASSERT_EQ(types->ItemCount(), 7) << "all types, then the six part types";
    EXPECT_FALSE(types->gameObject()->activeSelf());
    ASSERT_TRUE(Press("TypeDrop/ShowDropBtn").accepted);
    EXPECT_TRUE(types->gameObject()->activeSelf());

    ClickPart(main);
    ClickPart(copy);
    // The drop list closes on a choice, and both placed parts survive the rebuild because they are
    // main guns. The armour part leaves the list.
    types->onItemPointerClick.Invoke(types->GetItem(1));  // main guns
    EXPECT_EQ(vc->currCompType, EquipComposeVC::CompType::MainGun);
    EXPECT_FALSE(types->gameObject()->activeSelf());
    EXPECT_EQ(Places(), (Strings{"p" + std::to_string(main), "p" + std::to_string(copy), "-"}));
    EXPECT_EQ(IndexOfPart(armor), -1);

    types->onItemPointerClick.Invoke(types->GetItem(5));  // armour
    // A main gun cannot stay chosen under the armour filter, so the main part is dropped and the
    // place count falls back to 1.
    EXPECT_FALSE(vc->currComposeEntity.has_value());
    EXPECT_EQ(vc->readyEntityCount, 1);
    EXPECT_EQ(Entries(), (Strings{"p" + std::to_string(armor)}));
    EXPECT_EQ(vc->m_TypeDropText->text(), TextLocalization::GetLocalization("gem_attr_part_5"));
}

TEST_F(EquipComposeTest, ComposeAsksForTheChosenPartsOnlyWhenEveryPlaceIsFilled) {
    const int32_t main = Acquire(101, 4, 1);
    const int32_t a = Acquire(101, 2, 1);
    const int32_t b = Acquire(101, 1, 1);
    Open();
    // Pressed once with nothing picked and once with two of three places filled. The button takes
    // both presses, but each gives a tip and no request.
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    ClickPart(main);
    ClickPart(a);
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    EXPECT_EQ(hub.tips, (Strings{"cant_merge_tips", "cant_merge_tips"}));
    EXPECT_TRUE(service->calls.empty());

    ClickPart(b);
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    // The main part leads the ids and the copies follow in the order they were clicked; the
    // service tells the kept part from the consumed ones by this.
    EXPECT_EQ(service->calls, (Strings{"grade " + std::to_string(main) + "," + std::to_string(a) + "," +
                                       std::to_string(b)}));
}

TEST_F(EquipComposeTest, TheMergePopupHoldsUntilItsAnimationEndsThenTheTabIsEmptyAgain) {
    const int32_t main = Acquire(101, 4, 1);
    const int32_t a = Acquire(101, 2, 1);
    const int32_t b = Acquire(101, 1, 1);
    Open();
    ClickPart(main);
    ClickPart(a);
    ClickPart(b);
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    ASSERT_EQ(service->calls.size(), 1u);

    // The answer as the equipment service applies it: the two copies go, the main part rises a grade.
    const CompEntity before = *equip->GetOwnedEquipEntity(main);
    RmtUserData::EquipComp made;
    made.id = main;
    made.comp_id = 101;
    made.lv = 4;
    made.gr = 2;
    // The model is updated before the event is fired, since the window rebuilds its list from the
    // model and would otherwise still list the consumed copies.
    equip->ApplyEquipGradeUpgradeComp({main, a, b}, made);
    ASSERT_EQ(equip->GetOwnedEquipEntity(main)->gr, 2);
    QVConfig::EquipData::UpgradeGradeData data;
    data.equipIds = {main, a, b};
    data.newComp = std::make_shared<const RmtUserData::EquipComp>(made);
    data.returnItems = std::make_shared<const RmtUserData::ItemData>();
    data.oldEntity = before;
    // Taken just before the event, so that only log lines caused by the answer are counted.
    const size_t mark = platform::EventLog::Lines().size();
    activeProxy->onEquipUpgradeGrade().Invoke(data);

    EXPECT_TRUE(vc->composed);
    EXPECT_TRUE(vc->m_MergeAnimationPop->activeSelf());
    EXPECT_EQ(vc->m_ComposedPlaceView->m_EntityIV.equipEntityId, main);
    // While it plays: compose presses are ignored and the popup cannot be closed.
    vc->OnComposeBtnClick();
    EXPECT_EQ(service->calls.size(), 1u);
    // The button takes the press, yet the popup stays up while composed is set.
    ASSERT_TRUE(Press("MergePop/ClosePopBtn").accepted);
    EXPECT_TRUE(vc->m_MergeAnimationPop->activeSelf());
    size_t grades = 0;
    for (size_t i = mark; i < platform::EventLog::Lines().size(); ++i)
        grades += platform::EventLog::Lines()[i].find("EquipUpgradeGrade") != std::string::npos ? 1 : 0;
    EXPECT_EQ(grades, 1u) << "the analytics report the new grade once";

    // Steps a little past the fallback time, after which composed is cleared even if no animation
    // has reported its end.
    StepSeconds(EquipComposeVC::kMergeAnimationFallbackSec + 0.1f);
    EXPECT_FALSE(vc->composed);
    EXPECT_EQ(vc->readyEntityCount, 1);
    EXPECT_EQ(Entries(), (Strings{"p" + std::to_string(main)}));
    // The same press that was ignored during the animation now closes the popup.
    ASSERT_TRUE(Press("MergePop/ClosePopBtn").accepted);
    EXPECT_FALSE(vc->m_MergeAnimationPop->activeSelf());
}

// The service double records a request and never answers, which is how a failed request looks to
// the window.
TEST_F(EquipComposeTest, AFailedGradeRequestLeavesTheFilledPlaces) {
    const int32_t main = Acquire(101, 4, 1);
    const int32_t a = Acquire(101, 2, 1);
    const int32_t b = Acquire(101, 1, 1);
    Open();
    ClickPart(main);
    ClickPart(a);
    ClickPart(b);
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    // No answer event comes: the window stays full and may send again.
    EXPECT_FALSE(vc->composed);
    EXPECT_TRUE(vc->IsComposeFull());
    ASSERT_TRUE(Press("ComposeView/ComposeBtn").accepted);
    EXPECT_EQ(service->calls.size(), 2u);
}

TEST_F(EquipComposeTest, TheTabsSwitchTheViewsAndAReopeningStartsOnTheLastTab) {
    // A grade 4 part gives the transfer tab something to list.
    Acquire(401, 1, 4);
    Open();
    EXPECT_TRUE(vc->m_ComposeViews[0]->activeSelf());
    EXPECT_FALSE(vc->m_ChangeViews[0]->activeSelf());
    EXPECT_EQ(hub.calls.empty(), true);
    ASSERT_TRUE(Press("Tabs/ChangeTab").accepted);
    EXPECT_EQ(vc->lastOpenPanelIndex, 1);
    EXPECT_FALSE(vc->m_ComposeViews[0]->activeSelf());
    EXPECT_TRUE(vc->m_ChangeViews[0]->activeSelf());
    // Opening on the compose tab sent nothing; the switch to the transfer tab asks once for the
    // transfer count.
    EXPECT_EQ(service->calls, (Strings{"transfer count"}));

    ASSERT_TRUE(Press("BackButton").accepted);
    EXPECT_EQ(hub.calls.back(), "ChangeNavigationBarState 1 1");
    // Gives the closing window time to finish before it is opened again.
    Step(10);
    // Open looks the window up only while vc is null, so the checks below read the same object as
    // before the window was closed.
    Open();
    EXPECT_EQ(vc->lastOpenPanelIndex, 1);
    EXPECT_TRUE(vc->m_ChangeViews[0]->activeSelf());
}

// ---- quick grade upgrade ----

struct QuickCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> parts;  // level, grade of component 101
    // Unknown stands for no filter, as in the type list's entry for all types.
    EquipComposeVC::CompType filter;
    std::vector<std::vector<int32_t>> triples;  // by level, kept part first
};

TEST_F(EquipComposeTest, QuickUpgradeProposesTriplesPerGradeAndComponent) {
    // Each triple keeps the highest level left and consumes the two lowest. Seven parts of levels
    // 9 to 3 give 9 with 3 and 4, then 8 with 5 and 6, and 7 is left over. Two parts of grade 3
    // are too few and are not mixed with grade 1, whose levels 4 to 1 give 4 with 1 and 2 and
    // leave 3.
    const std::vector<QuickCase> cases = {
        {"seven of grade 2",
         {{9, 2}, {8, 2}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}},
         EquipComposeVC::CompType::Unknown,
         {{9, 3, 4}, {8, 5, 6}}},
        {"two of grade 3 and four of grade 1", {{7, 3}, {6, 3}, {4, 1}, {3, 1}, {2, 1}, {1, 1}},
         EquipComposeVC::CompType::Unknown, {{4, 1, 2}}},
        {"grade 4 is never proposed", {{5, 4}, {4, 4}, {3, 4}}, EquipComposeVC::CompType::Unknown, {}},
        {"another type's filter", {{3, 1}, {2, 1}, {1, 1}}, EquipComposeVC::CompType::Armor, {}},
        {"its own type's filter", {{3, 1}, {2, 1}, {1, 1}}, EquipComposeVC::CompType::MainGun, {{3, 1, 2}}},
    };
    Open();
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window stays open for the whole table, so each case replaces the stock and then
        // refreshes the list with its own filter before anything is collected.
        equip->ReplaceAllOwnedEquipEntities({});
        for (const auto& [lv, gr] : c.parts) Acquire(101, lv, gr);
        vc->UpdateListData(c.filter, true);
        const bool could = vc->CheckCouldQuickUpgradeGrade(EquipComposeVC::MAX_QUICK_UPGRADE_GRADE,
                                                          EquipComposeVC::QUICK_UPGRADE_CONSUME_COUNT);
        // The quick check has to agree with the full collection: it is true just when at least one
        // triple comes out.
        EXPECT_EQ(could, !c.triples.empty());
        vc->FinalCollectQuickUpgradeGradeList(EquipComposeVC::QUICK_UPGRADE_CONSUME_COUNT);
        // Levels are compared instead of ids. No level occurs twice within a case, so a level is
        // enough to name the part.
        std::vector<std::vector<int32_t>> levels;
        for (const auto& triple : vc->finalCollectQuickUpgradeGradeList) {
            levels.emplace_back();
            for (const auto& part : triple) levels.back().push_back(part.lv);
        }
        EXPECT_EQ(levels, c.triples);
    }
}

TEST_F(EquipComposeTest, TheQuickButtonOpensTheProposalsAndItsResultResetsTheTab) {
    const int32_t kept = Acquire(201, 3, 1);
    const int32_t b = Acquire(201, 2, 1);
    const int32_t c = Acquire(201, 1, 1);
    Acquire(101, 1, 1);  // alone: no triple
    Open();
    // The dot is on as soon as one triple can be made, here from the three parts of component 201.
    EXPECT_TRUE(vc->m_QuickRedDot->activeSelf());
    ASSERT_TRUE(Press("ComposeView/QuickUpgradeBtn").accepted);
    const auto* opened = shown.Last("QuickUpgradeGradeView");
    ASSERT_NE(opened, nullptr);
    const auto* props = dynamic_cast<const QuickUpgradeGradeProperties*>(opened->properties.get());
    ASSERT_NE(props, nullptr);
    ASSERT_EQ(props->quickUpgradeDataArray.size(), 1u);
    // The kept part comes first, then the consumed ones from the lowest level up, so c at level 1
    // stands before b at level 2.
    EXPECT_EQ(props->quickUpgradeDataArray[0].equip_ids, (std::vector<int32_t>{kept, c, b}));
    frame->CloseWindow("QuickUpgradeGradeView");
    Step(5);

    // The result as the service applies it; the window reports it and opens the script result window.
    RmtUserData::QuickEquipGradeUpgradeResult result;
    result.upgrade_result = 1;
    RmtUserData::EquipComp made;
    made.id = kept;
    made.comp_id = 201;
    made.lv = 3;
    made.gr = 2;
    result.new_equip_comp_list = {made};
    // As with a single compose, the model changes first and the event follows, so that the rebuilt
    // list no longer holds b and c.
    equip->ApplyEquipGradeUpgradeComp({kept, c, b}, made);
    ASSERT_EQ(equip->GetOwnedEquipEntity(kept)->gr, 2);
    QVConfig::EquipData::QuickUpgradeGradeData data;
    data.serverResult = std::make_shared<const RmtUserData::QuickEquipGradeUpgradeResult>(result);
    QVConfig::ItemDropBundle drop;
    drop.itemType = 1;
    drop.itemCount = 30;
    data.itemDropBundleArray = {drop};
    // Picks a main part on purpose, so that the checks after the event can show that the result
    // clears it.
    ClickPart(kept);
    activeProxy->onEquipQuickUpgradeGrade().Invoke(data);
    EXPECT_FALSE(vc->currComposeEntity.has_value());
    EXPECT_EQ(vc->readyEntityCount, 1);
    EXPECT_EQ(IndexOfPart(b), -1);
    ASSERT_EQ(ScriptWindows(), (Strings{"QuickUpgradeGradeResultView"}));
    const ScriptFields& fields = scripts.openedWindows[0].second;
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first, "dropItems");
    // The cast needs the exact stored type and throws on any other, so this also fixes the type in
    // which the drops are handed to the script window.
    EXPECT_EQ(std::any_cast<std::vector<QVConfig::ItemDropBundle>>(fields[0].second).size(), 1u);
    // What is left is one part of component 201 at grade 2 and one of component 101, which make no
    // triple.
    EXPECT_FALSE(vc->m_QuickRedDot->activeSelf());

    // Without a triple the button does nothing.
    const size_t shows = shown.shows.size();
    ASSERT_TRUE(Press("ComposeView/QuickUpgradeBtn").accepted);
    EXPECT_EQ(shown.shows.size(), shows);
}

// ---- transfer tab ----

TEST_F(EquipComposeTest, TransferListsGradeFourPartsOutsideSuitsSortedByTypeGradeAndLevel) {
    const int32_t uavLow = Acquire(401, 2, 4);
    const int32_t uavHigh = Acquire(402, 1, 5);
    const int32_t gun = Acquire(101, 3, 4);
    Acquire(101, 9, 3);  // grade 3: never listed
    const int32_t suited = Acquire(201, 1, 5);
    // Being in a suit is enough to keep the part out, although its grade 5 would qualify it.
    equip->GetOwnedEquipEntity(suited)->suitDef = std::make_shared<UnitData::EquipSuitDef>();
    Open();
    ASSERT_TRUE(Press("Tabs/ChangeTab").accepted);
    // The main gun leads by type. Among the other two, grade 5 at level 1 comes before grade 4 at
    // level 2, so the grade decides before the level.
    EXPECT_EQ(Entries(), (Strings{"p" + std::to_string(gun), "p" + std::to_string(uavHigh), "p" + std::to_string(uavLow)}));
    EXPECT_FALSE(vc->ChangeNoEquipText->activeSelf());

    equip->ReplaceAllOwnedEquipEntities({});
    Acquire(101, 9, 3);
    // Choosing the tab again rebuilds its list from the new stock. Its only part is grade 3, so
    // the list is empty and the hint is shown instead.
    vc->OnToggleChanged(1);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(vc->ChangeNoEquipText->activeSelf());
}

TEST_F(EquipComposeTest, PickingTransferPartsLocksOtherTypesAndUnpicksFromTheEnd) {
    // The three parts are of two components but one type, which shows that a transfer asks for the
    // same type and not the same component.
    const int32_t uavA = Acquire(401, 3, 4);
    const int32_t uavB = Acquire(402, 2, 4);
    const int32_t uavC = Acquire(401, 1, 4);
    const int32_t gun = Acquire(101, 1, 4);
    Open();
    ASSERT_TRUE(Press("Tabs/ChangeTab").accepted);
    const std::string g = "p" + std::to_string(gun), a = "p" + std::to_string(uavA), b = "p" + std::to_string(uavB),
                      c = "p" + std::to_string(uavC);
    ASSERT_EQ(Entries(), (Strings{g, a, b, c}));
    EXPECT_TRUE(vc->m_Info->activeSelf());

    ClickPart(uavA);
    // The first pick locks the gun and puts a red dot on the parts that can still be its partner.
    EXPECT_EQ(Entries(), (Strings{g + " l", a + " s2", b + " r", c + " r"}));
    ClickPart(gun);  // locked
    ClickPart(uavB);
    // With both picks made the third part loses its dot but is not locked; a click on it is
    // ignored because no place is free.
    EXPECT_EQ(Entries(), (Strings{g + " l", a + " s2", b + " s2", c}));
    EXPECT_FALSE(vc->m_Info->activeSelf());
    ClickPart(uavC);  // a third pick is ignored
    ASSERT_EQ(vc->currChagneItemViewInfo.size(), 2u);
    EXPECT_EQ(vc->currChagneItemViewInfo[1].equipEntityId, uavB);
    // The cells are script cells behind an interface, so they are cast to the double to read which
    // part each one shows.
    auto* mainCell = dynamic_cast<testsupport::FakeScriptCell*>(vc->MainItemCell.get());
    auto* assistantCell = dynamic_cast<testsupport::FakeScriptCell*>(vc->AssistantItemCell.get());
    ASSERT_TRUE(mainCell && assistantCell);
    EXPECT_EQ(mainCell->Shown()->equipEntityId, uavA);
    EXPECT_EQ(assistantCell->Shown()->equipEntityId, uavB);

    // The assistant's header button unpicks only the assistant; picking the main part again clears both.
    ASSERT_TRUE(Press("ChangeView/AssistantBtn").accepted);
    EXPECT_EQ(Entries(), (Strings{g + " l", a + " s2", b + " r", c + " r"}));
    ClickPart(uavC);
    ClickPart(uavA);
    EXPECT_EQ(Entries(), (Strings{g, a, b, c}));
    EXPECT_TRUE(vc->currChagneItemViewInfo.empty());
    // A cleared cell shows an empty entry, whose entity id is 0.
    EXPECT_EQ(assistantCell->Shown()->equipEntityId, 0);
}

TEST_F(EquipComposeTest, TransferChecksDiamondsThenPartsAndRunsFreeOrThroughTheConfirmation) {
    const int32_t main = Acquire(401, 3, 4);
    const int32_t other = Acquire(402, 2, 5);
    Open();
    ASSERT_TRUE(Press("Tabs/ChangeTab").accepted);
    service->calls.clear();

    struct Case {
        const char* name;
        int32_t transfersDone;
        // Both sides of the limit are used: one diamond less than the cost is refused, the exact
        // cost is enough.
        int32_t diamonds;
        // How many parts are clicked, the main part first.
        int32_t picked;
        bool dailyTip;
        const char* tip;   // nullptr: none
        const char* sent;  // nullptr: nothing
        bool greyed;
    };
    const int32_t cost = GameConst::EQUIP_TRANSFER_COST;
    const std::string pair = std::to_string(main) + " " + std::to_string(other);
    const std::string freeLine = "transfer " + pair + " free", paidLine = "transfer " + pair + " paid";
    // The diamonds are checked before the parts: with nothing picked and one diamond short, the
    // tip is about diamonds. A free transfer skips that check and passes with 0 diamonds. With the
    // daily tip on, the paid press sends nothing by itself, because the confirmation comes first.
    const std::vector<Case> cases = {
        {"paid without diamonds, nothing picked", 1, cost - 1, 0, true, "diamond_not_enough", nullptr, true},
        {"paid without diamonds, both picked", 1, cost - 1, 2, true, "diamond_not_enough", nullptr, true},
        {"free with one part", 0, 0, 1, true, "put_transfer_equip_first", nullptr, true},
        {"free with both", 0, 0, 2, true, nullptr, freeLine.c_str(), false},
        {"paid, the exact cost, tip off", 1, cost, 2, false, nullptr, paidLine.c_str(), false},
        {"paid, the exact cost, tip on", 1, cost, 2, true, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.tips.clear();
        service->calls.clear();
        equip->setChangeEquipNum(c.transfersDone);
        common->SetDiamondCount(c.diamonds);
        proxy->tipsNeeded = c.dailyTip;
        // Rebuilds the tab after the count, the diamonds and the tip flag are set, so that the
        // header shows them and the picks of the previous case are gone.
        vc->OnToggleChanged(1);
        // Cleared a second time, so that a request made by the rebuild is not taken for one made
        // by the press.
        service->calls.clear();
        if (c.picked >= 1) ClickPart(main);
        if (c.picked >= 2) ClickPart(other);
        EXPECT_EQ(vc->changeBtnGreyed(), c.greyed);
        EXPECT_EQ(vc->m_FreeBtnContent->activeSelf(), c.transfersDone < GameConst::EQUIP_TRANSFER_FREE_COUNT);
        ASSERT_TRUE(Press("ChangeView/ChangeBtn").accepted);
        EXPECT_EQ(hub.tips, c.tip ? Strings{c.tip} : Strings{});
        EXPECT_EQ(service->calls, c.sent ? Strings{c.sent} : Strings{});
    }
}

TEST_F(EquipComposeTest, ATransferAnswerRebuildsTheTabAndShowsTheChangedParts) {
    const int32_t main = Acquire(401, 3, 4);
    const int32_t other = Acquire(402, 2, 5);
    Open();
    ASSERT_TRUE(Press("Tabs/ChangeTab").accepted);
    ClickPart(main);
    ClickPart(other);
    // Copies of the entities as they stand. No grades are traded here, because the test is about
    // how the window takes the event and not about the model.
    std::vector<CompEntity> pairs{*equip->GetOwnedEquipEntity(main), *equip->GetOwnedEquipEntity(other)};
    activeProxy->onEquipChange().Invoke(pairs);
    EXPECT_TRUE(vc->currChagneItemViewInfo.empty());
    // Both parts still qualify after the answer, so the rebuilt list holds them again, with
    // nothing picked.
    EXPECT_EQ(Entries().size(), 2u);
    ASSERT_EQ(ScriptWindows(), (Strings{"EquipChangeResultView"}));
    // The result window gets the changed parts as its first field, in the order of the event, so
    // the main part is at index 0.
    const auto& infos = std::any_cast<const std::vector<QVConfig::ItemViewInfo>&>(scripts.openedWindows[0].second[0].second);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].equipEntityId, main);

    // Each tab has its own rules button, and each opens a different script window.
    ASSERT_TRUE(Press("ChangeView/ChangeTipsBtn").accepted);
    EXPECT_EQ(ScriptWindows().back(), "EquipChangeNoticeView");
    ASSERT_TRUE(Press("Tabs/ComposeTab").accepted);
    ASSERT_TRUE(Press("ComposeView/TipsBtn").accepted);
    EXPECT_EQ(ScriptWindows().back(), "EquipUpgradeStageRuleView");
}

}  // namespace
}  // namespace hangartest
