/*
 * Relays animation clip events to the fighter or to a linked unit. The fighter's sender finds its
 * receiver itself on its own object, the other uses its unit link; an event with no receiver is
 * dropped.
 */
#include "battle/actors/AnimationEventSenders.h"

#include "battle/actors/PlayerAircraft.h"
#include "engine/core/GameObject.h"

PlayerAircraft* PlayerAnimationEventSender::player() {
    // looked_ also remembers a failed look-up: without a fighter the search is not repeated for
    // each event, and a fighter added later is not found.
    if (!looked_) {
        player_ = gameObject()->GetComponent<PlayerAircraft>();
        looked_ = true;
    }
    return player_.get();
}

void PlayerAnimationEventSender::AnimOpenFire(const std::string& evtParam) {
    if (PlayerAircraft* p = player()) p->HandleAnimationFireEvent(evtParam);
}
void PlayerAnimationEventSender::AnimReleaseActiveSkill(const std::string& evtParam) {
    if (PlayerAircraft* p = player()) p->HandleAnimationReleaseActiveSkillEvent(evtParam);
}
void PlayerAnimationEventSender::AnimSetPetsReadyState(const std::string& evtParam) {
    if (PlayerAircraft* p = player()) p->HandleAnimationSetPetsReadyStateEvent(evtParam);
}

void AnimationEventSender::AnimationEvent(const std::string& evtParam) {
    if (BattleUnit* u = unit.get()) u->HandleAnimationEvent(evtParam);
}
void AnimationEventSender::FeedbackEffectEvent(const std::string& evtParam) {
    if (BattleUnit* u = unit.get()) u->HandleFeedbackEffectEvent(evtParam);
}

ENGINE_COMPONENT_DEFINE(PlayerAnimationEventSender)
ENGINE_COMPONENT_DEFINE(AnimationEventSender)
