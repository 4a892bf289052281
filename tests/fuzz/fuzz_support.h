#pragma once
// What the fuzz targets share: a scratch folder of their own for the files the readers under test open, and
// quiet standard error (the readers report every bad input there; the sanitizers write their reports
// straight to the descriptor, so those still show).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace velmora::fuzz {

// A folder under the system's temporary one, made for this process and removed when it ends.
inline const std::filesystem::path& ScratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            path = std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
        std::abort();
    }
}

inline void QuietStandardError() {
    static std::ostringstream sink;
    std::cerr.rdbuf(sink.rdbuf());
    sink.str({});
}

// A property the input broke: the message goes out through the sanitizer's channel and the run stops as
// a crash, with the input kept.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace velmora::fuzz
