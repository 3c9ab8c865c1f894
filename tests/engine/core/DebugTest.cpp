/*
 * Checks how rich-text tags in log messages reach the console: dropped for plain output, turned
 * into colour codes for a terminal, and kept in the record. The echo is read by pointing the
 * stderr descriptor at a file for the length of one log call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(Debug, ConsoleTextDropsRichTextTagsOrColoursATerminal) {
    // Closing an inner colour resets and then sets the outer one again, and a colour left open is
    // reset at the end of the text. An unknown colour sets nothing, but its closing tag still
    // resets. Hex digits become decimal: FF8000 gives 255;128;0.
    const struct {
        const char* message;
        const char* plain;
        const char* terminal;
    } cases[] = {
        {"<color=red>Hot resources info file format error!</color>", "Hot resources info file format error!",
         "\x1b[31mHot resources info file format error!\x1b[39m"},
        {"a <b>bold</b> <i>and</i> <size=20>big</size> word", "a bold and big word", "a bold and big word"},
        {"<color=#FF8000>x</color>", "x", "\x1b[38;2;255;128;0mx\x1b[39m"},
        {"<color=red>out <color=green>in</color> out</color>", "out in out",
         "\x1b[31mout \x1b[32min\x1b[39m\x1b[31m out\x1b[39m"},
        {"<color=red>never closed", "never closed", "\x1b[31mnever closed\x1b[39m"},
        {"<color=nosuch>x</color>", "x", "x\x1b[39m"},
        // What only looks like a tag stays.
        {"a < b and c > d", "a < b and c > d", "a < b and c > d"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=>x", "<color=>x", "<color=>x"},
        {"1 <2", "1 <2", "1 <2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Debug::ConsoleText(c.message, false), c.plain);
        EXPECT_EQ(Debug::ConsoleText(c.message, true), c.terminal);
    }
}

// The record keeps the tags (handlers and tests see the text as written); only the plain echo drops them.
TEST(Debug, TheRecordKeepsTheTagsAndThePlainEchoDropsThem) {
    // The process id keeps test processes running side by side out of each other's file.
    const std::string path = testing::TempDir() + "arclane-debug-echo-" + std::to_string(::getpid());
    std::fflush(stderr);
    // A second descriptor for the real stderr, needed to put it back afterwards.
    const int saved = ::dup(STDERR_FILENO);
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ::dup2(::fileno(file), STDERR_FILENO);
    LogCapture capture(false);
    const bool echo = Debug::Echo();
    Debug::SetEcho(true);
    Debug::LogError("<color=red>broken</color> row");
    Debug::SetEcho(echo);
    // Flushed before the descriptor is switched back, or buffered text would land in the real
    // stderr and not in the file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);

    EXPECT_EQ(capture.Messages(LogType::Error), std::vector<std::string>{"<color=red>broken</color> row"});
    std::ifstream in(path);
    const std::string echoed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(echoed, "error: broken row\n");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
