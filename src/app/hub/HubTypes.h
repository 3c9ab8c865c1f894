#pragma once

// Registers the hub's components for scenes and templates (the main scene names its GameController).
void RegisterHubTypes();
