#pragma once

#include <string>
#include <string_view>
#include <utility>


// Anything that can be read from and saved to the preference store.
class IPrstData {
public:
    virtual ~IPrstData() = default;
    virtual void Read() = 0;
    virtual void Save() = 0;

protected:
    IPrstData() = default;
    IPrstData(const IPrstData&) = default;
    IPrstData& operator=(const IPrstData&) = default;
};

// The storage keys of the persisted records.
struct PrstDataKey {
    static constexpr std::string_view CORE = "core";
    static constexpr std::string_view RUNNING = "running";
    static constexpr std::string_view TRACKUSER = "trackuser";
    static constexpr std::string_view EQUIP = "equip";
    static constexpr std::string_view TALENT = "talent";
    static constexpr std::string_view STAGE = "stage";
    static constexpr std::string_view USERPROPERTY = "userproperty";
    static constexpr std::string_view BATTLING = "battling";
    static constexpr std::string_view INFBATTLING = "infbattling";
    static constexpr std::string_view USERSETTING = "usersetting";
    static constexpr std::string_view OFFLINE = "offline";
    static constexpr std::string_view GEM = "gem";
};

// A persisted record: one JSON object kept as text under its own key of the preference store. The text
// holds the record's stored fields in declaration order; reading overwrites the fields whose keys it finds
// and leaves the others as they are, and unknown keys are dropped at the next save.
//
// A stored text that cannot be read (not JSON, or a member of the wrong kind) is logged as an error and
// copied aside under the recovery key ("core.corrupt", then "core.corrupt.1", ... when an earlier
// different text already sits there) before the record goes on with the values it had, so a later save
// never destroys the only copy of the player's data.
class PrstDataBase : public IPrstData {
public:
    static constexpr std::string_view kEmptyKeyMessage =
        "The storage key for persistent data cannot be empty.";
    static constexpr std::string_view kRecoverySuffix = ".corrupt";

    explicit PrstDataBase(std::string savedKey) : savedKey(std::move(savedKey)) {}

    // Both throw engine::ArgumentException with kEmptyKeyMessage when the record has no key.
    void Read() override;
    void Save() override;
    // Whether the last Read took the record's values from a stored text; false for a record never stored
    // and for one whose text was damaged and kept aside, which go on with their defaults.
    bool ReadFromStore() const { return readFromStore_; }

    // The key under which an unreadable text of `key` was (or would be) kept aside first.
    static std::string RecoveryKey(std::string_view key);
    // Keeps an unreadable `text` of `key` aside in the first free recovery slot ("<key>.corrupt",
    // "<key>.corrupt.1", ...; the slot already holding the same text is reused, no other is overwritten),
    // writes the store, logs which slot took it and what the record goes on with (`goesOnWith`), and
    // returns the slot. The caller removes or rewrites `key` itself.
    static std::string KeepAside(std::string_view key, std::string_view text, std::string_view goesOnWith);

    // Puts `text` under `key` and writes the store, so the text is on disk when this returns: a kill or a
    // crash after a save never loses it. False when the store could not be written (it logs why).
    static bool StoreText(std::string_view key, std::string_view text);
    // Writes what the records changed in the store (deletions included) to disk.
    static bool StoreChanges();

protected:
    // Records embedded in other data are made without a key; they can never be read or saved alone.
    PrstDataBase() = default;
    PrstDataBase(const PrstDataBase&) = default;
    PrstDataBase& operator=(const PrstDataBase&) = default;

    // The record's stored text, and the record overwritten from a text. The overwrite throws
    // engine::json::JsonError and leaves the record untouched when the text cannot be read.
    virtual std::string StoredText() = 0;
    virtual void OverwriteFromStoredText(std::string_view text) = 0;

    std::string savedKey;

private:
    void CheckKey() const;

    bool readFromStore_ = false;
};

// Gives a record its stored form: Derived's described fields (a described base's first). Base is the
// record it extends, PrstDataBase for most. The text is read and written in the record's own source file
// (data/PrstRecordText.h and `template class PrstRecord<Derived>;` there), so the JSON reader and writer
// of each record are compiled once and not in every file that sees it.
template <class Derived, class Base = PrstDataBase>
class PrstRecord : public Base {
public:
    using Base::Base;

protected:
    PrstRecord() = default;

    std::string StoredText() override;
    void OverwriteFromStoredText(std::string_view text) override;
};
