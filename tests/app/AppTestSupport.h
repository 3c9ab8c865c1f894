#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AAResources.h"
#include "app/LuaAsset.h"
#include "app/Xxtea.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "foundation/ResourceManager.h"
#include "foundation/Settings.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace app_test {

using testsupport::SourceDir;

// A content folder written by a test and removed afterwards.
class ScratchContent : public testsupport::ScratchFolder {
public:
    explicit ScratchContent(const std::string& tag) : ScratchFolder("app-" + tag) {}

    // A script enciphered as the content build writes it.
    void WriteScript(const std::string& relative, const std::string& source, const std::string& key) const {
        const std::vector<uint8_t> plain(source.begin(), source.end());
        const std::vector<uint8_t> cipher = Xxtea::Encrypt(plain, key);
        Write(relative, std::string(cipher.begin(), cipher.end()));
    }
};

inline std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A fresh engine with the asset layer installed; the catalog and the layer's state are forgotten after.
class AppTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AAResources::Install();
        AAResources::Reset();
    }
    // Steps frames until the routine's handle says it is done; a web request finishes on its own thread,
    // so a frame may come before it has.
    template <class Done>
    void StepUntil(Done&& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "did not finish";
    }
};

}  // namespace app_test
