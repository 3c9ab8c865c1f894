/*
 * Describes what is on screen as text or JSON and operates controls by the paths that description
 * prints. Collect gathers the open windows and panels of a frame, or the active children of a view
 * root, and Describe walks each object tree into a flat list of controls. TextOf and JsonOf then
 * write the same entries in two forms. Press and Fill take a path back, find the object by its
 * names from the screen id down, and act on it. Nothing is kept between calls, so a path is
 * resolved against the tree as it stands at that moment.
 */
#include "ui/framework/frame/ScreenDump.h"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <cctype>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/list/UIListView.h"

namespace Ombrel::UIFramework {

namespace {

// Matches by name alone, whatever the case: mailBtnRedDot counts, while a name with a separator
// such as red_dot does not.
bool IsRedDot(const engine::GameObject* go) {
    std::string name = go->name();
    // Taking the character as unsigned char keeps tolower defined for bytes above 127, as in UTF-8
    // names.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("reddot") != std::string::npos;
}

// An object without a Selectable counts as interactable while it is active in the hierarchy, so
// plain texts and images are never listed as disabled.
bool Interactable(const engine::GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    if (auto* s = go->GetComponent<engine::Selectable>()) return s->IsInteractable();
    return true;
}

// Adds one entry for the object if it has a recognised kind, then visits its children, so a parent
// precedes its descendants in the list. An object of no kind adds nothing itself, but its name
// still forms part of its children's paths.
void Describe(const engine::GameObject* go, const std::string& path, std::vector<ControlEntry>& out) {
    ControlEntry e;
    e.path = path;
    e.active = go->activeInHierarchy();
    e.interactable = Interactable(go);
    // A hidden dot is not reported as a red dot; if it has no other recognised component either,
    // it gets no kind and therefore no entry.
    e.redDot = IsRedDot(go) && e.active;
    if (auto* list = go->GetComponent<Kestrum::UI::UIListView>()) {
        e.kind = "List";
        // Entries come from the list's items, not its views, so items scrolled out of sight are
        // included. A selected first item captioned Sword that has a view reads "0:Sword
        // [selected] [shown]".
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            auto item = list->GetItem(i);
            std::string entry = std::to_string(i) + ":" + item->Caption();
            if (item->Selected()) entry += " [selected]";
            if (list->ItemToView(i) != nullptr) entry += " [shown]";
            e.listEntries.push_back(std::move(entry));
        }
    } else if (go->GetComponent<engine::Button>() != nullptr) {
        // The first matching test names the kind, so the specific controls come before Selectable,
        // and Text and Image come last. An object with both a Button and an Image is a Button.
        e.kind = "Button";
    } else if (auto* slider = go->GetComponent<engine::Slider>()) {
        // A bar shows how full it is, not a number: its share of the way from minimum to maximum.
        e.kind = "Slider";
        e.fill = slider->normalizedValue();
    } else if (auto* field = go->GetComponent<engine::InputField>()) {
        // What a player typed may be theirs alone (a legal name, an identity number): only its length.
        e.kind = "InputField";
        e.listEntries.push_back(std::to_string(field->text().size()) + " bytes typed");
    } else if (go->GetComponent<engine::Selectable>() != nullptr) {
        e.kind = "Selectable";
    } else if (go->GetComponent<engine::ScrollRect>() != nullptr) {
        e.kind = "ScrollRect";
    } else if (go->GetComponent<engine::Text>() != nullptr) {
        e.kind = "Text";
    } else if (go->GetComponent<engine::Image>() != nullptr) {
        e.kind = "Image";
    } else if (e.redDot) {
        e.kind = "RedDot";
    }
    // Text and image details are read apart from the kind, so a Button with an Image on the same
    // object still reports its sprite.
    if (auto* text = go->GetComponent<engine::Text>()) {
        e.text = text->text();
        if (auto* loc = dynamic_cast<TextLocalization*>(text)) {
            e.textKey = loc->key;
            // Each argument goes through the formatter by itself, so it is listed as text whatever
            // type it holds.
            for (const auto& arg : loc->aP)
                e.textArgs.push_back(engine::Format("{0}", std::vector{arg.ToFormatArg()}));
        }
    }
    if (auto* image = go->GetComponent<engine::Image>()) {
        if (image->sprite() != nullptr) e.sprite = image->sprite()->name();
        // Other image types leave fill as it was; the writers print it only from 0 upwards.
        if (image->type() == engine::Image::Type::Filled) e.fill = image->fillAmount();
    }
    if (!e.kind.empty()) out.push_back(std::move(e));
    // The list's pooled views are its business; its entries say what it shows. A field's label and
    // placeholder show what was typed.
    if (go->GetComponent<Kestrum::UI::UIListView>() != nullptr) return;
    if (go->GetComponent<engine::InputField>() != nullptr) return;
    for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
        const engine::GameObject* child = go->transform()->GetChild(i)->gameObject();
        Describe(child, path + "/" + child->name(), out);
    }
}

// The path starts with the screen id rather than the object's name, and Press relies on that when
// it cuts the id off again. A screen without an object gives an entry with no controls.
ScreenEntry Screen(IUIScreenController* screen, const std::string& kind, bool current) {
    ScreenEntry s;
    s.id = screen->ScreenId();
    s.kind = kind;
    s.current = current;
    if (engine::GameObject* go = screen->ScreenObject()) Describe(go, s.id, s.controls);
    return s;
}

// Looks at the object, not at the controller's visible flag, so a screen still playing its hide
// transition counts as open until the object is switched off.
bool Open(IUIScreenController* screen) {
    engine::GameObject* go = screen->ScreenObject();
    return go != nullptr && go->activeSelf();
}

}  // namespace

// Windows come before panels, and either layer may be absent. Only a window can be marked current.
std::vector<ScreenEntry> ScreenDump::Collect(UIFrame& frame) {
    std::vector<ScreenEntry> out;
    if (WindowUILayer* windows = frame.WindowLayer()) {
        IWindowController* current = windows->CurrentWindow();
        for (auto& [id, w] : windows->GetRegisteredScreens())
            if (Open(w)) out.push_back(Screen(w, w->IsPopup() ? "popup" : "window", w == current));
    }
    if (PanelUILayer* panels = frame.PanelLayer())
        for (auto& [id, p] : panels->GetRegisteredScreens())
            if (Open(p)) out.push_back(Screen(p, "panel", false));
    return out;
}

namespace {

// On each round, start is the index of the slash before the next name. For "Shop/Top/Buy" it
// begins at 4, the slash at 8 gives "Top", then no further slash gives "Buy" and start becomes 12,
// the path's length, which ends the loop. A path that is only the id returns the given object
// itself.
engine::GameObject* ChildByPath(engine::GameObject* go, const std::string& path, size_t start) {
    // Walk the path by child names below the screen object.
    while (go != nullptr && start < path.size()) {
        size_t next = path.find('/', start + 1);
        const std::string name =
            path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        engine::GameObject* found = nullptr;
        // The search ends at the first child of that name; if there is none, found stays null and
        // so does the result.
        for (int32_t i = 0; i < go->transform()->childCount() && found == nullptr; ++i)
            if (go->transform()->GetChild(i)->gameObject()->name() == name)
                found = go->transform()->GetChild(i)->gameObject();
        go = found;
        start = next == std::string::npos ? path.size() : next;
    }
    return go;
}

// A path that could not be resolved arrives here as null and must be answered before the transform
// is read. The event system decides whether the tap is accepted, and its reason for refusing is
// passed on with the path.
ScreenDump::PressResult Tap(engine::GameObject* target, const std::string& path) {
    if (target == nullptr) return {false, "no open screen has a control at " + path};
    auto* rect = dynamic_cast<engine::RectTransform*>(target->transform());
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return {false, "there is no event system to press " + path};
    engine::EventSystem::ControlTap tap = events->Tap(rect);
    if (!tap.accepted) return {false, path + ": " + tap.problem};
    return {true, "pressed " + path};
}

engine::GameObject* OpenView(engine::GameObject& root, const std::string& path) {
    // Without a slash, find returns npos and the whole path is the id.
    const std::string id = path.substr(0, path.find('/'));
    for (int32_t i = 0; i < root.transform()->childCount(); ++i) {
        engine::GameObject* view = root.transform()->GetChild(i)->gameObject();
        // An inactive view of the same name is skipped and the search goes on. The first active
        // match settles the result, even when the rest of the path is not found in it.
        if (view->name() == id && view->activeSelf()) return ChildByPath(view, path, id.size());
    }
    return nullptr;
}

std::string TextOf(const std::vector<ScreenEntry>& entries) {
    std::ostringstream os;
    for (const ScreenEntry& s : entries) {
        os << s.kind << " " << s.id << (s.current ? " (current)" : "") << "\n";
        for (const ControlEntry& c : s.controls) {
            os << "  " << c.path << " [" << c.kind << "]";
            if (!c.active) os << " hidden";
            // A hidden control is never interactable, so disabled is written only for active ones,
            // where it adds something.
            if (c.active && !c.interactable) os << " disabled";
            // A control with a text key but no text still prints empty quotes, which shows that
            // the key produced nothing.
            if (!c.text.empty() || !c.textKey.empty()) os << " \"" << c.text << "\"";
            if (!c.textKey.empty()) {
                os << " key=" << c.textKey;
                for (const std::string& a : c.textArgs) os << " arg=" << a;
            }
            if (!c.sprite.empty()) os << " sprite=" << c.sprite;
            if (c.fill >= 0.0f) os << " fill=" << c.fill;
            if (c.redDot) os << " red-dot";
            os << "\n";
            for (const std::string& entry : c.listEntries) os << "    " << entry << "\n";
        }
    }
    return os.str();
}

// Path, kind, active and interactable are present for each control; the other fields appear only
// when they carry something.
std::string JsonOf(const std::vector<ScreenEntry>& entries) {
    boost::json::array screens;
    for (const ScreenEntry& s : entries) {
        boost::json::array controls;
        for (const ControlEntry& c : s.controls) {
            boost::json::object o{
                {"path", c.path}, {"kind", c.kind}, {"active", c.active}, {"interactable", c.interactable}};
            if (!c.text.empty() || !c.textKey.empty()) o["text"] = c.text;
            if (!c.textKey.empty()) {
                o["key"] = c.textKey;
                boost::json::array args;
                for (const std::string& a : c.textArgs) args.emplace_back(a);
                o["args"] = std::move(args);
            }
            if (!c.sprite.empty()) o["sprite"] = c.sprite;
            if (c.fill >= 0.0f) o["fill"] = c.fill;
            if (c.redDot) o["redDot"] = true;
            // A list with no items still gets an empty entries array, which tells it apart from a
            // control that is not a list.
            if (!c.listEntries.empty() || c.kind == "List") {
                boost::json::array entries;
                for (const std::string& e : c.listEntries) entries.emplace_back(e);
                o["entries"] = std::move(entries);
            }
            controls.emplace_back(std::move(o));
        }
        screens.emplace_back(boost::json::object{
            {"id", s.id}, {"kind", s.kind}, {"current", s.current}, {"controls", std::move(controls)}});
    }
    return boost::json::serialize(boost::json::object{{"screens", std::move(screens)}});
}

}  // namespace

std::string ScreenDump::Text(UIFrame& frame) { return TextOf(Collect(frame)); }
std::string ScreenDump::Json(UIFrame& frame) { return JsonOf(Collect(frame)); }

// Here the direct children of the root play the part of screens, with the object's name as id.
// Only a child's own active flag is tested, so under an inactive root the views are still listed,
// with their controls marked hidden.
std::vector<ScreenEntry> ScreenDump::Collect(engine::GameObject& viewRoot) {
    std::vector<ScreenEntry> out;
    for (int32_t i = 0; i < viewRoot.transform()->childCount(); ++i) {
        engine::GameObject* view = viewRoot.transform()->GetChild(i)->gameObject();
        if (!view->activeSelf()) continue;
        ScreenEntry s;
        s.id = view->name();
        s.kind = "view";
        Describe(view, s.id, s.controls);
        out.push_back(std::move(s));
    }
    return out;
}

std::string ScreenDump::Text(engine::GameObject& viewRoot) { return TextOf(Collect(viewRoot)); }
std::string ScreenDump::Json(engine::GameObject& viewRoot) { return JsonOf(Collect(viewRoot)); }

ScreenDump::PressResult ScreenDump::Press(engine::GameObject& viewRoot, const std::string& path) {
    return Tap(OpenView(viewRoot, path), path);
}

// The path must lead to the object that carries the input field, not to a parent or its label.
// Each failed check returns its own message before the field is touched.
ScreenDump::PressResult ScreenDump::Fill(engine::GameObject& viewRoot, const std::string& path,
                                         const std::string& text) {
    engine::GameObject* target = OpenView(viewRoot, path);
    if (target == nullptr) return {false, "no open view has a field at " + path};
    auto* field = target->GetComponent<engine::InputField>();
    if (field == nullptr) return {false, path + " is no input field"};
    if (!target->activeInHierarchy()) return {false, path + " is hidden"};
    if (!field->IsInteractable()) return {false, path + " is not interactable"};
    field->SetText(text);
    // Ending the edit after the text is set means it ends with the new text in place.
    field->EndEdit();
    return {true, "filled " + path};
}

ScreenDump::PressResult ScreenDump::Press(UIFrame& frame, const std::string& path) {
    const std::string id = path.substr(0, path.find('/'));
    engine::GameObject* target = nullptr;
    // Going through the collected entries limits presses to open screens: a registered but closed
    // one matches nothing, target stays null and Tap reports it.
    for (const ScreenEntry& s : Collect(frame)) {
        if (s.id != id) continue;
        IUIScreenController* screen = nullptr;
        // The window layer is asked first, and the panel layer only if it has no screen of that
        // id.
        if (frame.WindowLayer() && frame.WindowLayer()->Find(id)) screen = frame.WindowLayer()->Find(id);
        if (screen == nullptr && frame.PanelLayer()) screen = frame.PanelLayer()->Find(id);
        target = ChildByPath(screen != nullptr ? screen->ScreenObject() : nullptr, path, id.size());
    }
    return Tap(target, path);
}

}  // namespace Ombrel::UIFramework
