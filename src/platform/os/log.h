#pragma once
// The debug log: every entry is written verbatim as one line. Writing never throws and never stops the
// game, so a failing log costs the log and nothing else.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Log {
  public:
    // Writes to standard error.
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writes to a file, emptied first. Each line reaches the operating system as soon as it is written,
    // so a process that is killed keeps its log. Returns nullptr when the file cannot be opened.
    static std::unique_ptr<Log> ToFile(const std::filesystem::path& file);

    void Write(std::string_view line);

    // Tests keep the written lines to look at them; off by default, so a long run does not grow memory.
    void SetKeepLines(bool keep);
    // A copy taken under the lock: the simulated Android side writes from its own thread meanwhile.
    std::vector<std::string> Lines() const;
    void ClearLines();

    // Off: nothing reaches standard error or the file (kept lines are still kept).
    void SetEcho(bool echo);

  private:
    explicit Log(int fd, bool ownsFd);

    mutable std::mutex mutex_;  // the gallery refresh may write from another thread
    int fd_;
    bool ownsFd_;
    bool echo_ = true;
    bool keepLines_ = false;
    std::vector<std::string> lines_;
};

}  // namespace velmora
