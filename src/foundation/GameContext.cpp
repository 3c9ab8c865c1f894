#include "foundation/GameContext.h"

#include "engine/core/RunScope.h"

namespace {

// The registrations of one run go with it; the tables are reached as members of the base, as the
// registry keeps them to itself.
struct ContextTables : GameContextImpl {
    static auto Keyed() { return &ContextTables::keyObjectValuePair; }
    static auto Typed() { return &ContextTables::typeObjectValuePair; }
    static auto Ahead() { return &ContextTables::aheadTypes_; }
};

const engine::RunScope::Entry contextEntry(
    "GameContext",
    [] {
        // Taken out before they go: a service's destructor may unregister others.
        GameContextImpl& main = GameContext::Main();
        auto keyed = std::move(main.*ContextTables::Keyed());
        auto typed = std::move(main.*ContextTables::Typed());
        (main.*ContextTables::Keyed()).clear();
        (main.*ContextTables::Typed()).clear();
        (main.*ContextTables::Ahead()).clear();
    },
    [] {
        GameContextImpl& main = GameContext::Main();
        return !(main.*ContextTables::Keyed()).empty() || !(main.*ContextTables::Typed()).empty();
    });

}  // namespace

GameContextImpl& GameContext::Main() {
    static GameContextImpl main;
    return main;
}
