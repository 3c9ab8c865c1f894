#include "data/VersionData.h"

#include <exception>

#include "data/PrstDataBase.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameUtil.h"

using engine::PlayerPrefs;

namespace {

// The stored version is older than the app's. A version text that is no dotted number (a hand-edited
// store, a development build) cannot be compared; then any difference counts as an update, so the record
// still follows the app.
bool IsOlder(const std::string& stored, const std::string& app) {
    try {
        return Veltrane::GameUtil::CompareVersion(stored, app) < 0;
    } catch (const std::exception& e) {
        engine::Debug::LogError("The versions \"" + stored + "\" and \"" + app +
                                "\" cannot be compared: " + e.what());
        return stored != app;
    }
}

}  // namespace

void VersionData::Init() {
    record_ = VersionCodePrstData{};
    const std::string key(PREFS_KEY_VERSION);
    const std::string& appVersion = engine::Application::version();
    if (!PlayerPrefs::HasKey(key)) {
        record_.installVer = appVersion;
        record_.prevVer = appVersion;
        record_.ver = appVersion;
    } else {
        VersionCodePrstData read;
        const std::string text = PlayerPrefs::GetString(key);
        try {
            engine::json::FromJsonOverwrite(text, read, key);
            record_ = read;
        } catch (const engine::json::JsonError& e) {
            // The record is rewritten below; the damaged text must survive that.
            engine::Debug::LogError(e.what());
            PrstDataBase::KeepAside(key, text, "the versions start again from the default");
        }
        for (std::string* field : {&record_.installVer, &record_.prevVer, &record_.ver})
            if (field->empty()) *field = std::string(defaultVer);
        if (IsOlder(record_.ver, appVersion)) {
            record_.prevVer = record_.ver;
            record_.ver = appVersion;
        }
    }
    PrstDataBase::StoreText(key, engine::json::ToJson(record_));
}
