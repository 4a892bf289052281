#pragma once
// TakeScreenShotAndSave: the camera of a scene. A shot makes the shooting menu's buttons transparent,
// reads the drawn frame at the end of a frame, writes it as a PNG file into the data folder, copies it
// into the device's public pictures folder, confirms with a message and shows the buttons again. The
// picture is also kept under its date-time name in the app's picture folder and in the gallery's album,
// where the delete and the save confirmation's gallery refresh find it, and it is shown in the
// save-picture dialog when the content gives one.
//
// Encoding and writing run on a thread of their own, so the frames go on while a shot is saved; every
// step that touches the scene, the messages or the Android side runs on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"
#include "platform/text/translations.h"

namespace velmora {
template <class T>
class ClassBinder;
class Culture;
class DialogSavePictureManager;
class GameObject;
class Image;
class MenuManager;
class Texture;
class DateTime;

class TakeScreenShotAndSave : public Component {
    VELMORA_COMPONENT(TakeScreenShotAndSave)
  public:
    static void Bind(ClassBinder<TakeScreenShotAndSave>& b);

    static constexpr const char* kMessageTitle = PlayerText("Save Picture");
    static constexpr const char* kSavedMessage = PlayerText("Picture is saved to your galery folder");
    static constexpr const char* kNotSavedMessage =
        "Picture is not saved, pelase allow the storage permission for this app";
    static constexpr const char* kDialogTitle = PlayerText("Your picture");
    static constexpr float kStepSeconds = 0.2f;

    // The date-time part of a picture's name: the culture's short date and long time, each cut at its
    // first space, with "/" and ":" turned into "-" (invariant: "03-07-2024 14-05-09").
    static std::string DateTimeText(DateTime date, DateTime time, const Culture& culture);

    void OnCreated() override;

    void TakeShot();
    Sequence TakeScreenShot();
    void SaveScreenShot();
    void DeleteScreenShot();
    void OpenCameraScreenshotPopUp();
    void HideShootingMenu();
    void ShowShootingMenu();
    void RefreshGalleryFolder(std::string path);
    Sequence TakeScreenshot();

    std::string directoryName;
    std::string lastImageName;
    std::string fileName;
    Handle<Image> screenShotImage;
    Handle<GameObject> CameraScreenshotPopUp;
    Handle<MenuManager> menuManager;
    std::vector<Handle<GameObject>> buttons;
    bool wpSavedPicture = false;
    // Where a good shot is shown (may be left unset).
    Handle<DialogSavePictureManager> pictureDialog;

    const std::string& ScreenshotsPath() const { return screenshotsPath; }
    const std::string& AlbumPath() const { return albumPath; }

  private:
    std::string ReturnGalleryFolder();
    void SetMenuAlpha(float alpha);
    // The message of a failed write, and the buttons back.
    void ReportNotSaved(const std::string& reason);

    std::string screenshotsPath;
    std::string albumPath;
    int screenshotCount = 0;
    bool namesRefused_ = false;
};

}  // namespace velmora
