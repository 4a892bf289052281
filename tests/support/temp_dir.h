#pragma once
// A fresh temporary folder for one test, removed with everything in it when the object goes, and reading
// back what a test's run wrote (an empty result when the file cannot be read).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& p);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& p);

}  // namespace velmora::testing
