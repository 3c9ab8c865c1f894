#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/GameContext.h"

// The texts one load step hands to its holder, in the step's key order; a missing text is none.
class TableTexts {
public:
    std::vector<std::string> keys;
    std::vector<std::optional<std::string>> texts;

    // The text of the i-th key; ConfigTextException naming the key when it is missing.
    const std::string& Required(size_t i) const;
    // ConfigTextException when the operation takes another number of texts than the step gives.
    void ExpectCount(size_t count) const;
};

// A holder's parse operation, bound to the holder object.
using TableParse = std::function<void(const TableTexts&)>;

// One parse operation of a holder type by name.
template <class H>
struct HolderOp {
    std::string name;
    std::function<void(H&, const TableTexts&)> parse;
};

namespace config_detail {

template <class H, class... A, size_t... I>
void CallWithTexts(H& holder, void (H::*fn)(A...), const TableTexts& texts, std::index_sequence<I...>) {
    (holder.*fn)(texts.Required(I)...);
}

template <class... A>
inline constexpr bool kTakesTextList =
    sizeof...(A) == 1 &&
    (std::is_same_v<std::remove_cvref_t<A>, std::vector<std::optional<std::string>>> && ...);

}  // namespace config_detail

// Binds a parse operation. Its parameters take the step's texts in order (std::string_view or const
// std::string&, each required); an operation with one parameter of type
// const std::vector<std::optional<std::string>>& takes all of them as one list, missing ones as none.
template <class H, class... A>
HolderOp<H> Op(std::string name, void (H::*fn)(A...)) {
    return {std::move(name), [fn](H& holder, const TableTexts& texts) {
                if constexpr (config_detail::kTakesTextList<A...>) {
                    (holder.*fn)(texts.texts);
                } else {
                    texts.ExpectCount(sizeof...(A));
                    config_detail::CallWithTexts(holder, fn, texts, std::index_sequence_for<A...>{});
                }
            }};
}

// One holder family of the table load. PreinitConfig creates it and registers it in the service
// locator under its own type; the load steps that name it call its operations.
struct TableHolderSlot {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> create;
    std::function<void(const std::shared_ptr<void>&)> registerInContext;
    std::function<void(const std::shared_ptr<void>&)> unregisterFromContext;
    // The operation bound to the object, or an empty function when the holder has no such operation.
    std::function<TableParse(const std::shared_ptr<void>&, std::string_view operation)> bind;
};

template <class H>
TableHolderSlot Holder(std::string name, std::vector<HolderOp<H>> ops) {
    TableHolderSlot slot;
    slot.name = std::move(name);
    slot.type = std::type_index(typeid(H));
    slot.create = [] { return std::shared_ptr<void>(std::make_shared<H>()); };
    slot.registerInContext = [](const std::shared_ptr<void>& object) {
        GameContext::Register<H>(std::static_pointer_cast<H>(object));
    };
    slot.unregisterFromContext = [](const std::shared_ptr<void>& object) {
        // Only our own registration: a holder another initializer registered first stays.
        GameContext::Unregister<H>(static_cast<const H*>(object.get()));
    };
    slot.bind = [ops = std::move(ops)](const std::shared_ptr<void>& object,
                                       std::string_view operation) -> TableParse {
        for (const HolderOp<H>& op : ops) {
            if (op.name != operation) continue;
            auto holder = std::static_pointer_cast<H>(object);
            return [holder, parse = op.parse](const TableTexts& texts) { parse(*holder, texts); };
        }
        return {};
    };
    return slot;
}

// One step of the table load: the holder's operation and the table keys whose texts it takes.
struct TableStep {
    std::string holder;
    std::string operation;
    std::vector<std::string> keys;

    std::string Name() const { return holder + "." + operation; }
};

// The catalog label every table text carries.
inline constexpr std::string_view kConfigLabel = "Config";
// The table key that is CSV and fetched without descrambling.
inline constexpr std::string_view kLanguageTableKey = "language";
// The hot-resource info: a plain JSON object, never descrambled, read before the steps.
inline constexpr std::string_view kHotResInfoKey = "_hot_res_info";

// The holder families in the order PreinitConfig creates them, LanguageConfig first.
std::vector<TableHolderSlot> ConfigTableHolders();
// The fixed load order: 29 steps over the 66 table keys.
const std::vector<TableStep>& ConfigTableSteps();
// The 66 table keys in load order.
std::vector<std::string> ConfigTableKeys();
