#include "pictures/take_screen_shot_and_save.h"

#include <exception>
#include <stdexcept>

#include "pictures/dialog_save_picture_manager.h"
#include "pictures/picture_names.h"
#include "pictures/share.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/android_bridge.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "platform/os/renderer.h"
#include "platform/sequences/off_thread.h"
#include "platform/storage/file_system.h"
#include "platform/text/culture.h"
#include "platform/text/quote.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"
#include "shell/sound_manager.h"

namespace velmora {

namespace {

// The files of one shot, written off the main thread. Empty paths are left out.
struct ShotFiles {
    std::shared_ptr<const Texture> picture;
    FileSystem* files = nullptr;
    std::string dataCopy;        // "Screenshot_" + n + ".png" in the data folder, replaced when there
    std::string publicCopy;      // "Screenshot_" + n + ".png" in the public pictures folder, never replaced
    std::string noPublicFolder;  // why there is no public copy to make, when the copy cannot be made
    // The date-time name goes into the app's picture folder and the album, neither of which ever has a
    // file replaced: a picture taken in the same second as an earlier one is named "... (2).png", and so
    // on. Empty folders are left out.
    std::string appFolder, albumFolder;  // each ending with "/"
    std::string nameStem;                // "Fizzmoro " + date-time text
    std::string savedName;               // the name it got, once the app copy is written
    std::string error;                   // why a write or copy failed; the later ones were not tried

    static constexpr int kMostNames = 1000;

    std::string NameFor(int k) const {
        return nameStem + (k == 1 ? "" : " (" + std::to_string(k) + ")") + ".png";
    }
    bool Taken(const std::string& folder, const std::string& name) const {
        std::error_code ec;
        return !folder.empty() && std::filesystem::symlink_status(folder + name, ec).type() !=
                                      std::filesystem::file_type::not_found;
    }

    // The app copy under the first name free in both folders; writing it new claims the name against a
    // shot saved beside this one.
    void WriteAppCopy(const std::vector<uint8_t>& png) {
        if (!appFolder.empty() && !files->DirectoryExists(appFolder)) files->CreateDirectory(appFolder);
        for (int k = 1; k <= kMostNames; ++k) {
            const std::string name = NameFor(k);
            if (Taken(appFolder, name) || Taken(albumFolder, name)) continue;
            if (!appFolder.empty() && !files->WriteNew(appFolder + name, png)) continue;
            savedName = name;
            return;
        }
        throw std::runtime_error("Could not name the picture: " + std::to_string(kMostNames) +
                                 " pictures named " + Quote(nameStem) + " are there already");
    }

    void Write() {
        try {
            const std::vector<uint8_t> png = picture->EncodeToPNG();
            files->WriteAllBytes(dataCopy, png);
            if (!appFolder.empty() || !albumFolder.empty()) WriteAppCopy(png);
            if (!noPublicFolder.empty()) throw std::runtime_error(noPublicFolder);
            if (!publicCopy.empty()) files->Copy(dataCopy, publicCopy);
            if (!albumFolder.empty())
                files->Copy(appFolder.empty() ? dataCopy : appFolder + savedName, albumFolder + savedName);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
};

std::string BeforeFirstSpace(const std::string& text) {
    return text.substr(0, text.find(' '));
}

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

}  // namespace

void TakeScreenShotAndSave::Bind(ClassBinder<TakeScreenShotAndSave>& b) {
    using T = TakeScreenShotAndSave;
    b.Field("screenshotsPath", &T::screenshotsPath, Settable::No)
        .Field("albumPath", &T::albumPath, Settable::No)
        .Field("directoryName", &T::directoryName)
        .Field("lastImageName", &T::lastImageName)
        .Field("fileName", &T::fileName)
        .Field("screenShotImage", &T::screenShotImage)
        .Field("CameraScreenshotPopUp", &T::CameraScreenshotPopUp)
        .Field("menuManager", &T::menuManager)
        .Field("buttons", &T::buttons)
        .Field("wpSavedPicture", &T::wpSavedPicture)
        .Field("screenshotCount", &T::screenshotCount, Settable::No)
        .Field("pictureDialog", &T::pictureDialog);
    b.Op("TakeShot", &T::TakeShot)
        .Op("TakeScreenShot", &T::TakeScreenShot)
        .Op("SaveScreenShot", &T::SaveScreenShot)
        .Op("DeleteScreenShot", &T::DeleteScreenShot)
        .Op("OpenCameraScreenshotPopUp", &T::OpenCameraScreenshotPopUp)
        .Op("HideShootingMenu", &T::HideShootingMenu)
        .Op("ShowShootingMenu", &T::ShowShootingMenu)
        .Op("RefreshGalleryFolder", &T::RefreshGalleryFolder)
        .Op("TakeScreenshot", &T::TakeScreenshot);
}

std::string TakeScreenShotAndSave::DateTimeText(DateTime date, DateTime time, const Culture& culture) {
    const std::string timePart = Replaced(BeforeFirstSpace(culture.LongTime(time)), ':', '-');
    const std::string datePart = Replaced(BeforeFirstSpace(culture.ShortDate(date)), '/', '-');
    return datePart + " " + timePart;
}

void TakeScreenShotAndSave::OnCreated() {
    if (std::string refused = RefusedNames(kTypeName, directoryName, ""); !refused.empty()) {
        // No folder is made for such a name, and no shot writes anything.
        namesRefused_ = true;
        engine().LogLine(refused);
        return;
    }
    FileSystem& files = *engine().services().files;
    screenshotsPath = files.PersistentDataPath() + "/" + directoryName + "/";
    // A failing query ends the set-up here, with no album.
    const std::string gallery = ReturnGalleryFolder();
    if (gallery.empty()) {
        // Without a gallery folder the album would be a folder at the root of the file system.
        engine().LogLine(std::string(kTypeName) +
                         ": no gallery folder, so pictures are not put into an album");
    } else {
        // One separator between the gallery folder and the album, also when the folder ends with one.
        albumPath = FileSystem::Combine(gallery, directoryName) + "/";
    }
    for (const std::string* folder : {&screenshotsPath, &albumPath}) {
        if (folder->empty() || files.DirectoryExists(*folder)) continue;
        try {
            files.CreateDirectory(*folder);
        } catch (const std::exception& e) {
            // A later shot says what it could not write there.
            engine().LogLine(std::string(kTypeName) + ": " + ClipMiddle(e.what()));
        }
    }
    wpSavedPicture = false;
}

std::string TakeScreenShotAndSave::ReturnGalleryFolder() {
    return Share::ReturnGalleryFolder(engine(), true);
}

void TakeScreenShotAndSave::RefreshGalleryFolder(std::string path) {
    Share::RefreshGalleryFolder(engine(), path);
}

void TakeScreenShotAndSave::TakeShot() {
    StartSequence(TakeScreenShot());
}

void TakeScreenShotAndSave::SetMenuAlpha(float alpha) {
    for (auto& button : buttons) {
        CanvasGroup* group = button->Get<CanvasGroup>();
        if (!group) throw MissingReference("the button " + Quote(button->Path()) + " has no CanvasGroup");
        group->alpha = alpha;
    }
}

void TakeScreenShotAndSave::HideShootingMenu() {
    SetMenuAlpha(0);
}

void TakeScreenShotAndSave::ShowShootingMenu() {
    SetMenuAlpha(1);
}

void TakeScreenShotAndSave::ReportNotSaved(const std::string& reason) {
    engine().LogLine(std::string(kTypeName) + ": the picture is not saved: " + ClipMiddle(reason));
    menuManager->ShowPopUpMessage(kMessageTitle, kNotSavedMessage);
    ShowShootingMenu();
}

Sequence TakeScreenShotAndSave::TakeScreenShot() {
    if (namesRefused_) {
        engine().LogLine(std::string(kTypeName) + ": no picture is taken: the folder name " +
                         Quote(directoryName) + " is refused");
        co_return;
    }
    HideShootingMenu();
    // Whatever ends the shot early, the buttons come back.
    std::exception_ptr failure;
    try {
        // The picture's memory is taken on another thread while the first wait runs: the first touch of
        // six fresh megabytes costs the main thread several milliseconds.
        auto made = std::make_shared<std::shared_ptr<Texture>>();
        auto allocate = [made, w = engine().screen().width, h = engine().screen().height](StopToken stop) {
            if (stop.stop_requested()) return;  // the shot has ended already
            try {
                *made = std::make_shared<Texture>(w, h, Texture::Format::RGB24);
            } catch (const std::exception&) {
                // A screen of no size: made here again below, where the failure ends the shot.
            }
        };
        OffThread allocation(allocate);
        co_await WaitSeconds(kStepSeconds);

        Services& s = engine().services();
        const DateTime timeRead = s.clock->Now();
        const DateTime dateRead = s.clock->Now();
        const std::string dateTime = DateTimeText(dateRead, timeRead, *s.culture);
        co_await allocation;
        std::shared_ptr<Texture> picture = *made;
        if (!picture || picture->Width() != engine().screen().width ||
            picture->Height() != engine().screen().height)
            picture = std::make_shared<Texture>(engine().screen().width, engine().screen().height,
                                                Texture::Format::RGB24);
        // A wait for the end of the frame also makes sure the frame is drawn.
        co_await WaitEndOfFrame();

        if (!s.renderer || !s.renderer->CaptureFrame(*picture))
            throw std::runtime_error("the drawn frame could not be read back");
        picture->Apply();
        // The shutter sounds as the picture is taken (there is no sound manager in a scene started alone).
        if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_PhotoShutter();
        co_await WaitSeconds(kStepSeconds);

        fileName = "Fizzmoro " + dateTime + ".png";
        const std::string shotName = "Screenshot_" + std::to_string(s.random->Range(0, 10000)) + ".png";
        auto job = std::make_shared<ShotFiles>();
        job->picture = picture;
        job->files = s.files;
        job->dataCopy = FileSystem::Combine(s.files->PersistentDataPath(), shotName);
        job->appFolder = screenshotsPath;
        job->nameStem = "Fizzmoro " + dateTime;
        // The Java calls stay on the main thread; the data folder's files are written even when they fail.
        std::exception_ptr bridgeFailure;
        try {
            if (!s.android) throw AndroidUnavailable("Environment.getExternalStoragePublicDirectory");
            const std::string publicFolder = s.android->PublicPicturesDirectory();
            if (publicFolder.empty() || publicFolder[0] != '/')
                job->noPublicFolder = "Could not copy '" + job->dataCopy +
                                      "': the device names no public pictures folder (" +
                                      Quote(publicFolder) + ")";
            else
                job->publicCopy = FileSystem::Combine(publicFolder, shotName);
            if (albumPath.empty())
                engine().LogLine(std::string(kTypeName) + ": no gallery folder, so " + Quote(fileName) +
                                 " is not put into an album");
            else
                job->albumFolder = albumPath;
        } catch (...) {
            bridgeFailure = std::current_exception();
        }
        auto write = [job] { job->Write(); };
        co_await OffThread(write);
        if (!job->savedName.empty()) fileName = job->savedName;
        if (bridgeFailure) std::rethrow_exception(bridgeFailure);
        if (!job->error.empty()) {
            ReportNotSaved(job->error);
            co_return;
        }

        menuManager->ShowPopUpMessage(kMessageTitle, kSavedMessage);
        lastImageName = screenshotsPath + fileName;
        co_await WaitSeconds(kStepSeconds);
        ShowShootingMenu();
        if (pictureDialog) pictureDialog->ShowDialog(kDialogTitle, picture);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    ShowShootingMenu();
    std::rethrow_exception(failure);
}

void TakeScreenShotAndSave::SaveScreenShot() {
    if (!gameObject().activeInHierarchy()) return;
    if (!albumPath.empty()) {
        engine().LogLine("testSLIKa");
        engine().LogLine(ClipMiddle(albumPath + fileName));
        try {
            menuManager->ShowPopUpMessage(kMessageTitle, kSavedMessage);
        } catch (const std::exception& e) {
            engine().LogLine("No PopUpMessage " + Clip(e.what()));
        }
    }
    RefreshGalleryFolder(albumPath + fileName);
}

void TakeScreenShotAndSave::DeleteScreenShot() {
    FileSystem& files = *engine().services().files;
    if (files.FileExists(lastImageName)) files.Delete(lastImageName);
}

void TakeScreenShotAndSave::OpenCameraScreenshotPopUp() {
    menuManager->ShowPopUpMenu(CameraScreenshotPopUp.get());
}

Sequence TakeScreenShotAndSave::TakeScreenshot() {
    // The drawn frame, at the screen's size; a blank 1280 x 720 picture where no frame can be read.
    auto picture = std::make_shared<Texture>(1280, 720, Texture::Format::RGB24);
    co_await WaitEndOfFrame();
    Services& s = engine().services();
    if (s.renderer && s.renderer->CaptureFrame(*picture)) picture->Apply();
    auto job = std::make_shared<ShotFiles>();
    job->picture = picture;
    job->files = s.files;
    job->dataCopy = FileSystem::Combine(s.files->PersistentDataPath(),
                                        "Screenshot_" + std::to_string(screenshotCount) + ".png");
    ++screenshotCount;
    auto write = [job] { job->Write(); };
    co_await OffThread(write);
    if (!job->error.empty()) throw std::runtime_error(job->error);
    engine().LogLine("Screenshot saved: " + job->dataCopy);
}

}  // namespace velmora
