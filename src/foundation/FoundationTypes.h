#pragma once

// Registers the foundation's components and data assets by name, so templates and scenes can name them.
// Call once at start, before the asset catalog is initialised or read from.
void RegisterFoundationTypes();
