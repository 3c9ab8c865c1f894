#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ResourceLocation.h"

namespace engine {

// One asset the catalog knows: where it comes from, what it is and which labels it carries.
struct CatalogEntry {
    std::string address;
    std::string type;  // text, bytes, texture, sprite, atlas, audio, material, data, template, scene,
                       // shadervariants, animationclip, or a
                       // type registered with AssetLoaders::Register
    std::string name;  // the loaded object's name: "name", else the file name without its extension,
                       // else the last part of the address
    std::string file;  // relative to the content folder, '/' separated; empty for an inline description
    std::vector<std::string> labels;
    std::string record;           // data entries: the registered record type (none: a JsonAsset)
    boost::json::value data;      // inline description, null when there is none
    boost::json::object options;  // the entry as written (loaders of registered types read their own members)
    std::string source;      // where it was declared ("content/catalog.json: entries[3]"), for error lines
    bool generated = false;  // made by a folder rule (explicit entries of the same address replace it)
    // A remote entry (one with "md5"): `file` lies below the folder of the remote catalog on the content
    // server, `size` is its length in bytes and `md5` the lower-case hex MD5 of its bytes; it loads from
    // the download cache once the remote content has it (IRemoteContent::CachedFilePath).
    int64_t size = -1;
    std::string md5;

    bool HasLabel(std::string_view label) const;
    bool IsRemote() const { return !md5.empty(); }
};

// A relative '/'-separated path that stays below the folder it is read in: not empty, no leading '/', no
// empty, "." or ".." part, no backslash, ':', '?', '#' or control character.
bool IsContainedRelativePath(std::string_view path);

// The entries of one catalog (addressable assets, or the built-in resources), in the order they were
// declared; folder rules add their files sorted by path.
class CatalogIndex {
public:
    void Clear();
    // Adds an entry. A second explicit entry of an address is an error (the first stays); an explicit entry
    // replaces one that a folder rule made, and a folder rule never replaces anything.
    bool Add(CatalogEntry entry, std::vector<std::string>& errors);
    const CatalogEntry* Find(std::string_view address) const;
    // The entries whose address is the key or that carry it as a label, in catalog order.
    std::vector<const CatalogEntry*> Matching(std::string_view key) const;
    const std::vector<CatalogEntry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<CatalogEntry> entries_;
    std::unordered_map<std::string, size_t> byAddress_;
};

// Reads a catalog file into the two indexes. The format:
//
//   {
//     "entries": [ {"address": "Texts/Welcome", "type": "text", "file": "texts/welcome.txt",
//                   "labels": ["Sample"]},
//                  {"address": "Sounds/Click", "type": "audio", "data": {"length": 0.25}}, ... ],
//     "folders": [ {"folder": "config", "type": "text", "labels": ["Config"], "prefix": "Config/",
//                   "extensions": [".json", ".txt"]} ],
//     "resources": { "entries": [...], "folders": [...] }
//   }
//
// An entry has an address (no '[' or ']': those name sprites of an atlas, "Atlases/Icons[coin]"), a type,
// and a file relative to the content folder or an inline "data" description; optional "name", "labels",
// "record" (data entries) and any members a registered loader reads. A remote entry also has "size" (bytes)
// and "md5" (32 hex digits); its "file" is on the content server, below the remote catalog's folder, so it
// is not looked for on disk, and it must be a contained relative path (IsContainedRelativePath). A folder
// rule lists every file below the folder ("recursive", default true; names starting with '.' are skipped;
// "extensions" filters), each as address = prefix + path below the folder without its last extension, name =
// file name without it; a rule's "options" object gives every file's entry those loader members. Type "auto"
// takes .png as texture, .bytes and .bin as bytes and everything else as text. A rule whose folder does not
// exist is an error unless it says "optional": true. Without a "resources" section, the folder "resources"
// (if any) is the built-in resources, type auto. Comments and trailing commas are allowed. Problems go to
// `errors`, each naming the file and the entry; bad entries are left out and the rest is read. False only
// when the file cannot be read or parsed.
bool ReadCatalogFile(const std::filesystem::path& catalogFile, const std::filesystem::path& root,
                     const std::string& rootLabel, CatalogIndex& assets, CatalogIndex& resources,
                     std::vector<std::string>& errors);
// The same for a catalog already parsed; `fileLabel` names it in the error lines. False when the document
// is not a JSON object.
bool ReadCatalogDocument(const boost::json::value& document, const std::string& fileLabel,
                         const std::filesystem::path& root, const std::string& rootLabel,
                         CatalogIndex& assets, CatalogIndex& resources, std::vector<std::string>& errors);

// The first "file" of an entry or "folder" of a folder rule (in the catalog and in its "resources") that
// is not a contained relative path, as "entries[3] (Texts/A): \"../a.txt\""; empty when every one is.
// Members that are not texts are left to the reader, which reports them.
std::string FirstUncontainedPath(const boost::json::value& document);

// Asset types the catalog accepts in entries (the built-in ones and those registered).
bool IsKnownAssetType(std::string_view type);

}  // namespace engine
