/*
 * Shows a picture in a pop-up and writes it as a PNG to the app's own folder and, where there is a
 * gallery, to an album in it. ShowDialog keeps the full picture and fixes its file name; saving
 * and sharing run SaveShown, which writes off the main thread and then hands the outcome to
 * Finish. SavePicture does the same work directly on the calling thread. Finish reports to the
 * player and refreshes the gallery, and savedAlbumCopy_ lets a later share reuse the file.
 */
#include "pictures/dialog_save_picture_manager.h"

#include <stdexcept>

#include "pictures/picture_names.h"
#include "pictures/share.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/rect_transform.h"
#include "platform/os/clock.h"
#include "platform/sequences/off_thread.h"
#include "platform/storage/file_system.h"
#include "platform/text/culture.h"
#include "platform/text/quote.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu_manager.h"

namespace velmora {

// The files of one save. The app copy's steps fail the whole save; the album copy's failure is kept in
// `albumFailure` and reported to the player.
struct PictureSave {
    // Not owned: the file system has to outlive the save, which may be running off the main
    // thread.
    FileSystem* files = nullptr;
    std::string directoryName;
    std::string pictureName;
    std::string gallery;  // the gallery folder; empty: none

    std::string folder;  // the app copy's folder
    std::string appCopy;
    std::string albumCopy;  // once formed
    bool albumSaved = false;
    std::string albumFailure;

    PictureSave(FileSystem& fs, std::string directory, std::string picture)
        : files(&fs), directoryName(std::move(directory)), pictureName(std::move(picture)) {
        folder = fs.PersistentDataPath() + "/" + directoryName;
        appCopy = folder + "/" + pictureName + ".png";
    }

    void WriteAppCopy(const std::vector<uint8_t>& png) {
        if (!files->DirectoryExists(folder)) files->CreateDirectory(folder);
        files->WriteAllBytes(appCopy, png);
    }

    // Catches its own exceptions, so a failed album copy leaves the app copy in place and Finish
    // can still report.
    void WriteAlbumCopy() {
        try {
            // No separator is added, so gallery has to end in one: "/g/" and "Album" give
            // "/g/Album", but "/g" would give "/gAlbum".
            const std::string albumFolder = gallery + directoryName;
            if (!files->DirectoryExists(albumFolder)) files->CreateDirectory(albumFolder);
            // Set before the copy is made, so a non-empty albumCopy does not prove that the file
            // exists; SaveShown checks for that.
            albumCopy = albumFolder + "/" + pictureName + ".png";
            files->Copy(appCopy, albumCopy);
            albumSaved = true;
        } catch (const std::exception& e) {
            albumFailure = e.what();
        }
    }

    // Falls back to the gallery if the album folder could not be made, and to an empty string if
    // there is no gallery.
    std::string RefreshPath() const { return albumCopy.empty() ? gallery : albumCopy; }
};

namespace {

MenuManager& CanvasMenu(Engine& engine) {
    GameObject* canvas = engine.Find("Canvas");
    MenuManager* menu = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menu) throw MissingReference("no MenuManager on an active \"Canvas\"");
    return *menu;
}

// The save off the main thread: encoding, the app copy, then the album copy when there is a gallery.
struct BackgroundSave {
    // Shared ownership keeps the picture alive for the write even if the dialog shows another one
    // meanwhile.
    std::shared_ptr<const Texture> picture;
    PictureSave save;
    std::string appCopyFailure;

    // A failure is kept as text for SaveShown to throw after the wait. The early return matters
    // because the album copy is made from the app copy.
    void Write() {
        try {
            save.WriteAppCopy(picture->EncodeToPNG());
        } catch (const std::exception& e) {
            appCopyFailure = e.what();
            return;
        }
        if (!save.gallery.empty()) save.WriteAlbumCopy();
    }
};

// A picture much larger than the preview is shown from a copy about the preview's size, averaged from
// blocks of its pixels: drawing (in a window, uploading) the whole picture would cost four times the
// pixels and more for the same look.
std::shared_ptr<const Texture> PreviewOf(std::shared_ptr<const Texture> picture, Vec2 box) {
    // A box side below one unit would become a zero divisor in the next step.
    if (!picture || box.x < 1 || box.y < 1) return picture;
    // Taking the smaller ratio keeps the preview at least as large as the box on both sides. A
    // 2048 x 1536 picture in a 500 x 400 box gives min(4, 3) = 3 and a 682 x 512 preview; the two
    // columns left over are dropped.
    const int k =
        std::min(picture->Width() / static_cast<int>(box.x), picture->Height() / static_cast<int>(box.y));
    if (k < 2) return picture;
    const int w = picture->Width() / k, h = picture->Height() / k, bpp = picture->BytesPerPixel();
    auto preview = std::make_shared<Texture>(w, h, Texture::Format::RGBA32);
    preview->SetFilter(picture->Filter());
    const uint8_t* src = picture->Pixels().data();
    uint8_t* dst = preview->Pixels().data();
    const size_t stride = static_cast<size_t>(picture->Width()) * bpp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, dst += 4) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                const uint8_t* p =
                    src + static_cast<size_t>(y * k + dy) * stride + static_cast<size_t>(x * k) * bpp;
                for (int dx = 0; dx < k; ++dx, p += bpp)
                    for (int c = 0; c < bpp; ++c) sum[c] += p[c];
            }
            // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 12 / 4 =
            // 3, where plain division gives 2. A picture without an alpha byte becomes opaque.
            const unsigned n = static_cast<unsigned>(k * k);
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
            dst[3] = bpp == 4 ? static_cast<uint8_t>((sum[3] + n / 2) / n) : 255;
        }
    return preview;
}

}  // namespace

void DialogSavePictureManager::Bind(ClassBinder<DialogSavePictureManager>& b) {
    using T = DialogSavePictureManager;
    b.Field("dialogState", &T::dialogState)
        .Field("dialogResult", &T::dialogResult)
        .Field("savePictureDialog", &T::savePictureDialog, Settable::No)
        .Field("dialogContent", &T::dialogContent, Settable::No)
        .Field("dialogTitle", &T::dialogTitle, Settable::No);
    // Finish schedules WaitAndShowFailure by this string, so the two have to change together.
    b.Op("SetDialogResult", &T::SetDialogResult)
        .Op("SetDialogState", &T::SetDialogState)
        .Op("WaitAndShowFailure", &T::WaitAndShowFailure)
        .Op("SaveShownPicture", &T::SaveShownPicture)
        .Op("ShareShownPicture", &T::ShareShownPicture);
}

// The dialog may be absent and then leaves an empty handle, but preview and title are required.
// The rename comes last, so the name that DialogBackPressResult looks for is given only after
// those lookups succeed.
void DialogSavePictureManager::OnCreated() {
    GameObject* dialog = engine().Find(kDialogPath);
    savePictureDialog = dialog ? dialog->handle() : Handle<GameObject>();
    GameObject* preview = engine().Find(kPreviewPath);
    GameObject* title = engine().Find(kTitlePath);
    if (!preview || !title)
        throw MissingReference(std::string("no active \"") + (preview ? kTitlePath : kPreviewPath) + "\"");
    dialogContent = preview->GetHandle<RawImage>();
    dialogTitle = title->GetHandle<Text>();
    gameObject().SetName(kObjectName);
}

void DialogSavePictureManager::ShowDialog(const std::string& title, std::shared_ptr<const Texture> content) {
    // The preview is fitted to the image's own rectangle, while shownPicture_ keeps the full
    // picture for saving. PreviewOf takes its copy of the pointer before content is moved from.
    dialogContent->texture = PreviewOf(content, dialogContent->gameObject().rect().Size());
    shownPicture_ = std::move(content);
    dialogTitle->text = title;
    CanvasMenu(engine()).ShowPopUpMenu(savePictureDialog.get());
    if (engine().CurrentSceneName() == kBackKeyScene) MenuManager::popupType = kBackKeyPopUpType;
    dialogState = true;
    // A new picture: the buttons save it under a name of its own.
    shownPictureName_ = NewPictureName();
    // Otherwise ShareShownPicture could share the file of the picture shown before.
    savedAlbumCopy_.clear();
}

// The invariant culture keeps the format independent of the player's locale, and hyphens stand
// where colons would be refused by some file systems. Names made within the same second are equal.
std::string DialogSavePictureManager::NewPictureName() const {
    return "Velmora " + Culture::Invariant().Format(engine().services().clock->Now(), "yyyy-MM-dd HH-mm-ss");
}

void DialogSavePictureManager::ShowMessage(const std::string& title, const std::string& text) {
    MenuManager& menu = CanvasMenu(engine());
    menu.ShowPopUpDialogTitleText(title);
    menu.ShowPopUpDialogCustomMessageText(text);
}

// Encodes and writes before it returns. A failed app copy throws to the caller and skips Finish,
// while refused names are only logged.
void DialogSavePictureManager::SavePicture(const Texture& texture, const std::string& directoryName,
                                           const std::string& pictureName) {
    if (std::string refused = RefusedNames("SavePicture", directoryName, pictureName); !refused.empty()) {
        engine().LogLine(refused);
        return;
    }
    PictureSave save(*engine().services().files, directoryName, pictureName);
    save.WriteAppCopy(texture.EncodeToPNG());
    save.gallery = Share::ReturnGalleryFolder(engine());
    if (!save.gallery.empty()) save.WriteAlbumCopy();
    Finish(save);
}

void DialogSavePictureManager::Finish(PictureSave& save) {
    if (save.gallery.empty()) {
        CallLater("WaitAndShowFailure", kFailureDelaySeconds);
    } else {
        try {
            // Throws the kept failure so that it reaches the log and the player by the same
            // handler as an error raised here.
            if (!save.albumSaved) throw std::runtime_error(save.albumFailure);
            ShowMessage(kSavedTitle, " ");
            engine().LogLine("TOVRIN picture saved");
        } catch (const std::exception& e) {
            engine().LogLine("TOVRIN PATH 2 " + ClipMiddle(e.what()));
            ShowMessage(kNotSavedTitle, " ");
        }
    }
    // Also reached after a failed album copy, and without a gallery, when the path is empty.
    Share::RefreshGalleryFolder(engine(), save.RefreshPath());
}

void DialogSavePictureManager::WaitAndShowFailure() {
    ShowMessage(kNotSavedTitle, kNoGalleryText);
}

// Returns a texture even if the names are refused or the file is missing, so a non-null result
// does not mean that a picture was loaded.
std::shared_ptr<Texture> DialogSavePictureManager::LoadTextureFromFile(const std::string& directory,
                                                                       const std::string& imageName,
                                                                       int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->SetFilter(Texture::FilterMode::Bilinear);
    LoadTextureFromFile(directory, imageName, *texture);
    return texture;
}

void DialogSavePictureManager::LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                   Texture& target) {
    if (std::string refused = RefusedNames("LoadTextureFromFile", directory, imageName); !refused.empty()) {
        engine().LogLine(refused);
        return;
    }
    FileSystem& files = *engine().services().files;
    const std::string path = files.PersistentDataPath() + "/" + directory + "/" + imageName + ".png";
    // A missing file is passed over in silence; one that cannot be decoded is logged.
    if (!files.FileExists(path)) return;
    std::string error;
    if (!target.LoadImage(files.ReadAllBytes(path), &error))
        engine().LogLine("LoadTextureFromFile: " + ClipMiddle(path) + ": " + Clip(error));
    target.Apply();
}

void DialogSavePictureManager::SaveShownPicture(std::string directoryName) {
    StartSequence(SaveShown(std::move(directoryName), false));
}

void DialogSavePictureManager::ShareShownPicture(std::string directoryName) {
    // The file may have been removed since it was saved. If it is gone, the picture is saved again
    // under the same name before it is shared.
    if (!savedAlbumCopy_.empty() && engine().services().files->FileExists(savedAlbumCopy_))
        Share::ShareScreenshot(engine(), savedAlbumCopy_);
    else
        StartSequence(SaveShown(std::move(directoryName), true));
}

// directoryName is taken by value because the sequence goes on after its caller has returned.
Sequence DialogSavePictureManager::SaveShown(std::string directoryName, bool thenShare) {
    // Falls back to the texture on the preview, and below to a fresh name, for a dialog that
    // ShowDialog has not filled.
    std::shared_ptr<const Texture> picture = shownPicture_ ? shownPicture_ : dialogContent->texture;
    if (!picture) throw std::runtime_error("SaveShownPicture: the dialog shows no picture");
    if (shownPictureName_.empty()) shownPictureName_ = NewPictureName();
    if (std::string refused = RefusedNames("SaveShownPicture", directoryName, shownPictureName_);
        !refused.empty()) {
        engine().LogLine(refused);
        co_return;
    }
    // Held by both the sequence and the lambda, so the job lasts until the later of the two is
    // done with it.
    auto job = std::make_shared<BackgroundSave>(BackgroundSave{
        picture, PictureSave(*engine().services().files, directoryName, shownPictureName_), ""});
    // The Java calls stay on the main thread: the gallery is asked before the files are written.
    job->save.gallery = Share::ReturnGalleryFolder(engine());
    auto write = [job] { job->Write(); };
    co_await OffThread(write);
    // A failed app copy ends the sequence here, before Finish, so it brings no message in the
    // dialog and no gallery refresh.
    if (!job->appCopyFailure.empty()) throw std::runtime_error(job->appCopyFailure);
    Finish(job->save);
    if (!job->save.albumCopy.empty() && engine().services().files->FileExists(job->save.albumCopy))
        savedAlbumCopy_ = job->save.albumCopy;
    if (!thenShare) co_return;
    if (savedAlbumCopy_.empty())
        engine().LogLine(
            "ShareShownPicture: the picture is not in the gallery, so there is nothing to share");
    else
        Share::ShareScreenshot(engine(), savedAlbumCopy_);
}

}  // namespace velmora
