#include "ui/screens/hangar/HangarScreenTypes.h"

#include "engine/core/ComponentTypes.h"

void InstallHangarScreenTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
}
