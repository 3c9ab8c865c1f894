/*
 * Turns the command line into an Options object and prints the usage text, both driven by one
 * table of flags. ParseOptions splits each argument into a name and a value, looks the name up in
 * the table and hands the value to that entry's apply function, which checks it and stores it or
 * words the error. Usage walks the same table, so its order there is the order of the help, and
 * then lists the exit codes. The small parsers on top accept a text only as a whole, and parsing
 * stops at the first error.
 */
#include "main/Options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "main/ExitCodes.h"

namespace arclane {
namespace {
// strtol and strtof skip leading blanks; a number on the command line has none.
bool StartsLikeANumber(std::string_view text) {
    // An empty text must fail here: strtol and strtof would convert nothing and leave the end
    // pointer on the terminating zero, which the callers would take for a valid 0. The cast is
    // needed because isspace is undefined for negative char values.
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

// Leaves out untouched on failure. The whole text must be the number: for "12x" strtol stops at
// the x, so the end pointer is not on the terminating zero and the text is refused. A sign is
// accepted.
bool ParseInt(std::string_view text, int32_t& out) {
    if (!StartsLikeANumber(text)) return false;
    char* end = nullptr;
    // strtol needs a zero-terminated string, which a string_view does not promise, hence the copy;
    // end points into it and is valid only as long as s lives.
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}
// Works as ParseInt does but checks no range. strtof also reads "nan" and "inf", so the caller has
// to bound the result.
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

namespace {

// The flags' own checks; each names its flag in its error, as the user typed it.
bool WholeNumber(std::string_view v, int32_t least, int32_t& out, std::string& error, const char* why) {
    // One message, why, serves both failures: a text that is no number, and a number below least.
    // For --frames, "-1" parses but is under 0 and gets the same error as "abc". The option is
    // written only after both checks.
    int32_t n = 0;
    if (!ParseInt(v, n) || n < least) {
        error = why;
        return false;
    }
    out = n;
    return true;
}

// Compares v with each piece between the bars, case-sensitively and as a whole. For "warn" in
// "error|warn|info|debug" the first piece is 0 to 5, the second 6 to 10, which matches.
bool OneOf(std::string_view v, std::string_view choices) {
    size_t start = 0;
    while (start <= choices.size()) {
        size_t end = choices.find('|', start);
        // The last piece has no bar after it, so it ends at the end of the text; start then
        // becomes size + 1 and the loop stops.
        if (end == std::string_view::npos) end = choices.size();
        if (choices.substr(start, end - start) == v) return true;
        start = end + 1;
    }
    return false;
}

// Used for the check, the error text and the help's list of choices, so a level added here appears
// in all three.
constexpr std::string_view kLogLevels = "error|warn|info|debug";
constexpr std::string_view kDemos = "widgets|carousel|library";

// Each entry gives the name, alias, value placeholder, choices, help and apply function, in that
// order. An empty placeholder marks a switch, for which ParseOptions does not take the next
// argument.
const std::vector<Flag> kFlags = {
    {"--frames", "", "N", "",
     "frames of the frame loop to run after the start-up (default 600); with --stage\n"
     "the budget in which the stage must settle (default 20000)",
     [](std::string_view v, Options& o, std::string& e) {
         int32_t n = 0;
         if (!WholeNumber(v, 0, n, e, "--frames needs a whole number of 0 or more")) return false;
         o.frames = n;
         return true;
     }},
    {"--dt", "", "SECONDS", "", "length of one frame (default 0.016667, i.e. 60 frames a second)",
     [](std::string_view v, Options& o, std::string& e) {
         float dt = 0.0f;
         // Written as a negated comparison so that NaN, for which every comparison is false, is
         // refused too; infinity fails the upper bound.
         if (!ParseFloat(v, dt) || !(dt > 0.0f) || dt > 10.0f) {
             e = "--dt needs a number of seconds above 0 and at most 10";
             return false;
         }
         o.dt = dt;
         return true;
     }},
    {"--seed", "", "N", "",
     "seed of the shared random generator (default: drawn at random and printed,\n"
     "so the run can be replayed)",
     [](std::string_view v, Options& o, std::string& e) {
         int32_t seed = 0;
         // With INT32_MIN as the least value the lower bound refuses nothing, so negative seeds
         // are allowed.
         if (!WholeNumber(v, INT32_MIN, seed, e, "--seed needs a whole number")) return false;
         o.seed = seed;
         return true;
     }},
    {"--content", "", "DIR", "", "folder of the game content (default content)",
     [](std::string_view v, Options& o, std::string&) {
         o.content = std::string(v);
         return true;
     }},
    {"--data", "", "DIR", "", "folder of the player's stored data (default: a per-user folder)",
     [](std::string_view v, Options& o, std::string&) {
         o.data = std::string(v);
         return true;
     }},
    {"--settings", "", "FILE", "",
     "settings file (default: settings.json in the data folder); each value can\n"
     "also be set by an environment variable ARCLANE_<NAME>",
     [](std::string_view v, Options& o, std::string&) {
         o.settings = std::string(v);
         return true;
     }},
    {"--log", "", "LEVEL", kLogLevels,
     "the least level of the lines printed (default: the setting log_level, else\n"
     "info); debug adds request and reply bodies (secrets masked), the table-by-table\n"
     "loading, the stage trace of the hub's battles and timing marks, and prints ids in full",
     [](std::string_view v, Options& o, std::string& e) {
         if (!OneOf(v, kLogLevels)) {
             e = "--log needs one of " + std::string(kLogLevels);
             return false;
         }
         o.log = std::string(v);
         return true;
     }},
    {"--server", "", "URL", "",
     "the game server (default: the reference game and content servers, started\n"
     "in this process on free ports of 127.0.0.1 and stopped at the end)",
     [](std::string_view v, Options& o, std::string&) {
         o.server = std::string(v);
         return true;
     }},
    {"--offline", "", "", "",
     "play on the device alone: the offline services apply the game rules to the\n"
     "stored data and no server is started or asked",
     [](std::string_view, Options& o, std::string&) {
         o.offline = true;
         return true;
     }},
    {"--stage", "", "ID", "",
     "once the hub has started, select stage ID and enter it through the hub\n"
     "(resuming its stored battle, if any) for the headless pilot to fly until it\n"
     "settles; prints the state trace and the settlement",
     [](std::string_view v, Options& o, std::string& e) {
         int32_t stage = 0;
         if (!WholeNumber(v, 1, stage, e, "--stage needs a stage id above 0")) return false;
         o.stage = stage;
         return true;
     }},
    {"--decline-events", "", "", "", "with --stage: the pilot declines the parkour events it is offered",
     [](std::string_view, Options& o, std::string&) {
         o.declineEvents = true;
         return true;
     }},
    {"--stages", "", "N", "",
     "without --stage: the auto-play bot plays N stages from the hub (default 2;\n"
     "offline, the battle the start-up enters; 0 leaves the bot off)",
     [](std::string_view v, Options& o, std::string& e) {
         int32_t n = 0;
         if (!WholeNumber(v, 0, n, e, "--stages needs a whole number of 0 or more")) return false;
         // A given 0 differs from a missing flag: HubTour::Run keeps the bot off for 0, but picks
         // its own count when no value is set.
         o.stages = n;
         return true;
     }},
    {"--battle-pools", "", "", "",
     "enter a stage (--stage, else the first) from the hub, fly it for --frames,\n"
     "print the stage's battle pools with their templates and counts, and stop",
     [](std::string_view, Options& o, std::string&) {
         o.battlePools = true;
         return true;
     }},
    {"--dump-screens", "", "", "", "print each screen's tree once, when it first shows",
     [](std::string_view, Options& o, std::string&) {
         o.dumpScreens = true;
         return true;
     }},
    {"--frame-clock", "", "", "", "start the clock at the machine's time, then move it with the frames only",
     [](std::string_view, Options& o, std::string&) {
         o.frameClock = true;
         return true;
     }},
    {"--demo", "", "NAME", kDemos,
     "developer's demo screens, without --stage, after the hub's battles (repeatable):\n"
     "widgets (sample widgets, a tip, the reward window), carousel, library",
     [](std::string_view v, Options& o, std::string& e) {
         if (!OneOf(v, kDemos)) {
             e = "--demo needs one of " + std::string(kDemos);
             return false;
         }
         // Repeats are appended, and HubTour::Run opens the demos in the order given.
         o.demos.emplace_back(v);
         return true;
     }},
    {"--console", "", "LINE", "",
     "developer builds: run the console line LINE once the hub has started and\n"
     "print its result (repeatable; \"fps 1\" prints the frame-rate overlay)",
     [](std::string_view v, Options& o, std::string& e) {
         if (!ConsoleInThisBuild()) {
             e = "--console: this build has no developer console";
             return false;
         }
         o.console.emplace_back(v);
         return true;
     }},
    {"--help", "-h", "", "", "this text",
     [](std::string_view, Options& o, std::string&) {
         o.help = true;
         return true;
     }},
};

}  // namespace

const std::vector<Flag>& Flags() { return kFlags; }

std::string Usage() {
    std::string out =
        "usage: arclane [options]\n"
        "Runs the game headless: boots, logs in, starts the hub, lets the auto-play bot play its\n"
        "stages, runs the frame loop and quits.\n"
        "\n";
    constexpr size_t kColumn = 20;
    for (const Flag& flag : kFlags) {
        std::string left = "  " + std::string(flag.name);
        if (!flag.value.empty()) left += " " + std::string(flag.value);
        std::string help(flag.help);
        if (!flag.choices.empty()) help += "\n" + std::string(flag.value) + ": " + std::string(flag.choices);
        size_t start = 0;
        bool first = true;
        while (start <= help.size()) {
            size_t end = help.find('\n', start);
            if (end == std::string::npos) end = help.size();
            std::string lead = first ? left : "";
            // The text needs at least one blank before column 20: a lead of 19 characters still
            // shares its line with the help, one of 20 gets a line of its own.
            if (lead.size() + 1 > kColumn) {
                out += lead + "\n";
                lead.clear();
            }
            lead.resize(kColumn, ' ');
            out += lead + help.substr(start, end - start) + "\n";
            first = false;
            start = end + 1;
        }
    }
    out += "\nexit codes:\n";
    // The 6 counts the two blanks before the code, two between code and name, and two after the
    // name. A one-digit code with a seven-letter name needs 6 + 1 + 7 = 14. Taking the widest
    // entry means the resize below pads and never cuts.
    size_t codeColumn = 0;
    for (const exitcode::ExitCode& code : exitcode::kExitCodes)
        codeColumn = std::max(codeColumn, 6 + std::to_string(code.code).size() + code.name.size());
    for (const exitcode::ExitCode& code : exitcode::kExitCodes) {
        std::string left = "  " + std::to_string(code.code) + "  " + std::string(code.name);
        left.resize(codeColumn, ' ');
        out += left + std::string(code.meaning) + "\n";
    }
    return out;
}

// On failure, out keeps what the earlier arguments set, so it is complete only when true is
// returned. A later flag replaces an earlier one, except where apply appends. --help does not end
// the parsing, so a bad argument after it still fails.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // The first equals sign splits, so "--console=a=b" passes "a=b". The value is cut out
        // before arg is shortened, as arg no longer holds it afterwards.
        size_t eq = arg.find('=');
        bool inlineValue = arg.starts_with("--") && eq != std::string_view::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (arg == f.name || (!f.alias.empty() && arg == f.alias)) flag = &f;
        if (flag == nullptr) {
            error = "unknown argument: " + std::string(arg);
            return false;
        }
        if (!flag->value.empty() && !inlineValue) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even with a leading dash, which lets
            // "--seed -5" work; the increment keeps the loop from reading it as a flag.
            value = argv[++i];
        }
        if (!flag->apply(value, out, error)) return false;
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (out.offline && !out.server.empty()) {
        error = "--offline and --server exclude each other";
        return false;
    }
    return true;
}

}  // namespace arclane
