#include "pilot/PilotEndless.h"

#include "engine/core/GameObject.h"
#include "pilot/PilotRandom.h"

PilotWindowAnswer AnswerEndlessShop(engine::GameObject&, PilotRandom&) { return {}; }

PilotWindowAnswer AnswerEndlessPick(engine::GameObject&, PilotRandom&) { return {}; }
