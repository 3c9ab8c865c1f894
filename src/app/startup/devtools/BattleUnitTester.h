#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "stage/SimpleBattleController.h"
#include "stage/SimpleBattleInitializer.h"
#include "stage/SimpleBattleUnitParam.h"

// A preview battle without a stage: the scene's preview battle manager gets the authored fighter and
// enemies once it has set up. With debugging on, two buttons stop and start the first enemy's shooting.
class BattleUnitTester : public SimpleBattleInitializer {
    ENGINE_COMPONENT_DECLARED(BattleUnitTester)
public:
    static constexpr const char* kButtonCaption = "-------------------";
    static constexpr int32_t kTargetFrameRate = 60;

    bool m_Debug = false;
    bool m_LoadBattleMap = false;
    std::string m_BattleMapName;
    bool showPlayer = true;
    SimpleBattleUnitParam playerParam;
    bool showEnemies = true;
    std::vector<SimpleBattleUnitParam> enemyParams;

    SimpleBattleController* battleController() const override { return battleController_.get(); }

    // Where the two debugging buttons are drawn (stop, then start).
    static engine::Rect StopButtonRect();
    static engine::Rect StartButtonRect();

    BOOST_DESCRIBE_CLASS(BattleUnitTester, (engine::MonoBehaviour),
                         (m_Debug, m_LoadBattleMap, m_BattleMapName, showPlayer, playerParam, showEnemies,
                          enemyParams),
                         (), ())

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    engine::Routine StartRoutine();

    engine::Ptr<SimpleBattleController> battleController_;
};
