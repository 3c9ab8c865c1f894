#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SystemWindowsFixture.h"
#include "engine/core/Event.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/screens/shop/SettingVC.h"

namespace systemtest {
namespace {

class SettingWindowTest : public SystemWindowsTest {
protected:
    void TearDown() override {
        SettingVC::developerEntry = true;
        SystemWindowsTest::TearDown();
    }
    // A record wired to the hub recorder as the binder wires it to the game controller.
    std::shared_ptr<SettingProperties> Record() {
        auto r = std::make_shared<SettingProperties>();
        r->getMusic = [this] { return hub.music; };
        r->setMusic = [this](bool on) { hub.music = on; };
        r->getSound = [this] { return hub.sound; };
        r->setSound = [this](bool on) { hub.sound = on; };
        r->getShake = [this] { return hub.shake; };
        r->setShake = [this](bool on) { hub.shake = on; };
        r->getShowDmg = [this] { return hub.showDmg; };
        r->setShowDmg = [this](bool on) { hub.showDmg = on; };
        r->setLanguage = [this](const std::string& id) { chosenLanguages.push_back(id); };
        r->backdoorOpenAction = [this] { ++consoleOpenings; };
        r->languageIds = {"id", "cn", "en"};
        r->languageNames = {"name", "简体中文", "English"};
        r->currLanguage = "en";
        r->onChangeLanguage = &languageChanged;
        return r;
    }
    SettingVC* Open(std::shared_ptr<SettingProperties> r) {
        frame->OpenWindow("SettingView", std::move(r));
        Step();
        return Window<SettingVC>("SettingView");
    }
    // Taps on the console entry, each `gap` seconds after the one before.
    void Taps(int count, float gap) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) StepSeconds(gap);
            ASSERT_TRUE(Press("SettingView/DebugBtn")) << refusal;
        }
    }

    std::vector<std::string> chosenLanguages;
    int consoleOpenings = 0;
    engine::Event<> languageChanged;
};

// Each switch shows its getter's state; a tap flips it and hands the new state to its setter. Without a
// getter a switch keeps what it showed; without a setter it only flips.
TEST_F(SettingWindowTest, EachSwitchShowsItsStateAndATapFlipsAndStoresIt) {
    hub.music = false;
    hub.sound = true;
    hub.shake = false;
    hub.showDmg = true;
    SettingVC* vc = Open(Record());
    ASSERT_NE(vc, nullptr);
    const std::vector<std::pair<std::string, bool*>> switches = {{"MusicToggle", &hub.music},
                                                                 {"SoundToggle", &hub.sound},
                                                                 {"ShakeToggle", &hub.shake},
                                                                 {"DmgToggle", &hub.showDmg}};
    const std::vector<SettingToggle*> toggles = {vc->m_MusicT.get(), vc->m_SoundT.get(), vc->m_ShakeT.get(),
                                                 vc->m_DmgT.get()};
    for (size_t i = 0; i < switches.size(); ++i) {
        SCOPED_TRACE(switches[i].first);
        bool& stored = *switches[i].second;
        const bool before = stored;
        EXPECT_EQ(toggles[i]->CurState(), before);
        ASSERT_TRUE(Press("SettingView/SettingPage/" + switches[i].first)) << refusal;
        EXPECT_EQ(stored, !before);
        EXPECT_EQ(toggles[i]->CurState(), !before);
        // Reopened, the switch shows what was stored; a second tap goes back.
        vc = Open(Record());
        EXPECT_EQ(toggles[i]->CurState(), !before);
        ASSERT_TRUE(Press("SettingView/SettingPage/" + switches[i].first));
        EXPECT_EQ(stored, before);
    }

    auto partial = Record();
    partial->getMusic = nullptr;
    partial->setSound = nullptr;
    vc->m_MusicT->SetCurState(true);
    hub.music = false;
    Open(partial);
    EXPECT_TRUE(vc->m_MusicT->CurState()) << "no getter: the switch is left as it was";
    const bool sound = hub.sound;
    ASSERT_TRUE(Press("SettingView/SettingPage/SoundToggle"));
    EXPECT_EQ(vc->m_SoundT->CurState(), !sound) << "no setter: the switch still flips";
    EXPECT_EQ(hub.sound, sound);
}

// The version and the player id: the encoded id cut to twelve characters in upper case with "...", a
// shorter one whole; the copy button puts the whole encoded id on the clipboard and says so.
TEST_F(SettingWindowTest, ThePlayerIdShowsItsFirstTwelveCharactersAndTheCopyTakesItWhole) {
    struct Case {
        std::string encoded, shown;
    };
    for (const Case& c : {Case{"abcdefghijklmnopqrstuv==", "ABCDEFGHIJKL..."}, Case{"abcdefghijkl", "ABCDEFGHIJKL..."},
                          Case{"abcdefghijk", "abcdefghijk"}, Case{"", ""}})
        EXPECT_EQ(SettingVC::ShownPlayerId(c.encoded), c.shown) << c.encoded;

    SettingVC* vc = Open(Record());
    ASSERT_NE(vc, nullptr);
    const std::string encoded = common->GetEncodedPlayerId();
    ASSERT_GE(encoded.size(), 24u);
    const TextLocalization* id = Label(vc->m_PlayerIdText.get());
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->key, "player_id");
    EXPECT_EQ(id->aP, (LocalizationArgs{SettingVC::ShownPlayerId(encoded)}));
    const TextLocalization* version = Label(vc->m_VersionText.get());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->key, "version_code");
    EXPECT_EQ(version->aP, (LocalizationArgs{engine::Application::version()}));
    EXPECT_TRUE(Showing("SettingView/SettingPage/FeedbackBtn"));
    EXPECT_TRUE(Showing("SettingView/SettingPage/OfficialAccountBtn"));
    EXPECT_FALSE(Showing("SettingView/SettingPage/QrCodeBtn"));
    EXPECT_FALSE(Showing("SettingView/SettingPage/AboutBtn"));

    ASSERT_TRUE(Press("SettingView/SettingPage/PlayerId/CopyPlayerIdBtn")) << refusal;
    EXPECT_EQ(engine::GUIUtility::systemCopyBuffer(), encoded);
    EXPECT_EQ(hub.tips, std::vector<std::string>{"player_id_copy_success"});
}

// One option per language after the key column, the current one chosen; a choice sets the language and
// raises the change once. The options are built once per window.
TEST_F(SettingWindowTest, TheLanguageOptionsAreTheTablesLanguagesAfterItsKeyColumn) {
    int changes = 0;
    auto counter = [&changes] { ++changes; };
    languageChanged.AddListener(counter);
    auto r = Record();
    r->languageIds = {"id", "cn", "en", "fr"};
    r->languageNames = {"name", "简体中文", "English", "Français"};
    SettingVC* vc = Open(r);
    ASSERT_NE(vc, nullptr);
    engine::Dropdown* dropdown = vc->m_LanguageDropDown.get();
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[0].text, "简体中文");
    EXPECT_EQ(dropdown->options()[2].text, "Français");
    EXPECT_EQ(dropdown->value(), 1) << "the current language";
    EXPECT_EQ(vc->languageOptions().at(2), "fr");

    dropdown->SetValue(2);
    EXPECT_EQ(chosenLanguages, std::vector<std::string>{"fr"});
    EXPECT_EQ(changes, 1);

    // Another opening keeps the options it has, and holds one handler.
    auto other = Record();
    other->currLanguage = "cn";
    Open(other);
    EXPECT_EQ(dropdown->options().size(), 3u);
    dropdown->SetValue(0);
    EXPECT_EQ(chosenLanguages, (std::vector<std::string>{"fr", "cn"}));
    EXPECT_EQ(changes, 2);
}

// The entry opens the console only where the tools are built.
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
// Ten taps, each within half a second of the last, open the console and count again from nothing; a
// pause longer than that starts the count again. In a build without the developer tools the entry does
// nothing.
TEST_F(SettingWindowTest, TenQuickTapsOnTheHiddenEntryOpenTheConsole) {
    SettingVC* vc = Open(Record());
    ASSERT_NE(vc, nullptr);
    Taps(9, 0.4f);
    EXPECT_EQ(vc->consoleTapCount(), 9);
    StepSeconds(0.6f);
    EXPECT_EQ(vc->consoleTapCount(), 0) << "the pause reset the count";
    Taps(1, 0.0f);
    EXPECT_EQ(consoleOpenings, 0);

    Taps(9, 0.4f);
    EXPECT_EQ(consoleOpenings, 1) << "ten taps in all, each within 0.5 s";
    EXPECT_EQ(vc->consoleTapCount(), 0);
    Taps(10, 0.3f);
    EXPECT_EQ(consoleOpenings, 2);

    SettingVC::developerEntry = false;
    Taps(10, 0.1f);
    EXPECT_EQ(consoleOpenings, 2);
    EXPECT_EQ(vc->consoleTapCount(), 0);
}
#endif

// About, the two agreements and back: each page shows alone; an agreement shows its title and text.
TEST_F(SettingWindowTest, TheAgreementPagesShowTheirTitleAndTextAndLeadBackToAbout) {
    SettingVC* vc = Open(Record());
    ASSERT_NE(vc, nullptr);
    vc->OnAboutBtnClick();
    EXPECT_FALSE(vc->m_SettingView->activeSelf());
    EXPECT_TRUE(vc->m_AboutView->activeSelf());
    struct Case {
        const char* button;
        const char* titleKey;
    };
    for (const Case& c : {Case{"UserProtocolBtn", "btn_user_terms"}, Case{"PrivacyBtn", "btn_privacy_policy"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press(std::string("SettingView/AboutPage/") + c.button)) << refusal;
        EXPECT_TRUE(vc->m_UserProtocolView->activeSelf());
        EXPECT_FALSE(vc->m_AboutView->activeSelf());
        EXPECT_EQ(Label(vc->m_UserProtocolTitleText.get())->key, c.titleKey);
        EXPECT_FALSE(vc->m_UserProtocolContentText->text().empty());
        EXPECT_EQ(vc->m_UserProtocolScrollView->normalizedPosition().y, 1.0f) << "at its top";
        ASSERT_TRUE(Press("SettingView/UserProtocolPage/CloseUserProtocolBtn")) << refusal;
        EXPECT_TRUE(vc->m_AboutView->activeSelf());
        EXPECT_FALSE(vc->m_SettingView->activeSelf());
    }
    ASSERT_TRUE(Press("SettingView/AboutPage/CloseAboutBtn")) << refusal;
    EXPECT_TRUE(vc->m_SettingView->activeSelf());
    ASSERT_TRUE(Press("SettingView/CloseButton")) << refusal;
    EXPECT_EQ(shown.log.back(), "close SettingView");
}

}  // namespace
}  // namespace systemtest
