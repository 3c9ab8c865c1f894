#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class GameServer;

// The players a reference game server knows, kept in a file between runs, so a program that starts its
// own server finds the player it made the run before. Written whole to a temporary file and renamed
// over the old one, so a cut-off write leaves the last good file.
class PlayerStore {
public:
    // False with the reason when the file cannot be written; the server is not changed.
    static bool Save(const GameServer& server, const std::filesystem::path& file, std::string& error);
    // A missing file loads nothing and succeeds. An unreadable one is moved aside (".unreadable"), so the
    // next save cannot overwrite what may still be recovered, and false comes back with the reason.
    static bool Load(GameServer& server, const std::filesystem::path& file, std::string& error);
};

}  // namespace testsupport
