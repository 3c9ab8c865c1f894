/*
 * Turns the server's whole player state into one JSON text and back, and keeps that text in a
 * single file. Keep registers a callback that serialises the state it is handed and replaces the
 * file when the text differs from the last one written. Load parses the file into a separate
 * state, hands it to the server in one update and then calls Keep, which it also does when the
 * file is missing or cannot be parsed. Save writes a snapshot once and registers nothing. Both
 * writing paths go through the same temporary-file, flush and rename sequence.
 */
#include "server/PlayerStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "server/GameServer.h"

namespace testsupport {

namespace bj = boost::json;

namespace {

// The keys must match those FromJson reads. It requires each of them except "cheatWarningInfo",
// which is written only when set.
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
    // at() throws on a missing key, and one throw makes Load reject the whole file. A member added
    // later has to be read with if_contains, as the warning below is, or files written before it
    // will no longer load.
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

// Keep also uses this text to detect changes, so a state member left out here is neither saved nor
// noticed when it changes.
std::string Serialize(const ServerState& state) {
    bj::object root;
    root["nextPlayerNumber"] = state.nextPlayerNumber;
    root["nextTokenNumber"] = state.nextTokenNumber;
    bj::array players;
    for (const auto& [id, player] : state.players) players.push_back(ToJson(player));
    root["players"] = std::move(players);
    if (!state.wxOpenIds.empty()) {
        bj::object wx;
        for (const auto& [code, id] : state.wxOpenIds) wx[code] = id;
        root["wxOpenIds"] = std::move(wx);
    }
    return bj::serialize(root);
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Owner-only (the file holds every player's token), flushed, then renamed over the old file, so a kill
// at any point leaves either the old file or the new one, never part of one. Empty on success.
std::string WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    // The temporary file sits in the same folder as the target because rename cannot cross file
    // systems.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + temporary.string() + ": " + ErrnoText(errno);
    std::string error;
    // A temporary file left by an older run may have been created with wider rights.
    if (::fchmod(fd, 0600) != 0) error = "cannot restrict " + temporary.string() + ": " + ErrnoText(errno);
    size_t done = 0;
    // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
    // at offset 4096 with 5904 left. An interrupted call is repeated with the offset unchanged.
    while (error.empty() && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = "cannot write " + temporary.string() + ": " + ErrnoText(errno);
        else
            done += static_cast<size_t>(n);
    }
    // The contents must be flushed before the rename; otherwise a power loss could leave the new
    // name on incomplete data.
    if (error.empty() && ::fsync(fd) != 0)
        error = "cannot flush " + temporary.string() + ": " + ErrnoText(errno);
    // The descriptor is closed after a failure too, and the earlier error is the one kept.
    if (::close(fd) != 0 && error.empty())
        error = "cannot close " + temporary.string() + ": " + ErrnoText(errno);
    if (error.empty() && std::rename(temporary.c_str(), file.c_str()) != 0)
        error = "cannot replace " + file.string() + ": " + ErrnoText(errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is on disk once the folder is; a file system that cannot flush folders (EINVAL)
    // promises no more than that.
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "players.json" has an empty parent path, which open would reject.
    if (folder.empty()) folder = ".";
    // A failure from here on is reported although the new file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return "cannot open " + folder.string() + ": " + ErrnoText(errno);
    if (::fsync(dir) != 0 && errno != EINVAL)
        error = "cannot flush " + folder.string() + ": " + ErrnoText(errno);
    ::close(dir);
    return error;
}

}  // namespace

bool PlayerStore::Save(const GameServer& server, const std::filesystem::path& file, std::string& error) {
    error = WriteAtomically(file, Serialize(server.Snapshot()));
    return error.empty();
}

// The remembered text is shared, so copies of the callback compare against the same one. It starts
// empty, which no serialised state equals, so the first call writes.
void PlayerStore::Keep(GameServer& server, const std::filesystem::path& file) {
    // What the file holds now; a request that changed no player writes nothing.
    auto written = std::make_shared<std::string>();
    server.KeepStateWith([file, written](const ServerState& state, std::string& error) {
        std::string text = Serialize(state);
        if (text == *written) return true;
        // The remembered text changes only after a successful write, so after a failure the same
        // state is tried again on the next call.
        error = WriteAtomically(file, text);
        if (!error.empty()) return false;
        *written = std::move(text);
        return true;
    });
}

bool PlayerStore::Load(GameServer& server, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Keep(server, file);
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Filled completely before the server is touched: a bad entry halfway through leaves its
    // players as they were.
    ServerState loaded;
    try {
        const bj::object root = bj::parse(text.str()).as_object();
        loaded.nextPlayerNumber = bj::value_to<int32_t>(root.at("nextPlayerNumber"));
        loaded.nextTokenNumber = bj::value_to<int32_t>(root.at("nextTokenNumber"));
        for (const bj::value& entry : root.at("players").as_array()) {
            ServerPlayer player = FromJson(entry.as_object());
            // Copied first because the move below empties the player's own string. If two entries
            // share an id, the later one wins.
            const std::string id = player.playerID;
            loaded.players[id] = std::move(player);
        }
        // Files of older servers have none.
        if (const bj::value* wx = root.if_contains("wxOpenIds"))
            for (const auto& entry : wx->as_object())
                loaded.wxOpenIds[std::string(entry.key())] = std::string(entry.value().as_string());
    } catch (const std::exception& e) {
        // "players.json" becomes "players.json.unreadable". This happens before Keep is
        // registered, since its first write goes to the original name.
        std::filesystem::path aside = file;
        aside += ".unreadable";
        std::filesystem::rename(file, aside, ec);
        error = file.string() + " is unreadable (" + e.what() + "); moved aside to " + aside.string();
        Keep(server, file);
        return false;
    }
    // Replaces the players, counters and open ids instead of merging them, so players the server
    // already had are dropped.
    server.Update([&](ServerState& state) {
        state.players = std::move(loaded.players);
        state.nextPlayerNumber = loaded.nextPlayerNumber;
        state.nextTokenNumber = loaded.nextTokenNumber;
        state.wxOpenIds = std::move(loaded.wxOpenIds);
    });
    // Keep begins with an empty remembered text, so the empty update below writes even when the
    // state equals what was just loaded.
    Keep(server, file);
    // Written again at once: a file of an older run takes the owner-only rights before any request.
    server.Update([](ServerState&) {});
    return true;
}

}  // namespace testsupport
