// The save-picture dialog of "BoySelection": saving a picture with its album copy and the report of each
// outcome, showing the dialog, the relay, reading pictures back, and names that would leave their folder.
#include "pictures/dialog_save_picture_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pictures/dialog_back_press_result.h"
#include "platform/content/texture.h"
#include "platform/sequences/off_thread.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
// Scene path of the message popup. The labels read by MessageTitle and MessageText hang below it,
// and MessageShown asks this object itself.
constexpr const char* kMessage = "Canvas/PopUps/PopUpMessage";

// Every file below a folder, relative to it.
std::vector<std::string> AllFiles(const fs::path& root) {
    std::vector<std::string> out;
    // Only regular files are listed, so comparing two listings shows files added or removed, not
    // changed contents or new empty folders.
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no fixed order; without the sort, two listings of an unchanged
    // folder could compare unequal.
    std::sort(out.begin(), out.end());
    return out;
}

// A small picture whose pixels say which one it is.
Texture Picture(uint8_t shade) {
    // Three bytes a pixel, so 4 x 3 x 3 = 36 bytes of one shade. Width and height differ from each
    // other and from the 64 x 64 asked for when reading back, so a mixed-up size shows.
    Texture t(4, 3, Texture::Format::RGB24);
    for (auto& p : t.Pixels()) p = shade;
    return t;
}

// SetUp describes the device before any scene exists; each test then calls Load, or loads a scene
// of its own, and only after that may it use dialog() or the message helpers. The members below
// are built from world.data, so world has to stay declared first.
struct DialogTest : ::testing::Test {
    testing::TestWorld world;
    fs::path sdcard = world.data.path() / "sdcard";
    // Ends in a separator because the folder name is appended to it as it is: "Gallery/" + "Looks"
    // is a folder in the gallery, "Gallery" + "Looks" a sibling of it.
    std::string gallery = (sdcard / "Gallery").string() + "/";

    // The device and the Android side are given the same folders. The gallery is created here
    // since some cases put files into it before saving; the pictures folder is not.
    void SetUp() override {
        world.device.platform = DevicePlatform::Android;
        world.device.picturesFolder = (sdcard / "Pictures").string();
        world.device.galleryFolder = gallery;
        world.android->picturesDirectory = world.device.picturesFolder;
        world.android->galleryFolder = gallery;
        fs::create_directories(gallery);
    }
    // Two frames let the scene finish its start, during which the dialog switches its popup off.
    // Calls and log are then cleared so that a test sees only what it causes itself. The refreshes
    // are not cleared, so the exact comparisons with Refreshed() also rely on the start asking for
    // none.
    void Load() {
        world.Load("BoySelection");
        world.Frames(2);
        world.android->calls.clear();
        world.log_->ClearLines();
    }
    // Looks the object up under the name it takes at its start, not the one it has in the scene,
    // so it works only after Load.
    DialogSavePictureManager& dialog() {
        return *world.At("Canvas/DialogSavePictureManager").Get<DialogSavePictureManager>();
    }
    std::string Label(const char* below) { return world.At(std::string(kMessage) + below).Get<Text>()->text; }
    std::string MessageTitle() { return Label("/AnimationHolder/Body/HeaderHolder/TextHeader"); }
    std::string MessageText() { return Label("/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"); }
    // A popup under a switched-off parent counts as hidden too. The labels can be read either way,
    // so a title alone does not prove that a message is on screen.
    bool MessageShown() { return world.At(kMessage).activeInHierarchy(); }
    // The gallery refreshes asked for, once Android's UI thread has run them.
    std::vector<std::string> Refreshed() {
        // Refreshes are handed to the UI thread and appear in the list once its queue is run here.
        // The list is not emptied, so a later call returns the earlier paths again.
        world.android->RunUiThread();
        std::vector<std::string> paths;
        for (auto& r : world.android->refreshes) paths.push_back(r.path);
        return paths;
    }
    // Matches the start of a line, so paths or error texts at its end may vary. An empty start
    // would match any line, which is why the table test checks for "" before asking.
    bool LogHas(const std::string& start) {
        for (auto& l : world.logLines())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
};

// One table for every way a save can end.
struct SaveCase {
    const char* name;
    std::function<void(DialogTest&)> arrange;  // after the scene loads
    const char* title;                         // the message at once ("" for none)
    const char* logged;                        // a log line that starts so ("" for none of "TOVRIN")
    // "empty" still means one refresh, with an empty path; "gallery" means the gallery folder
    // itself.
    const char* refresh;                       // "album", "gallery" or "empty"
    // Compares contents, not mere presence: in AlbumCopyExists a file is there but holds the older
    // text, so this is false.
    bool albumCopy;                            // the album copy holds the picture afterwards
    // Given for failing cases as well, where the test checks that the picture is not there and
    // forms the "album" refresh from it.
    const char* albumPath;                     // where the album copy goes, below the sdcard folder
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// DialogTest is already a test fixture for the TEST_F cases, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class SaveCases : public DialogTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCases, EndAsTheTableSays) {
    const SaveCase& c = GetParam();
    Load();
    // Runs after the scene has started with a working gallery, so the change affects the save
    // alone.
    c.arrange(*this);
    const Texture picture = Picture(200);
    dialog().SavePicture(picture, "Looks", "look1");

    // The app copy is written whatever happens to the album copy.
    const fs::path appCopy = world.data.path() / "Looks" / "look1.png";
    // Stops the test here, as every later comparison reads this file.
    ASSERT_TRUE(fs::is_regular_file(appCopy));
    EXPECT_EQ(testing::ReadBytes(appCopy), picture.EncodeToPNG());
    const fs::path album = sdcard / c.albumPath;
    // The file is read only if it exists. In AlbumFolderNotCreatable "Looks" is a plain file, so a
    // path through it counts as not found and the result is false.
    EXPECT_EQ(fs::is_regular_file(album) && testing::ReadBytes(album) == testing::ReadBytes(appCopy),
              c.albumCopy);

    // A hidden message compares as "", so an empty title in the table means that nothing is on
    // screen yet.
    EXPECT_EQ(MessageShown() ? MessageTitle() : "", c.title);
    if (*c.title) {
        // The messages shown at once carry a single space as their text; only the late one
        // explains itself.
        EXPECT_EQ(MessageText(), " ");
    }
    if (*c.logged) {
        EXPECT_TRUE(LogHas(c.logged)) << c.logged;
    } else {
        for (auto& l : world.logLines()) EXPECT_EQ(l.find("TOVRIN"), std::string::npos) << l;
    }

    // The gallery path is read from the Android side as the case left it, not from the fixture's
    // own string.
    const std::string refresh = std::string(c.refresh) == "album" ? album.string()
                                : std::string(c.refresh) == "gallery"
                                    ? world.android->galleryFolder.value_or("")
                                    : "";
    // Exactly one refresh is expected, whatever the outcome: a list holding one empty path is not
    // equal to an empty list.
    EXPECT_EQ(Refreshed(), std::vector<std::string>{refresh});

    // Only the missing gallery is reported later, after 2 seconds.
    world.Seconds(1.9f);
    EXPECT_EQ(MessageShown() ? MessageTitle() : "", c.title);
    // 1.9 + 0.2 = 2.1 seconds, just past the 2 second delay, while the check before it was just
    // short of it.
    world.Seconds(0.2f);
    if (!*c.title) {
        EXPECT_TRUE(MessageShown());
        EXPECT_EQ(MessageTitle(), "PICTURE NOT SAVED");
        EXPECT_EQ(MessageText(), "Galery folder could not be found.");
    }
}

// The entries hold functions that take the fixture, since each test gets a fixture and world of
// its own to change.
std::vector<SaveCase> SaveCaseTable() {
    return {
        SaveCase{"Saved", [](DialogTest&) {}, "PICTURE SAVED", "TOVRIN picture saved", "album", true,
                 "Gallery/Looks/look1.png"},
        // The gallery folder and the folder name are joined as they are.
        SaveCase{"GalleryWithoutSeparator",
                 [](DialogTest& t) { t.world.android->galleryFolder = (t.sdcard / "Gallery").string(); },
                 "PICTURE SAVED", "TOVRIN picture saved", "album", true, "GalleryLooks/look1.png"},
        SaveCase{"NoGalleryFolder", [](DialogTest& t) { t.world.android->galleryFolder = ""; }, "", "",
                 "empty", false, "Looks/look1.png"},
        // A null answer is no folder either (joined to a name it would point wherever the app runs).
        SaveCase{"NullGalleryFolder", [](DialogTest& t) { t.world.android->galleryFolder = std::nullopt; },
                 "", "", "empty", false, "Looks/look1.png"},
        SaveCase{"AlbumFolderNotCreatable",
                 [](DialogTest& t) { std::ofstream(t.gallery + "Looks") << "a file in the way"; },
                 "PICTURE NOT SAVED", "TOVRIN PATH 2 Could not create folder", "gallery", false,
                 "Gallery/Looks/look1.png"},
        SaveCase{"AlbumCopyExists",
                 [](DialogTest& t) {
                     // The folder has to be made first: an ofstream creates no folders, and the
                     // older picture would silently not be written.
                     fs::create_directories(t.gallery + "Looks");
                     std::ofstream(t.gallery + "Looks/look1.png") << "an older picture";
                 },
                 "PICTURE NOT SAVED", "TOVRIN PATH 2 Could not copy", "album", false,
                 "Gallery/Looks/look1.png"},
        SaveCase{"StoragePermissionRefused",
                 [](DialogTest& t) {
                     // With the album folder already there, the refusal shows at the copy, not at
                     // creating the folder, hence the "Could not copy" line.
                     fs::create_directories(t.gallery + "Looks");
                     t.world.device.storage = StoragePermission::Denied;
                 },
                 "PICTURE NOT SAVED", "TOVRIN PATH 2 Could not copy", "album", false,
                 "Gallery/Looks/look1.png"}};
}

// The last argument names each test after its case, as in
// Dialog/SaveCases.EndAsTheTableSays/Saved. GoogleTest needs these names unique and without spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Dialog, SaveCases, ::testing::ValuesIn(SaveCaseTable()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DialogTest, AGalleryQueryThatFailsEndsTheSaveBeforeAnyMessage) {
    Load();
    world.android->failing.insert("Utils.returnGalleryFolder");
    // Guard catches the exception and logs it under the given label, "save", so the test can go on
    // and look at what was done before the failure: the app copy, but no message and no refresh.
    world.engine().Guard("save", [&] { dialog().SavePicture(Picture(1), "Looks", "look1"); });
    EXPECT_TRUE(fs::is_regular_file(world.data.path() / "Looks" / "look1.png"));
    EXPECT_FALSE(MessageShown());
    EXPECT_TRUE(Refreshed().empty());
    EXPECT_TRUE(LogHas("Failure in save: java.lang.RuntimeException: Utils.returnGalleryFolder failed"));
}

TEST_F(DialogTest, SavingTwiceWithTheSameNamesReplacesOnlyTheAppCopy) {
    Load();
    dialog().SavePicture(Picture(10), "Looks", "look1");
    EXPECT_EQ(MessageTitle(), "PICTURE SAVED");
    dialog().SavePicture(Picture(20), "Looks", "look1");
    EXPECT_EQ(testing::ReadBytes(world.data.path() / "Looks" / "look1.png"), Picture(20).EncodeToPNG());
    // The first picture, shade 10, stays in the album while the app copy now holds shade 20: the
    // app copy is overwritten, the album copy never is.
    EXPECT_EQ(testing::ReadBytes(gallery + "Looks/look1.png"), Picture(10).EncodeToPNG());
    EXPECT_EQ(MessageTitle(), "PICTURE NOT SAVED");
    EXPECT_TRUE(LogHas("TOVRIN PATH 2 Could not copy"));
}

TEST_F(DialogTest, NamesThatLeaveTheirFolderAreRefusedAndNothingIsWritten) {
    Load();
    const std::vector<std::string> before = AllFiles(world.data.path());
    // Pairs of folder and picture name: parent steps, an absolute path, a separator inside a
    // picture name, and control characters. The escape \x7f ends before the "o", which is no hex
    // digit.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"../outside", "look"}, {"/tmp", "look"}, {"..", "look"},     {"Looks", "../../look"},
        {"Looks", "a/b"},       {"Looks", ".."},  {"Lo\nks", "look"}, {"Looks", "lo\x7fok"}};
    for (auto& [folder, picture] : names) {
        // Cleared for every pair, so that exactly one line can be asked of this save. The load
        // below comes after that count and may log too.
        world.log_->ClearLines();
        dialog().SavePicture(Picture(1), folder, picture);
        ASSERT_EQ(world.logLines().size(), 1u) << folder << " " << picture;
        EXPECT_EQ(world.logLines()[0].rfind("SavePicture: the ", 0), 0u) << world.logLines()[0];
        EXPECT_NE(world.logLines()[0].find("is refused"), std::string::npos);
        // The line break in "Lo\nks" must not reach the log as it is, or one entry would look like
        // two.
        EXPECT_EQ(world.logLines()[0].find('\n'), std::string::npos);
        Texture target = Picture(7);
        dialog().LoadTextureFromFile(folder, picture, target);
        EXPECT_EQ(target.Pixels(), Picture(7).Pixels());
    }
    EXPECT_EQ(AllFiles(world.data.path()), before);
    EXPECT_FALSE(fs::exists(world.data.path().parent_path() / "outside.png"));
    EXPECT_TRUE(Refreshed().empty());
    EXPECT_FALSE(MessageShown());
}

TEST_F(DialogTest, APictureIsReadBackOrLeftBlank) {
    Load();
    std::shared_ptr<Texture> blank = dialog().LoadTextureFromFile("Looks", "none", 64, 64);
    EXPECT_EQ(blank->Width(), 64);
    EXPECT_EQ(blank->Height(), 64);
    EXPECT_EQ(blank->Filter(), Texture::FilterMode::Bilinear);
    // Four bytes a pixel, 64 x 64 x 4 = 16384 zeros: fully transparent black.
    EXPECT_EQ(blank->Pixels(), std::vector<uint8_t>(64 * 64 * 4, 0));

    dialog().SavePicture(Picture(90), "Looks", "look1");
    std::shared_ptr<Texture> read = dialog().LoadTextureFromFile("Looks", "look1", 64, 64);
    // The size comes from the file; the 64 x 64 asked for applies only to the blank.
    EXPECT_EQ(read->Width(), 4);
    EXPECT_EQ(read->Height(), 3);
    EXPECT_EQ(read->Pixels()[0], 90);
    // The picture was saved without alpha but is read back with four bytes a pixel, so index 3 is
    // the first pixel's alpha, filled in as opaque.
    EXPECT_EQ(read->Pixels()[3], 255);

    Texture target = Picture(7);
    const uint64_t revision = target.Revision();
    dialog().LoadTextureFromFile("Looks", "none", target);
    // An equal revision shows that the target was not written at all, which equal pixels alone
    // would not.
    EXPECT_EQ(target.Revision(), revision);
    dialog().LoadTextureFromFile("Looks", "look1", target);
    EXPECT_EQ(target.Width(), 4);
    EXPECT_EQ(target.Pixels()[0], 90);

    // A damaged picture names its file and changes nothing.
    std::ofstream(world.data.path() / "Looks" / "bad.png") << "not a picture";
    Texture kept = Picture(7);
    dialog().LoadTextureFromFile("Looks", "bad", kept);
    EXPECT_EQ(kept.Pixels(), Picture(7).Pixels());
    EXPECT_TRUE(LogHas("LoadTextureFromFile: " + (world.data.path() / "Looks" / "bad.png").string() + ": "));
}

TEST_F(DialogTest, ShowingTheDialogInBoySelectionLetsTheBackKeyCloseIt) {
    Load();
    EXPECT_FALSE(world.At(DialogSavePictureManager::kDialogPath).activeSelf());  // off after the first frame
    auto picture = std::make_shared<Texture>(Picture(5));
    dialog().ShowDialog("My look", picture);
    EXPECT_TRUE(world.At(DialogSavePictureManager::kDialogPath).activeInHierarchy());
    // Compares pointers: the dialog shows the very texture it was given, not a copy.
    EXPECT_EQ(dialog().dialogContent->texture, picture);
    EXPECT_EQ(dialog().dialogTitle->text, "My look");
    EXPECT_TRUE(dialog().dialogState);
    EXPECT_EQ(MenuManager::popupType, 5);
}

TEST_F(DialogTest, ElsewhereTheBackKeyStateStays) {
    // A scene of its own with just the pieces the dialog looks up.
    world.Load("Main");
    Scene& scene = *world.engine().CurrentScene();
    GameObject& popUps = world.At("Canvas/PopUps");
    GameObject* popUp = popUps.CreateChild("PopUpDialogSavePicture");
    popUp->Add<Animator>();
    popUp->Add<Menu>();
    GameObject* body = popUp->CreateChild("AnimationHolder")->CreateChild("Body");
    body->CreateChild("HeaderHolder")->CreateChild("TextHeader")->Add<Text>();
    body->CreateChild("ContentHolder")->CreateChild("TextBG")->CreateChild("RawImage")->Add<RawImage>();
    GameObject* holder = scene.CreateRoot("PictureDialog");
    auto* manager = holder->Add<DialogSavePictureManager>();
    // Gives the new component its start, by the end of which it has renamed its object. The
    // popup's pieces are built beforehand so that they are there to be found.
    world.Frames(1);
    EXPECT_EQ(holder->name(), "DialogSavePictureManager");
    // A value other than the 5 set in "BoySelection", so that a write by ShowDialog would be
    // noticed. It is static and may hold anything from earlier tests.
    MenuManager::popupType = 3;
    manager->ShowDialog("My look", std::make_shared<Texture>(Picture(5)));
    EXPECT_EQ(MenuManager::popupType, 3);
    EXPECT_TRUE(manager->dialogState);
    EXPECT_TRUE(popUp->activeInHierarchy());
}

TEST_F(DialogTest, TheRelayFindsTheRenamedDialogFromAnywhere) {
    Load();
    EXPECT_EQ(world.engine().FindAny("Canvas/SavePictureDialog"), nullptr);
    // A root of its own, so the relay cannot reach the dialog through its parents or children.
    GameObject* unrelated = world.engine().CurrentScene()->CreateRoot("Unrelated");
    auto* relay = unrelated->Add<DialogBackPressResult>();
    relay->SetResult(true);
    EXPECT_TRUE(dialog().dialogResult);
    relay->SetState(true);
    EXPECT_TRUE(dialog().dialogState);
    relay->SetState(false);
    EXPECT_FALSE(dialog().dialogState);
    // With the dialog's object off, there is nothing to find.
    world.At("Canvas/DialogSavePictureManager").SetActive(false);
    // The same relay worked a moment ago, so an earlier find does not carry over to this call.
    EXPECT_THROW(relay->SetResult(false), MissingReference);
}

TEST_F(DialogTest, TheDialogsButtonsSaveTheShownPictureOffTheMainThreadAndShareIt) {
    Load();
    dialog().ShowDialog("Your picture", std::make_shared<Texture>(Picture(60)));
    dialog().ShareShownPicture("Velmora");  // not saved yet: saved first, then shared
    // Both steps are needed: the wait lets the worker finish the files, and the frame lets the
    // main thread take the result, show the message and start the share.
    WorkerPool::Shared().WaitIdle();
    world.Frames(1);
    const std::string album = gallery + "Velmora/Velmora 2026-12-23 10-00-00.png";
    EXPECT_EQ(testing::ReadBytes(album), Picture(60).EncodeToPNG());
    EXPECT_EQ(MessageTitle(), "PICTURE SAVED");
    ASSERT_EQ(world.android->shares.size(), 1u);
    EXPECT_EQ(world.android->shares[0].streamUri, "file://" + album);
    EXPECT_EQ(Refreshed(), std::vector<std::string>{album});
    // Saved once: a second share shares at once, and a second save finds the album copy there.
    dialog().ShareShownPicture("Velmora");
    // Counted without a wait or a frame in between, so the second share goes out within the call.
    EXPECT_EQ(world.android->shares.size(), 2u);
    // The name is made from the same folder and time again, so the save meets its own earlier
    // album copy, as in AlbumCopyExists.
    dialog().SaveShownPicture("Velmora");
    WorkerPool::Shared().WaitIdle();
    world.Frames(1);
    EXPECT_EQ(MessageTitle(), "PICTURE NOT SAVED");
}

}  // namespace
}  // namespace velmora
