#pragma once

#include <boost/describe/class.hpp>

#include "battle/core/BattleUnitObjects.h"

// The unit class pet templates carry: a plain flying unit.
class BattlePet : public SkyObject {
    ENGINE_COMPONENT_DECLARED(BattlePet)
public:
    BOOST_DESCRIBE_CLASS(BattlePet, (SkyObject), (), (), ())
};
