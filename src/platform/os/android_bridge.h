#pragma once
// The Android side, as the picture code and the ads manager use it: the share sheet for a picture file,
// the app's Android utilities class com.quillbrook.androidutils.Utils (CreateInstance, setContext,
// returnGalleryFolder, RefreshGallery), the current activity and its UI thread, the public pictures
// directory and the runtime permission request.
//
// Every operation is made on the engine's main thread and blocks it while the Java calls run, except the
// runnable handed to RunOnUiThread, which Android runs later on its UI thread. A failure of a Java call
// throws AndroidFailure; the calling step ends and the engine logs it. The class handles an operation
// needs (the class that yields the current activity, the utilities class) are taken and released inside
// that operation, also when it fails. Off Android, every operation but the permission calls throws
// AndroidUnavailable.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora {

class AndroidFailure : public std::runtime_error {
  public:
    explicit AndroidFailure(const std::string& what) : std::runtime_error(what) {}
};

class AndroidUnavailable : public AndroidFailure {
  public:
    explicit AndroidUnavailable(const std::string& operation)
        : AndroidFailure(operation + ": Android classes are not available on this platform") {}
};

// A reference to a Java object (the activity, a utilities instance). The bridge releases the Java
// reference when the last copy of the handle goes.
class JavaObject {
  public:
    virtual ~JavaObject() = default;
};
using JavaRef = std::shared_ptr<JavaObject>;

// The share of a picture file: an ACTION_SEND intent with the file's address as EXTRA_STREAM, a text as
// EXTRA_TEXT, a subject as EXTRA_SUBJECT and a type, started through a chooser with a title.
struct ShareIntent {
    static constexpr const char* kActionSend = "android.intent.action.SEND";  // Intent.ACTION_SEND
    std::string action = kActionSend;
    std::string streamUri;  // "file://" + the file's absolute path
    std::string text;
    std::string subject;
    std::string mimeType;
    std::string chooserTitle;
};

class AndroidBridge {
  public:
    static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    virtual ~AndroidBridge() = default;

    // Builds the intent in this order (new Intent, setAction(action), Uri.parse(streamUri),
    // putExtra EXTRA_STREAM, EXTRA_TEXT, EXTRA_SUBJECT, setType), takes the current activity, wraps the
    // intent with Intent.createChooser(intent, chooserTitle) and starts it. Returns at once; the player's
    // choice is not reported.
    virtual void Share(const ShareIntent& intent) = 0;

    // The current Android activity.
    virtual JavaRef CurrentActivity() = 0;
    // Utils.CreateInstance(): a fresh utilities instance, never null.
    virtual JavaRef CreateUtilsInstance() = 0;
    // utils.setContext(activity).
    virtual void SetContext(const JavaRef& utils, const JavaRef& activity) = 0;
    // utils.returnGalleryFolder(): the gallery's folder as text, empty text when there is none, or no
    // value for a Java null.
    virtual std::optional<std::string> ReturnGalleryFolder(const JavaRef& utils) = 0;
    // utils.RefreshGallery(path): asks the gallery to scan a file. Made from the UI thread's runnable;
    // no result and no failure comes back.
    virtual void RefreshGallery(const JavaRef& utils, const std::string& path) = 0;
    // activity.runOnUiThread(runnable): returns at once; Android runs the runnable later on its UI thread.
    virtual void RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) = 0;

    // Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES).getAbsolutePath().
    virtual std::string PublicPicturesDirectory() = 0;

    // Asks for a runtime permission; the answer is not reported here. Does nothing off Android, as the
    // platform's own permission call does.
    virtual void RequestPermission(const std::string& permission) = 0;
    // Whether the permission is granted now.
    virtual bool HasPermission(const std::string& permission) const = 0;
};

}  // namespace velmora
