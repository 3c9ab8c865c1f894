/*
 * Turns the bytes of a language CSV into rows kept by key. InitLocalization and ParseLanguageTable
 * both hand their text to ParseLanguageCSV, which pulls records from a LanguageCsvReader until it
 * returns false. The reader joins physical lines while a quoted field is open and traces offsets
 * back to line numbers for its messages. InitLocalization empties languageDic first, so it has to
 * run before ParseLanguageTable; the other way round it would discard the downloaded texts.
 */
#include "config/LanguageConfig.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/TableText.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/text/Utf.h"
#include "foundation/GamePreset.h"

namespace {

// Expects the text between the outer quotes. The first quote of a pair is copied and the second
// skipped, so a""b becomes a"b.
std::string Unescape(std::string_view quoted) {
    std::string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        out.push_back(quoted[i]);
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
    }
    return out;
}

// Only a view: the text has to outlive the parsing, since the reader copies lines out of it as it
// goes.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool LanguageCsvReader::ReadLine(std::string& line) {
    if (pos_ >= data_.size()) return false;
    size_t end = pos_;
    while (end < data_.size() && data_[end] != '\r' && data_[end] != '\n') ++end;
    std::string_view raw(reinterpret_cast<const char*>(data_.data()) + pos_, end - pos_);
    // One terminator per line, so the LF of a CR-LF pair reads as an empty line inside quotes.
    pos_ = end < data_.size() ? end + 1 : end;
    line = engine::IsValidUtf8(raw) ? std::string(raw) : engine::Utf16ToUtf8(engine::Utf8ToUtf16(raw));
    // Done before the split, so the new line feeds are plain characters to ReadRecord and end no
    // record. It also shortens the line, so positions in it stop matching positions in the data.
    line = engine::Replace(line, "\\n", "\n");
    return true;
}

int32_t LanguageCsvReader::LineAt(size_t offset) {
    for (; countedTo_ < offset && countedTo_ < data_.size(); ++countedTo_) {
        const uint8_t c = data_[countedTo_];
        if (c == '\n' || (c == '\r' && (countedTo_ + 1 >= data_.size() || data_[countedTo_ + 1] != '\n')))
            ++countedLines_;
    }
    return countedLines_;
}

bool LanguageCsvReader::ReadRecord(std::vector<std::string>& cells) {
    cells.clear();
    if (ended_) return false;
    while (pos_ < data_.size() && data_[pos_] < 32) ++pos_;
    // Where each physical line of the record starts, in the joined text and in the data, so a quote can
    // be traced to the line it opened on.
    std::vector<std::pair<size_t, size_t>> segments{{0, pos_}};
    std::string line;
    if (!ReadLine(line)) return false;

    // Offsets rather than pointers, so they stay valid when line grows: start is where the current
    // field begins, i the scan position.
    size_t start = 0;
    size_t i = 0;
    bool inQuote = false;
    size_t quoteAt = 0;  // in the joined text
    bool spanWarned = false;
    auto quoteLine = [&] {
        size_t byte = segments.front().second;
        for (const auto& [textAt, dataAt] : segments)
            if (textAt <= quoteAt) byte = dataAt;
        return LineAt(byte);
    };
    while (true) {
        bool recordEnded = false;
        while (i < line.size()) {
            const char c = line[i];
            if (!inQuote) {
                if (c == ',') {
                    cells.emplace_back(line, start, i - start);
                    start = i + 1;
                } else if (c == '"') {
                    inQuote = true;
                    quoteAt = i;
                    spanWarned = false;
                    start = i + 1;
                }
                ++i;
                continue;
            }
            if (c != '"') {
                ++i;
                continue;
            }
            if (i + 1 < line.size() && line[i + 1] == '"') {
                i += 2;
                continue;
            }
            // For "ab"c,d the cells are ab, then ab"c because start has not moved, then d.
            cells.push_back(Unescape(std::string_view(line).substr(start, i - start)));
            inQuote = false;
            if (i + 1 == line.size()) {
                // Without this flag the code after the loop would add the tail as another cell:
                // a,"b" would give a, b and b".
                recordEnded = true;
                break;
            }
            if (line[i + 1] == ',') {
                start = i + 2;
                i += 2;
            } else {
                // The field start stays after the opening quote: the text from there to the next comma
                // becomes one more field.
                ++i;
            }
        }
        if (recordEnded || start >= line.size()) return true;
        if (!inQuote) {
            cells.emplace_back(line, start);
            return true;
        }
        // Multi-line fields are legitimate, but a stray quote reads the same way and swallows every row up
        // to the next quote: say where it opened, so the one can be told from the other.
        if (!spanWarned) {
            spanWarned = true;
            engine::Debug::LogWarning("Language table: the quoted field opened on line " +
                                      std::to_string(quoteLine()) + " spans more than one line.");
        }
        const size_t nextAt = pos_;
        std::string next;
        if (!ReadLine(next)) {
            engine::Debug::LogError("Language table: the data ends inside the quoted field opened on line " +
                                    std::to_string(quoteLine()) + "; the rows from that line on are lost.");
            cells.clear();
            ended_ = true;
            unclosedQuoteLine_ = quoteLine();
            return false;
        }
        // A CR-LF inside quotes arrives as two lines, so it becomes two line feeds in the text.
        line.push_back('\n');
        // Recorded between the line feed and the append, when line.size() is the index of the next
        // line's first character.
        segments.emplace_back(line.size(), nextAt);
        line += next;
        // The field is scanned again from its beginning; inQuote is still true, so doubled quotes
        // pair up as before.
        i = start;
    }
}

void LanguageConfig::InitLocalization() {
    // Happens even if the resource turns out to be missing. The ids and names are not cleared;
    // they stay until a table's records 2 and 3 replace them.
    languageDic.clear();
    const std::string_view path = GamePreset::preloadLanguagePath();
    auto* packed = engine::Resources::Load<engine::TextAsset>(path);
    if (packed == nullptr) {
        engine::Debug::LogWarning("The packed language table \"" + std::string(path) +
                                  "\" is missing; texts wait for the downloaded table.");
        return;
    }
    ParseLanguageCSV(BytesOf(packed->text()));
}

void LanguageConfig::ParseLanguageTable(std::string_view tableStr) {
    TableReadLog::Enter("language");
    if (tableStr.empty())
        engine::Debug::LogError("Language table: the downloaded table is empty; only the " +
                                std::to_string(languageDic.size()) + " packed texts are there.");
    ParseLanguageCSV(BytesOf(tableStr));
    // Reports the size of the whole dictionary, packed texts included, not the number of
    // downloaded rows.
    TableReadLog::Rows("language", static_cast<int32_t>(languageDic.size()));
}

void LanguageConfig::ParseLanguageCSV(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    LanguageCsvReader reader(bytes);
    std::vector<std::string> cells;
    // A damaged table still loads what it can, but a silent shortfall looks like missing translations:
    // say how many rows went and why.
    int32_t read = 0;
    int32_t withoutText = 0;
    int32_t repeated = 0;
    int32_t shortRows = 0;
    // Holds the keys of this call only, so a downloaded row replacing a packed one does not count
    // as repeated.
    std::unordered_set<std::string> seen;
    for (int32_t record = 1; reader.ReadRecord(cells); ++record) {
        if (record == 1) continue;
        // Skipped records still advance the record number, so a one-cell record 2 leaves the
        // earlier ids in place.
        if (cells.size() <= 1) {
            if (record > 3) ++withoutText;
            continue;
        }
        if (record == 2) {
            languageIdArray = cells;
        } else if (record == 3) {
            languageNameArray = cells;
        } else {
            ++read;
            if (!seen.insert(cells.front()).second) ++repeated;
            // A short row is stored at its own length, without padding: with 4 ids, a row of 3
            // cells has no cell 3.
            if (cells.size() < languageIdArray.size()) ++shortRows;
            // Replaces the whole row; cells of the earlier one are not merged in.
            languageDic.insert_or_assign(cells.front(), cells);
        }
    }
    std::string reasons;
    auto add = [&reasons](int32_t count, const std::string& why) {
        if (count > 0) reasons += (reasons.empty() ? "" : ", ") + std::to_string(count) + " " + why;
    };
    add(withoutText, "without any text");
    add(repeated, "repeating an earlier key (the later one is kept)");
    // With 10 rows read, 2 of them repeats, and 1 more without text, the log says 8 read and 3
    // dropped.
    const int32_t dropped = withoutText + repeated;
    if (dropped > 0)
        engine::Debug::LogWarning("Language table: " + std::to_string(read - repeated) + " rows read, " +
                                  std::to_string(dropped) + " dropped: " + reasons + ".");
    if (reader.UnclosedQuoteLine() > 0)
        engine::Debug::LogError("Language table: " + std::to_string(read - repeated) +
                                " rows read before the table ended inside the quoted field opened on line " +
                                std::to_string(reader.UnclosedQuoteLine()) +
                                "; the table looks cut off and the rows after it are missing.");
    // Every table is written with a line break after its last row; one without it was cut off.
    if (reader.UnclosedQuoteLine() == 0 && bytes.back() != '\n' && bytes.back() != '\r')
        engine::Debug::LogWarning("Language table: the table ends without a line break after " +
                                  std::to_string(read - repeated) + " rows; it looks cut off.");
    if (shortRows > 0)
        engine::Debug::LogWarning(
            "Language table: " + std::to_string(shortRows) + " rows have fewer cells than the " +
            std::to_string(languageIdArray.size()) + " languages; their missing texts are empty.");
    // Also reached when the ids and names were read but no keyed row followed them.
    if (read == 0)
        engine::Debug::LogError("Language table: no text rows were read (" + std::to_string(bytes.size()) +
                                " bytes); the table is empty or damaged.");
}
