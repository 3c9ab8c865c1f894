#pragma once

// Makes the hangar group's screen components known to the templates.
void InstallHangarScreenTypes();
