#pragma once

#include "foundation/GameContext.h"

namespace testsupport {

// A test's double in the game context under the interface I while this object lives: it takes the place
// of whatever I held (an explicit replacement) and leaves with the test, even one that ends at a failed
// assertion, so no later test finds a double that is gone.
template <class I>
class ContextDouble {
public:
    explicit ContextDouble(I* object) : object_(object) {
        GameContext::Replace<I>(GameContext::Unowned<I>(object));
    }
    ~ContextDouble() { GameContext::Unregister<I>(object_); }
    ContextDouble(const ContextDouble&) = delete;
    ContextDouble& operator=(const ContextDouble&) = delete;

private:
    I* object_;
};

}  // namespace testsupport
