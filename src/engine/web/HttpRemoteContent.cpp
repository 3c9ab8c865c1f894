/*
 * Keeps the asset catalog and its remote files in step with a web server, with MD5 hashes deciding
 * what to fetch. A check compares the server's hash file with the loaded catalogs; an update
 * applies the cached catalog if it has that hash and otherwise downloads it; a download brings
 * missing files one by one into a cache named by content. Network work is polled by pending loads
 * on the engine's frame loop, and callers get an operation object at once. The last fetched hash
 * is shared between check and update, and verified_ spares repeated hashing of cache files.
 */
#include "engine/web/HttpRemoteContent.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/ContentFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Utf.h"

namespace engine {

namespace fs = std::filesystem;

// Gives 32 lower-case digits. Comparisons are plain string comparisons, which is why a fetched
// hash is lowered before it is used.
std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA5 becomes "a5".
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 0x0F]);
    }
    return out;
}

namespace {

constexpr std::string_view kPrefix = "Remote content: ";

// Finishes the operation at once, so it is used from inside pending loads, when the caller already
// holds the operation.
void Fail(const std::shared_ptr<ContentOperation>& op, const std::string& why) {
    Debug::LogError(std::string(kPrefix) + why);
    op->Finish(false, why);
}

// For failures found before the operation has been returned: finishing a frame later lets the
// caller attach to it first.
void FailNextFrame(const std::shared_ptr<ContentOperation>& op, const std::string& why) {
    Debug::LogError(std::string(kPrefix) + why);
    FinishNextFrame(op, false, why);
}

// Eight characters are enough to hold the longer prefix, and lowering them accepts a scheme
// written in capitals.
bool IsHttpAddress(std::string_view url) {
    const std::string lower = ToLowerInvariant(url.substr(0, std::min<size_t>(url.size(), 8)));
    return StartsWith(lower, "http://") || StartsWith(lower, "https://");
}

// The casts matter because std::isspace is undefined for negative char values. Hash files often
// end in a newline, which would otherwise fail the length test of IsMd5.
std::string Trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Takes digits of either case; callers lower the text where they need one form.
bool IsMd5(std::string_view text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// "main.hash" becomes "main.json". A path without the ending comes back unchanged, so catalog and
// hash would share one path; Unusable rules that out by demanding ".hash" on both.
std::string WithExtension(const std::string& path, std::string_view from, std::string_view to) {
    return EndsWith(path, from) ? path.substr(0, path.size() - from.size()) + std::string(to) : path;
}

// The reason for a failure is dropped: callers treat an unreadable file like a missing one.
bool ReadText(const std::string& path, std::string& out) {
    std::string error;
    return content::ReadFile(path, out, error);
}

// Through a temporary file beside it, so that a crash never leaves half a file under the real name.
bool WriteReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    const fs::path target(path);
    // A failure here is not reported by itself; it shows when the file below cannot be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path part = fs::path(path + ".part");
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next
        // rather than in the destructor, where the error would be lost.
        out.flush();
        if (!out) {
            error = "cannot write " + part.generic_string();
            out.close();
            fs::remove(part, ec);
            return false;
        }
    }
    // Replaces an existing target, so a reader finds either the old file or the new one.
    fs::rename(part, target, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

// Works byte by byte and keeps "/" so folders survive: "a b/c" becomes "a%20b/c", and a UTF-8
// letter of two bytes becomes two escapes. A "%" is escaped too, so entries must name their files
// unescaped.
std::string PercentEncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Whether `path` names something below `folder` (after resolving "." and ".." in both).
bool StaysIn(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) return false;
    // Compares path text only, without touching the disk. For folder "cache", the path "cache/x"
    // gives "x" and passes; "cache/../x" gives "../x" and fails, as does "cache" itself, which
    // gives ".".
    const fs::path rel =
        fs::path(path).lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
    return !rel.empty() && rel.is_relative() && *rel.begin() != "." && *rel.begin() != "..";
}

// Gives -1 when the size cannot be read. That passes an upper limit test, so callers still have to
// handle a failing read.
int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The hash file's text, or false with why not.
bool ReadHash(const WebRequest& request, std::string& hash, std::string& why) {
    if (request.result() != WebRequestResult::Success) {
        why = "the catalog hash " + request.url() + " could not be fetched: " + request.error();
        return false;
    }
    hash = ToLowerInvariant(Trimmed(request.downloadText()));
    if (!IsMd5(hash)) {
        why = "the catalog hash " + request.url() + " is not an MD5";
        return false;
    }
    return true;
}

}  // namespace

// The files of one DownloadDependencies, fetched one after the other.
struct HttpRemoteContent::Download {
    std::vector<CatalogEntry> files;
    // Index of the file being fetched; equal to files.size() once all are kept.
    size_t next = 0;
    // Bytes of the finished files only; progress adds what the current request has received.
    int64_t doneBytes = 0;
    // Null until the file at next has been requested, which is how the poll knows to start it.
    std::shared_ptr<WebRequest> current;
};

// Splits the hash address into folder and catalog name. An address ending in
// "content/main.v2.hash" gives a folder ending in "content" and the name "main.v2", as only the
// last ending is cut.
HttpRemoteContent::HttpRemoteContent(HttpRemoteContentOptions options) : options_(std::move(options)) {
    const std::string& url = options_.remoteHashUrl;
    const size_t slash = url.rfind('/');
    remoteFolderUrl_ = slash == std::string::npos ? std::string() : url.substr(0, slash);
    std::string file = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t dot = file.rfind('.');
    catalogName_ = dot == std::string::npos ? file : file.substr(0, dot);
}

std::string HttpRemoteContent::RemoteCatalogUrl() const {
    return WithExtension(options_.remoteHashUrl, ".hash", ".json");
}

std::string HttpRemoteContent::CachedCatalogPath() const {
    return WithExtension(options_.cachedHashPath, ".hash", ".json");
}

std::string HttpRemoteContent::RemoteFileUrl(const CatalogEntry& entry) const {
    return remoteFolderUrl_ + "/" + PercentEncodePath(entry.file);
}

// Names a cache file by its content, so changed bytes get a new name and never meet an old copy.
// The result is empty when the entry's md5 is not 32 hex digits, and the entry then has no cache
// path.
std::string HttpRemoteContent::CacheFileName(const CatalogEntry& entry) {
    if (!IsMd5(entry.md5)) return {};
    std::string name = ToLowerInvariant(entry.md5);
    const size_t slash = entry.file.rfind('/');
    const std::string_view last =
        std::string_view(entry.file).substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = last.rfind('.');
    // A leading dot does not start an extension, so ".config" counts as having none.
    if (dot != std::string_view::npos && dot > 0) {
        const std::string_view ext = last.substr(dot + 1);
        // Only one to ten letters or digits are carried over, which keeps separators and odd
        // characters out of the file name: "walls/Brick.PNG" keeps ".PNG", while "a.b-c" keeps
        // nothing.
        const bool plain =
            !ext.empty() && ext.size() <= 10 &&
            std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); });
        if (plain) name += "." + std::string(ext);
    }
    return name;
}

std::string HttpRemoteContent::CachedFilePath(const CatalogEntry& entry) {
    const std::string name = CacheFileName(entry);
    if (name.empty() || options_.fileCacheFolder.empty()) return {};
    return (fs::path(options_.fileCacheFolder) / name).generic_string();
}

// Goes from cheap tests to the costly one: path, file, size, then the hash of all its bytes. A
// size mismatch returns before anything is read.
bool HttpRemoteContent::IsCached(const CatalogEntry& entry) {
    const std::string path = CachedFilePath(entry);
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const auto size = fs::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != entry.size) return false;
    if (verified_.contains(path)) return true;
    // Checked once a run: a cache file that has gone bad is fetched again rather than loaded.
    std::string bytes;
    if (!ReadText(path, bytes) || Md5Hex(bytes) != entry.md5) {
        Debug::LogWarning(std::string(kPrefix) + "the cached file of \"" + entry.address +
                          "\" does not match its entry and is fetched again");
        fs::remove(path, ec);
        return false;
    }
    verified_.insert(path);
    return true;
}

// Gives the first reason why nothing can be fetched, or an empty string when all is in order.
std::string HttpRemoteContent::Unusable() const {
    if (Engine::CurrentOrNull() == nullptr) return "remote content needs a running frame loop";
    if (!IsHttpAddress(options_.remoteHashUrl))
        return "the remote catalog hash \"" + options_.remoteHashUrl + "\" is not an http or https address";
    if (!EndsWith(options_.remoteHashUrl, ".hash"))
        return "the remote catalog hash \"" + options_.remoteHashUrl + "\" does not name a .hash file";
    if (!EndsWith(options_.cachedHashPath, ".hash"))
        return "the cached catalog hash \"" + options_.cachedHashPath + "\" does not name a .hash file";
    if (options_.fileCacheFolder.empty()) return "no download cache folder is set";
    return {};
}

// Starts a request and remembers it as the latest for TransferInFlight. A negative expectedBytes
// means the length is not known, which leaves the total out of the status text.
std::shared_ptr<WebRequest> HttpRemoteContent::Fetch(const std::string& url, int32_t timeout,
                                                     std::string what, int64_t expectedBytes) {
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    request->SetTimeout(timeout);
    request->SetIdleTimeout(options_.idleTimeoutSeconds);
    request->SendWebRequest();
    inFlight_ = request;
    inFlightWhat_ = std::move(what);
    inFlightBytes_ = expectedBytes;
    return request;
}

std::string HttpRemoteContent::TransferInFlight() const {
    // Held weakly, so this record does not keep a request alive; a finished or dropped one gives
    // an empty text.
    const std::shared_ptr<WebRequest> request = inFlight_.lock();
    if (!request || request->isDone()) return {};
    return inFlightWhat_ + ", " + std::to_string(request->downloadedBytes()) +
           (inFlightBytes_ >= 0 ? " of " + std::to_string(inFlightBytes_) + " bytes" : " bytes so far");
}

// Hashes the catalog files as they are on disk, and one match among them is enough.
bool HttpRemoteContent::LoadedCatalogMatches(const std::string& hash) const {
    for (const std::string& file : AssetCatalog::CatalogFiles()) {
        std::string text;
        if (ReadText(file, text) && Md5Hex(text) == hash) return true;
    }
    return false;
}

std::shared_ptr<CatalogCheckOperation> HttpRemoteContent::CheckForCatalogUpdates() {
    auto op = std::make_shared<CatalogCheckOperation>();
    if (std::string why = Unusable(); !why.empty()) {
        FailNextFrame(op, why);
        return op;
    }
    // Captured by the pending work so that this object outlives it. It requires the object to be
    // owned by a shared_ptr.
    auto self = shared_from_this();
    FetchHash(op, [self, op](const std::string& hash) {
        // An empty catalogs list in a successful operation means everything is up to date.
        if (!self->LoadedCatalogMatches(hash)) op->catalogs.push_back(self->catalogName_);
        op->Finish(true);
    });
    return op;
}

// Calls then only with a valid hash and leaves finishing the operation to it; on failure the
// operation is finished here and then is not called.
void HttpRemoteContent::FetchHash(const std::shared_ptr<ContentOperation>& op,
                                  std::function<void(const std::string&)> then) {
    auto self = shared_from_this();
    std::shared_ptr<WebRequest> request = Fetch(options_.remoteHashUrl, options_.catalogTimeoutSeconds,
                                                "the catalog hash " + options_.remoteHashUrl);
    Engine::Current().AddPendingLoad([self, op, request, then = std::move(then)] {
        // Returning false keeps the load pending for another poll, and true ends it.
        if (!request->isDone()) return false;
        std::string hash, why;
        if (!ReadHash(*request, hash, why)) {
            Fail(op, why);
            return true;
        }
        // Kept for UpdateCatalogs, which then skips fetching the hash again.
        self->remoteHash_ = hash;
        then(hash);
        return true;
    });
}

// A null downloaded means the catalog on disk has already been checked and only needs loading;
// otherwise catalog and hash are written first.
bool HttpRemoteContent::ApplyCatalog(const std::string& hash, const std::string* downloaded,
                                     std::string& error) {
    const std::string catalogPath = CachedCatalogPath();
    // The catalog goes first: a hash without its catalog beside it would claim a cache that is not there.
    if (downloaded != nullptr && (!WriteReplacing(catalogPath, *downloaded, error) ||
                                  !WriteReplacing(options_.cachedHashPath, hash, error))) {
        error = "the catalog cannot be kept: " + error;
        return false;
    }
    // The old locators go before the new catalog is read, so both callers run CheckReplacement
    // beforehand, while a refusal still leaves the old catalog in use.
    AssetCatalog::ClearResourceLocators();
    if (!AssetCatalog::LoadContentCatalog(catalogPath)) {
        error = "the catalog " + catalogPath + " cannot be read";
        return false;
    }
    return true;
}

std::shared_ptr<CatalogUpdateOperation> HttpRemoteContent::UpdateCatalogs(
    const std::vector<std::string>& catalogs) {
    auto op = std::make_shared<CatalogUpdateOperation>();
    if (std::string why = Unusable(); !why.empty()) {
        FailNextFrame(op, why);
        return op;
    }
    // Just one catalog is known here. An empty list passes and updates that one, and an unknown
    // name fails the whole call.
    for (const std::string& name : catalogs) {
        if (name != catalogName_) {
            FailNextFrame(op, "no catalog \"" + name + "\" is known to the remote content");
            return op;
        }
    }
    auto self = shared_from_this();
    // With the remote hash in hand: the cached catalog when it is that one, else the remote catalog.
    auto update = [self, op](const std::string& hash) {
        // The stored hash is not taken at its word: the catalog's own bytes must give the same
        // hash, or the remote copy is fetched.
        std::string cachedHash, cachedCatalog, error;
        const std::string cachedPath = self->CachedCatalogPath();
        // One too long to be taken is not read: the remote copy is fetched and refused by its length.
        const bool cached = ReadText(self->options_.cachedHashPath, cachedHash) &&
                            ToLowerInvariant(Trimmed(cachedHash)) == hash &&
                            FileSize(cachedPath) <= self->options_.catalogMaxBytes &&
                            ReadText(cachedPath, cachedCatalog) && Md5Hex(cachedCatalog) == hash;
        if (cached) {
            if (std::string why = AssetCatalog::CheckReplacement(cachedCatalog, cachedPath); !why.empty())
                return Fail(op, "the cached catalog " + cachedPath + " is not applied: " + why);
            if (!self->ApplyCatalog(hash, nullptr, error)) return Fail(op, error);
            Debug::LogDebug(std::string(kPrefix) + "the catalog " + self->catalogName_ +
                            " is taken from the cache");
            op->updated.push_back(self->catalogName_);
            return op->Finish(true);
        }
        const std::string url = self->RemoteCatalogUrl();
        std::shared_ptr<WebRequest> request =
            self->Fetch(url, self->options_.catalogTimeoutSeconds, "the catalog " + url);
        Engine::Current().AddPendingLoad([self, op, request, hash, url] {
            const int64_t limit = self->options_.catalogMaxBytes;
            // Refused as it arrives, so that an endless body is never held whole.
            if (!request->isDone()) {
                // The abort is not reported here; a later poll finds the request done and gives
                // the reason.
                if (static_cast<int64_t>(request->downloadedBytes()) > limit) request->Abort();
                return false;
            }
            std::string why;
            // Tested before the result, since an aborted request would otherwise be reported as a
            // failed fetch instead of one over the limit.
            if (static_cast<int64_t>(request->downloadedBytes()) > limit) {
                Fail(op, "the catalog " + url + " is not applied: it has more than the limit of " +
                             std::to_string(limit) + " bytes");
                return true;
            }
            if (request->result() != WebRequestResult::Success) {
                Fail(op, "the catalog " + url + " could not be fetched: " + request->error());
                return true;
            }
            const std::string& text = request->downloadText();
            // Catches a damaged body as well as a catalog that does not belong to the hash in
            // hand.
            if (Md5Hex(text) != hash) {
                Fail(op, "the catalog " + url + " does not match its hash file");
                return true;
            }
            if (std::string refused = AssetCatalog::CheckReplacement(text, url); !refused.empty()) {
                Fail(op, "the catalog " + url + " is not applied: " + refused);
                return true;
            }
            if (!self->ApplyCatalog(hash, &text, why)) {
                Fail(op, why);
                return true;
            }
            Debug::LogDebug(std::string(kPrefix) + "the catalog " + self->catalogName_ + " is updated from " +
                            url);
            op->updated.push_back(self->catalogName_);
            op->Finish(true);
            return true;
        });
    };
    // An update after a check works from the hash which that check saw, without asking the server
    // again.
    if (!remoteHash_.empty()) {
        // On the next frame, as every answer comes.
        const std::string hash = remoteHash_;
        Engine::Current().AddPendingLoad([update, hash] {
            update(hash);
            return true;
        });
        return op;
    }
    FetchHash(op, update);
    return op;
}

// Lists the remote entries behind the keys that still need fetching, in key order. It may read and
// hash whole cache files through IsCached, so the first call over a large cache costs more than
// later ones.
std::vector<CatalogEntry> HttpRemoteContent::Missing(const std::vector<std::string>& keys) {
    std::vector<CatalogEntry> out;
    std::set<std::string> addresses, names;
    for (const std::string& key : keys) {
        for (const CatalogEntry* entry : AssetCatalog::EntriesOf(key)) {
            // An entry reached through two keys is counted once, because the second insert of its
            // address reports false.
            if (!entry->IsRemote() || !addresses.insert(entry->address).second) continue;
            // Entries with the same bytes share one cache file.
            if (!names.insert(CacheFileName(*entry)).second || IsCached(*entry)) continue;
            out.push_back(*entry);
        }
    }
    return out;
}

std::shared_ptr<DownloadSizeOperation> HttpRemoteContent::GetDownloadSize(
    const std::vector<std::string>& keys) {
    auto op = std::make_shared<DownloadSizeOperation>();
    // Counts what DownloadDependencies would fetch: a file shared by two entries adds its size
    // once, and cached files add nothing.
    for (const CatalogEntry& entry : Missing(keys)) op->bytes += entry.size;
    FinishNextFrame(op, true);
    return op;
}

std::shared_ptr<DownloadOperation> HttpRemoteContent::DownloadDependencies(
    const std::vector<std::string>& keys) {
    auto op = std::make_shared<DownloadOperation>();
    auto download = std::make_shared<Download>();
    download->files = Missing(keys);
    for (const CatalogEntry& entry : download->files) op->totalBytes += entry.size;
    // Comes before the Unusable test, so a call with nothing to fetch succeeds whatever the remote
    // settings are.
    if (download->files.empty()) {
        FinishNextFrame(op, true);
        return op;
    }
    if (std::string why = Unusable(); !why.empty()) {
        FailNextFrame(op, why);
        return op;
    }
    auto self = shared_from_this();
    Engine::Current().AddPendingLoad([self, op, download] {
        Download& d = *download;
        // Moves on to the next file within the same poll once one is kept, and leaves with false
        // as soon as a request is still running.
        for (;;) {
            if (d.next == d.files.size()) {
                op->downloadedBytes = op->totalBytes;
                Debug::LogDebug(std::string(kPrefix) + "downloaded " + std::to_string(d.files.size()) +
                                " files, " + std::to_string(op->totalBytes) + " bytes");
                op->Finish(true);
                return true;
            }
            const CatalogEntry& entry = d.files[d.next];
            const std::string url = self->RemoteFileUrl(entry);
            const std::string what = "the download of \"" + entry.address + "\" from " + url;
            if (!d.current) d.current = self->Fetch(url, self->options_.fileTimeoutSeconds, what, entry.size);
            if (!d.current->isDone()) {
                // Capped at the entry's size so progress cannot pass the total: with 300 bytes
                // done and 120 received for an entry of 100, it shows 400.
                const int64_t received =
                    std::min<int64_t>(static_cast<int64_t>(d.current->downloadedBytes()), entry.size);
                op->downloadedBytes = d.doneBytes + received;
                op->SetProgress(op->percentComplete());
                return false;
            }
            const WebRequest& request = *d.current;
            // One failure ends the whole operation. Files kept before it stay in the cache, so a
            // later call fetches only the rest.
            if (request.result() != WebRequestResult::Success) {
                Fail(op, what + " failed: " + request.error());
                return true;
            }
            const std::string& bytes = request.downloadText();
            // The length goes first, as it is cheap and gives a more telling message than a hash
            // mismatch.
            if (static_cast<int64_t>(bytes.size()) != entry.size) {
                Fail(op, what + " has " + std::to_string(bytes.size()) + " bytes, its entry " +
                             std::to_string(entry.size));
                return true;
            }
            if (Md5Hex(bytes) != entry.md5) {
                Fail(op, what + " does not match the MD5 of its entry");
                return true;
            }
            std::string error;
            const std::string target = self->CachedFilePath(entry);
            // Tested before writing, so a target outside the folder is never created.
            if (!StaysIn(self->options_.fileCacheFolder, target)) {
                Fail(op, what + " would be kept outside the cache folder, at \"" + target + "\"");
                return true;
            }
            if (!WriteReplacing(target, bytes, error)) {
                Fail(op, what + " cannot be kept: " + error);
                return true;
            }
            // The bytes have just been hashed, so IsCached need not read the file back.
            self->verified_.insert(target);
            d.doneBytes += entry.size;
            op->downloadedBytes = d.doneBytes;
            op->SetProgress(op->percentComplete());
            // Must happen before the next round, or the following file would be judged by this
            // file's response. The references request and bytes end with it and cannot be used
            // below.
            d.current.reset();
            ++d.next;
        }
    });
    return op;
}

}  // namespace engine
