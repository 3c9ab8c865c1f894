#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Format.h"

namespace Kestrum::Common {

// One language the framework knows: its unique name ("en-US"), the engine's system-language value, its
// own name and a description.
class LanguageDefinition {
public:
    LanguageDefinition(std::string uniqueName, int32_t quarnLanguage, std::string localName, std::string desc)
        : uniqueName(std::move(uniqueName)),
          quarnLanguage(quarnLanguage),
          localName(std::move(localName)),
          desc(std::move(desc)) {}
    std::string uniqueName;
    int32_t quarnLanguage;
    std::string localName;
    std::string desc;
};

class LanguageUtil {
public:
    static const std::vector<LanguageDefinition>& languageDefinitions();
    // The first definition of that unique name, else none.
    static const LanguageDefinition* GetLanguageDefinition(std::string_view name);
};

// The framework's localisation asset: per language an article of named paragraphs of key/text pairs, looked
// up for the selected language with the paragraph "Common", then a default text, as fallbacks.
class L10NSetting : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "L10NSetting"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

    static constexpr std::string_view UNDEFINED = "UNDEFINED";
    static constexpr std::string_view PARA_COMMON_KEY = "Common";
    static constexpr std::string_view SUBID_KEY_FMT = "{0}[id_{1}]";

    struct KTPair {
        std::string key;
        std::string text;
        BOOST_DESCRIBE_CLASS(KTPair, (), (key, text), (), ())
    };
    struct Paragraph {
        std::string name;
        std::vector<KTPair> keyTextPairs;
        bool pairsOpened = false;  // fold state of the editing tools only
        BOOST_DESCRIBE_CLASS(Paragraph, (), (name, keyTextPairs, pairsOpened), (), ())
    };
    struct L10NArticle {
        std::string languageName;
        std::vector<Paragraph> paragraphs;
        BOOST_DESCRIBE_CLASS(L10NArticle, (), (languageName, paragraphs), (), ())
    };
    struct RTClasses {
        struct Paragraph {
            std::unordered_map<std::string, std::string> textDict;
            std::vector<std::string> keyOrder;  // the authored order, which text lists follow
        };
        struct L10NArticle {
            std::unordered_map<std::string, Paragraph> paragraphDict;
        };
    };

    std::string m_DefaultLanguage = "en-US";
    std::vector<L10NArticle> m_L10NArticles;

    const std::string& defaultLanguage() const { return m_DefaultLanguage; }
    void SetDefaultLanguage(std::string language) { m_DefaultLanguage = std::move(language); }
    std::vector<L10NArticle>& L10NArticles() { return m_L10NArticles; }
    const std::string& selectedLanguage() const { return _selectedLanguage; }

    // Builds the run-time maps once; a language, paragraph or key given twice throws ArgumentException.
    void InitForRuntime();
    void SelectLanguage(const std::string& name);
    bool IsSupportLanguage(const std::string& name);
    void GetAllSupportedLanguage(std::vector<const LanguageDefinition*>& list);
    // The selected article, else the default one; none when the asset has neither.
    const RTClasses::L10NArticle* currArticle() const;

    std::string GetL10NText(const std::string& paragraph, const std::string& key,
                            std::string_view defaultText = UNDEFINED);
    std::string GetL10NTextBySubId(const std::string& paragraph, const std::string& key,
                                   const engine::FormatArg& subId, std::string_view defaultText = UNDEFINED);
    void GetL10NTextList(const std::string& paragraph, const std::string& key,
                         std::vector<std::string>& list);
    // The text used as a composite format; a format error is a warning and gives "UNDEFINED".
    std::string FormatL10NText(const std::string& paragraph, const std::string& key,
                               std::span<const engine::FormatArg> args);

    BOOST_DESCRIBE_CLASS(L10NSetting, (engine::ScriptableObject), (m_DefaultLanguage, m_L10NArticles), (), ())

private:
    engine::OrderedMap<std::string, std::shared_ptr<RTClasses::L10NArticle>> l10nArticleDict;
    bool initedForRuntime = false;
    std::string _selectedLanguage;
    std::shared_ptr<RTClasses::L10NArticle> _defaultArticle;
    std::shared_ptr<RTClasses::L10NArticle> _selectedArticle;
};

}  // namespace Kestrum::Common
