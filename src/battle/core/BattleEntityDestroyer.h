#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class BattleEntity;

// Destroys the part beside it once every listed part is destroyed: a part that cannot stand alone, such
// as a shield generator whose emitters are all shot away.
class BattleEntityDestroyer : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleEntityDestroyer)
public:
    enum class DestroyWay { OtherEntitiesDestroy = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(DestroyWay, OtherEntitiesDestroy)

    DestroyWay m_DestroyWay = DestroyWay::OtherEntitiesDestroy;
    std::vector<engine::Ptr<BattleEntity>> m_OtherBattleEntities;

    BattleEntity* battleEntity() const { return battleEntity_.get(); }
    // The check of one frame; an empty list never destroys.
    void CheckDestroy();

    BOOST_DESCRIBE_CLASS(BattleEntityDestroyer, (engine::MonoBehaviour),
                         (m_DestroyWay, m_OtherBattleEntities), (), ())

protected:
    void Awake() override;
    void Update() override { CheckDestroy(); }

private:
    engine::Ptr<BattleEntity> battleEntity_;
};
