/*
 * Follows one owned module from the item count through the equipment panel's list to its detail
 * window. The item click opens the window, and the test then compares the recorded properties, the
 * dumped text controls and the picture's view info before it presses close and looks for the
 * closing in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipCompPanelFixture.h"
#include "config/ItemType.h"
#include "ui/screens/hangar/ModuleDetailVc.h"

namespace hangartest {
namespace {

using Veltrane::UI::ModuleDetailVc;
using Veltrane::UI::ModuleItemView;

// A module owned 37 times: "x37" in the panel's list; the window names the count in its own line and
// draws the picture without it.
TEST_F(EquipPanelTest, AModuleShowsItsCountInTheListAndInTheWindowButNotOnTheWindowsPicture) {
    // The count is set before Show, so the list is filled with the module already owned.
    common->AddItemCount(static_cast<int32_t>(Veltrane::Data::ItemType::MainModule), 37, true);
    Show();
    Kestrum::UI::UIListView* modules = panel->m_ModuleListView.get();
    ASSERT_EQ(modules->ItemCount(), 1);
    auto* cell = dynamic_cast<ModuleItemView*>(modules->ItemToView(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_CountText->text(), "x37");
    EXPECT_EQ(cell->itemViewInfo.count, 37);

    panel->OnModuleItemClick(modules->GetItem(0));
    Step();
    auto* window = dynamic_cast<ModuleDetailVc*>(frame->WindowLayer()->Find("ModuleDetailView"));
    ASSERT_NE(window, nullptr);
    const auto* record = dynamic_cast<const ModuleDetailProperties*>(shown.Last("ModuleDetailView")->properties.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->userData, activeProxy);
    EXPECT_FALSE(record->itemViewInfo.isShowCount);

    // Optionals keep a control that the dump lacks apart from one with empty text; the assertion
    // below stops before a missing one is read.
    std::optional<Ombrel::UIFramework::ControlEntry> count, name, desc;
    for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame))
        for (const auto& c : screen.controls) {
            if (c.path == "ModuleDetailView/Panel/Count") count = c;
            if (c.path == "ModuleDetailView/Panel/Name") name = c;
            if (c.path == "ModuleDetailView/Panel/Desc") desc = c;
        }
    ASSERT_TRUE(count && name && desc);
    EXPECT_EQ(count->textKey, "module_count");
    // The key and its argument are compared, not the final text, so the check does not depend on a
    // translation.
    EXPECT_EQ(count->textArgs, (std::vector<std::string>{"37"}));
    EXPECT_EQ(name->textKey, "item_main_module_name");
    EXPECT_EQ(desc->textKey, "item_main_module_desc");
    EXPECT_EQ(desc->textArgs, (std::vector<std::string>{"5"}));

    auto* picture = dynamic_cast<testsupport::FakeScriptCell*>(window->baseItemCell());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Shown(), nullptr);
    EXPECT_EQ(picture->Shown()->count, 37);
    // The picture still carries the count of 37; the flag alone keeps it from being drawn.
    EXPECT_FALSE(picture->Shown()->isShowCount);

    const auto closed = Ombrel::UIFramework::ScreenDump::Press(*frame, "ModuleDetailView/CloseButton");
    ASSERT_TRUE(closed.accepted) << closed.message;
    Step(3);
    EXPECT_NE(std::find(shown.log.begin(), shown.log.end(), "close ModuleDetailView"), shown.log.end());
}

}  // namespace
}  // namespace hangartest
