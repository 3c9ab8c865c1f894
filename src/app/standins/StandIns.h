#pragma once

// The stand-ins for the screens and platform services that are not built yet all live in this folder, each
// naming what replaces it, and go when that lands. This registers the component types of those that
// templates and scenes name: the pop-up stand-in.
void RegisterStandIns();
