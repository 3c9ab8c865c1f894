/*
 * Turns the authored article lists into hash maps on first use and answers text lookups from them.
 * The lookups and language queries run the build first, so callers need no set-up call. A lookup
 * reads one current article, the selected one or else the default, and the formatted and sub-id
 * variants go through the plain lookup.
 */
#include "foundation/L10NSetting.h"

#include "engine/core/Debug.h"
#include "engine/text/FormatException.h"

namespace Kestrum::Common {

// Built on first call and never changed, so pointers into it stay valid. The unique name
// identifies an entry; the number does not, as en-US and en-GB both have 10.
const std::vector<LanguageDefinition>& LanguageUtil::languageDefinitions() {
    static const std::vector<LanguageDefinition> definitions = {
        {"en-US", 10, "English", "英语(美国)"},
        {"en-GB", 10, "English(United Kingdom)", "英语(英国)"},
        {"zh-CN", 40, "中文(简体)", "中文(简体)"},
        {"zh-TW", 41, "中文(繁體)", "中文(繁體)"},
        {"ru-RU", 30, "Русский", "俄语"},
        {"fr-FR", 14, "Français", "法语(法国)"},
        {"es-ES", 34, "Español", "西班牙语(国际)"},
        {"it-IT", 21, "Italiano", "意大利语(意大利)"},
        {"de-DE", 15, "Deutsch", "德语(德国)"},
        {"pt-PT", 28, "Português", "葡萄牙语(葡萄牙)"},
        {"ja-JP", 22, "日本語", "日语"},
        {"ko-KR", 23, "한국어", "朝鲜语"},
        {"hi-IN", 42, "हिन्दी", "印地语"},
    };
    return definitions;
}

const LanguageDefinition* LanguageUtil::GetLanguageDefinition(std::string_view name) {
    for (const LanguageDefinition& d : languageDefinitions())
        if (d.uniqueName == name) return &d;
    return nullptr;
}

void L10NSetting::InitForRuntime() {
    if (initedForRuntime) return;
    // Filled as a local and moved into the member only when complete: if a duplicate throws, the
    // old map and the flag are untouched and the next call tries again.
    engine::OrderedMap<std::string, std::shared_ptr<RTClasses::L10NArticle>> dict(m_L10NArticles.size());
    for (const L10NArticle& article : m_L10NArticles) {
        auto rt = std::make_shared<RTClasses::L10NArticle>();
        dict.Add(article.languageName, rt);
        for (const Paragraph& paragraph : article.paragraphs) {
            auto [at, added] = rt->paragraphDict.try_emplace(paragraph.name);
            if (!added) throw engine::ArgumentException("An item with the same key has already been added.");
            for (const KTPair& pair : paragraph.keyTextPairs) {
                if (!at->second.textDict.try_emplace(pair.key, pair.text).second)
                    throw engine::ArgumentException("An item with the same key has already been added.");
                // The hash map has no stable order, so the authored order is recorded beside it.
                at->second.keyOrder.push_back(pair.key);
            }
        }
    }
    l10nArticleDict = std::move(dict);
    // Read only during the build: changing the default language afterwards does not change the
    // default article. The selected language name stays empty here although an article is
    // selected.
    if (auto it = l10nArticleDict.find(m_DefaultLanguage); it != l10nArticleDict.end()) {
        _defaultArticle = it->second;
        _selectedArticle = it->second;
    }
    initedForRuntime = true;
}

void L10NSetting::SelectLanguage(const std::string& name) {
    InitForRuntime();
    // An empty name drops the selection, so lookups return to the default article.
    if (name.empty()) {
        _selectedLanguage.clear();
        _selectedArticle.reset();
        return;
    }
    // An unsupported name leaves the earlier selection in place. A supported one came from the
    // map's own keys, so the find below cannot miss.
    if (!IsSupportLanguage(name)) return;
    _selectedLanguage = name;
    _selectedArticle = l10nArticleDict.find(name)->second;
}

bool L10NSetting::IsSupportLanguage(const std::string& name) {
    if (name.empty()) return false;
    std::vector<const LanguageDefinition*> supported;
    GetAllSupportedLanguage(supported);
    for (const LanguageDefinition* d : supported)
        if (d->uniqueName == name) return true;
    return false;
}

// Appends without clearing the list. Articles whose language has no definition are left out and so
// cannot be selected.
void L10NSetting::GetAllSupportedLanguage(std::vector<const LanguageDefinition*>& list) {
    InitForRuntime();
    for (const auto& [language, article] : l10nArticleDict)
        if (const LanguageDefinition* d = LanguageUtil::GetLanguageDefinition(language)) list.push_back(d);
}

// Does not build the maps itself; before the build it gives null.
const L10NSetting::RTClasses::L10NArticle* L10NSetting::currArticle() const {
    return _selectedArticle ? _selectedArticle.get() : _defaultArticle.get();
}

std::string L10NSetting::GetL10NText(const std::string& paragraph, const std::string& key,
                                     std::string_view defaultText) {
    InitForRuntime();
    if (paragraph.empty() || key.empty()) return std::string(defaultText);
    // Without an article for the default language and no selection there is nothing to look in: the
    // default text answers, as for a missing key.
    const RTClasses::L10NArticle* article = currArticle();
    if (article == nullptr) return std::string(defaultText);
    // Looks for the key in one paragraph of the current article. A key missing from the selected
    // language is not searched for in the default language's article.
    auto find = [&](std::string_view name) -> const std::string* {
        auto p = article->paragraphDict.find(std::string(name));
        if (p == article->paragraphDict.end()) return nullptr;
        auto t = p->second.textDict.find(key);
        return t == p->second.textDict.end() ? nullptr : &t->second;
    };
    if (const std::string* text = find(paragraph)) return *text;
    if (const std::string* text = find(PARA_COMMON_KEY)) return *text;
    return std::string(defaultText);
}

// Key "title" with sub-id 3 looks up "title[id_3]".
std::string L10NSetting::GetL10NTextBySubId(const std::string& paragraph, const std::string& key,
                                            const engine::FormatArg& subId, std::string_view defaultText) {
    return GetL10NText(paragraph, engine::Format(SUBID_KEY_FMT, key, subId.ToString()), defaultText);
}

void L10NSetting::GetL10NTextList(const std::string& paragraph, const std::string& key,
                                  std::vector<std::string>& list) {
    InitForRuntime();
    const RTClasses::L10NArticle* article = currArticle();
    if (article == nullptr) return;
    auto p = article->paragraphDict.find(paragraph);
    if (p == article->paragraphDict.end()) return;
    for (const std::string& k : p->second.keyOrder) {
        // Accepts the key followed by a bracketed part of at least one character. For "tip",
        // "tip[id_1]" matches, while "tip[]" is too short and "tips[id_1]" has no bracket after
        // the key. The paragraph "Common" is not consulted.
        if (k.size() >= key.size() + 3 && k.compare(0, key.size(), key) == 0 && k[key.size()] == '[' &&
            k.back() == ']')
            list.push_back(p->second.textDict.at(k));
    }
}

std::string L10NSetting::FormatL10NText(const std::string& paragraph, const std::string& key,
                                        std::span<const engine::FormatArg> args) {
    // A missing text arrives as "UNDEFINED", which has no placeholders and formats to itself.
    const std::string text = GetL10NText(paragraph, key);
    try {
        return engine::Format(text, args);
    } catch (const engine::FormatException& e) {
        engine::Debug::LogWarning(e.what());
        return std::string(UNDEFINED);
    }
}

}  // namespace Kestrum::Common
