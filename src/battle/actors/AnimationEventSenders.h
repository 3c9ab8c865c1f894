#pragma once

// Components on the models whose animation clips call these operations by name with one text parameter,
// relaying the events to the fighter or to a unit.

#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BattleUnit;
class PlayerAircraft;

class PlayerAnimationEventSender : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PlayerAnimationEventSender)
public:
    // The fighter on the same object, looked up on first use; none makes every call do nothing.
    PlayerAircraft* player();
    void AnimOpenFire(const std::string& evtParam);
    void AnimReleaseActiveSkill(const std::string& evtParam);
    void AnimSetPetsReadyState(const std::string& evtParam);

    BOOST_DESCRIBE_CLASS(PlayerAnimationEventSender, (engine::MonoBehaviour), (), (), ())

private:
    engine::Ptr<PlayerAircraft> player_;
    bool looked_ = false;
};

class AnimationEventSender : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AnimationEventSender)
public:
    engine::Ptr<BattleUnit> unit;
    void AnimationEvent(const std::string& evtParam);
    void FeedbackEffectEvent(const std::string& evtParam);

    BOOST_DESCRIBE_CLASS(AnimationEventSender, (engine::MonoBehaviour), (unit), (), ())
};
