#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "data/PrstDataBase.h"
#include "data/PrstRecords.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/ScratchFolder.h"

using engine::PlayerPrefs;

namespace {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrstDataBaseTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }
};

// A child saves a record, says so through a pipe and waits; the parent kills it at once. No quit hook
// or close runs in the child, so only what the save itself wrote can be on disk.
TEST_F(PrstDataBaseTest, ASavedRecordSurvivesAKillRightAfterTheSave) {
    testsupport::ScratchFolder folder("prst-kill");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        PlayerPrefs::Open(folder.root());
        PrstData::OfflinePrstData offline(std::string(PrstDataKey::OFFLINE));
        offline.unclearedPlayerUpdData = {7, 8};
        offline.Save();
        const char saved = 's';
        if (::write(pipeFds[1], &saved, 1) != 1) std::_Exit(3);
        for (;;) ::pause();
    }
    ::close(pipeFds[1]);
    char signal = 0;
    const bool heard = ::read(pipeFds[0], &signal, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(heard) << "the child never finished its save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_NE(FileText(folder.root() / std::string(PlayerPrefs::kFileName)).find("unclearedPlayerUpdData"),
              std::string::npos);
    PlayerPrefs::Open(folder.root());
    PrstData::OfflinePrstData read(std::string(PrstDataKey::OFFLINE));
    read.Read();
    EXPECT_EQ(read.unclearedPlayerUpdData, (std::vector<int32_t>{7, 8}));
}

// Every way the records layer puts text in the store writes the store file before it returns.
TEST_F(PrstDataBaseTest, StoreTextAndStoreChangesWriteTheFile) {
    testsupport::ScratchFolder folder("prst-write");
    PlayerPrefs::Open(folder.root());
    const auto file = folder.root() / std::string(PlayerPrefs::kFileName);

    EXPECT_TRUE(PrstDataBase::StoreText("pseudo", "abc"));
    EXPECT_NE(FileText(file).find("\"pseudo\""), std::string::npos);

    PlayerPrefs::DeleteKey("pseudo");
    EXPECT_TRUE(PrstDataBase::StoreChanges());
    EXPECT_EQ(FileText(file).find("\"pseudo\""), std::string::npos);
}

}  // namespace
