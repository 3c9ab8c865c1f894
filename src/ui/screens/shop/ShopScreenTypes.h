#pragma once

// Makes the shop group's screen components known to the templates and scenes.
void InstallShopScreenTypes();
