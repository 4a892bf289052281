#pragma once
// The key-value preference store: whole numbers, floats and texts under text keys, kept in one JSON file
// whose members are "key": {"int": N}, {"float": X} or {"string": "S"}.
//
// A save replaces the file in one step and flushes it to the disk, so a crash or a power cut leaves the old
// values or the new ones, never a mix. A damaged file is moved aside (never deleted) as
// "prefs.json.damaged-<date>-<time>" and logged: when it cannot be read at all (not JSON, a number JSON
// cannot hold, larger than kMaxFileBytes) the store starts empty; when only some entries are bad, each
// dropped entry is logged, the others are kept and written back at once. Nothing here throws: failures are
// written to the log.
//
// One player action that changes several keys (a purchase takes coins and stores the unlock) is one write:
// a Group defers every Save() made while it is open to its Commit(), so a kill lands before the whole
// action or after it, never between its keys.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

class Log;

class PreferenceStore {
  public:
    // Loads the file; a missing file is an empty store.
    PreferenceStore(std::filesystem::path file, Log& log);

    bool HasKey(const std::string& key) const;
    // A key stored with another type reads as the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file (creating its folder when missing), unless it is known to hold these very values
    // already (as read at start or last written): the save when the game quits mostly finds nothing new,
    // and a write that flushes the disk costs about a millisecond. False, with a line in the log, when it
    // fails; the values stay for the next save to try again. While a Group is open it only notes that a save
    // is due and returns true: the group's Commit() writes.
    bool Save();

    // The saves of one action, written once when the outermost group commits. A group lives inside one
    // call and never across a wait of a sequence: every other save is held back while it is open.
    //
    //     PreferenceStore::Group group(prefs);
    //     Purse::Spend(engine, price);            // saves, held back
    //     UnlockedItems::Unlock(engine, item);    // saves, held back
    //     if (!group.Commit()) ...                // one write; on failure both are undone
    //
    // When the write fails, or the group ends without Commit() (an exception, an early return), the
    // entries go back to what they were when the outermost group opened and nothing is written, so no
    // later save can store half of the action. A nested group's Commit() leaves the writing to the
    // outermost one; a nested group left without Commit() makes the outermost one fail as well.
    class Group {
      public:
        explicit Group(PreferenceStore& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // Outermost: writes when anything changed or a save was asked for; false when the write failed
        // (logged, and the entries are put back). Nested: true, unless a group inside it was abandoned.
        [[nodiscard]] bool Commit();

      private:
        PreferenceStore& store_;
        bool outermost_;
        bool ended_ = false;
    };
    // Called after every save that wrote the file (the browser build copies the data folder to the
    // browser's storage then).
    void SetAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    // The contents in the file's form. Floats that JSON cannot hold (NaN, infinities) are written as the
    // texts "NaN", "Infinity" and "-Infinity".
    nlohmann::json ToJson() const;

    const std::filesystem::path& File() const { return file_; }

    // A file larger than this is set aside unread.
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;

  private:
    using Entry = std::variant<int, float, std::string>;

    void Load();
    // Reads one member of a parsed file; false with the reason when it is not an entry's shape.
    static bool ReadEntry(const nlohmann::json& value, Entry& out, std::string& reason);
    // Moves the file aside and logs why; `kept` entries of it stay in the store.
    void SetAside(const std::string& reason, size_t kept);
    void RemoveStaleTemporaries() const;

    std::filesystem::path file_;
    Log& log_;
    // Writes the file now, whatever groups are open.
    bool Write();

    std::map<std::string, Entry> entries_;
    // What the file holds, when that is known: what was read from it whole, or last written.
    std::optional<std::map<std::string, Entry>> inFile_;
    std::function<void()> afterSave_;
    // The open groups, the entries as the outermost found them, and whether a save was held back or a
    // nested group was abandoned since.
    int groups_ = 0;
    std::map<std::string, Entry> beforeGroup_;
    bool saveHeld_ = false;
    bool groupAbandoned_ = false;
};

}  // namespace velmora
