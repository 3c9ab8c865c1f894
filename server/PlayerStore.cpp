#include "server/PlayerStore.h"

#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <system_error>

#include "server/GameServer.h"

namespace testsupport {

namespace bj = boost::json;

namespace {

bj::object ToJson(const ServerPlayer& p) {
    bj::object o;
    o["playerID"] = p.playerID;
    o["token"] = p.token;
    o["haveMail"] = p.haveMail;
    o["mailTotal"] = p.mailTotal;
    o["purchase_idle_diamond"] = p.purchase_idle_diamond;
    o["idle_time"] = p.idle_time;
    o["isTugFuelFull"] = p.isTugFuelFull;
    o["haveGatherCenterNewEvent"] = p.haveGatherCenterNewEvent;
    o["isOpenTugFunc"] = p.isOpenTugFunc;
    o["isOpenPiggyBank"] = p.isOpenPiggyBank;
    if (p.cheatWarningInfo) o["cheatWarningInfo"] = *p.cheatWarningInfo;
    o["data"] = p.data;
    return o;
}

// Throws on a member of the wrong kind; the caller turns that into the file's error.
ServerPlayer FromJson(const bj::object& o) {
    ServerPlayer p;
    p.playerID = bj::value_to<std::string>(o.at("playerID"));
    p.token = bj::value_to<std::string>(o.at("token"));
    p.haveMail = o.at("haveMail").as_bool();
    p.mailTotal = bj::value_to<int32_t>(o.at("mailTotal"));
    p.purchase_idle_diamond = bj::value_to<int32_t>(o.at("purchase_idle_diamond"));
    p.idle_time = bj::value_to<int32_t>(o.at("idle_time"));
    p.isTugFuelFull = o.at("isTugFuelFull").as_bool();
    p.haveGatherCenterNewEvent = o.at("haveGatherCenterNewEvent").as_bool();
    p.isOpenTugFunc = o.at("isOpenTugFunc").as_bool();
    p.isOpenPiggyBank = o.at("isOpenPiggyBank").as_bool();
    if (const bj::value* warning = o.if_contains("cheatWarningInfo"))
        p.cheatWarningInfo = warning->as_object();
    p.data = o.at("data").as_object();
    return p;
}

}  // namespace

bool PlayerStore::Save(const GameServer& server, const std::filesystem::path& file, std::string& error) {
    const ServerState state = server.Snapshot();
    bj::object root;
    root["nextPlayerNumber"] = state.nextPlayerNumber;
    root["nextTokenNumber"] = state.nextTokenNumber;
    bj::array players;
    for (const auto& [id, player] : state.players) players.push_back(ToJson(player));
    root["players"] = std::move(players);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bj::serialize(root);
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool PlayerStore::Load(GameServer& server, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ServerState loaded;
    try {
        const bj::object root = bj::parse(text.str()).as_object();
        loaded.nextPlayerNumber = bj::value_to<int32_t>(root.at("nextPlayerNumber"));
        loaded.nextTokenNumber = bj::value_to<int32_t>(root.at("nextTokenNumber"));
        for (const bj::value& entry : root.at("players").as_array()) {
            ServerPlayer player = FromJson(entry.as_object());
            const std::string id = player.playerID;
            loaded.players[id] = std::move(player);
        }
    } catch (const std::exception& e) {
        std::filesystem::path aside = file;
        aside += ".unreadable";
        std::filesystem::rename(file, aside, ec);
        error = file.string() + " is unreadable (" + e.what() + "); moved aside to " + aside.string();
        return false;
    }
    server.Update([&](ServerState& state) {
        state.players = std::move(loaded.players);
        state.nextPlayerNumber = loaded.nextPlayerNumber;
        state.nextTokenNumber = loaded.nextTokenNumber;
    });
    return true;
}

}  // namespace testsupport
