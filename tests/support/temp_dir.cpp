/*
 * Makes a randomly named folder under the system's temporary directory, deletes it with its owner,
 * and reads whole files back as text or bytes.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace velmora::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p =
            fs::temp_directory_path() / ("velmora-test-" + std::to_string(rd()) + std::to_string(rd()));
        // False means the folder already exists, so another name is drawn and a folder made by
        // someone else is not taken over.
        if (fs::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code form does not throw on a failed removal, which in a destructor would end the
    // program; the folder is then left behind.
    fs::remove_all(path_, ec);
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::testing
