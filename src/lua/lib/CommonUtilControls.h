#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

namespace QVLua {

class LuaEnv;

// The scripts' wiring and driving of the UI controls of their screens (buttons, toggles, dropdowns,
// input fields, scrollbars), part of the CommonUtil table. Each control is found from a start object and
// a path; a missing control makes every function do nothing (getters answer false, -1 or null).
class CommonUtilControls {
public:
    using OnToggleChange = std::function<void(bool)>;
    using OnDropdownChange = std::function<void(int32_t)>;
    using OnInputFieldChange = std::function<void(std::string)>;
    using AsyncResult = std::function<void(bool)>;
    using Callback = std::function<void()>;

    // Replaces the click listeners code added to the button with one; authored ones stay.
    static void AddButtonClick(engine::Object* root, const std::string& path, Callback callback);
    static void AddButtonClickWithoutRemove(engine::Object* root, const std::string& path, Callback callback);
    static void RemoveButtonClick(engine::Object* root, const std::string& path);
    // Runs every click listener, whether or not the button takes input.
    static void InvokeButtonClick(engine::Object* root, const std::string& path);
    static void SetBtnInteractable(engine::Object* root, const std::string& path, bool interactable);
    static void ToggleBtnInteractable(engine::Object* root, const std::string& path);
    // The target object's own graphic, else the first one on its active descendants (possibly none).
    static void SetButtonTargetGraphic(engine::Object* root, const std::string& path,
                                       engine::Object* targetRoot, const std::string& targetPath);

    static void AddToggleClick(engine::Object* root, const std::string& path, OnToggleChange callback);
    static void SetToggleValue(engine::Object* root, const std::string& path, bool isOn);
    static bool GetToggleValue(engine::Object* root, const std::string& path);
    static void SetToggleGroupByPath(engine::Object* root, const std::string& path, engine::Object* groupRoot,
                                     const std::string& groupPath);
    static void SetToggleGroup(engine::Object* root, const std::string& path, engine::GameObject* group);
    static void SetToggleGraphicByPath(engine::Object* root, const std::string& path,
                                       engine::Object* graphicRoot, const std::string& graphicPath);
    static void SetToggleGraphic(engine::Object* root, const std::string& path, engine::GameObject* graphic);

    // optionsText is a JSON list of strings (["Easy", "Hard"]); a text that is not one is logged.
    static void AddDropdownOptions(engine::Object* root, const std::string& path,
                                   const std::string& optionsText, bool clear);
    static void AddDropdownOnChange(engine::Object* root, const std::string& path, OnDropdownChange callback);
    static int32_t GetDropdownValue(engine::Object* root, const std::string& path);
    static void SetDropdownInteractable(engine::Object* root, const std::string& path, bool interactable);

    static void AddInputFieldOnChange(engine::Object* root, const std::string& path,
                                      OnInputFieldChange callback);
    static void SetInputFieldText(engine::Object* root, const std::string& path, const std::string& text);
    static std::optional<std::string> GetInputFieldText(engine::Object* root, const std::string& path);
    // By name without regard to case, or by number; anything else is logged and changes nothing.
    static void SetInputFieldContentType(engine::Object* root, const std::string& path,
                                         const std::string& name);
    // Password becomes Standard, anything else Password; true when the text is now shown in clear.
    static bool ToggleInputFieldPasswordType(engine::Object* root, const std::string& path);

    static void SetScrollbarPosition(engine::Object* root, const std::string& path, float value);

    // The content type a script names; throws std::invalid_argument for a name of none.
    static engine::InputField::ContentType ParseContentType(const std::string& name);
};

// Adds the functions to the scripts' CommonUtil table of a new state.
void RegisterCommonUtilControls(LuaEnv& env);
// Registers the functions with the host, and lets templates set the designer fields of the controls they
// drive (toggles and groups, dropdowns, input fields, scrollbars).
void InstallCommonUtilControls();

}  // namespace QVLua
