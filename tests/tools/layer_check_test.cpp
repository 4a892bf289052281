// tools/check_layers.py on a source tree of one file: inside the engine layer a folder includes only the
// folders it is allowed, and every engine file sits in a folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct LayerCase {
    const char* file;     // under src/
    const char* include;  // what it includes
    const char* refusal;  // a piece of the line that refuses it, or nullptr when it is allowed
};

TEST(LayerCheck, EngineFoldersIncludeOnlyTheFoldersTheirLineAllows) {
    const LayerCase cases[] = {
        {"platform/text/quote.cpp", "platform/object/engine.h", "text/ may include only itself"},
        {"platform/storage/preference_store.cpp", "platform/text/quote.h", nullptr},
        {"platform/storage/preference_store.cpp", "platform/object/engine.h",
         "storage/ may include only os, text"},
        {"platform/sequences/scheduler.cpp", "platform/sequences/sequence.h", nullptr},
        {"platform/loose.cpp", "platform/text/quote.h", "outside its folders"},
        {"platform/audio/mixer.cpp", "platform/text/quote.h",
         "not in tools/check_layers.py's ENGINE_FOLDERS"},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        testing::TempDir temp;
        const fs::path file = temp.path() / "src" / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#include \"" << c.include << "\"\n";
        const fs::path out = temp.path() / "layers.out";
        const std::string cmd = "python3 '" + std::string(VELMORA_SOURCE_DIR) + "/tools/check_layers.py' '" +
                                (temp.path() / "src").string() + "' >'" + out.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        const std::string said = testing::ReadText(out);
        if (c.refusal) {
            EXPECT_EQ(status, 1) << said;
            EXPECT_NE(said.find(std::string("src/") + c.file + ":1: "), std::string::npos) << said;
            EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
        } else {
            EXPECT_EQ(status, 0) << said;
        }
    }
}

}  // namespace
}  // namespace velmora
