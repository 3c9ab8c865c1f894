#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "net/ServerAddress.h"
#include "net/ServiceRequest.h"
#include "support/ContextDouble.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "support/StartupViewRig.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/SelectServerView.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// The picker is a developer tool: a release build has none to test.
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

constexpr int32_t kCustom = 2;

// The start-up's server table: release 0, test 1 and the custom entry, two chat servers; each switch and
// panel start recorded.
class ServerTable : public IServerChoice {
public:
    int32_t stored = -1;
    std::string storedUrl;
    std::vector<std::string> switches;
    int32_t chat = -1;
    int panelStarts = 0;

    std::vector<ServerChoiceEntry> GameServers() override {
        return {{0, "release", "https://release.example/op", false},
                {1, "test", "https://test.example/op", true},
                {kCustom, "custom", "", true}};
    }
    std::vector<ServerChoiceEntry> ChatServers() override {
        return {{0, "chat test", "chat.example", true}, {1, "chat", "chat.example", false}};
    }
    int32_t CustomServerId() override { return kCustom; }
    int32_t SelectedServerId() override { return stored; }
    std::string CustomServerUrl() override { return storedUrl; }
    void SwitchServer(int32_t id, const std::string& url) override {
        switches.push_back(std::to_string(id) + (url.empty() ? "" : " " + url));
        stored = id;
        storedUrl = url;
    }
    void SetChatServer(int32_t id) override { chat = id; }
    void StartDebugOptionsPanel() override { ++panelStarts; }
};

class SelectServerViewTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        tableReg = std::make_unique<testsupport::ContextDouble<IServerChoice>>(&table);
        ServiceRequest::SetDebugOn(false);
    }
    void TearDown() override {
        tableReg.reset();
        ServiceRequest::SetDebugOn(false);
        QVLua::LuaClient::debugHost = "localhost";
        EngineTest::TearDown();
    }
    // The picker from its template under the first scene's canvas, shown and started.
    SelectServerView* Show() {
        views.step = [this](int frames) { Step(frames); };
        views.Make({"SelectServerView"});
        picker = views.View<SelectServerView>("SelectServerView");
        EXPECT_NE(picker, nullptr);
        if (picker == nullptr) return nullptr;
        picker->onClose = [this] { ++closes; };
        picker->gameObject()->SetActive(true);
        Step();
        return picker;
    }
    bool Confirm() { return views.Press("SelectServerView/SelectServiceWindow/ConfirmBtn"); }
    bool WarningShown() const { return views.Shown("SelectServerView/WarningWindow"); }

    ServerTable table;
    std::unique_ptr<testsupport::ContextDouble<IServerChoice>> tableReg;
    testsupport::StartupViewRig views;
    SelectServerView* picker = nullptr;
    int closes = 0;
};

// What the picker shows at its start: every server as "name: address", the stored choice selected (the
// first entry when none is stored), the custom address field only for the custom entry, the edition.
TEST_F(SelectServerViewTest, ItListsTheServersAndSelectsTheStoredChoice) {
    table.stored = 1;
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(picker->m_ServerDropdown->options().size(), 3u);
    EXPECT_EQ(picker->m_ServerDropdown->options()[1].text, "test: https://test.example/op");
    EXPECT_EQ(picker->m_ServerDropdown->value(), 1);
    EXPECT_EQ(picker->m_ChatServerDropdown->options().size(), 2u);
    EXPECT_EQ(table.chat, 0) << "the first chat server is taken";
    EXPECT_EQ(views.Text("SelectServerView/SelectServiceWindow/LocaltionText"), "Quillon战机版");
    EXPECT_FALSE(views.Shown("SelectServerView/SelectServiceWindow/EnterInputField"));

    table.storedUrl = "https://mine.example/op";
    picker->m_ServerDropdown->SetValue(kCustom);
    EXPECT_TRUE(views.Shown("SelectServerView/SelectServiceWindow/EnterInputField"));
    EXPECT_EQ(picker->m_EnterInputField->text(), "https://mine.example/op");
    picker->m_ChatServerDropdown->SetValue(1);
    EXPECT_EQ(table.chat, 1);
}

// Confirming a listed server: the first start switches at once; the stored server goes on without a
// switch; another asks first, and goes on by OK or back to the list by cancel. A test server turns the
// request debug switch on and starts the debug panel; the release server does not. The debug host field
// becomes the scripts' debug host.
TEST_F(SelectServerViewTest, AListedServerSwitchesAtOnceOnTheFirstStartAndOtherwiseAfterTheWarning) {
    struct Case {
        int32_t stored, chosen;
        bool warned;
        const char* answer;  // the warning's button, when it shows
        std::vector<std::string> switches;
        bool debug;
    };
    const std::vector<Case> cases = {
        {-1, 1, false, "", {"1"}, true},
        {-1, 0, false, "", {"0"}, false},
        {1, 1, false, "", {}, true},
        {0, 0, false, "", {}, false},
        {1, 0, true, "WarningOKBtn", {"0"}, false},
        {0, 1, true, "WarningCancelBtn", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", chosen " << c.chosen);
        table = ServerTable();
        table.stored = c.stored;
        closes = 0;
        ServiceRequest::SetDebugOn(false);
        ASSERT_NE(Show(), nullptr);
        picker->m_ServerDropdown->SetValue(c.chosen);
        ASSERT_TRUE(views.Fill("SelectServerView/SelectServiceWindow/LDInputField", "10.0.0.9"));
        ASSERT_TRUE(Confirm()) << views.lastRefusal;
        EXPECT_EQ(WarningShown(), c.warned);
        if (c.warned) {
            EXPECT_FALSE(views.Shown("SelectServerView/SelectServiceWindow"));
            EXPECT_NE(picker->m_WarningText->text().find(c.stored == 1 ? "test: https://test.example/op"
                                                                        : "release: https://release.example/op"),
                      std::string::npos);
            ASSERT_TRUE(views.Press(std::string("SelectServerView/WarningWindow/") + c.answer)) << views.lastRefusal;
            EXPECT_FALSE(WarningShown());
        }
        EXPECT_EQ(table.switches, c.switches);
        const bool cancelled = std::string(c.answer) == "WarningCancelBtn";
        EXPECT_EQ(closes, cancelled ? 0 : 1);
        EXPECT_EQ(views.Shown("SelectServerView"), cancelled) << "finished, the picker hides";
        if (cancelled) {
            EXPECT_TRUE(views.Shown("SelectServerView/SelectServiceWindow")) << "back to the list";
            continue;
        }
        EXPECT_EQ(ServiceRequest::debugOn(), c.debug);
        EXPECT_EQ(table.panelStarts, c.debug ? 1 : 0);
        EXPECT_EQ(QVLua::LuaClient::debugHost, "10.0.0.9");
        engine::Object::DestroyImmediate(views.root);
    }
}

// The custom entry: an address that is no http or https URL with a host is refused with the error and
// the picker stays; the stored address in other letter case goes on without a switch; a new one asks
// first and switches to it.
TEST_F(SelectServerViewTest, ACustomAddressMustBeAnHttpUrlAndANewOneAsksFirst) {
    table.stored = 1;
    table.storedUrl = "https://mine.example/arcLaneFB/option.do";
    ASSERT_NE(Show(), nullptr);
    picker->m_ServerDropdown->SetValue(kCustom);
    const char* field = "SelectServerView/SelectServiceWindow/EnterInputField";
    for (const char* bad : {"", "mine.example/op", "ftp://mine.example", "http://", "https:// x.example"}) {
        SCOPED_TRACE(bad);
        log().Clear();
        ASSERT_TRUE(views.Fill(field, bad));
        ASSERT_TRUE(Confirm());
        EXPECT_TRUE(log().Contains(engine::LogType::Error, ServerAddress::kRefusedError));
        EXPECT_TRUE(views.Shown("SelectServerView/SelectServiceWindow"));
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(closes, 0);
    }
    ASSERT_TRUE(views.Fill(field, "HTTPS://MINE.example/arcLaneFB/option.do"));
    ASSERT_TRUE(Confirm());
    EXPECT_FALSE(WarningShown());
    EXPECT_TRUE(table.switches.empty()) << "the same address, in other letter case";
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ServiceRequest::debugOn()) << "the custom entry is a test server";

    engine::Object::DestroyImmediate(views.root);
    closes = 0;
    ASSERT_NE(Show(), nullptr);
    picker->m_ServerDropdown->SetValue(kCustom);
    ASSERT_TRUE(views.Fill(field, "http://10.0.0.2:8080/arcLaneFB/option.do"));
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(WarningShown());
    EXPECT_NE(picker->m_WarningText->text().find("test: https://test.example/op"), std::string::npos);
    EXPECT_NE(picker->m_WarningText->text().find("http://10.0.0.2:8080/arcLaneFB/option.do"), std::string::npos);
    ASSERT_TRUE(views.Press("SelectServerView/WarningWindow/WarningOKBtn"));
    EXPECT_EQ(table.switches, std::vector<std::string>{"2 http://10.0.0.2:8080/arcLaneFB/option.do"});
    EXPECT_EQ(closes, 1);
}

#endif

TEST(ServerAddressTest, OnlyHttpOrHttpsUrlsWithAHostAreServerAddresses) {
    for (const char* good : {"http://127.0.0.1:9/arcLaneFB/option.do", "https://option.arclane.example",
                             "HTTPS://Host-1.example:443/op?x=1", "http://[::1]:8080/op", "http://localhost"})
        EXPECT_TRUE(ServerAddress::IsValid(good)) << good;
    for (const char* bad : {"", "a", "option.arclane.example/op", "ftp://host", "http://", "https:///op",
                            "http://:80/op", "http://host:/op", "http://host:99999", "http://ho st/op",
                            "http://host/op x", "http://user@host/op", "http://-host/op", "https://h\tst"})
        EXPECT_FALSE(ServerAddress::IsValid(bad)) << bad;
}

}  // namespace
