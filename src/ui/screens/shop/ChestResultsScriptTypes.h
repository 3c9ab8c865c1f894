#pragma once

// What the scripts reach of the chest and draw results: the four window records they open the windows
// with (GetItemsProperties, GetEquipProperties, GetItemTenProperties, GetEquipTenProperties), the
// equipment part record (EquipData.CompEntity) and window:Redisplay on the two single chest windows.
// Once per process, before the script host starts.
void InstallChestResultsScriptTypes();
