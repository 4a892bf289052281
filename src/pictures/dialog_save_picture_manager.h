#pragma once
// DialogSavePictureManager: the save-picture pop-up of a scene, a dialog with a title and a preview. It
// saves a picture as a PNG file in a folder of the data folder and copies it into an album of the
// gallery, says how that went through the message pop-up, asks the gallery to scan the new file, and
// reads saved pictures back into textures. Its object renames itself "DialogSavePictureManager", the name
// by which DialogBackPressResult finds it.
//
// Picture files, for a folder name d and a picture name p:
//   app copy    data folder + "/" + d + "/" + p + ".png"   replaced when it exists
//   album copy  gallery folder + d + "/" + p + ".png"       never replaced; no separator is put between
//                                                          the gallery folder and d
#include <memory>
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"
#include "platform/text/translations.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class RawImage;
class Text;
class Texture;
struct PictureSave;

class DialogSavePictureManager : public Component {
    VELMORA_COMPONENT(DialogSavePictureManager)
  public:
    static void Bind(ClassBinder<DialogSavePictureManager>& b);

    static constexpr const char* kObjectName = "DialogSavePictureManager";
    static constexpr const char* kDialogPath = "Canvas/PopUps/PopUpDialogSavePicture";
    static constexpr const char* kPreviewPath =
        "Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ContentHolder/TextBG/RawImage";
    static constexpr const char* kTitlePath =
        "Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kBackKeyScene = "BoySelection";
    static constexpr int kBackKeyPopUpType = 5;  // the back key closes this pop-up there
    static constexpr float kFailureDelaySeconds = 2;
    static constexpr const char* kSavedTitle = PlayerText("PICTURE SAVED");
    static constexpr const char* kNotSavedTitle = PlayerText("PICTURE NOT SAVED");
    static constexpr const char* kNoGalleryText = PlayerText("Galery folder could not be found.");

    void OnCreated() override;

    void SetDialogResult(bool result) { dialogResult = result; }
    void SetDialogState(bool state) { dialogState = state; }
    // Shows the pop-up with the title and the picture as its preview.
    void ShowDialog(const std::string& title, std::shared_ptr<const Texture> content);
    // Saves the picture (app copy, then album copy) and reports the result; all within this call but for
    // the missing-gallery message, which comes 2 seconds later.
    void SavePicture(const Texture& texture, const std::string& directoryName,
                     const std::string& pictureName);
    // A new texture of the size, bilinear, filled from the app copy when there is one (it then takes the
    // picture's size).
    std::shared_ptr<Texture> LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                 int width, int height);
    // Fills target from the app copy when there is one; leaves it as it was otherwise.
    void LoadTextureFromFile(const std::string& directory, const std::string& imageName, Texture& target);
    void WaitAndShowFailure();

    // For the dialog's buttons: saves the previewed picture into the folder (the encoding and the writes
    // run off the main thread), under a name given when the dialog was shown.
    void SaveShownPicture(std::string directoryName);
    // Shares the previewed picture's album copy, saving it into the folder first when it is not saved yet.
    void ShareShownPicture(std::string directoryName);

    bool dialogState = false;
    bool dialogResult = false;
    Handle<GameObject> savePictureDialog;
    Handle<RawImage> dialogContent;
    Handle<Text> dialogTitle;

    // The picture last shown, whole (the preview may show a smaller copy of it).
    const std::shared_ptr<const Texture>& ShownPicture() const { return shownPicture_; }

  private:
    Sequence SaveShown(std::string directoryName, bool thenShare);
    // Steps 5 to 7 of a save whose app copy is written: the album copy or the missing-gallery report, the
    // message and the gallery refresh.
    void Finish(PictureSave& save);
    void ShowMessage(const std::string& title, const std::string& text);
    // "Velmora " and the date and time: a name that sorts by time and holds no separator.
    std::string NewPictureName() const;

    std::shared_ptr<const Texture> shownPicture_;
    std::string shownPictureName_;  // what the previewed picture is saved as
    std::string savedAlbumCopy_;    // where it was saved in the album, once it was
};

}  // namespace velmora
