/*
 * Reads the edition's addresses through Settings on each call, so nothing is cached here. The
 * audit address is the exception: it is held in a static, set at run time and emptied by its
 * run-scope entry.
 */
#include "foundation/GamePreset.h"

#include "engine/core/RunScope.h"
#include "engine/text/Format.h"

namespace {
// The system query's audit address holds for the rest of its run only.
const engine::RunScope::Entry auditEntry(
    "GamePreset::auditServerUrl", [] { GamePreset::SetAuditServerUrl(""); },
    [] { return !GamePreset::auditServerUrl().empty(); });
}  // namespace

std::string GamePreset::serviceUrl() { return Settings::Get(ReleaseServerUrlSetting); }

const std::string& GamePreset::auditServerUrl() { return auditServerUrl_; }
void GamePreset::SetAuditServerUrl(std::string url) { auditServerUrl_ = std::move(url); }

std::string GamePreset::adValueServerUrl() { return Settings::Get(AdValueServerUrlSetting); }
// Plain concatenation: the base setting must keep its trailing '/', or the last folder and
// "id_bind" run together.
std::string GamePreset::idBindUrl() { return adValueServerUrl() + "id_bind"; }
std::string GamePreset::adPlatUrl() { return adValueServerUrl() + "ad_plat"; }

std::string GamePreset::chatServerIp() { return Settings::Get(ChatServerIpSetting); }
std::string GamePreset::chatServerPort() { return Settings::Get(ChatPortSetting); }
std::string GamePreset::chatTestServerIp() { return Settings::Get(ChatServerTestIpSetting); }
std::string GamePreset::chatTestServerPort() { return Settings::Get(ChatTestPortSetting); }

std::string GamePreset::CombinConfigPath(std::string_view path) {
    return engine::Format(defaultConfigPathFmt(), path);
}

// The group fills {0} and the path {1}, the reverse of the parameter order: ("item", 3) gives
// "Config_QUILLON3/item".
std::string GamePreset::CombinConfigPath(std::string_view path, int32_t userGroup) {
    return engine::Format(configPathFmtWithGroup(), userGroup, path);
}
