/*
 * Turns a JSON catalog, read from a file or already parsed, into two ordered indexes searchable by
 * address: one for assets, one for built-in resources. ReadCatalogFile loads and parses, then
 * hands over to ReadCatalogDocument, which sends both sections through ReadSection to ReadEntry
 * and ReadFolderRule; these check the members and finish in CatalogIndex::Add, which settles
 * address clashes. Problems are appended to a shared error list with a label saying where they
 * arose, and reading goes on with the next entry or rule. FirstUncontainedPath is a separate pass
 * that only inspects the paths of a parsed document.
 */
#include "engine/assets/CatalogIndex.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <system_error>

#include "engine/assets/ContentFiles.h"

namespace engine {

namespace bj = boost::json;
namespace fs = std::filesystem;

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Both containers go together, because the map holds positions in the vector. Pointers handed out
// by Find and Matching dangle afterwards.
void CatalogIndex::Clear() {
    entries_.clear();
    byAddress_.clear();
}

// Returns true when the entry went in, as new or as a replacement. Of two entries with equal
// standing (both explicit or both generated) the first stays and an error is added; a generated
// entry that meets an explicit one is turned away without an error.
bool CatalogIndex::Add(CatalogEntry entry, std::vector<std::string>& errors) {
    auto it = byAddress_.find(entry.address);
    if (it == byAddress_.end()) {
        // size() is the position the entry is about to take, and the address has to be copied into
        // the map before the entry is moved from.
        byAddress_.emplace(entry.address, entries_.size());
        entries_.push_back(std::move(entry));
        return true;
    }
    CatalogEntry& existing = entries_[it->second];
    if (existing.generated && !entry.generated) {
        // Replacing in place keeps the position, so the map stays right without an update and the
        // explicit entry takes over the generated one's place in catalog order.
        existing = std::move(entry);
        return true;
    }
    if (!(entry.generated && !existing.generated))
        errors.push_back(entry.source + ": the address \"" + entry.address + "\" is already used by " +
                         existing.source);
    return false;
}

// The pointer aims into the vector: a later Add may reallocate it or overwrite the entry, so don't
// keep the result while the catalog is still being read.
const CatalogEntry* CatalogIndex::Find(std::string_view address) const {
    auto it = byAddress_.find(std::string(address));
    return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

// Scans all entries, since labels have no map. An entry whose address and label both equal the key
// is still listed once. The pointers last only as long as those from Find.
std::vector<const CatalogEntry*> CatalogIndex::Matching(std::string_view key) const {
    std::vector<const CatalogEntry*> out;
    for (const auto& e : entries_)
        if (e.address == key || e.HasLabel(key)) out.push_back(&e);
    return out;
}

bool IsContainedRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: in "a/" the first part ends at 1, start
    // becomes 2, which equals the size, and one more round finds an empty part. For "a/b" start
    // ends at 4, past the size of 3, and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // The unsigned type matters: as signed chars, the bytes of non-ASCII UTF-8 names would be
    // negative and fail the control character test.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':' || c == '?' || c == '#') return false;
    return true;
}

namespace {

std::string Str(const bj::value& v) { return std::string(v.get_string().data(), v.get_string().size()); }

// An absent list is fine and leaves `out` as it was. Duplicates are dropped and the order of first
// appearance is kept. On failure `out` may already hold the texts before the bad one, so callers
// must give up the whole entry or rule.
bool ReadLabels(const bj::value* v, std::vector<std::string>& out, std::string& error) {
    if (v == nullptr) return true;
    const bj::array* array = v->if_array();
    if (array == nullptr) {
        error = "\"labels\" must be a list of texts";
        return false;
    }
    for (const auto& label : *array) {
        if (!label.is_string() || label.get_string().empty()) {
            error = "\"labels\" must be a list of texts";
            return false;
        }
        std::string text = Str(label);
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    }
    return true;
}

// Absence counts as success and leaves `out` untouched, so callers see their default, here an
// empty string. A member that is present but not a text, null included, is a failure.
bool OptionalString(const bj::object& o, std::string_view key, std::string& out, std::string& error) {
    const bj::value* v = o.if_contains(key);
    if (v == nullptr) return true;
    if (!v->is_string()) {
        error = "\"" + std::string(key) + "\" must be a text";
        return false;
    }
    out = Str(*v);
    return true;
}

// Decides whether ReadEntry may complain about members it doesn't know; types registered elsewhere
// can have members of their own.
bool IsBuiltInType(std::string_view type) {
    static constexpr std::string_view kTypes[] = {"text",     "bytes", "texture",        "sprite",
                                                  "atlas",    "audio", "material",       "data",
                                                  "template", "scene", "shadervariants", "animationclip"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Only the last extension goes: "config/a.b.json" gives "a.b". A dot in first position doesn't
// start an extension, so ".x" stays whole and the name can't become empty that way.
std::string StemOf(std::string_view file) {
    size_t slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::string LastPart(std::string_view address) {
    size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

// The extension is compared in lower case, so "Icon.PNG" is a texture. Where the last dot belongs
// to a folder, as in "v1.2/readme", the "extension" is ".2/readme", which matches nothing and
// falls through to text.
std::string AutoType(std::string_view file) {
    std::string ext;
    size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) ext = file.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return "texture";
    if (ext == ".bytes" || ext == ".bin") return "bytes";
    return "text";
}

bool IsMd5Text(std::string_view text) {
    if (text.size() != 32) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

// "size" and "md5" make an entry remote; they come together, and its file must stay below the remote
// catalog's folder (the catalog is downloaded, so its paths are not trusted).
bool ReadRemoteMembers(const bj::object& o, const std::string& label, CatalogEntry& e,
                       std::vector<std::string>& errors) {
    const bj::value* md5 = o.if_contains("md5");
    const bj::value* size = o.if_contains("size");
    // With neither member the entry is local: md5 stays empty, which is what IsRemote tests, and
    // size stays -1.
    if (md5 == nullptr && size == nullptr) return true;
    if (md5 == nullptr || size == nullptr) {
        errors.push_back(label + ": a remote entry needs both \"size\" and \"md5\"");
        return false;
    }
    if (!md5->is_string() ||
        !IsMd5Text(std::string_view(md5->get_string().data(), md5->get_string().size()))) {
        errors.push_back(label + ": \"md5\" must be 32 hexadecimal digits");
        return false;
    }
    // The parser may hold a whole number as signed or unsigned, so both kinds are accepted.
    // Unsigned values above INT64_MAX are refused because the size is stored as int64_t; a number
    // written as 12.0 is a double and is refused too.
    const bool integral = size->is_int64() || size->is_uint64();
    if (!integral || (size->is_int64() && size->get_int64() < 0) ||
        (size->is_uint64() && size->get_uint64() > static_cast<uint64_t>(INT64_MAX))) {
        errors.push_back(label + ": \"size\" must be a whole number of bytes, 0 or more");
        return false;
    }
    if (e.file.empty()) {
        errors.push_back(label + ": a remote entry needs a \"file\"");
        return false;
    }
    if (!IsContainedRelativePath(e.file)) {
        errors.push_back(label + ": the remote file \"" + e.file +
                         "\" must be a relative path below the catalog");
        return false;
    }
    // Set only after the checks above have passed, as a filled md5 is what makes the entry remote.
    // Lower case gives one spelling to compare against.
    e.md5 = Str(*md5);
    std::transform(e.md5.begin(), e.md5.end(), e.md5.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    e.size = size->is_int64() ? size->get_int64() : static_cast<int64_t>(size->get_uint64());
    return true;
}

// Checks one explicit entry and adds it to the index. Except for unknown members, which are only
// reported, the first problem adds one error line and drops the entry.
void ReadEntry(const bj::value& v, const std::string& where, const fs::path& root,
               const std::string& rootLabel, CatalogIndex& index, std::vector<std::string>& errors) {
    const bj::object* o = v.if_object();
    if (o == nullptr) {
        errors.push_back(where + ": an entry must be an object");
        return;
    }
    CatalogEntry e;
    // The whole object is copied, known members included, so that a loader can later read members
    // this reader doesn't understand.
    e.options = *o;
    std::string error;
    if (!OptionalString(*o, "address", e.address, error) || !OptionalString(*o, "type", e.type, error) ||
        !OptionalString(*o, "file", e.file, error) || !OptionalString(*o, "name", e.name, error) ||
        !OptionalString(*o, "record", e.record, error) ||
        !ReadLabels(o->if_contains("labels"), e.labels, error)) {
        errors.push_back(where + ": " + error);
        return;
    }
    // From here on error lines carry the address as well, as in "entries[3] (Texts/A)"; the same
    // text becomes the entry's source, which Add quotes when addresses clash.
    std::string label = e.address.empty() ? where : where + " (" + e.address + ")";
    if (e.address.empty()) {
        errors.push_back(where + ": an entry needs an \"address\"");
        return;
    }
    if (e.address.find_first_of("[]") != std::string::npos) {
        errors.push_back(label +
                         ": '[' and ']' are kept for sprites of an atlas and cannot be part of an address");
        return;
    }
    if (e.type.empty()) {
        errors.push_back(label + ": an entry needs a \"type\"");
        return;
    }
    if (!IsKnownAssetType(e.type)) {
        errors.push_back(label + ": unknown asset type \"" + e.type + "\"");
        return;
    }
    // An explicit "data": null is the same as no data, so such an entry still needs a file.
    if (const bj::value* data = o->if_contains("data")) e.data = *data;
    if (e.file.empty() && e.data.is_null()) {
        errors.push_back(label + ": an entry needs a \"file\" or an inline \"data\" description");
        return;
    }
    // Has to run before the disk check below, which relies on IsRemote to leave out files that
    // aren't in the content folder.
    if (!ReadRemoteMembers(*o, label, e, errors)) return;
    if (!e.file.empty() && !e.IsRemote()) {
        std::error_code ec;
        // The error_code form reports a file system failure as false instead of throwing, so an
        // unreadable path ends up as a missing file in the error list.
        if (!fs::is_regular_file(root / e.file, ec)) {
            errors.push_back(label + ": " + content::Join(rootLabel, e.file) + ": file does not exist");
            return;
        }
    }
    if (IsBuiltInType(e.type)) {
        for (const auto& member : *o) {
            std::string_view key(member.key().data(), member.key().size());
            static constexpr std::string_view kKnown[] = {"address", "type", "file", "name", "labels",
                                                          "record",  "data", "size", "md5"};
            if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
                errors.push_back(label + ": unknown member \"" + std::string(key) + "\" (ignored)");
        }
    }
    // Without a "name", "texts/welcome.txt" gives "welcome"; an inline entry at "Sounds/Click"
    // gives "Click".
    if (e.name.empty()) e.name = e.file.empty() ? LastPart(e.address) : StemOf(e.file);
    e.source = label;
    index.Add(std::move(e), errors);
}

// Expands one folder rule into generated entries: check the rule, collect the matching files, sort
// them, then build and add an entry for each. A faulty rule adds nothing, while a bad address or a
// clash costs only that file.
void ReadFolderRule(const bj::value& v, const std::string& where, const fs::path& root,
                    const std::string& rootLabel, CatalogIndex& index, std::vector<std::string>& errors) {
    const bj::object* o = v.if_object();
    if (o == nullptr) {
        errors.push_back(where + ": a folder rule must be an object");
        return;
    }
    std::string folder, type, prefix, record, error;
    std::vector<std::string> labels, extensions;
    bool recursive = true, optional = false;
    if (!OptionalString(*o, "folder", folder, error) || !OptionalString(*o, "type", type, error) ||
        !OptionalString(*o, "prefix", prefix, error) || !OptionalString(*o, "record", record, error) ||
        !ReadLabels(o->if_contains("labels"), labels, error) ||
        !ReadLabels(o->if_contains("extensions"), extensions, error)) {
        errors.push_back(where + ": " + error);
        return;
    }
    // The two switches are read in the same pass that looks for unknown members. A switch that
    // isn't a boolean rejects the rule, whereas an unknown member is only reported.
    for (const auto& member : *o) {
        std::string_view key(member.key().data(), member.key().size());
        if (key == "recursive" || key == "optional") {
            if (!member.value().is_bool()) {
                errors.push_back(where + ": \"" + std::string(key) + "\" must be true or false");
                return;
            }
            (key == "recursive" ? recursive : optional) = member.value().get_bool();
            continue;
        }
        static constexpr std::string_view kKnown[] = {"folder", "type",       "prefix", "record",
                                                      "labels", "extensions", "options"};
        if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
            errors.push_back(where + ": unknown member \"" + std::string(key) + "\" (ignored)");
    }
    if (folder.empty()) {
        errors.push_back(where + ": a folder rule needs a \"folder\"");
        return;
    }
    if (type.empty()) type = "auto";
    if (type != "auto" && !IsKnownAssetType(type)) {
        errors.push_back(where + ": unknown asset type \"" + type + "\"");
        return;
    }
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now, so "config/" and "config" give the same file paths when
    // the folder is joined with "/" further down.
    fs::path dir = root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (!optional)
            errors.push_back(where + ": " + content::Join(rootLabel, folder) + ": folder does not exist");
        return;
    }
    std::vector<std::string> files;
    auto consider = [&](const fs::directory_entry& de) {
        if (!de.is_regular_file(ec)) return;
        // Paths are taken relative to the rule's folder, with '/' on all platforms, because they
        // become both addresses and catalog file paths.
        std::string rel = fs::relative(de.path(), dir, ec).generic_string();
        if (ec || rel.empty()) return;
        // Hidden files and folders (".gitkeep", editor droppings) are not content.
        if (rel.front() == '.' || rel.find("/.") != std::string::npos) return;
        // Extensions are plain, case-sensitive suffixes: ".json" takes "ui/a.json" (9 characters
        // against 5, last five equal) but not "ui/a.JSON". An empty list lets all files through.
        if (!extensions.empty()) {
            bool match = false;
            for (const auto& ext : extensions)
                if (rel.size() > ext.size() && rel.compare(rel.size() - ext.size(), ext.size(), ext) == 0)
                    match = true;
            if (!match) return;
        }
        files.push_back(std::move(rel));
    };
    if (recursive) {
        for (const auto& de : fs::recursive_directory_iterator(dir, ec)) consider(de);
    } else {
        for (const auto& de : fs::directory_iterator(dir, ec)) consider(de);
    }
    // Directory iteration has no fixed order. Sorting keeps the catalog order stable, and with it
    // which of two files sharing an address wins.
    std::sort(files.begin(), files.end());
    for (const auto& rel : files) {
        CatalogEntry e;
        size_t slash = rel.rfind('/');
        size_t dot = rel.rfind('.');
        // The dot counts only inside the file name: "ui/a.json" has its slash at 2 and its dot at
        // 4, giving "ui/a", while "v1.2/readme" keeps its dot.
        std::string withoutExt = (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
                                     ? rel.substr(0, dot)
                                     : rel;
        // With the prefix "Config/", "ui/a.json" gets the address "Config/ui/a". Since the
        // extension is dropped, "a.json" and "a.txt" in one folder collide; the first in sorted
        // order stays and the second is reported.
        e.address = prefix + withoutExt;
        e.file = folder + "/" + rel;
        e.type = type == "auto" ? AutoType(rel) : type;
        e.name = StemOf(rel);
        e.labels = labels;
        e.record = record;
        e.generated = true;
        // Loader members shared by the folder's files ("options": {"encode": false}).
        if (const bj::value* shared = o->if_contains("options"))
            if (const bj::object* members = shared->if_object()) e.options = *members;
        e.source = where + " (" + content::Join(rootLabel, e.file) + ")";
        if (e.address.find_first_of("[]") != std::string::npos) {
            errors.push_back(e.source + ": '[' and ']' cannot be part of an address");
            continue;
        }
        // Stays empty when an explicit entry already holds the address, so a rule gives way to it
        // silently; a clash between generated entries does fill it.
        std::vector<std::string> clash;
        if (!index.Add(std::move(e), clash) && !clash.empty())
            errors.insert(errors.end(), clash.begin(), clash.end());
    }
}

// `where` is a ready-made prefix ending in ": " or "resources.", so appending "entries[0]" gives a
// complete label. A missing list is no error; one of the wrong kind is reported and the other list
// is still read.
void ReadSection(const bj::object& section, const std::string& where, const fs::path& root,
                 const std::string& rootLabel, CatalogIndex& index, std::vector<std::string>& errors) {
    if (const bj::value* entries = section.if_contains("entries")) {
        if (const bj::array* list = entries->if_array()) {
            for (size_t i = 0; i < list->size(); ++i)
                ReadEntry((*list)[i], where + "entries[" + std::to_string(i) + "]", root, rootLabel, index,
                          errors);
        } else {
            errors.push_back(where + "entries: must be a list");
        }
    }
    // Explicit entries go first so that a folder rule never takes an address an entry names.
    if (const bj::value* folders = section.if_contains("folders")) {
        if (const bj::array* list = folders->if_array()) {
            for (size_t i = 0; i < list->size(); ++i)
                ReadFolderRule((*list)[i], where + "folders[" + std::to_string(i) + "]", root, rootLabel,
                               index, errors);
        } else {
            errors.push_back(where + "folders: must be a list");
        }
    }
}

// Walks a section in the order ReadSection does, entries before folders, and stops at the first
// offending path. Items of the wrong kind and empty paths are passed over.
std::string UncontainedIn(const bj::object& section, const std::string& where) {
    auto text = [](const bj::object& o, std::string_view key) -> const bj::string* {
        const bj::value* v = o.if_contains(key);
        return v != nullptr ? v->if_string() : nullptr;
    };
    auto quoted = [](const bj::string& s) { return "\"" + std::string(s.data(), s.size()) + "\""; };
    if (const bj::value* entries = section.if_contains("entries"))
        if (const bj::array* list = entries->if_array())
            for (size_t i = 0; i < list->size(); ++i) {
                const bj::object* o = (*list)[i].if_object();
                const bj::string* file = o != nullptr ? text(*o, "file") : nullptr;
                if (file == nullptr || file->empty() ||
                    IsContainedRelativePath(std::string_view(file->data(), file->size())))
                    continue;
                const bj::string* address = text(*o, "address");
                return where + "entries[" + std::to_string(i) + "]" +
                       (address != nullptr ? " (" + std::string(address->data(), address->size()) + ")"
                                           : "") +
                       ": " + quoted(*file);
            }
    if (const bj::value* folders = section.if_contains("folders"))
        if (const bj::array* list = folders->if_array())
            for (size_t i = 0; i < list->size(); ++i) {
                const bj::object* o = (*list)[i].if_object();
                const bj::string* folder = o != nullptr ? text(*o, "folder") : nullptr;
                if (folder == nullptr || folder->empty()) continue;
                // A rule's folder may end in '/'; "/" alone is the root of the file system.
                std::string_view path(folder->data(), folder->size());
                while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
                // The path is tested without its trailing slashes, as these would count as an
                // empty part; "config/" passes, "../config" doesn't. The message quotes the folder
                // as written.
                if (IsContainedRelativePath(path)) continue;
                return where + "folders[" + std::to_string(i) + "]: " + quoted(*folder);
            }
    return {};
}

}  // namespace

// Checks the top level first and then "resources". It touches neither the disk nor an index, and a
// document that isn't an object yields an empty result.
std::string FirstUncontainedPath(const bj::value& document) {
    const bj::object* top = document.if_object();
    if (top == nullptr) return {};
    if (std::string found = UncontainedIn(*top, ""); !found.empty()) return found;
    if (const bj::value* res = top->if_contains("resources"))
        if (const bj::object* section = res->if_object()) return UncontainedIn(*section, "resources.");
    return {};
}

bool ReadCatalogFile(const fs::path& catalogFile, const fs::path& root, const std::string& rootLabel,
                     CatalogIndex& assets, CatalogIndex& resources, std::vector<std::string>& errors) {
    std::error_code ec;
    std::string fileLabel = catalogFile.generic_string();
    fs::path rel = fs::relative(catalogFile, root, ec);
    // A file below the root is labelled relative to the content folder. When the relative path
    // can't be formed or begins with "..", the label stays the path as given; rfind at position 0
    // is a starts-with test.
    if (!ec && !rel.empty() && rel.generic_string().rfind("..", 0) != 0)
        fileLabel = content::Join(rootLabel, rel.generic_string());

    std::string text, error;
    if (!content::ReadFile(catalogFile, text, error)) {
        errors.push_back(fileLabel + ": " + error);
        return false;
    }
    bj::value doc;
    if (!content::ParseJson(text, doc, error)) {
        errors.push_back(fileLabel + ": " + error);
        return false;
    }
    return ReadCatalogDocument(doc, fileLabel, root, rootLabel, assets, resources, errors);
}

// True means the document was an object, not that it was free of problems: callers who care must
// look at `errors` as well.
bool ReadCatalogDocument(const bj::value& doc, const std::string& fileLabel, const fs::path& root,
                         const std::string& rootLabel, CatalogIndex& assets, CatalogIndex& resources,
                         std::vector<std::string>& errors) {
    std::error_code ec;
    const bj::object* top = doc.if_object();
    if (top == nullptr) {
        errors.push_back(fileLabel + ": the catalog must be a JSON object");
        return false;
    }
    for (const auto& member : *top) {
        std::string_view key(member.key().data(), member.key().size());
        if (key != "entries" && key != "folders" && key != "resources" && key != "version")
            errors.push_back(fileLabel + ": unknown member \"" + std::string(key) + "\" (ignored)");
    }
    ReadSection(*top, fileLabel + ": ", root, rootLabel, assets, errors);
    // Writing "resources" at all, even as an empty object, turns off the implicit folder below.
    if (const bj::value* res = top->if_contains("resources")) {
        if (const bj::object* section = res->if_object())
            ReadSection(*section, fileLabel + ": resources.", root, rootLabel, resources, errors);
        else
            errors.push_back(fileLabel + ": resources: must be an object");
    } else if (fs::is_directory(root / "resources", ec)) {
        // The implicit folder goes through the same code as a written rule, so filtering, naming
        // and clashes work alike. The directory was tested first, so a catalog without one gets no
        // error.
        bj::object rule;
        rule["folder"] = "resources";
        rule["type"] = "auto";
        ReadFolderRule(rule, fileLabel + ": resources (the built-in folder)", root, rootLabel, resources,
                       errors);
    }
    return true;
}

}  // namespace engine
