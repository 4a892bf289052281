// Temporaries that killed picture saves leave behind are cleared at the next start, in every folder the
// game writes pictures into; the files of running writers and everything else stay.
#include "pictures/picture_folders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

enum class Writer { Gone, Running };

struct LeftoverCase {
    const char* name;
    const char* folder;  // below the data folder
    const char* target;  // the file the temporary was written for
    Writer writer;
    bool removed;
};

pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The device's pictures folder is "sdcard/Pictures", its gallery "sdcard/DCIM/", both in the data folder.
const std::vector<LeftoverCase> kLeftovers = {
    {"ShotInTheDataFolder", "", "Screenshot_17.png", Writer::Gone, true},
    {"AppCopy", "Velmora Camera", "Fizzmoro 03-07-2024 14-05-09.png", Writer::Gone, true},
    {"PublicCopy", "sdcard/Pictures", "Screenshot_17.png", Writer::Gone, true},
    {"GalleryFolder", "sdcard/DCIM", "Screenshot_17.png", Writer::Gone, true},
    {"Album", "sdcard/DCIM/Velmora", "Velmora 2024-03-07 14-05-09.png", Writer::Gone, true},
    {"WriterStillRunning", "sdcard/DCIM/Velmora", "Velmora 2024-03-07 14-05-09.png", Writer::Running, false},
    {"NotAPicture", "", "notes.txt", Writer::Gone, false},
    {"OutsideThePictureFolders", "sdcard/DCIM/Velmora/deeper", "a.png", Writer::Gone, false},
};

TEST(PictureLeftovers, AreClearedAtStartWhereTheirWriterIsGone) {
    testing::TestWorld world;
    const fs::path data = world.data.path();
    world.device.picturesFolder = (data / "sdcard/Pictures").string();
    world.device.galleryFolder = (data / "sdcard/DCIM").string() + "/";
    const pid_t gone = GonePid();
    std::vector<fs::path> files;
    for (const LeftoverCase& c : kLeftovers) {
        const fs::path folder = data / c.folder;
        fs::create_directories(folder);
        const pid_t pid = c.writer == Writer::Gone ? gone : getpid();
        const fs::path temp = folder / ("." + std::string(c.target) + ".tmp-" + std::to_string(pid) + "-3");
        std::ofstream(temp) << "half a picture";
        files.push_back(temp);
    }
    // Pictures themselves, and a name that only looks like a temporary, stay whatever happens.
    const fs::path picture = data / "sdcard/DCIM/Velmora/look.png";
    const fs::path lookalike = data / "sdcard/DCIM" / (".a.png.tmp-" + std::to_string(gone) + "-x");
    std::ofstream(picture) << "png";
    std::ofstream(lookalike) << "png";

    world.Relaunch();
    for (size_t i = 0; i < kLeftovers.size(); ++i)
        EXPECT_EQ(fs::exists(files[i]), !kLeftovers[i].removed) << kLeftovers[i].name;
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_TRUE(fs::exists(lookalike));
}

TEST(PictureLeftovers, StayInSharedStorageWithoutThePermission) {
    testing::TestWorld world;
    const fs::path pictures = world.data.path() / "sdcard/Pictures";
    world.device.picturesFolder = pictures.string();
    world.device.galleryFolder = pictures.string() + "/";
    world.device.storage = StoragePermission::Denied;
    fs::create_directories(pictures);
    const fs::path inShared = pictures / (".Screenshot_1.png.tmp-" + std::to_string(GonePid()) + "-0");
    const fs::path inData = world.data.path() / (".Screenshot_1.png.tmp-" + std::to_string(GonePid()) + "-0");
    std::ofstream(inShared) << "half";
    std::ofstream(inData) << "half";
    world.Relaunch();
    EXPECT_TRUE(fs::exists(inShared));
    EXPECT_FALSE(fs::exists(inData));
}

}  // namespace
}  // namespace velmora
