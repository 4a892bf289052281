#pragma once
// Share: the picture code's way to Android. A picture file goes to another app through the share sheet;
// the gallery is asked for its folder and asked to scan a new file, both through the app's Android
// utilities class (a fresh instance for every query and every refresh). Off Android the share and the
// refresh do nothing and the gallery has no folder.
//
// The share, the query and the refresh's set-up run on the main thread and hold it while the Java calls
// run; the scan itself runs later on Android's UI thread and nobody waits for it. A Java failure is not
// caught here: it ends the caller's step.
#include <string>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class Engine;

class Share : public Component {
    VELMORA_COMPONENT(Share)
  public:
    static void Bind(ClassBinder<Share>& b);

    static constexpr const char* kShareText = "Check out my new design!";
    static constexpr const char* kShareSubject = "VELMORA";
    static constexpr const char* kChooserTitle = "SHARE IMAGE USING:";
    static constexpr const char* kPngType = "image/png";

    // Offers the PNG file at the absolute path `destination` to other apps through the share sheet.
    static void ShareScreenshot(Engine& engine, const std::string& destination);
    // The folder where the gallery keeps pictures, or empty text (none, or not on Android). With
    // `logged`, writes "GALERY FOLDER " and the answer to the debug log ("GALERY FOLDER null" off
    // Android), as the camera's own copy of the query does.
    static std::string ReturnGalleryFolder(Engine& engine, bool logged = false);
    // Asks the gallery to scan the file at `path`; returns without waiting for it.
    static void RefreshGalleryFolder(Engine& engine, const std::string& path);

    // The share for content and scripts.
    void ShareScreenshot(std::string destination) { ShareScreenshot(engine(), destination); }
};

}  // namespace velmora
