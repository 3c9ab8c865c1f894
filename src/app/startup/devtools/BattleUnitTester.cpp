/*
 * Sets up a preview battle: Awake fixes the target frame rate and finds the controller, then Start
 * runs a routine that waits for the inherited set-up before it creates units. OnGUI then acts on
 * the first enemy in the list.
 */
#include "app/startup/devtools/BattleUnitTester.h"

#include "battle/core/BattleUnit.h"
#include "engine/core/Application.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"

engine::Rect BattleUnitTester::StopButtonRect() { return {20.0f, 200.0f, 200.0f, 60.0f}; }

engine::Rect BattleUnitTester::StartButtonRect() { return {20.0f, 280.0f, 200.0f, 60.0f}; }

void BattleUnitTester::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    battleController_ = engine::FindObjectOfType<SimpleBattleController>();
}

void BattleUnitTester::Start() { StartCoroutine(StartRoutine()); }

engine::Routine BattleUnitTester::StartRoutine() {
    if (!isInitialized) co_yield InitAsync();
    if (showPlayer && !playerParam.prefabName.empty()) CreatePlayer(playerParam);
    if (showEnemies && !enemyParams.empty()) CreateEnemies(enemyParams);
}

void BattleUnitTester::OnGUI() {
    if (!m_Debug) return;
    BattleUnit* first = enemyUnits.empty() ? nullptr : enemyUnits.front().get();
    // The button call must stay left of the null test: && would otherwise skip it, and the button
    // would not be drawn while there are no enemies.
    if (engine::GUI::Button(StopButtonRect(), kButtonCaption) && first != nullptr) first->SetShooting(false);
    if (engine::GUI::Button(StartButtonRect(), kButtonCaption) && first != nullptr) first->SetShooting(true);
}

ENGINE_COMPONENT_DEFINE(BattleUnitTester)
