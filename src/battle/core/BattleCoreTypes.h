#pragma once

// Registers the battle core's component and data-asset types by name, for templates and the catalog.
void RegisterBattleCoreTypes();
