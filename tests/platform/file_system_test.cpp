/*
 * Exercises FileSystem against real files in a temporary folder: joining paths, creating folders,
 * whole-file reads and writes, copies, deletes, links and the storage permission. Most tests act
 * through a FileSystem rooted in that folder, then check the result through plain standard streams
 * and directory listings. Failures are caught as std::runtime_error and judged by whether the
 * message names the path concerned. Many tests end by listing a folder, so a failed or repeated
 * operation that leaves a stray file behind is noticed too.
 */
#include "platform/storage/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "support/case_name.h"
#include "support/recording_device.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

class FileSystemTest : public ::testing::Test {
  protected:
    static std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
    // Reads through a standard stream and not through FileSystem, so checks on a copy don't lean
    // on the code under test. A file that can't be opened gives an empty string, so comparing with
    // non-empty text also proves the file is there.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the folder, so a test sees stray temporary files.
    std::vector<std::string> Listing(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // directory_iterator gives entries in no specified order; sorting makes the list
        // comparable with a fixed one. Folders are listed by name as well, but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The message of the runtime_error that fn throws.
    template <typename Fn>
    static std::string FailureOf(Fn fn) {
        // std::filesystem::filesystem_error derives from std::runtime_error, so it is caught here
        // as well. An exception of another type passes through and fails the test. When nothing is
        // thrown, ADD_FAILURE records that without stopping the test.
        try {
            fn();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        ADD_FAILURE() << "no std::runtime_error thrown";
        return "";
    }

    // Must stay declared before root_, whose initialiser reads it: members are initialised in
    // order of declaration. GoogleTest builds a new fixture for each test, so no files carry over
    // between tests.
    testing::TempDir temp_;
    fs::path root_ = temp_.path();
};

struct Join {
    const char* a;
    const char* b;
    const char* joined;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Join.
// Without it a failing case would print as raw bytes.
void PrintTo(const Join& j, std::ostream* os) {
    *os << "\"" << j.a << "\" and \"" << j.b << "\"";
}

class CombineTest : public ::testing::TestWithParam<Join> {};

TEST_P(CombineTest, JoinsWithOneSeparator) {
    EXPECT_EQ(FileSystem::Combine(GetParam().a, GetParam().b), GetParam().joined);
}

// An absolute second part replaces the first: "/data/files" with "/sdcard/a.png" gives
// "/sdcard/a.png". An empty part on either side adds no separator. The index goes into the case
// name because GoogleTest needs the names to be distinct.
INSTANTIATE_TEST_SUITE_P(
    Paths, CombineTest,
    ::testing::Values(Join{"/data/files", "Screenshot_5.png", "/data/files/Screenshot_5.png"},
                      Join{"/data/files/", "Screenshot_5.png", "/data/files/Screenshot_5.png"},
                      Join{"/data/files", "/sdcard/a.png", "/sdcard/a.png"}, Join{"", "a.png", "a.png"},
                      Join{"/data", "", "/data"}, Join{"/", "a", "/a"}, Join{"a", "b/c", "a/b/c"}),
    [](const auto& p) { return testing::CaseName(p.index, std::string(p.param.a) + " " + p.param.b); });

TEST_F(FileSystemTest, DataFolderIsCreatedAndHasNoClosingSeparator) {
    // Nothing has made this folder yet and no later call does, so the constructor itself has to
    // create it.
    const FileSystem files((root_ / "files").string() + "/");
    EXPECT_EQ(files.PersistentDataPath(), (root_ / "files").string());
    EXPECT_TRUE(files.DirectoryExists(files.PersistentDataPath()));
}

TEST_F(FileSystemTest, ExistenceTellsFilesFromFolders) {
    FileSystem files(root_);
    files.WriteAllBytes(root_ / "a.png", Bytes("x"));
    EXPECT_TRUE(files.FileExists(root_ / "a.png"));
    EXPECT_FALSE(files.DirectoryExists(root_ / "a.png"));
    EXPECT_TRUE(files.DirectoryExists(root_));
    EXPECT_FALSE(files.FileExists(root_));
    EXPECT_FALSE(files.FileExists(root_ / "missing"));
    EXPECT_FALSE(files.DirectoryExists(root_ / "missing"));
    EXPECT_FALSE(files.FileExists(""));
}

TEST_F(FileSystemTest, CreateDirectoryMakesTheWholePath) {
    FileSystem files(root_);
    files.CreateDirectory(root_ / "Pics" / "Looks" / "deep");
    EXPECT_TRUE(files.DirectoryExists(root_ / "Pics" / "Looks" / "deep"));
    files.CreateDirectory(root_ / "Pics");  // already there
    files.WriteAllBytes(root_ / "file", Bytes("x"));
    EXPECT_THAT(FailureOf([&] { files.CreateDirectory(root_ / "file"); }),
                HasSubstr((root_ / "file").string()));
    // The message must hold the path that was asked for, not just the file that stands in its way.
    EXPECT_THAT(FailureOf([&] { files.CreateDirectory(root_ / "file" / "below"); }),
                HasSubstr((root_ / "file" / "below").string()));
}

TEST_F(FileSystemTest, WriteReplacesWholeAndReadsBack) {
    FileSystem files(root_);
    const fs::path p = root_ / "Screenshot_7.png";
    // Longer than the next write on purpose: 19 bytes, then 6. Overwriting in place without
    // truncating would leave 13 old bytes at the end.
    files.WriteAllBytes(p, Bytes("first picture, long"));
    files.WriteAllBytes(p, Bytes("second"));
    EXPECT_EQ(files.ReadAllBytes(p), Bytes("second"));
    // Writing no bytes still leaves a file, and reading it gives an empty result where a missing
    // file would throw.
    files.WriteAllBytes(p, {});
    EXPECT_TRUE(files.ReadAllBytes(p).empty());
    // 3 MiB, filled with a pattern that wraps at 256 (i = 37 gives 259, stored as 3), so lost or
    // swapped bytes show up in the comparison.
    std::vector<uint8_t> big(3 << 20);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    files.WriteAllBytes(p, big);
    EXPECT_EQ(files.ReadAllBytes(p), big);
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"Screenshot_7.png"});
}

TEST_F(FileSystemTest, FailedWriteNamesThePathAndLeavesNothing) {
    FileSystem files(root_);
    // Writing doesn't create missing parent folders; the final listing confirms that this one was
    // not made.
    const fs::path p = root_ / "no-such-folder" / "a.png";
    EXPECT_THAT(FailureOf([&] { files.WriteAllBytes(p, Bytes("x")); }), HasSubstr(p.string()));
    fs::create_directory(root_ / "dir");
    EXPECT_THAT(FailureOf([&] { files.WriteAllBytes(root_ / "dir", Bytes("x")); }),
                HasSubstr((root_ / "dir").string()));
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"dir"});
    EXPECT_TRUE(Listing(root_ / "dir").empty());
}

TEST_F(FileSystemTest, ReadingWhatIsNotAFileFails) {
    FileSystem files(root_);
    EXPECT_THAT(FailureOf([&] { files.ReadAllBytes(root_ / "missing.png"); }),
                HasSubstr((root_ / "missing.png").string()));
    EXPECT_THAT(FailureOf([&] { files.ReadAllBytes(root_); }), HasSubstr(root_.string()));
}

TEST_F(FileSystemTest, ACappedReadRefusesALargerFileAndTellsALinkFromWhatItLeadsTo) {
    FileSystem files(root_);
    files.WriteAllBytes(root_ / "ten", Bytes("0123456789"));
    // The cap is inclusive: ten bytes pass a cap of 10 and fail a cap of 9, and the message gives
    // the file's real size.
    EXPECT_EQ(files.ReadAllBytes(root_ / "ten", 10), Bytes("0123456789"));
    EXPECT_THAT(FailureOf([&] { files.ReadAllBytes(root_ / "ten", 9); }),
                AllOf(HasSubstr((root_ / "ten").string()), HasSubstr("10 bytes")));

    fs::create_directories(root_ / "real");
    fs::create_directory_symlink(root_ / "real", root_ / "link");
    // The target is never created. IsLink must examine the link itself, since following this one
    // would find nothing.
    fs::create_symlink(root_ / "gone", root_ / "dangling");
    EXPECT_TRUE(files.IsLink(root_ / "link"));
    EXPECT_TRUE(files.IsLink(root_ / "dangling"));
    EXPECT_FALSE(files.IsLink(root_ / "real"));
    EXPECT_FALSE(files.IsLink(root_ / "ten"));
    EXPECT_FALSE(files.IsLink(root_ / "missing"));
}

TEST_F(FileSystemTest, CopyNeverReplaces) {
    FileSystem files(root_);
    const fs::path src = root_ / "Screenshot_3.png", dst = root_ / "album" / "Screenshot_3.png";
    files.CreateDirectory(root_ / "album");
    files.WriteAllBytes(src, Bytes("first shot"));
    files.Copy(src, dst);
    EXPECT_EQ(Read(dst), "first shot");

    // A second shot with the same number: the copy refuses and the album keeps the first picture.
    files.WriteAllBytes(src, Bytes("second shot"));
    EXPECT_THAT(FailureOf([&] { files.Copy(src, dst); }),
                AllOf(HasSubstr(src.string()), HasSubstr(dst.string()), HasSubstr("exists")));
    EXPECT_EQ(Read(dst), "first shot");
    EXPECT_EQ(Listing(root_ / "album"), std::vector<std::string>{"Screenshot_3.png"});

    // Onto itself is onto an existing file.
    EXPECT_THAT(FailureOf([&] { files.Copy(src, src); }), HasSubstr("exists"));
    EXPECT_EQ(Read(src), "second shot");
}

TEST_F(FileSystemTest, CopyOfMissingSourceOrIntoMissingFolderFails) {
    FileSystem files(root_);
    const fs::path src = root_ / "none.png";
    EXPECT_THAT(FailureOf([&] { files.Copy(src, root_ / "b.png"); }), AllOf(HasSubstr(src.string())));
    EXPECT_FALSE(files.FileExists(root_ / "b.png"));
    files.WriteAllBytes(root_ / "a.png", Bytes("x"));
    EXPECT_THAT(FailureOf([&] { files.Copy(root_ / "a.png", root_ / "nope" / "a.png"); }),
                HasSubstr((root_ / "nope" / "a.png").string()));
    EXPECT_THAT(FailureOf([&] { files.Copy(root_, root_ / "c.png"); }), HasSubstr(root_.string()));
    // Neither b.png, c.png nor the folder "nope" may appear after the three failed copies.
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"a.png"});
}

TEST_F(FileSystemTest, DeleteRemovesFilesOnly) {
    FileSystem files(root_);
    files.WriteAllBytes(root_ / "a.png", Bytes("x"));
    files.Delete(root_ / "a.png");
    EXPECT_FALSE(files.FileExists(root_ / "a.png"));
    files.Delete(root_ / "a.png");                // gone already
    files.Delete(root_ / "no-folder" / "a.png");  // nor its folder
    files.Delete("");
    files.CreateDirectory(root_ / "Pics");
    // The folder is empty, which std::filesystem::remove would delete without complaint, so Delete
    // has to tell folders apart itself.
    EXPECT_THAT(FailureOf([&] { files.Delete(root_ / "Pics"); }), HasSubstr((root_ / "Pics").string()));
    EXPECT_TRUE(files.DirectoryExists(root_ / "Pics"));
}

TEST_F(FileSystemTest, RenameWithoutReplacingRefusesAnExistingName) {
    FileSystem files(root_);
    files.WriteAllBytes(root_ / "a", Bytes("a"));
    files.WriteAllBytes(root_ / "b", Bytes("b"));
    // A taken name is an ordinary answer, false, with both files untouched; a missing source
    // throws instead.
    EXPECT_FALSE(RenameWithoutReplacing(root_ / "a", root_ / "b"));
    EXPECT_EQ(Read(root_ / "a"), "a");
    EXPECT_EQ(Read(root_ / "b"), "b");
    EXPECT_TRUE(RenameWithoutReplacing(root_ / "a", root_ / "c"));
    EXPECT_EQ(Read(root_ / "c"), "a");
    EXPECT_FALSE(files.FileExists(root_ / "a"));
    EXPECT_THROW(RenameWithoutReplacing(root_ / "missing", root_ / "d"), std::runtime_error);
}

// As on a phone: the public pictures folder and the gallery are written only with the storage permission,
// by any way of writing; the data folder never needs it. Two spellings of one place are the same place.
TEST_F(FileSystemTest, SharedStorageNeedsTheStoragePermission) {
    // Declared before files, which is given a pointer to it, so it is destroyed after files.
    testing::RecordingDevice device;
    device.picturesFolder = (root_ / "Pictures").string();
    // Closing separator here but none on the pictures folder: both forms must be recognised.
    device.galleryFolder = (root_ / "DCIM").string() + "/";
    FileSystem files(root_ / "data");
    files.SetSharedStorage(&device);
    files.WriteAllBytes(root_ / "data" / "a.png", Bytes("a"));
    fs::create_directories(root_ / "Pictures");
    fs::create_directories(root_ / "DCIM" / "Album");
    std::ofstream(root_ / "Pictures" / "old.png") << "old";

    const fs::path data = root_ / "data" / "a.png";
    // The lambdas capture by reference and run three times each, twice refused and once granted.
    // The third reaches Pictures by way of "data/..", so comparing the unresolved path with the
    // folder's prefix would miss it.
    const std::vector<std::function<void()>> writes = {
        [&] { files.WriteAllBytes(root_ / "Pictures" / "b.png", Bytes("b")); },
        [&] { files.Copy(data, root_ / "DCIM" / "Album" / "a.png"); },
        [&] { files.Copy(data, root_ / "data" / ".." / "Pictures" / "c.png"); },
        [&] { files.CreateDirectory(root_ / "DCIM" / "New"); },
        [&] { files.Delete(root_ / "Pictures" / "old.png"); },
    };
    for (StoragePermission refused : {StoragePermission::Denied, StoragePermission::NotAsked}) {
        device.storage = refused;
        for (size_t i = 0; i < writes.size(); ++i)
            EXPECT_THAT(FailureOf(writes[i]), HasSubstr("Permission denied")) << "write " << i;
        files.WriteAllBytes(root_ / "data" / "b.png", Bytes("b"));  // the app's own folder
    }
    EXPECT_EQ(Listing(root_ / "Pictures"), std::vector<std::string>{"old.png"});
    EXPECT_TRUE(Listing(root_ / "DCIM" / "Album").empty());
    EXPECT_FALSE(fs::exists(root_ / "DCIM" / "New"));

    // Only the device's state changes, with no new SetSharedStorage call, so the permission has to
    // be looked up at the time of each write.
    device.storage = StoragePermission::Granted;
    for (auto& write : writes) write();
    EXPECT_EQ(Listing(root_ / "Pictures"), (std::vector<std::string>{"b.png", "c.png"}));
    EXPECT_EQ(Read(root_ / "DCIM" / "Album" / "a.png"), "a");
}

TEST_F(FileSystemTest, KnowsWhatItWroteItself) {
    FileSystem files(root_);
    files.WriteAllBytes(root_ / "a.png", Bytes("a"));
    files.Copy(root_ / "a.png", root_ / "b.png");
    // Written past FileSystem, so the file exists but must not count as its own.
    std::ofstream(root_ / "c.png") << "c";
    EXPECT_TRUE(files.WrittenThisRun(root_ / "a.png"));
    EXPECT_TRUE(files.WrittenThisRun(root_ / "." / "b.png"));
    EXPECT_FALSE(files.WrittenThisRun(root_ / "c.png"));
    EXPECT_FALSE(files.WrittenThisRun(""));
}

}  // namespace
}  // namespace velmora
