#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/text/Format.h"

// One argument of a localised text format. It owns its value: a label keeps its arguments and formats
// them again at every language change.
class LocalizationArg {
public:
    LocalizationArg(int32_t value) : value_(value) {}
    LocalizationArg(int64_t value) : value_(value) {}
    LocalizationArg(float value) : value_(value) {}
    LocalizationArg(double value) : value_(value) {}
    LocalizationArg(bool value) : value_(value) {}
    LocalizationArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
    LocalizationArg(std::string_view value) : value_(std::string(value)) {}
    LocalizationArg(std::string value) : value_(std::move(value)) {}

    // Valid while this argument lives.
    engine::FormatArg ToFormatArg() const;

    friend bool operator==(const LocalizationArg&, const LocalizationArg&) = default;

private:
    std::variant<int32_t, int64_t, float, double, bool, std::string> value_;
};

using LocalizationArgs = std::vector<LocalizationArg>;

// The two class-wide resolvers of the localised texts. The UI's localised text component serves them to
// the screens; they live here, below the UI, because the tables translate their own texts too. The
// common model installs them when it is set up.
class TextLocalizationResolvers {
public:
    using GetLocalizationFunc = std::function<std::string(const std::string& key)>;
    using FormatLocalizationFunc =
        std::function<std::string(const std::string& key, const LocalizationArgs& args)>;

    static void SetGetLocalization(GetLocalizationFunc resolver);
    static void SetFormatLocalization(FormatLocalizationFunc resolver);
    static bool HasGetLocalization();
    static bool HasFormatLocalization();
    // Both back to not installed.
    static void Reset();

    // The installed resolver's text. Before one is installed a key is its own text, as it is for a key
    // the language table lacks; the empty key is always the empty text.
    static std::string GetLocalization(const std::string& key);
    // Without an installed format resolver: the key's text formatted by FormatText.
    static std::string FormatLocalization(const std::string& key, const LocalizationArgs& args);

    // The rule the format resolvers follow: the text with "{0}", "{1}", ... filled from the arguments; the
    // text unchanged when it does not format (a bad item, an index past the arguments).
    static std::string FormatText(std::string_view text, const LocalizationArgs& args);
};
