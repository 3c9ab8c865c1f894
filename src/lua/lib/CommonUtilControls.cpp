/*
 * Turns script calls into operations on UI components. The control functions each look up a
 * component from a start object and a path, return quietly when the lookup gives null, and
 * otherwise act on it directly. No component is kept here between calls, so a path is resolved
 * again on every call. Script callbacks pass through Forward before they become listeners, and
 * they stay on the control's event after the call returns. The two setters that parse text log a
 * failure instead of throwing it to the caller. InstallCommonUtilControls hands
 * RegisterCommonUtilControls to LuaClient, and that function binds the rest under one script
 * table.
 */
#include "lua/lib/CommonUtilControls.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/lib/CommonUtilLookup.h"

namespace QVLua {

using CommonUtilLookup::GetComponent;
using engine::Object;

namespace {

// The position in this list is the enum value: ParseContentType casts the index straight to
// ContentType, so "Password" at index 7 must be type 7. Reordering or inserting a name without the
// same change in the enum would select wrong types. The ten entries also match the single digits 0
// to 9 that ParseContentType accepts.
constexpr std::array<std::string_view, 10> kContentTypeNames = {
    "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
    "Name",     "EmailAddress",  "Password",      "Pin",           "Custom"};

// Compares byte by byte through std::tolower, which is enough for the ASCII names in
// kContentTypeNames. The cast to unsigned char is needed because tolower is undefined for negative
// char values, which bytes above 127 can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The loop below indexes b with a's length, so unequal lengths have to leave here first.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A change listener that ignores the event when the script gave no function.
template <class... A>
auto Forward(std::function<void(A...)> callback) {
    // The listener owns the callback by move, so it outlives the function that added it. Calling
    // an empty std::function would throw std::bad_function_call, hence the test on each event.
    return [callback = std::move(callback)](A... args) {
        if (callback) callback(args...);
    };
}

}  // namespace

// Calling this twice leaves only the second callback, while AddButtonClickWithoutRemove would
// leave both.
void CommonUtilControls::AddButtonClick(Object* root, const std::string& path, Callback callback) {
    auto* b = GetComponent<engine::Button>(root, path);
    if (b == nullptr) return;
    // Clearing must come before adding, or the new listener would be removed too. An empty
    // callback still clears the old listeners and puts one in their place that does nothing.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(Forward(std::move(callback)));
}

void CommonUtilControls::AddButtonClickWithoutRemove(Object* root, const std::string& path,
                                                     Callback callback) {
    if (auto* b = GetComponent<engine::Button>(root, path))
        b->onClick().AddListener(Forward(std::move(callback)));
}

void CommonUtilControls::RemoveButtonClick(Object* root, const std::string& path) {
    if (auto* b = GetComponent<engine::Button>(root, path)) b->onClick().RemoveAllListeners();
}

void CommonUtilControls::InvokeButtonClick(Object* root, const std::string& path) {
    if (auto* b = GetComponent<engine::Button>(root, path)) b->onClick().Invoke();
}

void CommonUtilControls::SetBtnInteractable(Object* root, const std::string& path, bool interactable) {
    if (auto* b = GetComponent<engine::Button>(root, path)) b->SetInteractable(interactable);
}

void CommonUtilControls::ToggleBtnInteractable(Object* root, const std::string& path) {
    // Reads the flag from the button itself, so the flip starts from its present state even when
    // other code changed it last.
    if (auto* b = GetComponent<engine::Button>(root, path)) b->SetInteractable(!b->interactable());
}

// Two different misses have different results. When the button or the target object is not found,
// the button keeps the graphic it had; when the target exists but carries no graphic, null is set.
void CommonUtilControls::SetButtonTargetGraphic(Object* root, const std::string& path, Object* targetRoot,
                                                const std::string& targetPath) {
    auto* b = GetComponent<engine::Button>(root, path);
    if (b == nullptr) return;
    engine::Transform* target = CommonUtilLookup::GetChild(targetRoot, targetPath);
    if (target == nullptr) return;
    engine::GameObject* go = target->gameObject();
    engine::Graphic* g = go->GetComponent<engine::Graphic>();
    // The children are searched only when the target has no graphic of its own; false leaves
    // inactive objects out.
    if (g == nullptr) g = go->GetComponentInChildren<engine::Graphic>(false);
    // g may still be null here, and it is passed on as it is.
    b->SetTargetGraphic(g);
}

// Adds to the listeners already there: a screen that runs its setup twice on the same toggle gets
// two calls for each change.
void CommonUtilControls::AddToggleClick(Object* root, const std::string& path, OnToggleChange callback) {
    if (auto* t = GetComponent<engine::Toggle>(root, path))
        t->onValueChanged().AddListener(Forward(std::move(callback)));
}

void CommonUtilControls::SetToggleValue(Object* root, const std::string& path, bool isOn) {
    if (auto* t = GetComponent<engine::Toggle>(root, path)) t->SetIsOn(isOn);
}

bool CommonUtilControls::GetToggleValue(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Toggle>(root, path);
    // The null test runs first, so a missing toggle and one that is off give the same answer,
    // false.
    return t != nullptr && t->isOn();
}

void CommonUtilControls::SetToggleGroupByPath(Object* root, const std::string& path, Object* groupRoot,
                                              const std::string& groupPath) {
    // Only a missing toggle stops the call. A group that is not found is passed on as null, so a
    // wrong groupPath does not leave the previous group untouched.
    if (auto* t = GetComponent<engine::Toggle>(root, path))
        t->SetGroup(GetComponent<engine::ToggleGroup>(groupRoot, groupPath));
}

void CommonUtilControls::SetToggleGroup(Object* root, const std::string& path, engine::GameObject* group) {
    // A null group object, or one without a ToggleGroup, reaches SetGroup as null, as in
    // SetToggleGroupByPath.
    if (auto* t = GetComponent<engine::Toggle>(root, path))
        t->SetGroup(group != nullptr ? group->GetComponent<engine::ToggleGroup>() : nullptr);
}

void CommonUtilControls::SetToggleGraphicByPath(Object* root, const std::string& path, Object* graphicRoot,
                                                const std::string& graphicPath) {
    // As with groups, a graphic that is not found is set as null rather than skipped.
    if (auto* t = GetComponent<engine::Toggle>(root, path))
        t->SetGraphic(GetComponent<engine::Graphic>(graphicRoot, graphicPath));
}

void CommonUtilControls::SetToggleGraphic(Object* root, const std::string& path,
                                          engine::GameObject* graphic) {
    if (auto* t = GetComponent<engine::Toggle>(root, path))
        t->SetGraphic(graphic != nullptr ? graphic->GetComponent<engine::Graphic>() : nullptr);
}

void CommonUtilControls::AddDropdownOptions(Object* root, const std::string& path,
                                            const std::string& optionsText, bool clear) {
    auto* d = GetComponent<engine::Dropdown>(root, path);
    if (d == nullptr) return;
    // Clearing happens before the text is parsed, so with clear set a text that fails to parse
    // leaves the list empty. Without clear, the earlier options remain and the new ones follow
    // them.
    if (clear) d->ClearOptions();
    try {
        // The whole list is parsed before AddOptions is entered, so a bad element means that none
        // of the text's options are added.
        d->AddOptions(engine::json::FromJson<std::vector<std::string>>(optionsText, "options"));
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void CommonUtilControls::AddDropdownOnChange(Object* root, const std::string& path,
                                             OnDropdownChange callback) {
    if (auto* d = GetComponent<engine::Dropdown>(root, path))
        d->onValueChanged().AddListener(Forward(std::move(callback)));
}

int32_t CommonUtilControls::GetDropdownValue(Object* root, const std::string& path) {
    auto* d = GetComponent<engine::Dropdown>(root, path);
    // -1 cannot be confused with the first option, which has index 0.
    return d != nullptr ? d->value() : -1;
}

void CommonUtilControls::SetDropdownInteractable(Object* root, const std::string& path, bool interactable) {
    if (auto* d = GetComponent<engine::Dropdown>(root, path)) d->SetInteractable(interactable);
}

void CommonUtilControls::AddInputFieldOnChange(Object* root, const std::string& path,
                                               OnInputFieldChange callback) {
    if (auto* f = GetComponent<engine::InputField>(root, path))
        f->onValueChanged().AddListener(Forward(std::move(callback)));
}

void CommonUtilControls::SetInputFieldText(Object* root, const std::string& path, const std::string& text) {
    if (auto* f = GetComponent<engine::InputField>(root, path)) f->SetText(text);
}

std::optional<std::string> CommonUtilControls::GetInputFieldText(Object* root, const std::string& path) {
    auto* f = GetComponent<engine::InputField>(root, path);
    // nullopt keeps a missing field apart from a field whose text is empty.
    if (f == nullptr) return std::nullopt;
    return f->text();
}

// Trims white space, tries the names, then a single digit. For example " pin " is trimmed to
// "pin", matches index 8 and gives the same type as "8". Longer numbers such as "10" or "08" fail
// the length test and throw.
engine::InputField::ContentType CommonUtilControls::ParseContentType(const std::string& name) {
    // The view only narrows over name and copies nothing; name stays whole for the error message.
    std::string_view s(name);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    for (size_t i = 0; i < kContentTypeNames.size(); ++i)
        if (EqualsIgnoringCase(s, kContentTypeNames[i]))
            return static_cast<engine::InputField::ContentType>(i);
    // A number names the type of that number; numbers of no type are refused like unknown names.
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '9')
        return static_cast<engine::InputField::ContentType>(s[0] - '0');
    throw std::invalid_argument("Requested value '" + name + "' was not found in ContentType");
}

void CommonUtilControls::SetInputFieldContentType(Object* root, const std::string& path,
                                                  const std::string& name) {
    auto* f = GetComponent<engine::InputField>(root, path);
    if (f == nullptr) return;
    try {
        // Parsing finishes before SetContentType is called, so a refused name leaves the field
        // with its present type.
        f->SetContentType(ParseContentType(name));
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

bool CommonUtilControls::ToggleInputFieldPasswordType(Object* root, const std::string& path) {
    using CT = engine::InputField::ContentType;
    auto* f = GetComponent<engine::InputField>(root, path);
    if (f == nullptr) return false;
    // The type before the switch is not remembered: a Pin field becomes Password on the first call
    // and Standard on the second, never Pin again.
    f->SetContentType(f->contentType() == CT::Password ? CT::Standard : CT::Password);
    f->ForceLabelUpdate();
    // Reads the type back from the field. False therefore means either that the text is now hidden
    // or, from the earlier return, that there is no such field.
    return f->contentType() == CT::Standard;
}

void CommonUtilControls::SetScrollbarPosition(Object* root, const std::string& path, float value) {
    if (auto* s = GetComponent<engine::Scrollbar>(root, path)) s->SetValue(value);
}

void RegisterCommonUtilControls(LuaEnv& env) {
    lua_State* L = env.L();
    using C = CommonUtilControls;
    // CommonUtilLocalData registers under the same table name, so a function name added here must
    // not be in use there.
    constexpr const char* t = "CommonUtil";
    LuaBinding::Function(L, t, "AddButtonClick", &C::AddButtonClick);
    LuaBinding::Function(L, t, "AddButtonClickWithoutRemove", &C::AddButtonClickWithoutRemove);
    LuaBinding::Function(L, t, "RemoveButtonClick", &C::RemoveButtonClick);
    LuaBinding::Function(L, t, "InvokeButtonClick", &C::InvokeButtonClick);
    LuaBinding::Function(L, t, "SetBtnInteractable", &C::SetBtnInteractable);
    LuaBinding::Function(L, t, "ToggleBtnInteractable", &C::ToggleBtnInteractable);
    LuaBinding::Function(L, t, "SetButtonTargetGraphic", &C::SetButtonTargetGraphic);
    LuaBinding::Function(L, t, "AddToggleClick", &C::AddToggleClick);
    LuaBinding::Function(L, t, "SetToggleValue", &C::SetToggleValue);
    LuaBinding::Function(L, t, "GetToggleValue", &C::GetToggleValue);
    LuaBinding::Function(L, t, "SetToggleGroupByPath", &C::SetToggleGroupByPath);
    LuaBinding::Function(L, t, "SetToggleGroup", &C::SetToggleGroup);
    LuaBinding::Function(L, t, "SetToggleGraphicByPath", &C::SetToggleGraphicByPath);
    LuaBinding::Function(L, t, "SetToggleGraphic", &C::SetToggleGraphic);
    LuaBinding::Function(L, t, "AddDropdownOptions", &C::AddDropdownOptions);
    LuaBinding::Function(L, t, "AddDropdownOnChange", &C::AddDropdownOnChange);
    LuaBinding::Function(L, t, "GetDropdownValue", &C::GetDropdownValue);
    LuaBinding::Function(L, t, "SetDropdownInteractable", &C::SetDropdownInteractable);
    LuaBinding::Function(L, t, "AddInputFieldOnChange", &C::AddInputFieldOnChange);
    LuaBinding::Function(L, t, "SetInputFieldText", &C::SetInputFieldText);
    LuaBinding::Function(L, t, "GetInputFieldText", &C::GetInputFieldText);
    // ParseContentType is not in this list; scripts reach it only through this setter, which
    // catches its exception.
    LuaBinding::Function(L, t, "SetInputFieldContentType", &C::SetInputFieldContentType);
    LuaBinding::Function(L, t, "ToggleInputFieldPasswordType", &C::ToggleInputFieldPasswordType);
    LuaBinding::Function(L, t, "SetScrollbarPosition", &C::SetScrollbarPosition);
}

void InstallCommonUtilControls() {
    engine::RegisterComponentType<engine::Toggle>();
    engine::RegisterComponentType<engine::ToggleGroup>();
    engine::RegisterComponentType<engine::Dropdown>();
    engine::RegisterComponentType<engine::InputField>();
    engine::RegisterComponentType<engine::Scrollbar>();
    // Only the function's address is handed over; it needs a LuaEnv to do its work.
    LuaClient::AddTypeRegistration(&RegisterCommonUtilControls);
}

}  // namespace QVLua
