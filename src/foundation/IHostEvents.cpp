/*
 * Asks Contains first, so a missing registration gives null.
 */
#include "foundation/IHostEvents.h"

#include "foundation/GameContext.h"

IHostEvents* CurrentHostEvents() {
    return GameContext::Main().Contains<IHostEvents>() ? GameContext::Retrieve<IHostEvents>().get() : nullptr;
}
