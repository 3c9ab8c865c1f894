/*
 * Feeds command lines to the option parser and checks the options it fills, the message it gives
 * on a refusal, and the help text. Parse turns a list of words into the argc and argv form that
 * the parser expects and returns the verdict, options and error together. The last test walks the
 * parser's own flag table, so a flag added there is checked against the help without a new case
 * here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/Options.h"

namespace {

using arclane::Options;
using arclane::ParseOptions;

struct Parsed {
    bool ok = false;
    Options options;
    std::string error;
};

// Taking the arguments by value gives the parser writable strings to point into.
Parsed Parse(std::vector<std::string> args) {
    // The program name must go in before the pointers are taken, because the insertion moves the
    // strings and can reallocate the vector.
    args.insert(args.begin(), "arclane");
    std::vector<char*> argv;
    // These pointers borrow from args and are good only while args lives and stays unchanged.
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(OptionsTest, GoodCommandLines) {
    const Parsed none = Parse({});
    ASSERT_TRUE(none.ok);
    // Without --frames the option stays empty, which is how the two budgets can differ: 600 frames
    // for the hub and 20000 for a stage. A given value replaces the stage default, as the 120
    // below shows.
    EXPECT_FALSE(none.options.frames);
    EXPECT_EQ(none.options.HubFrames(), 600);
    EXPECT_EQ(none.options.StageFrames(), 20000)
        << "a stage flight's default budget lets every sample stage settle";
    EXPECT_FLOAT_EQ(none.options.dt, 1.0f / 60.0f);
    EXPECT_FALSE(none.options.seed);
    EXPECT_EQ(none.options.content, "content");
    EXPECT_EQ(none.options.data, "");

    // Mixes the two spellings, a value as the next word and a value after an equals sign. The -7
    // also shows that a leading minus does not turn a value into a flag.
    const Parsed all = Parse({"--frames", "120", "--dt=0.5", "--seed", "-7", "--content", "c", "--data=d",
                              "--settings", "s.json"});
    ASSERT_TRUE(all.ok) << all.error;
    EXPECT_EQ(all.options.frames, std::optional<int32_t>(120));
    EXPECT_EQ(all.options.StageFrames(), 120) << "--frames caps a stage flight too";
    EXPECT_EQ(all.options.dt, 0.5f);
    EXPECT_EQ(all.options.seed, std::optional<int32_t>(-7));
    EXPECT_EQ(all.options.content, "c");
    EXPECT_EQ(all.options.data, "d");
    EXPECT_EQ(all.options.settings, "s.json");

    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    // Zero is a real value here and must stay distinct from a flag that was not given.
    EXPECT_EQ(Parse({"--frames", "0"}).options.frames, std::optional<int32_t>(0));
    // The two ends of the 32-bit range are accepted; the bad command lines below go one step past
    // each of them.
    EXPECT_EQ(Parse({"--seed", "2147483647"}).options.seed, std::optional<int32_t>(2147483647));
    EXPECT_EQ(Parse({"--seed", "-2147483648"}).options.seed, std::optional<int32_t>(INT32_MIN));
    EXPECT_EQ(Parse({"--frames", "1", "--frames", "2"}).options.frames, std::optional<int32_t>(2))
        << "the last one counts";
    EXPECT_FALSE(none.options.offline);
    EXPECT_TRUE(Parse({"--offline", "--data", "d"}).options.offline);
    EXPECT_FALSE(none.options.frameClock);
    EXPECT_TRUE(Parse({"--frame-clock"}).options.frameClock);
    EXPECT_TRUE(none.options.demos.empty());
    // A repeated --demo adds to the list in the order given, unlike --frames, where the later
    // value replaces the earlier.
    EXPECT_EQ(Parse({"--demo", "library", "--demo=widgets"}).options.demos,
              (std::vector<std::string>{"library", "widgets"}));
    EXPECT_EQ(none.options.log, "");
    EXPECT_EQ(Parse({"--log", "debug"}).options.log, "debug");
    EXPECT_EQ(Parse({"--log=error"}).options.log, "error");
    EXPECT_FALSE(none.options.stage);
    EXPECT_EQ(Parse({"--stage", "10001"}).options.stage, std::optional<int32_t>(10001));
    EXPECT_EQ(Parse({"--stage=3"}).options.stage, std::optional<int32_t>(3));
    EXPECT_FALSE(none.options.stages);
    EXPECT_EQ(Parse({"--stages", "0"}).options.stages, std::optional<int32_t>(0));
    EXPECT_EQ(Parse({"--stages=5"}).options.stages, std::optional<int32_t>(5));
    EXPECT_TRUE(none.options.console.empty());
}

// Console lines keep their order and their spaces; a build without the console refuses them.
TEST(OptionsTest, ConsoleLinesOnlyWhereTheBuildHasTheConsole) {
    // The double space in the second line shows that the parser keeps the text as it is and does
    // not split or trim it.
    const Parsed p = Parse({"--console", "fps 1", "--console=godmode  on"});
    // Whether the console exists is a property of the build, so both outcomes are covered and the
    // one that applies is picked at run time.
    if (arclane::ConsoleInThisBuild()) {
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.console, (std::vector<std::string>{"fps 1", "godmode  on"}));
    } else {
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, "--console: this build has no developer console");
    }
}

TEST(OptionsTest, BadCommandLinesSayWhy) {
    // Each row pairs a command line with the exact message expected. A number has to fill its
    // whole word, so a leading space, a trailing letter, a fraction or an empty value after the
    // equals sign is refused, and so is a value too large for 32 bits.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        // Bad numbers.
        {{"--frames", "ten"}, "--frames needs a whole number of 0 or more"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more"},
        {{"--frames", "1.5"}, "--frames needs a whole number of 0 or more"},
        {{"--frames", " 5"}, "--frames needs a whole number of 0 or more"},
        {{"--frames", "5x"}, "--frames needs a whole number of 0 or more"},
        {{"--frames="}, "--frames needs a whole number of 0 or more"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of 0 or more"},
        {{"--seed", "2147483648"}, "--seed needs a whole number"},
        {{"--seed", "-2147483649"}, "--seed needs a whole number"},
        {{"--seed", "0x10"}, "--seed needs a whole number"},
        {{"--stage", "0"}, "--stage needs a stage id above 0"},
        {{"--stage", "-4"}, "--stage needs a stage id above 0"},
        {{"--stage", "x"}, "--stage needs a stage id above 0"},
        {{"--stage"}, "--stage needs a value"},
        {{"--stages", "-1"}, "--stages needs a whole number of 0 or more"},
        {{"--stages", "two"}, "--stages needs a whole number of 0 or more"},
        {{"--dt", "0"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--dt", "-0.1"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--dt", "11"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--dt", "nan"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--dt", "inf"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--dt", "fast"}, "--dt needs a number of seconds above 0 and at most 10"},
        {{"--log", "verbose"}, "--log needs one of error|warn|info|debug"},
        {{"--log", "INFO"}, "--log needs one of error|warn|info|debug"},
        {{"--demo", "all"}, "--demo needs one of widgets|carousel|library"},
        {{"--samples"}, "unknown argument: --samples"},
        // Missing values.
        {{"--frames"}, "--frames needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--dt"}, "--dt needs a value"},
        {{"--content"}, "--content needs a value"},
        {{"--data"}, "--data needs a value"},
        {{"--settings"}, "--settings needs a value"},
        {{"--frames", "10", "--seed"}, "--seed needs a value"},
        // Unknown flags and stray words.
        {{"--frame", "10"}, "unknown argument: --frame"},
        {{"--verbose"}, "unknown argument: --verbose"},
        {{"-f"}, "unknown argument: -f"},
        {{"stage1"}, "unknown argument: stage1"},
        {{"--bogus=1"}, "unknown argument: --bogus"},
        // No server is asked offline, so naming one is a mistake whichever comes first.
        {{"--offline", "--server", "http://h/"}, "--offline and --server exclude each other"},
        {{"--server=http://h/", "--offline"}, "--offline and --server exclude each other"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        // The joined words go into the trace, so a failing row shows its command line.
        SCOPED_TRACE(line);
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
}

// --help comes from the parser's own table: every flag it parses has its line there, with its value's
// placeholder and the values it takes, and each is taken by the parser as --help shows it.
TEST(OptionsTest, HelpListsEveryFlagTheParserKnows) {
    const std::string usage = arclane::Usage();
    // An empty table would let the loop below pass without checking a flag.
    ASSERT_FALSE(arclane::Flags().empty());
    for (const arclane::Flag& flag : arclane::Flags()) {
        SCOPED_TRACE(std::string(flag.name));
        // The newline and two spaces tie the match to the start of a help line, and the space
        // added in the search ends the name, so --stages cannot stand in for --stage.
        const std::string shown =
            "\n  " + std::string(flag.name) + (flag.value.empty() ? "" : " " + std::string(flag.value));
        EXPECT_NE(usage.find(shown + " "), std::string::npos) << usage;
        if (!flag.choices.empty()) {
            // A flag with fixed choices must also have its placeholder explained in the help, as
            // the placeholder, a colon and the choices.
            EXPECT_NE(usage.find(std::string(flag.value) + ": " + std::string(flag.choices)),
                      std::string::npos);
        }
        std::vector<std::string> args = {std::string(flag.name)};
        if (!flag.value.empty()) {
            const std::string_view choices = flag.choices;
            // A flag with choices gets its first one, so error|warn|info|debug gives error. With a
            // single choice find returns npos and substr takes it whole. The other flags that need
            // a value get 1, which has to be valid for numbers and text alike.
            args.emplace_back(choices.empty() ? "1" : choices.substr(0, choices.find('|')));
        }
        const Parsed p = Parse(args);
        // The help lists --console in either build, but a build without the console refuses to
        // parse it.
        if (flag.name == "--console" && !arclane::ConsoleInThisBuild()) continue;
        EXPECT_TRUE(p.ok) << p.error;
    }
}

}  // namespace
