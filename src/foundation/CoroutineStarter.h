#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/routine/Routine.h"

// The component that hosts the routines of code that is no component; it has no behaviour of its own.
// Its engine type name is "_CoroutineStarter" (a C++ identifier of that spelling would be reserved).
class CoroutineStarterHost : public engine::MonoBehaviour {
public:
    static constexpr std::string_view StaticTypeName() { return "_CoroutineStarter"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }
    std::unique_ptr<engine::Component> CloneComponent() const override {
        return std::make_unique<CoroutineStarterHost>();
    }
};

// Runs multi-frame routines for code that is no component (the request queue, the table loading, the
// start-up) on the persistent, visible object "[CoroutineStarter]", made again whenever it is gone.
class CoroutineStarter {
public:
    static CoroutineStarterHost* Inst();
    // Runs the routine to its first wait inside this call; the handle can be waited on or stopped.
    static engine::Coroutine StartCoroutine(engine::Routine routine);
    static void StopCoroutine(const engine::Coroutine& routine);

private:
    static inline engine::Ptr<CoroutineStarterHost> mInst;
    static const engine::RunScope::Entry runScope_;
};
