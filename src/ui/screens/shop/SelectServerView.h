#pragma once

// The start-up's server picker for test devices: the game server (a listed one or a typed address), the
// chat server and the script debug host. Choosing another game server than the stored one asks first,
// since the switch wipes the local data; a test server turns the request debug switch on. Developer
// builds only.

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// One entry of the server tables as the picker shows it.
struct ServerChoiceEntry {
    int32_t id = 0;
    std::string name;
    std::string address;
    bool isTest = false;

    // "{name}: {address}".
    std::string ShowServerAddress() const;
};

// The start-up's server table as the picker reads and changes it; the start-up registers it in the game
// context while the picker may show.
class IServerChoice {
public:
    virtual ~IServerChoice() = default;
    // The game servers and the chat servers, in the table's order.
    virtual std::vector<ServerChoiceEntry> GameServers() = 0;
    virtual std::vector<ServerChoiceEntry> ChatServers() = 0;
    virtual int32_t CustomServerId() = 0;
    // The stored choice: negative when nothing was chosen yet.
    virtual int32_t SelectedServerId() = 0;
    // The stored custom address (empty when none).
    virtual std::string CustomServerUrl() = 0;
    // Stores the choice and wipes the local data; for the custom entry with the typed address.
    virtual void SwitchServer(int32_t id, const std::string& customUrl) = 0;
    virtual void SetChatServer(int32_t id) = 0;
    // The in-game debug options panel, started when not yet running.
    virtual void StartDebugOptionsPanel() = 0;
};

class SelectServerView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SelectServerView)
public:
    static constexpr const char* kEditionLabel = "Quillon战机版";
    static constexpr const char* kWarningFormat =
        "选择了不同的服务器\n上次服务器为：\n{0}\n本次服务器为：\n{1}\n该操作将会将服务器切换至本次选择的服务器并清除本地"
        "存档\n请问继续吗？";

    engine::Ptr<engine::GameObject> m_SelectServiceWindow;
    engine::Ptr<engine::Text> m_LocaltionText;
    engine::Ptr<engine::Dropdown> m_ServerDropdown;
    engine::Ptr<engine::Text> m_EnterText;
    engine::Ptr<engine::InputField> m_EnterInputField;
    engine::Ptr<engine::Dropdown> m_ChatServerDropdown;
    engine::Ptr<engine::InputField> m_LDInputField;
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::GameObject> m_WarningWindow;
    engine::Ptr<engine::Text> m_WarningText;
    engine::Ptr<engine::Button> m_WarningOKBtn, m_WarningCancelBtn;

    // Set by the start-up: go on with the start (the system query).
    std::function<void()> onClose;

    void OnServerChanged(int32_t index);
    void OnChatServerChanged(int32_t index);
    void OnConfirmBtnClick();
    void OnWarningOKBtnClick();
    void OnWarningCancelBtnClick();

    // The entry the server dropdown shows; none without a table.
    std::optional<ServerChoiceEntry> ChosenServer() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenWarning();
    void Finish(bool switching);

    std::vector<ServerChoiceEntry> m_ServerData;
    std::vector<ServerChoiceEntry> m_ChatData;
    std::vector<std::string> m_DropdownData;
    std::vector<std::string> m_DropdownChatData;

    BOOST_DESCRIBE_CLASS(SelectServerView, (engine::MonoBehaviour),
                         (m_SelectServiceWindow, m_LocaltionText, m_ServerDropdown, m_EnterText, m_EnterInputField,
                          m_ChatServerDropdown, m_LDInputField, m_ConfirmBtn, m_WarningWindow, m_WarningText,
                          m_WarningOKBtn, m_WarningCancelBtn),
                         (), ())
};

#endif
