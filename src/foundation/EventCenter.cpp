#include "foundation/EventCenter.h"

#include "engine/core/RunScope.h"

namespace Common {
engine::Event<> EventCenter::OnChangeLanguage;

namespace {

// The language listeners belong to the run whose texts registered them.
const engine::RunScope::Entry languageEntry(
    "EventCenter::OnChangeLanguage", [] { EventCenter::OnChangeLanguage.RemoveAllListeners(); },
    [] { return EventCenter::OnChangeLanguage.Count() > 0; });

}  // namespace
}  // namespace Common
