#include "config/LanguageConfig.h"

#include <string>
#include <utility>
#include <vector>

#include "config/TableText.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/text/Utf.h"
#include "foundation/GamePreset.h"

namespace {

std::string Unescape(std::string_view quoted) {
    std::string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        out.push_back(quoted[i]);
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
    }
    return out;
}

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
            cells.push_back(Unescape(std::string_view(line).substr(start, i - start)));
            inQuote = false;
            if (i + 1 == line.size()) {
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
            return false;
        }
        line.push_back('\n');
        segments.emplace_back(line.size(), nextAt);
        line += next;
        i = start;
    }
}

void LanguageConfig::InitLocalization() {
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
    ParseLanguageCSV(BytesOf(tableStr));
    TableReadLog::Rows("language", static_cast<int32_t>(languageDic.size()));
}

void LanguageConfig::ParseLanguageCSV(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    LanguageCsvReader reader(bytes);
    std::vector<std::string> cells;
    for (int32_t record = 1; reader.ReadRecord(cells); ++record) {
        if (record == 1 || cells.size() <= 1) continue;
        if (record == 2) {
            languageIdArray = cells;
        } else if (record == 3) {
            languageNameArray = cells;
        } else {
            languageDic.insert_or_assign(cells.front(), cells);
        }
    }
}
