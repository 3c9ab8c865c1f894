#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The game's text table: for every text key the whole CSV record (cell 0 the key, cell i the text in the
// language whose id stands at position i of languageIdArray), plus the language ids and display names.
//
// The table is CSV, never scrambled. Record 1 is a header, record 2 the language ids, record 3 their
// display names, the rest keyed texts; a record of one cell or none is skipped wherever it stands, and a
// later record of a key replaces the earlier one. Parsing the packed table and then the downloaded one
// merges them: the downloaded texts, ids and names win.
class LanguageConfig {
public:
    // Parses the language table packed with the program (the built-in resource
    // GamePreset::preloadLanguagePath()) so that texts exist before the downloadable tables arrive.
    void InitLocalization();
    // The stored "language" text, as it is (no descrambling).
    void ParseLanguageTable(std::string_view tableStr);
    // Nothing happens for no bytes. Records that yield no text (no cell besides the key, cut off inside an
    // unclosed quote) and records whose key repeats an earlier one are counted and logged with the reason,
    // as are records with fewer cells than there are languages.
    void ParseLanguageCSV(std::span<const uint8_t> bytes);

    std::unordered_map<std::string, std::vector<std::string>> languageDic;
    std::vector<std::string> languageIdArray;
    std::vector<std::string> languageNameArray;
};

// Reads the records of the language CSV from UTF-8 bytes. The dialect, as the stored tables were made:
// lines end at CR or LF; before a record's first line every byte below 32 is skipped (blank lines, the
// LF of a CR-LF pair), while inside a quoted field continued on the next line nothing is skipped. Each
// line is checked as UTF-8 and has every backslash-n turned into a line feed before it is split. A comma
// outside quotes ends a field as it stands; a quote outside quotes opens a quoted field, dropping what
// came before it in that field; inside quotes "" is one quote, and the closing quote ends the field: at
// the end of the line it ends the record, before a comma the next field follows, before anything else
// the text from the opening quote on runs to the next comma as a further field. A trailing comma adds no
// empty field. Data that ends inside quotes drops the unfinished record and ends the reading.
class LanguageCsvReader {
public:
    explicit LanguageCsvReader(std::span<const uint8_t> bytes) : data_(bytes) {}
    // The next record's cells; false when there is none.
    bool ReadRecord(std::vector<std::string>& cells);
    // Whether the reading ended inside a quoted field, and on which line that field opened (0 if not).
    int32_t UnclosedQuoteLine() const { return unclosedQuoteLine_; }

private:
    bool ReadLine(std::string& line);
    // The line (from 1, each line break counted once) of a byte offset; offsets asked for only grow.
    int32_t LineAt(size_t offset);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ended_ = false;
    size_t countedTo_ = 0;
    int32_t countedLines_ = 1;
    int32_t unclosedQuoteLine_ = 0;
};
