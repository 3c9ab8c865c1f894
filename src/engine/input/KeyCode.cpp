/*
 * Turns the text name of a key into its KeyCode. Names that follow a pattern (letters, digits,
 * keypad, function keys, mouse buttons) are computed from the text first, and what remains is
 * looked up in a fixed table. Matching is exact and case-sensitive, and a name that fits nothing
 * gives KeyCode::None.
 */
#include "engine/input/KeyCode.h"

#include <string>

namespace engine {

namespace {
struct NamedKey {
    std::string_view name;
    KeyCode key;
};
constexpr NamedKey kNames[] = {
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"clear", KeyCode::Clear},
    {"return", KeyCode::Return},
    {"pause", KeyCode::Pause},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"right shift", KeyCode::RightShift},
    {"left shift", KeyCode::LeftShift},
    {"right ctrl", KeyCode::RightControl},
    {"left ctrl", KeyCode::LeftControl},
    {"right alt", KeyCode::RightAlt},
    {"left alt", KeyCode::LeftAlt},
    {"menu", KeyCode::Menu},
    {"enter", KeyCode::KeypadEnter},
    {"-", KeyCode::Minus},
    {"=", KeyCode::Equals},
    {",", KeyCode::Comma},
    {".", KeyCode::Period},
    {"/", KeyCode::Slash},
    {";", KeyCode::Semicolon},
    {"'", KeyCode::Quote},
    {"[", KeyCode::LeftBracket},
    {"]", KeyCode::RightBracket},
    {"\\", KeyCode::Backslash},
    {"`", KeyCode::BackQuote},
};
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // Single letters and digits are their own codes.
    if (name.size() == 1) {
        const char c = name[0];
        // Other single characters fall through to the table, where "-" is found and "A" is not.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    }
    // "[0]".."[9]": the keypad.
    if (name.size() == 3 && name[0] == '[' && name[2] == ']' && name[1] >= '0' && name[1] <= '9')
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Keypad0) + (name[1] - '0'));
    // "f1".."f12".
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int32_t n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            // Returning here means a table name of two or three characters that starts with 'f'
            // would never be reached.
            if (name[i] < '0' || name[i] > '9') return KeyCode::None;
            n = n * 10 + (name[i] - '0');
        }
        // "f12" gives n = 12 and so F1 + 11, which needs F1 to F12 to be consecutive in KeyCode.
        // "f0" and "f13" give None.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + n - 1);
        return KeyCode::None;
    }
    // "mouse 0".."mouse 6".
    if (name.size() == 7 && name.substr(0, 6) == "mouse " && name[6] >= '0' && name[6] <= '6')
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + (name[6] - '0'));
    // Linear search; with duplicate names the earlier entry would win.
    for (const NamedKey& k : kNames)
        if (k.name == name) return k.key;
    return KeyCode::None;
}

}  // namespace engine
