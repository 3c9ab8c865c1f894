#include "foundation/CoroutineStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

CoroutineStarterHost* CoroutineStarter::Inst() {
    if (CoroutineStarterHost* existing = mInst.get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("[CoroutineStarter]");
    mInst = go->AddComponent<CoroutineStarterHost>();
    engine::Object::DontDestroyOnLoad(go);
    return mInst.get();
}

engine::Coroutine CoroutineStarter::StartCoroutine(engine::Routine routine) {
    return Inst()->StartCoroutine(std::move(routine));
}

void CoroutineStarter::StopCoroutine(const engine::Coroutine& routine) {
    if (CoroutineStarterHost* host = mInst.get()) host->StopCoroutine(routine);
}

// The routines' host object is the run's.
const engine::RunScope::Entry CoroutineStarter::runScope_ =
    engine::RunScope::Value("CoroutineStarter::mInst", CoroutineStarter::mInst);
