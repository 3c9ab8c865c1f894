/*
 * Registers a handler that turns three stored gems of equal type and level into a single gem one
 * level higher. It checks the whole request against the player's gem array first and replaces the
 * array only at the end, so an early return leaves the gems untouched. A refusal is an ordinary
 * reply, not a thrown OpFailure.
 */
#include "server/GemOperation.h"

#include <set>

#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace testsupport {
namespace bj = boost::json;

void AddGemOperation(GameServer& server, std::shared_ptr<const SampleTables> tables) {
    HandleOnParts(server, tables->seed, "GEM_MERGE", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        bj::array& owned = OwnedGems(player);
        // A set, so an id sent twice counts once: "a", "a", "b" gives two ids and fails the check
        // for three.
        std::set<std::string> ids;
        if (const bj::value* list = ctx.body.if_contains("gemIds"); list && list->is_array())
            for (const bj::value& id : list->as_array())
                if (id.is_string()) ids.insert(std::string(id.as_string()));
        const bj::value* made = ctx.body.if_contains("newGem");
        bj::object refused;
        refused["result"] = 0;
        if (ids.size() != 3 || !made || !made->is_object()) return bj::value(refused);
        int32_t type = -1, level = -1;
        for (const std::string& id : ids) {
            const bj::object* gem = FindById(owned, "uuid", bj::value(id));
            if (!gem) return bj::value(refused);
            // -1 marks that no gem has been read yet; the first one fixes the type and level the
            // others must match.
            if (type < 0) {
                type = IntOf(*gem, "type");
                level = IntOf(*gem, "level");
            } else if (IntOf(*gem, "type") != type || IntOf(*gem, "level") != level) {
                return bj::value(refused);
            }
        }
        const bj::object& newGem = made->as_object();
        if (level >= tables->gemMaxRating || IntOf(newGem, "type") != type ||
            IntOf(newGem, "level") != level + 1)
            return bj::value(refused);
        // Entries that are not objects are carried over too.
        bj::array kept;
        for (bj::value& gem : owned)
            if (!gem.is_object() || !ids.count(TextOf(gem.as_object(), "uuid"))) kept.push_back(gem);
        bj::object gem;
        // Only the uuid comes from the client.
        gem["uuid"] = TextOf(newGem, "uuid");
        gem["slotId"] = 0;
        gem["type"] = type;
        gem["level"] = level + 1;
        kept.push_back(std::move(gem));
        owned = std::move(kept);
        bj::object r;
        r["result"] = 1;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
