#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class GameServer;

// The players a reference game server knows, kept in a file between runs, so a program that starts its
// own server finds the player it made the run before. The file is owner-only (it holds the players'
// tokens) and written whole to a temporary file, flushed and renamed over the old one, so a cut-off write
// leaves the last good file.
class PlayerStore {
public:
    // False with the reason when the file cannot be written; the server is not changed.
    static bool Save(const GameServer& server, const std::filesystem::path& file, std::string& error);
    // A missing file loads nothing and succeeds. An unreadable one is moved aside (".unreadable"), so the
    // next save cannot overwrite what may still be recovered, and false comes back with the reason.
    // Either way the server keeps its players in the file from then on (Keep).
    static bool Load(GameServer& server, const std::filesystem::path& file, std::string& error);
    // Every change of the server's players is in the file before the request that made it is answered,
    // so a kill of the process loses nothing the server acknowledged.
    static void Keep(GameServer& server, const std::filesystem::path& file);
};

}  // namespace testsupport
