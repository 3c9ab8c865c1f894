#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigTableRegistry.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"
#include "foundation/Settings.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace config_test {

using testsupport::SourceDir;

// A content folder for one test: the fixture tables copied over, changed by the test, gone afterwards.
class ScratchTables : public testsupport::ScratchFolder {
public:
    explicit ScratchTables(const std::string& fixture = "tables")
        : ScratchFolder("config", SourceDir() + "/tests/config/fixtures/" + fixture) {}

    std::filesystem::path TablePath(const std::string& file) const {
        return root() / "Config_QUILLON" / file;
    }

    // Writes a table file (the name below the table folder).
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(TablePath(file), std::ios::binary) << text;
    }
    // Stored as the scrambled tables are: the scrambler's output as UTF-16LE after a byte-order mark.
    void WriteScrambled(const std::string& key, const std::string& plain,
                        std::string_view scrambleKey = CodingUtil::ScrambleKeySetting.defaultValue) const {
        const std::u16string units =
            CodingUtil::CharXorEncrypt(engine::Utf8ToUtf16(plain), engine::Utf8ToUtf16(scrambleKey));
        std::ofstream out(TablePath(key + ".txt"), std::ios::binary);
        out.put(static_cast<char>(0xFF));
        out.put(static_cast<char>(0xFE));
        for (char16_t u : units) {
            out.put(static_cast<char>(u & 0xFF));
            out.put(static_cast<char>(u >> 8));
        }
    }
    void Remove(const std::string& file) const { std::filesystem::remove(TablePath(file)); }

    // Every table key without a text of its own gets an empty table.
    void FillMissingTables() const {
        for (const std::string& key : ConfigTableKeys()) {
            bool present = false;
            for (const char* ext : {".json", ".txt", ".csv"})
                present = present || std::filesystem::exists(TablePath(key + ext));
            if (!present) Write(key + ".json", "{\"array\": []}");
        }
    }
};

// A fresh engine, catalog and service locator per test; the holders and the constants are put back.
class ConfigLoadTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        if (init_) init_->UnregisterHolders();
        init_.reset();
        EngineTest::TearDown();
    }

    // Reads the catalog of the folder and runs PreinitConfig and the whole load.
    bool Load(const std::string& contentFolder) {
        EXPECT_TRUE(engine::AssetCatalog::Initialize(contentFolder));
        if (init_) init_->UnregisterHolders();
        init_ = std::make_unique<DataInitializer>();
        if (scripts_) init_->SetScriptSide(scripts_);
        if (data_) init_->SetPlayerDataSide(data_);
        init_->PreinitConfig();
        return init_->LoadConfigTables(engine());
    }

    DataInitializer& init() { return *init_; }

    std::shared_ptr<IConfigScriptSide> scripts_;
    std::shared_ptr<IConfigPlayerDataSide> data_;
    std::unique_ptr<DataInitializer> init_;
};

}  // namespace config_test
