#include "platform/PlatformController.h"

#include "engine/core/RunScope.h"

namespace Tarvolin::PlatformContorller {

namespace {
std::shared_ptr<PlatformController> inst;
const engine::RunScope::Entry kInstEntry("PlatformController._inst", [] { inst.reset(); },
                                         [] { return inst != nullptr; });
}  // namespace

PlatformController& PlatformController::Inst() {
    if (!inst) inst = std::make_shared<PlatformController>();
    return *inst;
}

void PlatformController::SetInst(std::shared_ptr<PlatformController> controller) { inst = std::move(controller); }

}  // namespace Tarvolin::PlatformContorller
