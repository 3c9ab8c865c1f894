#pragma once

namespace platform {

// Offers the account types to the scripts: "Tarvolin.PlatformContorller.PlatformController" (its
// `Inst`, called with a colon), "Tarvolin.PlatformContorller.IOSController" (`IsRefuseAtPresent`),
// "WxData.GetWxOpenId(callback, warningCallback)" and the common model's account requests
// (`BindToPlatform`, `SwitchAccount`). Once per program; every script state gets them.
void InstallPlatformScriptTypes();

}  // namespace platform
