#pragma once
// Files of the game: the persistent data folder, pictures and their copies. Every failure throws
// std::runtime_error with a message naming the path and the reason, so a failing step ends and the
// engine's log says why.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Device;

// Safe to use from several threads at once (pictures are written off the main thread).
class FileSystem {
  public:
    // The folder is created when it is missing (quietly: a later write reports the trouble). A closing "/"
    // is dropped, so the game's own joins put exactly one "/" after it.
    explicit FileSystem(std::filesystem::path persistentDataPath);

    const std::string& PersistentDataPath() const { return persistentDataPath_; }

    // True only for a file (not a folder); never throws.
    bool FileExists(const std::filesystem::path& path) const;
    // True only for a folder; never throws.
    bool DirectoryExists(const std::filesystem::path& path) const;
    // Creates the folder and any missing folders above it; nothing when it exists.
    void CreateDirectory(const std::filesystem::path& path);
    std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path) const;
    // The same for a file that cannot be larger than maxBytes: a larger one is refused (it throws, naming
    // its size) before its bytes are read, and one that grows past the cap while it is read is refused
    // there, so no more than maxBytes plus one read's worth is ever held.
    std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path, uint64_t maxBytes) const;
    // True when the path itself is a symbolic link (it is not followed); never throws.
    bool IsLink(const std::filesystem::path& path) const;
    // Replaces the file in one step: a reader (or a crash) sees the old bytes or the new ones.
    void WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Writes a new file, never replacing one: false, with nothing written, when a file of that name exists.
    // A crash during the write leaves no half-written file.
    bool WriteNew(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Copies a file to a new name; never replaces: fails when dst exists or src is missing. A crash during
    // the copy leaves no half-written dst.
    void Copy(const std::filesystem::path& src, const std::filesystem::path& dst);
    // Deletes a file; nothing when there is none. A folder is not deleted (that fails).
    void Delete(const std::filesystem::path& path);

    // Joins two paths: b when b is absolute or a is empty, a when b is empty, else a and b with one "/"
    // between them (none added when a already ends with one).
    static std::string Combine(std::string_view a, std::string_view b);

    // Shared storage: the device's public pictures folder and its gallery folder. As on a phone, writing
    // there (a file, a copy, a folder, a delete) needs the storage permission; without it the write fails
    // with "Permission denied". The device must outlive the file system; nullptr: no shared storage.
    void SetSharedStorage(const Device* device) { device_ = device; }
    // RemoveStaleTemporaries (below) under the shared storage's rule: a folder there without the storage
    // permission is left as it is.
    int RemoveStaleTemporaries(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view name)>& ownsName);
    // Whether this file system wrote the file (WriteAllBytes or Copy) since it was made.
    bool WrittenThisRun(const std::filesystem::path& path) const;

  private:
    void RequireWriteAccess(const std::filesystem::path& path, const std::string& what) const;
    void NoteWritten(const std::filesystem::path& path);

    std::string persistentDataPath_;
    const Device* device_ = nullptr;
    mutable std::mutex writtenMutex_;
    std::set<std::string> written_;
};

// Writes bytes to a temporary file beside `file`, flushes it to the disk and renames it over `file`;
// with flushFolder the folder's entry is flushed too, so the new file survives a power cut. The folder must
// exist. Throws std::runtime_error naming the file and the reason; no temporary file is left behind then.
void WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes, bool flushFolder);

// A writer killed between writing a temporary file and renaming it (WriteFileAtomically, Copy) leaves the
// temporary behind: ".NAME.tmp-PID-N" beside NAME. Removes those in `folder` (not below it) whose NAME
// `ownsName` accepts and whose writing process is gone; the temporaries of running processes (this one too)
// stay. Returns how many were removed; a folder that cannot be read removes nothing.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view name)>& ownsName);

// Renames from to to unless `to` exists. Returns false (and leaves both) when it exists; throws
// std::runtime_error on any other failure.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace velmora
