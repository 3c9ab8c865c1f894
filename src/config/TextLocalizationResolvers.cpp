/*
 * Turns text keys into display text through two replaceable functions, with a fallback for when
 * they are not set. Setters, queries and lookups share one pair of functions held by Installed(),
 * so a change is seen by the next lookup. FormatLocalization prefers the format resolver; without
 * one it passes GetLocalization's text to FormatText, so a get resolver alone still gives
 * translated, filled texts.
 */
#include "config/TextLocalizationResolvers.h"

#include "engine/core/RunScope.h"
#include "engine/text/FormatException.h"

namespace {

struct Resolvers {
    TextLocalizationResolvers::GetLocalizationFunc get;
    TextLocalizationResolvers::FormatLocalizationFunc format;
};

// A function-local static is built on first use, so the pair exists even if another static
// initialiser asks for it early.
Resolvers& Installed() {
    static Resolvers resolvers;
    return resolvers;
}

const engine::RunScope::Entry resolversEntry("TextLocalizationResolvers", &TextLocalizationResolvers::Reset,
                                             [] {
                                                 return static_cast<bool>(Installed().get) ||
                                                        static_cast<bool>(Installed().format);
                                             });

}  // namespace

engine::FormatArg LocalizationArg::ToFormatArg() const {
    // Visits by reference, since the result may refer to the string inside value_; a by-value
    // parameter would end with the lambda.
    return std::visit([](const auto& value) { return engine::FormatArg(value); }, value_);
}

void TextLocalizationResolvers::SetGetLocalization(GetLocalizationFunc resolver) {
    Installed().get = std::move(resolver);
}

void TextLocalizationResolvers::SetFormatLocalization(FormatLocalizationFunc resolver) {
    Installed().format = std::move(resolver);
}

bool TextLocalizationResolvers::HasGetLocalization() { return static_cast<bool>(Installed().get); }

bool TextLocalizationResolvers::HasFormatLocalization() { return static_cast<bool>(Installed().format); }

void TextLocalizationResolvers::Reset() { Installed() = Resolvers{}; }

std::string TextLocalizationResolvers::GetLocalization(const std::string& key) {
    if (key.empty()) return std::string();
    return Installed().get ? Installed().get(key) : key;
}

std::string TextLocalizationResolvers::FormatLocalization(const std::string& key,
                                                          const LocalizationArgs& args) {
    // The key goes to the resolver as it is, even when empty; the empty-key shortcut applies only
    // on the fallback path.
    if (Installed().format) return Installed().format(key, args);
    return FormatText(GetLocalization(key), args);
}

std::string TextLocalizationResolvers::FormatText(std::string_view text, const LocalizationArgs& args) {
    std::vector<engine::FormatArg> formatArgs;
    formatArgs.reserve(args.size());
    for (const LocalizationArg& arg : args) formatArgs.push_back(arg.ToFormatArg());
    try {
        return engine::Format(text, formatArgs);
    } catch (const engine::FormatException&) {
        // For example, "{0}/{1}" with one argument comes back as "{0}/{1}".
        return std::string(text);
    }
}
