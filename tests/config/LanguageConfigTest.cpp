#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/LanguageConfig.h"

namespace {

std::vector<std::vector<std::string>> Records(const std::string& text) {
    LanguageCsvReader reader({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> cells;
    while (reader.ReadRecord(cells)) out.push_back(cells);
    return out;
}

using Cells = std::vector<std::string>;

}  // namespace

TEST(LanguageCsv, FieldsAndQuoting) {
    struct Case {
        std::string line;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {R"(k,"a,b",c)", {"k", "a,b", "c"}},
        {R"(k,"say ""hi""",x)", {"k", R"(say "hi")", "x"}},
        {"k,a,", {"k", "a"}},
        {R"(k,"x"y,z)", {"k", "x", R"(x"y)", "z"}},
        {R"(k,ab"cd,ef")", {"k", "cd,ef"}},
        {"k, spaced ,", {"k", " spaced "}},
        {R"(k,one\ntwo)", {"k", "one\ntwo"}},
        {R"(k,"q\nr")", {"k", "q\nr"}},
    };
    for (const Case& c : cases) {
        const auto records = Records(c.line);
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0], c.cells) << c.line;
    }
}

TEST(LanguageCsv, RecordsAcrossLines) {
    // A quoted text over two lines keeps the line feed; with CR-LF ends the LF of the pair is an empty
    // line inside the quotes, so the text gets two line feeds there. Blank lines between records go.
    const auto lf = Records("k1,\"first\nsecond\",end\n\n\nk2,b\n");
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf[0], (Cells{"k1", "first\nsecond", "end"}));
    EXPECT_EQ(lf[1], (Cells{"k2", "b"}));

    const auto crlf = Records("k1,\"first\r\nsecond\"\r\nk2,b\r\n");
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[0], (Cells{"k1", "first\n\nsecond"}));

    const auto emptyInside = Records("k,\"a\n\nb\"\n");
    ASSERT_EQ(emptyInside.size(), 1u);
    EXPECT_EQ(emptyInside[0], (Cells{"k", "a\n\nb"}));

    // Data that ends inside quotes drops the unfinished record and stops.
    const auto open = Records("k1,x\nk2,\"never closed\nstill open\n");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], (Cells{"k1", "x"}));
}

TEST(LanguageCsv, InvalidUtf8BecomesReplacementCharacters) {
    const auto records = Records(
        "k,a\xFF"
        "b\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][1],
              "a\xEF\xBF\xBD"
              "b");
}

TEST(LanguageConfigTable, RecordRolesAndMerging) {
    LanguageConfig config;
    config.ParseLanguageTable(
        "header,ignored\n"
        "id,cn,en\n"
        "name,Chinese,English\n"
        "keyonly\n"
        "hello,ni hao,hello\n"
        "bye,zai jian,bye\n"
        "hello,ni hao 2,hello again\n");
    EXPECT_EQ(config.languageIdArray, (Cells{"id", "cn", "en"}));
    EXPECT_EQ(config.languageNameArray, (Cells{"name", "Chinese", "English"}));
    EXPECT_FALSE(config.languageDic.contains("keyonly"));
    EXPECT_EQ(config.languageDic.at("hello"), (Cells{"hello", "ni hao 2", "hello again"}));

    // A second table merges: its ids, names and texts win, keys only in the first stay. A record 2 with
    // a single cell leaves the ids alone.
    config.ParseLanguageTable(
        "header\n"
        "id\n"
        "name,Chinese (new),English (new)\n"
        "bye,zai jian!,goodbye\n");
    EXPECT_EQ(config.languageIdArray, (Cells{"id", "cn", "en"}));
    EXPECT_EQ(config.languageNameArray[2], "English (new)");
    EXPECT_EQ(config.languageDic.at("bye")[2], "goodbye");
    EXPECT_EQ(config.languageDic.at("hello")[2], "hello again");

    LanguageConfig empty;
    empty.ParseLanguageTable("");
    EXPECT_TRUE(empty.languageDic.empty());
}
