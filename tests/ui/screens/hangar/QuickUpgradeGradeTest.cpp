#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TalentFixture.h"
#include "engine/core/Instantiate.h"
#include "ui/screens/hangar/QucikUpgradeGradeListItemView.h"
#include "ui/screens/hangar/QuickUpgradeGradeResultVC.h"
#include "ui/screens/hangar/QuickUpgradeGradeVC.h"

namespace hangartest {
namespace {

namespace bj = boost::json;
using Upgrade = RmtUserData::QuickEquipGradeUpgrade;

// Two triples as the compose window groups them: parts 31 (kept, level 5), 33 and 32 of main gun 101 at
// grade 1, and 41 (kept), 43 and 42 of assistant gun 201 at grade 2; part 50 stays out.
class QuickUpgradeGradeTest : public TalentScreensTest {
protected:
    void SetUp() override {
        TalentScreensTest::SetUp();
        Seed(R"({"airEquipData": {"owned_equip_comps": [
                    {"id": 31, "comp_id": 101, "lv": 5, "gr": 1}, {"id": 32, "comp_id": 101, "lv": 2, "gr": 1},
                    {"id": 33, "comp_id": 101, "lv": 1, "gr": 1}, {"id": 41, "comp_id": 201, "lv": 4, "gr": 2},
                    {"id": 42, "comp_id": 201, "lv": 3, "gr": 2}, {"id": 43, "comp_id": 201, "lv": 2, "gr": 2},
                    {"id": 50, "comp_id": 101, "lv": 1, "gr": 2}],
                 "equip_place_main": 0}})");
        proxy->onEquipQuickUpgradeGrade().AddListener([this](const QVConfig::EquipData::QuickUpgradeGradeData& d) {
            results.push_back(std::static_pointer_cast<const RmtUserData::QuickEquipGradeUpgradeResult>(d.serverResult));
        });
    }

    static Upgrade Triple(std::vector<int32_t> ids) {
        Upgrade u;
        u.equip_ids = std::move(ids);
        return u;
    }
    QuickUpgradeGradeVC* Open(std::vector<Upgrade> proposals) {
        auto props = std::make_shared<QuickUpgradeGradeProperties>();
        props->quickUpgradeDataArray = std::move(proposals);
        frame->OpenWindow("QuickUpgradeGradeView", props);
        Step(2);
        return dynamic_cast<QuickUpgradeGradeVC*>(frame->WindowLayer()->Find("QuickUpgradeGradeView"));
    }
    static QucikUpgradeGradeListItemView* Entry(QuickUpgradeGradeVC* vc, int32_t i) {
        return dynamic_cast<QucikUpgradeGradeListItemView*>(vc->listView->ItemToView(i));
    }
    std::vector<bool> Toggles(QuickUpgradeGradeVC* vc) {
        std::vector<bool> on;
        for (int32_t i = 0; i < vc->listView->ItemCount(); ++i)
            if (auto* e = Entry(vc, i)) on.push_back(e->toggleSelect->isOn());
        return on;
    }
    // The id lists of the last request's upgrade list.
    std::vector<std::vector<int64_t>> Sent() {
        std::vector<std::vector<int64_t>> out;
        const bj::object body = LastBody("EQUIP_QUICK_GRADE_UPGRADE");
        if (!body.contains("upgrade_list")) return out;
        for (const bj::value& entry : body.at("upgrade_list").as_array()) {
            out.emplace_back();
            for (const bj::value& id : entry.at("equip_ids").as_array()) out.back().push_back(id.as_int64());
        }
        return out;
    }

    std::vector<std::shared_ptr<const RmtUserData::QuickEquipGradeUpgradeResult>> results;
};

// Every opening ticks every proposal; an unticked one stays out of the request, which carries the rest
// in order and whose answer raises the kept parts' grades and takes the consumed ones.
TEST_F(QuickUpgradeGradeTest, EveryOpeningTicksAllAndConfirmSendsTheTickedTriples) {
    QuickUpgradeGradeVC* vc = Open({Triple({31, 33, 32}), Triple({41, 43, 42})});
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Toggles(vc), (std::vector<bool>{true, true}));
    Entry(vc, 0)->toggleSelect->SetIsOn(false);
    EXPECT_EQ(*vc->selectList, (std::vector<bool>{false, true}));
    frame->CloseAllWindows(false);
    Step();

    vc = Open({Triple({31, 33, 32}), Triple({41, 43, 42})});
    EXPECT_EQ(vc->showCount, 2);
    EXPECT_EQ(Toggles(vc), (std::vector<bool>{true, true})) << "a new opening ticks everything again";
    EXPECT_EQ(*vc->selectList, (std::vector<bool>{true, true}));
    Entry(vc, 1)->toggleSelect->SetIsOn(false);
    Press("QuickUpgradeGradeView/ConfirmBtn");
    EXPECT_EQ(frame->WindowLayer()->CurrentWindow(), nullptr) << "confirming closes the window";
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Sent(), (std::vector<std::vector<int64_t>>{{31, 33, 32}}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0]->new_equip_comp_list.size(), 1u);
    EXPECT_EQ(equip->GetOwnedEquipEntity(31)->gr, 2);
    EXPECT_EQ(equip->GetOwnedEquipEntity(32), nullptr);
    EXPECT_EQ(equip->GetOwnedEquipEntity(33), nullptr);
    EXPECT_EQ(equip->GetOwnedEquipEntity(41)->gr, 2) << "the unticked triple stays as it was";
    EXPECT_TRUE(LocalEqualsServer());
}

// Nothing ticked still asks; the server answers the empty list with an empty result and nothing changes.
TEST_F(QuickUpgradeGradeTest, AnEmptyConfirmSendsTheEmptyRequestAndGetsAnEmptyResult) {
    QuickUpgradeGradeVC* vc = Open({Triple({31, 33, 32})});
    ASSERT_NE(vc, nullptr);
    Entry(vc, 0)->toggleSelect->SetIsOn(false);
    Press("QuickUpgradeGradeView/ConfirmBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("EQUIP_QUICK_GRADE_UPGRADE"), 1u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(LastBody("EQUIP_QUICK_GRADE_UPGRADE").at("upgrade_list").as_array().empty());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->new_equip_comp_list.empty());
    EXPECT_EQ(equip->GetOwnedEquipEntity(31)->gr, 1);
    EXPECT_NE(equip->GetOwnedEquipEntity(33), nullptr);
    EXPECT_TRUE(LocalEqualsServer());
}

// Cancel and close only close: nothing goes out.
TEST_F(QuickUpgradeGradeTest, CancelAndCloseSendNothing) {
    for (const char* button : {"QuickUpgradeGradeView/CancelBtn", "QuickUpgradeGradeView/CloseBtn"}) {
        SCOPED_TRACE(button);
        QuickUpgradeGradeVC* vc = Open({Triple({31, 33, 32})});
        ASSERT_NE(vc, nullptr);
        Press(button);
        EXPECT_EQ(vc->listView->ItemCount(), 0);
        EXPECT_EQ(frame->WindowLayer()->CurrentWindow(), nullptr);
    }
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("EQUIP_QUICK_GRADE_UPGRADE"), 0u);
}

// The entry's four cells: the kept part, the two consumed and the kept part one grade up, none of them
// marked upgradeable; a part the player does not own draws an empty face.
TEST_F(QuickUpgradeGradeTest, AnEntryDrawsItsFourCells) {
    QuickUpgradeGradeVC* vc = Open({Triple({31, 33, 32}), Triple({41, 99, 42})});
    ASSERT_NE(vc, nullptr);
    struct Face {
        int32_t entity, grade, level, upgradeable;
        bool operator==(const Face&) const = default;
    };
    const auto faces = [](QucikUpgradeGradeListItemView* e) {
        std::vector<Face> out;
        for (const auto& cell : e->cells()) {
            auto* fake = dynamic_cast<testsupport::FakeScriptCell*>(cell.get());
            if (fake == nullptr || fake->Shown() == nullptr) continue;
            QVConfig::ItemViewInfo info = *fake->Shown();
            out.push_back({info.equipEntityId, info.grade, info.level, info.GetCustomParam("upgradeable")});
        }
        return out;
    };
    ASSERT_NE(Entry(vc, 0), nullptr);
    EXPECT_EQ(faces(Entry(vc, 0)), (std::vector<Face>{{31, 1, 5, 0}, {33, 1, 1, 0}, {32, 1, 2, 0}, {-1, 2, 5, 0}}));
    ASSERT_EQ(Entry(vc, 0)->cells().size(), 4u);
    EXPECT_EQ(dynamic_cast<testsupport::FakeScriptCell*>(Entry(vc, 0)->cells()[0].get())->root,
              Entry(vc, 0)->mainEquipBefore->transform());
    const std::vector<Face> second = faces(Entry(vc, 1));
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1], (Face{0, 0, 0, -1})) << "an unowned part";
}

// The reference server checks the whole list before it changes anything: a triple of unequal parts or a
// part named twice is refused and the parts stay; the refusal raises no result.
TEST_F(QuickUpgradeGradeTest, TheServerRefusesUnequalOrRepeatedPartsAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Upgrade> list;
    };
    for (const Case& c : {Case{"unequal", {Triple({31, 33, 50})}},
                          Case{"repeated", {Triple({31, 33, 32}), Triple({32, 41, 42})}},
                          Case{"unowned", {Triple({31, 33, 99})}}}) {
        SCOPED_TRACE(c.name);
        equip->QuickUpgradeGrade(c.list);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(equip->GetOwnedEquipEntity(31)->gr, 1);
        EXPECT_NE(equip->GetOwnedEquipEntity(33), nullptr);
        EXPECT_TRUE(LocalEqualsServer());
    }
}

// The native result window, which the game itself never opens: the upgraded parts fill the equipment
// list from its top on each opening, the item list stays empty, and either button empties both and closes.
TEST_F(QuickUpgradeGradeTest, TheNativeResultWindowListsTheUpgradedParts) {
    auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("UIPrefabs/Views/QuickUpgradeGradeResultVC");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* go = engine::Instantiate(tmpl, frame->WindowLayer()->transform());
    auto* vc = go->GetComponent<QuickUpgradeGradeResultVC>();
    ASSERT_NE(vc, nullptr);
    frame->RegisterScreen("QuickUpgradeGradeResultVC", vc, go->transform());
    const auto open = [&](int32_t parts) {
        auto props = std::make_shared<QuickUpgradeGradeResultProperties>();
        for (int32_t i = 0; i < parts; ++i) {
            QVConfig::ItemViewInfo info;
            info.equipEntityId = 31 + i;
            props->itemViewInfoList.push_back(info);
        }
        frame->OpenWindow("QuickUpgradeGradeResultVC", props);
        Step(2);
    };
    struct Case {
        const char* button;
        int32_t parts;
    };
    for (const Case& c : {Case{"QuickUpgradeGradeResultVC/CloseBtn", 3}, Case{"QuickUpgradeGradeResultVC/ConfirmBtn", 2}}) {
        SCOPED_TRACE(c.button);
        open(c.parts);
        EXPECT_TRUE(vc->gameObject()->activeSelf());
        EXPECT_EQ(vc->listViewEquip->ItemCount(), c.parts) << "each opening starts the list again";
        EXPECT_EQ(vc->listViewItem->ItemCount(), 0);
        EXPECT_EQ(vc->listViewEquip->GetItem(1)->CustomObjectAs<QVConfig::ItemViewInfo>().equipEntityId, 32);
        Press(c.button);
        EXPECT_EQ(vc->listViewEquip->ItemCount(), 0);
        EXPECT_FALSE(vc->gameObject()->activeSelf());
    }
    EXPECT_EQ(vc->showCount, 2);
}

}  // namespace
}  // namespace hangartest
