#pragma once

#include <functional>
#include <string>

#include "config/ConfigSeams.h"

// The start-up's making of the persisted records, in its two phases. Each record is made with its key,
// registered in DataStorage under that key and read once.
class LocalPrstData {
public:
    // Early, before the model proxy exists: "core", "running", "trackuser".
    static void PreinitLocalPrstData();
    // During data initialisation: first the scripts' own records (scriptInit runs the script function
    // "DataInitializer.InitLocalPrstData"; none without scripts), then "equip", "talent", "stage",
    // "userproperty", "battling", "infbattling", "usersetting", "offline", "gem".
    static void InitLocalPrstData(const std::function<void()>& scriptInit);
};

// What the table load asks of the player data: the version record, and the configuration code and hot
// resource version of the hot-resource info.
class PlayerDataConfigSide : public IConfigPlayerDataSide {
public:
    // Makes the version record, runs its Init and registers it in the service locator.
    void PrepareVersionData() override;
    void SetValidHotResInfo(const std::string& validConfigCode,
                            const std::string& validHotResVersion) override;
};
