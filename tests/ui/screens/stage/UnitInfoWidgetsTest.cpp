/*
 * Drives the stage HUD widgets for fighter, enemy and pilot against a stage double and checks the
 * sliders, hearts and small bars they end up with. One test calls the share arithmetic directly;
 * the others share a fixture whose canvas parents each widget. In those, a widget's child
 * references are wired first, then Init receives the stage and canvas, and SetUnit attaches the
 * unit. Later changes to a part's fields are followed by UpdateHpDisplay for that part before the
 * result is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HudDoubles.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/PlayerAircraft.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/EngineFixture.h"
#include "ui/screens/stage/UnitInfoWidgets.h"

namespace hud_test {
namespace {

using namespace Veltrane::UI;

// Returns the new component, not its object, so callers reach the object through gameObject(). The
// RectTransform is added before the object is parented and before T is attached.
template <class T>
T* WidgetChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

TEST(UnitInfoShares, ShieldAndHpSharesNeverDivideByNothing) {
    struct Case {
        int64_t hp, hpMax, shield;
        float hpBar, shieldShare;
    };
    // The first case has 60 + 60 = 120 over a maximum of 100, so hp is measured against 120 and
    // fills 0.5. With a shield of 20 the sum of 80 still fits, so hp stays at 60 / 100 and the
    // shield share ends at 80 / 100.
    const Case cases[] = {
        {60, 100, 60, 0.5f, 1.0f},  // the shield lifts the sum above the maximum
        {60, 100, 20, 0.6f, 0.8f}, {60, 100, 0, 0.6f, 0.0f}, {5, 0, 0, 0.0f, 0.0f},  // a maximum of 0
        {0, 0, 10, 0.0f, 1.0f},  // nothing left but the shield
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.hpMax << " shield " << c.shield);
        const ShieldShares s = ShieldSharesOf(c.hp, c.hpMax, c.shield);
        EXPECT_FLOAT_EQ(s.hpBar, c.hpBar);
        EXPECT_FLOAT_EQ(s.shield, c.shieldShare);
    }
    // Integer division by zero is undefined in C++, while in floats 3 / 0 gives infinity and 0 / 0
    // gives NaN, so each of the three is tried separately.
    EXPECT_EQ(ShareOf(int64_t{7}, int64_t{0}), 0.0f);
    EXPECT_EQ(ShareOf(3.0f, 0.0f), 0.0f);
    EXPECT_FALSE(std::isnan(ShareOf(0.0f, 0.0f)));
}

class UnitInfoWidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // The fighter's widget with its small bar, over a fighter at hp of 100.
    PlayerUnitInfo* FighterWidget(PlayerAircraft* fighter) {
        auto* info = WidgetChild<PlayerUnitInfo>(canvasObject, "PlayerInfo");
        engine::GameObject* root = info->gameObject();
        // Every reference is assigned before Init and SetUnit, because SetUnit already fills the
        // sliders from the unit's part.
        info->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        info->hpRoot = WidgetChild<engine::CanvasGroup>(root, "HpRoot");
        info->hpS = WidgetChild<engine::Slider>(root, "HpSlider");
        info->sheildSCW = WidgetChild<engine::Slider>(root, "ShieldCW");
        info->sheildSACW = WidgetChild<engine::Slider>(root, "ShieldACW");
        auto* bar = WidgetChild<PlayerHPInfo>(root, "SimpleHp");
        bar->m_CanvasGroup = bar->gameObject()->AddComponent<engine::CanvasGroup>();
        // The widget and its small bar hold the same CanvasGroup, so the alpha read through
        // simpleHpRoot is the bar's own.
        info->simpleHpRoot = bar->m_CanvasGroup;
        info->simpleHpBar = bar;
        info->Init(&stage, nullptr, nullptr, canvas);
        info->SetUnit(fighter);
        return info;
    }

    // Init is given this object's address, so it is a fixture member and outlives the body of each
    // test.
    StageDouble stage;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(UnitInfoWidgetsTest, AHitAtLowHpKeepsTheSmallBarAndAHitAtHighHpFlashesIt) {
    struct Case {
        int64_t hp;
        bool shownAfterOneSecond;
        bool shownAfterTheFlash;
    };
    // The flash: 0.3 s in, 0.6 s held, 0.3 s out, then hidden.
    const Case cases[] = {{40, true, true}, {80, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // Each case gets a new fighter and widget, so a flash from the case before cannot carry
        // over.
        auto* fighter = UnitWithParts<PlayerAircraft>("Fighter", 1, c.hp, 100);
        PlayerUnitInfo* info = FighterWidget(fighter);
        info->UpdateHpDisplay(PartOf(fighter, 0));
        EXPECT_TRUE(info->simpleHpVisible);
        EXPECT_FLOAT_EQ(info->simpleHpRoot->alpha(), 1.0f);
        // 60 frames make one second, which falls in the fade-out between 0.9 s and 1.2 s, so even
        // the flashing bar still counts as visible.
        Step(60);
        EXPECT_EQ(info->simpleHpVisible, c.shownAfterOneSecond);
        // 78 frames are 1.3 s, just past the 1.2 s flash: the bar at hp 80 is gone, the one at hp
        // 40 stays.
        Step(18);
        EXPECT_EQ(info->simpleHpVisible, c.shownAfterTheFlash);
        EXPECT_EQ(info->simpleHpRoot->alpha() > 0.0f, c.shownAfterTheFlash);
        EXPECT_FLOAT_EQ(info->hpS->value(), static_cast<float>(c.hp) / 100.0f);
    }
}

TEST_F(UnitInfoWidgetsTest, TheFightersShieldSqueezesItsHpBarAndAFighterWithoutMaximumReadsEmpty) {
    auto* fighter = UnitWithParts<PlayerAircraft>("Fighter", 1, 60, 100);
    // The shield has to be set before FighterWidget runs, since the first three checks read what
    // SetUnit displayed, with no update in between.
    PartOf(fighter, 0)->sheildPoint = 60;
    PlayerUnitInfo* info = FighterWidget(fighter);
    EXPECT_FLOAT_EQ(info->hpS->value(), 0.5f);
    EXPECT_FLOAT_EQ(info->sheildSCW->value(), 1.0f);
    EXPECT_FLOAT_EQ(info->sheildSACW->value(), 0.5f);

    PartOf(fighter, 0)->sheildPoint = 0;
    PartOf(fighter, 0)->hpMAX = 0;
    // The part still has 60 hp here, so the zero must come from the missing maximum and not from
    // empty hp.
    info->UpdateHpDisplay(PartOf(fighter, 0));
    EXPECT_EQ(info->hpPercent, 0.0f);
    EXPECT_EQ(info->hpS->value(), 0.0f);
}

TEST_F(UnitInfoWidgetsTest, AnEnemyShowsBarsOnlyForHitPartsAndDropsADestroyedOne) {
    auto* enemy = UnitWithParts<BattleUnit>("Enemy", 3, 50, 50);
    auto* info = WidgetChild<EnemyUnitInfo>(canvasObject, "EnemyInfo");
    engine::GameObject* bar = engine::GameObject::Create("PartBar");
    bar->AddComponent<engine::RectTransform>();
    bar->AddComponent<CommonEntityHPInfo>()->hpS = WidgetChild<engine::Slider>(bar, "Slider");
    // The template is complete, with its slider wired, before it is switched off and handed to the
    // widget.
    bar->SetActive(false);
    info->entityHpPrefab = bar;
    info->Init(&stage, nullptr, nullptr, canvas);
    info->SetUnit(enemy);

    PartOf(enemy, 0)->hp = 20;
    info->UpdateHpDisplay(PartOf(enemy, 0));
    PartOf(enemy, 2)->hp = 10;
    info->UpdateHpDisplay(PartOf(enemy, 2));
    // Three parts exist but two were hit, so there are two entries, keyed by part pointer. ASSERT
    // stops the test on a wrong count before the lookup with at() below.
    ASSERT_EQ(info->hpInfoDic.size(), 2u);
    EXPECT_FALSE(info->hpInfoDic.contains(PartOf(enemy, 1)));
    EXPECT_FLOAT_EQ(info->hpInfoDic.at(PartOf(enemy, 0))->hpS->value(), 0.4f);

    // Zero hp marks the part as destroyed: the update removes its entry and leaves the bar of part
    // 0 in place.
    PartOf(enemy, 2)->hp = 0;
    info->UpdateHpDisplay(PartOf(enemy, 2));
    EXPECT_EQ(info->hpInfoDic.size(), 1u);
    EXPECT_TRUE(info->hpInfoDic.contains(PartOf(enemy, 0)));
    // A part whose maximum is 0 shows an empty bar, not a broken one.
    PartOf(enemy, 1)->hpMAX = 0;
    // One hp keeps the part from counting as destroyed, so its first update adds an entry that
    // at() can find.
    PartOf(enemy, 1)->hp = 1;
    info->UpdateHpDisplay(PartOf(enemy, 1));
    EXPECT_EQ(info->hpInfoDic.at(PartOf(enemy, 1))->hpPercent, 0.0f);
}

TEST_F(UnitInfoWidgetsTest, ThePilotsHeartsFollowItsHp) {
    struct Case {
        int64_t hp, hpMax;
        std::vector<bool> hearts;  // four images
    };
    // With 3 of 5, hearts 0 to 2 are on and heart 3 is off; the maximum exceeds the four images,
    // so the widget must stop at the last one. With 1 of 2, only heart 1 is switched off.
    const Case cases[] = {
        {3, 5, {true, true, true, false}},
        {1, 2, {true, false, true, true}},  // hearts beyond the maximum are left alone
        {0, 0, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " of " << c.hpMax);
        auto* pilot = UnitWithParts<ActorObject>("Pilot", 1, c.hp, c.hpMax);
        auto* info = WidgetChild<ActorUnitInfo>(canvasObject, "ActorInfo");
        for (int i = 0; i < 4; ++i)
            info->hpGroup.emplace_back(WidgetChild<engine::Image>(info->gameObject(), "Heart"));
        info->Init(&stage, nullptr, nullptr, canvas);
        info->SetUnit(pilot);
        // The enabled flags are collected in heart order, so a single comparison covers both the
        // count and the position of the hearts.
        std::vector<bool> shown;
        for (const auto& heart : info->hpGroup) shown.push_back(heart->enabled());
        EXPECT_EQ(shown, c.hearts);
    }
}

}  // namespace
}  // namespace hud_test
