#include "data/PrstDataBase.h"

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Enough for years of restarts over ever different damaged texts; past it the last slot is reused.
constexpr int kMaxRecoverySlots = 100;
}  // namespace

void PrstDataBase::CheckKey() const {
    if (savedKey.empty()) throw engine::ArgumentException(std::string(kEmptyKeyMessage));
}

void PrstDataBase::Read() {
    CheckKey();
    if (!PlayerPrefs::HasKey(savedKey)) return;
    const std::string text = PlayerPrefs::GetString(savedKey);
    try {
        OverwriteFromStoredText(text);
    } catch (const engine::json::JsonError& e) {
        engine::Debug::LogError(e.what());
        KeepAside(text);
    }
}

void PrstDataBase::Save() {
    CheckKey();
    StoreText(savedKey, StoredText());
}

bool PrstDataBase::StoreText(std::string_view key, std::string_view text) {
    PlayerPrefs::SetString(key, text);
    return StoreChanges();
}

bool PrstDataBase::StoreChanges() {
    // The store writes only when something changed, so a save of an unchanged record costs no write.
    return PlayerPrefs::Save();
}

std::string PrstDataBase::RecoveryKey(std::string_view key) {
    return std::string(key) + std::string(kRecoverySuffix);
}

void PrstDataBase::KeepAside(const std::string& text) const {
    const std::string first = RecoveryKey(savedKey);
    std::string slot = first;
    for (int i = 1; i <= kMaxRecoverySlots; ++i) {
        // The same damaged text is found at every start until the record is saved; keep it once.
        if (!PlayerPrefs::HasKey(slot) || PlayerPrefs::GetString(slot) == text) break;
        slot = first + "." + std::to_string(i);
    }
    StoreText(slot, text);
    engine::Debug::LogError("The stored text of \"" + savedKey + "\" could not be read; it is kept under \"" +
                            slot + "\" and the record keeps the values it had.");
}
