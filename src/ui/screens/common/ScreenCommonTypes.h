#pragma once

// Registers the component types of the screens' shared library (the coin flight, the collect window and
// its cells, the flight panel, the animatable numbers) and what the scripts reach of them; once per process,
// before templates load and the script host starts.
void InstallScreenCommonTypes();
