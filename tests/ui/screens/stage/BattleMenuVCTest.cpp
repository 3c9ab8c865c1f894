#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StageWindowsFixture.h"
#include "config/AttributeLevel.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/stage/BattleEquipDetailVC.h"
#include "ui/screens/stage/BattleMenuVC.h"

namespace stagewindows {
namespace {

using CompEntity = QVConfig::EquipData::CompEntity;
using Loc = TextLocalization;
using StageType = StageData::StageType;
using Veltrane::UI::BattleEquipDetailVC;
using Veltrane::UI::BattleMenuVC;

class BattleMenuTest : public StageWindowsTest {
protected:
    // A part of the sample tables.
    CompEntity Part(int32_t id, int32_t compId, int32_t lv, int32_t gr) {
        CompEntity part;
        part.id = id;
        part.compId = compId;
        part.lv = lv;
        part.gr = gr;
        Veltrane::Data::EquipExtensions::SetCompDef(part, *GameContext::Retrieve<Veltrane::Data::EquipConfig>(), nullptr);
        return part;
    }

    // The menu's record as the stage and the game controller bind it: the pause sets the time scale as
    // the stage does, the switches are stored in `stored`, each call is a line in `calls`.
    std::shared_ptr<BattleMenuProperties> Record(StageType type) {
        auto r = std::make_shared<BattleMenuProperties>();
        r->setPause = [this](bool paused) {
            calls.push_back(paused ? "pause" : "resume");
            if (paused) engine::Time::SetTimeScale(0.0f);
        };
        r->exit = [this] {
            calls.push_back("exit");
            return true;
        };
        r->stageType = type;
        auto get = [this](const char* name) { return [this, name] { return stored[name]; }; };
        auto set = [this](const char* name) {
            return [this, name](bool on) {
                stored[name] = on;
                calls.push_back(std::string("store ") + name + (on ? " on" : " off"));
            };
        };
        r->getMusic = get("music");
        r->setMusic = set("music");
        r->getSound = get("sound");
        r->setSound = set("sound");
        r->getShake = get("shake");
        r->setShake = set("shake");
        r->getShowDmg = get("dmg");
        r->setShowDmg = set("dmg");
        r->getReward = [this] { return skills; };
        r->getEquipData = [this](std::vector<CompEntity>& coll) {
            for (const CompEntity& p : parts) coll.push_back(p);
        };
        return r;
    }
    BattleMenuVC* Open(StageType type) {
        frame->OpenWindow("BattleMenuView", Record(type));
        auto* menu = Window<BattleMenuVC>("BattleMenuView");
        // Its fade-in takes real time: the time scale is 0 from the opening on.
        if (menu != nullptr) StepUntil([&] { return menu->IsVisible(); }, 60);
        return menu;
    }

    std::vector<std::string> calls;
    std::map<std::string, bool> stored{{"music", true}, {"sound", false}, {"shake", true}, {"dmg", false}};
    std::vector<battleviews::SkillPtr> skills;
    std::vector<CompEntity> parts;
};

// The battle stands still from the opening to the close: the menu opens, fades in and answers its
// buttons on real time while the time scale is 0, and each way of closing it (its two buttons, or the
// frame closing it) lets the battle go on, once.
TEST_F(BattleMenuTest, TheMenuHoldsTheBattleWhileOpenAndWorksAtTimeScaleZero) {
    for (const char* button : {"CloseButton", "ResumeBtn", ""}) {
        SCOPED_TRACE(button);
        calls.clear();
        BattleMenuVC* menu = Open(StageType::Normal);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(calls, std::vector<std::string>{"pause"});
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(menu->IsVisible()) << "the fade-in never ended at time scale 0";
        EXPECT_EQ(menu->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
        if (*button != '\0') {
            Press(std::string("BattleMenuView/") + button);
        } else {
            frame->CloseWindow("BattleMenuView");
            Frames().Frames(2);
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
        EXPECT_NE(CurrentWindow(), "BattleMenuView");
        engine::Time::SetTimeScale(1.0f);
    }
}

// Each switch shows the stored state on opening; a press flips it and stores it at once.
TEST_F(BattleMenuTest, SwitchesShowTheStoredStateAndStoreEachPressAtOnce) {
    BattleMenuVC* menu = Open(StageType::Normal);
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* path;
        const char* name;
        SettingToggle* toggle;
    };
    const Case cases[] = {{"Switches/MusicT", "music", menu->musicT.get()},
                          {"Switches/SoundT", "sound", menu->soundT.get()},
                          {"Switches/ShakeT", "shake", menu->shakeT.get()},
                          {"Switches/ShowDmgT", "dmg", menu->showDmgT.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.toggle, nullptr);
        const bool before = stored[c.name];
        EXPECT_EQ(c.toggle->CurState(), before);
        calls.clear();
        Press(std::string("BattleMenuView/") + c.path);
        EXPECT_EQ(stored[c.name], !before);
        EXPECT_EQ(c.toggle->CurState(), !before);
        EXPECT_EQ(calls, std::vector<std::string>{std::string("store ") + c.name + (before ? " off" : " on")});
    }
    EXPECT_EQ(CurrentWindow(), "BattleMenuView") << "a switch leaves the menu open";
}

// The leave asks first: the dialog's confirm side only closes the dialog, the menu stays and the battle
// stays paused; its cancel side closes the menu (unpausing) and then fails the stage.
TEST_F(BattleMenuTest, TheLeaveDialogKeepsTheBattleOnConfirmAndLeavesOnCancel) {
    ASSERT_NE(Open(StageType::Normal), nullptr);
    Press("BattleMenuView/ExitBtn");
    const DialogViewParamDef* dialog = dialogs.Last();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->content, Loc::GetLocalization("retreat_info"));
    EXPECT_EQ(dialog->title, Loc::GetLocalization("tips_title"));
    EXPECT_EQ(dialog->confirmBtnText, Loc::GetLocalization("battle_menu_btn_close"));
    EXPECT_EQ(dialog->cancelBtnText, Loc::GetLocalization("battle_menu_btn_closed"));
    EXPECT_TRUE(dialog->needCancel);
    EXPECT_FALSE(dialogs.PressConfirm()) << "the confirm side has no action of its own";
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Press("BattleMenuView/ExitBtn");
    EXPECT_TRUE(dialogs.PressCancel());
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "exit"}));
    EXPECT_EQ(shown.log.back(), "close BattleMenuView");
}

// A normal stage hides the equipment list and gives the skill list the whole height; an endless stage
// shows both, one item per part (its item face) and per card, in order.
TEST_F(BattleMenuTest, TheListsFollowTheStageKind) {
    auto card = [](int32_t id, const char* name) {
        auto s = std::make_shared<BattlingSkill>();
        s->id = id;
        s->name = name;
        s->iconRes = "icon_" + std::to_string(id);
        return battleviews::SkillPtr(s);
    };
    skills = {card(7, "skill_seven"), card(3, "skill_three")};
    parts = {Part(21, 101, 3, 1), Part(22, 201, 1, 1)};
    struct Case {
        StageType type;
        bool equipShown;
    };
    for (const Case& c : {Case{StageType::Normal, false}, Case{StageType::Infinite, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BattleMenuVC* menu = Open(c.type);
        ASSERT_NE(menu, nullptr);
        auto* top = menu->topContTrans.get();
        auto* layout = top->GetComponent<engine::VerticalLayoutGroup>();
        const float available = top->rect().height - static_cast<float>(layout->padding().top) - layout->spacing();
        Kestrum::UI::UIListView* equips = menu->equipListView.get();
        Kestrum::UI::UIListView* cards = menu->rewardListView.get();
        EXPECT_EQ(equips->gameObject()->activeSelf(), c.equipShown);
        const float equipHeight = c.equipShown ? static_cast<engine::RectTransform*>(equips->transform())->rect().height : 0.0f;
        EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(cards->transform())->rect().height, available - equipHeight);
        ASSERT_EQ(cards->ItemCount(), 2);
        EXPECT_EQ(cards->GetItem(1)->CustomObjectAs<battleviews::SkillPtr>(), skills[1]);
        if (c.equipShown) {
            ASSERT_EQ(equips->ItemCount(), 2);
            EXPECT_EQ(menu->compEntities.size(), 2u);
            const auto face = equips->GetItem(1)->CustomObjectAs<QVConfig::ItemViewInfo>();
            EXPECT_EQ(face.equipEntityId, 22);
        }
        Press("BattleMenuView/ResumeBtn");
        engine::Time::SetTimeScale(1.0f);
    }
}

class BattleEquipDetailTest : public BattleMenuTest {
protected:
    BattleEquipDetailVC* Show(const CompEntity& part) {
        auto r = std::make_shared<BattleEquipDetailProperties>();
        r->compEntity = part;
        frame->OpenWindow("BattleEquipDetailView", r);
        Frames().Frames(2);
        return Window<BattleEquipDetailVC>("BattleEquipDetailView");
    }
};

// Below the grade's top the main line shows the increase to the next level; at the top it is the plain
// "label: value"; the ultimate parts' label is the damage. The level line carries level and maximum.
TEST_F(BattleEquipDetailTest, TheAttributeLineAtAndBelowTheGradesTop) {
    struct Case {
        const char* name;
        int32_t compId, lv, gr;
        bool top;
        const char* label;
    };
    const Case cases[] = {
        {"within a grade", 101, 5, 1, false, "Equip_attack"},
        {"top of a grade", 101, 10, 1, true, "Equip_attack"},
        {"armour within a grade", 501, 2, 1, false, "Equip_HP"},
        {"laser ultimate", 601, 2, 1, false, "Equip_damage"},
        {"laser ultimate at its top", 601, 10, 2, true, "Equip_damage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompEntity part = Part(31, c.compId, c.lv, c.gr);
        BattleEquipDetailVC* vc = Show(part);
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->levelInRating, c.lv);
        EXPECT_EQ(vc->levelInRating >= vc->levelMaxInRating, c.top);
        EXPECT_EQ(vc->m_AttrLevelInfoText->aP, (LocalizationArgs{c.lv, vc->levelMaxInRating}));
        const float k = part.ownerDef->showCoefficient;
        const std::string key = part.ownerDef->pointKeys.front();
        ASSERT_NE(vc->currAttrLevel, nullptr);
        const float v = AttributeExt::GetPointValue(*vc->currAttrLevel, key);
        const std::string label = Loc::GetLocalization(c.label);
        const int32_t shown = engine::Mathf::FloorToInt(k * v);
        std::string expected = label + ": " + std::to_string(shown);
        if (!c.top) {
            ASSERT_NE(vc->nextAttrLevel, nullptr);
            const float w = AttributeExt::GetPointValue(*vc->nextAttrLevel, key);
            const int32_t more = engine::Mathf::FloorToInt(k * w - k * v);
            EXPECT_GT(more, 0);
            expected = Loc::FormatLocalization("Attribute_point", {label, shown, std::to_string(more)});
        }
        EXPECT_EQ(vc->m_AttrPointValueText->text(), expected);
        EXPECT_FALSE(vc->m_AttrPointValueText2->gameObject()->activeSelf());
        EXPECT_FALSE(vc->m_AttrPointValueText3->gameObject()->activeSelf());
        EXPECT_EQ(vc->m_NameText->text(), Loc::GetLocalization(Veltrane::Data::EquipExtensions::GetName(part)));
        ASSERT_FALSE(scripts.cells.empty());
        ASSERT_FALSE(scripts.cells.back()->refreshes.empty());
        EXPECT_EQ(scripts.cells.back()->refreshes.back().equipEntityId, 31);
        Press(std::string("BattleEquipDetailView/") + (c.top ? "ConfirmBtn" : "CloseButton"));
        EXPECT_NE(CurrentWindow(), "BattleEquipDetailView");
    }
    EXPECT_EQ(scripts.cells.size(), 1u) << "one script cell for the window's life";
}

// A part without its definition (a record beyond the tables) shows nothing and the window still closes.
TEST_F(BattleEquipDetailTest, APartWithoutItsDefinitionIsLoggedAndTheWindowStillCloses) {
    CompEntity unknown;
    unknown.id = 5;
    unknown.compId = 999;
    BattleEquipDetailVC* vc = Show(unknown);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->currAttrLevel, nullptr);
    Press("BattleEquipDetailView/CloseButton");
    EXPECT_NE(CurrentWindow(), "BattleEquipDetailView");
}

}  // namespace
}  // namespace stagewindows
