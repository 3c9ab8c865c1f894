/*
 * Registers the gem group, detail and merge stubs as component types, so that templates can name
 * them.
 */
#include "app/standins/StandInsGroups.h"

#include "app/standins/StubScreens.h"
#include "engine/assets/ComponentFields.h"

void standins_detail::RegisterGemAndBattleMenuStandIns() {
    using namespace Ombrel::UIFramework;
    engine::RegisterComponentType<GemGroupViewStub>();
    engine::RegisterComponentType<GemDetailViewStub>();
    engine::RegisterComponentType<GemMergeViewStub>();
}
