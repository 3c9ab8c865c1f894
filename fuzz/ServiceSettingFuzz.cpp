// The developer's server choice as the preference store may hold it under "service_setting" after a
// crash, a disk fault or an edit. Loading must never throw or crash: an unreadable text leaves the
// defaults (no server chosen, no override) and stays in the store as it was; a readable one is the
// choice, and the choice written back loads again to the very same text. The same text handed over as
// the player data's server setting either becomes the choice and is stored, or changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup/ServiceSetting.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GamePreset.h"

using engine::PlayerPrefs;

namespace {

bool Readable(const std::string& text) {
    SreviceSettingPrstData probe;
    return engine::json::TryFromJson(text, probe, nullptr);
}

void LoadAgain() {
    ServiceSetting::Reset();
    ServiceSetting::EnsureLoaded();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    GamePreset::SetAuditServerUrl("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string defaults = [] {
        PlayerPrefs::DeleteAll();
        LoadAgain();
        return ServiceSetting::ToJson();
    }();

    PlayerPrefs::SetString(ServiceSetting::PRST_KEY, text);
    LoadAgain();
    const std::string url = ServiceSetting::GetUrl();
    if (url.empty()) std::abort();  // every request needs an address
    (void)ServiceSetting::GetChatIp();
    (void)ServiceSetting::GetChatPort();
    if (PlayerPrefs::GetString(ServiceSetting::PRST_KEY) != text) std::abort();  // reading lost the text
    const bool readable = Readable(text);
    if (!readable) {
        if (ServiceSetting::ToJson() != defaults || ServiceSetting::selectServerInfoId() != -1 ||
            ServiceSetting::overridedUrl().has_value() ||
            url != ServiceSetting::QuillonChineseReleaseServer())
            std::abort();
    } else {
        const std::string choice = ServiceSetting::ToJson();
        if (ServiceSetting::overridedUrl().has_value() && url != *ServiceSetting::overridedUrl())
            std::abort();
        PlayerPrefs::SetString(ServiceSetting::PRST_KEY, choice);
        LoadAgain();
        if (ServiceSetting::ToJson() != choice) std::abort();
    }

    // Handed over as the player data's server setting, on top of the defaults.
    PlayerPrefs::DeleteAll();
    LoadAgain();
    ServiceSetting::FromJsonOverwrite(text);
    const std::string taken = ServiceSetting::ToJson();
    if (!readable) {
        if (taken != defaults || PlayerPrefs::HasKey(ServiceSetting::PRST_KEY)) std::abort();
    } else {
        if (PlayerPrefs::GetString(ServiceSetting::PRST_KEY) != taken) std::abort();
        LoadAgain();
        if (ServiceSetting::ToJson() != taken) std::abort();
    }

    ServiceSetting::Reset();
    PlayerPrefs::DeleteAll();
    return 0;
}
