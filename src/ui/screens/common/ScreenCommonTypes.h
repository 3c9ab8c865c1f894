#pragma once

// Registers the component types of the screens' shared library (the coin flight, the collect window and
// its cells, the flight panel, the animatable numbers); once per process, before templates load.
void InstallScreenCommonTypes();
