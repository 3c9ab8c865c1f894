#include "foundation/GameContext.h"

GameContextImpl& GameContext::Main() {
    static GameContextImpl main;
    return main;
}
