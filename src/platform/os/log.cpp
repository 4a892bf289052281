#include "platform/os/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

// Writes all of the buffer, going on after interruptions; gives up quietly on a real error.
void WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

}  // namespace

Log::Log() : Log(STDERR_FILENO, false) {}

Log::Log(int fd, bool ownsFd) : fd_(fd), ownsFd_(ownsFd) {}

Log::~Log() {
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Log> Log::ToFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return std::unique_ptr<Log>(new Log(fd, true));
}

void Log::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (keepLines_) {
        try {
            lines_.emplace_back(line);
        } catch (...) {
            // Out of memory: the line still goes out below.
        }
    }
    if (!echo_ || fd_ < 0) return;
    // One write call per line keeps lines whole when several processes share standard error. The line and
    // its end go out together through a small buffer, or in two calls when the line is long.
    char buffer[1024];
    if (line.size() < sizeof buffer) {
        line.copy(buffer, line.size());
        buffer[line.size()] = '\n';
        WriteFully(fd_, buffer, line.size() + 1);
    } else {
        WriteFully(fd_, line.data(), line.size());
        WriteFully(fd_, "\n", 1);
    }
}

void Log::SetKeepLines(bool keep) {
    std::lock_guard lock(mutex_);
    keepLines_ = keep;
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void Log::ClearLines() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

}  // namespace velmora
