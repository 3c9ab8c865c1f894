/*
 * Commits hand-made list items to the equipment panel's two cell types and reads back the texts
 * and active flags they set. Each test builds a bare object with just the parts its cell writes
 * to, so the hangar window is never opened. Expected texts are computed at run time by the level
 * and localization helpers, not fixed here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EquipCompPanelFixture.h"
#include "config/EquipData.h"
#include "config/EquipExtensions.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/hangar/EquipCompPanelItems.h"

namespace hangartest {
namespace {

using QVConfig::EquipData;
using Veltrane::UI::EquipCompDropItem;
using Veltrane::UI::EquipCompItem;

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Advances the shared counter before using it, so consecutive items get different ids even when
// they wrap equal objects.
std::shared_ptr<Kestrum::UI::ListItem> Item(std::any custom) {
    auto item = std::make_shared<Kestrum::UI::ListItem>(++Kestrum::UI::ListItem::lastUniqueId);
    item->SetCustomObject(std::move(custom));
    return item;
}

// The owned-part cell: the level within the grade, and the upgrade mark exactly for an upgradeable part,
// again after a flag notice.
TEST_F(EquipPanelTest, APartCellShowsItsLevelInGradeAndMarksOnlyAnUpgradeablePart) {
    engine::GameObject* root = engine::GameObject::Create("Cell");
    root->AddComponent<engine::RectTransform>();
    auto* cell = root->AddComponent<EquipCompItem>();
    cell->m_LvText = Child("Lv", root)->AddComponent<engine::Text>();
    cell->m_UpdSymbol = Child("Upd", root);
    cell->m_UpdSymbolChild = Child("UpdChild", root);
    cell->m_UpperSymbol = Child("Upper", root);

    CompEntity part = equip->GenerateEquipEntity(101, 12, 2);
    // True comes first so that the second pass, on the same cell, shows the marks being switched
    // off and not merely left off.
    for (bool upgradeable : {true, false}) {
        SCOPED_TRACE(upgradeable);
        // Must be set before the commit: std::any stores a copy of the part, so a later change
        // would not reach the item.
        part.upgradeable = upgradeable;
        cell->OnCommitData(Item(std::any(part)));
        int32_t inGrade = 0, maxInGrade = 0;
        Veltrane::Data::EquipExtensions::GetLvInGrade(part, inGrade, maxInGrade);
        EXPECT_EQ(cell->m_LvText->text(), std::to_string(inGrade));
        EXPECT_EQ(cell->m_UpdSymbol->activeSelf(), upgradeable);
        EXPECT_EQ(cell->m_UpdSymbolChild->activeSelf(), upgradeable);
        EXPECT_FALSE(cell->m_UpperSymbol->activeSelf());
    }
    // Another custom object shows nothing and keeps what was shown.
    cell->m_LvText->SetText("kept");
    cell->OnCommitData(Item(std::any(std::string("not a part"))));
    EXPECT_EQ(cell->m_LvText->text(), "kept");
    // The checks above are non-fatal, so this clean-up also runs after a mismatch.
    engine::Object::DestroyImmediate(root);
}

TEST_F(EquipPanelTest, APartTypeEntryNamesItsTypeAndAnyOtherAsAll) {
    engine::GameObject* root = engine::GameObject::Create("Drop");
    root->AddComponent<engine::RectTransform>();
    auto* entry = root->AddComponent<EquipCompDropItem>();
    entry->name = Child("Name", root)->AddComponent<engine::Text>();
    struct Case {
        int32_t type;
        const char* key;
    };
    // Types 1, 4 and 6 have a key ending in their own number; 0 and 9 have none and fall back to
    // "menu_all".
    for (const Case& c : {Case{1, "gem_attr_part_1"}, Case{4, "gem_attr_part_4"}, Case{6, "gem_attr_part_6"},
                          Case{0, "menu_all"}, Case{9, "menu_all"}}) {
        SCOPED_TRACE(c.type);
        // The cast matters because std::any matches the exact type: a plain int32_t would not be
        // read as a CompType.
        entry->OnCommitData(Item(std::any(static_cast<EquipData::CompType>(c.type))));
        EXPECT_EQ(entry->name->text(), TextLocalization::GetLocalization(c.key));
        // Guards the comparison above, which would also pass if both sides were empty.
        EXPECT_NE(entry->name->text(), "");
    }
    engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace hangartest
