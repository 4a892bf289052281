#include "platform/storage/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/os/device.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " '" + path.string() + "': " + std::strerror(error));
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, const std::string& reason) {
    throw std::runtime_error(what + " '" + path.string() + "': " + reason);
}

// Closes a descriptor when it goes out of scope, unless released.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the error close gives (some file systems report write errors only here).
    int Close() {
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// 0 or the errno of the failing write.
int WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// The path with its links and "." and ".." resolved as far as it exists, so that two spellings of one
// place compare equal.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    fs::path r = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : r;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a closing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A name beside `file` that no other writer uses: the process and a counter tell writers apart.
fs::path TemporaryBeside(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name += file.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return FolderOf(file) / name;
}

// Creates a new temporary file beside `file` holding the bytes, flushed to the disk. Returns its path.
fs::path WriteTemporary(const fs::path& file, std::span<const uint8_t> bytes, const char* what) {
    const fs::path temp = TemporaryBeside(file);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail(what, file, errno);
    int error = WriteFully(fd.get(), bytes.data(), bytes.size());
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (const int closeError = fd.Close(); error == 0) error = closeError;
    if (error != 0) {
        ::unlink(temp.c_str());
        Fail(what, file, error);
    }
    return temp;
}

void FlushFolder(const fs::path& folder, const fs::path& file) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Could not flush the folder of", file, errno);
    // Some file systems cannot flush a folder; the rename has happened, which is all they offer.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        Fail("Could not flush the folder of", file, errno);
}

// Publishes the bytes under dst, which is never replaced: written whole under a temporary name first, so
// that a crash leaves no half-written dst. False when a file of that name exists.
bool WriteNewFile(const fs::path& dst, std::span<const uint8_t> bytes, const std::string& what) {
    const fs::path temp = WriteTemporary(dst, bytes, what.c_str());
    bool published;
    try {
        published = RenameWithoutReplacing(temp, dst);
    } catch (const std::exception&) {
        // Neither a refusing rename nor a link is possible here: create dst exclusively and write into it.
        ::unlink(temp.c_str());
        Fd fd(::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST) return false;
            Fail(what, dst, errno);
        }
        int error = WriteFully(fd.get(), bytes.data(), bytes.size());
        if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
        if (const int closeError = fd.Close(); error == 0) error = closeError;
        if (error != 0) {
            ::unlink(dst.c_str());
            Fail(what, dst, error);
        }
        return true;
    }
    if (!published) ::unlink(temp.c_str());
    return published;
}

}  // namespace

void WriteFileAtomically(const fs::path& file, std::span<const uint8_t> bytes, bool flushFolder) {
    const fs::path temp = WriteTemporary(file, bytes, "Could not write file");
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Could not write file", file, error);
    }
    if (flushFolder) FlushFolder(FolderOf(file), file);
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifndef RENAME_NOREPLACE
    // No renameat2 (the browser's in-memory file system, which has no hard links either): the game is the
    // only writer there, so a look before a plain rename keeps what is already in place.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Fail("Could not move '" + from.string() + "' to", to, errno);
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        Fail("Could not move '" + from.string() + "' to", to, errno);
    // The file system cannot refuse to replace in a rename; a hard link can, where links exist.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    Fail("Could not move '" + from.string() + "' to", to, errno);
#endif
}

namespace {

// The number at the front of `text` (digits only), or -1.
long LeadingNumber(std::string_view& text) {
    size_t n = 0;
    long value = 0;
    while (n < text.size() && n < 10 && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n == 0) return -1;
    text.remove_prefix(n);
    return value;
}

// The process id of a temporary's writer, when `name` is ".NAME.tmp-PID-N" for a NAME `ownsName` takes.
long WriterOf(std::string_view name, const std::function<bool(std::string_view)>& ownsName) {
    constexpr std::string_view kMark = ".tmp-";
    const size_t mark = name.rfind(kMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return -1;
    if (!ownsName(name.substr(1, mark - 1))) return -1;
    std::string_view rest = name.substr(mark + kMark.size());
    const long pid = LeadingNumber(rest);
    if (pid <= 0 || rest.empty() || rest[0] != '-') return -1;
    rest.remove_prefix(1);
    if (LeadingNumber(rest) < 0 || !rest.empty()) return -1;
    return pid;
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& folder, const std::function<bool(std::string_view)>& ownsName) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = WriterOf(name, ownsName);
        // A process id in use may belong to another program by now; its file stays, which is safe.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

int FileSystem::RemoveStaleTemporaries(const fs::path& folder,
                                       const std::function<bool(std::string_view)>& ownsName) {
    try {
        RequireWriteAccess(folder / "x", "Could not clear");
    } catch (const std::exception&) {
        return 0;
    }
    return velmora::RemoveStaleTemporaries(folder, ownsName);
}

FileSystem::FileSystem(fs::path persistentDataPath) : persistentDataPath_(persistentDataPath.string()) {
    while (persistentDataPath_.size() > 1 && persistentDataPath_.back() == '/')
        persistentDataPath_.pop_back();
    std::error_code ec;
    if (!persistentDataPath_.empty()) fs::create_directories(persistentDataPath_, ec);
}

bool FileSystem::FileExists(const fs::path& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::DirectoryExists(const fs::path& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void FileSystem::RequireWriteAccess(const fs::path& path, const std::string& what) const {
    if (!device_ || device_->StorageAccess() == StoragePermission::Granted) return;
    const fs::path target = Resolved(path);
    for (const std::string& folder : {device_->PicturesFolder(), device_->GalleryFolder()})
        if (!folder.empty() && IsInside(target, Resolved(folder)))
            Fail(what, path, "Permission denied (the storage permission is not granted)");
}

void FileSystem::NoteWritten(const fs::path& path) {
    std::lock_guard<std::mutex> lock(writtenMutex_);
    written_.insert(Resolved(path).string());
}

bool FileSystem::WrittenThisRun(const fs::path& path) const {
    if (path.empty()) return false;
    std::lock_guard<std::mutex> lock(writtenMutex_);
    return written_.count(Resolved(path).string()) > 0;
}

void FileSystem::CreateDirectory(const fs::path& path) {
    if (path.empty()) throw std::runtime_error("Could not create a folder: the path is empty");
    if (!DirectoryExists(path)) RequireWriteAccess(path, "Could not create folder");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Fail("Could not create folder", path, ec.message());
    if (!DirectoryExists(path)) Fail("Could not create folder", path, "a file of that name is in the way");
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const fs::path& path) const {
    return ReadAllBytes(path, std::numeric_limits<uint64_t>::max());
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const fs::path& path, uint64_t maxBytes) const {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Could not read file", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("Could not read file", path, errno);
    if (!S_ISREG(st.st_mode)) Fail("Could not read file", path, "it is not a file");
    const std::string cap = std::to_string(maxBytes);
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        Fail("Could not read file", path,
             "it holds " + std::to_string(st.st_size) + " bytes, above the " + cap + " it may have");
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not read file", path, errno);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // It grew while it was read.
        if (bytes.size() > maxBytes)
            Fail("Could not read file", path, "it holds more than the " + cap + " bytes it may have");
    }
    return bytes;
}

bool FileSystem::IsLink(const fs::path& path) const {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void FileSystem::WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    if (path.empty()) throw std::runtime_error("Could not write a file: the path is empty");
    RequireWriteAccess(path, "Could not write file");
    WriteFileAtomically(path, bytes, false);
    NoteWritten(path);
}

void FileSystem::Copy(const fs::path& src, const fs::path& dst) {
    const std::string what = "Could not copy '" + src.string() + "' to";
    if (dst.empty()) Fail(what, dst, "the path is empty");
    RequireWriteAccess(dst, what);
    struct stat st {};
    if (::lstat(dst.c_str(), &st) == 0) Fail(what, dst, "a file of that name already exists");
    if (!FileExists(src)) Fail(what, dst, "the source is not an existing file");

    const std::vector<uint8_t> bytes = ReadAllBytes(src);
    if (!WriteNewFile(dst, bytes, what)) Fail(what, dst, "a file of that name already exists");
    NoteWritten(dst);
}

bool FileSystem::WriteNew(const fs::path& path, std::span<const uint8_t> bytes) {
    const std::string what = "Could not write file";
    if (path.empty()) throw std::runtime_error("Could not write a file: the path is empty");
    RequireWriteAccess(path, what);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return false;
    if (!WriteNewFile(path, bytes, what)) return false;
    NoteWritten(path);
    return true;
}

void FileSystem::Delete(const fs::path& path) {
    if (path.empty()) return;
    if (FileExists(path)) RequireWriteAccess(path, "Could not delete");
    if (::unlink(path.c_str()) == 0) return;
    if (errno == ENOENT || errno == ENOTDIR) return;
    if (errno == EISDIR) Fail("Could not delete", path, "it is a folder, not a file");
    Fail("Could not delete", path, errno);
}

std::string FileSystem::Combine(std::string_view a, std::string_view b) {
    if (b.empty()) return std::string(a);
    if (a.empty() || b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

}  // namespace velmora
