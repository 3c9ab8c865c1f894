// The hot update's history of complete catalogs as the preference store may hold it under
// "qv_hot_update_history" after a crash, a disk fault or an edit. Reading must never throw or crash: an
// unreadable text is set aside (never over an earlier damaged one, which stays as it was) and the update
// goes on with no recorded catalogs; a readable one is taken, and the history saved back reads again to
// the very same text. The fallback walk over the recorded copies always ends at the shipped catalog.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AAResources.h"
#include "app/startup/AAHotUpdateManager.h"
#include "data/PrstDataBase.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kEarlierDamage = "{\"records\":[{\"hotResId\":";

bool Readable(const std::string& text) {
    UpdateHistory probe;
    return engine::json::TryFromJson(text, probe, nullptr);
}

void WalkTheFallbacks() {
    const size_t records = AAHotUpdateManager::updateHistory.records.size();
    for (int32_t tryCount = 1; tryCount <= static_cast<int32_t>(records) + 1; ++tryCount) {
        bool inPackage = false;
        (void)AAHotUpdateManager::GetHistoryCatalogPath(tryCount, inPackage);
        if (inPackage) return;
    }
    std::abort();  // more attempts than recorded copies, and still not the shipped catalog
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key(AAHotUpdateManager::updateHistoryKey);
    const std::string setAside(AAHotUpdateManager::updateHistorySetAsideKey);
    if (PrstDataBase::RecoveryKey(key) != setAside) std::abort();

    AAHotUpdateManager::Reset();
    AAResources::catalogName = "catalog_a";
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(key, text);
    PlayerPrefs::SetString(setAside, kEarlierDamage);
    AAHotUpdateManager::ReadUpdateHistory();
    WalkTheFallbacks();

    if (PlayerPrefs::GetString(setAside) != kEarlierDamage) std::abort();  // an earlier damaged text lost
    if (!Readable(text)) {
        if (!AAHotUpdateManager::updateHistory.records.empty() || PlayerPrefs::HasKey(key)) std::abort();
        const std::string slot = text == kEarlierDamage ? setAside : setAside + ".1";
        if (PlayerPrefs::GetString(slot) != text) std::abort();  // the damaged text was not kept
    } else {
        if (PlayerPrefs::GetString(key) != text || PlayerPrefs::HasKey(setAside + ".1")) std::abort();
        AAHotUpdateManager::SaveUpdateHistory();
        const std::string saved = PlayerPrefs::GetString(key);
        const UpdateHistory first = AAHotUpdateManager::updateHistory;
        AAHotUpdateManager::ReadUpdateHistory();
        if (PlayerPrefs::HasKey(setAside + ".1")) std::abort();  // the history could not read its own text
        AAHotUpdateManager::SaveUpdateHistory();
        if (PlayerPrefs::GetString(key) != saved ||
            AAHotUpdateManager::updateHistory.records.size() != first.records.size())
            std::abort();

        // A catalog already recorded is never recorded twice.
        if (!first.records.empty()) {
            const UpdateRecord& last = first.records.back();
            AAHotUpdateManager::TryAppendUpdateHistoryRecord(last.hotResId, last.catalogHashPathCache);
            if (AAHotUpdateManager::updateHistory.records.size() != first.records.size()) std::abort();
        }
    }

    AAHotUpdateManager::Reset();
    AAResources::Reset();
    PlayerPrefs::DeleteAll();
    return 0;
}
