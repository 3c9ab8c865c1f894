#pragma once

// What the scripts reach of the screens' shared library: the collect window's record
// (CollectAnimProperties, opened with frame:OpenWindow) and the coin flight's FlyCoin on a CoinFlyingAnim.
// Once per process, before the script host starts.
void InstallScreenCommonScriptTypes();
