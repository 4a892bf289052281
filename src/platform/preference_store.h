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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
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

    // Writes the file (creating its folder when missing). False, with a line in the log, when it fails.
    bool Save();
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
    std::map<std::string, Entry> entries_;
    std::function<void()> afterSave_;
};

}  // namespace velmora
