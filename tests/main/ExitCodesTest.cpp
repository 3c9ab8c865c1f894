// The exit codes have one list: each code means one thing, --help prints the list, and the README's
// exit-code table is that list, row for row.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/ExitCodes.h"
#include "main/Options.h"

namespace {

using arclane::exitcode::ExitCode;
using arclane::exitcode::kExitCodes;

TEST(ExitCodesTest, EachCodeAndNameMeansOneThing) {
    std::set<int> codes;
    std::set<std::string_view> names;
    for (const ExitCode& code : kExitCodes) {
        // insert reports false in second when the value is already in the set, so a repeated code
        // or name fails here and is printed.
        EXPECT_TRUE(codes.insert(code.code).second) << code.code;
        EXPECT_TRUE(names.insert(code.name).second) << code.name;
        EXPECT_FALSE(code.meaning.empty()) << code.code;
    }
    EXPECT_EQ(kExitCodes.front().code, 0);
}

TEST(ExitCodesTest, HelpListsEveryCode) {
    const std::string usage = arclane::Usage();
    for (const ExitCode& code : kExitCodes) {
        // The help text separates code and name by two spaces, and the search depends on that
        // spacing.
        const std::string line = std::to_string(code.code) + "  " + std::string(code.name);
        EXPECT_NE(usage.find(line), std::string::npos) << line;
        // The newline requires the meaning to end its line, so text added after it in the help
        // fails the check.
        EXPECT_NE(usage.find(std::string(code.meaning) + "\n"), std::string::npos) << code.meaning;
    }
}

// The README's table rows read "| code | `name` | meaning |", in the list's order.
TEST(ExitCodesTest, TheReadmeTableIsTheList) {
    std::ifstream in(ARCLANE_README);
    ASSERT_TRUE(in) << ARCLANE_README;
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t section = readme.find("\n## Exit codes\n");
    ASSERT_NE(section, std::string::npos) << "no \"## Exit codes\" section";
    // Searching from section + 1 skips the section's own heading. If no heading follows, end is
    // npos and the oversized count makes substr take the rest of the text.
    const size_t end = readme.find("\n## ", section + 1);
    std::istringstream lines(readme.substr(section, end - section));
    // The expression has to match a whole line, so the table's header, its dashes and the
    // surrounding prose are passed over.
    const std::regex row(R"(^\| (\d+) \| `([^`]+)` \| (.+) \|$)");
    std::vector<std::string> got, want;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) got.push_back(m[1].str() + " " + m[2].str() + ": " + m[3].str());
    }
    for (const ExitCode& code : kExitCodes)
        want.push_back(std::to_string(code.code) + " " + std::string(code.name) + ": " +
                       std::string(code.meaning));
    // Comparing whole vectors catches a missing, extra, changed or reordered row.
    EXPECT_EQ(got, want);
}

}  // namespace
