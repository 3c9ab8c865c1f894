#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/RunScope.h"
#include "engine/prefs/PrefsFormat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using prefs::Value;
using prefs::Values;

struct Store {
    std::mutex mutex;
    Values values;
    fs::path folder;
    bool open = false;
    bool dirty = false;
    // Off when a damaged store could not be moved aside: saving would destroy it.
    bool writable = true;
};

Store& store() {
    static Store s;
    return s;
}

// Console lines gathered under the store lock and written after it is released, so a log sink may use
// the store.
class Notes {
public:
    void Error(std::string message) { lines_.emplace_back(LogType::Error, std::move(message)); }
    void Warning(std::string message) { lines_.emplace_back(LogType::Warning, std::move(message)); }
    void Info(std::string message) { lines_.emplace_back(LogType::Log, std::move(message)); }
    ~Notes() {
        for (auto& [type, message] : lines_) Debug::Write(type, message);
    }

private:
    std::vector<std::pair<LogType, std::string>> lines_;
};

std::string ErrnoText(int error) { return std::strerror(error); }

fs::path StoreFile(const fs::path& folder) { return folder / PlayerPrefs::kFileName; }
fs::path TempFile(const fs::path& folder) { return folder / (std::string(PlayerPrefs::kFileName) + ".tmp"); }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return SameBits(*f, std::get<float>(b));
    return a == b;
}

// Flushes a folder so a rename inside it is on disk. Some file systems cannot sync folders (EINVAL);
// they give no stronger promise, so that is not a failure.
std::string SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open the folder: " + ErrnoText(errno);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL) error = "cannot flush the folder: " + ErrnoText(errno);
    ::close(fd);
    return error;
}

// Returns an empty string on success.
std::string WriteAtomically(const fs::path& folder, const std::string& text) {
    const fs::path temp = TempFile(folder);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText(errno);
    std::string error;
    size_t done = 0;
    while (error.empty() && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + temp.string() + ": " + ErrnoText(errno);
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (error.empty() && ::fsync(fd) != 0) error = "cannot flush " + temp.string() + ": " + ErrnoText(errno);
    if (::close(fd) != 0 && error.empty()) error = "cannot close " + temp.string() + ": " + ErrnoText(errno);
    if (error.empty() && std::rename(temp.c_str(), StoreFile(folder).c_str()) != 0)
        error = "cannot replace the store: " + ErrnoText(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncFolder(folder);
}

// Reads the store file. Returns false with a reason when it exists but cannot be used; a missing file is
// an empty store.
bool ReadStore(const fs::path& file, Values& out, std::string& reason) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        reason = ErrnoText(errno);
        return false;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = ErrnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    reason = prefs::DecodeStore(text, out);
    if (!reason.empty()) {
        out.clear();
        return false;
    }
    return true;
}

// Through the engine clock, so a test or a host with its own clock names the copy by its time.
std::string TimeStamp() {
    const int64_t ms = Clock::Current().UtcNowMilliseconds();
    std::time_t now = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
    return buf;
}

// Moves a damaged store out of the way under a name that is not taken yet. Returns the new path, or an
// empty one with `error` set.
fs::path SetAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (std::rename(file.c_str(), target.c_str()) != 0) {
            error = ErrnoText(errno);
            return {};
        }
        SyncFolder(file.parent_path());
        return target;
    }
    error = "no free name to move it to";
    return {};
}

bool SaveLocked(Store& s, Notes& notes) {
    if (!s.open) return false;
    if (!s.dirty) return true;
    if (!s.writable) {
        notes.Error("PlayerPrefs: not saving " + StoreFile(s.folder).string() +
                    ": the unreadable store there could not be moved aside");
        return false;
    }
    std::string error = WriteAtomically(s.folder, prefs::EncodeStore(s.values));
    if (!error.empty()) {
        notes.Error("PlayerPrefs: could not save " + StoreFile(s.folder).string() + ": " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

void CloseLocked(Store& s, Notes& notes) {
    if (s.open) SaveLocked(s, notes);
    s.values.clear();
    s.folder.clear();
    s.open = false;
    s.dirty = false;
    s.writable = true;
}

// The run's end closes the store, saving what is unsaved, so the next run opens its own.
const RunScope::Entry storeEntry(
    "PlayerPrefs", [] { PlayerPrefs::Close(); },
    [] {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        return s.open || !s.values.empty();
    });

void LoadLocked(Store& s, Notes& notes) {
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    if (ec) {
        // Nothing there to read; saves will report their own failure.
        notes.Error("PlayerPrefs: cannot create the data folder " + s.folder.string() + ": " + ec.message());
        return;
    }

    const fs::path temp = TempFile(s.folder);
    if (fs::exists(fs::symlink_status(temp, ec))) {
        // A save was cut short before its rename: the store beside it is the last complete one.
        if (fs::remove(temp, ec)) notes.Info("PlayerPrefs: removed the unfinished save " + temp.string());
    }

    const fs::path file = StoreFile(s.folder);
    std::string reason;
    if (ReadStore(file, s.values, reason)) return;
    std::string error;
    fs::path aside = SetAside(file, error);
    if (!aside.empty()) {
        notes.Error("PlayerPrefs: the store " + file.string() + " is unreadable (" + reason +
                    "); it was moved to " + aside.string() + " and an empty store is used");
    } else {
        s.writable = false;
        notes.Error("PlayerPrefs: the store " + file.string() + " is unreadable (" + reason +
                    ") and could not be moved aside (" + error +
                    "); an empty store is used and will not be saved over it");
    }
}

void Set(std::string_view key, Value value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    s.dirty = true;
}

template <class T>
T Get(std::string_view key, T fallback) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v != nullptr ? *v : fallback;
}

void SaveOnQuit() { PlayerPrefs::Save(); }

}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    Notes notes;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s, notes);
}

void PlayerPrefs::Open(const fs::path& folder) {
    Notes notes;
    {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        if (!s.open && s.dirty && !s.values.empty())
            notes.Warning("PlayerPrefs: " + std::to_string(s.values.size()) +
                          " values set before the store was opened are dropped");
        CloseLocked(s, notes);
        s.folder = folder.empty() ? DefaultDataFolder() : folder;
        s.open = true;
        LoadLocked(s, notes);
    }
    InstallQuitHook();
}

void PlayerPrefs::Close() {
    {
        Notes notes;
        Store& s = store();
        std::lock_guard lock(s.mutex);
        CloseLocked(s, notes);
    }
    // A closed store has nothing to save at quit.
    Application::quitting().RemoveListener(Event<>::Listener(&SaveOnQuit));
}

bool PlayerPrefs::IsOpen() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.open;
}

fs::path PlayerPrefs::StorePath() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.open ? StoreFile(s.folder) : fs::path();
}

fs::path PlayerPrefs::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / "arclane";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "arclane";
    return fs::path("arclane-data");
}

void PlayerPrefs::InstallQuitHook() {
    // Looked up each time rather than remembered: Application::Reset() drops every quitting listener.
    Event<>::Listener listener(&SaveOnQuit);
    Event<>& quitting = Application::quitting();
    if (!quitting.HasListener(listener)) quitting.AddListener(listener);
}

}  // namespace engine
