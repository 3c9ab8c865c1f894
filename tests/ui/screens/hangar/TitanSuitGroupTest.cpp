#include <gtest/gtest.h>

#include <string>

#include "EquipDetailFixture.h"
#include "data/ModelsFixture.h"
#include "ui/framework/TextLocalization.h"

namespace hangartest {
namespace {

using Loc = TextLocalization;

// The suit widget as the detail window's template holds it, over the sample's fighter skills.
class TitanSuitGroupTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        rig.Install();
        rig.step = [this](int frames) { Step(frames); };
        suitModelReg = std::make_unique<testsupport::ContextDouble<IEquipSuitModel>>(&suits);
        StartModels();
        root = Ombrel::UIFramework::UISettings::InstantiateScreen("EquipDetailView");
        ASSERT_NE(root, nullptr);
        group = root->transform()->Find("SuitGroup")->GetComponent<TitanSuitGroup>();
        ASSERT_NE(group, nullptr);
        Step();
    }
    // Runs even when an assertion in SetUp stopped it early, hence the null check on the root. The
    // screen goes first, while the suit model it was built against is still registered.
    void TearDown() override {
        if (root != nullptr) engine::Object::DestroyImmediate(root);
        suitModelReg.reset();
        rig.Remove();
        ModelsTest::TearDown();
        Settings::Reset();
    }
    // Paths are relative to the widget: "Suit3Btn/Desc" is looked up as "SuitGroup/Suit3Btn/Desc".
    std::string Text(const std::string& path) const {
        return root->transform()->Find("SuitGroup/" + path)->GetComponent<engine::Text>()->text();
    }
    engine::Color Colour(const std::string& path) const {
        return root->transform()->Find("SuitGroup/" + path)->GetComponent<engine::Text>()->color();
    }
    // Reads the node's own flag, so a hidden parent does not make its child count as hidden here.
    bool Shown(const std::string& path) const {
        return root->transform()->Find("SuitGroup/" + path)->gameObject()->activeSelf();
    }
    // Fires the click event directly, without routing a pointer through the screen.
    void Press(const std::string& path) const {
        root->transform()->Find("SuitGroup/" + path)->GetComponent<engine::Button>()->onClick().Invoke();
    }

    DetailRig rig;
    SuitTablesDouble suits;
    // Held by pointer so that SetUp can register it after the rig and TearDown can drop it before
    // the rig; it refers to the suits declared above, which outlive it.
    std::unique_ptr<testsupport::ContextDouble<IEquipSuitModel>> suitModelReg;
    engine::GameObject* root = nullptr;
    TitanSuitGroup* group = nullptr;
};

// The title counts the pieces only for the piece in use; the lines colour by the pieces in use either way.
TEST_F(TitanSuitGroupTest, PieceCountsAndColours) {
    struct Case {
        int32_t used;
        bool isUsed;
        bool threeActive, fiveActive;
        const char* titleTail;
    };
    // The first effect lights from 3 pieces and the second from 5. With 4 pieces and a shown piece
    // not in use, the title has no count, yet the first line is still active.
    const Case cases[] = {
        {0, true, false, false, "(0/5)"}, {2, true, false, false, "(2/5)"}, {3, true, true, false, "(3/5)"},
        {4, true, true, false, "(4/5)"},  {4, false, true, false, ""},      {5, true, true, true, "(5/5)"},
        {5, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.used << " in use, shown piece " << (c.isUsed ? "in use" : "not in use"));
        suits.usedPieces = c.used;
        // The same widget is filled again for each row, so going from "(4/5)" to the row without a
        // count also proves that the old tail is removed.
        group->SetSuitGroupData(*suits.suit, c.isUsed);
        EXPECT_EQ(Text("Title"), Loc::GetLocalization("suit_name_1") + c.titleTail);
        EXPECT_EQ(Text("Suit3Btn/Desc"), Loc::FormatLocalization("suit_effect_active", {3}));
        EXPECT_EQ(Text("Suit5Btn/Desc"), Loc::FormatLocalization("suit_effect_active", {5}));
        EXPECT_EQ(Colour("Suit3Btn/Desc"), c.threeActive ? group->activeSkillColor : group->inactiveSkillColor);
        EXPECT_EQ(Colour("Suit5Btn/Desc"), c.fiveActive ? group->activeSkillColor : group->inactiveSkillColor);
    }
    EXPECT_EQ(Text("Suit3Btn/Name"), Loc::GetLocalization("skill_9101_name"));
    EXPECT_EQ(Text("Suit5Btn/Name"), Loc::GetLocalization("skill_9102_name"));
}

// Either skill opens the pop-up with its own arrow; the close button hides it.
TEST_F(TitanSuitGroupTest, SkillDetailPopup) {
    // One piece activates neither effect, so the pop-up has to open for inactive skills too.
    suits.usedPieces = 1;
    group->SetSuitGroupData(*suits.suit, true);
    EXPECT_FALSE(Shown("SuitDetail"));
    struct Case {
        const char* button;
        bool arrow1;
        int32_t pieces;
        const char* name;
        const char* desc;
    };
    for (const Case& c : {Case{"Suit3Btn", true, 3, "skill_9101_name", "skill_9101_desc"},
                          Case{"Suit5Btn", false, 5, "skill_9102_name", "skill_9102_desc"}}) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_TRUE(Shown("SuitDetail"));
        EXPECT_EQ(Shown("SuitDetail/Arrow1"), c.arrow1);
        EXPECT_EQ(Shown("SuitDetail/Arrow2"), !c.arrow1);
        EXPECT_EQ(Text("SuitDetail/Name"),
                  Loc::FormatLocalization("suit_detail_name_key",
                                          {Loc::GetLocalization(c.name),
                                           Loc::FormatLocalization("suit_effect_active", {c.pieces})}));
        EXPECT_EQ(Text("SuitDetail/Desc"), Loc::GetLocalization(c.desc));
        // Closing here lets the second button start from a hidden pop-up, so its check cannot pass
        // on what the first one left open.
        Press("SuitDetail/CloseBtn");
        EXPECT_FALSE(Shown("SuitDetail"));
    }
}

// Before any data the buttons open nothing.
TEST_F(TitanSuitGroupTest, ButtonsWaitForTheSuit) {
    // SetUp hands the widget no suit, so these presses arrive with nothing to describe.
    Press("Suit3Btn");
    Press("Suit5Btn");
    EXPECT_FALSE(Shown("SuitDetail"));
}

}  // namespace
}  // namespace hangartest
