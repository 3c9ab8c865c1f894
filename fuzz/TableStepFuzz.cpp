// The texts of one step of the table load as they arrive, handed to the step's holder the way the load
// does it: every holder made and registered first (a holder may look at another while it reads), then the
// step's operation called with its texts. The first byte picks the step (ConfigTableSteps order); form
// feeds separate its texts. Holders throw on bad tables (that stops the load); anything else, a crash or a
// hang, is a fault.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigTableRegistry.h"
#include "engine/core/Debug.h"

namespace {

struct MadeHolder {
    const TableHolderSlot* slot;
    std::shared_ptr<void> object;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<TableHolderSlot> slots = ConfigTableHolders();
    const std::vector<TableStep>& steps = ConfigTableSteps();
    if (size == 0 || steps.empty()) return 0;
    const TableStep& step = steps[data[0] % steps.size()];

    TableTexts texts;
    texts.keys = step.keys;
    texts.texts.assign(step.keys.size(), std::string());
    size_t i = 0;
    for (size_t at = 1; at < size; ++at) {
        const char c = static_cast<char>(data[at]);
        if (c == '\f' && i + 1 < texts.texts.size())
            ++i;
        else
            *texts.texts[i] += c;
    }
    // An empty text stands for a missing one, which the load may meet too.
    for (std::optional<std::string>& text : texts.texts)
        if (text->empty()) text.reset();

    std::vector<MadeHolder> made;
    for (const TableHolderSlot& slot : slots) made.push_back({&slot, slot.create()});
    for (MadeHolder& holder : made) holder.slot->registerInContext(holder.object);
    for (MadeHolder& holder : made) {
        if (holder.slot->name != step.holder) continue;
        const TableParse parse = holder.slot->bind(holder.object, step.operation);
        if (!parse) break;
        try {
            parse(texts);
        } catch (const std::exception&) {
        }
        break;
    }
    for (MadeHolder& holder : made) holder.slot->unregisterFromContext(holder.object);
    return 0;
}
