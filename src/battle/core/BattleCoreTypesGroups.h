#pragma once

// The battle core's registrations in two files, so no one file instantiates the field readers of every
// type; RegisterBattleCoreTypes runs the units' first, then the bullets' and the authored assets'.
namespace battle_core_detail {
void RegisterBulletAndAssetTypes();
}  // namespace battle_core_detail
