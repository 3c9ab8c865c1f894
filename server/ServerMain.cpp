// arclane_refserver: the reference game server of the tests as a program of its own, so the game can be
// run against a server on this machine. Players live in memory and are gone when it stops.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/Settings.h"
#include "server/GameServer.h"
#include "server/TalentOperation.h"

namespace {

// Set by the signal handler and polled by main's waiting loop.
std::atomic<bool> g_stop{false};

// Only sets the flag. Stopping the server or printing from inside a signal handler is not
// permitted in general, so main does both after its loop ends.
void OnSignal(int) { g_stop = true; }

const char* kUsage =
    "usage: arclane_refserver [--port N] [--seconds S] [--settings FILE] [--content DIR]\n"
    "  --port N         port on 127.0.0.1 (default 0: a free one, printed at start)\n"
    "  --seconds S      stop after S seconds (default: serve until interrupted)\n"
    "  --settings FILE  settings file with the request key and IV (default: built-in values;\n"
    "                   ARCLANE_<NAME> environment variables override either)\n"
    "  --content DIR    the game's content folder, whose tables seed and price the players\n"
    "                   (default: the sample content under ARCLANE_SOURCE_DIR or the working folder)\n";

// Accepts a decimal number within min and max and leaves out unchanged otherwise. A number too
// large for long is clamped by strtol, and both callers' limits turn it away.
bool ParseInt(std::string_view text, long min, long max, long& out) {
    // strtol reads an empty text as 0 with nothing left over, so without this test a missing value
    // would pass as 0.
    if (text.empty()) return false;
    // strtol needs a terminated string, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    // Negative means no time limit. The option accepts 0 and up, so a given value cannot be
    // mistaken for it.
    long seconds = -1;
    std::string settings;
    std::string content;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // At the end of the line it gives an empty text, which each option refuses.
        auto value = [&]() -> std::string_view { return i + 1 < argc ? std::string_view(argv[++i]) : ""; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--port") {
            if (!ParseInt(value(), 0, 65535, port)) {
                std::fprintf(stderr, "arclane_refserver: --port needs a number from 0 to 65535\n");
                return 2;
            }
        } else if (arg == "--seconds") {
            if (!ParseInt(value(), 0, 86400 * 365, seconds)) {
                std::fprintf(stderr, "arclane_refserver: --seconds needs a number of seconds\n");
                return 2;
            }
        } else if (arg == "--settings") {
            settings = std::string(value());
            if (settings.empty()) {
                std::fprintf(stderr, "arclane_refserver: --settings needs a file\n");
                return 2;
            }
        } else if (arg == "--content") {
            content = std::string(value());
            // Tested for empty first, since an empty path joined with the folder name would be
            // looked up in the working folder.
            if (content.empty() ||
                !std::filesystem::is_directory(std::filesystem::path(content) / "Config_QUILLON")) {
                std::fprintf(stderr,
                             "arclane_refserver: --content needs a content folder with Config_QUILLON\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "arclane_refserver: unknown argument '%s'\n%s", argv[i], kUsage);
            // Exit code 2 stands for a bad command line, 1 for a failure after it was read.
            return 2;
        }
    }

    if (!settings.empty() && !Settings::Load(settings)) {
        std::fprintf(stderr, "arclane_refserver: cannot read the settings file %s\n", settings.c_str());
        return 1;
    }

    // Installed before the server starts, so an interrupt during the start still ends in the loop
    // below and a regular Stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Set before the server is constructed.
    if (!content.empty()) testsupport::SetSampleContentFolder(content);
    try {
        testsupport::GameServer server;
        server.Start(static_cast<int>(port));
        // Printed after Start, when a port of 0 has been replaced by a real one.
        std::printf("arclane_refserver: serving %s\n", server.url().c_str());
        // Output to a pipe is held back in a buffer; the flush lets a program that launched this
        // one read the address at once.
        std::fflush(stdout);
        // The steady clock is not moved by changes to the system time. Without a limit this value
        // is not consulted.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds);
        // Wakes every 50 ms, so a signal or the deadline is noticed after about that long. With
        // --seconds 0 the loop body does not run and the server stops right away.
        while (!g_stop && (seconds < 0 || std::chrono::steady_clock::now() < until))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Stop();
        std::printf("arclane_refserver: stopped after %zu requests\n", server.requestCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arclane_refserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
