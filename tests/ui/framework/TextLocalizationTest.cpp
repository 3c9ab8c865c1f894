/*
 * Exercises how a label turns its key into text through two static resolvers, one for lookup and
 * one for formatting. The fixture's Install points both at table_, Label builds a label on an
 * inactive object, and activating that object is the moment the label first asks for its text.
 * SwitchLanguage edits the table and raises the language event, which active labels answer by
 * reading again. The last test needs no engine and checks the resolvers' own defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/EventCenter.h"
#include "support/EngineFixture.h"
#include "ui/framework/TextLocalization.h"

namespace {

// Resolvers the way the common model answers: the current language's text, the key itself when the table
// has no row, the unformatted text when the arguments do not fit.
class LocalizedLabels : public testsupport::EngineTest {
protected:
    void Install() {
        // Reads table_ at each call, so a row changed later is seen without installing again. It
        // captures the fixture, so it may only run while the fixture lives.
        TextLocalization::SetGetLocalization([this](const std::string& key) {
            auto it = table_.find(key);
            return it == table_.end() ? key : it->second;
        });
        TextLocalization::SetFormatLocalization([](const std::string& key, const LocalizationArgs& args) {
            // Looks the key up through the first resolver, so a key without a row is itself used
            // as the format.
            return TextLocalizationResolvers::FormatText(TextLocalization::GetLocalization(key), args);
        });
    }

    // A label whose template says `templateText`, enabled when its object is activated.
    TextLocalization* Label(const std::string& key, const std::string& templateText, bool isDynamic = false) {
        engine::GameObject* go = engine::GameObject::Create("label");
        // Inactive before the component is added, so that key, isDynamic and the text are all set
        // when enabling first runs.
        go->SetActive(false);
        auto* label = go->AddComponent<TextLocalization>();
        label->key = key;
        label->isDynamic = isDynamic;
        label->SetText(templateText);
        return label;
    }

    void SwitchLanguage(const std::string& greeting) {
        // The row changes before the event, because listeners look their text up while it is
        // raised.
        table_["greeting"] = greeting;
        Common::EventCenter::OnChangeLanguage.Invoke();
    }

    std::map<std::string, std::string> table_ = {{"greeting", "Hello"}, {"stage_n", "Stage {0} of {1}"}};
};

}  // namespace

TEST_F(LocalizedLabels, TemplateTextUntilTheResolversAreInstalled) {
    TextLocalization* label = Label("greeting", "template");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "template");

    Install();
    // Enabling is when the label asks the resolver, so it is switched off and on.
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "Hello");
    SwitchLanguage("Bonjour");
    EXPECT_EQ(label->text(), "Bonjour");
}

TEST_F(LocalizedLabels, MissingKeysShowTheKeyAndEmptyKeysNothing) {
    Install();
    TextLocalization* missing = Label("no_such_key", "template");
    missing->gameObject()->SetActive(true);
    EXPECT_EQ(missing->text(), "no_such_key");

    // An empty key is left alone on enable, but a language change empties it.
    TextLocalization* empty = Label("", "template");
    empty->gameObject()->SetActive(true);
    EXPECT_EQ(empty->text(), "template");
    SwitchLanguage("Hi");
    EXPECT_EQ(empty->text(), "");
}

TEST_F(LocalizedLabels, KeysShowOnRefreshOrAtTheNextChange) {
    Install();
    TextLocalization* label = Label("greeting", "template");
    label->gameObject()->SetActive(true);
    // With false the key is only stored; the shown text stays until something refreshes it.
    label->SetKey("stage_n", false);
    EXPECT_EQ(label->text(), "Hello");
    label->SetKeyAndParams("stage_n", true, {3, 10});
    EXPECT_EQ(label->text(), "Stage 3 of 10");
    label->SetKey("greeting", true);  // the arguments stay and format the new key
    EXPECT_EQ(label->text(), "Hello");

    // Too few arguments: the text as it stands.
    label->SetKeyAndParams("stage_n", true, {std::string("A")});
    // No partial filling: "Stage A of {1}" would be wrong.
    EXPECT_EQ(label->text(), "Stage {0} of {1}");
}

TEST_F(LocalizedLabels, DynamicLabelsAreLeftToTheirOwnerUntilTheLanguageChanges) {
    Install();
    TextLocalization* label = Label("stage_n", "owner text", true);
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "owner text");
    label->SetDynamic({2, 5.5f});
    EXPECT_EQ(label->text(), "Stage 2 of 5.5");
    // The arguments 2 and 5.5 from SetDynamic are kept and fill the new row.
    table_["stage_n"] = "Level {0}/{1}";
    Common::EventCenter::OnChangeLanguage.Invoke();
    EXPECT_EQ(label->text(), "Level 2/5.5");
}

TEST_F(LocalizedLabels, HiddenLabelsCatchUpWhenShown) {
    Install();
    TextLocalization* label = Label("greeting", "template");
    label->gameObject()->SetActive(true);
    label->gameObject()->SetActive(false);
    SwitchLanguage("Hallo");
    // A disabled label misses the event and keeps its old text.
    EXPECT_EQ(label->text(), "Hello");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "Hallo");
}

TEST(LocalizationResolvers, DefaultsBeforeInstallation) {
    // The resolvers are static, so an earlier test's may still be installed.
    TextLocalizationResolvers::Reset();
    EXPECT_FALSE(TextLocalization::HasGetLocalization());
    EXPECT_EQ(TextLocalization::GetLocalization("greeting"), "greeting");
    EXPECT_EQ(TextLocalization::FormatLocalization("{0} stars", {12}), "12 stars");
    EXPECT_EQ(TextLocalizationResolvers::FormatText("{0:D3}", {7}), "007");
    // Index 1 with one argument does not fit, so the format comes back unchanged, as does the
    // unclosed brace below.
    EXPECT_EQ(TextLocalizationResolvers::FormatText("{1}", {7}), "{1}");
    EXPECT_EQ(TextLocalizationResolvers::FormatText("{0", {7}), "{0");
}
