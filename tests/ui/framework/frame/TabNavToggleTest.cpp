/*
 * Takes one tab through showing a badge, locking, asking for a badge while locked, unlocking and
 * asking again, and checks the active flags of its linked objects after each step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/framework/frame/TabNavToggle.h"

namespace {

using Ombrel::UIFramework::TabNavToggle;

class TabNavToggleTest : public testsupport::EngineTest {};

TEST_F(TabNavToggleTest, TheLockObjectsFollowTheLockAndALockedTabHidesItsBadge) {
    engine::GameObject* go = engine::GameObject::Create("Tab");
    go->AddComponent<engine::RectTransform>();
    auto* tab = go->AddComponent<TabNavToggle>();
    tab->m_LockObj = engine::GameObject::Create("Lock");
    tab->m_UnlockObj = engine::GameObject::Create("Unlock");
    tab->m_BadgeSymbol = engine::GameObject::Create("Badge");
    // Lets a frame pass first, so that start-up work of the tab cannot undo what is set below.
    Step();
    tab->SetBadgeSymbolVisible(true);
    EXPECT_TRUE(tab->m_BadgeSymbol->activeSelf());
    tab->SetToggleLockState(true);
    EXPECT_TRUE(tab->m_LockObj->activeSelf());
    EXPECT_FALSE(tab->m_UnlockObj->activeSelf());
    EXPECT_FALSE(tab->m_BadgeSymbol->activeSelf());
    tab->SetBadgeSymbolVisible(true);  // a badge asked for while locked stays hidden
    EXPECT_FALSE(tab->m_BadgeSymbol->activeSelf());
    // Unlocking swaps the lock objects back but restores no badge, neither the one shown before
    // the lock nor the one asked for during it.
    tab->SetToggleLockState(false);
    EXPECT_FALSE(tab->m_LockObj->activeSelf());
    EXPECT_TRUE(tab->m_UnlockObj->activeSelf());
    EXPECT_FALSE(tab->m_BadgeSymbol->activeSelf());  // until the next badge check
    tab->SetBadgeSymbolVisible(true);
    EXPECT_TRUE(tab->m_BadgeSymbol->activeSelf());
}

}  // namespace
