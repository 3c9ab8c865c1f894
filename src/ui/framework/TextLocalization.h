#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <string>
#include <vector>

#include "config/TextLocalizationResolvers.h"
#include "engine/ui/Text.h"

// The text label of every screen's visible words: it shows the translation of its language key, with
// format arguments when it has them, and translates itself again when the player switches language.
// The translation itself is the two class-wide resolvers the common model installs.
class TextLocalization : public engine::Text {
    ENGINE_COMPONENT_DECLARED(TextLocalization)
public:
    // A function of a T1 and an argument list of T2, giving a T1.
    template <class T1, class T2>
    using ParamsFunc = std::function<T1(const T1&, const std::vector<T2>&)>;
    using GetLocalizationFunc = TextLocalizationResolvers::GetLocalizationFunc;
    using FormatLocalizationFunc = ParamsFunc<std::string, LocalizationArg>;

    // The class-wide resolvers; other code translates keys through these too.
    static std::string GetLocalization(const std::string& key) {
        return TextLocalizationResolvers::GetLocalization(key);
    }
    static std::string FormatLocalization(const std::string& key, const LocalizationArgs& args) {
        return TextLocalizationResolvers::FormatLocalization(key, args);
    }
    static void SetGetLocalization(GetLocalizationFunc resolver) {
        TextLocalizationResolvers::SetGetLocalization(std::move(resolver));
    }
    static void SetFormatLocalization(FormatLocalizationFunc resolver) {
        TextLocalizationResolvers::SetFormatLocalization(std::move(resolver));
    }
    static bool HasGetLocalization() { return TextLocalizationResolvers::HasGetLocalization(); }

    void SetKey(const std::string& newKey, bool refresh);
    void SetKeyAndParams(const std::string& newKey, bool refresh, LocalizationArgs args);
    void SetDynamic(LocalizationArgs args);

    // Nothing for a dynamic label, an empty key, or before the resolvers are installed: the label then
    // keeps the text of its template.
    void ShowLocalization();
    // The language-change handler: every enabled label, dynamic ones and empty keys included.
    void RefreshText();

    std::string key;
    bool isDynamic = false;  // the owner supplies the text at run time
    LocalizationArgs aP;     // the format arguments; empty: none

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Translated() const;

    BOOST_DESCRIBE_CLASS(TextLocalization, (engine::Text), (key, isDynamic), (), ())
};
