/*
 * Checks how a navigation tab colours its icon and switches its lock and badge graphics as it is
 * selected, badged and locked. The test builds the tab's parts by hand, adds the tab while its
 * object is inactive, assigns the parts and only then activates it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/MainNavToggle.h"

namespace {

using Ombrel::UIFramework::MainNavToggle;

class MainNavToggleTest : public testsupport::EngineTest {
protected:
    // Returns the image rather than its object; a caller nests a further part through
    // gameObject(), as the badge's glow does.
    engine::Image* Part(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Image>();
    }
};

TEST_F(MainNavToggleTest, ColoursLockAndBadgeFollowTheTabsState) {
    engine::GameObject* go = engine::GameObject::Create("Tab");
    go->AddComponent<engine::RectTransform>();
    engine::Image* icon = Part(go, "Icon");
    engine::Image* lock = Part(go, "Lock");
    engine::Image* badge = Part(go, "Badge");
    // Glow is a child of the badge and inactive, so finding two graphics proves that the search
    // goes below the badge and includes inactive objects.
    engine::Image* badgeGlow = Part(badge->gameObject(), "Glow");
    badgeGlow->gameObject()->SetActive(false);
    // The badge's graphics are gathered when the tab is created, so the tab comes after them.
    go->SetActive(false);
    auto* tab = go->AddComponent<MainNavToggle>();
    tab->m_Icon = icon;
    tab->m_LockIcon = lock;
    tab->m_BadgeSymbol = badge;
    tab->m_IconSelectedColor = engine::Color::yellow();
    go->SetActive(true);
    ASSERT_EQ(tab->badgeSymbolGraphics.size(), 2u);  // the inactive one too
    Step();

    EXPECT_EQ(icon->color(), tab->m_IconNormalColor);
    tab->SetSelected(true);
    EXPECT_EQ(icon->color(), engine::Color::yellow());
    tab->SetBadgeSymbolVisible(true);
    EXPECT_TRUE(badge->enabled());
    EXPECT_TRUE(badgeGlow->enabled());

    // The tab is still selected and its badge still on at this point, so these checks show that
    // the lock wins over both.
    tab->SetToggleLockState(true);
    EXPECT_EQ(icon->color(), tab->m_IconDisableColor);
    EXPECT_FALSE(icon->enabled());
    EXPECT_TRUE(lock->enabled());
    EXPECT_FALSE(badge->enabled());
    EXPECT_FALSE(badgeGlow->enabled());
    // A toggle with no object and no parts assigned has to answer with zero.
    EXPECT_EQ(MainNavToggle{}.IconPos(), engine::Vector3::zero());
}

}  // namespace
