#include "data/PrstDataBase.h"

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonError.h"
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
    readFromStore_ = false;
    if (!PlayerPrefs::HasKey(savedKey)) return;
    const std::string text = PlayerPrefs::GetString(savedKey);
    try {
        OverwriteFromStoredText(text);
        readFromStore_ = true;
    } catch (const engine::json::JsonError& e) {
        engine::Debug::LogError(e.what());
        KeepAside(savedKey, text, "the record keeps the values it had");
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

std::string PrstDataBase::KeepAside(std::string_view key, std::string_view text,
                                    std::string_view goesOnWith) {
    const std::string first = RecoveryKey(key);
    std::string slot = first;
    for (int i = 1; i <= kMaxRecoverySlots; ++i) {
        // The same damaged text is found at every start until the record is saved; keep it once.
        if (!PlayerPrefs::HasKey(slot) || PlayerPrefs::GetString(slot) == text) break;
        slot = first + "." + std::to_string(i);
    }
    StoreText(slot, text);
    engine::Debug::LogError("The stored text of \"" + std::string(key) +
                            "\" could not be read; it is kept under \"" + slot + "\" and " +
                            std::string(goesOnWith) + ".");
    return slot;
}
