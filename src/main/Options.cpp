#include "main/Options.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace arclane {
namespace {
// strtol and strtof skip leading blanks; a number on the command line has none.
bool StartsLikeANumber(std::string_view text) {
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

bool ParseInt(std::string_view text, int32_t& out) {
    if (!StartsLikeANumber(text)) return false;
    char* end = nullptr;
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}
bool ParseFloat(std::string_view text, float& out) {
    if (!StartsLikeANumber(text)) return false;
    char* end = nullptr;
    std::string s(text);
    float v = std::strtof(s.c_str(), &end);
    if (end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

bool ConsoleInThisBuild() {
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

std::string Usage() {
    return "usage: arclane [options]\n"
           "Runs the game headless for a number of frames at a fixed step.\n"
           "\n"
           "  --frames N       frames of the frame loop to run after the start-up (default 600)\n"
           "  --dt SECONDS     length of one frame (default 0.016667, i.e. 60 frames a second)\n"
           "  --seed N         seed of the shared random generator (default: drawn at random and printed,\n"
           "                   so the run can be replayed)\n"
           "  --content DIR    folder of the game content (default content)\n"
           "  --data DIR       folder of the player's stored data (default: a per-user folder)\n"
           "  --settings FILE  settings file (default: settings.json in the data folder); each value can\n"
           "                   also be set by an environment variable ARCLANE_<NAME>\n"
           "  --server URL     the game server (default: the reference game and content servers, started\n"
           "                   in this process on free ports of 127.0.0.1 and stopped at the end)\n"
           "  --offline        play on the device alone: the offline services apply the game rules to the\n"
           "                   stored data and no server is started or asked\n"
           "  --battle-pools   enter a stage (--stage, else the first) from the hub, fly it for --frames,\n"
           "                   print the stage's battle pools with their templates and counts, and stop\n"
           "  --dump-screens   print the tree of the open screens whenever it changes\n"
           "  --samples        without --stage: after the hub's battles, open the developer's sample\n"
           "                   screens (widgets, tip and reward window, carousel, library screen)\n"
           "  --frame-clock    start the clock at the machine's time, then move it with the frames only\n"
           "  --stage ID       once the hub has started, select stage ID and enter it through the hub\n"
           "                   (resuming its stored battle, if any) for the headless pilot to fly; --frames\n"
           "                   is the budget in which it must settle. Prints the state trace and the\n"
           "                   settlement; exits 0 once settled, non-zero when not loaded or not settled\n"
           "                   in the budget\n"
           "  --decline-events with --stage: the pilot declines the parkour events it is offered\n"
           "  --stages N       without --stage: the auto-play bot plays N stages from the hub (default 2;\n"
           "                   offline, the battle the start-up enters; 0 leaves the bot off), then the\n"
           "                   run prints what was played\n"
           "  --console LINE   developer builds: run the console line LINE once the hub has started and\n"
           "                   print its result (repeatable; \"fps 1\" prints the frame-rate overlay)\n"
           "  --help           this text\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        size_t eq = arg.find('=');
        bool inlineValue = arg.starts_with("--") && eq != std::string_view::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto next = [&](std::string_view& v) {
            if (inlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--offline") {
            out.offline = true;
        } else if (arg == "--decline-events") {
            out.declineEvents = true;
        } else if (arg == "--battle-pools") {
            out.battlePools = true;
        } else if (arg == "--dump-screens") {
            out.dumpScreens = true;
        } else if (arg == "--samples") {
            out.samples = true;
        } else if (arg == "--frame-clock") {
            out.frameClock = true;
        } else if (arg == "--frames") {
            if (!next(v)) return false;
            if (!ParseInt(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of 0 or more";
                return false;
            }
        } else if (arg == "--dt") {
            if (!next(v)) return false;
            if (!ParseFloat(v, out.dt) || !(out.dt > 0.0f) || out.dt > 10.0f) {
                error = "--dt needs a number of seconds above 0 and at most 10";
                return false;
            }
        } else if (arg == "--seed") {
            if (!next(v)) return false;
            int32_t seed = 0;
            if (!ParseInt(v, seed)) {
                error = "--seed needs a whole number";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--stage") {
            if (!next(v)) return false;
            int32_t stage = 0;
            if (!ParseInt(v, stage) || stage <= 0) {
                error = "--stage needs a stage id above 0";
                return false;
            }
            out.stage = stage;
        } else if (arg == "--stages") {
            if (!next(v)) return false;
            int32_t stages = 0;
            if (!ParseInt(v, stages) || stages < 0) {
                error = "--stages needs a whole number of 0 or more";
                return false;
            }
            out.stages = stages;
        } else if (arg == "--console") {
            if (!next(v)) return false;
            if (!ConsoleInThisBuild()) {
                error = "--console: this build has no developer console";
                return false;
            }
            out.console.emplace_back(v);
        } else if (arg == "--content") {
            if (!next(v)) return false;
            out.content = std::string(v);
        } else if (arg == "--settings") {
            if (!next(v)) return false;
            out.settings = std::string(v);
        } else if (arg == "--data") {
            if (!next(v)) return false;
            out.data = std::string(v);
        } else if (arg == "--server") {
            if (!next(v)) return false;
            out.server = std::string(v);
        } else {
            error = "unknown argument: " + std::string(arg);
            return false;
        }
    }
    if (out.offline && !out.server.empty()) {
        error = "--offline and --server exclude each other";
        return false;
    }
    return true;
}

}  // namespace arclane
