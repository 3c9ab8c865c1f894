/*
 * A developer-build panel for choosing the game and chat servers before going on. Start fills both
 * dropdowns from IServerChoice, and the chosen game server is read back from its dropdown whenever
 * it is needed. The chat choice is applied as soon as it changes, whereas the game choice waits
 * for OnConfirmBtnClick. That either finishes at once or opens a warning whose OK button finishes
 * with a switch. Finish is the single way out: it applies the choice, hides the panel and calls
 * onClose.
 */
#include "ui/screens/shop/SelectServerView.h"

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "net/ServerAddress.h"
#include "net/ServiceRequest.h"

namespace {

// The four-iterator form of std::equal also compares lengths, so a mere prefix does not match. The
// characters are taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
// The component overload switches the whole game object the component sits on.
void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

// The result is null when no server table is registered, so each caller tests it.
std::shared_ptr<IServerChoice> Servers() { return GameContext::TryRetrieve<IServerChoice>(); }

std::string FieldText(const engine::Ptr<engine::InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

std::string ServerChoiceEntry::ShowServerAddress() const { return engine::Format("{0}: {1}", name, address); }

void SelectServerView::Awake() {
    if (m_ConfirmBtn) m_ConfirmBtn->onClick().AddListener<&SelectServerView::OnConfirmBtnClick>(this);
    if (m_WarningOKBtn) m_WarningOKBtn->onClick().AddListener<&SelectServerView::OnWarningOKBtnClick>(this);
    if (m_WarningCancelBtn)
        m_WarningCancelBtn->onClick().AddListener<&SelectServerView::OnWarningCancelBtnClick>(this);
    if (m_ServerDropdown) m_ServerDropdown->onValueChanged().AddListener<&SelectServerView::OnServerChanged>(this);
    if (m_ChatServerDropdown)
        m_ChatServerDropdown->onValueChanged().AddListener<&SelectServerView::OnChatServerChanged>(this);
}

void SelectServerView::Start() {
    const std::shared_ptr<IServerChoice> servers = Servers();
    if (!servers) engine::Debug::LogError("SelectServerView: no server table to choose from");
    // With no table both lists are empty; the panel still opens, and confirming it then finishes
    // without a switch.
    m_ServerData = servers ? servers->GameServers() : std::vector<ServerChoiceEntry>{};
    m_ChatData = servers ? servers->ChatServers() : std::vector<ServerChoiceEntry>{};
    m_DropdownData.clear();
    for (const ServerChoiceEntry& e : m_ServerData) m_DropdownData.push_back(e.ShowServerAddress());
    m_DropdownChatData.clear();
    for (const ServerChoiceEntry& e : m_ChatData) m_DropdownChatData.push_back(e.ShowServerAddress());
    const int32_t stored = servers ? servers->SelectedServerId() : -1;
    // A stored value outside the list selects the first row: with 4 entries, 3 is kept, while -1
    // and 4 both give 0.
    const int32_t selected = stored > 0 && stored < static_cast<int32_t>(m_DropdownData.size()) ? stored : 0;
    if (m_ServerDropdown) {
        m_ServerDropdown->ClearOptions();
        m_ServerDropdown->AddOptions(m_DropdownData);
        // The value is set silently so that the change handlers do not run halfway through the
        // setup. They are called by hand at the end of Start instead, when both lists are ready.
        m_ServerDropdown->SetValueWithoutNotify(selected);
        m_ServerDropdown->RefreshShownValue();
    }
    if (m_ChatServerDropdown) {
        m_ChatServerDropdown->ClearOptions();
        m_ChatServerDropdown->AddOptions(m_DropdownChatData);
        m_ChatServerDropdown->SetValueWithoutNotify(0);
        m_ChatServerDropdown->RefreshShownValue();
    }
    if (m_LocaltionText) m_LocaltionText->SetText(kEditionLabel);
    OnServerChanged(selected);
    OnChatServerChanged(m_ChatServerDropdown ? m_ChatServerDropdown->value() : 0);
}

// A missing dropdown counts as row 0. An empty list or an index past its end gives nullopt: with 3
// servers, index 3 is refused.
std::optional<ServerChoiceEntry> SelectServerView::ChosenServer() const {
    const int32_t index = m_ServerDropdown ? m_ServerDropdown->value() : 0;
    if (index < 0 || index >= static_cast<int32_t>(m_ServerData.size())) return std::nullopt;
    return m_ServerData[static_cast<size_t>(index)];
}

// The address field belongs to the custom entry alone. Selecting that entry refills the field with
// the stored address, so text typed before moving to another row is lost.
void SelectServerView::OnServerChanged(int32_t index) {
    const std::shared_ptr<IServerChoice> servers = Servers();
    const bool custom = servers && index >= 0 && index < static_cast<int32_t>(m_ServerData.size()) &&
                        m_ServerData[static_cast<size_t>(index)].id == servers->CustomServerId();
    SetActive(m_EnterText.get(), custom);
    SetActive(m_EnterInputField.get(), custom);
    if (custom && m_EnterInputField) m_EnterInputField->SetTextWithoutNotify(servers->CustomServerUrl());
}

// Takes effect immediately, without confirmation or warning. Start calls it as well, so opening
// the panel already sets the chat server to the first entry.
void SelectServerView::OnChatServerChanged(int32_t index) {
    const std::shared_ptr<IServerChoice> servers = Servers();
    if (!servers) return;
    if (index >= 0 && index < static_cast<int32_t>(m_ChatData.size()))
        servers->SetChatServer(m_ChatData[static_cast<size_t>(index)].id);
}

void SelectServerView::OnConfirmBtnClick() {
    const std::shared_ptr<IServerChoice> servers = Servers();
    const std::optional<ServerChoiceEntry> chosen = ChosenServer();
    if (!servers || !chosen) {
        Finish(false);
        return;
    }
    if (chosen->id == servers->CustomServerId()) {
        const std::string url = FieldText(m_EnterInputField);
        // Only an http or https address with a host is taken: anything else would leave every request, and
        // the wiped data's next login, without a server.
        if (!ServerAddress::IsValid(url)) {
            // The panel stays open here, leaving the player to correct the address.
            engine::Debug::LogError(ServerAddress::kRefusedError);
            return;
        }
        if (SameIgnoringCase(url, servers->CustomServerUrl()))
            Finish(false);
        else
            OpenWarning();
        return;
    }
    // With 2 stored, choosing 2 finishes without a switch and choosing 3 asks first. A negative
    // stored id means there is no earlier choice to lose, so the switch needs no warning.
    const int32_t stored = servers->SelectedServerId();
    if (chosen->id == stored)
        Finish(false);
    else if (stored < 0)
        Finish(true);
    else
        OpenWarning();
}

void SelectServerView::OpenWarning() {
    const std::shared_ptr<IServerChoice> servers = Servers();
    const std::optional<ServerChoiceEntry> chosen = ChosenServer();
    if (!servers || !chosen) return;
    const int32_t customId = servers->CustomServerId();
    const int32_t stored = servers->SelectedServerId();
    // The custom address is the starting value; when another server is stored, its list entry
    // replaces it. The warning can then name both the old and the new server.
    std::string previous = servers->CustomServerUrl();
    if (stored != customId)
        for (const ServerChoiceEntry& e : m_ServerData)
            if (e.id == stored) previous = e.ShowServerAddress();
    const std::string next = chosen->id == customId ? FieldText(m_EnterInputField) : chosen->ShowServerAddress();
    if (m_WarningText) m_WarningText->SetText(engine::Format(kWarningFormat, previous, next));
    // The two windows swap places, and cancelling swaps them back with the dropdown and the typed
    // address untouched.
    SetActive(m_SelectServiceWindow.get(), false);
    SetActive(m_WarningWindow.get(), true);
}

void SelectServerView::OnWarningOKBtnClick() {
    SetActive(m_WarningWindow.get(), false);
    Finish(true);
}

void SelectServerView::OnWarningCancelBtnClick() {
    SetActive(m_WarningWindow.get(), false);
    SetActive(m_SelectServiceWindow.get(), true);
}

// The switching flag decides only whether SwitchServer is called. The test-server setup, the debug
// host and the closing steps happen either way.
void SelectServerView::Finish(bool switching) {
    const std::shared_ptr<IServerChoice> servers = Servers();
    const std::optional<ServerChoiceEntry> chosen = ChosenServer();
    if (servers && chosen) {
        const bool custom = chosen->id == servers->CustomServerId();
        // The typed address is passed on for the custom entry only; other servers get an empty
        // string.
        if (switching) servers->SwitchServer(chosen->id, custom ? FieldText(m_EnterInputField) : std::string());
        // Depends on the chosen entry rather than on a change, so confirming the same test server
        // again still turns debugging on.
        if (chosen->isTest) {
            ServiceRequest::SetDebugOn(true);
            servers->StartDebugOptionsPanel();
        }
    }
    // Overwritten on every finish: a blank or missing field clears the previous host.
    QVLua::LuaClient::debugHost = FieldText(m_LDInputField);
    gameObject()->SetActive(false);
    // The callback runs from a local copy, so it stays valid even if it replaces onClose or
    // destroys this view. It comes last for the same reason: no member is used after it.
    const std::function<void()> action = onClose;
    if (action) action();
}

ENGINE_COMPONENT_DEFINE(SelectServerView)

#endif
