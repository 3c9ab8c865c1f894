/*
 * Exercises the localisation settings: language selection, text lookup with its fallbacks, sub-id
 * keys, lists and formatting. Most tests build a small setting in memory through Sample, then
 * query it, and lookups answer from the selected language's article or from en-US when none is
 * selected. The last test loads a real asset through the catalog instead, which needs the types
 * registered and the catalog initialised first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "foundation/L10NSetting.h"

namespace {

using Kestrum::Common::L10NSetting;
using Kestrum::Common::LanguageDefinition;
using Kestrum::Common::LanguageUtil;

L10NSetting::Paragraph Para(std::string name, std::vector<L10NSetting::KTPair> pairs) {
    L10NSetting::Paragraph p;
    p.name = std::move(name);
    p.keyTextPairs = std::move(pairs);
    return p;
}

L10NSetting::L10NArticle Article(std::string language, std::vector<L10NSetting::Paragraph> paragraphs) {
    return L10NSetting::L10NArticle{std::move(language), std::move(paragraphs)};
}

// English (the default) and Chinese, with "Common" fallbacks, a text list and sub-id keys; plus an article
// of a language the framework does not know.
L10NSetting Sample() {
    // The odd "tip" keys each probe one parsing rule: no brackets, empty brackets, a longer name
    // before the bracket, and a bracket that never closes. Only "tip[0]" and "tip[id_3]" are
    // well-formed entries of the "tip" list.
    L10NSetting s;
    s.m_L10NArticles = {
        Article("en-US", {Para("Common", {{"ok", "OK"}, {"only_common", "Shared"}}),
                          Para("Shop", {{"title", "Shop"},
                                        {"tip", "plain"},
                                        {"tip[]", "empty brackets"},
                                        {"tip[0]", "first"},
                                        {"tipx[1]", "other key"},
                                        {"tip[id_3]", "third"},
                                        {"tip[1", "unclosed"},
                                        {"price", "{0} coins for {1}"}})}),
        Article("zh-CN", {Para("Common", {{"ok", "确定"}}), Para("Shop", {{"title", "商店"}})}),
        Article("xx-XX", {Para("Shop", {{"title", "Xx"}})}),
    };
    return s;
}

TEST(LanguageUtilTest, TheTableHoldsThirteenLanguagesInOrder) {
    const auto& all = LanguageUtil::languageDefinitions();
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front().uniqueName, "en-US");
    EXPECT_EQ(all.back().uniqueName, "hi-IN");
    EXPECT_EQ(all.back().quarnLanguage, 42);
    const LanguageDefinition* zh = LanguageUtil::GetLanguageDefinition("zh-TW");
    ASSERT_NE(zh, nullptr);
    EXPECT_EQ(zh->quarnLanguage, 41);
    EXPECT_EQ(zh->localName, "中文(繁體)");
    // The name must match in full; a bare language prefix finds nothing and gives null.
    EXPECT_EQ(LanguageUtil::GetLanguageDefinition("en"), nullptr);
}

TEST(L10NSettingTest, LookupsFallBackToCommonThenToTheDefaultText) {
    L10NSetting s = Sample();
    struct Case {
        std::string paragraph, key, expected;
    };
    // An empty paragraph or key goes straight to the default text, even though "title" does exist
    // under "Shop". An unknown paragraph name still reaches "Common".
    const std::vector<Case> cases = {
        {"Shop", "title", "Shop"},
        {"Shop", "ok", "OK"},                  // only in "Common"
        {"Nowhere", "only_common", "Shared"},  // any paragraph name of the article
        {"Shop", "missing", "UNDEFINED"},
        {"", "title", "UNDEFINED"},
        {"Shop", "", "UNDEFINED"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.GetL10NText(c.paragraph, c.key), c.expected) << c.paragraph << "/" << c.key;
    // A text passed by the caller takes the place of "UNDEFINED" when both the paragraph and
    // "Common" lack the key.
    EXPECT_EQ(s.GetL10NText("Shop", "missing", "fallback"), "fallback");
}

TEST(L10NSettingTest, SelectingALanguageAndBack) {
    L10NSetting s = Sample();
    s.SelectLanguage("zh-CN");
    EXPECT_EQ(s.selectedLanguage(), "zh-CN");
    EXPECT_EQ(s.GetL10NText("Shop", "title"), "商店");
    EXPECT_EQ(s.GetL10NText("Shop", "ok"), "确定");
    // The Chinese article's own "Common" answers; the English one is not consulted.
    EXPECT_EQ(s.GetL10NText("Shop", "only_common"), "UNDEFINED");

    // An article the framework does not know, and a language with no article, change nothing.
    s.SelectLanguage("xx-XX");
    // The two refusals differ: xx-XX has an article but no language definition, while fr-FR has no
    // article in the sample. Selection needs both, so zh-CN stays in force.
    s.SelectLanguage("fr-FR");
    EXPECT_EQ(s.selectedLanguage(), "zh-CN");

    // The empty name is not refused like an unknown one: it clears the selection, and lookups
    // return to the default English article.
    s.SelectLanguage("");
    EXPECT_EQ(s.selectedLanguage(), "");
    EXPECT_EQ(s.GetL10NText("Shop", "title"), "Shop");
}

TEST(L10NSettingTest, SupportedLanguagesAreTheKnownOnesWithAnArticle) {
    L10NSetting s = Sample();
    std::vector<const LanguageDefinition*> supported;
    s.GetAllSupportedLanguage(supported);
    // Three articles give two languages, because xx-XX is missing from the definition table and is
    // left out.
    ASSERT_EQ(supported.size(), 2u);
    EXPECT_EQ(supported[0]->uniqueName, "en-US");
    EXPECT_EQ(supported[1]->uniqueName, "zh-CN");
    EXPECT_TRUE(s.IsSupportLanguage("zh-CN"));
    EXPECT_FALSE(s.IsSupportLanguage("xx-XX"));
    EXPECT_FALSE(s.IsSupportLanguage(""));
}

TEST(L10NSettingTest, SubIdKeysAndTextLists) {
    L10NSetting s = Sample();
    // Sub-id 3 is answered by the key "tip[id_3]", so the number is wrapped as "[id_3]" before the
    // lookup. Sub-id 4 has no such key and gives the caller's text.
    EXPECT_EQ(s.GetL10NTextBySubId("Shop", "tip", 3), "third");
    EXPECT_EQ(s.GetL10NTextBySubId("Shop", "tip", 4, "none"), "none");
    std::vector<std::string> list;
    s.GetL10NTextList("Shop", "tip", list);
    // The key with a bracketed suffix of at least one character, in the paragraph's order.
    EXPECT_EQ(list, (std::vector<std::string>{"first", "third"}));
    list.clear();
    // A plain lookup of "ok" under "Nowhere" would succeed through "Common", so an empty list here
    // shows that lists take another route.
    s.GetL10NTextList("Nowhere", "ok", list);  // no "Common" fallback for lists
    EXPECT_TRUE(list.empty());
}

TEST(L10NSettingTest, FormatErrorsAreOneWarningAndUndefined) {
    L10NSetting s = Sample();
    engine::LogCapture log(true);
    const engine::FormatArg both[] = {5, "a sword"};
    EXPECT_EQ(s.FormatL10NText("Shop", "price", both), "5 coins for a sword");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    // The text needs {0} and {1}. With one argument {1} cannot be filled, so the whole result
    // becomes "UNDEFINED" rather than a half-filled sentence, and exactly one warning is logged.
    const engine::FormatArg one[] = {5};
    EXPECT_EQ(s.FormatL10NText("Shop", "price", one), "UNDEFINED");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST(L10NSettingTest, DuplicatesFailTheBuildAndAMissingDefaultArticleAnswersTheDefaultText) {
    L10NSetting twice;
    // Assigning the articles does not check them. The repeated key "k" is found when the first
    // lookup builds its tables, which is why the exception is expected from GetL10NText.
    twice.m_L10NArticles = {Article("en-US", {Para("P", {{"k", "a"}, {"k", "b"}})})};
    EXPECT_THROW(twice.GetL10NText("P", "k"), engine::ArgumentException);

    L10NSetting noDefault;
    // With nothing selected, lookups want the en-US article, which is absent here, so the caller's
    // text comes back. Once zh-CN is selected, the same key is found.
    noDefault.m_L10NArticles = {Article("zh-CN", {Para("P", {{"k", "a"}})})};
    EXPECT_EQ(noDefault.GetL10NText("P", "k", "dflt"), "dflt");
    noDefault.SelectLanguage("zh-CN");
    EXPECT_EQ(noDefault.GetL10NText("P", "k"), "a");
}

}  // namespace

#include "engine/assets/AssetCatalog.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

class SampleL10NTest : public testsupport::EngineTest {};

TEST_F(SampleL10NTest, TheContentsSettingsHaveTwoLanguagesWithCommonFallbacks) {
    RegisterFoundationTypes();
    engine::AssetCatalog::Reset();
    ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
    // The expected texts below come from the content folder, so editing this asset can fail the
    // test without any code change.
    auto* s = engine::AssetCatalog::LoadAsset<L10NSetting>("UIPrefabs/L10NSetting");
    ASSERT_NE(s, nullptr);
    std::vector<const LanguageDefinition*> supported;
    s->GetAllSupportedLanguage(supported);
    EXPECT_EQ(supported.size(), 2u);
    EXPECT_EQ(s->GetL10NText("Settings", "ok"), "OK");
    EXPECT_EQ(s->GetL10NTextBySubId("Settings", "quality", 2), "High");
    // The selection is kept in the loaded object, so the English checks have to come before this
    // call.
    s->SelectLanguage("zh-CN");
    EXPECT_EQ(s->GetL10NText("Settings", "cancel"), "取消");
    const engine::FormatArg volume[] = {80};
    EXPECT_EQ(s->FormatL10NText("Settings", "volume", volume), "音量 80%");
    // The catalog is reached through static calls and would otherwise stay initialised for later
    // tests in the process.
    engine::AssetCatalog::Reset();
}

}  // namespace
