#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/LanguageConfig.h"
#include "engine/core/Debug.h"
#include "support/ScratchFolder.h"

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

// A stray quote reads like a multi-line field and swallows the rows up to the next quote: the parse stays
// as it is, and the log names the line where the quote opened.
TEST(LanguageCsv, AQuotedFieldOverLinesIsLoggedWithTheLineItOpenedOn) {
    const struct {
        const char* name;
        std::string text;
        size_t records;
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
    } cases[] = {
        {"one line", "KEY\r\nk1,\"a,b\",c\r\nk2,d\r\n", 3, {}, {}},
        {"legitimate",
         "KEY\n\nk1,\"first\nsecond\",\"third\nfourth\"\nk2,b\n",
         3,
         {"Language table: the quoted field opened on line 3 spans more than one line.",
          "Language table: the quoted field opened on line 4 spans more than one line."},
         {}},
        {"stray quote swallowing rows",
         "KEY\r\nk1,Say \"hi\r\nk2,b\r\nk3,c\"\r\nk4,d\r\n",
         3,
         {"Language table: the quoted field opened on line 2 spans more than one line."},
         {}},
        {"never closed",
         "KEY\nk1,x\nk2,\"never closed\nstill open\n",
         2,
         {"Language table: the quoted field opened on line 3 spans more than one line."},
         {"Language table: the data ends inside the quoted field opened on line 3; the rows from that line "
          "on are lost."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(Records(c.text).size(), c.records);
        EXPECT_EQ(log.Messages(engine::LogType::Warning), c.warnings);
        EXPECT_EQ(log.Messages(engine::LogType::Error), c.errors);
    }
}

// A comma in an unquoted text cuts the text short and adds a cell; a stray quote swallows rows. Neither
// may hide in the sample content.
TEST(LanguageCsv, TheSampleLanguageTablesHaveOneCellPerLanguage) {
    for (const char* file :
         {"content/Config_QUILLON/language.csv", "content/resources/language_QUILLON.csv"}) {
        SCOPED_TRACE(file);
        std::ifstream in(testsupport::SourceDir() + "/" + file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty());
        engine::LogCapture log;
        const auto records = Records(text);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        ASSERT_GE(records.size(), 3u);
        for (const Cells& record : records) EXPECT_EQ(record.size(), records[0].size()) << record[0];
    }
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

// A damaged table loads what it can and says how many rows went and why.
TEST(LanguageConfigTable, DroppedAndDamagedRowsAreCountedWithTheReason) {
    const std::string head = "header\nid,cn,en\nname,Chinese,English\n";
    const struct {
        const char* name;
        std::string text;
        size_t texts;
        const char* logged;  // part of a warning or error
    } cases[] = {
        {"rows without text and a repeated key", head + "a,1,1\nkeyonly\nb,2,2\na,3,3\n", 2,
         "Language table: 2 rows read, 2 dropped: 1 without any text, 1 repeating an earlier key"},
        {"cut inside a quote", head + "a,1,1\nb,\"2,2\nc,3,3\n", 1,
         "Language table: 1 rows read before the table ended inside the quoted field opened on line 5"},
        {"cut inside a row", head + "a,1,1\nb,2", 2, "1 rows have fewer cells than the 3 languages"},
        {"cut after a row", head + "a,1,1\nb,2,2", 2,
         "Language table: the table ends without a line break after 2 rows; it looks cut off."},
        {"no text rows", head, 0, "Language table: no text rows were read"},
        {"empty", "", 0, "the downloaded table is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        LanguageConfig config;
        config.ParseLanguageTable(c.text);
        EXPECT_EQ(config.languageDic.size(), c.texts);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
    // A sound table says nothing.
    engine::LogCapture log;
    LanguageConfig config;
    config.ParseLanguageTable(head + "a,1,1\nb,2,2\n");
    EXPECT_TRUE(log.Entries().empty());
}
